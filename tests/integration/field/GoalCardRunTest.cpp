// A new player meets the goal before the first move of the first level: a card over the field
// that says what to bring down and that the clock is the limit, while the clock stands. The
// card is kept in the player file and the clock's tip follows it; the same player's next run
// goes straight to the first hint.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

const std::vector<std::string> kTrace{"ZEPHYRA_TRACE_INPUT=1"};

// From the main menu with no player: a new player sets sail, skips the opening scene and the
// prologue, and waits for the first level's chips to come to rest.
TestSupport::InputScript NewPlayerToTheFirstLevel() {
    TestSupport::InputScript walk;
    walk.Type(5, "Goalie")
        .Click(160, kPlay)
        .Click(220, kMapSetSail)
        .Click(300, kSceneWindow)
        .Escape(360)
        .After("field ready");
    return walk;
}

// The trace's lines after the first one that equals `line` (empty when it never came).
std::string TraceAfter(const std::string& output, const std::string& line) {
    const size_t at = output.find("\n" + line + "\n");
    return at == std::string::npos ? std::string() : output.substr(at + line.size() + 1);
}

bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

} // namespace

TEST(GoalCardRun, ANewPlayerSeesTheGoalOverTheFieldBeforeTheFirstMoveWhileTheClockStands) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("");
    TestSupport::InputScript walk = NewPlayerToTheFirstLevel();
    walk.Move(70, Spot{100, 500}); // 1.4 seconds of looking at the card
    auto run = inst.RunHeadless(
        1000, {"--seed", "3", "--input", walk.WriteInto(inst.game), "--screenshot", "card.png"}, kTrace);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string level = TraceAfter(run.output, "layer Game");
    ASSERT_FALSE(level.empty()) << run.output;
    EXPECT_TRUE(HasLine(level, "tip goalCard")) << level;
    EXPECT_FALSE(HasLine(level, "tip msg_1")) << "the card comes before the first hint";

    // The card's parchment covers the middle of the field.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/card.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    int parchment = 0, total = 0;
    for (int y = 200; y < 330; y += 4) {
        for (int x = 370; x < 700; x += 4) {
            const size_t at = (size_t(y) * 800 + size_t(x)) * 4;
            const int r = uint8_t(rgba[at]), g = uint8_t(rgba[at + 1]), b = uint8_t(rgba[at + 2]);
            parchment += (r > 190 && g > 170 && b > 120 && r > b) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(parchment, total * 6 / 10) << parchment << " of " << total;

    const std::string player = inst.PlayerFile();
    EXPECT_NE(player.find("<Hint name=\"goalCard\""), std::string::npos) << player;
    EXPECT_NE(player.find("levelTime=\"0\""), std::string::npos) << "the clock stood: " << player;
}

TEST(GoalCardRun, EscapePutsTheCardAwayTheClocksTipFollowsAndTheNextRunGoesStraightToTheFirstHint) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("");
    TestSupport::InputScript walk = NewPlayerToTheFirstLevel();
    walk.Escape(60).Move(150, Spot{100, 500});
    auto first = inst.RunHeadless(1000, {"--seed", "3", "--input", walk.WriteInto(inst.game)}, kTrace);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string level = TraceAfter(first.output, "layer Game");
    ASSERT_FALSE(level.empty()) << first.output;
    const size_t card = level.find("tip goalCard");
    const size_t clock = level.find("tip thisIsTimer");
    ASSERT_NE(card, std::string::npos) << level;
    ASSERT_NE(clock, std::string::npos) << "the clock's tip on the first level: " << level;
    EXPECT_LT(card, clock);
    EXPECT_EQ(TraceAfter(first.output, "field ready").find("layer "), std::string::npos)
        << "Escape on the card stays in the level: " << level;
    std::string player = inst.PlayerFile();
    EXPECT_NE(player.find("<Hint name=\"goalCard\""), std::string::npos) << player;
    EXPECT_NE(player.find("<Hint name=\"thisIsTimer\""), std::string::npos) << player;
    EXPECT_NE(player.find("levelTime=\"0\""), std::string::npos) << "the clock stood: " << player;

    // The same player again: the menu comes with the player chosen.
    TestSupport::InputScript again;
    again.Click(60, kPlay)
        .After("layer Map")
        .Click(60, kMapSetSail)
        .After("field ready")
        .Move(70, Spot{100, 500});
    auto second = inst.RunHeadless(1000, {"--seed", "3", "--input", again.WriteInto(inst.game)}, kTrace);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const std::string replay = TraceAfter(second.output, "layer Game");
    ASSERT_FALSE(replay.empty()) << second.output;
    EXPECT_TRUE(HasLine(replay, "tip msg_1")) << replay;
    EXPECT_EQ(second.output.find("tip goalCard"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("tip thisIsTimer"), std::string::npos) << second.output;
}
