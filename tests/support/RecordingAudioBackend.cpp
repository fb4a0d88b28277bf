/*
 * Takes the place of a sound device by keeping records in vectors and text lines in one event
 * list. Loading a sample, opening a stream or starting a playback appends a record and returns its
 * index plus one as the handle, which leaves 0 free to mean failure. Later calls look the record
 * up by that handle, update it and log the change; unknown handles are ignored without a log line.
 * No method removes a record, so a handle goes on meaning the same one.
 */
#include "support/RecordingAudioBackend.h"

#include "core/Path.h"

namespace Sound {

SampleHandle RecordingAudioBackend::LoadSample(const std::string& path, int maxPlaybacks,
                                               std::string* error) {
    // A failed load adds no record, so the next good one still gets the next number. The error
    // text is optional.
    if (!Core::FileExists(path)) {
        if (error) {
            *error = "file not found";
        }
        return 0;
    }
    // Loading the same path twice gives two records and two handles.
    samples.push_back({path, maxPlaybacks});
    return SampleHandle(samples.size());
}

int RecordingAudioBackend::SampleFrequency(SampleHandle sample) const {
    return sample >= 1 && sample <= samples.size() ? sampleFrequency : 0;
}

ChannelHandle RecordingAudioBackend::PlaySample(SampleHandle sample, int volume, int frequency) {
    if (sample < 1 || sample > samples.size()) {
        return 0;
    }
    // Logged before the refusal below, so a test can see a playback that was asked for but got no
    // channel.
    events.push_back("play sample " + std::to_string(sample) + " volume " + std::to_string(volume) +
                     " frequency " + std::to_string(frequency));
    if (refuseChannels) {
        return 0;
    }
    // An accepted playback gets a new channel number even when earlier channels have stopped.
    channels.push_back({sample, volume, frequency});
    return ChannelHandle(channels.size());
}

void RecordingAudioBackend::SetChannelVolume(ChannelHandle channel, int volume) {
    if (channel >= 1 && channel <= channels.size()) {
        channels[channel - 1].volume = volume;
        events.push_back("channel " + std::to_string(channel) + " volume " + std::to_string(volume));
    }
}

void RecordingAudioBackend::SetChannelLoop(ChannelHandle channel, bool loop) {
    if (channel >= 1 && channel <= channels.size()) {
        channels[channel - 1].loop = loop;
        events.push_back("channel " + std::to_string(channel) + (loop ? " loops" : " plays once"));
    }
}

void RecordingAudioBackend::StopChannel(ChannelHandle channel) {
    if (channel >= 1 && channel <= channels.size()) {
        channels[channel - 1].stopped = true;
        events.push_back("channel " + std::to_string(channel) + " stopped");
    }
}

StreamHandle RecordingAudioBackend::OpenStream(const std::string& path, std::string* error) {
    if (!Core::FileExists(path)) {
        if (error) {
            *error = "file not found";
        }
        return 0;
    }
    StreamRecord record;
    record.path = path;
    streams.push_back(record);
    return StreamHandle(streams.size());
}

void RecordingAudioBackend::PlayStream(StreamHandle stream, bool loop, bool fromStart) {
    if (stream < 1 || stream > streams.size()) {
        return;
    }
    StreamRecord& record = streams[stream - 1];
    record.playing = true;
    record.loop = loop;
    // Counts resumed plays as well: one play from the start and one resume give starts 2 and
    // restarts 1.
    ++record.starts;
    if (fromStart) {
        ++record.restarts;
    }
    events.push_back("play stream " + std::to_string(stream) + (loop ? " loop" : " once") +
                     (fromStart ? " from start" : " resume"));
}

void RecordingAudioBackend::StopStream(StreamHandle stream) {
    if (stream < 1 || stream > streams.size()) {
        return;
    }
    // A stop is counted even if the stream was not playing.
    streams[stream - 1].playing = false;
    ++streams[stream - 1].stops;
    events.push_back("stop stream " + std::to_string(stream));
}

void RecordingAudioBackend::SetStreamVolume(StreamHandle stream, int volume) {
    if (stream < 1 || stream > streams.size()) {
        return;
    }
    streams[stream - 1].volume = volume;
    events.push_back("stream " + std::to_string(stream) + " volume " + std::to_string(volume));
}

void RecordingAudioBackend::PauseOutput() {
    paused = true;
    ++pauseCalls;
    events.push_back("pause output");
}

void RecordingAudioBackend::ResumeOutput() {
    paused = false;
    ++resumeCalls;
    events.push_back("resume output");
}

const RecordingAudioBackend::StreamRecord* RecordingAudioBackend::Stream(StreamHandle stream) const {
    // The pointer goes into the vector, so opening another stream can leave it dangling; look it
    // up again afterwards.
    return stream >= 1 && stream <= streams.size() ? &streams[stream - 1] : nullptr;
}

const RecordingAudioBackend::ChannelRecord* RecordingAudioBackend::Channel(ChannelHandle channel) const {
    return channel >= 1 && channel <= channels.size() ? &channels[channel - 1] : nullptr;
}

} // namespace Sound
