/*
 * Checks what Gui::DrawTooltipFrame and Gui::DrawPointerArrow draw by reading back the quads that
 * a recording render device was given. The fixture writes two small PNGs and a resource file,
 * loads them and puts the manager into the services, which is where the drawing code looks for its
 * textures. The tests then draw and compare the records with numbers worked out by hand or by
 * formula.
 */
#include "ResourceTestSupport.h"
#include "gui/TooltipFrame.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct TooltipTest : ::testing::Test {
    ResourceFolder folder;
    Resources::ResourceManager resources;
    // Last: the services are put back before the resources go.
    TestSupport::ScopedServices services_;

    // The image sizes matter to the expected coordinates: in a 64-pixel frame a 12-pixel band is
    // 12 / 64 = 0.1875. The plain name res.xml is found because ResourceFolder has made its own
    // folder current.
    void SetUp() override {
        folder.WritePng("frame.png", 64, 64);
        folder.WritePng("arrow.png", 128, 64);
        folder.Write("res.xml", R"(<Resources><Textures2D>
            <texture2D id="ToolTip_Ramka" path="frame.png"/>
            <texture2D id="ToolTip_Strelka" path="arrow.png"/>
          </Textures2D></Resources>)");
        ASSERT_TRUE(resources.LoadResource("res.xml"));
        Core::services().resources = &resources;
        folder.device.SetScreenTransforms();
    }

    struct Quad {
        float x, y, w, h, u0, u1, v0, v1;
    };
    // Vertices 0 and 3 are opposite corners, so their difference gives the size and the two
    // together the whole texture range.
    static Quad QuadOf(const Render::RecordingRenderDevice::Draw& draw) {
        const auto& v = draw.vertices;
        return {v[0].x, v[0].y, v[3].x - v[0].x, v[3].y - v[0].y, v[0].u, v[3].u, v[0].v, v[3].v};
    }
};

} // namespace

TEST_F(TooltipTest, FrameIsNineBandsAndTwoOrnaments) {
    const Render::Texture* texture = resources.FindTexture2D("ToolTip_Ramka");
    Gui::DrawTooltipFrame(100, 200, 80, 60);
    ASSERT_EQ(folder.device.draws.size(), 11u);
    EXPECT_EQ(folder.device.CurrentTexture(), texture);
    EXPECT_TRUE(folder.device.draws[0].smooth);
    // Right and bottom bands start at 100 + 80 - 12 = 168 and 200 + 60 - 12 = 248, and the middle
    // keeps 80 - 24 = 56 by 60 - 24 = 36. The ornaments come last, over the bands; the second one
    // ends at the box's far corner, (180, 260).
    const Quad expected[] = {
        {100, 200, 12, 12, 0, 0.1875f, 0, 0.1875f},
        {168, 200, 12, 12, 0.375f, 0.5625f, 0, 0.1875f},
        {100, 248, 12, 12, 0, 0.1875f, 0.375f, 0.5625f},
        {168, 248, 12, 12, 0.375f, 0.5625f, 0.375f, 0.5625f},
        {112, 200, 56, 12, 0.1875f, 0.375f, 0, 0.1875f},
        {112, 248, 56, 12, 0.1875f, 0.375f, 0.375f, 0.5625f},
        {100, 212, 12, 36, 0, 0.1875f, 0.1875f, 0.375f},
        {168, 212, 12, 36, 0.375f, 0.5625f, 0.1875f, 0.375f},
        {112, 212, 56, 36, 0.1875f, 0.375f, 0.1875f, 0.375f},
        {100, 200, 32, 28, 0, 0.5f, 0.5625f, 1},
        {148, 232, 32, 28, 0.5f, 1, 0.5625f, 1},
    };
    for (size_t i = 0; i < 11; ++i) {
        Quad q = QuadOf(folder.device.draws[i]);
        const Quad& e = expected[i];
        EXPECT_EQ(q.x, e.x) << i;
        EXPECT_EQ(q.y, e.y) << i;
        EXPECT_EQ(q.w, e.w) << i;
        EXPECT_EQ(q.h, e.h) << i;
        EXPECT_FLOAT_EQ(q.u0, e.u0) << i;
        EXPECT_FLOAT_EQ(q.u1, e.u1) << i;
        EXPECT_FLOAT_EQ(q.v0, e.v0) << i;
        EXPECT_FLOAT_EQ(q.v1, e.v1) << i;
    }
}

TEST_F(TooltipTest, ASmallestBoxHasOnlyItsTouchingCorners) {
    // Two 12-unit corners use up all 24 units. The bands between them are still sent as empty
    // quads, so the count stays eleven.
    Gui::DrawTooltipFrame(0, 0, 24, 24);
    ASSERT_EQ(folder.device.draws.size(), 11u);
    for (size_t i = 0; i < 9; ++i) {
        Quad q = QuadOf(folder.device.draws[i]);
        if (i < 4) {
            EXPECT_EQ(q.w * q.h, 144) << i;
        } else {
            EXPECT_EQ(q.w * q.h, 0) << i; // edges and middle have no area
        }
    }
    // The lower-left corner ends where the lower-right one starts, and below the upper one.
    EXPECT_EQ(QuadOf(folder.device.draws[0]).x + 12, QuadOf(folder.device.draws[1]).x);
    EXPECT_EQ(QuadOf(folder.device.draws[0]).y + 12, QuadOf(folder.device.draws[2]).y);
}

TEST_F(TooltipTest, NothingIsDrawnWithoutTheTexture) {
    Resources::ResourceManager empty;
    Core::services().resources = &empty;
    Gui::DrawTooltipFrame(0, 0, 50, 50);
    Gui::DrawPointerArrow(Core::Point(10, 10), 0, 0);
    EXPECT_TRUE(folder.device.draws.empty());
    // The cache follows the manager in use.
    Core::services().resources = &resources;
    // The failed lookup above must not be remembered: with the loaded manager back, the full frame
    // has to appear.
    Gui::DrawTooltipFrame(0, 0, 50, 50);
    EXPECT_EQ(folder.device.draws.size(), 11u);
}

TEST_F(TooltipTest, ArrowBobsAndSquashesWithItsShadowFirst) {
    const struct { float phase, angle; } cases[] = {{0, 0}, {0.5f, 0}, {0.25f, 90}};
    for (const auto& c : cases) {
        folder.device.draws.clear();
        Gui::DrawPointerArrow(Core::Point(300, 200), c.phase, c.angle);
        ASSERT_EQ(folder.device.draws.size(), 2u);
        const float pi = 3.14159265f;
        // The squash runs pi / 8 ahead of the bob, so it is not zero at rest. For phase 0.25 and
        // angle 90, s is 0.0924 and d is 5.657, which makes lx -38.16 and ly 0.156; the arrow's
        // corner then lands at (299.84, 161.84).
        const float s = std::fabs(std::sin(pi * c.phase + 0.39269876f)) * 0.1f;
        const float d = std::fabs(std::sin(pi * c.phase)) * 8;
        const float sx = 1.1f + s, sy = 1 - 0.9f * s;
        const float a = c.angle * pi / 180;
        for (int part = 0; part < 2; ++part) {
            const auto& draw = folder.device.draws[size_t(part)];
            // Part 0 is the shadow, cut from the right half of the texture and moved by (5, -5).
            // The shift is added after the turn, so it keeps its direction at any angle.
            const float ox = part == 0 ? 305 : 300;
            const float oy = part == 0 ? 195 : 200;
            EXPECT_FLOAT_EQ(draw.vertices[0].u, part == 0 ? 0.5f : 0.0f);
            EXPECT_FLOAT_EQ(draw.vertices[3].u, part == 0 ? 1.0f : 0.5f);
            // Corner (-32, -6): squashed, lifted by the bob, turned, then placed.
            const float lx = -32 * sx, ly = -6 * sy + d;
            const float ex = ox + lx * std::cos(a) - ly * std::sin(a);
            const float ey = oy + lx * std::sin(a) + ly * std::cos(a);
            float x, y;
            draw.Placed(0, x, y);
            EXPECT_NEAR(x, ex, 2e-3) << c.phase << " " << part;
            EXPECT_NEAR(y, ey, 2e-3) << c.phase << " " << part;
        }
    }
    // At rest the squash is sin(0.3927) x 0.1.
    folder.device.draws.clear();
    Gui::DrawPointerArrow(Core::Point(0, 0), 0, 0);
    float x0, y0, x1, y1;
    folder.device.draws[1].Placed(0, x0, y0);
    folder.device.draws[1].Placed(3, x1, y1);
    EXPECT_NEAR((x1 - x0) / 64, 1.1 + 0.0382683, 1e-4);
    // The world transform is restored afterwards.
    folder.device.draws.clear();
    folder.device.DrawQuad(0, 0, 1, 1);
    folder.device.draws[0].Placed(0, x0, y0);
    EXPECT_NEAR(x0, 0, 1e-3);
}
