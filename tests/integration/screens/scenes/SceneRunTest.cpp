// The real game data run headless: a player who has not seen the opening scene gets it and the
// prologue's pages before the first level, the scene drawn in its window; the gallery replays
// the scene of a country already left and keeps a later one locked.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace TestSupport::Shipped;

struct SceneInstallation : TestSupport::Installation {
    explicit SceneInstallation(const std::string& playerFile) { CopyWholeGame(playerFile); }
    TestSupport::RunResult Walk(const TestSupport::InputScript& walk, int frames,
                                const std::string& shot) const {
        return RunHeadless(frames, {"--seed", "3", "--input", walk.WriteInto(game), "--screenshot", shot},
                           {"ZEPHYRA_TRACE_INPUT=1"});
    }
    bool HasErrorRecord() const { return Log().find("Color = Red") != std::string::npos; }
};

// Ann has read the first level's goal card and the clock's tip: the runs here are about the
// story, and this installation has no tip box pictures.
std::string Player(const std::string& attributes) {
    return "<GameInfo version=\"1\"><Profiles><Player name=\"Ann\" " + attributes +
           "><Hints><Hint name=\"goalCard\"/><Hint name=\"thisIsTimer\"/></Hints></Player></Profiles>"
           "<ActivePlayer name=\"Ann\"/></GameInfo>";
}

// Distinct colours along a row of the picture: a painted scene has many, a flat fill one.
int ColoursAlong(const std::string& rgba, int width, int y, int x0, int x1) {
    int changes = 0;
    for (int x = x0 + 1; x < x1; ++x) {
        const size_t a = (size_t(y) * width + x) * 4, b = a - 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            d += std::abs(int(uint8_t(rgba[a + c])) - int(uint8_t(rgba[b + c])));
        }
        changes += d > 6 ? 1 : 0;
    }
    return changes;
}

} // namespace

// After the opening, a new player reads the prologue's pages (Escape leaves them) and plays;
// the player file remembers that the story was seen, so it comes only once.
TEST(SceneRun, TheOpeningLeadsThroughThePrologueIntoTheFirstLevel) {
    SceneInstallation inst(Player("firstMultIsShow=\"0\""));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay)
        .After("layer Map")
        .Click(40, kMapSetSail)
        .After("layer SceneScreen")
        .Click(60, kSceneWindow)
        .After("layer Prologue")
        .Escape(40);
    auto run = inst.Walk(walk, 300, inst.root / "prologue.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    const size_t scene = run.output.find("layer SceneScreen\n");
    const size_t prologue = run.output.find("layer Prologue\n");
    const size_t level = run.output.find("layer Game\n");
    ASSERT_NE(scene, std::string::npos) << run.output;
    ASSERT_NE(prologue, std::string::npos) << run.output;
    ASSERT_NE(level, std::string::npos) << run.output;
    EXPECT_LT(scene, prologue);
    EXPECT_LT(prologue, level);
    EXPECT_EQ(run.output.find("layer History\n"), std::string::npos) << run.output;
    EXPECT_NE(inst.PlayerFile().find("viewHistory=\"1\""), std::string::npos) << inst.PlayerFile();
}

TEST(SceneRun, TheOpeningScenePlaysBeforeTheFirstLevel) {
    SceneInstallation inst(Player("firstMultIsShow=\"0\""));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail);
    // Nine seconds into the opening scene (after the map and the cross fades).
    const std::string shot = inst.root / "opening.png";
    auto run = inst.Walk(walk, 560, shot);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    EXPECT_NE(run.output.find("layer SceneScreen\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("layer Game\n"), std::string::npos) << run.output;
    EXPECT_NE(inst.PlayerFile().find("firstMultIsShow=\"1\""), std::string::npos);

    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(shot, width, height, rgba));
    // Sky and sea rows inside the window; the screen around it is one dark fill.
    for (int y : {120, 420}) {
        EXPECT_GT(ColoursAlong(rgba, width, y, 160, 640), 20) << "row " << y;
    }
    EXPECT_LE(ColoursAlong(rgba, width, 300, 5, 130), 1);

    // The picture stays inside its frame: the frame's border covers the window's edges and
    // corners, and the screen round the window is the backdrop.
    int frameW = 0, frameH = 0;
    std::string frame;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/textures/scenes/frame.png", frameW, frameH, frame));
    ASSERT_EQ(frameW, 510);
    ASSERT_EQ(frameH, 425);
    constexpr int kLeft = 145, kTop = 70 - 1; // the window's top row is the one at y = 600 - 70
    auto screen = [&](int x, int y, int c) { return int(uint8_t(rgba[(size_t(y) * width + x) * 4 + c])); };
    int stickingOut = 0, uncovered = 0;
    for (int x = kLeft - 1; x <= kLeft + frameW; ++x) {
        for (int y = kTop - 1; y <= kTop + frameH; ++y) {
            const bool outside = x < kLeft || y < kTop || x >= kLeft + frameW || y >= kTop + frameH;
            const int fx = x - kLeft, fy = y - kTop;
            const bool edge = !outside && (std::min({fx, fy, frameW - 1 - fx, frameH - 1 - fy}) < 6);
            if (outside) {
                // The backdrop's dark blue.
                stickingOut += screen(x, y, 0) == 6 && screen(x, y, 1) == 8 && screen(x, y, 2) == 20 ? 0 : 1;
            } else if (edge) {
                uncovered += uint8_t(frame[(size_t(fy) * frameW + fx) * 4 + 3]) == 255 ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(stickingOut, 0) << "pixels of the scene round the outside of its window";
    EXPECT_EQ(uncovered, 0) << "pixels of the window's edge the frame leaves open";
}

TEST(SceneRun, TheGalleryReplaysACountryLeftAndKeepsTheNextLocked) {
    SceneInstallation inst(Player("firstMultIsShow=\"1\" stage=\"2\" maxStage=\"2\""));
    // Rows from the top: the opening, Phoenicia (left already), Babylon (not yet left).
    constexpr TestSupport::Spot kPhoenicia{180, 130 + 56 + 26};
    constexpr TestSupport::Spot kBabylon{180, 130 + 56 * 2 + 26};
    TestSupport::InputScript walk;
    walk.Click(5, kGallery).After("layer Gallery").Click(40, kBabylon).Click(130, kPhoenicia);
    const std::string shot = inst.root / "gallery.png";
    auto run = inst.Walk(walk, 260, shot);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    const size_t gallery = run.output.find("layer Gallery\n");
    ASSERT_NE(gallery, std::string::npos) << run.output;
    // The trace counts y upwards.
    const size_t phoenicia =
        run.output.find("input down 180 " + std::to_string(600 - kPhoenicia.y) + "\n", gallery);
    ASSERT_NE(phoenicia, std::string::npos) << run.output;
    // Nothing played before the second click; its scene came after it.
    EXPECT_EQ(run.output.rfind("layer SceneScreen\n", phoenicia), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("layer SceneScreen\n", phoenicia), std::string::npos) << run.output;
}
