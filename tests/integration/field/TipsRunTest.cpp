// The shipped game teaches itself: on the first level, after the goal card and the clock's
// tip, the first hint opens the swap tip, and the first wrong move opens the tip that a swap
// must make a line. Both are kept in the player file, so neither comes again.
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

// With seed 3 the first level's bottom row starts with a blue and a yellow chip whose swap
// makes no line (window positions, y downwards).
constexpr Spot kBottomLeftChip{437, 440};
constexpr Spot kItsRightNeighbour{477, 440};
// Beside the field: a press there only closes an open tip box.
constexpr Spot kBesideTheField{250, 450};

} // namespace

TEST(TipsRun, TheFirstWrongMoveOnTheFirstLevelIsExplainedOnce) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("");
    TestSupport::InputScript walk;
    walk.Type(5, "Tipper")
        .Click(160, kPlay)
        .Click(220, kMapSetSail)
        .Click(300, kSceneWindow) // skips the opening scene
        .Escape(360)              // and the prologue's pages
        .After("field ready")
        .Escape(60)                  // puts the goal card away
        .Click(140, kBesideTheField) // closes the clock's tip
        .Click(220, kBesideTheField) // closes the first-hint tip
        .Click(260, kBottomLeftChip)
        .Click(270, kItsRightNeighbour) // no line: the swap tip opens
        .Click(340, kBesideTheField);   // and closes
    auto run = inst.RunHeadless(1300, {"--seed", "3", "--input", walk.WriteInto(inst.game)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string player = inst.PlayerFile();
    EXPECT_NE(player.find("<Hint name=\"msg_1\""), std::string::npos) << player;
    EXPECT_NE(player.find("<Hint name=\"msg_3\""), std::string::npos) << player;
    EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();
}
