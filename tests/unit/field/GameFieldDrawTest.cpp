#include "DrawnField.h"
#include "core/ControllerManager.h"
#include "game/field/GameField.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareKind.h"
#include "gui/WidgetFactory.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "unit/resources/ResourceTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Two chip sheets, an atlas and a background; colour 0 and 2 on the first sheet, colour 1 on
// the second, each colour a run of frames of its sheet.
const char* const kResources = R"(<Resources>
  <Textures2D>
    <texture2D id="squares_texture" path="atlas.png" group="Common" upload="true"/>
    <texture2D id="FieldBG_1" path="bg.png" group="Common" upload="true"/>
    <texture2D id="SheetA" path="sheetA.png" group="Common" upload="true"/>
    <texture2D id="SheetB" path="sheetB.png" group="Common" upload="true"/>
    <texture2D id="BabylonFakely" path="sheetB.png" group="Common" upload="true"/>
  </Textures2D>
  <Animations>
    <animation id="ChipAnim0" texture="#SheetA">
      <frames width="40" height="40" count="36" first="0" last="11"/>
      <playback play="false" loop="true" forward="true" fps="30"/>
    </animation>
    <animation id="ChipAnim1" texture="#SheetB">
      <frames width="40" height="40" count="36" first="0" last="11"/>
      <playback play="false" loop="true" forward="true" fps="30"/>
    </animation>
    <animation id="ChipAnim2" texture="#SheetA">
      <frames width="40" height="40" count="36" first="12" last="23"/>
      <playback play="false" loop="true" forward="true" fps="30"/>
    </animation>
  </Animations>
</Resources>)";

const char* const kLevels = R"(<Levels>
  <Level name="Small" time="100" tip_time="12" chips="012"><Line>111</Line><Line>101</Line></Level>
</Levels>)";

class GameFieldDraw : public FieldTest::DrawnField {
protected:
    void SetUp() override {
        Open(kResources,
             {{"atlas.png", 256, 256},
              {"bg.png", 512, 512},
              {"sheetA.png", 256, 256},
              {"sheetB.png", 256, 256}},
             kLevels);
        // A fixed board in place of the random fill.
        Field::FieldModel& model = field->Model();
        model.ClearSquares();
        model.AddSquare(0, 0, 0);
        model.AddSquare(2, 0, 1);
        model.AddSquare(0, 1, 2).animation.frame = 5;
        model.AddSquare(1, 1, 0x12); // locked chip of colour 2
        model.AddSquare(2, 1, 0x30); // stone
        model.LightAllCells();
    }

    // The recorded quads drawn from a texture, in order.
    std::vector<const Draw*> DrawsOf(uint32_t handle) const {
        std::vector<const Draw*> found;
        for (const Draw* draw : DrawsWith(handle)) {
            if (draw->vertices.size() == 4) {
                found.push_back(draw);
            }
        }
        return found;
    }
};

// Lower-left corner and texture coordinates of a recorded quad.
struct QuadInfo {
    float x, y, u0, v0, u1, v1;
};

QuadInfo Describe(const Render::RecordingRenderDevice::Draw& draw) {
    QuadInfo q{};
    draw.Placed(0, q.x, q.y);
    q.u0 = draw.vertices[0].u;
    q.v0 = draw.vertices[0].v;
    q.u1 = draw.vertices[3].u;
    q.v1 = draw.vertices[3].v;
    return q;
}

TEST_F(GameFieldDraw, ChipsStandOnTheirCellsWithTheirSheetFrames) {
    folder.device.ClearRecords();
    field->Draw();
    const Field::FieldModel& model = field->Model();
    const float ox = float(model.OriginX());
    const float oy = float(model.OriginY());

    // Sheet A: colour 0 at (0,0) frame 0, colour 2 at (0,1) frame 12 + 5, the locked colour 2
    // at (1,1) frame 12; sheet B: colour 1 at (2,0) frame 0. Frames run in rows of six from
    // the top of a 256 picture.
    struct Expect {
        int cellX, cellY, frame;
    };
    auto check = [&](const std::vector<const Render::RecordingRenderDevice::Draw*>& draws,
                     const std::vector<Expect>& expected) {
        ASSERT_EQ(draws.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            QuadInfo q = Describe(*draws[i]);
            SCOPED_TRACE(i);
            EXPECT_NEAR(q.x, ox + 40 * expected[i].cellX, 0.01);
            EXPECT_NEAR(q.y, oy + 40 * expected[i].cellY, 0.01);
            const float u0 = float(expected[i].frame % 6) * 40 / 256;
            const float v1 = 1 - float(expected[i].frame / 6) * 40 / 256;
            EXPECT_NEAR(q.u0, u0, 1e-5);
            EXPECT_NEAR(q.u1, u0 + 40.0f / 256, 1e-5);
            EXPECT_NEAR(q.v1, v1, 1e-5);
            EXPECT_NEAR(q.v0, v1 - 40.0f / 256, 1e-5);
        }
    };
    check(DrawsOf(Handle("SheetA")), {{0, 0, 0}, {0, 1, 17}, {1, 1, 12}});
    check(DrawsOf(Handle("SheetB")), {{2, 0, 0}});

    // Atlas: the lock overlay (cell 30) over the locked chip and the stone (cell 23).
    auto atlas = DrawsOf(Handle("squares_texture"));
    ASSERT_GE(atlas.size(), 2u);
    QuadInfo lock = Describe(*atlas[0]);
    EXPECT_NEAR(lock.x, ox + 40, 0.01);
    EXPECT_NEAR(lock.y, oy + 40, 0.01);
    EXPECT_NEAR(lock.u0, 0, 1e-5);                   // column 30 % 6 = 0
    EXPECT_NEAR(lock.v1, 1 - 5 * 40.0f / 256, 1e-5); // row 30 / 6 = 5
    QuadInfo stone = Describe(*atlas[1]);
    EXPECT_NEAR(stone.x, ox + 80, 0.01);
    EXPECT_NEAR(stone.u0, 5 * 40.0f / 256, 1e-5); // cell 23: column 5, row 3
    EXPECT_NEAR(stone.v1, 1 - 3 * 40.0f / 256, 1e-5);

    // Each chip sheet is bound for one run of draws: its quads are consecutive.
    int runs = 0;
    uint32_t last = 0;
    for (const auto& draw : folder.device.draws) {
        if (draw.textureHandle != last && draw.textureHandle == Handle("SheetA")) {
            ++runs;
        }
        last = draw.textureHandle;
    }
    EXPECT_EQ(runs, 1);
}

TEST_F(GameFieldDraw, CellTilesFollowTheLightAndHolesStayEmpty) {
    Field::FieldModel& model = field->Model();
    FieldTest::Mutable(model).display.lights[0][0] = 0;  // edge-on: not drawn
    FieldTest::Mutable(model).display.lights[2][0] = 25; // half faded in, turned
    folder.device.ClearRecords();
    field->Draw();
    auto tiles = DrawsOf(Handle("FieldBG_1"));
    // First the dimmed backdrop over the whole screen ...
    ASSERT_FALSE(tiles.empty());
    float bx0, by0, bx1, by1;
    tiles[0]->Placed(0, bx0, by0);
    tiles[0]->Placed(3, bx1, by1);
    EXPECT_NEAR(bx1 - bx0, 800, 0.01);
    EXPECT_NEAR(by1 - by0, 600, 0.01);
    EXPECT_LT(tiles[0]->vertices[0].color & 0xFF, 0xFFu);
    tiles.erase(tiles.begin());
    // ... then five cells (the hole at (1,0) has none), less the dark one.
    ASSERT_EQ(tiles.size(), 4u);
    bool sawTurned = false;
    for (const auto* tile : tiles) {
        float x0, y0, x1, y1;
        tile->Placed(0, x0, y0);
        tile->Placed(3, x1, y1);
        EXPECT_FALSE(x0 < model.OriginX() + 40 && y0 < model.OriginY() + 40) << "the dark cell was drawn";
        if (x1 - x0 < 39) {
            sawTurned = true;
            EXPECT_EQ(tile->vertices[0].color >> 24, uint32_t(5.1f * 25));
            EXPECT_NEAR((x0 + x1) / 2, model.CellCentreX(2), 0.01);
        }
    }
    EXPECT_TRUE(sawTurned);
}

TEST_F(GameFieldDraw, TheStillPictureIsPutBackWhileNothingInItChanges) {
    Render::RecordingRenderDevice& device = folder.device;
    device.keepsScreen = true;
    const uint32_t backdrop = Handle("FieldBG_1");
    // Draws a frame; returns the quads drawn from the backdrop picture.
    auto frame = [&] {
        device.ClearRecords();
        device.BeginFrame();
        field->Draw();
        return DrawsOf(backdrop).size();
    };
    EXPECT_EQ(frame(), 6u); // the backdrop and five cells, then kept
    EXPECT_EQ(device.screensKept, 1);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(device.screensRestored, 1);
    EXPECT_EQ(DrawsOf(Handle("SheetA")).size(), 3u) << "the chips are drawn over the copy";

    FieldTest::Mutable(field->Model()).display.lights[2][0] = 25; // a cell turns
    EXPECT_EQ(frame(), 6u);
    EXPECT_EQ(frame(), 0u);
    device.MatrixMode(Render::kWorld);
    device.PushMatrix();
    device.Translate(0, -10, 0); // the screen slides
    EXPECT_EQ(frame(), 6u);
    device.PopMatrix();
    EXPECT_EQ(device.screensKept, 3);
    EXPECT_EQ(device.screensRestored, 2);

    // A moving decoration lies between the backdrop and the cells: only the backdrop is kept,
    // the decoration and the cells are drawn over it in every frame, in their order.
    field->Model().Context().stage = 2;
    EXPECT_EQ(frame(), 6u);
    EXPECT_EQ(frame(), 5u);
    const uint32_t torch = Handle("BabylonFakely");
    size_t firstTorch = device.draws.size(), firstCell = device.draws.size();
    for (size_t i = device.draws.size(); i-- > 0;) {
        if (device.draws[i].textureHandle == torch) {
            firstTorch = i;
        } else if (device.draws[i].textureHandle == backdrop) {
            firstCell = i;
        }
    }
    EXPECT_LT(firstTorch, firstCell);
    EXPECT_EQ(device.screensRestored, 3);

    // Without a kept copy every frame draws the whole picture.
    device.keepsScreen = false;
    field->Model().Context().stage = 1;
    EXPECT_EQ(frame(), 6u);
    EXPECT_EQ(frame(), 6u);
}

TEST_F(GameFieldDraw, FactoryMakesTheWidgetAndClicksReachTheModel) {
    Gui::WidgetFactory factory;
    Field::GameField::Register(factory);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<GameField name="pole2"/>)"));
    std::unique_ptr<Gui::Widget> widget = factory.Create(doc.first_child());
    ASSERT_NE(dynamic_cast<Field::GameField*>(widget.get()), nullptr);
    EXPECT_EQ(widget->Name(), "pole2");

    // A press on the colour-0 chip at (0, 0) selects it; the router's y is already upward.
    Field::FieldModel& model = field->Model();
    model.SetCanAcceptMouse(true, "test");
    EXPECT_TRUE(field->MouseDown({int(model.CellCentreX(0)), int(model.CellCentreY(0))}));
    field->MouseUp({int(model.CellCentreX(0)), int(model.CellCentreY(0))});
    EXPECT_TRUE(model.SquareAt(0, 0)->selected);
}

TEST_F(GameFieldDraw, FrameTimeRunsTheLevelClockAndTheShownScore) {
    Field::FieldModel& model = field->Model();
    FieldTest::Mutable(model).flags.stopTime = false;
    FieldTest::Mutable(model).scoring.score = 500;
    for (int i = 0; i < 50; ++i) {
        controllers.Commit();
        controllers.Update(0.02f);
    }
    EXPECT_NEAR(field->Elapsed(), 1.0f, 1e-3);
    EXPECT_GT(model.GetScoring().displayedScore, 0);
    field->AcceptMessage(Gui::Message("Pause"));
    controllers.Update(0.5f);
    EXPECT_NEAR(field->Elapsed(), 1.0f, 1e-3);
    field->AcceptMessage(Gui::Message("Continue"));
    controllers.Update(0.5f);
    EXPECT_NEAR(field->Elapsed(), 1.5f, 1e-3);
}

TEST_F(GameFieldDraw, AChipFlyingOffTheFieldTurnsAsItGoes) {
    Field::FieldModel& model = field->Model();
    FieldTest::Mutable(model).flags.isActive = true;
    // Spin -50 a second, in degrees.
    auto* flyer = Field::SquareDestroyer::Flyer(model, *model.SquareAt(0, 0), false, 20, 40, -600, -50);
    model.AddController(flyer);
    controllers.Commit();
    for (int i = 0; i < 15; ++i) {
        controllers.Update(0.02f);
    }
    ASSERT_NEAR(flyer->Angle(), -15, 0.01);
    folder.device.ClearRecords();
    field->Draw();
    const Render::RecordingRenderDevice::Draw* turned = nullptr;
    for (const auto& draw : folder.device.draws) {
        if (draw.textureHandle == Handle("SheetA") && draw.list) {
            turned = &draw;
        }
    }
    ASSERT_NE(turned, nullptr) << "the flying chip is drawn as a turned quad";
    float x0, y0, x1, y1;
    turned->Placed(0, x0, y0);
    turned->Placed(1, x1, y1);
    EXPECT_NEAR(std::atan2(y1 - y0, x1 - x0) * 180 / 3.14159265f, -15, 0.1);
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0), 40, 0.05);
}

} // namespace
