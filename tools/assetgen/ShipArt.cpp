// The publisher logo in its two states (written as a picture and the JPEG pair the game reads
// from its parent folder), the publisher splash, and the ship scene: sail, ropes, rigging,
// cloud, sea tile and the deck around the window. Pictures are drawn with row 0 at the top;
// the game's texture coordinates count v from the bottom row.
#include "Fonts.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AssetGen {

namespace {

constexpr int kLogoW = 192, kLogoH = 64;

// A bird in flight over the word: two swept wings meeting at the body, drawn as one polygon.
std::vector<Vec2> BirdShape(Vec2 at, float s) {
    std::vector<Vec2> v = {{-1.0f, -0.15f}, {-0.55f, -0.35f}, {-0.12f, -0.05f}, {0.0f, -0.22f},
                           {0.12f, -0.05f}, {0.55f, -0.35f},  {1.0f, -0.15f},   {0.45f, 0.05f},
                           {0.08f, 0.25f},  {0.0f, 0.42f},    {-0.08f, 0.25f},  {-0.45f, 0.05f}};
    for (Vec2& p : v)
        p = at + p * s;
    return v;
}

Image Logo(bool active) {
    Image img(kLogoW, kLogoH);
    const Rgba plate = active ? FromHex(0x203A5C) : FromHex(0x1A2636);
    const Rgba rim = active ? FromHex(0xF6D27A) : FromHex(0x8E8A7E);
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - Vec2{96, 32}, {92, 28}, 12);
        },
        [&](float, float y, float d) {
            Rgba c = Mix(Scale(plate, 1.25f), plate, y / kLogoH);
            return d > -2.0f ? rim : c;
        });
    if (active)
        for (int y = 0; y < kLogoH; ++y)
            for (int x = 0; x < kLogoW; ++x) {
                float d = SdBox(Vec2{x + 0.5f, y + 0.5f} - Vec2{96, 32}, {92, 28}, 12);
                if (d < 0)
                    img.Add(x, y, FromHex(0xFFE9A8), 0.18f * Clamp01(1 + d / 14));
            }
    const std::vector<Vec2> bird = BirdShape({32, 30}, 20);
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, bird);
        },
        [&](float, float y, float) { return Mix(rim, Scale(rim, 0.7f), (y - 20) / 20); });
    FontStyle style{"LogoWord", "DejaVuSans-Bold.ttf",     18, rim, Scale(rim, 0.75f),
                    1.0f,       {0.05f, 0.05f, 0.1f, 0.8f}};
    Image word = RenderTextLine(style, "KORVANE");
    img.Draw(word, 58 + (124 - word.Width()) / 2, 32 - word.Height() / 2);
    return img;
}

// The two halves of the pair: the colour over black and the coverage as grey.
void WritePair(const Image& img, const std::string& stem) {
    Image base(img.Width(), img.Height(), Rgba{0, 0, 0, 1});
    Image alpha(img.Width(), img.Height(), Rgba{0, 0, 0, 1});
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const Rgba& p = img.At(x, y);
            float a = p.a;
            base.At(x, y) = a > 0 ? Rgba{p.r / a, p.g / a, p.b / a, 1} : Rgba{0, 0, 0, 1};
            alpha.At(x, y) = Rgba{a, a, a, 1};
        }
    WriteJpeg(base, stem + "_base.jpg", 95);
    WriteJpeg(alpha, stem + "_alpha.jpg", 95);
    WritePng(img, stem + ".png");
}

// The publisher's splash: a night sea under a rising moon with the bird and the name large.
Image PublisherSplash() {
    Image img(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float t = y / 600.0f;
            Rgba sky = Mix(FromHex(0x0B1630), FromHex(0x24385E), Smooth(0.1f, 0.62f, t));
            if (y > 380) {
                float w = 0.5f + 0.5f * std::sin(x * 0.05f + y * 0.4f) * ValueNoise(x * 0.02f, y * 0.1f, 7);
                sky = Mix(FromHex(0x1A2C4C), FromHex(0x07101E), (y - 380) / 220.0f);
                float glint = std::exp(-std::pow((x - 400) / 70.0f, 2)) * w;
                sky = Mix(sky, FromHex(0xD8E4F0), 0.35f * glint * (1 - (y - 380) / 260.0f));
            }
            img.At(x, y) = Rgba{sky.r, sky.g, sky.b, 1};
        }
    for (int y = 250; y < 380; ++y)
        for (int x = 300; x < 500; ++x) {
            float d = std::hypot(x - 400.0f, y - 380.0f);
            img.Add(x, y, FromHex(0xF0E6C8), 0.5f * Clamp01(1 - (d - 46) / 40) * (d < 46 ? 1.4f : 0.5f));
        }
    const std::vector<Vec2> bird = BirdShape({400, 200}, 110);
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, bird);
        },
        [&](float, float y, float) { return Mix(FromHex(0xF6D27A), FromHex(0xA8803C), (y - 160) / 90); });
    FontStyle style{"SplashWord", "DejaVuSerif-Bold.ttf",     56, FromHex(0xF8E2A0), FromHex(0xC89A4C),
                    2.0f,         {0.05f, 0.05f, 0.12f, 0.9f}};
    Image word = RenderTextLine(style, "KORVANE");
    img.Draw(word, 400 - word.Width() / 2, 300 - word.Height() / 2);
    return img;
}

// --- The ship scene ---------------------------------------------------------------------------

// The scene lays the sail picture's x 0..452 over screen x 312..764 and its rows 10..511 over
// screen rows 35..536 (top-down), the rigging's rows 52..148 over screen rows 0..96 and its
// rows 148..256 over rows 472..580, the rigging's x over screen x 280..792. The window shows
// screen x 282..792, rows 8..574: sky down to the horizon at row 430, then the sea.

// The sail takes the upper middle of its picture, so sky and clouds show beside and below it.
constexpr float kHeadRow = 20, kClewRow = 290, kFootSag = 16;
constexpr float kHeadLeft = 104, kHeadRight = 348, kClewLeft = 76, kClewRight = 376, kBelly = 14;
// The mast stands in front of the sail, in the middle of the window (screen x 538).
constexpr float kSailMastX = 226, kRiggingMastX = 258, kMastHalf = 10;
// The sheets run from the clews down to the brass fittings the scene draws on the rail.
constexpr Vec2 kLeftSheet[3] = {{kClewLeft, kClewRow}, {11, 422}, {16, 508}};
constexpr Vec2 kRightSheet[2] = {{kClewRight, kClewRow}, {450, 510}};

std::vector<Vec2> SailOutline() {
    std::vector<Vec2> v;
    const int n = 24;
    for (int k = 0; k <= n; ++k) { // the right leech, head to clew, bellied out
        const float t = float(k) / n;
        v.push_back(
            {Lerp(kHeadRight, kClewRight, t) + kBelly * std::sin(kPi * t), Lerp(kHeadRow, kClewRow, t)});
    }
    for (int k = 1; k < n; ++k) { // the foot, sagging in the middle
        const float t = float(k) / n;
        v.push_back({Lerp(kClewRight, kClewLeft, t), kClewRow + kFootSag * std::sin(kPi * t)});
    }
    for (int k = 0; k <= n; ++k) { // the left leech back up
        const float t = float(k) / n;
        v.push_back(
            {Lerp(kClewLeft, kHeadLeft, t) - kBelly * std::sin(kPi * t), Lerp(kClewRow, kHeadRow, t)});
    }
    return v;
}

// A round spar across x (centre cx, half width h): dark at its sides, lit left of its middle.
Rgba SparColour(float x, float cx, float h, float row) {
    const float side = Clamp01(std::fabs(x - cx + 0.3f * h) / h);
    const float grain = 0.08f * Fbm(x * 0.3f, row * 0.02f, 23, 3);
    return Mix(FromHex(0xA8743E), FromHex(0x3A2210), Clamp01(side * side + grain));
}

// Hemp rope along a polyline, about 5 px thick.
void DrawRope(Image& img, const Vec2* points, int count) {
    for (int k = 0; k + 1 < count; ++k) {
        const Vec2 a = points[k], b = points[k + 1];
        const int x0 = int(std::min(a.x, b.x)) - 4, x1 = int(std::max(a.x, b.x)) + 5;
        const int y0 = int(std::min(a.y, b.y)) - 4, y1 = int(std::max(a.y, b.y)) + 5;
        FillShape(
            img,
            [&](float x, float y) {
                return SdSegment({x, y}, a, b) - 2.5f;
            },
            [&](float x, float y, float d) {
                const float twist = 0.5f + 0.5f * std::sin((x + y) * 0.9f);
                return Mix(FromHex(0x2E2010), FromHex(0x8A6C40), twist * Clamp01(-d / 2.5f));
            },
            std::max(0, x0), std::max(0, y0), std::min(img.Width(), x1), std::min(img.Height(), y1));
    }
}

// The sail: warm sailcloth sewn in panels, shadowed towards its leeches, a row of reef points,
// the bolt rope round its edge; the mast in front of it and the two sheets; three brass
// fittings in the picture's top-right corner.
Image Sail() {
    Image img(512, 512);
    const std::vector<Vec2> outline = SailOutline();
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, outline);
        },
        [&](float x, float y, float d) {
            const float n = Fbm(x * 0.03f, y * 0.03f, 41, 4);
            const float weave = 0.03f * std::sin(x * 1.7f) * std::sin(y * 1.9f);
            Rgba c = Mix(FromHex(0xF4E8CE), FromHex(0xD6C39C), 0.5f * n + weave);
            // The belly: light in the middle, falling into shadow towards the leeches and foot.
            const float across = (x - kSailMastX) / 170.0f;
            const float down = Clamp01((y - kHeadRow) / (kClewRow - kHeadRow));
            c = Scale(c, 1.0f - 0.22f * across * across - 0.08f * down * down);
            const float seam = std::fabs(std::fmod(x + 8.0f, 34.0f) - 17.0f);
            if (seam > 15.8f)
                c = Scale(c, 0.84f);
            if (std::fabs(y - 70.0f) < 1.5f && std::fmod(x, 14.0f) < 3.0f)
                c = FromHex(0x8A7450); // reef points
            if (d > -4.0f)
                c = Mix(c, FromHex(0x9C8458), Clamp01((d + 4.0f) / 3.0f)); // bolt rope
            return c;
        },
        40, 0, 420, 330);
    DrawRope(img, kLeftSheet, 3);
    DrawRope(img, kRightSheet, 2);
    // The mast, fading out at the bottom where the rigging's picture of it takes over.
    for (int y = 24; y < 512; ++y)
        for (int x = int(kSailMastX - kMastHalf) - 1; x <= int(kSailMastX + kMastHalf) + 1; ++x) {
            const float cover =
                Clamp01(kMastHalf + 0.5f - std::fabs(x + 0.5f - kSailMastX)) * Clamp01((505.0f - y) / 30.0f);
            Rgba c = SparColour(x + 0.5f, kSailMastX, kMastHalf, float(y));
            if (std::fmod(float(y), 118.0f) < 6.0f)
                c = Scale(c, 0.55f); // iron hoops
            img.Blend(x, y, c, cover);
        }
    for (int k = 0; k < 3; ++k) {
        const Vec2 centre{496, 16.0f + 32 * k};
        FillShape(
            img,
            [&](float x, float y) {
                return std::fabs(Length(Vec2{x, y} - centre) - 10) - 4;
            },
            [&](float x, float y, float) {
                float light = Clamp01(0.5f + (centre.y - y + centre.x - x) / 24);
                return Mix(FromHex(0x7A5420), FromHex(0xF0D080), light);
            },
            480, 32 * k, 512, 32 * k + 32);
    }
    return img;
}

// Two tarred hemp ropes, each a twisted core 16 px wide in the middle of its 72 px column.
Image Ropes() {
    Image img(256, 1024);
    for (int rope = 0; rope < 2; ++rope) {
        const float cx = 36.0f + 72 * rope;
        for (int y = 424; y < 1024; ++y)
            for (int x = int(cx) - 12; x < int(cx) + 12; ++x) {
                float d = std::fabs(x + 0.5f - cx);
                float cover = Clamp01(8.5f - d);
                if (cover <= 0)
                    continue;
                float twist = 0.5f + 0.5f * std::sin((x - cx) * 0.6f + y * 0.55f);
                float round = std::sqrt(Clamp01(1 - (d / 8.5f) * (d / 8.5f)));
                Rgba c = Mix(FromHex(0x3A2814), FromHex(0xA88850), twist * round);
                img.Blend(x, y, c, cover);
            }
    }
    return img;
}

// The rigging: the yard with its lashings and the top of the mast (drawn at the window's top,
// rows 52..147), and the ship's rail low in the window with the foot of the mast in front of
// it (rows 148..255), so the sea shows over the rail and between its balusters.
Image Rigging() {
    Image img(512, 256);
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < 512; ++x) {
            float r = (y - 80) / 20.0f;
            float grain = 0.1f * Fbm(x * 0.02f, y * 0.3f, 5, 3);
            Rgba c = Mix(FromHex(0x6A4224), FromHex(0x2A170A), Clamp01(0.5f + 0.5f * r + grain));
            img.Blend(x, y, c, Clamp01(20.5f - std::fabs(y + 0.5f - 80)));
        }
    for (int k = 0; k < 6; ++k) {
        const float lx = 40.0f + 86 * k;
        for (int y = 56; y < 104; ++y)
            for (int x = int(lx) - 6; x < int(lx) + 6; ++x) {
                float band = 0.5f + 0.5f * std::sin(y * 1.2f);
                img.Blend(x, y, Mix(FromHex(0x5A4020), FromHex(0xC0A070), band),
                          Clamp01(5.5f - std::fabs(x + 0.5f - lx)));
            }
    }
    // The rail: a cap rail, balusters with the sea between them, a low bulwark.
    for (int y = 182; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            const bool cap = y < 196;
            const bool bulwark = y >= 240;
            const bool baluster = std::fabs(std::fmod(float(x), 64.0f) - 32) < 5;
            if (!cap && !bulwark && !baluster)
                continue;
            Rgba c;
            if (cap) {
                c = Mix(FromHex(0x9A6A3A), FromHex(0x4A2C14), (y - 182) / 14.0f);
            } else if (bulwark) {
                float plank = std::fmod(y - 240.0f, 12.0f) < 1.5f ? 0.6f : 1.0f;
                c = Scale(Mix(FromHex(0x5A3A1E), FromHex(0x3A2210), Fbm(x * 0.01f, y * 0.2f, 9, 3)), plank);
            } else {
                float side = (std::fmod(float(x), 64.0f) - 27) / 10;
                c = Mix(FromHex(0x8A5A30), FromHex(0x3A2210), side);
            }
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
        }
    // The mast through both bands, in front of the yard and the rail, with the parrel that
    // holds the yard to it.
    for (int y = 52; y < 256; ++y)
        for (int x = int(kRiggingMastX - kMastHalf) - 1; x <= int(kRiggingMastX + kMastHalf) + 1; ++x) {
            const float cover = Clamp01(kMastHalf + 0.5f - std::fabs(x + 0.5f - kRiggingMastX));
            Rgba c = SparColour(x + 0.5f, kRiggingMastX, kMastHalf, float(y));
            if (y >= 72 && y < 88)
                c = Mix(FromHex(0x3A2814), FromHex(0x9A8050), 0.5f + 0.5f * std::sin(y * 1.4f + x * 0.3f));
            img.Blend(x, y, c, cover);
        }
    return img;
}

// A soft cumulus in the lower three quarters of a 128 x 128 picture.
Image Cloud() {
    Image img(128, 128);
    const Vec2 puffs[5] = {{40, 92}, {64, 80}, {88, 90}, {54, 102}, {78, 104}};
    const float radii[5] = {22, 28, 22, 20, 20};
    for (int y = 32; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float cover = 0;
            for (int k = 0; k < 5; ++k)
                cover =
                    std::max(cover, Clamp01((radii[k] - Length(Vec2{x + 0.5f, y + 0.5f} - puffs[k])) / 10));
            cover *= Clamp01((118 - y) / 10.0f);
            if (cover > 0) {
                Rgba c = Mix(FromHex(0xFFF4EA), FromHex(0xB8B4C8), Clamp01((y - 70) / 48.0f));
                img.Blend(x, y, c, cover * 0.95f);
            }
        }
    return img;
}

// A sea tile that repeats both ways: deep green-blue with lighter wave crests. The scene lays
// it four times over itself, three of them adding their light, so it is a quarter as bright
// as the sea it makes (which meets the painted sea of the deck picture above the rail).
Image SeaTile() {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float n = Fbm(x / 32.0f, y / 32.0f, 77, 4, 8);
            float crest = Smooth(0.62f, 0.75f, n);
            Rgba c = Mix(Mix(FromHex(0x020A0C), FromHex(0x041418), n), FromHex(0x22322F), 0.6f * crest);
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
        }
    return img;
}

// The deck around the window: the cabin's timber wall on the left with a lantern; in the
// window a dusk sky down to the horizon at row 430 with the sun setting behind the mast's
// side, and the sea from there down (the widget's moving sea takes over behind the rail).
Image Deck() {
    Image img(800, 600);
    constexpr float kHorizon = 430;
    const Vec2 sun{448, 424};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgba c;
            if (x >= 282 && x < 792 && y >= 8 && y < 574) {
                const float sunDistance = Length(Vec2{x + 0.5f, y + 0.5f} - sun);
                if (y < kHorizon) {
                    const float t = (y - 8) / (kHorizon - 8);
                    c = Mix(Mix(FromHex(0x2A4470), FromHex(0x9A7C9C), Smooth(0.15f, 0.7f, t)),
                            FromHex(0xF4C08A), Smooth(0.7f, 1.0f, t));
                    c = Mix(c, FromHex(0xFFE2A8), 0.55f * std::exp(-sunDistance / 60.0f));
                    if (sunDistance < 24)
                        c = Mix(c, FromHex(0xFFF2C8), Clamp01(24.5f - sunDistance));
                } else {
                    const float t = Clamp01((y - kHorizon) / 80.0f);
                    const float swell = Fbm(x * 0.02f, y * 0.25f, 61, 4);
                    c = Mix(FromHex(0x6A7E90), FromHex(0x0C2A3A), Smooth(0.0f, 1.0f, t));
                    c = Mix(c, FromHex(0x143C50), 0.5f * swell * t);
                    // The sun's path on the water: broken gold streaks that widen nearer by.
                    const float spread = 14.0f + 0.9f * (y - kHorizon);
                    const float path = std::exp(-std::pow((x - sun.x) / spread, 2.0f));
                    const float glint = Smooth(0.45f, 0.8f, Fbm(x * 0.05f, y * 0.5f, 67, 3));
                    c = Mix(c, FromHex(0xFFD494), 0.8f * path * glint * (1.0f - 0.6f * t));
                }
            } else {
                float plank = std::fmod(float(x), 47.0f) < 2 ? 0.55f : 1.0f;
                float grain = Fbm(x * 0.05f, y * 0.006f, 13, 4);
                c = Scale(Mix(FromHex(0x5C3A1C), FromHex(0x2E1A0A), grain), plank);
                float lamp = std::exp(-(std::pow((x - 140) / 120.0f, 2) + std::pow((y - 230) / 160.0f, 2)));
                c = Mix(c, FromHex(0xF0B060), 0.35f * lamp);
            }
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
        }
    // The lantern.
    FillShape(
        img,
        [](float x, float y) {
            return SdBox(Vec2{x, y} - Vec2{140, 240}, {18, 28}, 6);
        },
        [](float, float y, float d) {
            return d > -3 ? FromHex(0x3A2A14) : Mix(FromHex(0xFFF0B0), FromHex(0xF09030), (y - 212) / 56);
        });
    return img;
}

} // namespace

Image RenderShipTexture(const std::string& name) {
    if (name == "sail")
        return Sail();
    if (name == "ropes")
        return Ropes();
    if (name == "rigging")
        return Rigging();
    if (name == "cloud")
        return Cloud();
    if (name == "sea")
        return SeaTile();
    return Deck();
}

Image RenderPublisherSplash() {
    return PublisherSplash();
}

Image RenderLogo(bool active) {
    return Logo(active);
}

void WriteShipArt(const std::string& gameDir, const std::string& fsdataDir) {
    WriteJpeg(PublisherSplash(), gameDir + "/textures/Ship/publisher.jpg", 90);
    WritePng(Sail(), gameDir + "/textures/Ship/sail.png");
    WritePng(Ropes(), gameDir + "/textures/Ship/ropes.png");
    WritePng(Rigging(), gameDir + "/textures/Ship/rigging.png");
    WritePng(Cloud(), gameDir + "/textures/Ship/cloud.png");
    WriteJpeg(SeaTile(), gameDir + "/textures/Ship/sea.jpg", 92);
    WriteJpeg(Deck(), gameDir + "/textures/Ship/deck.jpg", 90);
    WritePair(Logo(false), fsdataDir + "/logo_na");
    WritePair(Logo(true), fsdataDir + "/logo_a");
}

} // namespace AssetGen
