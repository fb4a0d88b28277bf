/*
 * Draws small scenes with known colours through the render device and checks single pixels, or the
 * whole back buffer, against values worked out by hand. The fixture has already begun a frame when
 * a test starts; a test that needs a clean picture again calls BeginFrame, while bound texture and
 * vertex colour carry over. Checks come in pairs where edges matter: the last pixel inside a shape
 * and the first one outside, which must still show the clear colour.
 */
#include "GLFixture.h"
#include "render/BigTexture.h"

#include <cstdlib>

namespace {

// What a pixel holds when nothing was drawn on it since BeginFrame. It has no alpha byte because
// it is compared with Pixel, which returns 0xRRGGBB; the colours below are ARGB, for vertices and
// texels.
constexpr uint32_t kGrey = 0x3C3C3C;
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Compares the three colour bytes one by one and ignores alpha, so a rounding step in blending
// passes: 0x7F0080 is near 0x800080, but 0x7C0080 is 4 off in red and is not.
bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(GLTest, FullScreenQuadCoversExactlyTheBackBuffer) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    Device().SetColor(kRed);
    Device().DrawQuad(0, 0, 800, 600);
    ReadAll();
    // Rows and their order do not matter here, since every pixel must be the same red. ASSERT
    // stops at the first wrong one instead of reporting up to 480000.
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        ASSERT_EQ(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2], 0xFF0000u) << "pixel " << i / 4;
    }

    // A quarter of the screen ends on the pixel boundary, not half a pixel off.
    Device().BeginFrame();
    // Texture and red colour still hold from the frame before. The quad covers columns 0 to 399
    // and rows 0 to 299, so each check pair straddles one edge.
    Device().DrawQuad(0, 0, 400, 300);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(399, 299), 0xFF0000u);
    EXPECT_EQ(Pixel(400, 299), kGrey);
    EXPECT_EQ(Pixel(399, 300), kGrey);
}

TEST_F(GLTest, TexelsLandOnPixelsOneToOne) {
    // Neighbouring texels are opposites, so a shift by one texel in x or y, or any blending
    // between texels, changes the values read back.
    auto checker = MakeTexture(4, 4, [](int x, int y) { return (x + y) % 2 ? kWhite : 0xFF000000; });
    Device().BindTexture(*checker);
    Device().DrawQuad(10, 20, 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Pixel(10 + x, 20 + y), (x + y) % 2 ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST_F(GLTest, ClampStopsAtTheEdgeWrapRepeats) {
    // Left column red, right column blue; u runs to 2, so the picture would show twice.
    auto stripes = MakeTexture(2, 2, [](int x, int) { return x == 0 ? kRed : kBlue; });
    // The same texture object is bound again with another clamp value each time, so the sampling
    // has to follow the field and not what an earlier bind set up.
    for (int clamp : {1, 0, 2}) {
        stripes->clamp = clamp;
        Device().BeginFrame();
        Device().BindTexture(*stripes);
        Device().DrawQuadUV(0, 0, 200, 100, 2, 1);
        EXPECT_EQ(Pixel(25, 50), 0xFF0000u) << clamp;
        EXPECT_EQ(Pixel(75, 50), 0x0000FFu) << clamp;
        // Here u is about 125 / 200 * 2 = 1.25. Clamped, it stays at the right edge, which is
        // blue; repeated, it becomes 0.25, which is red. At 175 both ways give blue.
        EXPECT_EQ(Pixel(125, 50), clamp == 1 ? 0x0000FFu : 0xFF0000u) << "clamp " << clamp;
        EXPECT_EQ(Pixel(175, 50), 0x0000FFu) << clamp;
    }
}

TEST_F(GLTest, OrientationsTurnThePictureAndSwapTheSides) {
    // Bottom row red, green; top row blue, white.
    auto corners = MakeTexture(
        2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); });
    struct Case {
        int orientation;
        uint32_t bottomLeft, bottomRight, topLeft, topRight;
    };
    // Orientation 1 is a quarter turn clockwise: the red corner goes from bottom left to top left,
    // and green from bottom right to bottom left. 2 is a half turn, 3 a quarter turn
    // counterclockwise.
    const Case cases[] = {
        {0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {1, 0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF},
        {2, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000},
        {3, 0x0000FF, 0xFF0000, 0xFFFFFF, 0x00FF00},
    };
    for (const Case& c : cases) {
        Device().BeginFrame();
        Device().BindTexture(*corners);
        Device().DrawQuadOriented(Render::Rect{100, 100, 200, 100}, c.orientation);
        // Odd orientations swap the sides while the lower left corner stays at (100, 100), so the
        // 200 x 100 rectangle covers 100 x 200 pixels. The samples sit at quarters of the turned
        // size, in the middle of each texel's area.
        bool turned = c.orientation % 2 == 1;
        int w = turned ? 100 : 200, h = turned ? 200 : 100;
        EXPECT_EQ(Pixel(100 + w / 4, 100 + h / 4), c.bottomLeft) << c.orientation;
        EXPECT_EQ(Pixel(100 + 3 * w / 4, 100 + h / 4), c.bottomRight) << c.orientation;
        EXPECT_EQ(Pixel(100 + w / 4, 100 + 3 * h / 4), c.topLeft) << c.orientation;
        EXPECT_EQ(Pixel(100 + 3 * w / 4, 100 + 3 * h / 4), c.topRight) << c.orientation;
        EXPECT_NE(Pixel(100 + w - 1, 100 + h - 1), kGrey) << c.orientation;
        EXPECT_EQ(Pixel(100 + w, 100 + h - 1), kGrey) << c.orientation;
        EXPECT_EQ(Pixel(100 + w - 1, 100 + h), kGrey) << c.orientation;
    }
}

TEST_F(GLTest, TransformsStackAndApplyInIssueOrder) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    Render::Matrix before = Device().Transform(Render::kWorld);

    Device().PushMatrix();
    Device().Translate(100, 50, 0);
    Device().DrawQuad(0, 0, 10, 10);
    Device().PopMatrix();
    // Compared exactly, without tolerance: the pop has to bring back the saved matrix, not undo
    // the translation by arithmetic.
    EXPECT_TRUE(Device().Transform(Render::kWorld) == before);
    EXPECT_EQ(Pixel(100, 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(109, 59), 0xFFFFFFu);
    EXPECT_EQ(Pixel(110, 59), kGrey);
    EXPECT_EQ(Pixel(99, 50), kGrey);

    // Translate then scale: the scale acts first, about the translated point.
    Device().SetColor(kRed);
    Device().PushMatrix();
    Device().Translate(300, 300, 0);
    Device().Scale(2);
    Device().DrawQuad(0, 0, 10, 10);
    Device().PopMatrix();
    // The 10 unit quad becomes 20 pixels wide and starts at 300. Had the scale also acted on the
    // translation, it would start at 600, off the top of the screen.
    EXPECT_EQ(Pixel(300, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(319, 319), 0xFF0000u);
    EXPECT_EQ(Pixel(320, 319), kGrey);

    // A pop on an empty stack changes nothing.
    Device().MatrixMode(Render::kTexture);
    Device().PopMatrix();
    Device().MatrixMode(Render::kWorld);
}

TEST_F(GLTest, BlendModes) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    struct Case {
        bool blending;
        int mode;
        uint32_t expected;
    };
    // The source is red at alpha 0x80, about one half, over opaque blue. Modes 0 and 1 weaken the
    // blue by the source alpha: 255 * 127 / 255 = 0x7F, within tolerance of 0x80. Mode 2 leaves
    // the blue at 0xFF and adds the half red.
    const Case cases[] = {
        {false, 0, 0xFF0000},
        {true, 0, 0x800080},
        {true, 1, 0x800080},
        {true, 2, 0x8000FF},
    };
    for (const Case& c : cases) {
        Device().BeginFrame();
        // The blue ground is laid without blending, so it is the same for each case whatever mode
        // the previous one left set.
        Device().EnableBlending(false);
        Device().SetColor(kBlue);
        Device().DrawQuad(0, 0, 50, 50);
        Device().SetBlendMode(c.mode);
        Device().EnableBlending(c.blending);
        Device().SetColor(0x80FF0000);
        Device().DrawQuad(0, 0, 50, 50);
        EXPECT_TRUE(Near(Pixel(25, 25), c.expected))
            << "mode " << c.mode << " got " << std::hex << Pixel(25, 25);
    }
    Device().EnableBlending(false);
}

TEST_F(GLTest, FogMixesHalfOfTheFogColourAtDepthZero) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    Device().EnableFog(true);
    Device().DrawQuad(0, 0, 50, 50);
    Device().EnableFog(false);
    Device().DrawQuad(100, 0, 50, 50);
    // Linear fog from 0 to 1 over the projected depth, which is 0.5 at z = 0.
    EXPECT_TRUE(Near(Pixel(25, 25), 0x8097C6)) << std::hex << Pixel(25, 25);
    EXPECT_EQ(Pixel(125, 25), 0xFFFFFFu);
}

TEST_F(GLTest, TextureTransformMovesAndScalesCoordinates) {
    auto stripes = MakeTexture(2, 2, [](int x, int) { return x == 0 ? kRed : kBlue; });
    Device().BindTexture(*stripes);
    Device().MatrixMode(Render::kTexture);
    Device().Translate(0.5f, 0, 0);
    Device().MatrixMode(Render::kWorld);
    Device().DrawQuad(0, 0, 100, 100);
    // Pixel 25 has u = 0.25 + 0.5 = 0.75, the blue half. Pixel 75 reaches 1.25, which repeats to
    // 0.25 and gives red.
    EXPECT_EQ(Pixel(25, 50), 0x0000FFu);
    EXPECT_EQ(Pixel(75, 50), 0xFF0000u);

    Device().MatrixMode(Render::kTexture);
    Device().Scale(2); // keeps the half-texture shift
    Device().MatrixMode(Render::kWorld);
    Device().DrawQuad(200, 0, 100, 100);
    // Now u is doubled first and then shifted: 0.125 gives 0.75 (blue), 0.375 gives 1.25 (red),
    // 0.625 gives 1.75 (blue). The stripes are half as wide as before.
    EXPECT_EQ(Pixel(212, 50), 0x0000FFu);
    EXPECT_EQ(Pixel(237, 50), 0xFF0000u);
    EXPECT_EQ(Pixel(262, 50), 0x0000FFu);

    // The selected mode decides which matrix LoadIdentity clears, so the texture matrix is chosen
    // first and the world matrix selected again afterwards.
    Device().MatrixMode(Render::kTexture);
    Device().LoadIdentity();
    Device().MatrixMode(Render::kWorld);
}

TEST_F(GLTest, ViewportMapsItsOwnCoordinateSpace) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    // 200 x 100 pixels, 20 from the left and 30 from the top of the back buffer.
    Device().BeginViewport(20, 30, 200, 100);
    Device().SetScreenSize(100, 50); // half as many units as pixels
    Device().DrawQuad(0, 0, 50, 50);
    Device().DrawQuad(90, 40, 1000, 1000); // clipped at the viewport
    Device().ResetViewport();
    Device().RestoreTransforms();
    // Counted from the bottom, the viewport covers rows 600 - 30 - 100 = 470 to 569, and columns
    // 20 to 219. The second quad starts at unit (90, 40), which is pixel (200, 550), and would run
    // far past the right and top edges if it were not clipped.
    EXPECT_EQ(Pixel(20, 470), 0xFFFFFFu);  // bottom-left of the viewport
    EXPECT_EQ(Pixel(119, 569), 0xFFFFFFu); // 50 units = 100 pixels
    EXPECT_EQ(Pixel(120, 470), kGrey);
    EXPECT_EQ(Pixel(219, 569), 0xFFFFFFu);
    EXPECT_EQ(Pixel(220, 569), kGrey);
    EXPECT_EQ(Pixel(219, 570), kGrey);
}

TEST_F(GLTest, MaskTakesColourFromTheVertexAndAlphaFromTheTexture) {
    // The left texel is opaque black, the right one transparent white. Green on the left shows
    // that the texel's colour is ignored; the untouched ground on the right shows that its alpha
    // is used.
    auto glyph = MakeTexture(2, 1, [](int x, int) { return x == 0 ? 0xFF000000u : 0x00FFFFFFu; });
    Device().EnableBlending(true);
    Device().SetBlendMode(0);
    Device().BindMask(*glyph);
    Device().SetColor(kGreen);
    Device().DrawQuad(0, 0, 100, 50);
    EXPECT_EQ(Pixel(25, 25), 0x00FF00u);
    EXPECT_EQ(Pixel(75, 25), kGrey);
    Device().EnableBlending(false);
}

TEST_F(GLTest, BigTextureChunksCoverThePictureExactly) {
    // Each pixel's colour tells where it came from.
    uint8_t* buffer = Render::Buffers().First();
    // Red and green hold the position inside a 256 pixel chunk, blue the chunk's column and row,
    // so two swapped chunks differ too. Blue reaches at most 3 * 64 + 2 * 16 = 224 and fits its
    // byte.
    auto color = [](int x, int y) {
        return uint32_t(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x >> 8) * 64 + (y >> 8) * 16));
    };
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            uint32_t c = color(x, y);
            uint8_t* p = buffer + (size_t(y) * 800 + size_t(x)) * 4;
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            p[3] = 0xFF;
        }
    }
    Render::ImageInfo picture;
    picture.width = 800;
    picture.height = 600;
    picture.bytesPerPixel = 4;
    picture.hasAlpha = true;
    Render::BigTexture big;
    ASSERT_TRUE(big.CutChunks(picture));
    // 800 = 3 * 256 + 32 makes four columns and 600 = 2 * 256 + 88 makes three rows. Chunks are
    // stored row by row, so index 5 is the second column of the second row.
    EXPECT_EQ(big.Columns(), 4);
    EXPECT_EQ(big.Rows(), 3);
    ASSERT_EQ(big.Chunks().size(), 12u);
    EXPECT_EQ(big.Chunks()[5].x, 256);
    EXPECT_EQ(big.Chunks()[5].y, 256);
    big.UploadChunks();
    for (const auto& chunk : big.Chunks()) {
        EXPECT_EQ(chunk.texture->image.pixels, nullptr) << "pixel copies are released at upload";
    }
    Device().EnableBlending(true);
    Device().SetBlendMode(0);
    big.Draw(0, 0);
    ReadAll();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // The picture's rows count from the bottom, those of pixels_ from the top.
            const uint8_t* p = &pixels_[(size_t(599 - y) * 800 + size_t(x)) * 4];
            uint32_t got = uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
            ASSERT_EQ(got, color(x, y)) << x << "," << y;
        }
    }

    // The margin of the padded chunks is transparent: drawn further in, it shows nothing.
    Device().BeginFrame();
    big.Draw(-700, -500);
    // Picture pixel (799, 599) lands at 799 - 700 = 99 and 599 - 500 = 99. Column 100 and row 100
    // are the first ones past the picture. Blending must still be on here, as transparent texels
    // leave the ground alone only then.
    EXPECT_EQ(Pixel(99, 99), color(799, 599));
    EXPECT_EQ(Pixel(100, 50), kGrey);
    EXPECT_EQ(Pixel(50, 100), kGrey);
    Device().EnableBlending(false);
    big.DestroyChunks();
    EXPECT_TRUE(big.Chunks().empty());
}

TEST_F(GLTest, AKeptScreenComesBackWholeUntilItIsKeptAgainOrForgotten) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    Device().BindTexture(*white);
    Device().SetColor(kRed);
    Device().DrawQuad(0, 0, 800, 300);
    Device().SetColor(kBlue);
    Device().DrawQuad(100, 400, 50, 50);
    // The copy takes what the open frame holds so far. A stamp of 0 means that nothing was kept.
    const uint32_t stamp = Device().KeepScreen();
    ASSERT_NE(stamp, 0u);

    // The next frame draws something else, then puts the kept picture back over it.
    Device().BeginFrame();
    Device().SetColor(kGreen);
    // Green covers the whole screen, so any pixel the copy failed to bring back would show green,
    // even where the kept picture was only the clear colour.
    Device().DrawQuad(0, 0, 800, 600);
    ASSERT_TRUE(Device().RestoreScreen(stamp));
    Device().SetColor(kWhite);
    Device().DrawQuad(700, 500, 10, 10); // drawing goes on over the copy
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(799, 299), 0xFF0000u);
    EXPECT_EQ(Pixel(120, 420), 0x0000FFu);
    EXPECT_EQ(Pixel(99, 420), kGrey);
    EXPECT_EQ(Pixel(799, 599), kGrey);
    EXPECT_EQ(Pixel(705, 505), 0xFFFFFFu);

    // A copy kept again outdates the old stamp; a forgotten one restores nothing.
    const uint32_t next = Device().KeepScreen();
    EXPECT_NE(next, stamp);
    // Only the newest stamp is valid, although the screen looked the same to a caller still
    // holding the old one.
    EXPECT_FALSE(Device().RestoreScreen(stamp));
    Device().ForgetScreen();
    Device().BeginFrame();
    EXPECT_FALSE(Device().RestoreScreen(next));
    // A refused restore leaves the new frame as BeginFrame cleared it.
    EXPECT_EQ(Pixel(0, 0), kGrey);

    // Inside a smaller viewport there is no whole screen to keep.
    Device().BeginViewport(10, 10, 100, 100);
    EXPECT_EQ(Device().KeepScreen(), 0u);
    Device().RestoreTransforms();
    Device().ResetViewport();
}

// A window of another size draws into an 800 x 600 target that is scaled on present; a copy
// kept there comes back the right way up, and one kept before the change is gone.
TEST_F(GLTest, AKeptScreenComesBackUprightInAScaledWindow) {
    auto white = MakeTexture(1, 1, [](int, int) { return kWhite; });
    const uint32_t before = Device().KeepScreen();
    window_->SetFullScreen(true);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w == 800 && h == 600) {
        // The window is shared with every other test, so it goes back to its old size before the
        // skip as well as at the end.
        window_->SetFullScreen(false);
        GTEST_SKIP() << "the window did not change size";
    }
    EXPECT_FALSE(Device().RestoreScreen(before));
    Device().BeginFrame();
    Device().BindTexture(*white);
    Device().SetColor(kRed);
    Device().DrawQuad(0, 0, 800, 100); // the bottom strip
    const uint32_t stamp = Device().KeepScreen();
    ASSERT_NE(stamp, 0u);
    Device().BeginFrame();
    ASSERT_TRUE(Device().RestoreScreen(stamp));
    haveAll_ = false;
    // Red at the bottom and clear colour at the top: a copy restored upside down would swap these
    // two.
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(10, 590), kGrey);
    window_->SetFullScreen(false);
}
