/*
 * Drives the sound system in fixed time steps over a back end that only records what it is asked,
 * so starts, stops and volumes can be checked without a device. The fixture fills a temporary data
 * folder, registers one sample and three tracks, and moves time on through Update. The checks
 * compare two sides: the Track, which holds the state and the computed volume, and the back end's
 * stream record, which shows what reached the output. A track has no stream until it first plays,
 * so stream checks depend on what was started before.
 */
#include "sound/SoundSystem.h"

#include "core/Log.h"
#include "core/Services.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using Sound::RecordingAudioBackend;
using Sound::SoundSystem;
using Sound::TrackState;

namespace {

// Counts overlapping matches too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A sound system on the recording back end, in a data folder with a few sound files, logging to a file.
class SoundSystemTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the current folder is already the temporary
    // one and services_ exists before the log is replaced. The files and the log must be ready
    // before MakeSystem, since registering looks for files and reports the missing ones.
    SoundSystemTest() : folder_(dir_.Path()) {
        TestSupport::WriteFile(dir_ / "Sound/Click.WAV", "x");
        TestSupport::WriteFile(dir_ / "Sound/menu.ogg", "x");
        TestSupport::WriteFile(dir_ / "Sound/waves.ogg", "x");
        TestSupport::WriteFile(dir_ / "Sound/Theme.flac", "x");
        log_.Open(dir_ / "log.htm", true);
        Core::services().log = &log_;
        sound_ = MakeSystem(&backend_);
    }

    // Builds a system with the fixture's sounds and hands out a pointer to its back end. The
    // system owns the back end, so the pointer is good only as long as the system lives.
    static std::unique_ptr<SoundSystem> MakeSystem(RecordingAudioBackend** backend) {
        auto recording = std::make_unique<RecordingAudioBackend>();
        *backend = recording.get();
        auto system = std::make_unique<SoundSystem>(std::move(recording));
        system->RegisterSample("Click", "click.wav", 2);
        system->RegisterTrack("Menu", "Common", "menu.ogg", false);
        // The last argument makes a track follow the sound volume instead of the music volume.
        // Waves and Theme share the tag "Sea" but differ in this flag, so tag and volume can be
        // tested apart.
        system->RegisterTrack("Waves", "Sea", "waves.ogg", true);
        system->RegisterTrack("Theme", "Sea", "theme.flac", false);
        return system;
    }

    // Advances in steps of 1/8 s, which float adds up exactly.
    static void Step(SoundSystem& sound, float seconds) {
        // Time is rounded up to whole eighths: Step(1.0f) makes 8 updates, and Step(0.3f) would
        // make 3.
        for (float t = 0.0f; t < seconds; t += 0.125f) {
            sound.Update(0.125f);
        }
    }
    void Step(float seconds) { Step(*sound_, seconds); }

    const Sound::Track& Track(const std::string& name) { return *sound_->FindTrack(name); }
    const RecordingAudioBackend::StreamRecord& Stream(const std::string& name) {
        // A track that never played has opened no stream: an empty record stands for it.
        static const RecordingAudioBackend::StreamRecord kNone;
        // Looked up anew on each call, because the track's handle is set only when it first plays.
        const RecordingAudioBackend::StreamRecord* record = backend_->Stream(Track(name).stream);
        return record ? *record : kNone;
    }
    std::string LogText() { return TestSupport::ReadFile(dir_ / "log.htm"); }

    TestSupport::TempDir dir_;
    TestSupport::ScopedCurrentFolder folder_;
    Core::Log log_;
    // Owned by sound_; a test that replaces the system has to set this again.
    RecordingAudioBackend* backend_ = nullptr;
    std::unique_ptr<SoundSystem> sound_;
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};

TEST_F(SoundSystemTest, FadeInOfTwoSecondsAtMusicVolume80IsHalfwayAfterOneSecond) {
    sound_->SetMusicVolume(80);
    sound_->FadeInTrack("Menu", 2.0f, true);
    // The stream starts within the call itself, from its beginning and at volume 0; the updates
    // then only raise the volume. restarts counts starts from the beginning, starts counts those
    // that resume as well.
    EXPECT_EQ(Stream("Menu").restarts, 1);
    EXPECT_TRUE(Stream("Menu").loop);
    EXPECT_EQ(Stream("Menu").volume, 0);

    Step(1.0f);
    // Halfway through the fade: 80 * 1 / 2 = 40.
    EXPECT_EQ(Track("Menu").currentVolume, 40);
    EXPECT_EQ(Stream("Menu").volume, 40);
    EXPECT_EQ(Track("Menu").state, TrackState::FadingIn);

    Step(1.0f);
    EXPECT_EQ(Stream("Menu").volume, 80);
    EXPECT_EQ(Track("Menu").state, TrackState::Playing);
    Step(1.0f);
    EXPECT_EQ(Stream("Menu").volume, 80);
    EXPECT_EQ(Stream("Menu").starts, 1);
}

TEST_F(SoundSystemTest, FadesTruncateTheirVolumes) {
    // From 0 towards 75 over 1 s, 1/8 s in: 75 / 8 = 9.375 gives 9. Fading out from 75, the same 9.375
    // is taken off as 9, leaving 66.
    sound_->SetMusicVolume(75);
    sound_->FadeInTrack("Menu", 1.0f, true);
    sound_->Update(0.125f);
    EXPECT_EQ(Track("Menu").currentVolume, 9);
    Step(1.0f);
    // The fade lands on its target. Eight truncated steps of 9 would add up to only 72, so the
    // volume cannot be a running sum of them.
    ASSERT_EQ(Track("Menu").currentVolume, 75);
    sound_->FadeOutTrack("Menu", 1.0f);
    sound_->Update(0.125f);
    EXPECT_EQ(Track("Menu").currentVolume, 66);
}

TEST_F(SoundSystemTest, FadeInStartsATrackAgainUnlessItIsPlayingAndLooping) {
    // A first fade-in with loop on leaves the track running through the second one; with loop off
    // the second call starts it from the beginning, which makes two restarts.
    struct Case {
        bool firstLoop;
        int restartsAfterSecondFadeIn;
    };
    for (Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.firstLoop);
        // Each case needs a fresh system, or the restarts of the first would count in the second.
        // backend_ is pointed at the new back end by the same call.
        sound_ = MakeSystem(&backend_);
        sound_->SetMusicVolume(80);
        sound_->FadeInTrack("Menu", 0.5f, c.firstLoop);
        // Longer than the half-second fade, so the track is at its full 80 when the second fade-in
        // comes.
        Step(1.0f);
        sound_->FadeInTrack("Menu", 1.0f, true);
        EXPECT_EQ(Stream("Menu").restarts, c.restartsAfterSecondFadeIn);
        EXPECT_TRUE(Stream("Menu").loop);
        EXPECT_TRUE(Track("Menu").loop);
        // The new fade sets out from the present volume even where the stream was started again.
        EXPECT_EQ(Track("Menu").startVolume, 80);
        EXPECT_EQ(Track("Menu").state, TrackState::FadingIn);
    }
}

TEST_F(SoundSystemTest, FadeOutOfAStoppedTrackDoesNothing) {
    sound_->FadeOutTrack("Menu", 1.0f);
    Step(2.0f);
    EXPECT_EQ(Track("Menu").state, TrackState::Stopped);
    // Not even a stop or a volume change may reach the output.
    EXPECT_TRUE(backend_->events.empty());
}

TEST_F(SoundSystemTest, FadeOutInterruptedByFadeInFadesInFromWhereItWas) {
    sound_->SetMusicVolume(80);
    // A fade of no length starts the stream at once, but the volume gets to its target only in the
    // next update.
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->Update(0.125f);
    ASSERT_EQ(Track("Menu").currentVolume, 80);

    sound_->FadeOutTrack("Menu", 1.0f);
    Step(0.25f);
    EXPECT_EQ(Track("Menu").currentVolume, 60); // 80 - 80 * 0.25

    sound_->FadeInTrack("Menu", 1.0f, true);
    EXPECT_EQ(Track("Menu").startVolume, 60);
    EXPECT_EQ(Stream("Menu").restarts, 1); // looping and playing: not started again
    Step(0.5f);
    // Halfway from 60 to 80, not from 0: 60 + 20 * 0.5 = 70.
    EXPECT_EQ(Stream("Menu").volume, 70);
    Step(0.5f);
    EXPECT_EQ(Stream("Menu").volume, 80);
    EXPECT_EQ(Track("Menu").state, TrackState::Playing);
}

TEST_F(SoundSystemTest, FadeOutEndsInSilenceAndStopsTheStream) {
    sound_->SetMusicVolume(80);
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->Update(0.125f);
    sound_->FadeOutTrack("Menu", 0.5f);
    // Four updates make exactly half a second. The last of them both brings the volume to 0 and
    // stops the stream; unlike a wait, a fade ends on the frame that reaches its length.
    Step(0.5f);
    EXPECT_EQ(Track("Menu").state, TrackState::Stopped);
    EXPECT_FALSE(Track("Menu").playing);
    EXPECT_EQ(Stream("Menu").volume, 0);
    EXPECT_FALSE(Stream("Menu").playing);
    EXPECT_EQ(Stream("Menu").stops, 1);
}

TEST_F(SoundSystemTest, DelayedStartIsSilentForTheDelayThenFadesIn) {
    sound_->SetMusicVolume(80);
    sound_->DelayPlayTrack("Menu", 3.0f, 1.0f, true);
    for (int step = 0; step < 24; ++step) { // 3 s: the wait ends only once more than the delay has passed
        sound_->Update(0.125f);
        ASSERT_EQ(Stream("Menu").starts, 0) << step;
        ASSERT_EQ(Track("Menu").state, TrackState::Waiting);
    }
    // The frame that ends the wait starts the stream where it was, and the fade's clock from zero.
    sound_->Update(0.125f);
    EXPECT_EQ(Stream("Menu").starts, 1);
    // The stream was started but not rewound, which is why starts and restarts differ here.
    EXPECT_EQ(Stream("Menu").restarts, 0);
    EXPECT_TRUE(Stream("Menu").loop);
    EXPECT_EQ(Track("Menu").state, TrackState::FadingIn);
    EXPECT_EQ(Stream("Menu").volume, 0);
    // Seven updates into the one-second fade: 80 * 0.875 = 70. The frame that ended the wait adds
    // nothing to the fade.
    Step(0.875f);
    EXPECT_EQ(Stream("Menu").volume, 70);
    sound_->Update(0.125f);
    EXPECT_EQ(Stream("Menu").volume, 80);
    EXPECT_EQ(Track("Menu").state, TrackState::Playing);
}

TEST_F(SoundSystemTest, DelayPlayTrackStopsAPlayingTrackFirst) {
    sound_->FadeInTrack("Menu", 0.0f, true);
    // The stream stops right away, not when the wait ends, and the new call's loop setting
    // replaces the old one at once.
    sound_->DelayPlayTrack("Menu", 1.0f, 1.0f, false);
    EXPECT_FALSE(Stream("Menu").playing);
    EXPECT_FALSE(Track("Menu").playing);
    EXPECT_FALSE(Track("Menu").loop);
    EXPECT_EQ(Track("Menu").state, TrackState::Waiting);
}

TEST_F(SoundSystemTest, FadeOutAllTracksCancelsAWaitingTrackAndFadesThePlayingOnes) {
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->DelayPlayTrack("Theme", 1.0f, 1.0f, true);
    // A waiting track has nothing to fade, so it goes straight to Stopped. Left waiting, Theme
    // would start after its second has passed; the three seconds stepped below would show that.
    sound_->FadeOutAllTracks(1.0f);
    EXPECT_EQ(Track("Menu").state, TrackState::FadingOut);
    EXPECT_EQ(Track("Theme").state, TrackState::Stopped);
    EXPECT_EQ(Track("Waves").state, TrackState::Stopped);
    Step(3.0f);
    EXPECT_EQ(Stream("Theme").starts, 0);
    EXPECT_FALSE(Stream("Menu").playing);
}

TEST_F(SoundSystemTest, FadeOutTagTracksTouchesOnlyTracksOfThatTag) {
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->FadeInTrack("Waves", 0.0f, true);
    sound_->DelayPlayTrack("Theme", 1.0f, 1.0f, true);
    sound_->Update(0.125f);
    // Within the tag the same rule holds as for all tracks: playing Waves fades, waiting Theme is
    // cancelled. Menu has another tag and plays on.
    sound_->FadeOutTagTracks("Sea", 1.0f);
    EXPECT_EQ(Track("Menu").state, TrackState::Playing);
    EXPECT_EQ(Track("Waves").state, TrackState::FadingOut);
    EXPECT_EQ(Track("Theme").state, TrackState::Stopped);
}

TEST_F(SoundSystemTest, EachVolumeReachesOnlyTheTracksThatFollowIt) {
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->FadeInTrack("Waves", 0.0f, true);
    sound_->Update(0.125f);

    // Menu follows the music volume, Waves the sound volume, so each setter may change just one of
    // the two. Waves keeps the initial 100 until the sound volume is set.
    sound_->SetMusicVolume(30);
    EXPECT_EQ(Stream("Menu").volume, 30);
    EXPECT_EQ(Stream("Waves").volume, 100);
    EXPECT_EQ(Stream("Theme").volume, 0); // not playing: left alone

    // Started before the volume changes: the setter must also reach the channel on which the
    // sample last played, not just later playbacks.
    sound_->PlaySample("Click");
    sound_->SetSoundVolume(20);
    EXPECT_EQ(Stream("Waves").volume, 20);
    EXPECT_EQ(Stream("Menu").volume, 30);
    const RecordingAudioBackend::ChannelRecord* click =
        backend_->Channel(sound_->FindSample("Click")->lastChannel);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->volume, 20);
}

TEST_F(SoundSystemTest, StopTrackSilencesOnlyTracksThatFollowTheSoundVolume) {
    sound_->FadeInTrack("Menu", 0.0f, true);
    sound_->FadeInTrack("Waves", 0.0f, true);
    sound_->Update(0.125f);
    sound_->StopTrack("Menu");
    sound_->StopTrack("Waves");
    EXPECT_FALSE(Stream("Menu").playing);
    EXPECT_EQ(Track("Menu").state, TrackState::Stopped);
    // Both streams are stopped, but only Waves has its volume set to 0. Menu keeps 100 in its
    // track.
    EXPECT_EQ(Track("Menu").currentVolume, 100);
    EXPECT_EQ(Track("Waves").currentVolume, 0);

    // Stopping a track that is already stopped sends nothing more to the back end.
    size_t events = backend_->events.size();
    sound_->StopTrack("Menu");
    EXPECT_EQ(backend_->events.size(), events);
}

// The script interface has two argument lists for FadeInTrack and DelayPlayTrack; each shorter or longer
// list must behave as the call it stands for.
TEST_F(SoundSystemTest, BothArgumentListsOfFadeInTrackAndDelayPlayTrack) {
    using Script = std::function<void(SoundSystem&)>;
    struct Case {
        const char* what;
        Script call;
        Script sameAs;
    };
    // In the four-argument FadeInTrack the second argument is a delay, in the three-argument one
    // it is the fade. A delay of 0 means an immediate start, and any longer delay turns the call
    // into DelayPlayTrack. The three-argument DelayPlayTrack stands for a fade of 0.
    const Case cases[] = {
        {"FadeInTrack without delay", [](SoundSystem& s) { s.FadeInTrack("Menu", 0.0f, 2.0f, true); },
         [](SoundSystem& s) { s.FadeInTrack("Menu", 2.0f, true); }},
        {"FadeInTrack with a delay", [](SoundSystem& s) { s.FadeInTrack("Menu", 3.0f, 1.0f, false); },
         [](SoundSystem& s) { s.DelayPlayTrack("Menu", 3.0f, 1.0f, false); }},
        {"DelayPlayTrack without fade", [](SoundSystem& s) { s.DelayPlayTrack("Menu", 2.0f, true); },
         [](SoundSystem& s) { s.DelayPlayTrack("Menu", 2.0f, 0.0f, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAudioBackend* first = nullptr;
        RecordingAudioBackend* second = nullptr;
        // Two separate systems get the two forms of the call and are then stepped together.
        // Comparing all events after each frame stops the test at the first frame where they part.
        auto a = MakeSystem(&first);
        auto b = MakeSystem(&second);
        for (SoundSystem* s : {a.get(), b.get()}) {
            s->SetMusicVolume(80);
        }
        c.call(*a);
        c.sameAs(*b);
        // 48 updates are 6 s, enough for the longest case, a wait of 3 s and a fade of 1 s.
        for (int step = 0; step < 48; ++step) {
            a->Update(0.125f);
            b->Update(0.125f);
            ASSERT_EQ(first->events, second->events) << step;
            ASSERT_EQ(a->FindTrack("Menu")->state, b->FindTrack("Menu")->state) << step;
        }
        EXPECT_EQ(a->FindTrack("Menu")->currentVolume, 80);
    }

    // Without a fade the track comes in at full volume on the frame after the wait ends.
    sound_->SetMusicVolume(80);
    sound_->DelayPlayTrack("Menu", 2.0f, true);
    // 17 updates: the 16th reaches 2 s, which does not yet pass the delay, and the 17th starts the
    // stream, still at volume 0.
    Step(2.125f);
    EXPECT_EQ(Stream("Menu").starts, 1);
    EXPECT_EQ(Stream("Menu").volume, 0);
    sound_->Update(0.125f);
    EXPECT_EQ(Stream("Menu").volume, 80);
    EXPECT_EQ(Track("Menu").state, TrackState::Playing);
}

TEST_F(SoundSystemTest, SamplesPlayAtTheSoundVolumeAndTheirOwnOrAPitchedRate) {
    // Destroys the fixture's system and its back end, leaving backend_ dangling until it is set
    // below.
    sound_ = nullptr;
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Set before the sample is registered, because that is when its rate is taken from the back
    // end. The odd number makes a pitch factor of 0.5 show whether the result is rounded or cut.
    recording->sampleFrequency = 22051;
    backend_ = recording.get();
    sound_ = std::make_unique<SoundSystem>(std::move(recording));
    sound_->RegisterSample("Click", "click.wav", 3);
    ASSERT_EQ(backend_->samples.size(), 1u);
    EXPECT_EQ(backend_->samples[0].maxPlaybacks, 3);

    sound_->SetSoundVolume(70);
    sound_->PlaySample("Click");
    sound_->PlaySamplePitched("Click", 0.5f);
    sound_->PlaySample("NoSuchSample");
    sound_->PlaySample("click"); // names are exact
    // Two events for four calls: the unknown name and the one in the wrong case send nothing.
    EXPECT_EQ(backend_->events, (std::vector<std::string>{"play sample 1 volume 70 frequency 22051",
                                                          "play sample 1 volume 70 frequency 11025"}));
    ASSERT_EQ(backend_->channels.size(), 2u);
    EXPECT_EQ(backend_->channels[0].frequency, 22051);
    EXPECT_EQ(backend_->channels[1].frequency, 11025); // 11025.5 truncated
    EXPECT_EQ(backend_->channels[1].volume, 70);
    // Channel handles count from 1, so handle 2 is channels[1], the pitched playback.
    EXPECT_EQ(sound_->FindSample("Click")->lastChannel, 2u);

    // A playback that finds no free channel leaves the last one as it was.
    backend_->refuseChannels = true;
    sound_->PlaySample("Click");
    EXPECT_EQ(sound_->FindSample("Click")->lastChannel, 2u);
}

TEST_F(SoundSystemTest, FilesAreFoundInTheSoundFolderWhateverTheirCase) {
    ASSERT_EQ(backend_->samples.size(), 1u);
    // Registered as "click.wav", but the back end gets the spelling found on disk.
    EXPECT_EQ(backend_->samples[0].path, "Sound/Click.WAV");
    EXPECT_EQ(backend_->samples[0].maxPlaybacks, 2);
    // The track has to play before its path can be checked, since only then is its stream opened.
    sound_->FadeInTrack("Theme", 0.0f, false);
    EXPECT_EQ(Stream("Theme").path, "Sound/Theme.flac");
    // The rate is the back end's answer; the file itself holds nothing but an "x".
    EXPECT_EQ(sound_->FindSample("Click")->frequency, 22050);
}

TEST_F(SoundSystemTest, AMissingFileIsReportedOnceAndItsSoundStaysSilent) {
    sound_->RegisterSample("Gone", "gone.wav", 2);
    sound_->RegisterTrack("Lost", "Common", "lost.ogg", false);
    std::string log = LogText();
    // Registering alone reports both files, one error each, before either sound is played. The
    // track's file is thus looked for early although its stream is opened late.
    EXPECT_EQ(CountOf(log, "Sound file load error"), 2u);
    EXPECT_NE(log.find("sound\\gone.wav - file not found"), std::string::npos);
    EXPECT_NE(log.find("sound\\lost.ogg - file not found"), std::string::npos);

    size_t events = backend_->events.size();
    sound_->PlaySample("Gone");
    EXPECT_EQ(backend_->events.size(), events);
    // The track still goes through its states, so scripts see the same behaviour with or without it.
    sound_->FadeInTrack("Lost", 1.0f, true);
    // The fade runs on the track's own clock and needs no stream, so it still ends in Playing. No
    // second report may come from trying to play it.
    Step(1.0f);
    EXPECT_EQ(sound_->FindTrack("Lost")->state, TrackState::Playing);
    EXPECT_EQ(CountOf(LogText(), "Sound file load error"), 2u);
}

TEST_F(SoundSystemTest, ARegisteredNameKeepsItsFirstSound) {
    TestSupport::WriteFile(dir_ / "Sound/other.ogg", "x");
    // A name already taken makes the whole registration void: tag, file and volume flag stay those
    // of the first. The sample call likewise loads nothing, so the back end still has one sample.
    sound_->RegisterTrack("Menu", "Other", "other.ogg", true);
    sound_->RegisterSample("Click", "menu.ogg", 5);
    EXPECT_EQ(sound_->Tracks().size(), 3u);
    EXPECT_EQ(Track("Menu").tag, "Common");
    EXPECT_EQ(backend_->samples.size(), 1u);
    // Playing the track shows that its file is still the first one, too.
    sound_->FadeInTrack("Menu", 0.0f, true);
    EXPECT_EQ(Stream("Menu").path, "Sound/menu.ogg");
}

TEST_F(SoundSystemTest, ATrackOpensItsStreamWhenItFirstPlaysAndOnlyThen) {
    EXPECT_TRUE(backend_->streams.empty()) << "registering opened a decoder";
    sound_->FadeInTrack("Waves", 2.0f, 0.5f, true); // a wait opens nothing yet
    Step(1.0f);
    EXPECT_TRUE(backend_->streams.empty());
    // 20 updates in all, 2.5 s. The wait of 2 s ends in the 17th, and that is when the stream is
    // opened.
    Step(1.5f);
    ASSERT_EQ(backend_->streams.size(), 1u);
    EXPECT_EQ(backend_->streams[0].path, "Sound/waves.ogg");
    EXPECT_TRUE(backend_->streams[0].playing);
    sound_->FadeOutTrack("Waves", 0.5f);
    // Long enough for the fade-out to end and stop the stream. The next fade-in reuses it, so its
    // starts go up to 2 and the only new stream is Menu's.
    Step(1.0f);
    sound_->FadeInTrack("Waves", 0.5f, true);
    sound_->FadeInTrack("Menu", 0.5f, true);
    ASSERT_EQ(backend_->streams.size(), 2u); // the waves kept theirs
    EXPECT_EQ(Stream("Waves").starts, 2);
    EXPECT_EQ(Stream("Menu").starts, 1);
}

TEST_F(SoundSystemTest, PauseAndResumeReachTheOutputOnceEach) {
    sound_->Pause();
    // The sound system absorbs the repeated call itself, so the back end's counter stays at 1. The
    // second Resume is treated the same way.
    sound_->Pause();
    EXPECT_TRUE(sound_->IsPaused());
    EXPECT_EQ(backend_->pauseCalls, 1);
    sound_->Resume();
    sound_->Resume();
    EXPECT_FALSE(sound_->IsPaused());
    EXPECT_EQ(backend_->resumeCalls, 1);
    EXPECT_FALSE(backend_->paused);
}

TEST(SoundSystem, WithoutABackEndOrAfterShutdownEverythingIsSilentAndStillWorks) {
    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder folder(dir.Path());
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    // Built without a back end, the system still keeps names, states and volumes.
    SoundSystem sound;
    sound.RegisterSample("Click", "click.wav", 2);
    sound.RegisterTrack("Menu", "Common", "menu.ogg", false);
    sound.PlaySample("Click");
    sound.FadeInTrack("Menu", 1.0f, true);
    // A single update longer than the whole fade must end it, not overshoot.
    sound.Update(2.0f);
    EXPECT_EQ(sound.FindTrack("Menu")->state, TrackState::Playing);
    sound.Pause();
    sound.Resume();
    // No device means no file is read, so nothing is reported about the files.
    EXPECT_EQ(TestSupport::ReadFile(dir / "log.htm").find("Sound file load error"), std::string::npos);

    // After shutdown the handles of the closed device must never reach it again.
    TestSupport::WriteFile(dir / "sound/menu.ogg", "x");
    SoundSystem shut(std::make_unique<RecordingAudioBackend>());
    shut.RegisterTrack("Menu", "Common", "menu.ogg", false);
    shut.FadeInTrack("Menu", 1.0f, true);
    // Makes sure a live handle exists before the shutdown; with 0 the calls below would prove
    // nothing.
    ASSERT_NE(shut.FindTrack("Menu")->stream, 0u);
    shut.Shutdown();
    shut.Pause();
    shut.FadeInTrack("Menu", 1.0f, true);
    shut.Update(0.5f);
    // Half of a one-second fade towards the initial volume of 100: the track's clock goes on
    // without a device.
    EXPECT_EQ(shut.FindTrack("Menu")->currentVolume, 50);
}

} // namespace

TEST_F(SoundSystemTest, ALoopedSampleRepeatsUntilStoppedAndStartsOnlyOnce) {
    sound_->PlaySampleLooped("Click");
    // Without this rule a script that asks again would lay a second loop over the first and use up
    // another channel.
    sound_->PlaySampleLooped("Click"); // already repeating
    ASSERT_EQ(backend_->channels.size(), 1u);
    EXPECT_TRUE(backend_->channels[0].loop);
    // The one-off takes a channel of its own, and StopSample must leave it alone: it ends the loop
    // only.
    sound_->PlaySample("Click"); // a one-off beside it
    EXPECT_FALSE(backend_->channels[1].loop);
    sound_->StopSample("Click");
    EXPECT_TRUE(backend_->channels[0].stopped);
    EXPECT_FALSE(backend_->channels[1].stopped);
    sound_->StopSample("Click"); // nothing left to stop
    // Events name channels by handle, so "channel 1" is channels[0]. A count of 1 shows that the
    // second StopSample sent nothing.
    EXPECT_EQ(std::count(backend_->events.begin(), backend_->events.end(), "channel 1 stopped"), 1);

    // Without a free channel nothing loops, and a later call tries again.
    backend_->refuseChannels = true;
    // The refused call must not be remembered as a running loop, or the next one would be ignored
    // as a repeat. It leaves no channel record either, so the retry makes the third.
    sound_->PlaySampleLooped("Click");
    backend_->refuseChannels = false;
    sound_->PlaySampleLooped("Click");
    ASSERT_EQ(backend_->channels.size(), 3u);
    EXPECT_TRUE(backend_->channels[2].loop);
}
