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
