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

// Sailcloth: warm off-white panels sewn every 56 px, darker at the bolt rope, with three brass
// fittings in the top-right corner.
Image Sail() {
    Image img(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 452; ++x) {
            float n = Fbm(x * 0.03f, y * 0.03f, 41, 4);
            float weave = 0.03f * std::sin(x * 1.7f) * std::sin(y * 1.9f);
            Rgba c = Mix(FromHex(0xF2E6CC), FromHex(0xD8C6A0), 0.5f * n + weave);
            float seam = std::fabs(std::fmod(float(x), 56.5f) - 28.0f);
            if (seam > 26.5f)
                c = Scale(c, 0.82f);
            float edge = std::min({float(x), 451.0f - x, float(y), 511.0f - y});
            if (edge < 7)
                c = Mix(FromHex(0xB09870), c, edge / 7);
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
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

// The rigging: a yard with its lashings (drawn at the window's top) and the ship's rail (at
// its bottom). Rows 52..147 and 148..255 of the picture.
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
        for (int y = 100; y < 148; ++y)
            for (int x = int(lx) - 3; x < int(lx) + 3; ++x)
                img.Blend(x, y, FromHex(0x4A3418),
                          Clamp01(2.5f - std::fabs(x + 0.5f - lx - (y - 100) * 0.15f)));
    }
    // The rail: a cap rail on top, balusters with the sea between them, a low bulwark.
    for (int y = 148; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            const bool cap = y < 164;
            const bool bulwark = y >= 232;
            const bool baluster = std::fabs(std::fmod(float(x), 64.0f) - 32) < 6;
            if (!cap && !bulwark && !baluster)
                continue;
            Rgba c;
            if (cap) {
                c = Mix(FromHex(0x9A6A3A), FromHex(0x4A2C14), (y - 148) / 16.0f);
            } else if (bulwark) {
                float plank = std::fmod(y - 232.0f, 12.0f) < 1.5f ? 0.6f : 1.0f;
                c = Scale(Mix(FromHex(0x5A3A1E), FromHex(0x3A2210), Fbm(x * 0.01f, y * 0.2f, 9, 3)), plank);
            } else {
                float side = (std::fmod(float(x), 64.0f) - 26) / 12;
                c = Mix(FromHex(0x8A5A30), FromHex(0x3A2210), side);
            }
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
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

// A sea tile that repeats both ways: deep green-blue with bright wave crests.
Image SeaTile() {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float n = Fbm(x / 32.0f, y / 32.0f, 77, 4, 8);
            float crest = Smooth(0.62f, 0.75f, n);
            Rgba c = Mix(Mix(FromHex(0x051826), FromHex(0x0E3044), n), FromHex(0x6A8C98), 0.6f * crest);
            img.At(x, y) = Rgba{c.r, c.g, c.b, 1};
        }
    return img;
}

// The deck around the window: the cabin's timber wall on the left with a lantern, a dusk sky
// in the window (whose sea, clouds and sail the widget draws) and the frame around it.
Image Deck() {
    Image img(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            Rgba c;
            if (x >= 282 && x < 792 && y >= 8 && y < 574) {
                float t = (y - 8) / 566.0f;
                c = Mix(Mix(FromHex(0x33507E), FromHex(0xE0A27A), Smooth(0.2f, 0.8f, t)), FromHex(0xF6D8A8),
                        Smooth(0.8f, 0.92f, t));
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
