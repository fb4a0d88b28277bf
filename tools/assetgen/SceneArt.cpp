// The story scenes and their gallery: for the opening and each country a sky over the sea and
// a coast with the country's landmark, in the country's own palette and light; the ship,
// clouds, gulls, palm parts, the water ripples and the artefact backgrounds the scripts move
// about; the frame over the scene window; the gallery's thumbnails and rows.
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace AssetGen {

namespace {

// Paints still pictures in code, mostly by handing FillShape a signed distance (negative inside a
// shape) and a colour function. A scene index from 0 to 7 picks the palette, the noise seeds and
// the landmark, so one number ties a scene's sky, coast, thumbnail and gallery row together.
// SceneTextures is the one table of ids, files and painters: WriteSceneArt runs its painters and
// saves the results, while SceneResourceText lists the same entries as XML without painting, which
// keeps ids and paths in step. The water picture is written outside that table.
constexpr int kScenes = 8; // the opening, then the seven countries
constexpr int kSkyW = 512, kSkyH = 426;
constexpr int kCoastW = 512, kCoastH = 220;

// The initialisers are positional, so a new field must go at the end or be added to each row. Sky
// and sea colours are gradient ends, coast and coastLight are a silhouette's body and rim, and
// accent colours lamps, roofs and glaze.
struct Palette {
    Rgba skyTop, skyLow, sea, seaDeep, coast, coastLight, accent, sun;
    // The radius sets the size of the glow as well as the disc, since Sky fades the glow over 2.5
    // radii.
    float sunX, sunY, sunR; // in the sky picture, y from the top
    bool night;
};

// Row order must match kSceneCountryNames and the cases in Coast, as all three are indexed by the
// same scene number.
const Palette kPalettes[kScenes] = {
    // the home harbour at dawn
    {FromHex(0x1B2450), FromHex(0xF2A65A), FromHex(0x2A4A72), FromHex(0x101C34), FromHex(0x2A2438),
     FromHex(0x6A4A5A), FromHex(0xFFD28A), FromHex(0xFFE9B8), 360, 236, 34, false},
    // Phoenicia: purple dusk over the dye-traders' city and its cedars
    {FromHex(0x2A1440), FromHex(0xD0608E), FromHex(0x3A2A62), FromHex(0x140C28), FromHex(0x241434),
     FromHex(0x7A3C78), FromHex(0xB04FC0), FromHex(0xFFC2C8), 150, 246, 28, false},
    // Babylon: blue-glazed noon over the ziggurat
    {FromHex(0x2E6FB0), FromHex(0xEEDCA8), FromHex(0x3A86A0), FromHex(0x1A4660), FromHex(0x6B4A2A),
     FromHex(0xC89A5A), FromHex(0x2456A8), FromHex(0xFFF6D8), 400, 80, 26, false},
    // Egypt: an orange desert sunset behind the pyramids
    {FromHex(0x3B4F90), FromHex(0xF8B860), FromHex(0x2F6E7A), FromHex(0x153840), FromHex(0x8A5A2A),
     FromHex(0xF0B868), FromHex(0xFFD050), FromHex(0xFFF0A0), 290, 238, 40, false},
    // Carthage: a moonlit night over the round harbour
    {FromHex(0x060F22), FromHex(0x2C5468), FromHex(0x10304A), FromHex(0x040C18), FromHex(0x101A26),
     FromHex(0x3E6478), FromHex(0xE07848), FromHex(0xE8F0FF), 110, 96, 20, true},
    // Rome: a clear morning on marble and red tiles
    {FromHex(0x6FA8DC), FromHex(0xF4E6D0), FromHex(0x3C7DB0), FromHex(0x1C4A78), FromHex(0xB8A890),
     FromHex(0xF2E8D8), FromHex(0xA8322A), FromHex(0xFFFBEA), 90, 120, 30, false},
    // Greece: bright Aegean light on the temple hill
    {FromHex(0x1E78C8), FromHex(0xC8EAF8), FromHex(0x1F5FA8), FromHex(0x0C3270), FromHex(0xD8D2C4),
     FromHex(0xFFFFFF), FromHex(0x3A8AD0), FromHex(0xFFFFF0), 420, 70, 28, false},
    // Troy: smoke and embers over the walls
    {FromHex(0x1A1414), FromHex(0x9A4420), FromHex(0x2E2422), FromHex(0x120C0C), FromHex(0x2A1A14),
     FromHex(0x8A4A2A), FromHex(0xFF7A2A), FromHex(0xFFB070), 250, 250, 44, false},
};

// These names become texture ids such as PhoeniciaBG. The loop that builds them starts at 1, so
// entry 0 just keeps the indices aligned with the palettes.
const char* const kSceneCountryNames[kScenes] = {"Opening",  "Phoenicia", "Babylon", "Egypt",
                                                 "Carthage", "Rome",      "Greece",  "Troy"};

// A shape from a signed distance, drawn in one colour with a lit upper rim.
void Silhouette(Image& img, const std::function<float(float, float)>& dist, Rgba body, Rgba rim) {
    FillShape(img, dist, [&](float px, float py, float d) {
        (void)px;
        // Full strength at the edge, fading to nothing 3.5 px inside the shape.
        const float lit = 1 - Smooth(0, 3.5f, -d);
        // Tests the point 3 px higher: if that lies outside, this pixel is just under a top edge.
        // With a flat top at row 100, row 102 looks at row 99 and is lit, while row 104 looks at
        // row 101 and stays dark. Lower edges therefore get no rim.
        const float above = dist(px, py - 3) > 0 ? 1.0f : 0.0f;
        return Mix(body, rim, 0.55f * lit * above);
    });
}

Image Sky(int s) {
    const Palette& p = kPalettes[s];
    Image img(kSkyW, kSkyH);
    // Row 250 divides sky from sea. Thumbnail places the coast and ship by numbers chosen around
    // it, so they must move with it.
    const float horizon = 250;
    for (int y = 0; y < kSkyH; ++y)
        for (int x = 0; x < kSkyW; ++x) {
            Rgba c;
            if (y < horizon) {
                // The power holds the top colour longer: halfway down, at row 125, t is about 0.33
                // rather than 0.5.
                const float t = std::pow(y / horizon, 1.6f);
                c = Mix(p.skyTop, p.skyLow, t);
                // The noise is stretched about three times wider than tall, which gives flat
                // streaks of cloud, and the seed differs for each scene.
                const float cloud = Fbm(x / 90.0f, y / 28.0f, 17u + uint32_t(s), 4);
                // Clouds strengthen towards the horizon, because their weight grows with t from
                // 0.3 to about 1.3 times 0.35.
                c = Mix(c, Mix(p.skyLow, p.sun, 0.3f), 0.35f * Smooth(0.55f, 0.8f, cloud) * (0.3f + t));
                if (p.night && HashFloat(x, y, 91u) > 0.9965f)
                    c = Mix(c, FromHex(0xFFFFFF), 0.8f);
            } else {
                const float t = (y - horizon) / float(kSkyH - horizon);
                c = Mix(p.sea, p.seaDeep, Smooth(0, 1, t));
                // the sun's path on the water
                const float band = std::exp(-std::pow((x - p.sunX) / (20 + 90 * t), 2.0f));
                // Glints are four times as wide as they are tall. They are multiplied by the band,
                // whose width grows from 20 px at the horizon to about 110 px at the bottom, so
                // the path broadens towards the viewer.
                const float glint = Smooth(0.55f, 0.9f, ValueNoise(x / 6.0f, y / 1.5f, 5u));
                c = Mix(c, p.sun, 0.6f * band * glint);
            }
            // glow around the sun or moon
            const float d = Length(Vec2{x - p.sunX, y - p.sunY});
            // Added to sky and water alike, but at under a third of the strength below the
            // horizon, where the path already carries the light.
            c = Mix(c, p.sun, 0.45f * std::exp(-d / (p.sunR * 2.5f)) * (y < horizon ? 1.0f : 0.3f));
            img.At(x, y) = c;
        }
    // Drawn after the pixel loop so that clouds and glow do not cover the disc.
    FillShape(
        img,
        [&](float px, float py) {
            // Taking the larger distance cuts the disc off at the waterline. Troy's sun is centred
            // on row 250 itself, so just its upper half shows.
            return std::max(SdCircle(Vec2{px - p.sunX, py - p.sunY}, p.sunR), py - horizon);
        },
        [&](float, float, float) { return p.sun; });
    return img;
}

// Hills along the bottom of the coast picture, then the landmark on them.
Image Coast(int s) {
    const Palette& p = kPalettes[s];
    Image img(kCoastW, kCoastH);
    // This is the height difference to the ridge and not a true distance, but its sign is right:
    // positive in the air, negative in the ground.
    auto hills = [&](float px, float py) {
        const float top =
            150 - 38 * Fbm(px / 120.0f, 0.5f, 40u + uint32_t(s), 3) - 20 * std::sin(px / 160.0f);
        return top - py;
    };
    // The hills go down first, because each landmark is painted over them.
    Silhouette(img, hills, p.coast, p.coastLight);
    // A quarter of the way to the light colour, so that landmarks stand out from hills painted in
    // the plain coast colour.
    const Rgba body = Mix(p.coast, p.coastLight, 0.25f);
    // Both helpers return lambdas that capture by value. The shape is evaluated after the helper
    // has returned, so capturing its parameters by reference would leave them dangling.
    auto box = [](float cx, float cy, float hw, float hh) {
        return [=](float px, float py) { return SdBox(Vec2{px - cx, py - cy}, Vec2{hw, hh}); };
    };
    auto poly = [](std::vector<Vec2> v) {
        return [v](float px, float py) { return SdPolygon(Vec2{px, py}, v); };
    };
    switch (s) {
    case 0: { // lighthouse and harbour wall
        Silhouette(img, box(380, 108, 12, 42), body, p.coastLight);
        // The gallery spans rows 56 to 68 and the tower starts at row 66, so the two overlap and
        // leave no gap. The lamp is then painted over the gallery.
        Silhouette(img, box(380, 62, 18, 6), body, p.coastLight);
        FillShape(
            img,
            [](float px, float py) {
                return SdCircle(Vec2{px - 380, py - 58}, 7);
            },
            [&](float, float, float) { return p.accent; });
        Silhouette(img, box(300, 150, 90, 6), body, p.coastLight);
        break;
    }
    case 1: // cedars and the dye-traders' towers
        for (int i = 0; i < 6; ++i) {
            // Trees are 32 px wide and 38 px apart, leaving 6 px between their feet. Their heights
            // cycle through 60, 68 and 76 px.
            const float cx = 60 + 38.0f * i, base = 140;
            Silhouette(img, poly({{cx - 16, base}, {cx, base - 60 - 8.0f * (i % 3)}, {cx + 16, base}}),
                       p.coast, p.coastLight);
        }
        for (int i = 0; i < 4; ++i)
            Silhouette(img, box(330 + 34.0f * i, 110, 12, 40 - 6.0f * (i % 2)), body, p.coastLight);
        // The tower tops alternate between rows 70 and 76. One cap height, rows 70 to 78, covers
        // both, so the caps must be drawn after the towers.
        for (int i = 0; i < 4; ++i)
            FillShape(img, box(330 + 34.0f * i, 74, 14, 4), [&](float, float, float) { return p.accent; });
        break;
    case 2: // the stepped ziggurat in blue glaze
        // Each tier is 18 px high and sits 18 px above the last, so they meet exactly, while the
        // half width shrinks from 100 to 28. Odd tiers take the accent colour.
        for (int i = 0; i < 5; ++i)
            Silhouette(img, box(300, 140 - 18.0f * i, 100 - 18.0f * i, 9), i % 2 ? p.accent : body,
                       p.coastLight);
        Silhouette(img, box(300, 44, 10, 12), p.accent, p.sun);
        break;
    case 3: // pyramids and an obelisk
        Silhouette(img, poly({{170, 150}, {260, 40}, {350, 150}}), body, p.coastLight);
        // Drawn second, so it stands in front of the large pyramid's right foot, which it overlaps
        // between x 330 and 350.
        Silhouette(img, poly({{330, 150}, {390, 80}, {450, 150}}), p.coast, p.coastLight);
        Silhouette(img, poly({{90, 150}, {96, 60}, {100, 52}, {104, 60}, {110, 150}}), body, p.coastLight);
        break;
    case 4: // the round harbour and its arches, lamps lit
        Silhouette(
            img,
            [](float px, float py) {
                // The larger of the box and the negated circle keeps what is in the box but
                // outside the circle. The circle reaches row 90, above the box's top at row 103,
                // so it parts the wall into two wings.
                return std::max(SdBox(Vec2{px - 280, py - 125}, Vec2{130, 22}),
                                -SdCircle(Vec2{px - 280, py - 150}, 60));
            },
            body, p.coastLight);
        for (int i = 0; i < 6; ++i)
            FillShape(
                img,
                [=](float px, float py) {
                    return SdCircle(Vec2{px - (190 + 36.0f * i), py - 118}, 3);
                },
                [&](float, float, float) { return p.accent; });
        break;
    case 5: // the arena's arches and a column
        // Each of the 24 openings is cut by the same max-with-negation step, so what lies behind
        // the arena, hill or clear picture, is not painted over there.
        Silhouette(
            img,
            [](float px, float py) {
                float d = SdBox(Vec2{px - 290, py - 105}, Vec2{110, 45}, 6);
                for (int row = 0; row < 3; ++row)
                    for (int i = 0; i < 8; ++i)
                        d = std::max(
                            d, -SdBox(Vec2{px - (200 + 26.0f * i), py - (78 + 28.0f * row)}, Vec2{7, 9}, 6));
                return d;
            },
            body, p.coastLight);
        Silhouette(img, box(110, 95, 8, 55), body, p.coastLight);
        // Two pixels wider than the arena on each side, and laid across its top edge at row 60 to
        // cover it.
        FillShape(img, box(290, 58, 112, 3), [&](float, float, float) { return p.accent; });
        break;
    case 6: // the temple on its hill
        Silhouette(img, poly({{200, 100}, {300, 60}, {400, 100}}), body, p.coastLight);
        // The columns run from row 100, the pediment's base, to row 144, and the step drawn next
        // starts at row 142 to cover their feet.
        for (int i = 0; i < 8; ++i)
            Silhouette(img, box(214 + 24.4f * i, 122, 5, 22), body, p.coastLight);
        Silhouette(img, box(300, 148, 110, 6), body, p.coastLight);
        break;
    case 7: // the walls, towers and the wooden horse
        Silhouette(img, box(300, 120, 170, 30), body, p.coastLight);
        for (int i = 0; i < 4; ++i)
            Silhouette(img, box(160 + 95.0f * i, 90, 16, 40), body, p.coastLight);
        Silhouette(
            img,
            [](float px, float py) {
                // The smallest distance joins the parts: the body here, then the neck and two
                // legs. Each part overlaps the body, so they read as one shape.
                float d = SdBox(Vec2{px - 300, py - 70}, Vec2{26, 10}, 4);
                d = std::min(d, SdBox(Vec2{px - 326, py - 52}, Vec2{7, 14}, 3));
                d = std::min(d, SdBox(Vec2{px - 284, py - 88}, Vec2{3, 10}));
                d = std::min(d, SdBox(Vec2{px - 316, py - 88}, Vec2{3, 10}));
                return d;
            },
            FromHex(0x5A3A20), p.accent);
        for (int i = 0; i < 3; ++i)
            FillShape(
                img,
                [=](float px, float py) {
                    return SdCircle(Vec2{px - (200 + 110.0f * i), py - 86}, 4);
                },
                [&](float, float, float) { return p.accent; });
        break;
    }
    return img;
}

Image Ship() {
    Image img(256, 192);
    const Rgba wood = FromHex(0x6A3E22), woodLight = FromHex(0xC08850), sail = FromHex(0xF2E2C0);
    Silhouette(
        img,
        [](float px, float py) {
            return SdPolygon(Vec2{px, py}, {{20, 132}, {236, 132}, {210, 170}, {52, 170}});
        },
        wood, woodLight);
    Silhouette(
        img,
        [](float px, float py) {
            return SdPolygon(Vec2{px, py}, {{220, 132}, {244, 104}, {236, 132}});
        },
        wood, woodLight);
    Silhouette(
        img,
        [](float px, float py) {
            return SdBox(Vec2{px - 128, py - 78}, Vec2{3, 56});
        },
        wood, woodLight);
    // Painted over the mast, which stays visible above the sail from row 22 to 30 and below it
    // down to the hull.
    FillShape(
        img,
        [](float px, float py) {
            return SdPolygon(Vec2{px, py}, {{70, 30}, {186, 30}, {196, 112}, {128, 120}, {60, 112}});
        },
        [&](float px, float py, float) {
            // Red stripes 14 px wide in every 40. The offset of 400 is a multiple of 40, so it
            // does not shift them; they start at x 80, 120 and 160.
            const float stripe = std::fmod(px + 400, 40.0f) < 14 ? 1.0f : 0.0f;
            return Scale(Mix(sail, FromHex(0xB0403A), 0.75f * stripe), 0.82f + 0.18f * (py - 30) / 90);
        });
    for (int i = 0; i < 7; ++i)
        FillShape(
            img,
            [=](float px, float py) {
                return SdCircle(Vec2{px - (62 + 22.0f * i), py - 146}, 4);
            },
            [&](float, float, float) { return FromHex(0xE0B050); });
    return img;
}

Image Cloud(uint32_t seed) {
    Image img(256, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 256; ++x) {
            const float dx = (x - 128) / 120.0f, dy = (y - 54) / 40.0f;
            // One at the middle, zero on an ellipse of 120 by 40 px, and negative beyond it.
            const float shape = 1 - (dx * dx + dy * dy);
            const float n = Fbm(x / 40.0f, y / 30.0f, seed, 4);
            // The noise frays the outline. The centre is solid whatever the noise, since (1 -
            // 0.45) * 3 is above 1, but on the ellipse itself the noise must exceed 0.75 to leave
            // any cloud.
            const float a = Clamp01((shape + 0.6f * n - 0.45f) * 3);
            img.Blend(x, y, Mix(FromHex(0xFFFFFF), FromHex(0xB8C0D8), y / 96.0f), a);
        }
    return img;
}

Image Gull() {
    Image img(64, 32);
    FillShape(
        img,
        [](float px, float py) {
            // A distance to a line minus 2.2 gives a round-ended stroke 4.4 px thick; two of them
            // meet at (32, 20) to form the wings.
            const float a = SdSegment(Vec2{px, py}, Vec2{6, 10}, Vec2{32, 20}) - 2.2f;
            const float b = SdSegment(Vec2{px, py}, Vec2{32, 20}, Vec2{58, 10}) - 2.2f;
            return std::min(a, b);
        },
        [](float, float, float) { return FromHex(0x1E1E24); });
    return img;
}

Image PalmTrunk() {
    Image img(64, 256);
    FillShape(
        img,
        [](float px, float py) {
            // The bend slides each row sideways by up to 10 px, and the half width grows from 7 px
            // at the top to 10 px at the foot. Both must fit the 64 px picture.
            const float bend = 10 * std::sin(py / 90.0f);
            return SdBox(Vec2{px - 32 - bend, py - 130}, Vec2{7 + 3 * (py / 256.0f), 124}, 3);
        },
        [](float, float py, float) {
            const float ring = std::fmod(py, 14.0f) < 3 ? 0.7f : 1.0f;
            return Scale(FromHex(0x7A5434), ring);
        });
    return img;
}

Image PalmLeaf() {
    Image img(128, 48);
    FillShape(
        img,
        [](float px, float py) {
            const float t = Clamp01(px / 124.0f);
            // The midrib droops from row 24 to row 36 at the tip. The half width follows a sine, 1
            // px at either end and 13 px in the middle, so the leaf stays inside the 48 rows.
            const float mid = 24 + 12 * t * t;
            const float half = 12 * std::sin(t * kPi) + 1;
            return std::fabs(py - mid) - half;
        },
        [](float px, float py, float) {
            const float t = px / 124.0f;
            const float vein = std::fmod(px + 0.6f * py, 9.0f) < 2 ? 0.78f : 1.0f;
            return Scale(Mix(FromHex(0x3C8A3A), FromHex(0x1E5428), t), vein);
        });
    return img;
}

Image Water() {
    Image img(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // The last arguments match the noise cells across the picture, 128 / 8 = 16 and 128 /
            // 16 = 8, so the pattern joins up at the left and right edges. Change the width or the
            // scales and these must change too.
            const float n = ValueNoise(x / 8.0f, y / 4.0f, 77u, 16) * 0.5f +
                            ValueNoise(x / 16.0f, y / 8.0f, 78u, 8) * 0.5f;
            // Six whole waves cross the width, again so that the edges meet. The sixth power
            // narrows the crests: a wave at half height drops to about 0.016.
            const float ripple =
                std::pow(Clamp01(std::sin((x / 128.0f * 6 + n * 2) * kPi * 2) * 0.5f + 0.5f), 6.0f);
            img.Blend(x, y, FromHex(0xFFFFFF), 0.15f + 0.6f * ripple * Smooth(0.3f, 0.7f, n));
        }
    return img;
}

Image ArtefactBackground(int country) {
    const Palette& p = kPalettes[country];
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float d = Length(Vec2{x - 128.0f, y - 128.0f}) / 128.0f;
            // Twelve rays. The count must be whole, because the angle jumps by a full turn on the
            // left side and a fraction would show as a seam there.
            const float rays = 0.5f + 0.5f * std::sin(std::atan2(y - 128.0f, x - 128.0f) * 12);
            const Rgba c = Mix(p.sun, p.accent, Clamp01(d * 1.3f));
            // Coverage reaches zero on the circle that touches the picture's edges, so the corners
            // stay clear.
            img.Blend(x, y, c, Clamp01(1 - d) * (0.55f + 0.25f * rays));
        }
    return img;
}

Image Relic() {
    Image img(256, 256);
    const Rgba gold = FromHex(0xE8B850), dark = FromHex(0x8A5A1A);
    FillShape(
        img,
        [](float px, float py) {
            return SdCircle(Vec2{px - 128, py - 128}, 96);
        },
        [&](float px, float py, float d) {
            // Uses depth below the rim: a darker groove 4 px wide is centred at depths 9, 27, 45,
            // 63 and 81.
            const float ring = std::fabs(std::fmod(-d, 18.0f) - 9) < 2 ? 0.65f : 1.0f;
            // Light falls from the top left, from 1.0 in that corner to 0.75 in the opposite one.
            const float light = 0.75f + 0.25f * (1 - (px + py) / 512);
            return Scale(Mix(dark, gold, Clamp01(-d / 30)), ring * light);
        });
    FillShape(
        img,
        [](float px, float py) {
            return SdPolygon(Vec2{px, py}, StarPolygon(8, 60, 26, 0)) + 0 * px;
        },
        [&](float, float, float) { return FromHex(0xFFF0B0); });
    return img;
}

// The frame over the scene window: a gilt border and a soft dark edge; the middle is clear.
// The border reaches the picture's edges and corners, so nothing of the scene under it shows
// round its outside; only its opening is rounded.
Image Fade() {
    constexpr int kW = 510, kH = 425;
    constexpr float kBand = 7, kOpeningRadius = 6;
    Image img(kW, kH);
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    const Vec2 half{kW / 2.0f, kH / 2.0f};
    const Vec2 opening{half.x - kBand, half.y - kBand};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Measured from pixel centres, so that the left and right sides and the top and bottom
            // come out the same.
            const Vec2 p = Vec2{x + 0.5f, y + 0.5f} - centre;
            const float outer = SdBox(p, half, 0);                 // -kBand at the opening
            const float inner = SdBox(p, opening, kOpeningRadius); // 0 at the opening
            // The dark edge inside the opening, as deep as before the border.
            img.Blend(x, y, FromHex(0x000000), 0.55f * Smooth(-40, 0, inner - kBand));
            // Zero at the opening and 1 at the picture's edge. The clamp matters in the rounded
            // corners, where the gilt reaches inside the straight line of the opening and the
            // value would go negative.
            const float across = Clamp01((outer + kBand) / kBand);
            // The cosine is brightest halfway across the band and dark at both sides, which makes
            // the border look rounded.
            const Rgba gilt =
                Mix(FromHex(0x7A5218), FromHex(0xFFE9A8), 0.5f + 0.5f * std::cos((across - 0.5f) * kPi * 2));
            // Blended after the dark edge so that it covers it. The half pixel softens the line of
            // the opening.
            img.Blend(x, y, gilt, Clamp01(inner + 0.5f));
        }
    return img;
}

// A scene's picture for the gallery: sky, coast and ship, shrunk to w x h.
Image Thumbnail(int s, int w, int h) {
    Image full = Sky(s);
    // As the scenes place them: the coast's foot just under the horizon, the ship on the sea.
    full.Draw(Coast(s), 0, 255 - kCoastH);
    // Row 170 is the bottom of the hull in the ship's picture, so the keel lands on row 300, 50
    // rows below the horizon.
    full.Draw(Ship(), 60, 300 - 170);
    Image out(w, h);
    const float sx = float(kSkyW) / w, sy = float(kSkyH) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba sum;
            int n = 0;
            // Averages the block of sky pixels under each small one. A block ends where the next
            // begins, computed the same way, so none is skipped or counted twice. At 64 x 48 a
            // block is 8 wide and 8 or 9 rows high, which is why n is counted and not assumed.
            for (int yy = int(y * sy); yy < int((y + 1) * sy); ++yy)
                for (int xx = int(x * sx); xx < int((x + 1) * sx); ++xx, ++n) {
                    const Rgba& c = full.At(xx, yy);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            // A block can be empty if the output is larger than the sky picture; the pixel then
            // keeps its initial value instead of dividing by zero.
            if (n > 0)
                out.At(x, y) = Rgba{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    return out;
}

Image Row(int s, float shade) {
    const Palette& p = kPalettes[s];
    Image img(300, 52);
    FillShape(
        img,
        [](float px, float py) {
            return SdBox(Vec2{px - 150, py - 26}, Vec2{148, 24}, 8);
        },
        [&](float px, float py, float d) {
            // The outer 2.5 px form the gilt border, which returns early and so is not affected by
            // shade.
            if (d > -2.5f)
                return FromHex(0xD9A441);
            const Rgba base = Mix(FromHex(0x121A36), Scale(p.accent, 0.45f), 0.5f);
            return Scale(base, shade * (0.8f + 0.2f * (1 - py / 52)) + 0 * px);
        });
    return img;
}

// One texture: its resource id, its path below the textures folder, its resource group and its
// painter. The painter is stored as a function so that listing the entries costs no drawing.
struct SceneTextureDef {
    std::string id, file, group;
    std::function<Image()> paint;
};

std::vector<SceneTextureDef> SceneTextures() {
    std::vector<SceneTextureDef> list;
    for (int s = 0; s < kScenes; ++s) {
        const std::string n = std::to_string(s);
        // The index is captured by value because the painters run long after this loop has ended.
        list.push_back({"SceneSky" + n, "scenes\\sky" + n + ".png", "Scenes", [s] { return Sky(s); }});
        list.push_back({"SceneCoast" + n, "scenes\\coast" + n + ".png", "Scenes", [s] { return Coast(s); }});
    }
    list.push_back({"SceneShip", "scenes\\ship.png", "Scenes", [] { return Ship(); }});
    list.push_back({"SceneCloud", "scenes\\cloud.png", "Scenes", [] { return Cloud(5u); }});
    list.push_back({"SceneGull", "scenes\\gull.png", "Scenes", [] { return Gull(); }});
    list.push_back({"ScenePalmTrunk", "scenes\\palmtrunk.png", "Scenes", [] { return PalmTrunk(); }});
    list.push_back({"ScenePalmLeaf", "scenes\\palmleaf.png", "Scenes", [] { return PalmLeaf(); }});
    list.push_back({"SceneRelic", "scenes\\relic.png", "Scenes", [] { return Relic(); }});
    // Starts at 1 to skip the opening. kCountries must not exceed 7, or the name and palette
    // arrays are read past their ends.
    for (int c = 1; c <= kCountries; ++c)
        list.push_back({std::string(kSceneCountryNames[c]) + "BG",
                        "scenes\\artefactbg" + std::to_string(c) + ".png", "Scenes",
                        [c] { return ArtefactBackground(c); }});
    // The one entry in the Common group, which makes SceneResourceText mark it for upload at once.
    list.push_back({"ANIMATION_FADE", "scenes\\frame.png", "Common", [] { return Fade(); }});
    for (int s = 0; s < kScenes; ++s) {
        const std::string n = std::to_string(s);
        list.push_back(
            {"BigMult" + n, "scenes\\big" + n + ".png", "Gallery", [s] { return Thumbnail(s, 256, 192); }});
        list.push_back(
            {"SmallMult" + n, "scenes\\small" + n + ".png", "Gallery", [s] { return Thumbnail(s, 64, 48); }});
        list.push_back({"List" + n, "scenes\\row" + n + ".png", "Gallery", [s] { return Row(s, 1.0f); }});
    }
    // Two pixels smaller on each side than the box in Row, and the same picture size.
    list.push_back(
        {"ActiveUp", "scenes\\activeup.png", "Gallery", [] {
             Image img(300, 52);
             FillShape(
                 img,
                 [](float px, float py) {
                     return SdBox(Vec2{px - 150, py - 26}, Vec2{146, 22}, 8);
                 },
                 [](float, float py, float) { return Mix(FromHex(0x806020), FromHex(0x302008), py / 52); });
             return img;
         }});
    list.push_back({"ActiveRightShadow", "scenes\\activeright.png", "Gallery", [] {
                        Image img(24, 52);
                        FillShape(
                            img,
                            [](float px, float py) {
                                return SdPolygon(Vec2{px, py}, {{2, 10}, {20, 26}, {2, 42}});
                            },
                            [](float, float, float) { return FromHex(0xFFE9A8); });
                        return img;
                    }});
    // Same box as Row, so it covers a row exactly; the last one has rounder corners, 14 against 8.
    auto shadow = [](bool last) {
        Image img(300, 52);
        FillShape(
            img,
            [=](float px, float py) {
                return SdBox(Vec2{px - 150, py - 26}, Vec2{148, 24}, last ? 14 : 8);
            },
            [](float, float, float) { return MakeRgb(0.02f, 0.02f, 0.05f, 0.6f); });
        return img;
    };
    // Captures a copy of the shadow lambda, since the local one is gone once the list has been
    // returned.
    list.push_back({"DisableShadow", "scenes\\disabled.png", "Gallery", [=] { return shadow(false); }});
    list.push_back(
        {"DisableLastShadow", "scenes\\disabledlast.png", "Gallery", [=] { return shadow(true); }});
    list.push_back({"LockedMult", "scenes\\locked.png", "Gallery", [] {
                        // The same size as the large thumbnail, and filled with a mostly opaque
                        // dark tint before the padlock goes on.
                        Image img(256, 192, MakeRgb(0.02f, 0.02f, 0.06f, 0.7f));
                        FillShape(
                            img,
                            [](float px, float py) {
                                const float body = SdBox(Vec2{px - 128, py - 110}, Vec2{30, 24}, 4);
                                // The absolute value turns the circle into a ring 10 px thick.
                                const float shackle = std::fabs(SdCircle(Vec2{px - 128, py - 84}, 18)) - 5;
                                // Cuts the ring off below row 90, leaving an arch. The lock's body
                                // begins at row 86, so the arch's ends are buried in it.
                                return std::min(body, std::max(shackle, py - 90));
                            },
                            [](float, float, float) { return FromHex(0xD9A441); });
                        return img;
                    }});
    return list;
}

} // namespace

// Paints and saves one picture at a time, so a single image is held in memory at once. Paths in
// the table are relative to textures and use backslashes, which is why they go through DiskPath.
void WriteSceneArt(const std::string& gameDir) {
    for (const SceneTextureDef& t : SceneTextures())
        WriteImageByExtension(t.paint(), DiskPath(gameDir, "textures\\" + t.file));
    // Not in the table, so SceneResourceText does not list it.
    WriteImageByExtension(Water(), DiskPath(gameDir, "textures\\water.png"));
}

// Entries come out in table order. Ids and paths are written without escaping, so they must not
// contain quotes, ampersands or angle brackets.
std::string SceneResourceText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    x << "<!-- The story scenes and their gallery (made by tools/assetgen/SceneArt.cpp). Scene pictures\n"
         "     are uploaded by the scene that shows them, gallery pictures with the gallery screen. -->\n";
    x << "<Resources>\n  <Textures2D>\n";
    for (const SceneTextureDef& t : SceneTextures())
        x << "    <texture2D id=\"" << t.id << "\" path=\"textures\\" << t.file << "\" group=\"" << t.group
          << "\" upload=\"" << (t.group == "Common" ? "true" : "false") << "\"/>\n";
    x << "  </Textures2D>\n</Resources>\n";
    return x.str();
}

} // namespace AssetGen
