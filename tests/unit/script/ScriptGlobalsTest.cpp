/*
 * Runs Lua snippets through the script fixture and checks what the Sound and gameInfo globals do
 * to the C++ objects behind them. The sound calls find their target through services().sound, so
 * that pointer has to be set before a script runs; the game object is handed to the Lua state by
 * SetGameInfoGlobal. Results come back as Lua globals, and the log shows whether a script failed.
 */
#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "script/ScriptInterface.h"
#include "sound/SoundSystem.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/script/ScriptFixture.h"

using namespace Core;
using namespace Gui;
using namespace Resources;
using namespace Script;

TEST_F(ScriptFixture, SoundCallsDoNothingWithoutASoundSystem) {
    ASSERT_EQ(services().sound, nullptr);
    Run("Sound:PlaySample('Click') Sound:FadeInTrack('Music', 1.0, 2.0, true) Sound:SetMusicVolume(10)");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScriptFixture, SoundTakesBothArgumentListsOfFadeInAndDelayedPlay) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "sound/a.ogg", "x");
    TestSupport::WriteFile(dir / "sound/b.ogg", "x");
    TestSupport::ScopedCurrentFolder in(dir.Path());
    auto backend = std::make_unique<Sound::RecordingAudioBackend>();
    // The pointer is taken before the back end moves into the sound system, which owns it from
    // then on.
    Sound::RecordingAudioBackend* recorder = backend.get();
    Sound::SoundSystem sound(std::move(backend));
    sound.RegisterTrack("A", "Common", "a.ogg", false);
    sound.RegisterTrack("B", "Common", "b.ogg", false);
    // Declared after sound, so the services are put back before sound is destroyed.
    TestSupport::ScopedServices scoped;
    services().sound = &sound;

    Run("Sound:SetMusicVolume(80) Sound:FadeInTrack('A', 0, 2, true) Sound:DelayPlayTrack('B', 3, false)");
    // The first script passed delay and fade to FadeInTrack but only a delay to DelayPlayTrack;
    // here it is the other way round. B's fadeTime of 1 below can come only from this second call.
    Run("Sound:FadeInTrack('A', 2, true) Sound:DelayPlayTrack('B', 3, 1, false)");

    EXPECT_EQ(sound.MusicVolume(), 80);
    EXPECT_EQ(sound.FindTrack("A")->state, Sound::TrackState::FadingIn);
    EXPECT_TRUE(sound.FindTrack("A")->loop);
    EXPECT_EQ(sound.FindTrack("B")->state, Sound::TrackState::Waiting);
    EXPECT_FLOAT_EQ(sound.FindTrack("B")->delay, 3.0f);
    EXPECT_FLOAT_EQ(sound.FindTrack("B")->fadeTime, 1.0f);
    ASSERT_FALSE(recorder->streams.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScriptFixture, GameInfoMethodsAndHighScoreFields) {
    Game::GameInfo info;
    Script::SetGameInfoGlobal(L(), &info);
    Run("ok = gameInfo:AddNewPlayer('Ann') gameInfo:setActivePlayer('Ann') gameInfo:setScore(1234)"
        " gameInfo:setLives(5) gameInfo:setHintsEnabled(false)"
        " score = gameInfo:getScore() name = gameInfo:getName() hints = gameInfo:HintsEnabled()"
        " players = gameInfo:getNumberOfPlayers() first = gameInfo:getPlayerName(0)"
        " line = gameInfo:getHiScoresLine(0) line.name = 'Zed' line.score = line.score + 1"
        " lineName = line.name lineScore = line.score");
    EXPECT_TRUE(Bool("ok"));
    EXPECT_EQ(Number("score"), 1234);
    EXPECT_EQ(String("name"), "Ann");
    EXPECT_FALSE(Bool("hints"));
    EXPECT_EQ(Number("players"), 1);
    EXPECT_EQ(String("first"), "Ann");
    EXPECT_EQ(String("lineName"), "Zed");
    EXPECT_EQ(Number("lineScore"), info.HiScoresLine(0).score + 1) << "a copy: the table is unchanged";
    EXPECT_EQ(info.Lives(), 5);

    // Both lines raise Lua errors. The bad argument is refused before it reaches the game, so the
    // score stays 1234.
    EXPECT_FALSE(host.RunString("line.nosuchfield = 1"));
    EXPECT_FALSE(host.RunString("gameInfo:setScore('many')"));
    EXPECT_EQ(info.Score(), 1234);
}
