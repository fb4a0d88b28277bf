#pragma once

#include <cstdint>
#include <string>

namespace Sound {

// Handles the back end hands out; 0 always means "none", and every call accepts 0 and does nothing.
using SampleHandle = uint32_t;
using ChannelHandle = uint32_t;
using StreamHandle = uint32_t;

// What the sound system needs from an audio library: samples decoded into memory and played with a
// playback limit, a volume and a frequency; streams decoded while they play, with looping; per-channel
// volume; pausing the whole output. Volumes are 0 (silent) to 100 (full).
//
// Every call comes from the main thread. A back end may use a thread of its own to keep its streams fed,
// but that never shows through this interface.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Decodes the whole file. At most `maxPlaybacks` playbacks of it sound at once; a further one is
    // refused while they all still play. Returns 0 on failure: with the reason in `error` when the file
    // could not be read, with `error` left empty when the back end plays nothing anyway.
    virtual SampleHandle LoadSample(const std::string& path, int maxPlaybacks, std::string* error) = 0;
    // The file's own sample rate in Hz; 0 for no sample.
    virtual int SampleFrequency(SampleHandle sample) const = 0;
    // Plays the sample once from its start, centred, at `frequency` Hz (0 or less: its own rate).
    // Returns the channel of this playback, or 0 when none was free.
    virtual ChannelHandle PlaySample(SampleHandle sample, int volume, int frequency) = 0;
    // Changes the volume of a playback; a channel that has ended or was reused is left alone.
    virtual void SetChannelVolume(ChannelHandle channel, int volume) = 0;
    // Makes a playback repeat until it is stopped, and stops one; a channel that has ended or was
    // reused is left alone.
    virtual void SetChannelLoop(ChannelHandle channel, bool loop) = 0;
    virtual void StopChannel(ChannelHandle channel) = 0;

    // Opens the file for streaming; 0 on failure, with `error` as for LoadSample.
    virtual StreamHandle OpenStream(const std::string& path, std::string* error) = 0;
    // Starts the stream. From the start: whatever was buffered is dropped and playback begins at the
    // file's first frame. Otherwise it goes on where it was stopped, with the data it had buffered; a
    // stream that never played or that ran to its end begins at the first frame.
    virtual void PlayStream(StreamHandle stream, bool loop, bool fromStart) = 0;
    // Stops the stream where it is; its buffered data stays for a later PlayStream that does not restart.
    virtual void StopStream(StreamHandle stream) = 0;
    virtual void SetStreamVolume(StreamHandle stream, int volume) = 0;

    // Holds and releases the whole output (the game window lost or regained the focus).
    virtual void PauseOutput() = 0;
    virtual void ResumeOutput() = 0;
};

// A back end with no device: it loads nothing and plays nothing, and reports no file errors, since it
// never reads a file.
class SilentAudioBackend final : public IAudioBackend {
public:
    SampleHandle LoadSample(const std::string&, int, std::string*) override { return 0; }
    int SampleFrequency(SampleHandle) const override { return 0; }
    ChannelHandle PlaySample(SampleHandle, int, int) override { return 0; }
    void SetChannelVolume(ChannelHandle, int) override {}
    void SetChannelLoop(ChannelHandle, bool) override {}
    void StopChannel(ChannelHandle) override {}
    StreamHandle OpenStream(const std::string&, std::string*) override { return 0; }
    void PlayStream(StreamHandle, bool, bool) override {}
    void StopStream(StreamHandle) override {}
    void SetStreamVolume(StreamHandle, int) override {}
    void PauseOutput() override {}
    void ResumeOutput() override {}
};

// Linear gain of a 0..100 volume, the scale the scripts and the player file use; values outside the
// scale are clamped.
inline float GainFromVolume(int volume) {
    if (volume <= 0) {
        return 0.0f;
    }
    if (volume >= 100) {
        return 1.0f;
    }
    return float(volume) / 100.0f;
}

} // namespace Sound
