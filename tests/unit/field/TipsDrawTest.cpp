// The tip pieces the field draws: the column of arrows under a piece that must come down.
#include "DrawnField.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/field/GameField.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "unit/resources/ResourceTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const char* const kResources = R"(<Resources>
  <Textures2D>
    <texture2D id="ARROW_SMALL" path="arrow.png" group="Common" upload="true"/>
  </Textures2D>
</Resources>)";

// The picture is declared as 64 by 64, which fixes the texture coordinates the test expects. Arrow
// draws are found by the texture's handle, so whatever else the field draws in a frame does not
// count.
class TipsDraw : public FieldTest::DrawnField {
protected:
    void SetUp() override { Open(kResources, {{"arrow.png", 64, 64}}); }
    std::vector<const Draw*> ArrowDraws() { return DrawsWith(Handle("ARROW_SMALL")); }
};

TEST_F(TipsDraw, TheArrowColumnPulsesDownFromItsAnchor) {
    Field::FieldModel& model = field->Model();
    folder.device.ClearRecords();
    field->Draw();
    EXPECT_TRUE(ArrowDraws().empty()) << "no tip, no arrows";

    Field::TipBox& box = FieldTest::Mutable(model).tipBox;
    box.pending = true;
    box.arrows = true;
    box.arrowX = 300;
    box.arrowY = 200;
    box.arrowGrowth = 4; // three arrows
    // The pulse depends on this time. At zero only an arrow's index shifts its phase, so the
    // expected sizes can be written as plain formulas.
    FieldTest::Mutable(model).clock.observerTime = 0;
    folder.device.ClearRecords();
    field->Draw();
    auto draws = ArrowDraws();
    ASSERT_EQ(draws.size(), 2u) << "plain, then the additive glow";
    EXPECT_EQ(draws[0]->blendMode, Render::kBlendNormal);
    EXPECT_EQ(draws[1]->blendMode, Render::kBlendAdditive);
    ASSERT_EQ(draws[0]->vertices.size(), 3u * 6u);
    const float big = 0.7853975f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        float x0, y0, x3, y3;
        // All three arrows share one draw. This copy is cut down to the six vertices of one arrow,
        // whose vertices 0 and 5 are opposite corners.
        Render::RecordingRenderDevice::Draw one = *draws[0];
        one.vertices.assign(draws[0]->vertices.begin() + 6 * i, draws[0]->vertices.begin() + 6 * i + 6);
        one.Placed(0, x0, y0);
        one.Placed(5, x3, y3);
        // For the first arrow s is about 0.057, which gives a width near 46.3 and a height near
        // 38: it grows wider as it gets flatter. Its point is at 200 + 22 = 222.
        const float s = std::fabs(0.08f * std::sin(big - 0.2f * float(i)));
        const float py = 200 - 40.0f * float(i) + std::fabs(2.5f * std::sin(-0.2f * float(i))) + 22;
        EXPECT_NEAR((x0 + x3) / 2, 300, 0.05);
        EXPECT_NEAR(std::fabs(x3 - x0), 40 * (1.1f + s), 0.05);
        EXPECT_NEAR(std::fabs(y3 - y0), 40 * (1 - 0.9f * s), 0.05);
        EXPECT_NEAR(std::min(y0, y3), py - 4 * (1 - 0.9f * s), 0.05) << "the box stands 4 below its point";
        EXPECT_NEAR(one.vertices[0].u, 0, 1e-5);
        // 0.375 of the 64-pixel picture is 24 pixels, the part one arrow uses.
        EXPECT_NEAR(one.vertices[5].u, 0.375f, 1e-5);
        EXPECT_EQ(one.vertices[0].color, 0xFFFFFFFFu);
    }
    // The glow leaves out the arrows whose alpha falls below 128: here the first.
    ASSERT_EQ(draws[1]->vertices.size(), 2u * 6u);
    // The second arrow comes first in the glow: 192 less about 54 leaves 137 after truncation. The
    // same sum for the first arrow leaves about 56, under the limit of 128.
    EXPECT_EQ(draws[1]->vertices[0].color >> 24, uint32_t(192 - std::fabs(192 * std::sin(big - 0.5f))));
}

} // namespace
