// The living main menu: the sea at dusk seen from below its surface (the menu's background),
// the sunken colonnade, the seabed in front, the seaweed, the fishes, the country gems, the
// high-score panel, the player's name plate and the screensaver shots. The palette is the one
// of the title scene: warm gold and rose where the low sun reaches, violet, then deep blue.
#include "Fonts.h"
#include "GemArt.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace AssetGen {

namespace {

// Paints the main menu's pictures pixel by pixel and writes both the image files and the XML that
// declares them. One table, built on first use, ties each id to a file name and a paint function;
// rendering by id, listing, writing and the XML all walk it, so they agree on ids and order. A
// paint function starts from a blank Image and layers shapes back to front, so later calls cover
// earlier ones. FillShape takes a distance function, negative inside the shape, and a shading
// function that receives that distance as d, used for rims and edges. Colours handed to Blend and
// FillShape carry plain alpha, while pixels reached through At hold colour already multiplied by
// alpha.
const Rgba kGold = FromHex(0xE8C36A);
const Rgba kGoldDark = FromHex(0x8A6420);
const Rgba kGoldLight = FromHex(0xFFF2C0);

// Scaling by light or grain can push a channel past 1, so shading code passes its result through
// here before the pixel is stored.
Rgba Clamped(Rgba c) {
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
    return c;
}

// ---- The sea ----

// Water colour by depth (y down, 0..600): the lit surface, rose, violet, deep blue.
Rgba WaterColour(float y) {
    // Each mix starts from the result of the one before, so their order matters. The ranges
    // overlap slightly to hide the seams: at y 300, t is 0.5, the first two blends are complete,
    // the third is about halfway and the last has not begun.
    float t = y / 600.0f;
    Rgba c = Mix(FromHex(0xF4B070), FromHex(0xB0607A), Smooth(0.0f, 0.13f, t));
    c = Mix(c, FromHex(0x3C3C86), Smooth(0.1f, 0.36f, t));
    c = Mix(c, FromHex(0x172A62), Smooth(0.32f, 0.66f, t));
    c = Mix(c, FromHex(0x081634), Smooth(0.62f, 0.98f, t));
    return c;
}

// Slanting shafts of evening light from the surface.
float Shafts(float x, float y) {
    const float slant = 0.28f;
    // Points with equal u lie on one slanted line, moving 28 pixels to the right for every 100
    // down. The second noise coordinate is fixed, so brightness varies across the shafts and not
    // along them; only the fade below dims them with depth, to about 37% at y 260.
    float u = x - (y * slant);
    float band = Fbm(u / 70.0f, 0.5f, 211, 3);
    float shaft = Smooth(0.52f, 0.78f, band);
    float fade = std::exp(-y / 260.0f);
    return shaft * fade;
}

// The wavy underside of the surface: bright threads that thin out with depth.
float Caustics(float x, float y) {
    float n = Fbm(x / 46.0f + 0.3f * std::sin(y / 9.0f), y / 14.0f, 223, 3);
    // The eighth power turns the zero crossings of the sine into thin lines: where the sine is 0
    // the value is 1, at 0.1 it is about 0.43 and at 0.5 it is nearly nothing.
    float line = std::pow(1.0f - std::fabs(std::sin(n * 9.0f)), 8.0f);
    return line * std::exp(-y / 34.0f);
}

// The result is an opaque background: each pixel is blended once with full coverage before the
// hills and the name go on top. That suits its .jpg file name, as JPEG has no alpha channel.
Image MenuSea() {
    Image img(800, 600);
    const Vec2 sun{600, 12};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            Rgba c = WaterColour(py);
            c = Mix(c, FromHex(0xFFD8A0), 0.34f * Shafts(px, py));
            c = Mix(c, FromHex(0xFFF0D0), 0.55f * Caustics(px, py));
            // The low sun through the surface, a soft bright blur.
            float r = Length({(px - sun.x) * 0.8f, py - sun.y});
            // Two falloffs make up the sun: a tight one in r squared that is down to 37% at about
            // 51 pixels, and a wide, weaker one that reaches 37% at 140. Scaling x by 0.8 before
            // taking the length stretches both sideways.
            c = Mix(c, FromHex(0xFFE6B0), 0.75f * std::exp(-r * r / 2600.0f));
            c = Mix(c, FromHex(0xFFC880), 0.3f * std::exp(-r / 140.0f));
            // Specks drifting in the water.
            float speck = HashFloat(x, y, 233);
            // The hash depends on the pixel and a fixed seed, so the specks stay in the same
            // places on each run. The depth test keeps them out of the bright surface, and their
            // strength falls from about 0.3 near y 90 to 0.05 at the bottom.
            if (speck > 0.9975f && py > 90)
                c = Mix(c, FromHex(0xC8D8FF), 0.35f * (1 - py / 700));
            img.Blend(x, y, Clamped(c), 1);
        }
    // Far hills of the seabed, lost in the blue.
    FillShape(
        img,
        [](float x, float y) {
            // The fill covers what lies below the ridge, where ridge - y is negative. This is a
            // vertical gap and not a true distance, which is good enough for such gentle slopes.
            float ridge = 468 + 22 * std::sin(x / 83.0f + 1.1f) + 16 * Fbm(x / 40.0f, 3, 241, 3);
            return ridge - y;
        },
        [](float, float y, float) { return Mix(FromHex(0x142650), FromHex(0x0C1838), Smooth(460, 560, y)); });
    // The name, as on the title scene, with a quiet line under it.
    FontStyle title{"",
                    "DejaVuSerif-Bold.ttf",
                    80,
                    FromHex(0xFFFBEA),
                    FromHex(0xF0B848),
                    3.5f,
                    {0.16f, 0.06f, 0.02f, 0.95f},
                    12.0f,
                    {1.0f, 0.7f, 0.3f, 0.45f},
                    3,
                    5,
                    4,
                    0.55f};
    Image name = RenderTextLine(title, "Zephyra");
    // The picture is centred by its rendered size, so a change of font or text keeps the middle at
    // x 400 and y 62.
    img.Draw(name, (800 - name.Width()) / 2, 62 - name.Height() / 2);
    return img;
}

// ---- The sunken colonnade: a band along the seabed, pale stone the light plays over ----

void Column(Image& img, float x, float base, float height, float radius, float broken, uint32_t seed) {
    const Rgba stone = FromHex(0xC8D0E8);
    const float top = base - height;
    // The outline is the overlap of three limits: the shaft's sides, its top and its base. Because
    // y grows downwards, adding snap lowers the top edge, by 0 to broken pixels, so broken 10
    // bites at most 10 pixels out of the shaft. The seed shifts the teeth so that neighbouring
    // columns differ.
    auto body = [&](float px, float py) {
        // A broken top edge: jagged where the shaft snapped.
        float snap = broken > 0 ? broken * (0.5f + 0.5f * std::sin(px * 0.7f + float(seed))) : 0;
        return std::max(std::fabs(px - x) - radius, std::max(top + snap - py, py - base));
    };
    FillShape(img, body, [&](float px, float py, float) {
        // Pixels on the soft edge may lie slightly outside the shaft, so across can go a little
        // past -1 or 1.
        float across = (px - x) / radius; // -1..1
        // Flutes and a round shading lit from the upper left.
        float flute = 0.88f + 0.12f * std::cos(across * kPi * 4);
        // Full light falls on the axis, 0.73 on the left edge and 0.37 on the right. The max keeps
        // the square root from a negative argument, and so from NaN, when across is past the edge.
        float round = 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1 - across * across)) - 0.18f * across;
        float grain = 0.9f + 0.1f * Fbm(px / 6.0f, py / 30.0f, seed, 2);
        Rgba c = Scale(stone, flute * round * grain);
        // Deeper blue towards the foot.
        c = Mix(c, FromHex(0x28386A), 0.45f * Smooth(top, base, py));
        return Clamped(c);
    });
    // The value broken doubles as the switch: 0 gives a straight top with a capital, anything
    // above 0 a jagged top without one.
    if (broken <= 0) {
        // A capital on an unbroken column.
        FillShape(
            img,
            [&](float px, float py) {
                // The sizes are half extents, so the capital runs from 13 pixels above top to 1
                // below it. That one pixel of overlap closes the seam with the shaft.
                return SdBox({px - x, py - (top - 6)}, {radius + 9, 7}, 2);
            },
            [&](float px, float, float) {
                return Clamped(Scale(stone, 0.9f - 0.15f * (px - x) / (radius + 9)));
            });
    }
    // Its plinth.
    FillShape(
        img,
        [&](float px, float py) {
            // Drawn last, the plinth covers the foot of the shaft, from 9 pixels above base to 1
            // below.
            return SdBox({px - x, py - (base - 4)}, {radius + 6, 5}, 1);
        },
        [&](float, float, float) { return Clamped(Scale(stone, 0.55f)); });
}

Image Colonnade() {
    // The picture begins transparent and the gaps between the stones stay so, which lets whatever
    // is drawn behind it show through.
    Image img(800, 256);
    // Left: three columns, one whole with its architrave fragment, two broken.
    Column(img, 40, 232, 190, 15, 0, 301);
    Column(img, 110, 240, 120, 14, 10, 303);
    Column(img, 172, 246, 64, 13, 8, 305);
    // The fallen lintel between them.
    FillShape(
        img,
        [](float x, float y) {
            return SdBox(Vec2{x - 58, y - 36}, {52, 9}, 2);
        },
        [](float x, float, float) { return Clamped(Scale(FromHex(0xC8D0E8), 0.75f - 0.002f * x)); });
    // Right: a temple corner with a pediment.
    for (int i = 0; i < 3; ++i)
        Column(img, 640 + 58.0f * i, 236, 150, 14, 0, 311 + i);
    FillShape(
        img,
        [](float x, float y) {
            // The beam spans x 602 to 794 and y 61 to 79. The three columns have their top at 86
            // and capitals from 73 to 87, so the beam overlaps the capitals by 6 pixels; changing
            // the columns' height means moving it too.
            return SdBox(Vec2{x - 698, y - 70}, {96, 9}, 1);
        },
        [](float, float, float) { return Clamped(Scale(FromHex(0xC8D0E8), 0.8f)); });
    FillShape(
        img,
        [](float x, float y) {
            // The lower edge at y 62 dips one pixel into the beam, whose top is at 61. The right
            // side stands on the picture's border at x 800, so the gable looks cut off there.
            return SdPolygon({x, y}, {{600, 62}, {800, 62}, {800, 12}, {700, 20}});
        },
        [](float x, float y, float) {
            return Clamped(Mix(Scale(FromHex(0xC8D0E8), 0.85f), FromHex(0x4A5A8A),
                               Clamp01((y - 12) / 60) * 0.3f + 0.001f * (x - 600)));
        });
    Column(img, 560, 248, 46, 12, 7, 321);
    // Drums of a fallen column on the floor.
    for (int i = 0; i < 3; ++i) {
        // Each drum is 28 pixels wide at a spacing of 34, which leaves gaps of 6. The middle one
        // sits 4 pixels higher to break the row.
        Vec2 c{300 + 34.0f * i, 244 - (i == 1 ? 4.0f : 0.0f)};
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - c, {14, 11}, 4);
            },
            [&](float x, float, float) {
                return Clamped(Scale(FromHex(0xC8D0E8), 0.6f + 0.004f * (x - c.x)));
            });
    }
    // Everything lies in water: a veil of blue over the stone.
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            // This pass changes the stored pixels directly, so it has to run after all the stone
            // is drawn. Alpha is left as it is, which keeps the outlines.
            Rgba& p = img.At(x, y);
            if (p.a <= 0)
                continue;
            float haze = 0.35f;
            Rgba blue = FromHex(0x3A4C8A);
            // The blue is multiplied by p.a because the stored colour already is. Without that
            // factor a half-covered edge pixel would receive twice its share of blue and the
            // stones would get a coloured fringe.
            p.r = p.r * (1 - haze) + blue.r * haze * p.a;
            p.g = p.g * (1 - haze) + blue.g * haze * p.a;
            p.b = p.b * (1 - haze) + blue.b * haze * p.a;
        }
    return img;
}

// ---- The seabed in front: dunes and rocks with rim light, stubs of weed ----

Image SeabedMask() {
    Image img(800, 128);
    // Sand dunes.
    FillShape(
        img,
        [](float x, float y) {
            // With the noise between 0 and 1, the crest stays between y 53 and 101, so the upper
            // part of the strip remains clear for what lies behind.
            float crest =
                74 + 12 * std::sin(x / 97.0f) + 9 * std::sin(x / 41.0f + 2) + 6 * Fbm(x / 25.0f, 1, 401, 3);
            return crest - y;
        },
        [](float x, float y, float d) {
            Rgba c = Mix(FromHex(0x2A2C4E), FromHex(0x0A0C1C), Smooth(70, 128, y));
            // Here d is the height above or below the crest line, so the light touches just the
            // top four pixels of sand.
            c = Mix(c, FromHex(0x8A6A70), 0.5f * Smooth(-4, 0, d)); // lit crest
            c = Scale(c, 0.9f + 0.1f * Fbm(x / 4.0f, y / 4.0f, 403, 2));
            return Clamped(c);
        });
    // Rocks at both ends.
    for (auto [cx, cy, rx, ry, seed] :
         {std::tuple{38.0f, 96.0f, 64.0f, 48.0f, 411u}, std::tuple{778.0f, 92.0f, 70.0f, 56.0f, 413u},
          std::tuple{700.0f, 112.0f, 40.0f, 26.0f, 415u}}) {
        // The rocks are drawn after the dunes and cover them. The first and second reach past the
        // left and right borders, which hides their outer sides.
        FillShape(
            img,
            [&](float x, float y) {
                // Dividing by the radii turns the ellipse into a unit circle. The length minus 1
                // is then multiplied by the smaller radius, which brings d back to roughly pixels;
                // the rim below relies on that for its width of 3.
                Vec2 q{(x - cx) / rx, (y - cy) / ry};
                float wobble = 0.12f * Fbm(x / 14.0f, y / 14.0f, seed, 3);
                return (Length(q) - 1 + wobble) * std::min(rx, ry);
            },
            [&](float x, float y, float d) {
                // Light comes from above and a little from the left: the centre gets 0.5, the top
                // edge reaches the limit of 1 and the bottom edge falls to 0.
                float lit = Clamp01(0.5f - (x - cx) / rx * 0.3f - (y - cy) / ry * 0.6f);
                Rgba c = Mix(FromHex(0x0A0A18), FromHex(0x3A3456), lit);
                // The last factor is 0 from the middle of the rock downwards, so the warm rim
                // appears on the upper half alone.
                c = Mix(c, FromHex(0xA07A7A), 0.55f * Smooth(-3, 0, d) * Clamp01(-(y - cy) / ry));
                return Clamped(c);
            });
    }
    return img;
}

// ---- Seaweed: one frond on an upright strip, the root at the bottom ----

Image Seaweed() {
    const int w = 32, h = 256;
    Image img(w, h);
    // The blades take their starting points from the same curve as the stem; a separate formula
    // would let them come loose when the wave is changed.
    auto stemX = [](float y) { return 16 + 3.0f * std::sin(y / 23.0f); };
    // The stem's half width grows from 1.2 pixels at the tip to 2.4 at the root.
    FillShape(
        img, [&](float x, float y) { return std::fabs(x - stemX(y)) - (1.2f + 1.2f * y / h); },
        [&](float, float y, float) { return Mix(FromHex(0x6A8A3A), FromHex(0x2A4A22), y / h); });
    // Blades on alternate sides, longer towards the root.
    for (int i = 0; i < 14; ++i) {
        // Fourteen blades start at y 14 to 235, 17 apart. Each rises 9 pixels towards its outer
        // end, and the reach grows from 9 pixels to nearly 14.
        float y0 = 14 + 17.0f * i;
        float side = (i % 2) ? 1.0f : -1.0f;
        float length = 9 + 5 * (float(i) / 14);
        Vec2 a{stemX(y0), y0};
        Vec2 b{a.x + side * length, y0 - 9};
        FillShape(
            img,
            [&](float x, float y) {
                Vec2 p{x, y};
                // t is the position of the pixel's nearest point along the blade, 0 at the stem
                // and 1 at the outer end. The sine then gives a leaf shape: half width 0.4 at both
                // ends and 4 in the middle.
                float t = Clamp01(Dot(p - a, b - a) / Dot(b - a, b - a));
                float width = 3.6f * std::sin(t * kPi) + 0.4f;
                return SdSegment(p, a, b) - width;
            },
            [&](float x, float y, float) {
                Rgba c = Mix(FromHex(0x86A84A), FromHex(0x365A2A), y / h);
                // Multiplying by side makes the distance from the stem positive on either side, so
                // the warm light grows towards the outer end of left and right blades alike. It
                // also fades towards the root.
                c = Mix(c, FromHex(0xE8C890), 0.3f * Clamp01((x - a.x) * side / length) * (1 - y / h));
                return c;
            });
    }
    return img;
}

// ---- Fishes: five kinds of eight tail frames each, 128 x 64, facing right ----

struct FishLook {
    Rgba back, belly, fin;
    float height;  // body half height
    float stripes; // 0: none
    Rgba stripe;
};

// The position in this array is the fish kind, the row in the sheet and the number in the
// animation id. Adding a kind means changing the loops over 5, the sheet's height and the frame
// count of 40 as well.
const FishLook kFishLooks[5] = {
    {FromHex(0x4A6A9A), FromHex(0xD8E4F4), FromHex(0x7A9AC8), 11, 0, {}},
    {FromHex(0xD8A020), FromHex(0xFFF0B0), FromHex(0xF0C040), 19, 3, FromHex(0x3A2A18)},
    {FromHex(0xC8402A), FromHex(0xFFC0A0), FromHex(0xE06A40), 15, 0, {}},
    {FromHex(0x2A8A8A), FromHex(0xC8F0E8), FromHex(0x48B0A8), 14, 4, FromHex(0x12343A)},
    {FromHex(0x4A3A8A), FromHex(0xB8B0E0), FromHex(0x7A6AC0), 20, 0, {}},
};

Image FishFrame(int kind, int frame) {
    const FishLook& look = kFishLooks[kind];
    Image img(128, 64);
    // One full sine over eight frames lets the loop close without a jump: frames 0 and 4 are
    // straight, frame 2 is turned by 0.45 radians and frame 6 by -0.45.
    const float swing = 0.45f * std::sin(2 * kPi * frame / 8.0f);
    const Vec2 joint{34, 32};
    // Gives the height of the body's centre line at x. From x 70 to the head it stays at 32, and
    // towards the tail it moves by up to 1.8 pixels, growing with the square of the distance.
    // Fins, gill and eye use it too, so they follow the body.
    auto bend = [&](float x) { return 32 + 4.0f * swing * std::pow(Clamp01((70 - x) / 40.0f), 2.0f); };
    // The tail: a fork turned about the body's narrow end.
    std::vector<Vec2> tail = {{4, 0}, {-22, -17}, {-14, 0}, {-22, 17}};
    // The fork is defined around its own joint at the origin, so it must be turned first and moved
    // into place afterwards.
    for (Vec2& p : tail)
        p = joint + Rotate(p, swing);
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, tail);
        },
        [&](float x, float, float) {
            return Mix(look.fin, Scale(look.fin, 0.6f), Clamp01((joint.x - x) / 24));
        });
    // Dorsal and belly fins.
    const float hgt = look.height;
    // The lower corners of this fin lie inside the body's outline. The fins are painted before the
    // body, which then hides where they are joined.
    std::vector<Vec2> dorsal = {{56, bend(56) - hgt + 3}, {74, bend(74) - hgt - 9}, {88, bend(88) - hgt + 4}};
    std::vector<Vec2> ventral = {
        {62, bend(62) + hgt - 4}, {70, bend(70) + hgt + 7}, {80, bend(80) + hgt - 3}};
    for (const auto& fin : {dorsal, ventral})
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon({x, y}, fin);
            },
            [&](float, float, float) { return Scale(look.fin, 0.85f); });
    // The body: a tapered oval bending with the tail.
    FillShape(
        img,
        [&](float x, float y) {
            // The oval runs from x 28 to 116. Behind its centre the height is reduced further,
            // down to a factor of 0.55: at x 50, t is -0.5, the oval gives 0.87 and the taper
            // 0.775, so a half height of 20 becomes about 13. The max protects the root beyond
            // both ends, where dx rules the pixel out.
            float c = 72, rx = 44;
            float t = (x - c) / rx;
            float half =
                hgt * std::sqrt(std::max(0.0f, 1 - t * t)) * (t < 0 ? 0.55f + 0.45f * (1 + t) : 1.0f);
            float dy = std::fabs(y - bend(x)) - half;
            float dx = std::fabs(x - c) - rx;
            return std::max(dx, dy);
        },
        [&](float x, float y, float d) {
            float across = (y - (bend(x) - hgt)) / (2 * hgt); // 0 at the back, 1 at the belly
            Rgba c = Mix(look.back, look.belly, Smooth(0.3f, 0.85f, across));
            if (look.stripes > 0) {
                // The stripe count is the number of sine waves over the body's 88 pixels, so 3
                // gives one stripe about every 29. The first Smooth keeps just the wave crests,
                // and the second fades the stripe out at the very edge of the back.
                float s = std::sin((x - 40) / 88.0f * kPi * look.stripes * 2);
                c = Mix(c, look.stripe, 0.6f * Smooth(0.6f, 0.9f, s) * Smooth(0.05f, 0.3f, across));
            }
            // Scales shimmer and a rim of evening light along the back.
            c = Scale(c, 0.92f + 0.08f * std::sin(x * 1.3f) * std::sin(y * 1.3f));
            c = Mix(c, FromHex(0xFFD8A8), 0.45f * Smooth(-2.5f, 0, d) * Clamp01(1 - across * 2));
            return c;
        });
    // Gill line and eye.
    FillShape(
        img,
        [&](float x, float y) {
            return std::fabs(Length(Vec2{x, y} - Vec2{120, bend(100)}) - 22) - 0.7f;
        },
        [&](float, float, float) {
            return Rgba{0, 0, 0, 0.25f};
        },
        94, 0, 104, 64);
    Vec2 eye{104, bend(104) - hgt * 0.28f};
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - eye, 3.2f);
        },
        [&](float x, float y, float) {
            // A white dot of radius 1, moved up and left from the centre, gives the eye its glint;
            // the rest is nearly black.
            return Length(Vec2{x, y} - eye - Vec2{-0.9f, -0.9f}) < 1.0f ? FromHex(0xFFFFFF)
                                                                        : FromHex(0x101018);
        });
    return img;
}

Image FishSheet() {
    // The size is 8 frames of 128 by 5 kinds of 64. Counted row by row, frame f of a kind has the
    // index kind * 8 + f, which the animations in the XML depend on.
    Image sheet(1024, 320);
    for (int kind = 0; kind < 5; ++kind)
        for (int f = 0; f < 8; ++f)
            sheet.Draw(FishFrame(kind, f), f * 128, kind * 64);
    return sheet;
}

// ---- The high-score panel: night-blue glass in a double gold frame ----

Image GlassPanel(int w, int h) {
    Image img(w, h);
    const Vec2 centre{w / 2.0f, h / 2.0f};
    // The margin of 5 pixels leaves room for the shadow, which is the same box moved down by 3 and
    // painted first.
    const Vec2 half{w / 2.0f - 5, h / 2.0f - 5};
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre - Vec2{0, 3}, half, 14);
        },
        [&](float, float, float d) {
            return Rgba{0, 0, 0, 0.5f * Clamp01(-d / 5)};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre, half, 14);
        },
        [&](float x, float y, float d) {
            float t = y / h;
            Rgba c = Mix(FromHex(0x1C3A6E, 0.93f), FromHex(0x0A1634, 0.95f), t);
            c = Mix(c, FromHex(0x2A5A90, 0.93f), 0.25f * Fbm(x / 50.0f, y / 50.0f, 421, 3));
            // Each frame line is one ramp up and one ramp down in the distance from the edge. The
            // outer line is solid from 3.5 to 5.5 pixels inside, the inner one from 10.5 to 11.5,
            // and the glass shows between them.
            float outer = Smooth(-1, -3.5f, d) * (1 - Smooth(-5.5f, -7, d));
            float inner = Smooth(-9, -10.5f, d) * (1 - Smooth(-11.5f, -13, d));
            c = Mix(c, Mix(kGold, kGoldDark, t * 0.7f), std::max(outer, 0.8f * inner));
            // The glass is slightly see-through, so the alpha is raised under the gold; otherwise
            // the frame would let the background through.
            c.a = std::max(c.a, std::max(outer, inner));
            return Clamped(c);
        });
    // A rule under the caption.
    for (int x = 30; x < w - 30; ++x) {
        // f is 1 in the middle and 0 at 30 pixels from either side, so the rule fades out at both
        // ends: in a panel 256 wide it is at half strength at x 79.
        float f = 1 - std::fabs(x - w / 2.0f) / (w / 2.0f - 30);
        img.Blend(x, 48, kGold, 0.8f * f);
        img.Blend(x, 49, kGoldDark, 0.5f * f);
    }
    return img;
}

// ---- The player's name plate ----

FontStyle PlateFont(int size, Rgba top, Rgba bottom) {
    return FontStyle{"",   "DejaVuSerif-Bold.ttf",     size, top, bottom, 2.5f, {0.10f, 0.05f, 0.02f, 0.9f},
                     6.0f, {1.0f, 0.75f, 0.4f, 0.35f}, 2,    2,   2,      0.5f};
}

Image WelcomePicture() {
    // The text ends with a comma and a space, as the greeting leaves room for a name that is not
    // part of this picture.
    return RenderTextLine(PlateFont(28, FromHex(0xFFF6DE), FromHex(0xE8C27A)), "Welcome, ");
}

// A small ribbon under the name: "change player", with the glow drawn over it under the pointer.
Image ChangeUserPicture(bool glow) {
    // The glow is a picture of its own with the same size and outline as the ribbon, so the two
    // line up when drawn at the same place. It returns early and carries no label.
    const int w = 196, h = 30;
    Image img(w, h);
    const Vec2 centre{w / 2.0f, h / 2.0f};
    auto shape = [&](float x, float y) {
        // A band with notched ends.
        float notch = std::fabs(y - centre.y) * 0.6f;
        // The half width is 90 on the middle row and shrinks to 84 at the upper and lower edges,
        // 10 rows away.
        return std::max(std::fabs(x - centre.x) - (w / 2.0f - 8 - notch), std::fabs(y - centre.y) - 10);
    };
    if (glow) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = shape(x + 0.5f, y + 0.5f);
                // The light is strongest, 0.8, on the outline itself. Inside it is a flat 0.48, so
                // the label stays readable, and outside it drops to about 0.29 after 3.5 pixels.
                float a = 0.8f * std::exp(-std::max(0.0f, d) / 3.5f) * (d < 0 ? 0.6f : 1.0f);
                // This writes the pixel directly and not through Blend, so the colour has to be
                // multiplied by the alpha here.
                img.At(x, y) = {1.0f * a, 0.85f * a, 0.5f * a, a};
            }
        return img;
    }
    FillShape(img, shape, [&](float, float y, float d) {
        Rgba c = Mix(FromHex(0x2F5C9E), FromHex(0x122A5A), y / h);
        c = Mix(c, Mix(kGold, kGoldDark, y / h), Smooth(-2.5f, -1, d));
        return Clamped(c);
    });
    FontStyle label{"",
                    "DejaVuSans-Bold.ttf",
                    13,
                    FromHex(0xF4E2B8),
                    FromHex(0xD8B878),
                    1.2f,
                    {0.05f, 0.03f, 0.02f, 0.8f},
                    0,
                    {},
                    0,
                    0,
                    0,
                    0};
    Image text = RenderTextLine(label, "change player");
    img.Draw(text, (w - text.Width()) / 2, (h - text.Height()) / 2);
    return img;
}

// ---- The screensaver's four shots, in colour and in black and white ----

Image Greyed(const Image& colour) {
    Image out = colour;
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            Rgba& p = out.At(x, y);
            // The weights add up to 1, so white stays white. As the sum is linear, it also holds
            // for colours already multiplied by alpha, and alpha needs no change.
            float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            p.r = p.g = p.b = l;
        }
    return out;
}

void FramePicture(Image& img) {
    const int w = img.Width(), h = img.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance in pixels to the nearest border, 0 on the outermost row. Values 0 and 2
            // give dark gold, 1 light gold, and 3 a half-strength black line that sets the frame
            // off from the picture.
            int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (edge < 3)
                img.Blend(x, y, edge == 1 ? kGoldLight : kGoldDark, 1);
            else if (edge == 3)
                img.Blend(x, y, FromHex(0x000000), 0.5f);
        }
}

Image Shot(int n) {
    // The loop lays down the backdrop for each pixel, then the chosen scene adds its shapes, and
    // the frame goes on last so that nothing covers it. Any n other than 0, 1 or 2 gives the
    // shield.
    const int w = 168, h = 126;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = y / float(h);
            Rgba c;
            switch (n) {
            case 0: // dusk over the sea with a ship
                c = y < 78 ? Mix(FromHex(0x1C2456), FromHex(0xF2A860), Smooth(0, 78, y))
                           : Mix(FromHex(0x3A3A6A), FromHex(0x0A1838), Smooth(78, 126, y));
                // The glints lie on wavy rows below the horizon at y 78 and fade to either side of
                // x 120, which places them under the sun.
                if (y >= 78 && std::sin(y * 1.7f + std::sin(x / 6.0f)) > 0.8f)
                    c = Mix(c, FromHex(0xFFD8A0), 0.4f * std::exp(-std::pow((x - 120) / 22.0f, 2)));
                // The sun is mixed in after the water and so overlaps the horizon. The factor 1.2
                // flattens it to a half height of 10 pixels, and dividing by 1.5 softens its rim.
                c = Mix(c, FromHex(0xFFF0C8),
                        Clamp01((12 - Length({x - 120.0f, (y - 76.0f) * 1.2f})) / 1.5f));
                break;
            case 1: // pyramids under the sun
                c = Mix(FromHex(0xF0A040), FromHex(0xFFE0A0), t);
                if (y > 96)
                    c = Mix(FromHex(0xD8A060), FromHex(0xA06A38), (y - 96) / 30.0f);
                c = Mix(c, FromHex(0xFFF8E0), Clamp01((14 - Length({x - 40.0f, y - 34.0f})) / 1.5f));
                break;
            case 2: // a temple on a hill by moonlight
                c = Mix(FromHex(0x0C1436), FromHex(0x2A3A7A), t);
                c = Mix(c, FromHex(0xF0F0FF), Clamp01((9 - Length({x - 130.0f, y - 26.0f})) / 1.2f));
                if (HashFloat(x, y, 431) > 0.993f && y < 70)
                    c = Mix(c, FromHex(0xFFFFFF), 0.8f);
                break;
            default: // the shield with its gems
                c = Mix(FromHex(0x1A1030), FromHex(0x3A2050), t);
                break;
            }
            img.Blend(x, y, Clamped(c), 1);
        }
    if (n == 0) {
        std::vector<Vec2> hull = {{30, 86}, {76, 86}, {70, 92}, {36, 92}};
        std::vector<Vec2> sail = {{42, 58}, {64, 58}, {66, 84}, {40, 84}};
        for (const auto& shape : {hull, sail})
            FillShape(
                img,
                [&](float x, float y) {
                    return SdPolygon({x, y}, shape);
                },
                [](float, float, float) { return FromHex(0x14102A); });
    } else if (n == 1) {
        for (auto [cx, base, half] : {std::tuple{62.0f, 100.0f, 44.0f}, std::tuple{122.0f, 100.0f, 30.0f}}) {
            // The height is 0.9 of the half width, so the first pyramid peaks at about y 60 and
            // the second at 73. The second is drawn later and covers the foot of the first where
            // they meet.
            std::vector<Vec2> pyramid = {{cx, base - half * 0.9f}, {cx + half, base}, {cx - half, base}};
            FillShape(
                img,
                [&](float x, float y) {
                    return SdPolygon({x, y}, pyramid);
                },
                [&](float x, float, float) { return x < cx ? FromHex(0xE8B070) : FromHex(0x9A6438); });
        }
    } else if (n == 2) {
        FillShape(
            img, [](float x, float y) { return y - (100 - 16 * std::exp(-std::pow((x - 84) / 50.0f, 2))); },
            [](float, float, float) { return FromHex(0x141C3A); });
        for (int i = 0; i < 6; ++i)
            FillShape(
                img,
                [&](float x, float y) {
                    return SdBox({x - (58 + 10.4f * i), y - 72}, {2.4f, 14});
                },
                [](float, float, float) { return FromHex(0xC8D0F0); });
        std::vector<Vec2> roof = {{52, 57}, {116, 57}, {84, 46}};
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon({x, y}, roof);
            },
            [](float, float, float) { return FromHex(0xD8E0FF); });
    } else {
        FillShape(
            img,
            [](float x, float y) {
                return SdCircle({x - 84, y - 63}, 50);
            },
            [](float x, float y, float) {
                return Mix(FromHex(0xC89A4A), FromHex(0x6A4A1A), Clamp01((x + y - 100) / 120.0f));
            });
        for (int g = 0; g < kGemCount; ++g) {
            // The gems stand on a circle like hours on a clock: gem 0 at the top, then clockwise,
            // because the sine moves x and the cosine is subtracted from y. Taking off 9, half of
            // the gem's 18 pixels, centres each one on its spot.
            float a = 2 * kPi * g / kGemCount;
            Image gem = GemPicture(g, 18);
            img.Draw(gem, int(84 + 30 * std::sin(a)) - 9, int(63 - 30 * std::cos(a)) - 9);
        }
    }
    FramePicture(img);
    return img;
}

// The file is relative to the textures folder, and its extension decides the format in which it is
// written. The paint function is called afresh for each request; no finished image is kept.
struct LifeTexture {
    std::string id, file;
    std::function<Image()> paint;
};

const std::vector<LifeTexture>& LifeTextures() {
    // A local static is built once, on the first call, and the same vector is returned from then
    // on, so references to its entries stay valid.
    static const std::vector<LifeTexture> items = [] {
        std::vector<LifeTexture> v;
        v.push_back({"MenuSea", "Menu\\sea.jpg", MenuSea});
        v.push_back({"COLONADA", "Menu\\colonnade.png", Colonnade});
        v.push_back({"MENU_MASK", "Menu\\seabed.png", SeabedMask});
        v.push_back({"VODOR", "Menu\\seaweed.png", Seaweed});
        v.push_back({"FishSheet", "Menu\\fishes.png", FishSheet});
        // Gem ids and files count from 1 while GemPicture counts from 0. The lambda copies g
        // because it runs long after the loop has ended.
        for (int g = 0; g < kGemCount; ++g)
            v.push_back({"MenuGem" + std::to_string(g + 1), "Menu\\gem" + std::to_string(g + 1) + ".png",
                         [g] { return GemPicture(g, 48); }});
        v.push_back({"HISCORE_PANEL", "Menu\\hiscore_panel.png", [] { return GlassPanel(256, 272); }});
        v.push_back({"Welcome", "Menu\\welcome.png", WelcomePicture});
        v.push_back({"ChangeUser", "Menu\\change_user.png", [] { return ChangeUserPicture(false); }});
        v.push_back({"ChangeUserGlow", "Menu\\change_user_glow.png", [] { return ChangeUserPicture(true); }});
        for (int n = 0; n < 4; ++n) {
            v.push_back({"SS_SHOTCOLOR_" + std::to_string(n), "Menu\\shot" + std::to_string(n) + ".png",
                         [n] { return Shot(n); }});
            // The grey version paints the same shot again and then removes the colour, so the pair
            // match pixel for pixel.
            v.push_back({"SS_SHOTBW_" + std::to_string(n), "Menu\\shot" + std::to_string(n) + "_bw.png",
                         [n] { return Greyed(Shot(n)); }});
        }
        return v;
    }();
    return items;
}

} // namespace

// Looks the id up by exact, case-sensitive comparison and paints just that picture. An unknown id
// raises an exception and never yields an empty image.
Image RenderMenuLifeTexture(const std::string& id) {
    for (const LifeTexture& t : LifeTextures())
        if (t.id == id)
            return t.paint();
    throw std::runtime_error("no living-menu picture " + id);
}

std::vector<std::string> MenuLifeTextureIds() {
    std::vector<std::string> ids;
    for (const LifeTexture& t : LifeTextures())
        ids.push_back(t.id);
    return ids;
}

// Paints and writes one picture after another, so if one of them throws, the files before it have
// already been written.
void WriteMenuLifeArt(const std::string& gameDir) {
    for (const LifeTexture& t : LifeTextures())
        WriteImageByExtension(t.paint(), DiskPath(gameDir, "textures\\" + t.file));
}

// Ids and file names go into the XML without escaping, so the table must not contain quotes,
// ampersands or angle brackets.
std::string MenuLifeResourceText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    x << "<!-- The living main menu's pictures and fishes (tools/assetgen/MenuLifeArt.cpp; regenerate with\n"
         "     \"zephyra_assetgen - resource-file menulife\"). Uploaded with the menu. -->\n";
    x << "<Resources>\n  <Textures2D>\n";
    // What the menu shows as it opens comes with the group; gems, panels, glows and the
    // gallery's shots wait for their first draw.
    const std::set<std::string> shownAtOnce = {"MenuSea",   "COLONADA", "MENU_MASK", "VODOR",
                                               "FishSheet", "Welcome",  "ChangeUser"};
    // Pictures missing from the set above are marked as deferred, so a new table row is deferred
    // unless its id is added there as well.
    for (const LifeTexture& t : LifeTextures())
        x << "    <texture2D id=\"" << t.id << "\" path=\"textures\\" << t.file
          << "\" group=\"MainMenu\" upload=\"false\"" << (shownAtOnce.count(t.id) ? "" : " deferred=\"true\"")
          << "/>\n";
    x << "  </Textures2D>\n  <Animations>\n";
    x << "    <!-- fish kinds: eight tail frames of 128 x 64 each, one row per kind -->\n";
    // This animation spans all 40 frames of the sheet, while the numbered ones below each cover a
    // single kind.
    x << "    <animation id=\"FISH\" texture=\"#FishSheet\">\n"
         "      <frames width=\"128\" height=\"64\" count=\"40\" first=\"0\" last=\"39\"/>\n"
         "      <playback play=\"true\" loop=\"true\" forward=\"true\" fps=\"12\"/>\n"
         "    </animation>\n";
    // The count stays at 40 because first and last are indices into the whole sheet: kind 2 plays
    // frames 16 to 23. At 12 frames a second one beat of the tail takes two thirds of a second.
    for (int kind = 0; kind < 5; ++kind)
        x << "    <animation id=\"fish" << kind << "\" texture=\"#FishSheet\">\n"
          << "      <frames width=\"128\" height=\"64\" count=\"40\" first=\"" << kind * 8 << "\" last=\""
          << kind * 8 + 7 << "\"/>\n"
          << "      <playback play=\"true\" loop=\"true\" forward=\"true\" fps=\"12\"/>\n"
          << "    </animation>\n";
    x << "  </Animations>\n</Resources>\n";
    return x.str();
}

} // namespace AssetGen
