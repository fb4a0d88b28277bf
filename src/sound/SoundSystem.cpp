/*
 * Keeps named samples and tracks in two vectors, with maps from name to index, and turns requests
 * made by name into calls on one audio back end. Samples are loaded at registration and played
 * directly. A track's stream is normally opened at its first start, after which the track is a
 * small state machine: the public calls only set its state, start volume and times, and Update
 * then moves the volume or ends the wait frame by frame. A fade therefore makes no progress unless
 * Update is called. Failed loads are logged, and their entries stay registered.
 */
#include "sound/SoundSystem.h"

#include "core/EventTrace.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"

namespace Sound {

namespace {

// What is heard, for the event trace: "sound sample ChipKnock", "sound sample SunAdd at 1.10",
// "sound track ScoreTick loop", "sound stop ScoreTick".
void TraceSound(const char* what, const std::string& name, const std::string& detail = "") {
    if (Core::SoundTraceOn()) {
        Core::TraceEvent(std::string("sound ") + what + " " + name + detail);
    }
}

// Gives two decimals with a leading space, so 1.1 becomes " at 1.10" and can be appended straight
// to the name.
std::string PitchText(float factor) {
    char text[32];
    std::snprintf(text, sizeof text, " at %.2f", double(factor));
    return text;
}

} // namespace

namespace {

const char* const kSoundFolder = "sound\\";
const char* const kLoadErrorTitle = "Sound file load error";

void ReportLoadFailure(const std::string& file, const std::string& reason) {
    Core::log().WriteError(kLoadErrorTitle, file + (reason.empty() ? "" : " - " + reason));
}

} // namespace

SoundSystem::SoundSystem(std::unique_ptr<IAudioBackend> backend) : backend_(std::move(backend)) {
    // From here on backend_ is never null, which is why no other method checks it.
    if (!backend_) {
        backend_ = std::make_unique<SilentAudioBackend>();
    }
}

SoundSystem::~SoundSystem() = default;

void SoundSystem::Shutdown() {
    // The handles still held by samples and tracks mean nothing to the silent back end.
    backend_ = std::make_unique<SilentAudioBackend>();
    // The new back end has not been paused, so the flag must be cleared with it, or the next Pause
    // would be skipped.
    paused_ = false;
}

void SoundSystem::Pause() {
    // The flag lets repeated focus events through only once, so the back end gets pauses and
    // resumes strictly in turn.
    if (!paused_) {
        backend_->PauseOutput();
        paused_ = true;
    }
}

void SoundSystem::Resume() {
    if (paused_) {
        backend_->ResumeOutput();
        paused_ = false;
    }
}

void SoundSystem::RegisterSample(const std::string& name, const std::string& file, int mix) {
    if (sampleIndex_.count(name)) {
        return;
    }
    std::string path = kSoundFolder + file;
    std::string error;
    Sample sample;
    sample.name = name;
    sample.handle = backend_->LoadSample(Core::ResolvePath(path), mix, &error);
    if (!sample.handle && !error.empty()) {
        ReportLoadFailure(path, error);
    }
    // Runs after a failed load too: the sample is registered with handle 0, so its name is still
    // found and PlayAt simply returns.
    sample.frequency = backend_->SampleFrequency(sample.handle);
    // The size before the push is the new element's index, 0 for the first sample. Indices stay
    // valid when the vector reallocates, while stored pointers would not.
    sampleIndex_.emplace(name, samples_.size());
    samples_.push_back(std::move(sample));
}

void SoundSystem::RegisterTrack(const std::string& name, const std::string& tag, const std::string& file,
                                bool useSoundVolume) {
    if (trackIndex_.count(name)) {
        return;
    }
    Track track;
    track.name = name;
    track.tag = tag;
    track.useSoundVolume = useSoundVolume;
    track.file = kSoundFolder + file;
    // A stream is opened when the track first plays: most tracks belong to countries the player
    // has not reached, and opening sets up a decoder. A missing file is named now all the same.
    if (!Core::FileExists(track.file)) {
        // Called only for its error report. It also marks the track as opened, so the first play
        // neither tries again nor logs a second time.
        OpenedStream(track);
    }
    trackIndex_.emplace(name, tracks_.size());
    tracks_.push_back(std::move(track));
}

StreamHandle SoundSystem::OpenedStream(Track& track) {
    if (!track.opened) {
        // Set before the attempt, so that a file that fails is tried and reported once and not at
        // every play.
        track.opened = true;
        std::string error;
        track.stream = backend_->OpenStream(Core::ResolvePath(track.file), &error);
        if (!track.stream && !error.empty()) {
            ReportLoadFailure(track.file, error);
        }
    }
    return track.stream;
}

void SoundSystem::PlaySample(const std::string& name) {
    if (Sample* sample = SampleNamed(name)) {
        TraceSound("sample", name);
        PlayAt(*sample, sample->frequency);
    }
}

void SoundSystem::PlaySamplePitched(const std::string& name, float factor) {
    if (Sample* sample = SampleNamed(name)) {
        // Checked here as well as in TraceSound to avoid formatting the pitch when nothing is
        // traced.
        if (Core::SoundTraceOn()) {
            TraceSound("sample", name, PitchText(factor));
        }
        // The fraction is cut off: 11025 Hz at a factor of 1.5 gives 16537.
        PlayAt(*sample, int(float(sample->frequency) * factor));
    }
}

void SoundSystem::PlaySampleLooped(const std::string& name) {
    Sample* sample = SampleNamed(name);
    // A second loop would overwrite loopChannel, and StopSample could then no longer reach the
    // first one.
    if (!sample || !sample->handle || sample->loopChannel) {
        return;
    }
    TraceSound("sample", name, " looped");
    const ChannelHandle channel = backend_->PlaySample(sample->handle, soundVolume_, sample->frequency);
    if (channel) {
        backend_->SetChannelLoop(channel, true);
        sample->lastChannel = sample->loopChannel = channel;
    }
}

void SoundSystem::StopSample(const std::string& name) {
    Sample* sample = SampleNamed(name);
    if (!sample || !sample->loopChannel) {
        return;
    }
    TraceSound("stop", name);
    backend_->StopChannel(sample->loopChannel);
    // Clearing the handle is what lets PlaySampleLooped start this sample again.
    sample->loopChannel = 0;
}

void SoundSystem::PlayAt(Sample& sample, int frequency) {
    if (!sample.handle) {
        return;
    }
    ChannelHandle channel = backend_->PlaySample(sample.handle, soundVolume_, frequency);
    if (channel) {
        // Overlapping playbacks share this one field, so a later SetSoundVolume reaches only the
        // newest. A playback that fails to start leaves the earlier handle in place.
        sample.lastChannel = channel;
    }
}

void SoundSystem::FadeInTrack(const std::string& name, float fadeTime, bool loop) {
    Track* track = TrackNamed(name);
    if (!track) {
        return;
    }
    // Starting from the current volume avoids a jump when a fade-out is turned around: a looping
    // track caught at 40 rises from 40.
    track->startVolume = track->currentVolume;
    track->fadeTime = fadeTime;
    track->elapsed = 0.0f;
    track->state = TrackState::FadingIn;
    // A looping track that already plays only changes its fade; anything else starts over.
    if (!track->playing || !track->loop) {
        TraceSound("track", name, loop ? " loop" : "");
        // OpenedStream fills in track->stream, which the next line uses, so this call has to come
        // first.
        backend_->SetStreamVolume(OpenedStream(*track), track->currentVolume);
        backend_->PlayStream(track->stream, loop, true);
        track->playing = true;
    }
    // Stored last because the test above needs the flag of the playback already running.
    track->loop = loop;
}

void SoundSystem::FadeInTrack(const std::string& name, float delay, float fadeTime, bool loop) {
    if (delay > 0.0f) {
        DelayPlayTrack(name, delay, fadeTime, loop);
    } else {
        FadeInTrack(name, fadeTime, loop);
    }
}

void SoundSystem::FadeOutTrack(const std::string& name, float fadeTime) {
    if (Track* track = TrackNamed(name)) {
        BeginFadeOut(*track, fadeTime);
    }
}

void SoundSystem::BeginFadeOut(Track& track, float fadeTime) {
    if (!track.playing) {
        return;
    }
    track.startVolume = track.currentVolume;
    track.fadeTime = fadeTime;
    track.elapsed = 0.0f;
    track.state = TrackState::FadingOut;
}

void SoundSystem::FadeOutAllTracks(float fadeTime) {
    FadeOutMatching(nullptr, fadeTime);
}

void SoundSystem::FadeOutTagTracks(const std::string& tag, float fadeTime) {
    FadeOutMatching(&tag, fadeTime);
}

// A null tag matches every track; a pointer is used so that an empty tag can still be matched like
// any other.
void SoundSystem::FadeOutMatching(const std::string* tag, float fadeTime) {
    for (Track& track : tracks_) {
        if (tag && track.tag != *tag) {
            continue;
        }
        if (track.playing) {
            BeginFadeOut(track, fadeTime);
        } else if (track.state == TrackState::Waiting) {
            // A waiting track has nothing to fade, so its pending start is cancelled; otherwise it
            // would come in after the others were faded out.
            track.state = TrackState::Stopped;
        }
    }
}

void SoundSystem::DelayPlayTrack(const std::string& name, float delay, float fadeTime, bool loop) {
    Track* track = TrackNamed(name);
    if (!track) {
        return;
    }
    // The old playback ends at once, without a fade, because elapsed now has to time the wait.
    if (track->playing) {
        backend_->StopStream(track->stream);
        track->playing = false;
    }
    track->elapsed = 0.0f;
    track->delay = delay;
    track->fadeTime = fadeTime;
    track->state = TrackState::Waiting;
    track->loop = loop;
}

void SoundSystem::DelayPlayTrack(const std::string& name, float delay, bool loop) {
    DelayPlayTrack(name, delay, 0.0f, loop);
}

void SoundSystem::StopTrack(const std::string& name) {
    Track* track = TrackNamed(name);
    if (!track || !track->playing) {
        return;
    }
    TraceSound("stop", name);
    track->playing = false;
    track->state = TrackState::Stopped;
    backend_->StopStream(track->stream);
    if (track->useSoundVolume) {
        // The next fade-in of such a track starts from silence. Tracks on the music volume keep
        // their last value and start from that.
        track->currentVolume = 0;
    }
}

void SoundSystem::SetSoundVolume(int volume) {
    soundVolume_ = volume;
    for (Sample& sample : samples_) {
        backend_->SetChannelVolume(sample.lastChannel, volume);
    }
    for (Track& track : tracks_) {
        if (track.playing && track.useSoundVolume) {
            // During a fade this value lasts only until the next Update, which computes the volume
            // from startVolume again.
            ApplyVolume(track, volume);
        }
    }
}

void SoundSystem::SetMusicVolume(int volume) {
    musicVolume_ = volume;
    for (Track& track : tracks_) {
        if (track.playing && !track.useSoundVolume) {
            ApplyVolume(track, volume);
        }
    }
}

void SoundSystem::Update(float dt) {
    for (Track& track : tracks_) {
        if (track.playing || track.state == TrackState::Waiting) {
            UpdateTrack(track, dt);
        }
    }
}

void SoundSystem::UpdateTrack(Track& track, float dt) {
    track.elapsed += dt;
    switch (track.state) {
    case TrackState::FadingIn: {
        // Read anew each frame, so a volume change during the fade moves its end point.
        int target = TargetVolume(track);
        if (track.elapsed < track.fadeTime) {
            // A fade time of 0 never gets here, since elapsed starts at 0 and 0 < 0 fails. Going
            // from 20 to 100 over 2 s, at 0.5 s the ratio is 0.25 and the volume 40.
            float ratio = track.elapsed / track.fadeTime;
            ApplyVolume(track, int(float(track.startVolume) + float(target - track.startVolume) * ratio));
        } else {
            track.state = TrackState::Playing;
            ApplyVolume(track, target);
        }
        break;
    }
    case TrackState::FadingOut:
        if (track.elapsed < track.fadeTime) {
            float ratio = track.elapsed / track.fadeTime;
            // From 80 over 2 s, at 0.5 s the loss is 20 and the volume 60.
            ApplyVolume(track, track.startVolume - int(float(track.startVolume) * ratio));
        } else {
            TraceSound("stop", track.name);
            track.state = TrackState::Stopped;
            track.playing = false;
            // Leaves currentVolume at 0, so a later fade-in rises from silence.
            ApplyVolume(track, 0);
            backend_->StopStream(track.stream);
        }
        break;
    case TrackState::Waiting:
        // The frame that ends the wait only starts the fade; the fade's own clock begins at zero there.
        if (track.elapsed > track.delay) {
            // The comparison is strict, so a wait that exactly reaches its delay lasts one more
            // frame.
            track.startVolume = track.currentVolume;
            track.elapsed = 0.0f;
            track.state = TrackState::FadingIn;
            if (!track.playing) {
                TraceSound("track", track.name, track.loop ? " loop" : "");
                track.playing = true;
                backend_->SetStreamVolume(OpenedStream(track), track.currentVolume);
                backend_->PlayStream(track.stream, track.loop, false);
                backend_->SetStreamVolume(track.stream, track.currentVolume);
            }
        }
        break;
    case TrackState::Playing:
    case TrackState::Stopped:
        break;
    }
}

void SoundSystem::ApplyVolume(Track& track, int volume) {
    // Recorded even when the stream is 0, so tracks without a usable file go through the same
    // fades.
    track.currentVolume = volume;
    backend_->SetStreamVolume(track.stream, volume);
}

// The pointer refers into tracks_, so it must not be kept across RegisterTrack, which may
// reallocate the vector. SampleNamed has the same limit with RegisterSample.
Track* SoundSystem::TrackNamed(const std::string& name) {
    auto it = trackIndex_.find(name);
    return it == trackIndex_.end() ? nullptr : &tracks_[it->second];
}

Sample* SoundSystem::SampleNamed(const std::string& name) {
    auto it = sampleIndex_.find(name);
    return it == sampleIndex_.end() ? nullptr : &samples_[it->second];
}

const Track* SoundSystem::FindTrack(const std::string& name) const {
    // The cast only reuses the lookup, which changes nothing; callers get the result back as
    // const.
    return const_cast<SoundSystem*>(this)->TrackNamed(name);
}

const Sample* SoundSystem::FindSample(const std::string& name) const {
    return const_cast<SoundSystem*>(this)->SampleNamed(name);
}

} // namespace Sound
