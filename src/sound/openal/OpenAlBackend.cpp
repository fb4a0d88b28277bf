/*
 * Plays sounds through OpenAL. A sample is decoded whole into one buffer, which its voices, one
 * source each, share and reuse. A stream has one source and a fixed set of buffers that circulate:
 * idle, filled by the decoder, queued, played, idle again. RefillLocked drives that cycle, from
 * the refill thread or from RefillStreams. streamMutex_ guards the streams, their decoders and the
 * thread's flags; samples and voices have no lock and belong to the main thread. Sample and stream
 * handles are vector indexes plus one, so entries are only added while the back end lives.
 */
#include "sound/openal/OpenAlBackend.h"

#include <algorithm>
#include <chrono>

namespace Sound {

namespace {

constexpr ALCint kPlaybackFrequency = 44100;
// How often the refill thread looks at the streams; a buffer lasts about 190 ms.
constexpr auto kRefillPeriod = std::chrono::milliseconds(20);

ALenum FormatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Sounds play centred and at one distance, whatever the listener does.
void MakeFlat(ALuint source) {
    // Relative to the listener at position zero, the source sits on the listener and stays there;
    // a rolloff of 0 turns distance attenuation off.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

// alcGetError clears the error it returns, so this has to run before any clean-up call on the
// device could replace it.
std::string AlcError(ALCdevice* device, const char* what) {
    ALCenum code = alcGetError(device);
    return std::string(what) + (code == ALC_NO_ERROR ? "" : " (ALC error " + std::to_string(code) + ")");
}

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenPlayback(const char* deviceName, bool refillThread,
                                                           std::string* error) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        if (error) {
            *error = "no audio device could be opened";
        }
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, kPlaybackFrequency, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // OpenAL calls act on the current context, so it must be set before a source or buffer is
    // made. Each failure path gives back what was obtained so far, the context before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (error) {
            *error = AlcError(device, "the audio device refused a context");
        }
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, false));
    // Pausing the device is an optional extension; PauseOutput and ResumeOutput test the pointers
    // before they call them.
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        backend->pauseDevice_ =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        backend->resumeDevice_ =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    }
    // Started last, when the back end is otherwise set up.
    if (refillThread) {
        backend->StartRefillThread();
    }
    return backend;
}

// Opens a device that mixes into memory instead of a sound card. No refill thread is started, so
// the caller sets the pace by alternating RefillStreams and RenderSamples.
std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int frequency, std::string* error) {
    // Asked of the null device, because the entry points are needed before a device exists.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) {
            *error = "the OpenAL library has no loopback devices";
        }
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !render) {
        if (error) {
            *error = "no loopback device could be opened";
        }
        if (device) {
            alcCloseDevice(device);
        }
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (error) {
            *error = AlcError(device, "the loopback device refused 16-bit stereo");
        }
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, true));
    // Stored here because RenderSamples does nothing without it.
    backend->renderSamples_ = render;
    return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

OpenAlBackend::~OpenAlBackend() {
    {
        // The flag is set under the lock so that the refill thread cannot miss it between testing
        // its condition and going to sleep. The thread must be joined before the streams it works
        // on are destroyed.
        std::lock_guard<std::mutex> lock(streamMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (refillThread_.joinable()) {
        refillThread_.join();
    }
    for (auto& stream : streams_) {
        alSourceStop(stream->source);
        // Detaches the buffers first, since OpenAL refuses to delete a buffer that a source still
        // holds. For the same reason the sample buffers go only after all voices.
        alSourcei(stream->source, AL_BUFFER, 0);
        alDeleteSources(1, &stream->source);
        alDeleteBuffers(kStreamBuffers, stream->buffers.data());
    }
    streams_.clear();
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    for (SampleData& sample : samples_) {
        alDeleteBuffers(1, &sample.buffer);
    }
    // The context must not be current when it is destroyed, and the device can be closed only once
    // its context is gone.
    if (alcGetCurrentContext() == context_) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

Sound::SampleHandle OpenAlBackend::LoadSample(const std::string& path, int maxPlaybacks, std::string* error) {
    AudioFile file;
    if (!file.Open(path, error)) {
        return 0;
    }
    std::vector<int16_t> pcm;
    // The limit is in frames, so it scales with the file's rate: for a 44100 Hz file it is
    // kMaxSampleSeconds × 44100.
    if (!file.ReadAll(pcm, kMaxSampleSeconds * size_t(file.Frequency()), error)) {
        return 0;
    }
    // Clears any older error, so that the check below speaks only of these two calls.
    alGetError();
    SampleData sample;
    alGenBuffers(1, &sample.buffer);
    alBufferData(sample.buffer, FormatFor(file.Channels()), pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                 file.Frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample.buffer);
        if (error) {
            *error = "the audio device refused the decoded data";
        }
        return 0;
    }
    sample.frequency = file.Frequency();
    // A request for 0 or fewer playbacks still allows one.
    sample.maxPlaybacks = size_t(std::clamp(maxPlaybacks, 1, int(kMaxSampleVoices)));
    samples_.push_back(std::move(sample));
    // The size after the push is index + 1, so the first sample gets handle 1 and 0 stays free for
    // "none".
    return Sound::SampleHandle(samples_.size());
}

int OpenAlBackend::SampleFrequency(Sound::SampleHandle sample) const {
    return sample >= 1 && sample <= samples_.size() ? samples_[sample - 1].frequency : 0;
}

// Looks for a voice of this sample that has finished and makes a new one only when all are busy.
// With a limit of 2, two overlapping calls create two voices, a third returns 0, and once one has
// ended its voice is used again.
Sound::ChannelHandle OpenAlBackend::PlaySample(Sound::SampleHandle handle, int volume, int frequency) {
    if (handle < 1 || handle > samples_.size()) {
        return 0;
    }
    SampleData& sample = samples_[handle - 1];
    Voice* voice = nullptr;
    for (size_t index : sample.voices) {
        ALint state = SourceInt(voices_[index].source, AL_SOURCE_STATE);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            voice = &voices_[index];
            break;
        }
    }
    if (!voice) {
        // Two limits apply: the sample's own, and the total over all samples. Voices are never
        // handed from one sample to another, so a voice counts towards the total even when it is
        // silent.
        if (sample.voices.size() >= sample.maxPlaybacks || voices_.size() >= kMaxSampleVoices) {
            return 0; // every playback this sample may have still sounds
        }
        alGetError();
        Voice fresh;
        alGenSources(1, &fresh.source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        MakeFlat(fresh.source);
        alSourcei(fresh.source, AL_LOOPING, AL_FALSE);
        alSourcei(fresh.source, AL_BUFFER, ALint(sample.buffer));
        // The index is taken before the push, so it is that of the new voice; unlike a pointer, it
        // stays right when voices_ grows.
        sample.voices.push_back(voices_.size());
        voices_.push_back(fresh);
        voice = &voices_.back();
    }
    // 33075 Hz asked of a 22050 Hz sample gives a pitch of 1.5. The divisor is at least 1, because
    // AudioFile refuses lower rates.
    float pitch = frequency > 0 ? float(frequency) / float(sample.frequency) : 1.0f;
    alSourcei(voice->source, AL_LOOPING, AL_FALSE); // the voice may have looped for an earlier playback
    alSourcef(voice->source, AL_PITCH, pitch);
    alSourcef(voice->source, AL_GAIN, Sound::GainFromVolume(volume));
    alSourcePlay(voice->source);
    // Each playback gets a new number, so a handle kept from an earlier playback no longer matches
    // its reused voice. A counter that wraps round to 0 skips to 1, since 0 means "none".
    if (++lastChannel_ == 0) {
        lastChannel_ = 1;
    }
    voice->channel = lastChannel_;
    return voice->channel;
}

void OpenAlBackend::SetChannelVolume(Sound::ChannelHandle channel, int volume) {
    if (channel == 0) {
        return;
    }
    // A channel whose voice was reused matches nothing here. One that ended but was not reused
    // still matches, without effect on later sound, since PlaySample sets the gain anew.
    for (Voice& voice : voices_) {
        if (voice.channel == channel) {
            alSourcef(voice.source, AL_GAIN, Sound::GainFromVolume(volume));
            return;
        }
    }
}

void OpenAlBackend::SetChannelLoop(Sound::ChannelHandle channel, bool loop) {
    if (channel == 0) {
        return;
    }
    for (Voice& voice : voices_) {
        if (voice.channel == channel) {
            // Holds for this playback only; PlaySample turns looping off again when it reuses the
            // voice.
            alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            return;
        }
    }
}

void OpenAlBackend::StopChannel(Sound::ChannelHandle channel) {
    if (channel == 0) {
        return;
    }
    for (Voice& voice : voices_) {
        if (voice.channel == channel) {
            // A stopped source counts as free, so the next PlaySample of this sample may take the
            // voice.
            alSourceStop(voice.source);
            return;
        }
    }
}

// Everything up to the final push works on a stream no one else can see, so the file is opened and
// the buffers are made without holding up the refill thread.
Sound::StreamHandle OpenAlBackend::OpenStream(const std::string& path, std::string* error) {
    auto stream = std::make_unique<Stream>();
    if (!stream->file.Open(path, error)) {
        return 0;
    }
    alGetError();
    alGenSources(1, &stream->source);
    if (alGetError() != AL_NO_ERROR) {
        if (error) {
            *error = "the audio device has no free source";
        }
        return 0;
    }
    alGenBuffers(kStreamBuffers, stream->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &stream->source);
        if (error) {
            *error = "the audio device has no free buffer";
        }
        return 0;
    }
    MakeFlat(stream->source);
    alSourcei(stream->source, AL_LOOPING, AL_FALSE); // looping is the decoder's job
    stream->idle.assign(stream->buffers.begin(), stream->buffers.end());
    // Room for one buffer of interleaved values, which is as much as QueueNextBuffer decodes at a
    // time.
    stream->pcm.resize(kStreamBufferFrames * size_t(stream->file.Channels()));
    stream->format = FormatFor(stream->file.Channels());
    std::lock_guard<std::mutex> lock(streamMutex_);
    streams_.push_back(std::move(stream));
    return Sound::StreamHandle(streams_.size());
}

// The caller must hold streamMutex_ and keep it while using the pointer's contents.
OpenAlBackend::Stream* OpenAlBackend::StreamFor(Sound::StreamHandle stream) {
    return stream >= 1 && stream <= streams_.size() ? streams_[stream - 1].get() : nullptr;
}

// What happens depends on the source. Without a restart, a playing one only takes the new loop
// setting and a paused one resumes its queue. A restart, or a source that is stopped or was never
// started, empties the queue and fills it again.
void OpenAlBackend::PlayStream(Sound::StreamHandle handle, bool loop, bool fromStart) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    Stream* stream = StreamFor(handle);
    if (!stream) {
        return;
    }
    stream->loop = loop;
    // Matters while the last buffers are still sounding: the decoder is already at its end, and
    // rewinding it now lets the next refill append the start of the file.
    if (loop && stream->atEnd && stream->file.Rewind()) {
        stream->atEnd = false; // the decoder had stopped at the end; now the end leads back to the start
    }
    ALint state = SourceInt(stream->source, AL_SOURCE_STATE);
    if (!fromStart && state == AL_PLAYING) {
        stream->active = true;
        return;
    }
    if (!fromStart && state == AL_PAUSED) {
        // Stopped earlier: its queue still holds what comes next.
        stream->active = true;
        alSourcePlay(stream->source);
        return;
    }
    ClearQueue(*stream);
    // A stream that never played is already at its first frame and needs no rewind.
    if (fromStart || stream->atEnd) {
        stream->file.Rewind();
        stream->atEnd = false;
    }
    stream->active = true;
    if (refillThread_.joinable()) {
        // One buffer starts the track; the refill thread decodes the rest at once, beside whatever
        // the caller goes on with (the menu's track starts while the game is still loading).
        if (!stream->idle.empty() && QueueNextBuffer(*stream, stream->idle.back())) {
            stream->idle.pop_back();
        }
        // Set under the lock and tested by the thread's wait condition, so the request is seen
        // even if the thread is not waiting at this moment.
        refillSoon_ = true;
        wake_.notify_one();
    } else {
        FillIdleBuffers(*stream);
    }
    // A file that gave no frames leaves the queue empty, and there is nothing to start.
    if (SourceInt(stream->source, AL_BUFFERS_QUEUED) > 0) {
        alSourcePlay(stream->source);
    }
}

void OpenAlBackend::StopStream(Sound::StreamHandle handle) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    Stream* stream = StreamFor(handle);
    if (!stream) {
        return;
    }
    // An inactive stream is skipped by RefillLocked, which would otherwise start a source that had
    // run dry again.
    stream->active = false;
    // Paused rather than stopped, so a later start without restart carries on with the queued data.
    if (SourceInt(stream->source, AL_SOURCE_STATE) == AL_PLAYING) {
        alSourcePause(stream->source);
    }
}

void OpenAlBackend::SetStreamVolume(Sound::StreamHandle handle, int volume) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    if (Stream* stream = StreamFor(handle)) {
        alSourcef(stream->source, AL_GAIN, Sound::GainFromVolume(volume));
    }
}

void OpenAlBackend::PauseOutput() {
    // Holds the device as a whole and leaves the source states alone, so streams stopped by
    // StopStream are still stopped after the output resumes.
    if (pauseDevice_) {
        pauseDevice_(device_);
    }
}

void OpenAlBackend::ResumeOutput() {
    if (resumeDevice_) {
        resumeDevice_(device_);
    }
}

void OpenAlBackend::ClearQueue(Stream& stream) {
    // Only a source that is not playing lets go of its whole queue through AL_BUFFER 0. All
    // buffers then count as idle, while the decoder keeps its position; the caller decides whether
    // to rewind.
    alSourceStop(stream.source);
    alSourcei(stream.source, AL_BUFFER, 0);
    stream.idle.assign(stream.buffers.begin(), stream.buffers.end());
}

// Decodes up to one buffer of frames and queues it. If a looping file has 300 frames left, they
// open the buffer and the file's first frames follow them. Returns false when there was nothing to
// decode, and the buffer then stays with the caller.
bool OpenAlBackend::QueueNextBuffer(Stream& stream, ALuint buffer) {
    const size_t channels = size_t(stream.file.Channels());
    size_t frames = 0;
    bool justRewound = false;
    while (frames < kStreamBufferFrames && !stream.atEnd) {
        size_t got = stream.file.Read(stream.pcm.data() + frames * channels, kStreamBufferFrames - frames);
        if (got > 0) {
            frames += got;
            justRewound = false;
            continue;
        }
        // At the end: a looping stream goes on from its first frame in the same buffer, so the seam has no
        // gap. A file that gives nothing even right after a rewind is treated as ended.
        if (!stream.loop || justRewound || !stream.file.Rewind()) {
            stream.atEnd = true;
        }
        // A second empty read in a row finds this set and ends the stream, which keeps an empty
        // looping file from spinning here forever.
        justRewound = true;
    }
    if (frames == 0) {
        return false;
    }
    // The size is in bytes: 1000 stereo frames are 2000 values and 4000 bytes. The last buffer of
    // a file may be shorter than the others.
    alBufferData(buffer, stream.format, stream.pcm.data(), ALsizei(frames * channels * sizeof(int16_t)),
                 stream.file.Frequency());
    alSourceQueueBuffers(stream.source, 1, &buffer);
    return true;
}

void OpenAlBackend::FillIdleBuffers(Stream& stream) {
    while (!stream.idle.empty() && !stream.atEnd) {
        ALuint buffer = stream.idle.back();
        if (!QueueNextBuffer(stream, buffer)) {
            break;
        }
        stream.idle.pop_back();
    }
}

// One round of the buffer cycle for one stream; the caller holds streamMutex_.
void OpenAlBackend::RefillLocked(Stream& stream) {
    if (!stream.active) {
        return;
    }
    ALint processed = SourceInt(stream.source, AL_BUFFERS_PROCESSED);
    // Only played buffers can be taken off the queue, so exactly the reported number is removed.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(stream.source, 1, &buffer);
        stream.idle.push_back(buffer);
    }
    FillIdleBuffers(stream);
    // Read after the refill, so the count includes the buffers just queued. A paused source is
    // left alone, as it waits for PlayStream.
    ALint queued = SourceInt(stream.source, AL_BUFFERS_QUEUED);
    ALint state = SourceInt(stream.source, AL_SOURCE_STATE);
    if (queued > 0 && state != AL_PLAYING && state != AL_PAUSED) {
        alSourcePlay(stream.source); // ran dry before this refill came
    } else if (queued == 0 && stream.atEnd) {
        // Reached only when the last buffer has been played and removed, so reaching the decoder's
        // end does not cut off queued sound.
        stream.active = false; // played to its end
    }
}

// Does a single pass of what the refill thread repeats, for a back end that runs without one.
void OpenAlBackend::RefillStreams() {
    std::lock_guard<std::mutex> lock(streamMutex_);
    for (auto& stream : streams_) {
        RefillLocked(*stream);
    }
}

void OpenAlBackend::StartRefillThread() {
    refillThread_ = std::thread([this] { RefillLoop(); });
}

// The lock is held through each pass and given up only in wait_for, so the main thread's stream
// calls run between passes. A pass follows every 20 ms, about nine per buffer, or sooner when
// PlayStream asks for it.
void OpenAlBackend::RefillLoop() {
    std::unique_lock<std::mutex> lock(streamMutex_);
    while (!stopping_) {
        for (auto& stream : streams_) {
            RefillLocked(*stream);
        }
        wake_.wait_for(lock, kRefillPeriod, [this] { return stopping_ || refillSoon_; });
        // Cleared with the lock held again, just before the pass that serves the request.
        refillSoon_ = false;
    }
}

int OpenAlBackend::QueuedBuffers(Sound::StreamHandle handle) {
    std::lock_guard<std::mutex> lock(streamMutex_);
    Stream* stream = StreamFor(handle);
    // Also counts buffers that have been played but not yet taken off by a refill.
    return stream ? SourceInt(stream->source, AL_BUFFERS_QUEUED) : 0;
}

bool OpenAlBackend::RenderSamples(int16_t* out, int frames) {
    if (!loopback_ || !renderSamples_ || frames <= 0) {
        return false;
    }
    // Mixes the next `frames` frames and moves the sources on by that much. OpenLoopback asked for
    // 16-bit stereo, so `out` needs room for 2 × frames values; 512 frames take 1024.
    renderSamples_(device_, out, frames);
    return true;
}

} // namespace Sound
