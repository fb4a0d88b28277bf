#include "GLFixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

} // namespace

// Quads on one texture share a draw; a texture change or a state change ends it. Binding
// what is already bound is no switch, also across the frame boundary.
TEST_F(GLTest, DeviceCountsDrawCallsAndTextureSwitchesOfAFrame) {
    auto red = MakeTexture(1, 1, [](int, int) { return kRed; });
    auto blue = MakeTexture(1, 1, [](int, int) { return kBlue; });
    auto drawFrame = [&](bool look) {
        Device().BeginFrame();
        Device().BindTexture(*red);
        Device().DrawQuad(0, 0, 10, 10);
        Device().DrawQuad(20, 0, 10, 10);
        Device().DrawQuad(40, 0, 10, 10);
        Device().BindTexture(*red);
        Device().DrawQuad(60, 0, 10, 10); // draw 1: four red quads
        Device().BindTexture(*blue);
        Device().DrawQuad(0, 20, 10, 10);
        Device().DrawQuad(20, 20, 10, 10); // draw 2: the blue quads before the blend change
        Device().EnableBlending(true);
        Device().SetBlendMode(Render::kBlendAdditive);
        Device().DrawQuad(40, 20, 10, 10); // draw 3
        Device().EnableBlending(false);
        Device().SetBlendMode(Render::kBlendNormal);
        Device().BindTexture(*red);
        Device().DrawQuad(60, 20, 10, 10); // draw 4
        if (look) {
            // Every counted quad really reached the picture.
            EXPECT_EQ(Pixel(65, 5), 0xFF0000u);
            EXPECT_EQ(Pixel(25, 25), 0x0000FFu);
            EXPECT_EQ(Pixel(65, 25), 0xFF0000u);
        }
        Device().EndFrame();
    };

    drawFrame(true);
    EXPECT_EQ(Device().LastFrameCounts().drawCalls, 4);
    EXPECT_EQ(Device().LastFrameCounts().textureSwitches, 3);

    // The next frame starts with red still bound: one switch fewer.
    drawFrame(false);
    EXPECT_EQ(Device().LastFrameCounts().drawCalls, 4);
    EXPECT_EQ(Device().LastFrameCounts().textureSwitches, 2);

    // A released texture is rebound for real next time, so it counts again.
    Device().ReleaseTexture(*red);
    Device().CreateTexture(*red);
    drawFrame(false);
    EXPECT_EQ(Device().LastFrameCounts().textureSwitches, 3);

    // Nothing drawn: nothing counted, and the last frame's figures stay until the next end.
    Device().BeginFrame();
    EXPECT_EQ(Device().CurrentCounts().drawCalls, 0);
    EXPECT_EQ(Device().LastFrameCounts().drawCalls, 4);
    Device().EndFrame();
    EXPECT_EQ(Device().LastFrameCounts().drawCalls, 0);
    EXPECT_EQ(Device().LastFrameCounts().textureSwitches, 0);
}
