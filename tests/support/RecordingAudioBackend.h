#pragma once

#include "sound/AudioBackend.h"

#include <string>
#include <vector>

namespace Sound {

// A back end that plays nothing and remembers what it was asked to do, so the sound system's rules can
// be checked without a device. A file "loads" when it exists; its sample rate is `sampleFrequency`.
class RecordingAudioBackend final : public IAudioBackend {
public:
    struct SampleRecord {
        std::string path;
        int maxPlaybacks = 0;
    };
    struct ChannelRecord {
        SampleHandle sample = 0;
        int volume = 0;
        int frequency = 0;
        bool loop = false;
        bool stopped = false;
    };
    struct StreamRecord {
        std::string path;
        bool playing = false;
        bool loop = false;
        int volume = 0;
        int starts = 0;   // every PlayStream
        int restarts = 0; // the PlayStream calls that began again from the start
        int stops = 0;
    };

    SampleHandle LoadSample(const std::string& path, int maxPlaybacks, std::string* error) override;
    int SampleFrequency(SampleHandle sample) const override;
    ChannelHandle PlaySample(SampleHandle sample, int volume, int frequency) override;
    void SetChannelVolume(ChannelHandle channel, int volume) override;
    void SetChannelLoop(ChannelHandle channel, bool loop) override;
    void StopChannel(ChannelHandle channel) override;
    StreamHandle OpenStream(const std::string& path, std::string* error) override;
    void PlayStream(StreamHandle stream, bool loop, bool fromStart) override;
    void StopStream(StreamHandle stream) override;
    void SetStreamVolume(StreamHandle stream, int volume) override;
    void PauseOutput() override;
    void ResumeOutput() override;

    const StreamRecord* Stream(StreamHandle stream) const;
    const ChannelRecord* Channel(ChannelHandle channel) const;

    int sampleFrequency = 22050;
    bool refuseChannels = false; // every playback finds its channels busy
    bool paused = false;
    int pauseCalls = 0;
    int resumeCalls = 0;
    std::vector<SampleRecord> samples;   // handle = index + 1
    std::vector<ChannelRecord> channels; // handle = index + 1
    std::vector<StreamRecord> streams;   // handle = index + 1
    std::vector<std::string> events;     // one line per call that changes what is heard
};

} // namespace Sound
