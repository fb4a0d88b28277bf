// The application icon: the title's gold "Z" over the main menu's dusk sea, in an enamel tile
// with the menus' gold rim, and from 48 px up a line of three chips on the water. Each size
// is drawn at its own resolution, so small icons stay sharp instead of being shrunk.
#include "Chips.h"
#include "Fonts.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AssetGen {

namespace {

const Rgba kGold = FromHex(0xE8C36A);
const Rgba kGoldDark = FromHex(0x8A6420);

// Below this size the chips would be a few pixels of noise, so the letter stands alone.
constexpr int kChipsFrom = 48;

struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive
};

// The box of the pixels that are clearly covered, for centring a letter by its ink rather
// than by its line box.
Bounds InkBounds(const Image& img, float threshold) {
    Bounds b{img.Width(), img.Height(), 0, 0};
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.AlphaAt(x, y) > threshold) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x1 <= b.x0)
        return {0, 0, img.Width(), img.Height()};
    return b;
}

// The menu's dusk: night blue overhead turning to rose and amber at the horizon, the sun
// on it, and the darkening sea with the sun's path. `t` runs 0..1 from the tile's top to
// its bottom; `u` -1..1 across it.
Rgba DuskPixel(float u, float t, float horizon, float size) {
    if (t < horizon) {
        float h = t / horizon;
        Rgba c = Mix(FromHex(0x0C1436), FromHex(0x2E3C7A), Smooth(0.0f, 0.55f, h));
        c = Mix(c, FromHex(0x9A5A7A), Smooth(0.45f, 0.85f, h));
        c = Mix(c, FromHex(0xF2A860), Smooth(0.75f, 1.0f, h));
        float sun = Length({u, (t - horizon) * 2.4f});
        c = Mix(c, FromHex(0xFFC880), 0.6f * std::exp(-sun * sun / 0.08f));
        c = Mix(c, FromHex(0xFFF0C8), Clamp01((0.2f - sun) * size * 0.5f));
        return c;
    }
    float depth = (t - horizon) / (1 - horizon);
    Rgba c = Mix(FromHex(0x3A3A6A), FromHex(0x081838), Smooth(0.0f, 1.0f, depth));
    // Bright crests that widen towards the viewer, gathered in the sun's path.
    float waves = std::sin(depth * depth * 60.0f + 2.0f * std::sin(u * 7.0f + depth * 11.0f));
    float path = std::exp(-u * u / (0.02f + 0.25f * depth * depth));
    c = Mix(c, FromHex(0x5A70B0), 0.25f * Smooth(0.6f, 1.0f, waves));
    c = Mix(c, FromHex(0xFFD8A0), 0.8f * path * Smooth(0.3f, 0.95f, waves) * (1.1f - depth));
    return c;
}

constexpr float kMargin = 0.04f; // of the size, round the tile
constexpr float kCorner = 0.2f;  // corner radius, of the size

// Signed distance to the tile's outline, negative inside.
float TileDistance(float s, Vec2 p) {
    return SdBox(p - Vec2{s / 2, s / 2}, {s / 2 - s * kMargin, s / 2 - s * kMargin}, s * kCorner);
}

void DrawTile(Image& img) {
    const float s = static_cast<float>(img.Width());
    const Vec2 centre{s / 2, s / 2};
    const float margin = s * kMargin;
    const Vec2 half{s / 2 - margin, s / 2 - margin};
    const float radius = s * kCorner;
    const float rim = std::max(1.0f, s * 0.035f);
    const float horizon = s >= kChipsFrom ? 0.6f : 0.66f;
    if (s >= 32) {
        // A soft shadow below the tile, as under the menus' plates.
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - centre - Vec2{0, s * 0.012f}, half, radius);
            },
            [&](float, float, float d) {
                return Rgba{0, 0, 0, 0.45f * Clamp01(-d / (s * 0.02f))};
            });
    }
    FillShape(
        img,
        [&](float x, float y) {
            return TileDistance(s, {x, y});
        },
        [&](float x, float y, float d) {
            float t = Clamp01((y - margin) / (2 * half.y));
            if (d > -rim) {
                // Gold rim, lit from above.
                Rgba c = Mix(kGold, kGoldDark, t * 0.8f);
                return Mix(c, FromHex(0xFFF2C0), 0.5f * Smooth(-rim, -rim * 0.5f, -d) * (1 - t));
            }
            Rgba c = DuskPixel((x - centre.x) / half.x, t, horizon, s);
            if (s >= 64 && t < 0.3f && HashFloat(static_cast<int>(x), static_cast<int>(y), 91) > 0.996f)
                c = Mix(c, FromHex(0xFFFFFF), 0.7f * (1 - t / 0.3f));
            // Inner shade along the rim, so the scene sits inside the frame.
            return Scale(c, 0.75f + 0.25f * Smooth(-rim - 1, -rim - s * 0.06f, d));
        });
}

void DrawLetter(Image& img, float centreY, float height) {
    const float s = static_cast<float>(img.Width());
    // The title's look (MenuArt.cpp), scaled from its 84-pixel face.
    const float k = height / 84.0f;
    FontStyle style{"",
                    "DejaVuSerif-Bold.ttf",
                    static_cast<int>(std::lround(height)),
                    FromHex(0xFFFBEA),
                    FromHex(0xF0B848),
                    std::max(0.8f, 3.5f * k),
                    {0.16f, 0.06f, 0.02f, 0.95f},
                    s >= 32 ? 12.0f * k : 0.0f,
                    {1.0f, 0.7f, 0.3f, 0.5f},
                    static_cast<int>(std::lround(3 * k)),
                    static_cast<int>(std::lround(5 * k)),
                    static_cast<int>(std::lround(4 * k)),
                    s >= 32 ? 0.55f : 0.0f};
    Image letter = RenderTextLine(style, "Z");
    Bounds ink = InkBounds(letter, 0.5f);
    int dx = static_cast<int>(std::lround(s / 2 - (ink.x0 + ink.x1) / 2.0f));
    int dy = static_cast<int>(std::lround(centreY - (ink.y0 + ink.y1) / 2.0f));
    // The glow and shadow stay on the tile: outside it the desktop shows.
    Image layer(img.Width(), img.Height());
    layer.Draw(letter, dx, dy);
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x) {
            float inside = Clamp01(0.5f - TileDistance(s, {x + 0.5f, y + 0.5f}));
            Rgba& p = layer.At(x, y);
            p = {p.r * inside, p.g * inside, p.b * inside, p.a * inside};
        }
    img.Draw(layer, 0, 0);
}

} // namespace

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Image RenderIcon(int size) {
    if (size < 16 || size > 1024)
        throw std::runtime_error("icon size out of range: " + std::to_string(size));
    Image img(size, size);
    DrawTile(img);
    const float s = static_cast<float>(size);
    if (size < kChipsFrom) {
        DrawLetter(img, s * 0.5f, s * 0.84f);
        return img;
    }
    DrawLetter(img, s * 0.38f, s * 0.66f);
    // A line of three on the water: the move the whole game is about.
    const float scale = s / 200.0f;
    const int colours[3] = {2, 0, 1}; // blue diamond, red circle, green square
    for (int i = 0; i < 3; ++i)
        DrawChipAt(img, colours[i], s * (0.27f + 0.23f * i), s * 0.77f, scale);
    return img;
}

void WriteIcons(const std::string& hicolorDir) {
    for (int size : IconSizes()) {
        std::string n = std::to_string(size);
        WritePng(RenderIcon(size), hicolorDir + "/" + n + "x" + n + "/apps/zephyra.png");
    }
}

} // namespace AssetGen
