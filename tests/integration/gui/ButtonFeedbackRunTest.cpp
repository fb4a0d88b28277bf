// A button answers the pointer where a player sees it: the main menu's Play button lights up
// under the pointer and sinks while pressed, in the shipped game's pictures and fonts.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using TestSupport::Shipped::kPlay;

// The Play button's face, window pixels (y downwards): 240 x 50 centred on kPlay.
constexpr int kLeft = 284, kRight = 516, kTop = 210, kBottom = 252;

struct Face {
    double light = 0; // mean of r + g + b over the face
    int rimTop = 0;   // the row where the gold rim's top edge begins, left of the label
};

// The menu after a pointer that stays away, rests on Play, or presses Play and holds it.
Face PlayButtonFace(const std::string& pointer) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
                       "<ActivePlayer name=\"Default\"/></GameInfo>");
    TestSupport::InputScript input;
    input.Move(5, pointer == "away" ? TestSupport::Spot{600, 500} : kPlay);
    if (pointer == "pressed") {
        input.Press(10, kPlay);
    }
    const std::string shot = inst.root / "shot.png";
    auto run = inst.RunHeadless(30, {"--input", input.WriteInto(inst.game), "--screenshot", shot});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    int width = 0, height = 0;
    std::string rgba;
    EXPECT_TRUE(Platform::ReadPng(shot, width, height, rgba)) << shot;
    Face face;
    if (width < kRight || height < kBottom) {
        return face;
    }
    auto light = [&](int x, int y) {
        const size_t at = (size_t(y) * width + x) * 4;
        return uint8_t(rgba[at]) + uint8_t(rgba[at + 1]) + uint8_t(rgba[at + 2]);
    };
    double sum = 0;
    for (int y = kTop; y < kBottom; ++y) {
        for (int x = kLeft; x < kRight; ++x) {
            sum += light(x, y);
        }
    }
    face.light = sum / double((kRight - kLeft) * (kBottom - kTop));
    for (int y = kTop - 8; y < kTop + 12 && face.rimTop == 0; ++y) {
        int row = 0;
        for (int x = 300; x < 340; ++x) {
            row += light(x, y);
        }
        face.rimTop = row / 40 > 330 ? y : 0;
    }
    return face;
}

} // namespace

TEST(ButtonFeedbackRun, PlayLightsUpUnderThePointerAndSinksWhenPressed) {
    const Face away = PlayButtonFace("away");
    const Face hover = PlayButtonFace("hover");
    const Face pressed = PlayButtonFace("pressed");
    // Clearly brighter under the pointer: half as much light again on the face.
    EXPECT_GT(hover.light, away.light * 1.55) << "away " << away.light << ", hover " << hover.light;
    // Pressed: darker than at rest, and pushed down: its rim starts two rows lower.
    EXPECT_LT(pressed.light, away.light * 0.7) << "away " << away.light << ", pressed " << pressed.light;
    EXPECT_GE(pressed.rimTop, away.rimTop + 2) << "away " << away.rimTop << ", pressed " << pressed.rimTop;
}
