#pragma once

#include "sound/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sound {

enum class TrackState { FadingIn, FadingOut, Playing, Waiting, Stopped };

// A short effect held in memory; several playbacks of it may sound at once.
struct Sample {
    std::string name;
    SampleHandle handle = 0;
    int frequency = 0;             // the file's own rate, in Hz
    ChannelHandle lastChannel = 0; // the most recent playback, for volume changes
    ChannelHandle loopChannel = 0; // the playback repeating until StopSample, if any
};

// A streamed piece of music or ambience, started, faded and stopped by name.
struct Track {
    std::string name;
    std::string tag;         // group name for FadeOutTagTracks
    StreamHandle stream = 0; // 0 until the track first plays, or when its file cannot be opened
    std::string file;        // the file as the sound folder names it
    bool opened = false;     // opening was tried
    int currentVolume = 0;   // last volume applied to the stream
    int startVolume = 0;     // volume when the running fade began
    TrackState state = TrackState::Stopped;
    bool playing = false; // started and not stopped since (a stream that ran out still counts)
    bool loop = false;
    bool useSoundVolume = false; // follows the effects volume instead of the music volume
    float elapsed = 0.0f;        // seconds since the fade or the wait began
    float fadeTime = 0.0f;
    float delay = 0.0f;
};

// The sound system: samples and tracks registered by name, played, faded and stopped by name, with one
// volume for effects and one for music. Fades advance in Update, once per frame, by the frame's time step;
// nothing here runs on its own clock. Unknown names make every call do nothing; sounds whose file could
// not be loaded go through all the same states and are simply not heard.
//
// Reached by scripts as the global "Sound" (class SoundSystem). Two of its calls have two argument lists
// there, and both are accepted; the floats always mean a delay, then a fade time, in that order:
//   FadeInTrack(name, fadeTime, loop)
//   FadeInTrack(name, delay, fadeTime, loop)   - a delay of 0 or less is the call above; a positive delay
//                                                 makes it DelayPlayTrack(name, delay, fadeTime, loop)
//   DelayPlayTrack(name, delay, fadeTime, loop)
//   DelayPlayTrack(name, delay, loop)          - no fade: once the wait is over the track comes in at
//                                                 its full volume on the next frame
class SoundSystem {
public:
    // A null back end plays nothing.
    explicit SoundSystem(std::unique_ptr<IAudioBackend> backend = nullptr);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Life cycle, driven by the window: Shutdown stops all output and releases the device for good;
    // Pause and Resume follow the window losing and regaining the focus.
    void Shutdown();
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }

    // Registration by the resource manager. `file` is relative to the "sound" folder. A name that is
    // already registered keeps its first sound.
    void RegisterSample(const std::string& name, const std::string& file, int mix);
    void RegisterTrack(const std::string& name, const std::string& tag, const std::string& file,
                       bool useSoundVolume);

    // --- Script-callable (class SoundSystem) ---
    void PlaySample(const std::string& name);
    void FadeInTrack(const std::string& name, float fadeTime, bool loop);
    void FadeInTrack(const std::string& name, float delay, float fadeTime, bool loop);
    void FadeOutTrack(const std::string& name, float fadeTime);
    void FadeOutAllTracks(float fadeTime);
    void FadeOutTagTracks(const std::string& tag, float fadeTime);
    void DelayPlayTrack(const std::string& name, float delay, float fadeTime, bool loop);
    void DelayPlayTrack(const std::string& name, float delay, bool loop);
    void SetSoundVolume(int volume);
    void SetMusicVolume(int volume);
    void StopTrack(const std::string& name);
    // --- End of the script-callable set ---

    // Plays a sample at its own rate times `factor` (the play field's sun rises in pitch as it charges).
    void PlaySamplePitched(const std::string& name, float factor);
    // Repeats the sample until StopSample; a sample already repeating goes on as it is.
    void PlaySampleLooped(const std::string& name);
    void StopSample(const std::string& name);

    // Advances fades and waits; called once per frame after the controllers.
    void Update(float dt);

    int SoundVolume() const { return soundVolume_; }
    int MusicVolume() const { return musicVolume_; }
    const std::vector<Sample>& Samples() const { return samples_; }
    const std::vector<Track>& Tracks() const { return tracks_; }
    const Track* FindTrack(const std::string& name) const;
    const Sample* FindSample(const std::string& name) const;

private:
    Track* TrackNamed(const std::string& name);
    Sample* SampleNamed(const std::string& name);
    int TargetVolume(const Track& track) const { return track.useSoundVolume ? soundVolume_ : musicVolume_; }
    void ApplyVolume(Track& track, int volume);
    // The track's stream, opened on first need (once, whether or not that works).
    StreamHandle OpenedStream(Track& track);
    void BeginFadeOut(Track& track, float fadeTime);
    void FadeOutMatching(const std::string* tag, float fadeTime);
    void UpdateTrack(Track& track, float dt);
    void PlayAt(Sample& sample, int frequency);

    std::unique_ptr<IAudioBackend> backend_;
    bool paused_ = false;
    std::vector<Sample> samples_;
    std::vector<Track> tracks_;
    std::map<std::string, size_t> sampleIndex_;
    std::map<std::string, size_t> trackIndex_;
    int soundVolume_ = 100;
    int musicVolume_ = 100;
};

} // namespace Sound
