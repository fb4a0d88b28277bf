#pragma once

#include "sound/AudioBackend.h"
#include "sound/AudioFile.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sound {

// The audio back end on OpenAL Soft, decoding with libsndfile.
//
// Samples are decoded whole into one buffer each and played on sources of their own, at most their
// playback limit at once. Tracks are streamed: each has a source with a short queue of buffers that is
// refilled as it plays. In a real run a thread of this class does the refilling, so a long frame or a
// screen that loads never starves the music; it shares only the stream table with the main thread, under
// one lock, and it decodes all but the first buffer of a track that starts. Tests leave the thread out and
// call RefillStreams themselves.
//
// OpenAL has one current context per process, so only one back end may be open at a time.
class OpenAlBackend final : public Sound::IAudioBackend {
public:
    // Opens a playback device (null: the system's default) at 44100 Hz. Null, with the reason in `error`,
    // when there is none.
    static std::unique_ptr<OpenAlBackend> OpenPlayback(const char* deviceName, bool refillThread,
                                                       std::string* error);
    // Opens a device that renders into memory on request (RenderSamples): 16-bit stereo at `frequency`.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int frequency, std::string* error);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    Sound::SampleHandle LoadSample(const std::string& path, int maxPlaybacks, std::string* error) override;
    int SampleFrequency(Sound::SampleHandle sample) const override;
    Sound::ChannelHandle PlaySample(Sound::SampleHandle sample, int volume, int frequency) override;
    void SetChannelVolume(Sound::ChannelHandle channel, int volume) override;
    void SetChannelLoop(Sound::ChannelHandle channel, bool loop) override;
    void StopChannel(Sound::ChannelHandle channel) override;
    Sound::StreamHandle OpenStream(const std::string& path, std::string* error) override;
    void PlayStream(Sound::StreamHandle stream, bool loop, bool fromStart) override;
    void StopStream(Sound::StreamHandle stream) override;
    void SetStreamVolume(Sound::StreamHandle stream, int volume) override;
    void PauseOutput() override;
    void ResumeOutput() override;

    // One refill step for every playing stream: buffers that have been heard are decoded again and put
    // back in the queue; a stream that ran dry while it should play is started again.
    void RefillStreams();

    // Buffers in a stream's queue (0 for an unknown stream).
    int QueuedBuffers(Sound::StreamHandle stream);

    // Loopback devices only: mixes `frames` frames of 16-bit stereo into `out`. False on other devices.
    bool RenderSamples(int16_t* out, int frames);

    bool IsLoopback() const { return loopback_; }
    // Whether PauseOutput reaches the device (playback devices with ALC_SOFT_pause_device).
    bool CanPauseDevice() const { return pauseDevice_ && resumeDevice_; }

    // A source plays at most this many frames ahead of the decoder: four buffers of 8192 frames, about
    // three quarters of a second at 44100 Hz.
    static constexpr int kStreamBuffers = 4;
    static constexpr size_t kStreamBufferFrames = 8192;
    // Sample sources, over all samples; OpenAL Soft offers 256 by default and the streams need some.
    static constexpr size_t kMaxSampleVoices = 128;
    // Samples are short effects; anything longer than this is not held in memory.
    static constexpr size_t kMaxSampleSeconds = 60;

private:
    struct SampleData {
        ALuint buffer = 0;
        int frequency = 0;
        size_t maxPlaybacks = 1;
        std::vector<size_t> voices; // indices into voices_
    };
    struct Voice {
        ALuint source = 0;
        Sound::ChannelHandle channel = 0; // the playback that last used this source
    };
    struct Stream {
        AudioFile file;
        ALuint source = 0;
        std::array<ALuint, kStreamBuffers> buffers{};
        std::vector<ALuint> idle; // buffers not in the source's queue
        std::vector<int16_t> pcm; // one buffer's worth of decoded frames
        ALenum format = 0;
        bool loop = false;
        bool active = false; // should be heard: refilled, and restarted when it runs dry
        bool atEnd = false;  // the decoder has given the last frame of a stream that does not loop
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback);
    void StartRefillThread();
    void RefillLoop();
    Stream* StreamFor(Sound::StreamHandle stream);
    void RefillLocked(Stream& stream);
    bool QueueNextBuffer(Stream& stream, ALuint buffer);
    void ClearQueue(Stream& stream);
    void FillIdleBuffers(Stream& stream);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    LPALCDEVICEPAUSESOFT pauseDevice_ = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;

    std::vector<SampleData> samples_; // handle = index + 1
    std::vector<Voice> voices_;
    Sound::ChannelHandle lastChannel_ = 0;

    std::mutex streamMutex_; // guards streams_ and every OpenAL call on a stream's source
    std::vector<std::unique_ptr<Stream>> streams_; // handle = index + 1
    std::condition_variable wake_;
    bool stopping_ = false;
    bool refillSoon_ = false; // a track has just started on one buffer: refill without waiting
    std::thread refillThread_;
};

} // namespace Sound
