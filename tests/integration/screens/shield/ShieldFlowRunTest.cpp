// A country completed in the shipped game: the last level of the first country is won, its
// results are confirmed, the field gathers the artefact and hands it to the shield, a press
// sets it in and the acceptance lights its gem; the player file keeps the progress.
#include "platform/PngFile.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The country has one level, won by a key once it has dropped in; the results panel is up by
// kOkFrame, the field's collection takes about 7 s more, the acceptance 9.34 s after that.
constexpr int kSailFrame = 60;
constexpr int kWinFrame = 460;
constexpr int kOkFrame = 1170;
constexpr int kPlaceFrame = 1630;
constexpr int kEndFrame = 2130;

std::string Event(int frame, const std::string& what) {
    return std::to_string(frame) + " " + what + "\n";
}

std::string ClickAt(int frame, TestSupport::Spot at) {
    return Event(frame, "move " + std::to_string(at.x) + " " + std::to_string(at.y)) +
           Event(frame + 1, "ldown") + Event(frame + 2, "lup");
}

TEST(ShieldFlowRun, ACompletedCountrySetsItsArtefactIntoTheShield) {
    TestSupport::Installation inst;
    inst.CopyWholeGame(R"(<?xml version="1.0"?><GameInfo version="1"><Profiles>
  <Player name="Ann" hintsEnabled="0" lives="5" level="1" stage="1" maxLevel="1" maxStage="1" cycle="1" showSSTip="1" firstMultIsShow="1"/>
</Profiles><ActivePlayer name="Ann"/></GameInfo>)");
    TestSupport::WriteFile(inst.game + "/LevelMap.xml", R"(<LevelMap>
  <Stage name="One" x_t="0" y_t="0"><Level name="Square4" x="100" y="100" size="32"/></Stage>
  <Stage name="Two" x_t="0" y_t="0"><Level name="Square4" x="100" y="100" size="32"/></Stage>
</LevelMap>)");
    TestSupport::WriteFile(inst.game + "/level.xml", TestSupport::ReadFile(std::string(ZEPHYRA_FIXTURES_DIR) +
                                                                           "/levels/field_run.xml"));
    TestSupport::WriteFile(inst.game + "/KeyMap.xml", R"xml(<KeyMap>
  <Key key="F" script="GUI:getLayer('Game'):getWidget('pole1'):AcceptMessage(Message('FastCompleteLevel'))"/>
</KeyMap>)xml");
    // Play on the menu, Set sail on the map, the key, Ok under the results, a press on the shield.
    TestSupport::WriteFile(inst.game + "/events.txt",
                           ClickAt(5, TestSupport::Shipped::kPlay) +
                               ClickAt(kSailFrame, TestSupport::Shipped::kMapSetSail) +
                               Event(kWinFrame, "keydown 70") + Event(kWinFrame + 1, "keyup 70") +
                               Event(kOkFrame, "move 535 504") + Event(kOkFrame + 1, "ldown") +
                               Event(kOkFrame + 2, "lup") + Event(kPlaceFrame, "move 300 300") +
                               Event(kPlaceFrame + 1, "ldown") + Event(kPlaceFrame + 2, "lup"));
    auto run =
        inst.RunHeadless(kEndFrame, {"--seed", "7", "--input", "events.txt", "--screenshot", "shield.png"},
                         {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The shield came after the results and the press reached it.
    const size_t shield = run.output.find("layer Shield");
    ASSERT_NE(shield, std::string::npos) << run.output;
    EXPECT_LT(run.output.find("layer Statistics"), shield);
    EXPECT_NE(run.output.find("input down 300 300", shield), std::string::npos);

    // The acceptance saved the player in the next country.
    const std::string player = inst.PlayerFile();
    EXPECT_EQ(TestSupport::PlayerNumber(player, "maxStage"), 2) << player;
    EXPECT_EQ(TestSupport::PlayerNumber(player, "stage"), 2) << player;
    EXPECT_EQ(inst.Log().find("rror"), std::string::npos) << inst.Log();

    // The Gold gem is lit; the gems of the countries still ahead stay dark sockets.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/shield.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    auto brightness = [&](int cx, int cyUp) {
        int sum = 0;
        for (int dy = -6; dy <= 6; dy += 3) {
            for (int dx = -6; dx <= 6; dx += 3) {
                const size_t at = (size_t(600 - (cyUp + dy)) * 800 + size_t(cx + dx)) * 4;
                sum += uint8_t(rgba[at]) + uint8_t(rgba[at + 1]) + uint8_t(rgba[at + 2]);
            }
        }
        return sum / 25;
    };
    // Gem centres: each gem's corner plus half its 48-unit picture.
    const int gold = brightness(598 + 24, 350 + 24);
    const int weapon = brightness(373 + 24, 328 + 24);
    EXPECT_GT(gold, 300);
    EXPECT_LT(weapon, 120);
}

} // namespace
