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

struct Shot {
    int width = 0, height = 0;
    std::string rgba;
};

// The player (a "Player" element) opens the gallery from the main menu; its picture.
void OpenGallery(const std::string& player, Shot& shot) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles>" + player +
                       "</Profiles><ActivePlayer name=\"Default\"/></GameInfo>");
    TestSupport::InputScript input;
    input.Click(5, TestSupport::Shipped::kGallery);
    const std::string file = inst.root / "shot.png";
    auto run = inst.RunHeadless(100, {"--input", input.WriteInto(inst.game), "--screenshot", file},
                                {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer Gallery\n"), std::string::npos) << run.output;
    ASSERT_TRUE(Platform::ReadPng(file, shot.width, shot.height, shot.rgba));
}

} // namespace

TEST(GalleryCaptionsRun, TheCaptionsLeaveTheGamesNameFree) {
    Shot shot;
    ASSERT_NO_FATAL_FAILURE(OpenGallery("<Player name=\"Default\"/>", shot));
    const int width = shot.width;
    const std::string& rgba = shot.rgba;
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

// A locked row says under its name in which country its scene is reached, and so does the line
// under the chosen picture while its scene is locked; a row the player may watch says nothing
// more. A new player has seen no scene; one who has left Phoenicia and Babylon has three.
TEST(GalleryCaptionsRun, ALockedSceneSaysWhereItIsReached) {
    struct Case {
        const char* player;
        int openRows;
    };
    const Case cases[] = {
        {"<Player name=\"Default\"/>", 0},
        {"<Player name=\"Default\" stage=\"3\" maxStage=\"3\" firstMultIsShow=\"1\"/>", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        Shot shot;
        ASSERT_NO_FATAL_FAILURE(OpenGallery(c.player, shot));
        const int width = shot.width;
        const std::string& rgba = shot.rgba;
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
            const int inCaption = lettering(106, bottom - 20, 320, bottom - 8);
            if (row < c.openRows) {
                EXPECT_LT(inCaption, 20) << "a caption in open row " << row;
            } else {
                EXPECT_GT(inCaption, 60) << "no caption in locked row " << row;
            }
        }
        // Under the chosen (first) scene's picture, 400 x 300 from (360, 150): where it is
        // reached while it is locked, the invitation to watch it once it is open.
        const int underPicture = lettering(380, 458, 740, 484);
        EXPECT_GT(underPicture, 150) << "no caption under the picture";
    }
}
