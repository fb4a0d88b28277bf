// The gallery's captions stand beside the game's name, which its background picture carries
// in the middle of the top, not on it.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The name in the gallery's background (the menu's evening picture): centred on (400, 70),
// window units with y downwards.
constexpr int kNameLeft = 190, kNameRight = 610, kNameTop = 20, kNameBottom = 122;

} // namespace

TEST(GalleryCaptionsRun, TheCaptionsLeaveTheGamesNameFree) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
                       "<ActivePlayer name=\"Default\"/></GameInfo>");
    TestSupport::InputScript input;
    input.Click(5, TestSupport::Shipped::kGallery);
    const std::string shot = inst.root / "shot.png";
    auto run = inst.RunHeadless(100, {"--input", input.WriteInto(inst.game), "--screenshot", shot},
                                {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer Gallery\n"), std::string::npos) << run.output;
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(shot, width, height, rgba));
    auto bright = [&](int x, int y) {
        const size_t at = (size_t(y) * width + x) * 4;
        return uint8_t(rgba[at]) + uint8_t(rgba[at + 1]) + uint8_t(rgba[at + 2]) > 600;
    };
    // The name lies dimmed under the gallery's veil; white captions on it stand out.
    int onName = 0, captions = 0;
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inName = x >= kNameLeft && x < kNameRight && y >= kNameTop && y < kNameBottom;
            onName += inName && bright(x, y) ? 1 : 0;
            captions += bright(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(onName, 0);
    EXPECT_GT(captions, 300) << "no captions";
}

// A new player has seen no scene: every row of the gallery is locked, and each says under its
// name in which country its scene is reached; so does the line under the chosen picture.
TEST(GalleryCaptionsRun, ALockedSceneSaysWhereItIsReached) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
                       "<ActivePlayer name=\"Default\"/></GameInfo>");
    TestSupport::InputScript input;
    input.Click(5, TestSupport::Shipped::kGallery);
    const std::string shot = inst.root / "shot.png";
    auto run = inst.RunHeadless(100, {"--input", input.WriteInto(inst.game), "--screenshot", shot},
                                {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer Gallery\n"), std::string::npos) << run.output;
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(shot, width, height, rgba));
    // Lettering pixels in a rectangle of window pixels (y downwards).
    auto lettering = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t at = (size_t(y) * width + x) * 4;
                n += uint8_t(rgba[at]) + uint8_t(rgba[at + 1]) + uint8_t(rgba[at + 2]) > 450 ? 1 : 0;
            }
        }
        return n;
    };
    // The rows stand 56 pixels apart from y 130, 52 high; the caption fills the lower third
    // of a row, right of the row's small picture.
    for (int row = 0; row < 8; ++row) {
        const int bottom = 130 + 56 * row + 52;
        EXPECT_GT(lettering(106, bottom - 20, 320, bottom - 8), 60) << "no caption in row " << row;
    }
    // Under the chosen scene's picture (400 x 300 from (360, 150)).
    EXPECT_GT(lettering(380, 458, 740, 484), 150) << "no caption under the picture";
}
