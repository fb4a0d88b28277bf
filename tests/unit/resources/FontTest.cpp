/*
 * Follows a bitmap font from its description text to drawn glyphs. ParseFontDescription fills
 * metrics and glyphs indexed by character code, RegisterFont adds texture coordinates and the
 * width of the space, SetFont binds the texture, and BuildText lays out two triangles per visible
 * glyph, which DrawText aligns, scales and sends to the device. Parsing and registration are
 * tested without a device, while the layout tests select a font first. Their expected widths
 * follow one rule: a visible glyph advances the pen by A - xOffset + B + C + track.
 */
#include "render/Font.h"

#include "ResourceTestSupport.h"
#include "core/Services.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>

using Render::FontDescription;
using Render::FontTable;

namespace {

// A font of height 20 with margins of 1: "A" and "B" plain, "j" with A = -1, code 200 wide.
const char* const kDescription = "ascent = 15\n"
                                 "descent = 5\n"
                                 "height = 20\n"
                                 "xOffset = 1\n"
                                 "yOffset = 1\n"
                                 "numChars = 5\n"
                                 "char = 32; A = 0; B = 0; C = 6; x = 0; y = 15;\n"
                                 "char = 65; A = 1; B = 10; C = 1; x = 4; y = 15;\n"
                                 "char = 66; A = 0; B = 9; C = 2; x = 20; y = 37;\n"
                                 "char = 106; A = -1; B = 5; C = 0; x = 40; y = 15;\n"
                                 "char = 200; A = 0; B = 100; C = 0; x = 0; y = 40;\n";

// The texture gets sizes but no pixels. Registration divides by 128 and 64, so these two numbers
// are part of the expected u and v values.
FontDescription Describe(const std::string& name, const std::string& text = kDescription,
                         float scale = 1.0f) {
    FontDescription description;
    description.name = name;
    Render::ParseFontDescription(text, scale, description);
    description.texture = std::make_unique<Render::Texture>();
    description.texture->image.width = 128;
    description.texture->image.height = 64;
    return description;
}

// Makes "Plain", with a track of 2, the current font. The expected widths contain that track: "A"
// measures 13, of which 2 are track.
struct FontTableTest : ::testing::Test {
    Render::RecordingRenderDevice device;
    FontTable fonts;
    // Last: the services are put back before the device goes.
    TestSupport::ScopedServices services_;

    void SetUp() override {
        // The device has to be in the services before SetFont, which binds the font's texture to
        // it.
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
        device.SetScreenTransforms();
        fonts.RegisterFont(Describe("Plain"), 2.0f, FontTable::kNoSpaceSize);
        fonts.SetFont("Plain");
    }
    // Screen x of the vertices of the last draw.
    std::vector<float> PlacedX() const {
        // Placed applies the device's transforms, so the result includes DrawText's shift and
        // scale. At least one draw must be recorded, because back() on an empty list is undefined.
        std::vector<float> xs;
        const auto& draw = device.draws.back();
        for (size_t i = 0; i < draw.vertices.size(); ++i) {
            float x, y;
            draw.Placed(int(i), x, y);
            xs.push_back(x);
        }
        return xs;
    }
};

} // namespace

TEST(FontDescriptionTest, LinesAreReadWithTheirScanFormats) {
    FontDescription d;
    EXPECT_TRUE(Render::ParseFontDescription(kDescription, 1.0f, d));
    EXPECT_EQ(d.ascent, 15);
    EXPECT_EQ(d.descent, 5);
    EXPECT_EQ(d.height, 20);
    EXPECT_EQ(d.numChars, 5);
    const Render::Glyph& a = d.glyphs['A'];
    EXPECT_TRUE(a.present);
    EXPECT_EQ(a.a, 1);
    EXPECT_EQ(a.b, 10);
    EXPECT_EQ(a.c, 1);
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(a.cellWidth, 12); // B + 2 x xOffset
    EXPECT_FALSE(d.glyphs['C'].present);

    // A word that does not match its format leaves the value at 0; the rest still counts.
    FontDescription misspelt;
    // The capital letter fails to match, yet the next two lines keep their meaning: a bad line is
    // used up and does not shift those after it.
    Render::ParseFontDescription("Ascent = 15\ndescent = 5\nheight = 20\n", 1.0f, misspelt);
    EXPECT_EQ(misspelt.ascent, 0);
    EXPECT_EQ(misspelt.descent, 5);
    EXPECT_EQ(misspelt.height, 20);
}

TEST(FontDescriptionTest, OnlyTheDeclaredGlyphLinesAreRead) {
    std::string text = "ascent = 1\ndescent = 1\nheight = 8\nxOffset = 0\nyOffset = 0\nnumChars = 1\n"
                       "char = 65; A = 0; B = 4; C = 0; x = 0; y = 0;\n"
                       "char = 66; A = 0; B = 4; C = 0; x = 8; y = 0;\n";
    FontDescription d;
    Render::ParseFontDescription(text, 1.0f, d);
    EXPECT_TRUE(d.glyphs['A'].present);
    EXPECT_FALSE(d.glyphs['B'].present);

    // Fewer lines than declared: the missing glyphs stay absent.
    FontDescription shortFile;
    // Reading has to stop at the end of the text, not at the count of 200. The one glyph line
    // breaks off after B, so the values scanned so far are kept and C stays 0.
    Render::ParseFontDescription("ascent = 1\ndescent = 1\nheight = 8\nxOffset = 0\nyOffset = 0\nnumChars = "
                                 "200\nchar = 66; A = 0; B = 4;",
                                 1.0f, shortFile);
    EXPECT_TRUE(shortFile.glyphs['B'].present);
    EXPECT_EQ(shortFile.glyphs['B'].b, 4);
    EXPECT_EQ(shortFile.glyphs['B'].c, 0);
}

// Glyphs are indexed by code, so 256 and -1 would miss the 0..255 table. A bad code makes the
// result false without ending the parse: the valid 255 comes after two of them and is still
// stored.
TEST(FontDescriptionTest, CodesOutsideTheByteRangeAreRejectedAndLogged) {
    LogText log;
    FontDescription d;
    d.name = "Broken";
    std::string text = "ascent = 1\ndescent = 1\nheight = 8\nxOffset = 0\nyOffset = 0\nnumChars = 4\n"
                       "char = 256; A = 0; B = 4; C = 0; x = 0; y = 0;\n"
                       "char = -1; A = 0; B = 4; C = 0; x = 0; y = 0;\n"
                       "char = 255; A = 0; B = 7; C = 0; x = 0; y = 0;\n"
                       "char = 99999999999; A = 0; B = 4; C = 0; x = 0; y = 0;\n";
    EXPECT_FALSE(Render::ParseFontDescription(text, 1.0f, d));
    EXPECT_TRUE(d.glyphs[255].present);
    EXPECT_EQ(d.glyphs[255].b, 7);
    int present = 0;
    for (const auto& glyph : d.glyphs) {
        present += glyph.present ? 1 : 0;
    }
    EXPECT_EQ(present, 1);
    EXPECT_EQ(log.Errors("Font Broken", "character code 256 is outside 0..255"), 1);
    EXPECT_EQ(log.Errors("Font Broken", "character code -1 is outside 0..255"), 1);
    // The third red line belongs to 99999999999, which does not fit a 32-bit int; its wording is
    // not checked.
    EXPECT_EQ(log.Count("Color = Red"), 3);
}

TEST(FontDescriptionTest, ScaleTruncatesPositionsCellsAndMarginsTowardsZero) {
    std::string text = "ascent = 15\ndescent = 5\nheight = 21\nxOffset = 3\nyOffset = 3\nnumChars = 2\n"
                       "char = 65; A = -3; B = 5; C = 1; x = 15; y = 33;\n"
                       "char = 66; A = 0; B = 4; C = 0; x = -3; y = 0;\n";
    FontDescription d;
    Render::ParseFontDescription(text, 0.5f, d);
    EXPECT_EQ(d.height, 10);
    EXPECT_EQ(d.xOffset, 1);
    EXPECT_EQ(d.yOffset, 1);
    EXPECT_EQ(d.ascent, 15); // unscaled
    EXPECT_EQ(d.descent, 5);
    const Render::Glyph& a = d.glyphs['A'];
    EXPECT_EQ(a.x, 7);
    EXPECT_EQ(a.y, 16);
    // Scaling the margin first would give (5 + 2 x 1) x 0.5 = 3.5, cut to 3, so the order shows in
    // the result.
    EXPECT_EQ(a.cellWidth, 5); // (5 + 6) x 0.5, from the unscaled margin
    EXPECT_EQ(a.a, -3);        // bearings and widths stay as written
    EXPECT_EQ(a.b, 5);
    EXPECT_EQ(d.glyphs['B'].x, -1); // -1.5 towards zero
}

TEST(FontRegistrationTest, TextureCoordinatesSpaceWidthAndFirstFontWins) {
    FontTable fonts;
    ASSERT_TRUE(fonts.RegisterFont(Describe("F"), 3.5f, FontTable::kNoSpaceSize));
    const Render::Font* font = fonts.Find("F");
    ASSERT_NE(font, nullptr);
    const Render::Glyph& b = font->glyphs['B'];
    // B has x = 20, y = 37 and a cell 9 + 2 x 1 = 11 wide. v0 is 1 - 44 / 64 = 0.3125 and v1 is
    // 0.625, so v falls as the description's y grows.
    EXPECT_FLOAT_EQ(b.u0, 20.0f / 128);
    EXPECT_FLOAT_EQ(b.u1, 20.0f / 128 + 11.0f / 128);
    EXPECT_FLOAT_EQ(b.v0, 1.0f - (5 + 37 + 2) / 64.0f);
    EXPECT_FLOAT_EQ(b.v1, b.v0 + 20.0f / 64);
    EXPECT_FLOAT_EQ(font->track, 3.5f);
    // Without "spaceSize" the space is a quarter of the height, with no bearings.
    EXPECT_EQ(font->glyphs[32].b, 5);
    EXPECT_EQ(font->glyphs[32].a, 0);
    EXPECT_EQ(font->glyphs[32].c, 0);
    EXPECT_EQ(font->glyphs[32].cellWidth, 5);

    EXPECT_FALSE(fonts.RegisterFont(Describe("F"), 9.0f, 40));
    EXPECT_FLOAT_EQ(fonts.Find("F")->track, 3.5f);

    // -100 acts like a missing size and gives 20 / 4 = 5, but -99 is used as written, so a
    // negative width does not by itself mean "missing". Zero is a real width too, not a request
    // for the default.
    const struct { int spaceSize, width; } spaces[] = {{-100, 5}, {-99, -99}, {0, 0}, {9, 9}};
    for (const auto& c : spaces) {
        FontTable table;
        table.RegisterFont(Describe("S"), 2.0f, c.spaceSize);
        EXPECT_EQ(table.Find("S")->glyphs[32].b, c.width) << c.spaceSize;
    }
}

TEST_F(FontTableTest, MeasuresTexts) {
    // Widths are pen advances, not the extent of the picture: the cell of "A" is 12 wide but
    // advances 13, and the track counts after the last glyph too.
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"   ", 21}, // 3 x (5 + 2)
        {"A", 13},   // 1 - 1 + 10 + 1 + 2
        {"AA", 26},  // the next glyph starts from the last one's left edge
        {"A\x01"
         "A",
         26},        // an undefined character leaves no gap
        {"j", 5},    // -1 - 1 + 5 + 0 + 2
        {"A B", 32}, // "B" starts at 13 + 7 - 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fonts.BuildText(c.text), c.width) << '"' << c.text << '"';
    }
}

TEST_F(FontTableTest, BuildsTwoTrianglesPerGlyphFromTheLeftBearing) {
    device.SetColor(0x80FF0000);
    fonts.BuildText("Aj");
    ASSERT_EQ(fonts.BuiltVertexCount(), 12);
    const Render::Vertex* v = fonts.BuiltVertices();
    const Render::Glyph& a = fonts.Current()->glyphs['A'];
    // (left, 0) (right, 0) (left, h) (left, h) (right, 0) (right, h)
    const float expected[6][4] = {{0, 0, a.u0, a.v0},  {12, 0, a.u1, a.v0}, {0, 20, a.u0, a.v1},
                                  {0, 20, a.u0, a.v1}, {12, 0, a.u1, a.v0}, {12, 20, a.u1, a.v1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].color, 0x80FF0000u);
    }
    // "j" (A = -1) starts one unit left of the pen (13) less the margin.
    EXPECT_EQ(v[6].x, 13 - 1 - 1);
    // The left edge is 11 and the cell is 5 + 2 x 1 = 7 wide, so the right edge is 18.
    EXPECT_EQ(v[7].x, 13 - 1 - 1 + 7);
}

TEST_F(FontTableTest, DrawTextAlignsOnXAndCentresVertically) {
    // The shift comes from the BuildText width: 26 for "AA", or 52 at scale 2. Code 200 measures 0
    // - 1 + 100 + 0 + 2 = 101; half of that is cut to 50, and the glyph's own left edge of -1
    // gives 400 - 50 - 1 = 349.
    const struct {
        int alignment;
        float scale;
        const char* text;
        float firstLeft; // screen x of the first glyph's left edge
    } cases[] = {
        {Render::kAlignLeft, 1.0f, "A", 400 + 0},
        {Render::kAlignRight, 1.0f, "AA", 400 - 26},        // the pen ends at x
        {Render::kAlignCentre, 1.0f, "\xC8", 400 - 50 - 1}, // width 101 moves 50 left
        {Render::kAlignLeft, 2.0f, "j", 400 - 4},           // scaled about x
        {Render::kAlignRight, 2.0f, "AA", 400 - 52},
    };
    for (const auto& c : cases) {
        device.draws.clear();
        fonts.DrawText(400, 300, c.text, c.scale, c.alignment, false);
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_TRUE(device.draws[0].list);
        EXPECT_NEAR(PlacedX()[0], c.firstLeft, 1e-3) << c.text << " " << c.alignment;
    }
    EXPECT_EQ(fonts.BuildText("\xC8"), 101);

    device.draws.clear();
    fonts.DrawText(100, 300, "A", 1.0f, Render::kAlignLeft, true);
    float x, y;
    device.draws[0].Placed(0, x, y);
    EXPECT_NEAR(y, 290, 1e-3);
    // The world transform is back as it was.
    device.draws.clear();
    // This quad lands at the origin only if DrawText undid its move to (100, 300); a transform
    // left behind would shift later drawing.
    device.DrawQuad(0, 0, 1, 1);
    device.draws[0].Placed(0, x, y);
    EXPECT_NEAR(x, 0, 1e-3);
    EXPECT_NEAR(y, 0, 1e-3);
}

TEST_F(FontTableTest, SpacesAndUnknownCharactersDrawNothing) {
    device.draws.clear();
    // The spaces advance the pen by 7 each but build no vertices, and code 2 has no glyph, so not
    // even an empty draw may be recorded.
    fonts.DrawText(10, 10, "  \x02 ", 1.0f, 0, false);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(FontTableTest, SetFontBindsAndAnUnknownNameKeepsTheCurrentFont) {
    fonts.RegisterFont(Describe("Other"), 0.0f, 3);
    const Render::Font* plain = fonts.Find("Plain");
    const Render::Font* second = fonts.Find("Other");

    // SetMaskFont selects and binds like SetFont and also turns on mask drawing, which selecting
    // "Plain" with SetFont turns off again below.
    fonts.SetMaskFont("Other");
    EXPECT_EQ(fonts.Current(), second);
    EXPECT_EQ(device.CurrentTexture(), second->texture.get());
    fonts.DrawText(0, 0, "A", 1, 0, false);
    EXPECT_TRUE(device.draws.back().mask);

    fonts.SetFont("Missing");
    EXPECT_EQ(fonts.Current(), second);
    EXPECT_EQ(device.CurrentTexture(), second->texture.get());

    fonts.SetFont("Plain");
    EXPECT_EQ(fonts.Current(), plain);
    fonts.DrawText(0, 0, "A", 1, 0, false);
    EXPECT_FALSE(device.draws.back().mask);
}

TEST_F(FontTableTest, GlyphRectsAdvanceByTwoWhateverTheTrack) {
    // GlyphRects takes the font by name, so this table needs no SetFont. The track of 10 must not
    // show: the first "A" advances 1 - 1 + 10 + 1 + 2 = 13, with a fixed 2 in the track's place.
    // Neither the space nor the undefined code 1 yields a rectangle.
    FontTable table;
    table.RegisterFont(Describe("Wide"), 10.0f, 4);
    auto rects = table.GlyphRects("A Aj\x01", "Wide");
    ASSERT_EQ(rects.size(), 3u);
    // A: 0..12, pen 13; the space adds 4 only; A: 17..29, pen 30; j: 28..35.
    EXPECT_FLOAT_EQ(rects[0].left, 0);
    EXPECT_FLOAT_EQ(rects[0].right, 12);
    EXPECT_FLOAT_EQ(rects[1].left, 17);
    EXPECT_FLOAT_EQ(rects[2].left, 28);
    EXPECT_FLOAT_EQ(rects[2].right, 35);
    EXPECT_FLOAT_EQ(rects[2].bottom, 0);
    EXPECT_FLOAT_EQ(rects[2].top, 20);
    EXPECT_TRUE(table.GlyphRects("A", "Nothing").empty());
}

// A device is present but no font is selected. DrawText is called with centring on, which would
// otherwise use the height of a font that is not there.
TEST(FontTableNoFontTest, WithoutACurrentFontNothingIsMeasuredOrDrawn) {
    Render::RecordingRenderDevice device;
    TestSupport::ScopedServices scoped;
    Core::services().renderDevice = &device;
    FontTable fonts;
    EXPECT_EQ(fonts.BuildText("abc"), 0);
    fonts.DrawText(0, 0, "abc", 1, 0, true);
    EXPECT_TRUE(device.draws.empty());
}
