/*
 * Draws a small field through a recording device and measures the recorded quads, so that the
 * place, size, texture rectangle and alpha of the field's effects are checked as numbers. The
 * usual path is to put the model or a controller into a known state, advance time with
 * controllers.Update, draw a frame, pick the recorded draws by texture or blend mode and turn them
 * into quads with QuadsOf. FieldEffectsDraw supplies a 3 by 2 board of chips. FieldButtons adds a
 * router with settable buttons and ArtefactPanelDraw an artefact with one piece collected; both
 * replace global services, so the order of their members matters.
 */
#include "DrawnField.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleEffect.h"
#include "game/field/ArtefactPanel.h"
#include "game/field/BonusControllers.h"
#include "game/field/FieldTexts.h"
#include "game/field/FlowControllers.h"
#include "game/field/GameField.h"
#include "game/field/HintControllers.h"
#include "game/field/SquareDestroyer.h"
#include "game/state/ArtefactData.h"
#include "gui/InputRouter.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"
#include "unit/resources/ResourceTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const char* const kResources = R"(<Resources>
  <Textures2D>
    <texture2D id="squares_texture" path="atlas.png" group="Common" upload="true"/>
    <texture2D id="FieldBG_1" path="bg.png" group="Common" upload="true"/>
    <texture2D id="squarePieces" path="pieces.png" group="Common" upload="true"/>
    <texture2D id="squarePieces2" path="pieces2.png" group="Common" upload="true"/>
    <texture2D id="flash" path="flash.png" group="Common" upload="true"/>
    <texture2D id="flash_ball" path="ball.png" group="Common" upload="true"/>
    <texture2D id="FramePiece" path="dot.png" group="Common" upload="true"/>
    <texture2D id="Energy2" path="glow.png" group="Common" upload="true"/>
    <texture2D id="Chain1Tex" path="chain1.png" group="Common" upload="true"/>
    <texture2D id="White" path="white.png" group="Common" upload="true"/>
    <texture2D id="koleso_troy" path="wheel.png" group="Common" upload="true"/>
    <texture2D id="ARROW" path="arrow.png" group="Common" upload="true"/>
  </Textures2D>
</Resources>)";

// Two lines of three cells give the 3 by 2 board on which the expected counts and the outline in
// the tests below rest.
const char* const kLevels = R"(<Levels>
  <Level name="Small" time="100" tip_time="12" chips="012"><Line>111</Line><Line>111</Line></Level>
</Levels>)";

// One quad of a recorded draw: its centre, its size along its own edges, its texture rectangle
// and its colour. Lists hold six vertices a quad (corners 0, 1, 2 and 5); strips four.
struct Quad {
    float cx, cy, width, height, u0, u1, v0, v1;
    uint32_t colour;
};

// Cuts the vertices into groups of six (list) or four (strip) and measures each group as one quad,
// so a list of 18 vertices gives three quads starting at vertices 0, 6 and 12. A remainder shorter
// than a group is ignored. A strip is read as separate groups of four, so a longer strip with
// shared edges would not be measured correctly.
std::vector<Quad> QuadsOf(const Render::RecordingRenderDevice::Draw& draw) {
    std::vector<Quad> quads;
    const size_t step = draw.list ? 6 : 4;
    // The corner diagonally opposite vertex 0: the last vertex of the group in both layouts. The
    // centre is the midpoint of that diagonal, which holds for a turned quad too.
    const int topRight = draw.list ? 5 : 3;
    for (size_t first = 0; first + step <= draw.vertices.size(); first += step) {
        float x0, y0, x1, y1, x2, y2, x3, y3;
        // A copy of the whole draw with its vertices cut down to one group, so that Placed works
        // with the draw's own state while the corner indices start again at 0.
        Render::RecordingRenderDevice::Draw one = draw;
        one.vertices.assign(draw.vertices.begin() + long(first), draw.vertices.begin() + long(first + step));
        one.Placed(0, x0, y0);
        one.Placed(1, x1, y1);
        one.Placed(2, x2, y2);
        one.Placed(topRight, x3, y3);
        Quad q{};
        q.cx = (x0 + x3) / 2;
        q.cy = (y0 + y3) / 2;
        // Lengths along the quad's own edges, not the extents on the screen, so a turned piece
        // still measures its true size.
        q.width = std::hypot(x1 - x0, y1 - y0);
        q.height = std::hypot(x2 - x0, y2 - y0);
        q.u0 = one.vertices[0].u;
        q.v0 = one.vertices[0].v;
        q.u1 = one.vertices[size_t(topRight)].u;
        q.v1 = one.vertices[size_t(topRight)].v;
        q.colour = one.vertices[0].color;
        quads.push_back(q);
    }
    return quads;
}

class FieldEffectsDraw : public FieldTest::DrawnField {
protected:
    void SetUp() override {
        // The picture sizes matter to the expected texture coordinates. With pieces.png 256 high,
        // a row of 0.078125 is 20 texels, the size of a small piece; with pieces2.png 128 high, a
        // row of 0.3125 is 40 texels.
        Open(kResources,
             {{"atlas.png", 256, 256},
              {"bg.png", 512, 512},
              {"pieces.png", 256, 256},
              {"pieces2.png", 256, 128},
              {"flash.png", 128, 32},
              {"ball.png", 64, 64},
              {"dot.png", 8, 8},
              {"glow.png", 64, 64},
              {"chain1.png", 256, 64},
              {"white.png", 32, 32},
              {"wheel.png", 128, 128},
              {"arrow.png", 64, 64}},
             kLevels);
        Field::FieldModel& model = field->Model();
        // Replaces whatever chips the level was filled with, so colours are known: row 0, the
        // bottom one, is colour 2 in all three columns and row 1 is colour 13.
        model.ClearSquares();
        for (int x = 0; x < 3; ++x) {
            model.AddSquare(x, 0, 2);
            model.AddSquare(x, 1, 13);
        }
    }

    // Finds draws by the texture handle of a resource id. The pointers refer to recorded draws, so
    // they are to be used before the next frame is drawn.
    std::vector<const Draw*> DrawsOf(const std::string& id) { return DrawsWith(Handle(id)); }
};

TEST_F(FieldEffectsDraw, ShatteredChipsDrawTheirPiecesInOneBatchFromTheirColoursRow) {
    Field::FieldModel& model = field->Model();
    // Colour 2 (small pieces, pushed: four of them) and colour 13 (large pieces, eight).
    auto* small = Add(Field::SquareDestroyer::Shatter(model, *model.SquareAt(0, 0), 1, 0));
    // The last two arguments give the push: the small chip above gets 1, 0 and this one none,
    // which is why four pieces are expected there and eight here.
    auto* large = Add(Field::SquareDestroyer::Shatter(model, *model.SquareAt(1, 1), 0, 0));
    DrawFrame();

    auto smallDraws = DrawsOf("squarePieces");
    ASSERT_EQ(smallDraws.size(), 1u) << "one batch for all pieces";
    std::vector<Quad> pieces = QuadsOf(*smallDraws[0]);
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        // A piece's x and y are its lower-left corner, so its centre lies half of its 20 units
        // further on.
        EXPECT_NEAR(pieces[i].cx, small->Pieces()[i].x + 10, 0.05);
        EXPECT_NEAR(pieces[i].cy, small->Pieces()[i].y + 10, 0.05);
        EXPECT_NEAR(pieces[i].width, 20, 0.05);
        // Rows are counted down from v = 1. Colour 2 therefore lies between 1 - 3 * 0.078125 =
        // 0.765625 and 1 - 2 * 0.078125 = 0.84375.
        EXPECT_NEAR(pieces[i].v0, 1 - 3 * 0.078125f, 1e-5) << "the row of colour 2";
        EXPECT_NEAR(pieces[i].v1, 1 - 2 * 0.078125f, 1e-5);
        EXPECT_EQ(pieces[i].colour >> 24, 255u);
    }
    auto largeDraws = DrawsOf("squarePieces2");
    ASSERT_EQ(largeDraws.size(), 1u);
    std::vector<Quad> big = QuadsOf(*largeDraws[0]);
    ASSERT_EQ(big.size(), 8u);
    EXPECT_NEAR(big[0].v0, 1 - 2 * 0.3125f, 1e-5) << "the row of colour 13";
    EXPECT_NEAR(big[0].width, 34, 0.05);

    // Two seconds on: progress 0.4, so the pieces fade to 255 - 0.2 * 318.75.
    for (int i = 0; i < 100; ++i) {
        controllers.Update(0.02f);
    }
    ASSERT_NEAR(large->Progress(), 0.4f, 1e-3);
    DrawFrame();
    big = QuadsOf(*DrawsOf("squarePieces2")[0]);
    // 0.2 * 318.75 is 63.75, which leaves 191.25, and the conversion to an integer cuts it to 191.
    // As 318.75 is 255 / 0.8, this slope takes the alpha from 255 to 0 over the last 0.8 of the
    // progress.
    EXPECT_EQ(big[0].colour >> 24, uint32_t(255 - 0.2f * 318.75f + 0.01f));
    // A piece drawn turned by its angle: its edges still 34 long.
    EXPECT_NEAR(big[3].width, 34, 0.05);
    EXPECT_NEAR(big[3].height, 34, 0.05);
}

TEST_F(FieldEffectsDraw, LightningIsABandAlongTheBoltWithGlowsAtBothEnds) {
    // A level bolt from x = 100 to x = 400 at y = 200, so width is measured along x and the centre
    // of each piece keeps y = 200.
    auto* flash = Add(new Field::Flash(field->Model(), 100, 200, 400, 200));
    DrawFrame();
    auto bands = DrawsOf("flash");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->blendMode, Render::kBlendAdditive);
    std::vector<Quad> pieces = QuadsOf(*bands[0]);
    // 300 units at no more than 128 a piece need at least three pieces. The count is not fixed
    // further, because it depends on where in the picture the first piece begins.
    ASSERT_GE(pieces.size(), 3u);
    float covered = 0;
    for (const Quad& q : pieces) {
        EXPECT_EQ(q.colour >> 24, 192u);
        EXPECT_NEAR(q.cy, 200, 0.05);
        EXPECT_NEAR(q.height, 32, 0.05) << "32 units wide";
        EXPECT_LE(q.width, 128.05f) << "the picture repeats every 128 units";
        // The texture runs a unit per 128 units of bolt.
        EXPECT_NEAR((q.u1 - q.u0) * 128, q.width, 0.1);
        // The sum shows that the pieces fill the bolt's length: less than 300 would mean a gap,
        // more an overlap. Together with the left edge of the first piece at 100 it pins the band
        // to its two ends.
        covered += q.width;
    }
    EXPECT_NEAR(covered, 300, 0.1);
    EXPECT_NEAR(pieces.front().cx - pieces.front().width / 2, 100, 0.05);

    auto glows = DrawsOf("flash_ball");
    ASSERT_EQ(glows.size(), 1u);
    std::vector<Quad> ends = QuadsOf(*glows[0]);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].cx, 100, 0.05);
    // The expected size is read from the controller after the frame, which works because no Update
    // runs between the drawing and this check.
    EXPECT_NEAR(ends[0].width, flash->GlowSize(0), 0.05);
    EXPECT_NEAR(ends[1].cx, 400, 0.05);
    EXPECT_NEAR(ends[1].width, flash->GlowSize(1), 0.05);
    EXPECT_EQ(glows[0]->blendMode, Render::kBlendAdditive);
}

TEST_F(FieldEffectsDraw, HintFrameDotsRunAroundTheRectangleInOneBatch) {
    // The way round is 2 * (88 + 48) = 272 units, so 68 places mean one dot every 4 units.
    auto* frame = Add(new Field::SimpleFrame(field->Model(), 300, 200, 88, 48, 10));
    DrawFrame();
    auto draws = DrawsOf("FramePiece");
    ASSERT_EQ(draws.size(), 1u);
    std::vector<Quad> dots = QuadsOf(*draws[0]);
    // 68 places around; the dot whose phase is 0 has no size and is left out.
    EXPECT_GE(dots.size(), size_t(frame->DotCount() - 1));
    EXPECT_LE(dots.size(), size_t(frame->DotCount()));
    for (const Quad& dot : dots) {
        EXPECT_EQ(dot.colour, 0xFFFFFF20u);
        EXPECT_LE(dot.width, 7.01f);
        // The four lines are x = 300 and 388 and y = 200 and 248, the rectangle's sides. A dot has
        // to be near one of them, with 1.6 units of slack for its place along the edge and at the
        // corners.
        const bool onEdge = std::fabs(dot.cx - 300) <= 1.6f || std::fabs(dot.cx - 388) <= 1.6f ||
                            std::fabs(dot.cy - 200) <= 1.6f || std::fabs(dot.cy - 248) <= 1.6f;
        EXPECT_TRUE(onEdge) << dot.cx << ", " << dot.cy;
    }
    // The arrow stands over the middle of the move, pointing down at it, 6 to 11 units up.
    auto arrows = DrawsOf("ARROW");
    ASSERT_EQ(arrows.size(), 1u);
    std::vector<Quad> arrow = QuadsOf(*arrows[0]);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].cx, 344, 0.01);
    EXPECT_NEAR(arrow[0].width, 40, 0.01);
    // Half of the 40 unit arrow is taken from its centre to get its lower edge. The range covers
    // the whole of its up and down movement, so the test does not depend on the moment of drawing.
    EXPECT_GE(arrow[0].cy - 20, 248 + 6 - 0.01);
    EXPECT_LE(arrow[0].cy - 20, 248 + 11 + 0.01);
    EXPECT_EQ(arrow[0].colour, 0xFFFFFFFFu);

    // A frame of 500 dots or more is not drawn.
    frame->SetFinished(true);
    controllers.Update(0.0f);
    controllers.Commit();
    // The way round is 2000 units, and at one dot every 4 units that is exactly 500 dots, the
    // smallest number that is refused.
    Add(new Field::SimpleFrame(field->Model(), 0, 0, 500, 500, 10));
    DrawFrame();
    EXPECT_TRUE(DrawsOf("FramePiece").empty());
    EXPECT_TRUE(DrawsOf("ARROW").empty());
}

TEST_F(FieldEffectsDraw, ChainPictureTurnsInAtItsOwnSize) {
    auto* combo = Add(new Field::ComboText(field->Model(), 400, 300, "Chain1", "#Chain1Tex", 256, 64));
    controllers.Update(0.5f / 0.45f * 0.5f); // half its life: full size, upright, opaque
    DrawFrame();
    auto draws = DrawsOf("Chain1Tex");
    ASSERT_EQ(draws.size(), 1u);
    std::vector<Quad> quads = QuadsOf(*draws[0]);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].cx, 400, 0.05);
    EXPECT_NEAR(quads[0].cy, 300, 0.05);
    EXPECT_NEAR(quads[0].width, 256 * combo->Scale(), 0.05);
    EXPECT_NEAR(quads[0].height, 64 * combo->Scale(), 0.05);
    EXPECT_EQ(quads[0].colour >> 24, uint32_t(combo->Alpha()));
    // Without this lower bound the check above would also pass for a picture that is fully
    // transparent in both the controller and the draw.
    EXPECT_GT(combo->Alpha(), 200);
}

TEST_F(FieldEffectsDraw, HoveredAndArmedSlotsGlow) {
    Field::FieldModel& model = field->Model();
    Field::ClickBonusSlot& lightning =
        FieldTest::Mutable(model).selection.slots[Field::ClickBonus::Lightning];
    Field::ClickBonusSlot& bomb = FieldTest::Mutable(model).selection.slots[Field::ClickBonus::Bomb];
    lightning.count = 1;
    bomb.count = 1;
    // The two values of hover pick the two looks: 1 gives a steady glow of fixed size and 2 the
    // pulsing glow of an armed bonus.
    lightning.hover = 1;
    bomb.hover = 2;
    // The pulse depends on the time since the arming, here 10.2 - 10.0 = 0.2 seconds.
    FieldTest::Mutable(model).clock.observerTime = 10.2f;
    FieldTest::Mutable(model).selection.armedAt = 10.0f;
    DrawFrame();
    auto draws = DrawsOf("Energy2");
    ASSERT_EQ(draws.size(), 1u);
    std::vector<Quad> glows = QuadsOf(*draws[0]);
    ASSERT_EQ(glows.size(), 2u);
    // Hovered: 64 by 64 from (x - 12, y - 12).
    EXPECT_NEAR(glows[0].cx - 32, float(lightning.x - 12), 0.05);
    EXPECT_NEAR(glows[0].cy - 32, float(lightning.y - 12), 0.05);
    EXPECT_NEAR(glows[0].width, 64, 0.05);
    // Armed: centred on the slot and pulsing with the time since the arming.
    const float scale = 1 + 0.3f * (128 + 127 * std::cos(5 * 0.2f + 3.14159265f)) / 256;
    EXPECT_NEAR(glows[1].cx, float(bomb.CentreX()), 0.05);
    EXPECT_NEAR(glows[1].cy, float(bomb.CentreY()), 0.05);
    EXPECT_NEAR(glows[1].width, 64 * scale, 0.05);
}

TEST_F(FieldEffectsDraw, RuleEffectsPlayOnTheWidgetAndFlamesFollowTheirFlights) {
    // Declared before the scoped services so that it is destroyed after them: the global pointer
    // is put back while the object it points to still exists.
    Effects::RunningEffects running;
    TestSupport::ScopedServices scoped;
    Core::services().runningEffects = &running;
    Field::FieldModel& model = field->Model();
    model.ApplyBomb(1, 0);
    ASSERT_EQ(field->EffectCount(), 1u);
    Effects::ParticleEffect* boom = field->OwnedEffects().At(0);
    EXPECT_EQ(boom->Name(), "BombExplode");
    // An effect's position is relative to the field widget, while the model gives cell centres in
    // screen coordinates, hence the widget's own position is taken off.
    EXPECT_NEAR(boom->posX, model.CellCentreX(1) - float(field->AbsX()), 1e-3);
    EXPECT_NEAR(boom->posY, model.CellCentreY(0) - float(field->AbsY()), 1e-3);

    // A life pick-up's flame goes with it to the lives counter.
    auto* life = Add(new Field::BonusDownMover(model, 500, 100));
    ASSERT_EQ(field->EffectCount(), 2u);
    Effects::ParticleEffect* flame = field->OwnedEffects().At(1);
    EXPECT_EQ(flame->Name(), "LifeFlame");
    controllers.Update(1.0f);
    EXPECT_NEAR(flame->posX, life->X() - float(field->AbsX()), 1e-3);
    EXPECT_NEAR(flame->posY, life->Y() - float(field->AbsY()), 1e-3);
    EXPECT_LT(life->X(), 500);
    // The field owns the effects started here and would otherwise outlive this function's locals.
    // Dropping it now destroys the effects while the running list is still there.
    field.reset();
}

TEST_F(FieldEffectsDraw, ArmedBonusesPreviewTheirTargetsWithAPulse) {
    Field::FieldModel& model = field->Model();
    // Bottom row colour 2, top row colour 13; the pointer over (0, 0) since t = 1.
    FieldTest::Mutable(model).pointer.cellX = 0;
    FieldTest::Mutable(model).pointer.cellY = 0;
    FieldTest::Mutable(model).pointer.since = 1.0f;
    FieldTest::Mutable(model).clock.observerTime = 1.1f;
    // The pointer has rested for 0.1 seconds: 48 - 40 * cos(0.8) is about 20.1, cut to 20. The
    // formula stays between 8 and 88, so a marked cell never disappears completely.
    const uint32_t pulse = uint32_t(48 - 40 * std::cos(8 * 0.1f));
    struct Case {
        Field::ClickBonus bonus;
        size_t marked;                              // cells
    } cases[] = {{Field::ClickBonus::Lightning, 3}, // the three chips of colour 2
                 {Field::ClickBonus::Bomb, 5},      // every chip within two steps of (0, 0)
                 {Field::ClickBonus::Swap, 0}};     // nothing without a selected chip
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bonus));
        FieldTest::Mutable(model).selection.clickBonus = c.bonus;
        DrawFrame();
        auto draws = DrawsOf("White");
        // With nothing to mark there may be no draw at all, so the first draw is touched only when
        // one exists. The loop below then has no quads and does not reach draws[0] either.
        std::vector<Quad> marks = draws.empty() ? std::vector<Quad>() : QuadsOf(*draws[0]);
        ASSERT_EQ(marks.size(), c.marked);
        for (const Quad& q : marks) {
            EXPECT_EQ(q.colour >> 24, pulse);
            EXPECT_NEAR(q.width, 40, 0.05);
            EXPECT_EQ(draws[0]->blendMode, Render::kBlendAdditive);
        }
    }
    // The selected chip's cell at alpha 32, centred on the cell.
    FieldTest::Mutable(model).selection.clickBonus.reset();
    FieldTest::Mutable(model).selection.selected = true;
    FieldTest::Mutable(model).selection.x = 2;
    FieldTest::Mutable(model).selection.y = 1;
    DrawFrame();
    std::vector<Quad> marks = QuadsOf(*DrawsOf("White").at(0));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].colour >> 24, 32u);
    EXPECT_NEAR(marks[0].cx, model.CellCentreX(2), 0.05);
    EXPECT_NEAR(marks[0].cy, model.CellCentreY(1), 0.05);
}

TEST_F(FieldEffectsDraw, TheLastCountrysWheelTurnsInThreeLayersAndTheBombSpinsIt) {
    Field::FieldModel& model = field->Model();
    DrawFrame();
    EXPECT_TRUE(DrawsOf("koleso_troy").empty()) << "only on the seventh stage";
    model.Context().stage = 7;
    FieldTest::Mutable(model).clock.observerTime = 2.0f;
    DrawFrame();
    auto draws = DrawsOf("koleso_troy");
    ASSERT_EQ(draws.size(), 1u);
    std::vector<Quad> layers = QuadsOf(*draws[0]);
    ASSERT_EQ(layers.size(), 3u);
    for (const Quad& q : layers) {
        EXPECT_NEAR(q.cx, 747, 0.05);
        EXPECT_NEAR(q.cy, 62, 0.05);
    }
    // A bomb's spin turns the layers further than the time alone would.
    auto corner = [&] {
        DrawFrame();
        const auto& v = DrawsOf("koleso_troy").at(0)->vertices;
        return std::make_pair(v[0].x, v[0].y);
    };
    // Both corners are taken at time 3, so the turning that comes from time alone is the same in
    // both and the distance between them is due to the spin, which by then has run for one second.
    FieldTest::Mutable(model).clock.observerTime = 3.0f;
    const auto plain = corner();
    FieldTest::Mutable(model).display.decorationSpinAt = 2.0f;
    FieldTest::Mutable(model).display.decorationSpin = 90;
    const auto spun = corner();
    EXPECT_GT(std::hypot(spun.first - plain.first, spun.second - plain.second), 20.0f);
}

TEST_F(FieldEffectsDraw, SparksFollowTheirPathWithTheirTileAndEndAfterADrawingPastTheEnd) {
    // The spark sheet is a file of its own: one row of 64 tiles of 16 pixels.
    std::string tga(18, '\0');
    tga[2] = 2; // uncompressed true colour
    tga[12] = char(0), tga[13] = char(4), tga[14] = char(16), tga[16] = 32, tga[17] = 8;
    tga.append(size_t(1024 * 16 * 4), char(0xFF));
    folder.Write("textures/Fields/firefly.tga", tga);
    folder.Write("traces.xml",
                 R"(<Traces><Trace name="line"><P x="100" y="50"/><P x="300" y="50"/></Trace></Traces>)");
    Field::FieldModel& model = field->Model();
    model.SetTracesFile("traces.xml");
    Field::LevelLighting::Params params;
    // Four sparks over a spread of 1 stand 0.25 apart. A position of 0 is the start of the path
    // and 1 its end, so on this line x is 100 + 200 * position.
    params.sparks = 4;
    params.spread = 1;
    params.path = "line";
    params.tile = 17;
    params.clipX = 0, params.clipY = 0, params.clipW = 800, params.clipH = 600;
    auto* run = Add(new Field::LevelLighting(model, params));
    controllers.Update(0.5f); // positions -0.5, -0.25, 0, 0.25
    DrawFrame();
    // The sheet has no resource id to look up, so its draw is recognised by being an additive
    // list; the last match is taken. The pointer goes stale with the next frame, and the quads are
    // copied out before that.
    const Render::RecordingRenderDevice::Draw* sparks = nullptr;
    for (const auto& draw : folder.device.draws) {
        if (draw.list && draw.blendMode == Render::kBlendAdditive) {
            sparks = &draw;
        }
    }
    ASSERT_NE(sparks, nullptr);
    std::vector<Quad> quads = QuadsOf(*sparks);
    // The sparks at -0.5 and -0.25 have not entered the path and are left out. The other two stand
    // at 100 + 200 * 0 = 100 and 100 + 200 * 0.25 = 150.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].cx, 100, 0.05);
    EXPECT_NEAR(quads[1].cx, 150, 0.05);
    EXPECT_NEAR(quads[1].cy, 50, 0.05);
    EXPECT_NEAR(quads[1].width, 16, 0.05);
    // Tile 17, half a texel inside its edges.
    EXPECT_NEAR(quads[1].u0, (17 * 16 + 0.5f) / 1024, 1e-6);
    EXPECT_NEAR(quads[1].u1, (18 * 16 - 0.5f) / 1024, 1e-6);
    EXPECT_NEAR(quads[1].v0, 0.5f / 16, 1e-6);
    EXPECT_NEAR(quads[1].v1, 1 - 0.5f / 16, 1e-6);
    EXPECT_EQ(quads[0].colour >> 24, uint32_t(run->SparkAlpha(0)));
    EXPECT_EQ(quads[1].colour >> 24, 30u);

    // Past the end: the run ends only once a drawing saw every spark there.
    controllers.Update(1.5f); // 1, 1.25, 1.5, 1.75
    EXPECT_FALSE(run->IsFinished());
    DrawFrame();
    EXPECT_TRUE(run->IsFinished());
}

// The mouse buttons as the router reports them reach the rules.
class FieldButtons : public FieldEffectsDraw {
protected:
    void SetUp() override {
        FieldEffectsDraw::SetUp();
        // The source reads the member at the time of the question, so a test sets buttons before
        // it calls the field. In these tests {true, false} is an ordinary press, {true, true} a
        // right click and {} no button held.
        router.SetButtonSource([this] { return buttons; });
        Core::services().router = &router;
        field->Model().SetCanAcceptMouse(true, "test");
        FieldTest::Mutable(field->Model()).flags.stopTime = false;
    }
    // Gives a cell's centre in the whole units that mouse positions use. The fraction cut off is
    // less than one unit, far from the edge of a 40 unit cell.
    Core::Point CellPoint(int x, int y) {
        return {int(field->Model().CellCentreX(x)), int(field->Model().CellCentreY(y))};
    }

    Gui::InputRouter router;
    Gui::InputRouter::Buttons buttons;
    // Last: the services are put back before the router goes.
    TestSupport::ScopedServices services_;
};

TEST_F(FieldButtons, RightClickDropsTheSelectionAndTheArmedBonus) {
    Field::FieldModel& model = field->Model();
    FieldTest::Mutable(model).selection.slots[Field::ClickBonus::Bomb].count = 1;
    buttons = {true, false};
    // An ordinary press and release on one chip selects it, which is the state that the right
    // click has to undo.
    ASSERT_TRUE(field->MouseDown(CellPoint(0, 0)));
    buttons = {};
    field->MouseUp(CellPoint(0, 0));
    ASSERT_TRUE(model.SquareAt(0, 0)->selected);

    // A right click anywhere on the field: nothing selected, no swap started.
    buttons = {true, true};
    // The cell next to the selected chip is chosen on purpose: an ordinary click there could start
    // a swap, and a swap would show as a blocked model.
    EXPECT_TRUE(field->MouseDown(CellPoint(1, 0)));
    EXPECT_FALSE(model.SquareAt(0, 0)->selected);
    EXPECT_FALSE(model.GetSelection().selected);
    EXPECT_FALSE(model.IsBlocked());

    // The same with an armed bomb: a right click on a chip spends nothing.
    const Field::ClickBonusSlot& slot = model.GetSelection().slots[Field::ClickBonus::Bomb];
    buttons = {true, false};
    ASSERT_TRUE(field->MouseDown({slot.CentreX(), slot.CentreY()}));
    ASSERT_EQ(model.GetSelection().clickBonus, Field::ClickBonus::Bomb);
    buttons = {true, true};
    field->MouseDown(CellPoint(1, 1));
    EXPECT_FALSE(model.GetSelection().clickBonus.has_value());
    EXPECT_EQ(slot.count, 1);
    EXPECT_NE(model.SquareAt(1, 1), nullptr);
}

TEST_F(FieldButtons, MovingOntoTheChargedSunWithTheButtonHeldArmsItAndLeavingDisarms) {
    Field::FieldModel& model = field->Model();
    // The sun has to be charged before it can be armed, so the test sets this directly.
    FieldTest::Mutable(model).sun.charged = true;
    const Core::Point sun{model.GetSun().CentreX(), model.GetSun().CentreY()};
    const Core::Point away{sun.x + 100, sun.y};
    buttons = {};
    field->MouseMove(sun);
    EXPECT_FALSE(model.GetSun().clickable) << "passing over without a button does nothing";
    buttons = {true, false};
    field->MouseMove(sun);
    EXPECT_TRUE(model.GetSun().clickable);
    field->MouseMove(away);
    EXPECT_FALSE(model.GetSun().clickable);
}

// The first country's artefact of two pieces, the second one collected into the panel.
class ArtefactPanelDraw : public FieldEffectsDraw {
protected:
    // The pictures carry a margin of 2 around each element: the 40 by 35 element has a 44 by 39
    // picture and the 36 by 35 one a 40 by 39 picture. File names count pieces from 1, so piece 1
    // in the code is a_2.png.
    void SetUp() override {
        FieldEffectsDraw::SetUp();
        folder.WritePng("a_full.png", 256, 256);
        folder.WritePng("a_1.png", 44, 39);
        folder.WritePng("a_2.png", 40, 39);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(R"(<Artefacts><Artefact path="a_">
      <element x="38" y="18" width="40" height="35"/><element x="78" y="18" width="36" height="35"/>
    </Artefact></Artefacts>)"));
        artefacts.Read(doc.document_element(), "Artefact.xml");
        Core::services().artefacts = &artefacts;
        // Stages count from 1 and the library from 0, so stage 1 shows the artefact that the tests
        // fetch with Get(0).
        field->Model().Context().stage = 1;
        FieldTest::Mutable(field->Model()).artefactPieces = {1};
    }
    // Gathers the quads of all draws that use the given texture, since these pictures are not in
    // the resource list and have no id. The texture must not be null. In this fixture the name
    // hides the lookup by id of the base class.
    std::vector<Quad> DrawsOf(const Render::PaddedTexture* texture) const {
        std::vector<Quad> quads;
        for (const auto& draw : folder.device.draws) {
            if (draw.textureHandle == texture->handle) {
                for (const Quad& q : QuadsOf(draw)) {
                    quads.push_back(q);
                }
            }
        }
        return quads;
    }

    Game::ArtefactLibrary artefacts;
    // Last: the services are put back before the artefacts go.
    TestSupport::ScopedServices services_;
};

TEST_F(ArtefactPanelDraw, TheArtefactPanelShowsCollectedPiecesOverAFaintWholeAndGathersThemAtTheEnd) {
    Field::FieldModel& model = field->Model();
    DrawFrame();
    Game::Artefact& artefact = *artefacts.Get(0);
    ASSERT_TRUE(artefact.Full() && artefact.PieceTexture(1)) << "the field asks for the pictures itself";
    auto drawsOf = [&](const Render::PaddedTexture* texture) { return DrawsOf(texture); };
    namespace Panel = Field::ArtefactPanel;
    std::vector<Quad> whole = drawsOf(artefact.Full());
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(whole[0].cx, Panel::kLeft + Panel::kSize / 2, 0.01);
    EXPECT_NEAR(whole[0].cy, Panel::kTop - Panel::kSize / 2, 0.01);
    EXPECT_NEAR(whole[0].width, Panel::kSize, 0.01);
    EXPECT_EQ(whole[0].colour >> 24, uint32_t(Panel::kGhostAlpha));
    EXPECT_TRUE(drawsOf(artefact.PieceTexture(0)).empty()) << "piece 0 is still on the field";
    std::vector<Quad> piece = drawsOf(artefact.PieceTexture(1));
    ASSERT_EQ(piece.size(), 1u);
    // Its 40 x 39 picture (margin included) stands 76 units right and 16 down of the corner.
    EXPECT_NEAR(piece[0].width, 40 * Panel::kScale, 0.01);
    // The element stands at (78, 18); less the margin of 2 its picture begins at (76, 16). Adding
    // half the picture, 20 and 19.5, gives the centre. The artefact's y runs down while the
    // field's runs up, hence the subtraction from the top below.
    EXPECT_NEAR(piece[0].cx, Panel::kLeft + (76 + 20) * Panel::kScale, 0.01);
    EXPECT_NEAR(piece[0].cy, Panel::kTop - (16 + 19.5f) * Panel::kScale, 0.01);
    EXPECT_EQ(piece[0].colour >> 24, 255u);
    // A flying piece ends on its place in the panel.
    float x = 0, y = 0;
    ASSERT_TRUE(Panel::PiecePoint(artefact, 1, x, y));
    EXPECT_NEAR(x, piece[0].cx, 0.01);
    EXPECT_NEAR(y, piece[0].cy, 0.01);
    // Two pieces have the indices 0 and 1, so 2 is refused. The gathering check further down still
    // uses x, and so relies on this refused call leaving it alone.
    EXPECT_FALSE(Panel::PiecePoint(artefact, 2, x, y));

    // Gathering: half way the pieces are half way to their places in the whole picture,
    // centred where the shield takes it, and the whole shows through at half of 192.
    Add(new Field::ArtefactCollecting(model, 0, 537, 300));
    controllers.Update(0.01f);
    // At a rate of 0.15 a second, half of the gathering takes 0.5 / 0.15, about 3.33 seconds.
    controllers.Update(0.5f / 0.15f);
    DrawFrame();
    whole = drawsOf(artefact.Full());
    ASSERT_EQ(whole.size(), 1u) << "no faint panel picture while gathering";
    EXPECT_NEAR(whole[0].cx, 537, 0.01);
    EXPECT_NEAR(whole[0].cy, 300, 0.01);
    EXPECT_NEAR(whole[0].width, 256, 0.01);
    EXPECT_NEAR(float(whole[0].colour >> 24), 96, 1);
    piece = drawsOf(artefact.PieceTexture(1));
    ASSERT_EQ(piece.size(), 1u);
    // The whole picture is 256 wide and centred on 537, so its left edge is at 409. The piece's
    // centre lies 76 + 20 = 96 further, at 505, and half way through the piece is midway between
    // its panel place and this one.
    const float inPlaceX = 537 - 128 + 96;
    EXPECT_NEAR(piece[0].cx, (x + inPlaceX) / 2, 0.5);
    EXPECT_NEAR(piece[0].width, 40 * (Panel::kScale + 1) / 2, 0.01);
}

TEST_F(ArtefactPanelDraw, APanelClearOfTheFieldIsKeptWithTheStillPicture) {
    Render::RecordingRenderDevice& device = folder.device;
    device.keepsScreen = true;
    // The case needs at least 40 units between the panel and the board; a different layout should
    // stop the test here and not fail later in a confusing way.
    ASSERT_GE(field->Model().OriginX(), Field::ArtefactPanel::kLeft + Field::ArtefactPanel::kSize + 40);
    DrawFrame();
    Game::Artefact& artefact = *artefacts.Get(0);
    EXPECT_EQ(DrawsOf(artefact.Full()).size(), 1u);
    EXPECT_EQ(DrawsOf(artefact.PieceTexture(1)).size(), 1u);
    EXPECT_EQ(device.screensKept, 1);
    DrawFrame();
    EXPECT_EQ(device.screensRestored, 1);
    EXPECT_TRUE(DrawsOf(artefact.Full()).empty()) << "the panel comes back with the copy";
    EXPECT_TRUE(DrawsOf(artefact.PieceTexture(1)).empty());

    // A change in the collected pieces makes the kept copy out of date. The next frame draws the
    // panel anew and keeps a second copy, and the one after that restores it, so both counters,
    // which run on over the frames, end at 2.
    FieldTest::Mutable(field->Model()).artefactPieces = {1, 0}; // a piece arrives
    DrawFrame();
    EXPECT_EQ(DrawsOf(artefact.Full()).size(), 1u);
    EXPECT_EQ(DrawsOf(artefact.PieceTexture(0)).size(), 1u);
    EXPECT_EQ(device.screensKept, 2);
    DrawFrame();
    EXPECT_TRUE(DrawsOf(artefact.PieceTexture(0)).empty());
    EXPECT_EQ(device.screensRestored, 2);
}

// A lesson's view draws the panel at the lesson's own fade: nothing while it is out, half
// strength half way in.
TEST_F(ArtefactPanelDraw, ALessonsViewDrawsThePanelAtTheLessonsFade) {
    field->SetHelpPlayback();
    Game::Artefact& artefact = *artefacts.Get(0);
    // The fade of 0 comes first, when the pictures may not have been loaded yet; that is why the
    // check for it also accepts an artefact without a whole picture.
    for (float alpha : {0.0f, 0.5f}) {
        FieldTest::Mutable(field->Model()).help.alpha = alpha;
        // The view is drawn directly and not through DrawFrame, so the records of the previous
        // pass are cleared by hand.
        folder.device.ClearRecords();
        field->DrawHelpView();
        if (alpha == 0) {
            EXPECT_TRUE(!artefact.Full() || DrawsOf(artefact.Full()).empty());
            continue;
        }
        ASSERT_TRUE(artefact.Full() && artefact.PieceTexture(1));
        const std::vector<Quad> whole = DrawsOf(artefact.Full());
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_EQ(whole[0].colour >> 24, uint32_t(Field::ArtefactPanel::kGhostAlpha * 0.5f));
        const std::vector<Quad> piece = DrawsOf(artefact.PieceTexture(1));
        ASSERT_EQ(piece.size(), 1u);
        // 255 * 0.5 is 127.5, cut to 127.
        EXPECT_EQ(piece[0].colour >> 24, 127u);
    }
}

TEST_F(FieldEffectsDraw, TheContourLightRunsAlongTheRimWithAFadingTail) {
    // The light's picture is read from a file of its own, so a real JPEG has to be put in its
    // place. What it shows does not matter, since the checks look at places and alpha.
    folder.Write("textures/Particles/light.jpg",
                 TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) +
                                       "/tests/fuzz/corpus/jpeg_decoder/baseline.jpg"));
    auto* light = Add(new Field::LevelContourLighting(field->Model()));
    // 3000 p - 1500 = 100: the head is 100 units along the 3 x 2 block's outline, which starts
    // at its lower-left corner and runs along the bottom first.
    controllers.Update((1600.0f / 3000.0f) / 0.1f);
    ASSERT_NEAR(light->Position(), 100, 0.05);
    DrawFrame();
    const Render::RecordingRenderDevice::Draw* lit = nullptr;
    for (const auto& draw : folder.device.draws) {
        if (draw.blendMode == Render::kBlendAdditive && !QuadsOf(draw).empty()) {
            lit = &draw;
        }
    }
    ASSERT_NE(lit, nullptr);
    std::vector<Quad> quads = QuadsOf(*lit);
    ASSERT_EQ(quads.size(), 8u);
    const float ox = float(field->Model().OriginX()), oy = float(field->Model().OriginY());
    EXPECT_NEAR(quads[0].cx, ox + 100, 0.05);
    EXPECT_NEAR(quads[0].cy, oy, 0.05);
    // The eight quads follow each other at 9 units, so the last is 63 behind the head, at 37. Head
    // and tail are thus both on the bottom side, which is 3 * 40 = 120 units long, and no corner
    // has to be reckoned with.
    EXPECT_NEAR(quads[7].cx, ox + 100 - 7 * 9, 0.05);
    EXPECT_GT(quads[0].colour >> 24, quads[7].colour >> 24);
    // Before the light reaches the rim and after it has left, nothing is drawn.
    light->SetFinished(true);
    controllers.Update(0.0f);
    controllers.Commit();
    // A new light that has not been updated has p = 0 and stands at -1500, far ahead of the start
    // of the outline, so it must add no quads.
    Add(new Field::LevelContourLighting(field->Model()));
    DrawFrame();
    for (const auto& draw : folder.device.draws) {
        EXPECT_FALSE(draw.blendMode == Render::kBlendAdditive && !QuadsOf(draw).empty());
    }
}

} // namespace
