// The story pages' pictures: the night sea the text stands over; the first plane in front of
// it, two lighthouse columns on a clear picture, so the credits' roll and fishes show between
// them; and the soft arch of light the pages tint in drifting colours (drawn additively, its
// right half here, mirrored for the left).
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <cmath>

namespace AssetGen {

namespace {

constexpr int kPlaneW = 800;
constexpr int kPlaneH = 600;
constexpr int kArchW = 512;
constexpr int kArchH = 1024;
// Where the arch's circle has its centre, counted from the picture's bottom edge, and its size.
constexpr float kArchCentreUp = 170;
constexpr float kArchRadius = 330;
constexpr float kArchBand = 26;

const Rgba kSkyTop = FromHex(0x070B22);
const Rgba kSkyLow = FromHex(0x1F2A5A);
const Rgba kHaze = FromHex(0x6A5A8E);
const Rgba kSeaNear = FromHex(0x04101E);
const Rgba kSeaFar = FromHex(0x15305A);
const Rgba kMoon = FromHex(0xFFF1C8);
const Rgba kStoneLight = FromHex(0x8C8FA6);
const Rgba kStoneDark = FromHex(0x2A2C3E);
const Rgba kFlame = FromHex(0xFFC36A);

constexpr float kHorizon = 390; // image row of the horizon (rows from the top)

Rgba SkyAt(float x, float y) {
    const float t = Clamp01(y / kHorizon);
    Rgba c = Mix(kSkyTop, kSkyLow, t * t);
    c = Mix(c, kHaze, 0.35f * Smooth(0.7f, 1.0f, t));
    const float cloud = Fbm(x / 180.0f, y / 40.0f, 901, 5);
    c = Mix(c, kHaze, 0.18f * Smooth(0.5f, 0.8f, cloud) * t);
    return c;
}

Rgba SeaAt(float x, float y) {
    const float t = Clamp01((y - kHorizon) / (kPlaneH - kHorizon));
    Rgba c = Mix(kSeaFar, kSeaNear, Smooth(0.0f, 1.0f, t));
    // The moon's path on the water, broken by the swell.
    const float swell = Fbm(x / 60.0f, y / (6.0f + 20 * t), 907, 4);
    const float path = std::exp(-std::pow((x - 400) / (30 + 160 * t), 2.0f));
    c = Mix(c, kMoon, 0.55f * path * Smooth(0.55f, 0.8f, swell) * (1 - 0.6f * t));
    return c;
}

// A fluted column with its capital and a flame on top, centred at cx.
void Column(Image& img, float cx) {
    const float top = 150, bottom = kPlaneH, half = 34;
    for (int y = int(top) - 30; y < kPlaneH; ++y)
        for (int x = int(cx - half - 16); x <= int(cx + half + 16); ++x) {
            if (x < 0 || x >= kPlaneW)
                continue;
            const float px = x + 0.5f, py = y + 0.5f;
            const float dx = (px - cx) / half;
            float cover = 0;
            Rgba c;
            if (py >= top + 24 && py < bottom) {
                cover = Clamp01((1 - std::fabs(dx)) * half);
                const float flute = 0.5f + 0.5f * std::cos(dx * 7 * kPi);
                const float light = Clamp01(0.65f - 0.55f * dx) * (0.75f + 0.25f * flute);
                c = Mix(kStoneDark, kStoneLight, light);
            } else if (py >= top && py < top + 24) {
                const float wide = half + 14;
                cover = Clamp01((wide - std::fabs(px - cx)));
                c = Mix(kStoneDark, kStoneLight, 0.8f - 0.5f * ((px - cx) / wide));
            } else if (py < top) {
                // The beacon's flame.
                const float fy = (top - py) / 30.0f;
                const float w = 14 * (1 - fy) * (1 - fy);
                cover = Clamp01(w - std::fabs(px - cx));
                c = Mix(kFlame, kMoon, fy);
            }
            if (cover > 0)
                img.Blend(x, y, c, cover);
        }
    // The beacon's glow.
    for (int y = int(top) - 90; y < int(top) + 60; ++y)
        for (int x = int(cx - 90); x < int(cx + 90); ++x) {
            if (x < 0 || x >= kPlaneW || y < 0)
                continue;
            const float d = Length(Vec2{x + 0.5f - cx, y + 0.5f - (top - 10)});
            img.Add(x, y, kFlame, 0.35f * std::exp(-d * d / 1400.0f));
        }
}

// The night sky and sea, with a dark veil in the middle that keeps the text readable.
Image StoryBack() {
    Image img(kPlaneW, kPlaneH);
    for (int y = 0; y < kPlaneH; ++y)
        for (int x = 0; x < kPlaneW; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Rgba c = py < kHorizon ? SkyAt(px, py) : SeaAt(px, py);
            img.At(x, y) = c;
        }
    // Stars, thinner towards the horizon.
    for (int i = 0; i < 420; ++i) {
        const int x = int(HashFloat(i, 1, 911) * kPlaneW);
        const int y = int(std::pow(HashFloat(i, 2, 911), 1.6f) * (kHorizon - 40));
        const float b = 0.3f + 0.7f * HashFloat(i, 3, 911);
        img.Add(x, y, kMoon, b);
        if (b > 0.85f) {
            for (int k = 1; k <= 2; ++k) {
                const float a = b * (k == 1 ? 0.45f : 0.15f);
                if (x - k >= 0)
                    img.Add(x - k, y, kMoon, a);
                if (x + k < kPlaneW)
                    img.Add(x + k, y, kMoon, a);
                if (y - k >= 0)
                    img.Add(x, y - k, kMoon, a);
                if (y + k < kPlaneH)
                    img.Add(x, y + k, kMoon, a);
            }
        }
    }
    // The moon low over the horizon, behind the text.
    const Vec2 moon{400, 300};
    for (int y = 0; y < int(kHorizon); ++y)
        for (int x = 0; x < kPlaneW; ++x) {
            const float d = Length(Vec2{x + 0.5f, y + 0.5f} - moon);
            if (d < 46)
                img.Blend(x, y, Mix(kMoon, FromHex(0xE8D6A8), Fbm(x / 12.0f, y / 12.0f, 913, 3)),
                          Clamp01(46 - d));
            img.Add(x, y, kMoon, 0.25f * std::exp(-d * d / 9000.0f));
        }
    for (int y = 0; y < kPlaneH; ++y)
        for (int x = 0; x < kPlaneW; ++x) {
            const float dx = (x - 400.0f) / 290.0f, dy = (y - 280.0f) / 200.0f;
            const float veil = 0.45f * std::exp(-(dx * dx + dy * dy) * 1.2f);
            img.Blend(x, y, FromHex(0x02040C), veil);
        }
    return img;
}

// The two columns with their beacons; everything else is clear.
Image StoryPlane() {
    Image img(kPlaneW, kPlaneH);
    Column(img, 74);
    Column(img, 716);
    return img;
}

Image StoryArch() {
    Image img(kArchW, kArchH);
    const Vec2 centre{0, kArchH - kArchCentreUp};
    for (int y = 0; y < kArchH; ++y)
        for (int x = 0; x < kArchW; ++x) {
            const float d = Length(Vec2{x + 0.5f, y + 0.5f} - centre) - kArchRadius;
            const float core = std::exp(-d * d / (2 * kArchBand * kArchBand));
            const float haze = 0.25f * std::exp(-d * d / (2 * 4 * kArchBand * 4 * kArchBand));
            // The arch fades out towards its feet, below the horizon.
            const float up = Smooth(0, 140, centre.y - (y + 0.5f) + 60);
            // Its two halves are tinted apart and meet at the keystone: each fades in from
            // there, so they meet without a seam.
            const float keystone = Smooth(0, 56, x + 0.5f);
            const float v = Clamp01((core + haze) * up * keystone);
            img.Add(x, y, MakeRgb(1, 1, 1), v);
        }
    return img;
}

} // namespace

void WriteStoryArt(const std::string& gameDir) {
    WriteImageByExtension(StoryBack(), DiskPath(gameDir, "textures\\Story\\history_back.jpg"));
    WriteImageByExtension(StoryPlane(), DiskPath(gameDir, "textures\\Story\\history_plane.png"));
    WriteImageByExtension(StoryArch(), DiskPath(gameDir, "textures\\Story\\history_arc.png"));
}

} // namespace AssetGen
