// The credits of the shipped game, opened from the main menu and run headless: the first
// plane's two columns stand either side of the roll, the menu's sea shows between them, and the
// arch of light glows over the columns where it crosses them.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The main menu's Credits button.
constexpr TestSupport::Spot kCredits = TestSupport::Shipped::kCredits;

struct Picture {
    int w = 0, h = 0;
    std::string rgba;
    int Channel(int x, int y, int c) const {
        return uint8_t(rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)]);
    }
    int Sum(int x, int y) const { return Channel(x, y, 0) + Channel(x, y, 1) + Channel(x, y, 2); }
};

} // namespace

TEST(CreditsRun, TheRollStandsBetweenTheColumnsUnderTheArch) {
    TestSupport::Installation inst;
    inst.CopyWholeGame(R"(<GameInfo version="1"><Profiles><Player name="Ann" firstMultIsShow="1"/>
</Profiles><ActivePlayer name="Ann"/></GameInfo>)");
    TestSupport::InputScript walk;
    walk.Click(5, kCredits);
    const std::string shot = inst.root / "credits.png";
    auto run =
        inst.RunHeadless(200, {"--seed", "3", "--input", walk.WriteInto(inst.game), "--screenshot", shot},
                         {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer Credits\n"), std::string::npos) << run.output;
    EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();

    Picture screen, plane;
    ASSERT_TRUE(Platform::ReadPng(shot, screen.w, screen.h, screen.rgba));
    ASSERT_TRUE(
        Platform::ReadPng(inst.game + "/textures/Story/history_plane.png", plane.w, plane.h, plane.rgba));
    ASSERT_EQ(plane.w, 800);
    ASSERT_EQ(plane.h, 600);
    // The columns' feet, below the arch: the first plane as it is painted, opaque.
    for (int x : {74, 716}) {
        ASSERT_EQ(plane.Channel(x, 570, 3), 255) << x;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(screen.Channel(x, 570, c), plane.Channel(x, 570, c), 6) << "column at " << x;
        }
    }
    // Between them the menu's deep blue sea.
    EXPECT_EQ(plane.Channel(300, 570, 3), 0);
    EXPECT_GT(screen.Channel(300, 570, 2), screen.Channel(300, 570, 0) + 30);
    // Where the arch crosses the columns (its circle about (392, 170) on the left and (400, 170)
    // on the right, 330 units round, y upwards) its light adds to the stone.
    for (int x : {82, 710}) {
        ASSERT_EQ(plane.Channel(x, 317, 3), 255) << x;
        EXPECT_GT(screen.Sum(x, 317), plane.Sum(x, 317) + 30) << "no arch over the column at " << x;
    }
}
