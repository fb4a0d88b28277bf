// The artefact shield: a round bronze shield at dusk with seven enamelled places around a
// golden boss, a gem socket in each place, the gems themselves, the glow of a lit gem, the
// parchment the artefacts' stories are written on, and the rays (shared with the main menu).
// The places follow the shield's hit outlines exactly, so pointing matches the picture.
#include "GemArt.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace AssetGen {

namespace {

// Paints the shield screen's pictures procedurally and serves them through one table of id, path
// and paint function. Painting works in an 800 by 600 space with y downwards, so outlines and gem
// corners given with y upwards are flipped first. Shapes are signed distances, negative inside,
// and each fill is laid over the ones before it, which makes the order of the fills part of the
// picture. RenderShieldTexture, WriteShieldArt and ShieldResourceText all walk the same table, so
// an entry added there is rendered, written to disk and listed together; the rays sit in a second
// table that the resource text leaves out.
const Rgba kGold = FromHex(0xE8C36A);
const Rgba kGoldDark = FromHex(0x8A6420);

// Noise, scaling and highlights can push a channel outside 0..1; this brings all four back before
// the colour is used.
Rgba Clamped(Rgba c) {
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
    return c;
}

// The places of the seven artefacts and the gems' lower-left corners, in the engine's drawing
// space (y upwards), as the shield widget uses them.
const std::vector<Vec2> kPlaces[kGemCount] = {{{698, 430}, {752, 387}, {726, 355}, {605, 375}, {599, 388}},
                                              {{603, 365}, {716, 342}, {673, 280}, {589, 349}},
                                              {{577, 340}, {664, 266}, {622, 192}, {540, 254}},
                                              {{519, 265}, {559, 346}, {536, 360}, {441, 318}},
                                              {{373, 358}, {407, 405}, {528, 383}, {528, 371}, {424, 330}},
                                              {{421, 425}, {538, 397}, {550, 401}, {523, 474}, {447, 468}},
                                              {{567, 402}, {584, 399}, {677, 446}, {633, 482}, {552, 477}}};
const Vec2 kGemCorners[kGemCount] = {{598, 350}, {589, 274}, {538, 190}, {440, 263},
                                     {373, 328}, {420, 393}, {552, 398}};
// Used both to find the socket centres and to size the painted gems, so the two stay in step when
// it changes.
constexpr int kGemSize = 48;
// Where the places meet (y down), and the shield around them.
const Vec2 kHub{565, 225};
constexpr float kShieldRadius = 212;

// Flips y for the 600-row picture: (698, 430) becomes (698, 170). The order of the points is kept,
// but the flip reverses their winding.
std::vector<Vec2> ToPicture(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    for (Vec2 p : points)
        out.push_back({p.x, 600 - p.y});
    return out;
}

// Goes from the lower-left corner to the middle, with y turned downwards. Slot 0: x = 598 + 24 =
// 622, y = 600 - 350 - 24 = 226.
Vec2 GemCentre(int slot) {
    return {kGemCorners[slot].x + kGemSize / 2.0f, 600 - kGemCorners[slot].y - kGemSize / 2.0f};
}

// Paints from back to front: sky, shadow, bronze disc, rivets, places, sockets, boss. Moving a
// step changes what covers what.
Image ShieldBackground() {
    Image img(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            Rgba c = Mix(FromHex(0x1A1436), FromHex(0x070A1C), Smooth(0, 600, py));
            c = Mix(c, FromHex(0x3A2244), 0.35f * Fbm(px / 160.0f, py / 120.0f, 501, 4));
            // A warm glow behind the shield.
            float r = Length(Vec2{px, py} - kHub);
            // The max keeps the glow at its full 0.45 out to 150 px from the hub; beyond that it
            // falls off, to about 0.17 at 270 px. Most of the full part is hidden under the
            // shield.
            c = Mix(c, FromHex(0xC07A3A), 0.45f * std::exp(-std::pow(std::max(0.0f, r - 150) / 120.0f, 2)));
            float star = HashFloat(x, y, 503);
            if (star > 0.9978f)
                c = Mix(c, FromHex(0xFFF4E0), 0.7f * (1 - py / 600));
            img.Blend(x, y, Clamped(c), 1);
        }
    // Shadow, rim and the hammered bronze face.
    FillShape(
        img,
        [](float x, float y) {
            // Shifted right and down and 4 px larger than the shield, so the shadow shows about 18
            // px past the lower-right edge and stays hidden at the upper left.
            return SdCircle(Vec2{x, y} - kHub - Vec2{8, 12}, kShieldRadius + 4);
        },
        [](float, float, float d) {
            // The shadow is clear at its own edge and reaches its full 0.6 only 14 px inside,
            // which gives it a soft border.
            return Rgba{0, 0, 0, 0.6f * Clamp01(-d / 14)};
        });
    FillShape(
        img,
        [](float x, float y) {
            return SdCircle(Vec2{x, y} - kHub, kShieldRadius);
        },
        [](float x, float y, float d) {
            Vec2 q = Vec2{x, y} - kHub;
            float inside = -d;
            // Light comes from the upper left. On that side of the rim q.x + q.y is about -300,
            // giving 0.99; on the opposite side it gives 0.11, so the divisor spreads nearly the
            // whole range across the shield.
            float lit = Clamp01(0.55f - (q.x + q.y) / (3.2f * kShieldRadius));
            if (inside < 14) {
                // The gilt rim, bevelled.
                float bevel = std::cos(inside / 14 * kPi);
                // The bevel term runs from +0.3 at the outer edge to -0.3 at the inner one, so the
                // rim looks rounded on top of the overall light.
                return Clamped(Mix(kGoldDark, kGold, Clamp01(0.4f + 0.6f * lit + 0.3f * bevel)));
            }
            float hammer = Fbm(x / 7.0f, y / 7.0f, 511, 3);
            Rgba bronze = Mix(FromHex(0x5A3418), FromHex(0xC88A48), lit);
            // The noise varies with position only, so the hammering is the same in every run.
            bronze = Scale(bronze, 0.85f + 0.3f * hammer);
            // Concentric turning marks.
            bronze = Scale(bronze, 0.96f + 0.04f * std::sin(Length(q) * 0.9f));
            // Pixels 14 to 18 px in from the edge form a dark groove that sets the rim off from
            // the face.
            if (inside < 18)
                bronze = Scale(bronze, 0.6f);
            return Clamped(bronze);
        });
    // Rivets along the rim.
    for (int i = 0; i < 28; ++i) {
        float a = 2 * kPi * i / 28;
        // Starts at the top and goes clockwise, since y points down: i = 7 lies at the right.
        // Radius 212 - 7 = 205 is the middle of the 14 px rim.
        Vec2 c = kHub + Vec2{std::sin(a), -std::cos(a)} * (kShieldRadius - 7);
        FillShape(
            img,
            [&](float x, float y) {
                return SdCircle(Vec2{x, y} - c, 3.2f);
            },
            [&](float x, float y, float) {
                return Mix(FromHex(0xFFF0C0), kGoldDark, Clamp01((x - c.x + y - c.y) / 6 + 0.5f));
            });
    }
    // The seven places: sunk into the bronze, lined with dark enamel, edged in gold.
    for (int slot = 0; slot < kGemCount; ++slot) {
        std::vector<Vec2> place = ToPicture(kPlaces[slot]);
        FillShape(
            img,
            [&](float x, float y) {
                // Subtracting 4 grows the outline by 4 px all round and rounds its corners.
                return SdPolygon({x, y}, place) - 4;
            },
            [&](float x, float y, float d) {
                // The outermost 3 px are gold. Because of the growth, this edge lies 1 to 4 px
                // outside the hit outline, and the enamel fills everything within.
                if (d > -3)
                    return Mix(kGold, kGoldDark, Clamp01((y - kHub.y) / 200 + 0.5f));
                Rgba enamel = Mix(FromHex(0x2A1030), FromHex(0x12081E), Clamp01((x + y) / 1200));
                // The upper-left inner edge lies in shadow, the lower-right catches light.
                Vec2 q = Vec2{x, y} - kHub;
                // The highlight rises over the last 11 px before the gold edge. Its direction is
                // measured from the hub, not from the middle of the place, so places well to the
                // upper left get none and those to the lower right get the full 0.4.
                enamel = Mix(enamel, FromHex(0x6A3A5A),
                             0.4f * Smooth(-14, -3, d) * Clamp01((q.x + q.y) / 200 + 0.5f));
                // The slot number goes into the seed so that the places do not share one grain.
                enamel = Scale(enamel, 0.9f + 0.1f * Fbm(x / 9.0f, y / 9.0f, 521 + slot, 2));
                return enamel;
            });
    }
    // Gem sockets.
    for (int slot = 0; slot < kGemCount; ++slot) {
        Vec2 c = GemCentre(slot);
        FillShape(
            img,
            [&](float x, float y) {
                // Taking the absolute distance to a circle of radius 25 and subtracting 3 leaves a
                // ring from 22 to 28 px.
                return std::fabs(SdCircle(Vec2{x, y} - c, 25)) - 3;
            },
            [&](float x, float y, float) {
                return Mix(FromHex(0xFFF0C0), kGoldDark, Clamp01((x - c.x + y - c.y) / 50 + 0.5f));
            });
        FillShape(
            img,
            [&](float x, float y) {
                // Fills the hole of the ring exactly. A 48 px gem picture centred here reaches 24
                // px to each side, so it overlaps the ring by 2 px.
                return SdCircle(Vec2{x, y} - c, 22);
            },
            [](float, float, float) { return FromHex(0x0C0810); });
    }
    // The golden boss where the places meet: a sun with sixteen rays.
    FillShape(
        img,
        [](float x, float y) {
            // Comes after the places because their nearest tip, about 30 px from the hub and grown
            // by 4, reaches in under the star's points.
            return SdPolygon(Vec2{x, y} - kHub, StarPolygon(16, 30, 22));
        },
        [](float x, float y, float) {
            return Mix(FromHex(0xFFF2C0), kGoldDark, Clamp01((x - kHub.x + y - kHub.y) / 60 + 0.5f));
        });
    FillShape(
        img,
        [](float x, float y) {
            return SdCircle(Vec2{x, y} - kHub, 16);
        },
        [](float x, float y, float) {
            return Mix(FromHex(0xFFE8A0), FromHex(0xA0701C), Clamp01((x - kHub.x + y - kHub.y) / 32 + 0.5f));
        });
    return img;
}

// The parchment: a sheet with rolled ends, warm and a little stained.
Image Parchment() {
    const int w = 330, h = 512;
    Image img(w, h);
    // Negative inside the sheet. The half width sways between 139 and 145 px down the page, while
    // top and bottom are cut straight at rows 30 and 482.
    auto sheet = [](float x, float y) {
        float wave = 3 * std::sin(y / 37.0f);
        return std::max(std::fabs(x - 165) - (142 + wave), std::fabs(y - 256) - 226);
    };
    // The same outline moved 5 px right and 6 px down; it must be filled before the sheet, which
    // then covers all but the offset border.
    FillShape(
        img, [&](float x, float y) { return sheet(x - 5, y - 6); },
        [](float, float, float d) {
            return Rgba{0, 0, 0, 0.45f * Clamp01(-d / 8)};
        });
    FillShape(img, sheet, [](float x, float y, float d) {
        Rgba c = Mix(FromHex(0xF2DEB0), FromHex(0xD8B880), Fbm(x / 60.0f, y / 60.0f, 531, 4));
        c = Mix(c, FromHex(0x9A6A3A), 0.35f * Smooth(-18, 0, d));
        // Only noise above 0.62 stains the sheet, so the blotches stay scattered.
        c = Mix(c, FromHex(0xB08050), 0.25f * Smooth(0.62f, 0.8f, Fbm(x / 25.0f, y / 25.0f, 533, 3)));
        return c;
    });
    // The rolls at both ends.
    for (float cy : {22.0f, 490.0f}) {
        // The rolls span rows 8 to 36 and 476 to 504, so they hide the straight cut ends of the
        // sheet and must be drawn after it.
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox({x - 165, y - cy}, {156, 14}, 13);
            },
            [&](float, float y, float) {
                float t = (y - (cy - 14)) / 28;
                // Zero at the top and bottom of the roll and 1 in its middle, which shades it like
                // a cylinder.
                float round = std::sin(t * kPi);
                return Clamped(Mix(FromHex(0x8A5A2A), FromHex(0xF4E2B8), round * 0.9f));
            });
    }
    return img;
}

// A vertical beam for additive drawing, its foot at the bottom of the picture.
Image Beam(int w, int h, float spread, float taper) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = 1 - (y + 0.5f) / h; // 0 at the foot
            // The beam widens upwards, from 0.35 to 1.35 times spread. With spread 9 that is about
            // 3 px at the foot and 12 px at the top.
            float dx = (x + 0.5f - w / 2.0f) / (spread * (0.35f + t));
            // Brightness is full at the foot and fades to nothing at the top; a larger taper makes
            // it fade sooner.
            float v = std::exp(-dx * dx) * std::pow(1 - t, taper);
            // Where there is no light the pixel is opaque black, which adds nothing when drawn
            // additively, so the picture needs no alpha and can be a JPEG.
            img.At(x, y) = {v, v * 0.96f, v * 0.88f, 1};
        }
    return img;
}

Image RoundGlow() {
    const int s = 256;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            Vec2 q{x + 0.5f - s / 2.0f, y + 0.5f - s / 2.0f};
            float r = Length(q) / (s / 2.0f);
            float a = std::atan2(q.y, q.x);
            float core = std::exp(-r * r * 9);
            // The absolute cosine of four times the angle peaks every 45 degrees, giving eight
            // rays, and the high power makes them thin. The factor 1 - r ends them at the
            // picture's edge, and the clamp keeps the corners, where r exceeds 1, from going
            // negative.
            float rays = std::pow(std::fabs(std::cos(a * 4)), 24.0f) * Clamp01(1 - r) * 0.45f;
            // Core, rays and halo add up to more than 1 near the centre, so the sum is clamped.
            float v = Clamp01(core + rays + 0.25f * Clamp01(1 - r) * Clamp01(1 - r));
            img.At(x, y) = {v, v * 0.95f, v * 0.85f, 1};
        }
    return img;
}

// The glow of a lit gem: a soft star in white, tinted by the shield.
Image GemLight() {
    const int s = 64;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            Vec2 q{x + 0.5f - s / 2.0f, y + 0.5f - s / 2.0f};
            float r = Length(q) / (s / 2.0f);
            // The first term is the upright arm, the second the level one; together they make a
            // four-pointed star.
            float cross = std::exp(-std::fabs(q.x) / 2.5f) + std::exp(-std::fabs(q.y) / 2.5f);
            float a = Clamp01(std::exp(-r * r * 6) + 0.6f * cross * Clamp01(1 - r));
            // Colour equals coverage, that is, white already multiplied by its alpha.
            img.At(x, y) = {a, a, a, a};
        }
    return img;
}

// One picture to produce. Holding a function instead of an image lets the tables be built and
// searched without painting anything.
struct ShieldTexture {
    std::string id, path;
    std::function<Image()> paint;
};

// Indexed by the gem number given to GemPicture, and used in both id and file name: 0 gives
// "GoldGem" and gem_Gold.png. Reordering would put the names on the wrong gems.
const char* kSlotNames[kGemCount] = {"Gold", "Sky", "Sun", "Water", "Weapon", "Grass", "Fire"};

// Built once on first use. The gem lambdas capture g by value because they run long after the loop
// has ended.
const std::vector<ShieldTexture>& ShieldTextures() {
    static const std::vector<ShieldTexture> items = [] {
        std::vector<ShieldTexture> v;
        v.push_back({"ShieldBackground", "textures\\Shield\\shield.jpg", ShieldBackground});
        for (int g = 0; g < kGemCount; ++g)
            v.push_back({std::string(kSlotNames[g]) + "Gem",
                         "textures\\Shield\\gem_" + std::string(kSlotNames[g]) + ".png",
                         [g] { return GemPicture(g, kGemSize); }});
        v.push_back({"ShieldGemLight", "textures\\Shield\\gem_light.png", GemLight});
        v.push_back({"Pergament", "textures\\Shield\\parchment.png", Parchment});
        return v;
    }();
    return items;
}

// Pictures the screens load by path: the rays.
const std::vector<ShieldTexture>& RayPictures() {
    static const std::vector<ShieldTexture> items = {
        {"", "textures\\Shield\\ray.jpg", [] { return Beam(64, 256, 9, 1.4f); }},
        {"", "textures\\Shield\\ray1.jpg", [] { return Beam(32, 256, 4, 2.2f); }},
        {"", "textures\\Shield\\ray2.jpg", RoundGlow},
    };
    return items;
}

} // namespace

// Accepts an exact id or an exact table path, backslashes included: "Pergament" and its
// parchment.png path give the same picture. Rays are found by path only. Each call paints afresh,
// and an unknown name throws.
Image RenderShieldTexture(const std::string& idOrPath) {
    for (const ShieldTexture& t : ShieldTextures())
        if (t.id == idOrPath || t.path == idOrPath)
            return t.paint();
    for (const ShieldTexture& t : RayPictures())
        if (t.path == idOrPath)
            return t.paint();
    throw std::runtime_error("no shield picture " + idOrPath);
}

void WriteShieldArt(const std::string& gameDir) {
    for (const ShieldTexture& t : ShieldTextures())
        WriteImageByExtension(t.paint(), DiskPath(gameDir, t.path));
    for (const ShieldTexture& t : RayPictures())
        WriteImageByExtension(t.paint(), DiskPath(gameDir, t.path));
    WriteArtefactArt(gameDir);
}

// Only returns the text; the caller decides where it goes. Ids and paths are inserted without XML
// escaping, so table entries must not contain quotes, ampersands or angle brackets.
std::string ShieldResourceText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    x << "<!-- The artefact shield's pictures (tools/assetgen/ShieldArt.cpp; regenerate with\n"
         "     \"zephyra_assetgen - resource-file shield\"). Uploaded with the shield's layer. -->\n";
    x << "<Resources>\n  <Textures2D>\n";
    for (const ShieldTexture& t : ShieldTextures())
        x << "    <texture2D id=\"" << t.id << "\" path=\"" << t.path
          << "\" group=\"Shield\" upload=\"false\"/>\n";
    x << "  </Textures2D>\n</Resources>\n";
    return x.str();
}

} // namespace AssetGen
