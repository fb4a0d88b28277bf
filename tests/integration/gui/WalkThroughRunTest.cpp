// Every screen of the shipped game, walked through headless with replayed input: the main
// menu and its dialogs, the travel map, a level left through the confirmation, a level resumed and lost on
// time, and the last life lost. No run may leave an error record in the log.
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;
// A chip of the first level, window position (y downwards).
constexpr Spot kSomeChip{500, 300};

struct GameInstallation : TestSupport::Installation {
    explicit GameInstallation(const std::string& playerFile = "") { CopyWholeGame(playerFile); }
    TestSupport::RunResult Walk(const TestSupport::InputScript& walk, int frames) const {
        return RunHeadless(frames, {"--seed", "3", "--input", walk.WriteInto(game)},
                           {"ZEPHYRA_TRACE_INPUT=1"});
    }
    bool HasErrorRecord() const { return Log().find("Color = Red") != std::string::npos; }
};

// The trace shows these lines in this order (others may come between).
void ExpectInOrder(const std::string& trace, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = trace.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing after offset " << at << " in\n"
                                            << trace;
        at = found + line.size();
    }
}

std::string Profile(int lives) {
    // A player who closed the game three seconds before the level's time ran out.
    // Tips are off, so no tip box holds the clock.
    return "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" lives=\"" +
           std::to_string(lives) +
           "\" levelNotComp=\"1\" levelTime=\"97\" firstMultIsShow=\"1\"/></Profiles><ActivePlayer "
           "name=\"Walker\"/></GameInfo>";
}

} // namespace

TEST(WalkThroughRun, TheMenusAndLeavingALevel) {
    GameInstallation inst; // the shipped player file: nobody has played yet
    TestSupport::InputScript walk;
    walk.Type(5, "Walker")
        .Click(40, kOptions)
        .Click(70, kOptionsBack)
        .Click(100, kChoosePlayer)
        .Escape(130)
        .Click(160, kPlay)
        .Click(220, kMapSetSail)
        .Click(300, kSceneWindow) // skips the opening scene
        .Escape(360)              // and the prologue's pages
        .Click(720, kGameMenu)
        .Click(760, kLeaveNo)
        .Click(800, kGameMenu)
        .Click(840, kLeaveYes)
        .Click(900, kMapMenu)
        .Click(970, kQuit)
        .Click(990, kPlay); // too late: the game has closed
    auto run = inst.Walk(walk, 1000);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ExpectInOrder(run.output, {"layer NewPlayer", "layer MainMenu", "layer Options", "layer MainMenu",
                               "layer ChoosePlayer", "layer MainMenu", "layer Map", "layer SceneScreen",
                               "layer Prologue", "layer Game", "field ready", "layer ExitGame", "layer Game",
                               "layer ExitGame", "layer Map", "layer MainMenu"});
    // Quit, the menu's last button, closed the game (the trace counts y upwards).
    const size_t quit =
        run.output.find("input down " + std::to_string(kQuit.x) + " " + std::to_string(600 - kQuit.y));
    ASSERT_NE(quit, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("input down", quit + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("layer", quit), std::string::npos) << run.output;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    EXPECT_NE(inst.PlayerFile().find("<ActivePlayer name=\"Walker\""), std::string::npos)
        << inst.PlayerFile();
}

TEST(WalkThroughRun, AResumedLevelRunsOutOfTimeAndIsTriedAgain) {
    GameInstallation inst(Profile(2));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Click(360, kSomeChip).Click(1060, kEndScreenOk);
    auto run = inst.Walk(walk, 1460);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The resumed level has its chips and its last three seconds; then the life is lost and
    // the level starts again.
    ExpectInOrder(run.output, {"layer Game", "field ready", "input down 500 300", "layer LoseLife",
                               "layer Game", "field ready"});
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    EXPECT_NE(inst.Log().find("Life lose"), std::string::npos);
    EXPECT_NE(inst.PlayerFile().find("lives=\"1\""), std::string::npos) << inst.PlayerFile();
}

TEST(WalkThroughRun, TheLastLifeLostEndsTheGame) {
    GameInstallation inst(Profile(1));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Click(360, kSomeChip).Click(1060, kEndScreenOk);
    auto run = inst.Walk(walk, 1260);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The game over leads back to the map.
    ExpectInOrder(run.output, {"layer Game", "field ready", "layer GameOver", "layer Map"});
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    EXPECT_NE(inst.Log().find("Game over"), std::string::npos);
}
