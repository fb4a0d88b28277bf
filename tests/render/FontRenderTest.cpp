// A generated font, declared in a resource file, drawn into the offscreen context.
#include "GLFixture.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "support/TestSupport.h"

#include <algorithm>

namespace {

constexpr uint32_t kGrey = 0x3C3C3C;

struct Box {
    int left, right, bottom, top; // pixel columns left..right - 1, rows bottom..top - 1
};

// The game's generated "text" font, declared in a resource file and read from the game folder.
class ShippedFont : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        TestSupport::WriteFile(dir / "fonts.xml",
                               "<Resources><Fonts><font name=\"text\"/></Fonts></Resources>");
        ASSERT_TRUE(resources.LoadResource(dir / "fonts.xml"));
        font = fonts.Find("text");
        ASSERT_NE(font, nullptr);
    }

    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder game{ZEPHYRA_GAME_DIR};
    Render::FontTable fonts;
    Resources::ResourceManager resources{&fonts};
    const Render::Font* font = nullptr;
};

} // namespace

TEST_F(ShippedFont, GeneratedFontDrawsInkOnlyInItsGlyphCells) {

    Device().EnableBlending(true);
    Device().SetBlendMode(0);
    Device().SetColor(0xFF00FF00);
    fonts.SetFont("text"); // the picture reaches the device on first use
    ASSERT_NE(font->texture->handle, 0u);
    const int x = 100, y = 300;
    fonts.DrawText(x, y, "HIW", 1.0f, Render::kAlignLeft, false);
    ASSERT_EQ(fonts.BuiltVertexCount(), 18);

    std::vector<Box> cells;
    for (int g = 0; g < 3; ++g) {
        const Render::Vertex* v = fonts.BuiltVertices() + 6 * g;
        cells.push_back({x + int(v[0].x), x + int(v[1].x), y, y + font->height});
    }
    ReadAll();
    auto at = [this](int px, int py) {
        const uint8_t* p = &pixels_[(size_t(599 - py) * 800 + size_t(px)) * 4];
        return uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
    };
    ASSERT_EQ(at(x, y), Pixel(x, y));

    // Each glyph leaves green ink inside its cell: the texture's white times the colour.
    for (const Box& cell : cells) {
        int ink = 0;
        for (int py = cell.bottom; py < cell.top; ++py) {
            for (int px = cell.left; px < cell.right; ++px) {
                uint32_t c = at(px, py);
                if (((c >> 8) & 0xFF) > 0x80 && (c >> 16) < 0x40) {
                    ++ink;
                }
            }
        }
        EXPECT_GT(ink, 8) << cell.left;
    }
    // Nothing outside the cells.
    Box all{cells[0].left, cells[0].right, y, y + font->height};
    for (const Box& cell : cells) {
        all.left = std::min(all.left, cell.left);
        all.right = std::max(all.right, cell.right);
    }
    int stray = 0;
    for (int py = 0; py < 600; ++py) {
        for (int px = 0; px < 800; ++px) {
            bool inside = px >= all.left && px < all.right && py >= all.bottom && py < all.top;
            if (!inside && at(px, py) != kGrey) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0);

    // As a mask the glyphs take the current colour alone; centred, the text straddles x.
    Device().BeginFrame();
    Device().SetColor(0xFFFF0000);
    fonts.SetMaskFont("text");
    const int width = fonts.BuildText("HIW");
    fonts.DrawText(400, 200, "HIW", 1.0f, Render::kAlignCentre, false);
    ReadAll();
    int left = 800, right = 0, red = 0;
    for (int py = 200; py < 200 + font->height; ++py) {
        for (int px = 0; px < 800; ++px) {
            uint32_t c = at(px, py);
            if (c != kGrey) {
                left = std::min(left, px);
                right = std::max(right, px);
                // No green or blue beyond what the background blends in.
                EXPECT_LE((c >> 8) & 0xFF, 0x3Cu) << px << "," << py;
                EXPECT_LE(c & 0xFF, 0x3Cu) << px << "," << py;
                red += (c >> 16) > 0xC0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_GE(left, 400 - width / 2 - font->xOffset);
    EXPECT_LE(right, 400 + width / 2);
    EXPECT_LT(left, 400);
    EXPECT_GT(right, 400);
    Device().EnableBlending(false);
}

// Laying text out needs only the glyph metrics: a measured font's picture stays off the
// device until the font draws, and then the text still shows.
TEST_F(ShippedFont, MeasuringAFontLeavesItsPictureForTheFirstDraw) {

    const int width = fonts.Measure("text", "HIW");
    EXPECT_GT(width, 0);
    EXPECT_EQ(fonts.Current(), font);
    EXPECT_EQ(font->texture->handle, 0u);
    EXPECT_EQ(fonts.Measure("missing", "HIW"), 0);
    EXPECT_EQ(fonts.Current(), font);

    Device().EnableBlending(true);
    Device().SetBlendMode(0);
    Device().SetColor(0xFF00FF00);
    fonts.DrawText(100, 300, "HIW", 1.0f, Render::kAlignLeft, false);
    ASSERT_NE(font->texture->handle, 0u);
    fonts.SetFont("text");
    EXPECT_EQ(fonts.BuildText("HIW"), width);
    ReadAll();
    int ink = 0;
    for (int py = 300; py < 300 + font->height; ++py) {
        for (int px = 100; px < 100 + width; ++px) {
            const uint8_t* p = &pixels_[(size_t(599 - py) * 800 + size_t(px)) * 4];
            ink += p[1] > 0x80 && p[0] < 0x40 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 30);
    Device().EnableBlending(false);
}
