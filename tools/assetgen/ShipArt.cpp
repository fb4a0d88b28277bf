// The publisher logo in its two states (written as a picture and the JPEG pair the game reads
// from its parent folder).
#include "Fonts.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"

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

} // namespace

Image RenderPublisherSplash() {
    return PublisherSplash();
}

Image RenderLogo(bool active) {
    return Logo(active);
}

void WriteShipArt(const std::string& gameDir, const std::string& fsdataDir) {
    WriteJpeg(PublisherSplash(), gameDir + "/textures/Ship/publisher.jpg", 90);
    WritePair(Logo(false), fsdataDir + "/logo_na");
    WritePair(Logo(true), fsdataDir + "/logo_a");
}

} // namespace AssetGen
