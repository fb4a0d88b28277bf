/*
 * Paints the game's pictures in code and writes them to disk. Data flows from a list to files:
 * WriteTextures walks TextureItems, RenderTexture looks up each id among the painters and runs the
 * one it finds, and WriteImageByExtension encodes the result at the path DiskPath builds. Many
 * painters pair a signed distance function (negative inside the shape) with a colour function that
 * reads the depth -d to draw rims and ridges. Rows count downwards from the top. Countries are
 * numbered from 1, so the tables are read at country - 1. The tables and lists are constant once
 * built, so drawing one picture doesn't change another.
 */
#include "Textures.h"

#include "Chips.h"
#include "Fonts.h"
#include "Geometry.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace AssetGen {

namespace {

// The order here is the country numbering: kLooks, the cases in BackgroundPixel and its calm table
// follow the same order and must be changed together.
const char* kCountryNames[kCountries] = {"Phoenicia", "Babylon", "Egypt", "Carthage",
                                         "Rome",      "Greece",  "Troy"};

// Per country: deep, middle and light tones of the background and the metal of its frames.
struct CountryLook {
    // The metal tone colours the country's frame and also tints one of the four tile colours in
    // the mosaic background.
    Rgba dark, mid, light, metal;
};
const CountryLook kLooks[kCountries] = {
    {FromHex(0x1E0F2E), FromHex(0x4A2466), FromHex(0x3B7FA8), FromHex(0xC9A45C)}, // Tyrian purple, sea
    {FromHex(0x0B1A3C), FromHex(0x1F4C9A), FromHex(0xD8B04A), FromHex(0xE0C070)}, // lapis bricks, gold
    {FromHex(0x4A2E12), FromHex(0xB98A45), FromHex(0xF0D08A), FromHex(0x3FA0A0)}, // sand, turquoise
    {FromHex(0x3A1410), FromHex(0x9A4A2A), FromHex(0xE8D2A8), FromHex(0xB87333)}, // terracotta mosaic
    {FromHex(0x2E2A2A), FromHex(0x8C8682), FromHex(0xE8E2DA), FromHex(0xA8202A)}, // marble, crimson
    {FromHex(0x0E2A4A), FromHex(0x2C6EB0), FromHex(0xF2F2EE), FromHex(0xD8DDE8)}, // aegean, white
    {FromHex(0x120E18), FromHex(0x3A2C2A), FromHex(0xC08A50), FromHex(0xB08040)}, // night, bronze
};

// Brings each channel back into 0 to 1 after a chain of mixes, so that a finished pixel is in
// range before it is blended.
Rgba Clamp(Rgba c) {
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
    return c;
}

// ---- Field backgrounds: a motif per country, softened and darkened so chips stand out,
// with a faint bevel per 40-pixel cell since the field shows it tile by tile.
Rgba BackgroundPixel(int country, float x, float y) {
    // There is no range check, so country must be 1 to kCountries. The coordinates are expected to
    // be zero or more, as the std::fmod and integer cell arithmetic below counts up from the
    // picture's upper left corner.
    const CountryLook& L = kLooks[country - 1];
    // Broad noise with features about 64 pixels wide bends and shades the motifs, while the second
    // noise, about 6 pixels wide, adds grain. Multiplying the seeds by the country gives each one
    // its own pattern.
    float n = Fbm(x / 64, y / 64, 11 * country, 4);
    float fine = Fbm(x / 6, y / 6, 13 * country, 2);
    Rgba c = Mix(L.dark, L.mid, 0.35f + 0.5f * n);
    switch (country) {
    case 1: { // waves
        // The inner sine bends the wave lines sideways and the noise shifts their phase, so that
        // they don't run as straight stripes. Only values above 0.75 count as a crest and take the
        // light tone.
        float w = std::sin(y / 9.0f + 2.2f * std::sin(x / 37.0f) + 3 * n);
        float crest = Smooth(0.75f, 0.98f, w);
        c = Mix(Mix(L.dark, L.mid, 0.5f + 0.3f * w), L.light, 0.35f * crest + 0.1f * fine);
        break;
    }
    case 2: { // glazed brick wall with rosettes
        // Bricks are 40 × 20 pixels and odd rows move by half a brick. At x = 5, y = 25 the row is
        // 1 and bx is 25, so that pixel lies 25 pixels into its brick.
        float row = std::floor(y / 20), bx = x + (static_cast<int>(row) % 2) * 20;
        float ex = std::fmod(bx, 40), ey = std::fmod(y, 20);
        // Distance to the nearest brick edge. In the example above, ex = 25 and ey = 5 give 5,
        // which is past the 2 pixels where the mortar ends, so the brick colour stays.
        float mortar = std::min({ex, 40 - ex, ey, 20 - ey});
        // The hash takes the brick's column and row, not the pixel, so one brick has one tint
        // throughout.
        float tint = HashFloat(static_cast<int>(bx / 40), static_cast<int>(row), 21);
        c = Mix(L.dark, L.mid, 0.45f + 0.35f * tint + 0.2f * fine);
        c = Mix(c, Mix(L.light, L.dark, 0.6f), 1 - Smooth(0.5f, 2.0f, mortar));
        // Rosettes repeat every 120 pixels with q measured from the centre of each. The added 1000
        // only moves the grid: 1020 leaves 60 after division by 120, so centres fall at 20, 140,
        // 260 and so on.
        Vec2 q{std::fmod(x + 1000, 120.0f) - 60, std::fmod(y + 1000, 120.0f) - 60};
        // The cosine swings the outline's radius between 7 and 15 pixels eight times round the
        // circle, which makes eight petals.
        float petal = Length(q) - (11 + 4 * std::cos(8 * std::atan2(q.y, q.x)));
        // The first factor softens the petal's edge over 1.5 pixels. The second falls to zero at
        // the centre, leaving a small spot of brick as the flower's eye.
        c = Mix(c, L.light, 0.75f * Clamp01(0.5f - petal / 1.5f) * Clamp01(Length(q) / 4));
        break;
    }
    case 3: { // sand dunes with wind ripples
        // Dune and ripple are both moved into 0 to 1. The ripple is multiplied by the dune below,
        // so it shows on the bright slopes and vanishes in the hollows.
        float dune = std::sin(x / 70.0f + y / 45.0f + 4 * n) * 0.5f + 0.5f;
        float ripple = std::sin(y / 3.2f + x / 11.0f + 6 * n) * 0.5f + 0.5f;
        c = Mix(L.dark, L.mid, 0.45f + 0.4f * dune);
        c = Mix(c, L.light, 0.25f * ripple * dune + 0.08f * fine);
        break;
    }
    case 4: { // mosaic tesserae in concentric diamonds
        int tx = static_cast<int>(x / 10), ty = static_cast<int>(y / 10);
        float ex = std::fmod(x, 10.0f), ey = std::fmod(y, 10.0f);
        // Counts tile steps from the middle of a 12 × 12 block; halving makes each ring two steps
        // wide, and the remainder picks one of four colours. Tile (0, 0) gives 6 + 6 = 12, then 6,
        // then colour 2, while the middle tile (6, 6) gives colour 0.
        int ring = (std::abs((tx % 12) - 6) + std::abs((ty % 12) - 6)) / 2 % 4;
        Rgba tiles[4] = {L.mid, Mix(L.mid, L.light, 0.45f), Mix(L.dark, L.mid, 0.5f),
                         Mix(L.mid, L.metal, 0.6f)};
        c = Mix(tiles[ring], L.dark, 0.2f * HashFloat(tx, ty, 41) + 0.15f * n);
        // Grout: the colour goes to a darkened deep tone near a tile's edge and is clear of it 1.5
        // pixels in.
        c = Mix(c, Scale(L.dark, 0.7f),
                0.8f * (1 - Smooth(0.3f, 1.5f, std::min({ex, 10 - ex, ey, 10 - ey}))));
        break;
    }
    case 5: { // marble with fluted columns
        // The absolute sine touches zero along thin wandering lines. Those places keep the middle
        // tone and read as veins, while the stone between them goes towards the light tone.
        float vein = std::fabs(std::sin(x / 23.0f + 9 * Fbm(x / 90, y / 90, 51, 4)));
        c = Mix(L.mid, L.light, 0.3f + 0.5f * Smooth(0.0f, 0.4f, vein));
        // One column per 110 pixels, with cx counted from its axis. The test below keeps 24 pixels
        // on either side, and the bare marble shows between columns.
        float cx = std::fmod(x, 110) - 55;
        if (std::fabs(cx) < 24) {
            // The flutes repeat every 12 pixels across the shaft. The other cosine falls from 1 on
            // the axis to 0 at the column's sides, which makes the flat strip look round.
            float flute = std::cos(cx / 24 * kPi * 4) * 0.5f + 0.5f;
            float round = std::cos(cx / 24 * kPi / 2);
            c = Mix(c, Scale(L.light, 0.55f + 0.45f * round), 0.7f);
            c = Mix(c, Scale(L.mid, 0.7f), 0.25f * (1 - flute));
        }
        break;
    }
    case 6: { // Greek key band over white stucco and sea blue
        // The pattern repeats every 128 rows: sea for the first 88, the key band for the next 32,
        // then a strip of plain stucco that keeps the colour set here.
        float band = std::fmod(y, 128);
        c = Mix(L.light, L.mid, 0.15f + 0.2f * n);
        if (band > 88 && band < 120) {
            // Each step of the meander is 4 pixels, so its 8 steps fill 32. The strict limits on
            // band keep gy between 0 and 7: a band of 119.5 gives 31.5 / 4, which is row 7.
            // Widening the band without a longer key would read past the table.
            int gx = static_cast<int>(x / 4) % 8, gy = static_cast<int>((band - 88) / 4);
            // A meander unit of 8 × 8 steps.
            static const char* key[8] = {"########", "#......#", "#.####.#", "#.#..#.#",
                                         "#.#.##.#", "#.#....#", "#.######", "#......."};
            bool on = key[gy][gx] == '#';
            c = on ? Mix(L.mid, L.dark, 0.35f) : Mix(L.light, L.mid, 0.2f);
        } else if (band <= 88) {
            c = Mix(L.dark, L.mid, 0.5f + 0.4f * n);
            c = Mix(c, L.light, 0.15f * Smooth(0.8f, 1.0f, std::sin(y / 5 + 3 * std::sin(x / 30))));
        }
        break;
    }
    default: { // Troy: starry night over stone walls
        c = Mix(L.dark, Mix(L.dark, FromHex(0x3A2A5A), 0.6f), n);
        // The hash is taken per 3 × 3 pixel block, so a star is a small square and not a lone
        // pixel. About one block in 125 passes the 0.992 limit if the hash is spread evenly.
        float star = HashFloat(static_cast<int>(x / 3), static_cast<int>(y / 3), 71);
        if (star > 0.992f)
            c = Mix(c, FromHex(0xFFF4D0), 0.8f);
        // Each 64 rows hold 36 of sky and then a 28-pixel course of stones, which is drawn after
        // the stars and covers them.
        float wall = std::fmod(y, 64);
        if (wall > 36) {
            // Stones are 48 pixels wide and every other course moves by half a stone. The mortar
            // distance counts from row 36, where the course begins, as well as from the stone's
            // sides.
            float bx = std::fmod(x + (static_cast<int>(y / 64) % 2) * 24, 48);
            float mortar = std::min({bx, 48 - bx, wall - 36, 64 - wall});
            c = Mix(Mix(L.mid, L.light, 0.2f * fine), L.dark, 1 - Smooth(0.5f, 2.0f, mortar));
        }
        break;
    }
    }
    // Share of the deep tone mixed over each finished motif. Rome's pale marble takes the most,
    // 0.5, and Troy's night sky, already dark, the least, 0.2.
    static const float calm[kCountries] = {0.25f, 0.25f, 0.3f, 0.35f, 0.5f, 0.3f, 0.2f};
    c = Mix(c, L.dark, calm[country - 1]); // calm the motif under the chips
    // Cell bevel: lighter upper-left edges, darker lower-right.
    float cx = std::fmod(x, 40), cy = std::fmod(y, 40);
    // Each edge line reaches 3 pixels into the cell. At cx = 1, cy = 20 the nearest upper or left
    // edge is 1 pixel away and the opposite ones at least 20, so only the highlight acts. In the
    // two corners where both act, the shade is mixed last and so lies over the highlight.
    float hi = 1 - Smooth(0, 3, std::min(cx, cy)), lo = 1 - Smooth(0, 3, std::min(40 - cx, 40 - cy));
    c = Mix(c, {1, 1, 1, 1}, 0.10f * hi);
    c = Mix(c, {0, 0, 0, 1}, 0.25f * lo);
    // The backdrop must cover what is behind it, whatever alpha the mixes above left.
    c.a = 1;
    return Clamp(c);
}

// Nine-band frame of 12-pixel bands in a 64 × 64 picture (the layout the engine's frame
// helper reads): the 36 × 36 box sits in the lower part, two 32 × 28 ornaments on top.
Image RenderNineBand(Rgba metal, Rgba inside, bool fillMiddle, uint32_t seed) {
    // The picture size, the box and the ornaments' places form one layout. The box centred at (18,
    // 46) with half size 18 covers columns 0 to 36 and rows 28 to 64, and the ornaments stay in
    // the 28 rows above it.
    Image img(64, 64);
    const Vec2 centre{18, 46};
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre, {18, 18}, 9);
        },
        [&](float x, float y, float d) {
            (void)x;
            // Deeper than 6 pixels is the middle. With fillMiddle unset it is fully clear, so
            // inside isn't used and only the rim remains; otherwise it darkens by a fifth from top
            // to bottom.
            if (-d > 6) {
                float t = (y - 28) / 36;
                return fillMiddle ? Mix(inside, Scale(inside, 0.8f), t) : Rgba{0, 0, 0, 0};
            }
            // Rounded cross-section of the rim: bright ridge in the middle, dark edges.
            float s = (-d) / 6;
            // Across the 6-pixel rim, s runs from 0 at the outer edge to 1 at the inner one, so
            // the sine peaks 3 pixels in. The thin line below is laid on that same peak and splits
            // the ridge like an engraved groove.
            float ridge = std::sin(s * kPi);
            Rgba c = Mix(Scale(metal, 0.35f), Mix(metal, {1, 1, 1, 1}, 0.35f), ridge);
            float edgeLine = Clamp01(1 - std::fabs(-d - 3.0f) / 0.6f);
            return Mix(c, Scale(metal, 0.5f), edgeLine * 0.4f);
        });
    // Ornaments: a gem with two curls, at the lower-left of the left box and the upper-right of the right
    // one.
    auto ornament = [&](Vec2 gem, float flip) {
        for (int k = 0; k < 2; ++k) {
            Vec2 dir = k ? Vec2{flip * 1.0f, 0} : Vec2{0, -flip * 1.0f};
            Vec2 c = gem + dir * 12.0f;
            FillShape(
                img,
                [&](float x, float y) {
                    return std::fabs(SdCircle(Vec2{x, y} - c, 5.5f)) - 1.3f;
                },
                [&](float, float, float) {
                    return Mix(metal, {1, 1, 1, 1}, 0.2f);
                });
        }
        // The gem is filled after its rings so that it covers them where they touch.
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - gem, RegularPolygon(4, 8.5f));
            },
            [&](float x, float y, float d) {
                // The seed does nothing but choose the gem's colour, and six colours repeat:
                // frames 1 and 7 both take colour 1.
                Rgba g = ChipColour(static_cast<int>(seed % 6));
                g = Mix(g, {1, 1, 1, 1}, Clamp01(((gem.y - y) + (gem.x - x)) / 12));
                return Mix(g, Scale(metal, 0.4f), Clamp01(1 + d));
            });
    };
    ornament({8, 20}, 1);
    ornament({56, 8}, -1);
    return img;
}

// Draws a round light whose colour and alpha both follow (1 - distance) raised to power, so a
// higher power gives a tighter spot: halfway out, 0.8 leaves about 0.57 and 1.8 about 0.29. The
// corners lie beyond the radius and stay clear. Only the alpha of inner counts; that of outer is
// replaced.
Image RadialGlow(int size, Rgba inner, Rgba outer, float power) {
    Image img(size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = Length({x + 0.5f - r, y + 0.5f - r}) / r;
            float a = std::pow(Clamp01(1 - d), power);
            Rgba c = Mix(outer, inner, a);
            c.a = a * inner.a;
            img.Blend(x, y, c, 1);
        }
    return img;
}

// Builds the outline backwards from the tip, with negative y going up. The head is half as tall as
// width and the shaft two fifths as wide. The picture may be larger than the arrow: ARROW_SMALL
// has its tip at (12, 23) and fills only the upper left corner of 64 × 64.
Image DownArrow(int w, int h, Vec2 tip, float length, float width, Rgba fill) {
    Image img(w, h);
    std::vector<Vec2> arrow = {{0, 0},
                               {-width / 2, -width / 2},
                               {-width / 5, -width / 2},
                               {-width / 5, -length},
                               {width / 5, -length},
                               {width / 5, -width / 2},
                               {width / 2, -width / 2}};
    FillShape(
        img,
        [&](float x, float y) {
            // Taking 1 off the distance grows the arrow by a pixel all round and rounds its
            // corners, so tip and length need a pixel of room inside the picture.
            return SdPolygon(Vec2{x, y} - tip, arrow) - 1.0f;
        },
        [&](float x, float y, float d) {
            (void)y;
            Rgba c = Mix(Mix(fill, {1, 1, 1, 1}, 0.4f), Scale(fill, 0.7f),
                         Clamp01((x - tip.x + width / 2) / width));
            return Mix(c, FromHex(0x2A1800), Clamp01(1 - (-d) / 1.5f));
        });
    return img;
}

Image Heart(int size, Rgba colour) {
    Image img(size, size);
    // The curve spans 32 units across and 29 down (from -12 to 17); it fills the square, less
    // half a pixel each side for the edge's antialiasing, so the small heart reads at a glance.
    float k = (size - 1.0f) / 32.0f;
    std::vector<Vec2> heart;
    // Samples the heart curve at 64 points. The sine is cubed with its sign kept, which gives both
    // halves. The cosine sum runs from about 12 at the top to -17 at the bottom, so adding 2.5
    // centres it, and the minus sign turns it to rows that count downwards.
    for (int i = 0; i < 64; ++i) {
        float t = 2 * kPi * i / 64;
        heart.push_back(
            {16 * std::pow(std::sin(t), 3.0f) * k,
             -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t) + 2.5f) * k});
    }
    Vec2 c{size / 2.0f, size / 2.0f};
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon(Vec2{x, y} - c, heart);
        },
        [&](float x, float y, float d) {
            float l = Clamp01(((c.y - y) + (c.x - x)) / size + 0.5f);
            Rgba h = Mix(Scale(colour, 0.75f), Mix(colour, {1, 1, 1, 1}, 0.45f), l);
            // A dark rim keeps the heart apart from a light or a red background.
            return Mix(h, Scale(colour, 0.25f), Clamp01(1.2f + d / 0.9f));
        });
    return img;
}

Image SunRing(bool small) {
    Image img(100, 100);
    Vec2 c{50, 50};
    // The small ring has fewer and shorter rays but the same inner radius, so the hole in the
    // middle is equal in both pictures.
    int rays = small ? 12 : 16;
    float outer = small ? 44 : 49, inner = 36;
    FillShape(
        img,
        [&](float x, float y) {
            // Hollow: the energy drawn beneath must show through the middle.
            return std::max(SdPolygon(Vec2{x, y} - c, StarPolygon(rays, outer, inner - 2)),
                            -SdCircle(Vec2{x, y} - c, inner - 5));
        },
        [&](float x, float y, float d) {
            float r = Length(Vec2{x, y} - c);
            Rgba g = Mix(FromHex(0xFFE070), FromHex(0xE07010), Clamp01((r - inner) / (outer - inner)));
            return Mix(g, FromHex(0x6A2A00), Clamp01(1 + d / 1.5f));
        });
    // A band from radius 30.5 to 37.5, filled after the rays. It covers both the rays' feet at 34
    // and the edge of the hole at 31, so neither seam shows.
    FillShape(
        img,
        [&](float x, float y) {
            return std::fabs(SdCircle(Vec2{x, y} - c, inner - 2)) - 3.5f;
        },
        [&](float x, float y, float d) {
            float l = Clamp01(((c.y - y) + (c.x - x)) / 60 + 0.5f);
            Rgba g = Mix(FromHex(0x8A4A08), FromHex(0xFFF0A0), l);
            return Mix(g, FromHex(0x4A2000), Clamp01(1 + d / 1.2f));
        });
    // A translucent dark disc over the hole, from alpha 0.3 in the middle to 0.6 at the band. It
    // tints what lies beneath without hiding it.
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - c, inner - 5);
        },
        [&](float x, float y, float) {
            float r = Length(Vec2{x, y} - c) / (inner - 5);
            return Mix(MakeRgb(0.35f, 0.12f, 0.02f, 0.3f), MakeRgb(0.15f, 0.05f, 0.0f, 0.6f), r);
        });
    return img;
}

Image Wheel() {
    Image img(128, 128);
    Vec2 c{64, 64};
    Rgba bronze = FromHex(0xB8864A);
    FillShape(
        img,
        [&](float x, float y) {
            Vec2 p = Vec2{x, y} - c;
            // The rim covers radii 50 to 62. The spokes below run out to 54, so they end inside
            // the rim and leave no gap, and the smallest of the three distances joins all parts
            // into one shape under one outline.
            float rim = std::fabs(SdCircle(p, 56)) - 6;
            float hub = SdCircle(p, 12);
            float spokes = 1e9f;
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4;
                spokes = std::min(spokes, SdSegment(p, {0, 0}, {54 * std::cos(a), 54 * std::sin(a)}) - 3.2f);
            }
            return std::min({rim, hub, spokes});
        },
        [&](float x, float y, float d) {
            float l = Clamp01(((c.y - y) + (c.x - x)) / 128 + 0.5f);
            Rgba g = Mix(Scale(bronze, 0.55f), Mix(bronze, {1, 1, 0.9f, 1}, 0.35f), l);
            return Mix(g, FromHex(0x2A1808), Clamp01(1 + d / 1.5f));
        });
    for (int i = 0; i < 16; ++i) { // rivets on the rim
        // The offset of half a step puts the rivets at 11.25 degrees, 33.75 and so on, while the
        // spokes stand at multiples of 45, so no rivet sits on the end of a spoke.
        float a = i * kPi / 8 + kPi / 16;
        Vec2 r = c + Vec2{56 * std::cos(a), 56 * std::sin(a)};
        FillShape(
            img,
            [&](float x, float y) {
                return SdCircle(Vec2{x, y} - r, 2.2f);
            },
            [&](float, float, float) { return FromHex(0xFFE8B0); });
    }
    return img;
}

Image Wreath() {
    Image img(128, 128);
    Vec2 c{64, 64};
    Rgba leaf = FromHex(0x7A9A3A), gold = FromHex(0xE0B040);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 11; ++i) {
            // The angle starts at the bottom, since y grows downwards, and runs up each side. The
            // first leaf stands 0.35 radians from the bottom and the eleventh 2.55, which leaves
            // the wreath open at the top.
            float a = kPi / 2 + side * (0.35f + i * 0.22f);
            Vec2 p = c + Vec2{44 * std::cos(a), 44 * std::sin(a)};
            float tilt = a + side * 0.9f;
            FillShape(
                img,
                [&](float x, float y) {
                    Vec2 q = Rotate(Vec2{x, y} - p, -tilt);
                    // A leaf is the overlap of two circles of radius 9 whose centres are 10 apart:
                    // a pointed lens 8 pixels thick and about 15 long, turned into place by the
                    // rotation above.
                    return std::max(SdCircle(q - Vec2{0, -5}, 9), SdCircle(q - Vec2{0, 5}, 9));
                },
                [&](float x, float y, float d) {
                    float l = Clamp01(((p.y - y) + (p.x - x)) / 12 + 0.5f);
                    return Mix(Mix(Scale(leaf, 0.6f), Mix(leaf, gold, 0.5f), l), FromHex(0x203008),
                               Clamp01(1 + d));
                });
        }
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon(Vec2{x, y} - c, StarPolygon(8, 20, 9));
        },
        [&](float x, float y, float d) {
            return Mix(Mix(gold, {1, 1, 1, 1}, Clamp01((c.y - y) / 30 + 0.3f)), FromHex(0x5A3A08),
                       Clamp01(1 + d));
            (void)x;
        });
    return img;
}

Image Torch() {
    Image img(64, 128);
    Rgba gold = FromHex(0xD8A848);
    FillShape(
        img,
        [&](float x, float y) {
            Vec2 p{x - 32, y};
            float bowl = std::max(SdCircle(p - Vec2{0, 20}, 24), p.y < 20 ? 1e9f : -1e9f);
            bowl = std::max(SdCircle(p - Vec2{0, 16}, 26), -(p.y - 22.0f));
            // The parts are placed to join: the stem runs from row 42 to row 118 and the foot
            // begins at row 115. Moving one of them alone can open a gap.
            float stem = SdBox(p - Vec2{0, 80}, {4.5f, 38}, 2);
            float foot = SdBox(p - Vec2{0, 120}, {18, 5}, 3);
            float ring = SdBox(p - Vec2{0, 50}, {9, 3}, 1.5f);
            return std::min({bowl, stem, foot, ring});
        },
        [&](float x, float y, float d) {
            (void)y;
            float l = Clamp01(1 - std::fabs(x - 26) / 22);
            Rgba g = Mix(Scale(gold, 0.45f), Mix(gold, {1, 1, 0.9f, 1}, 0.4f), l);
            return Mix(g, FromHex(0x301800), Clamp01(1 + d / 1.3f));
        });
    return img;
}

Image ElectricBand() {
    Image img(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // The wiggle repeats every 128 pixels, so the band tiles along its length.
            float centre = 16 + 6 * (Fbm(x / 16.0f, 0.5f, 91, 3, 8) - 0.5f) * 2;
            float d = std::fabs(y + 0.5f - centre);
            // A hard white core under 2 pixels to each side of the line, and a wider blue glow
            // around it. Alpha is passed as the blend's cover, with the colour itself opaque.
            float core = Clamp01(1 - d / 1.8f);
            float glow = std::exp(-d * d / 30.0f);
            Rgba c = Mix(FromHex(0x6080FF), FromHex(0xFFFFFF), core);
            c.a = Clamp01(core + 0.8f * glow) * Smooth(16, 12, std::fabs(y + 0.5f - 16));
            img.Blend(x, y, {c.r, c.g, c.b, 1}, c.a);
        }
    return img;
}

Image Lettering(const std::string& text, int size, Rgba top, Rgba bottom, int w, int h) {
    FontStyle style{"",   "DejaVuSerif-Bold.ttf",   size, top, bottom, 3.0f, {0.2f, 0.08f, 0.0f, 0.95f},
                    5.0f, {1.0f, 0.8f, 0.3f, 0.5f}, 2,    3,   2,      0.5f};
    Image line = RenderTextLine(style, text);
    Image img(w, h);
    // Centres the line by the size it was rendered at. The type size must suit the picture's
    // width, so the callers choose a smaller one for a longer word: 36 for "Great!", 30 for
    // "Magnificent!".
    img.Draw(line, (w - line.Width()) / 2, (h - line.Height()) / 2);
    return img;
}

Image Banner() {
    Image img(256, 64);
    Rgba cloth = FromHex(0x7A1E1E), gold = FromHex(0xE0B858);
    FillShape(
        img,
        [&](float x, float y) {
            Vec2 p{x - 128, y - 32};
            float wave = 2.5f * std::sin(x / 40.0f);
            // The sine moves the cloth up and down by 2.5 pixels along its length. The swallow
            // tails use the unmoved point, so they stay still and keep their points inside the
            // picture.
            float body = SdBox(p - Vec2{0, wave}, {104, 17}, 3);
            float tails =
                std::min(SdPolygon(p, {{-104, -10}, {-126, -12}, {-116, 4}, {-126, 20}, {-100, 18}}),
                         SdPolygon(p, {{104, -10}, {126, -12}, {116, 4}, {126, 20}, {100, 18}}));
            return std::min(body, tails);
        },
        [&](float x, float y, float d) {
            float fold = 0.8f + 0.2f * std::sin(x / 40.0f + 1.2f);
            Rgba c = Scale(
                Mix(Mix(cloth, {1, 0.8f, 0.7f, 1}, 0.15f), Scale(cloth, 0.6f), Clamp01((y - 14) / 36)), fold);
            // A gold thread about 3.5 pixels inside the outline. It follows the body and tails
            // alike, because its distance comes from the joined shape.
            c = Mix(c, gold, Clamp01(1 - std::fabs(-d - 3.5f) / 1.0f) * 0.9f);
            return Mix(c, FromHex(0x200404), Clamp01(1 + d / 1.2f));
        });
    return img;
}

// Paints back to front: glow, shadow, arrow. The tip lies at (1, 1) times scale, close to the
// picture's corner in all three cursors.
Image CursorArrow(Rgba fill, Rgba rim, float glow, float scale) {
    Image img(32, 32);
    std::vector<Vec2> arrow = {{1, 1}, {1, 22}, {6.5f, 17}, {10.5f, 26}, {14, 24.5f}, {10, 16}, {17, 16}};
    for (Vec2& p : arrow)
        p = p * scale;
    if (glow > 0)
        FillShape(
            img,
            [&](float x, float y) {
                // The glow's shape reaches 3 pixels beyond the arrow, so its strength rises from
                // nothing at the outer limit to the full glow value at the arrow's edge. A glow of
                // 0 skips the step.
                return SdPolygon({x, y}, arrow) - 3.0f;
            },
            [&](float, float, float d) { return MakeRgb(1, 0.85f, 0.35f, glow * Clamp01(-d / 3)); });
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x - 1.5f, y - 1.5f}, arrow);
        },
        [&](float, float, float) { return MakeRgb(0, 0, 0, 0.35f); });
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, arrow);
        },
        [&](float x, float y, float d) {
            Rgba c = Mix(Mix(fill, {1, 1, 1, 1}, 0.5f), fill, Clamp01((x + y) / 30));
            return Mix(c, rim, Clamp01(1 - (-d) / 1.4f));
        });
    return img;
}

Image Fireflies() {
    // One row of 64 tiles: as wide as the field atlas, the sheet takes a shelf of its own
    // there and moves none of the other pictures.
    Image img(1024, 16);
    const uint32_t tints[4] = {0xFFF4B0, 0xC8FF90, 0xFFD080, 0xB0E0FF};
    for (int t = 0; t < 64; ++t) {
        Vec2 c{t * 16 + 8.0f, 8.0f};
        // As 37 is odd, eight tiles in a row take eight different sizes between 3 and 7.5. Tile 1
        // gives 37 % 8 = 5, hence a radius of about 6.2.
        float radius = 3.0f + 4.5f * ((t * 37) % 8) / 7.0f;
        if (t == 17)
            radius = 7.5f; // the timer spark
        Rgba tint = FromHex(tints[t % 4]);
        for (int y = -8; y < 8; ++y)
            for (int x = -8; x < 8; ++x) {
                float d = Length({x + 0.5f, y + 0.5f});
                // The second factor brings the light to zero 8 pixels from the centre, so even the
                // widest spark fades before the corners of its tile.
                float a = std::exp(-d * d / (radius * radius)) * Clamp01(8 - d);
                float core = Clamp01(1.5f - d);
                img.Blend(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y, Mix(tint, {1, 1, 1, 1}, core),
                          a);
            }
    }
    return img;
}

Image Checkbox(bool on) {
    Image img(32, 32);
    // The two pictures aren't alternatives of one drawing: off is the framed box with a
    // translucent inside, and on is the tick alone, without a box.
    if (!on) {
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - Vec2{16, 16}, {13, 13}, 4);
            },
            [&](float, float y, float d) {
                if (-d > 3)
                    return Mix(MakeRgb(0.08f, 0.05f, 0.03f, 0.85f), MakeRgb(0.25f, 0.17f, 0.1f, 0.85f),
                               y / 32);
                return Mix(FromHex(0xF0D080), FromHex(0x8A5A1A), Clamp01(y / 32));
            });
        return img;
    }
    std::vector<Vec2> tick = {{6, 15}, {10, 11}, {14, 16}, {25, 4}, {29, 8}, {14, 26}};
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, tick) - 0.5f;
        },
        [&](float, float y, float d) {
            return Mix(Mix(FromHex(0xFFF8C0), FromHex(0x70D040), Clamp01(y / 28)), FromHex(0x183000),
                       Clamp01(1 + d / 1.3f));
        });
    return img;
}

// 3 × 3 tiles of 40 pixels (corners, edges, middle), rows counted from the top.
Image MessageTiles(bool shadow) {
    Image img(120, 120);
    FillShape(
        img,
        [&](float x, float y) {
            // The panel leaves a margin of 8 pixels and the shadow one of 4, so the shadow shows
            // past the panel. With the corner radius of 16, the panel's curve ends 24 pixels in,
            // well within the 40-pixel corner tile, and the edge tiles have a straight outline.
            return SdBox(Vec2{x, y} - Vec2{60, 60}, {shadow ? 56.0f : 52.0f, shadow ? 56.0f : 52.0f}, 16);
        },
        [&](float x, float y, float d) {
            // The shadow grows from nothing at its edge to alpha 0.45 at a depth of 10 pixels,
            // which makes a soft border without a blur.
            if (shadow)
                return MakeRgb(0, 0, 0, 0.45f * Clamp01(-d / 10));
            Rgba parchment = Mix(FromHex(0xF2E2B8), FromHex(0xD8BC88), Fbm(x / 20, y / 20, 5, 3));
            Rgba rim = Mix(FromHex(0x6A3E14), FromHex(0xE8C070), std::sin(Clamp01(-d / 7) * kPi));
            return -d < 7 ? rim : parchment;
        });
    return img;
}

Image Timer(bool empty) {
    // Two unlike pictures share this function: the empty tray, 519 × 22, and the filling, 473 ×
    // 26, which holds two strips one above the other.
    if (empty) {
        Image img(519, 22);
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - Vec2{259.5f, 11}, {258, 10}, 9);
            },
            [&](float x, float y, float d) {
                (void)x;
                float inner = -d;
                if (inner > 3)
                    return Mix(MakeRgb(0.05f, 0.03f, 0.02f, 0.9f), MakeRgb(0.2f, 0.14f, 0.08f, 0.9f), y / 22);
                return Mix(FromHex(0xF0D088), FromHex(0x7A4A14), Clamp01(y / 22));
            });
        // Hourglass mark at the left end.
        Image glass(40, 40);
        std::vector<Vec2> hg = {{-5, -7}, {5, -7}, {1, 0}, {5, 7}, {-5, 7}, {-1, 0}};
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - Vec2{12, 11}, hg);
            },
            [&](float, float, float) { return FromHex(0xFFE8A0); });
        return img;
    }
    Image img(473, 26);
    // Strip 0 is green and strip 1 red, each 13 rows high, which gives the picture's 26 rows. With
    // y from 0 to 12, t covers exactly 0 to 1.
    for (int strip = 0; strip < 2; ++strip) {
        Rgba a = strip == 0 ? FromHex(0xA8F070) : FromHex(0xFF8060);
        Rgba b = strip == 0 ? FromHex(0x2E8A20) : FromHex(0xA01810);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 473; ++x) {
                float t = y / 12.0f;
                Rgba c = Mix(a, b, t);
                // A shine line a quarter of the way down: it is strongest at row 3, weaker at rows
                // 2 and 4, and gone elsewhere.
                c = Mix(c, {1, 1, 1, 1}, 0.45f * Clamp01(1 - std::fabs(t - 0.25f) / 0.15f));
                c = Mix(c, Scale(b, 0.6f), 0.15f * (0.5f + 0.5f * std::sin(x / 6.0f)));
                img.Blend(x, strip * 13 + y, c, 1);
            }
    }
    return img;
}

Image SoftDot(int size) {
    return RadialGlow(size, {1, 1, 1, 1}, {1, 1, 1, 1}, 1.6f);
}

using Painter = std::function<Image()>;

// Maps a texture id to the function that paints it. The table is built on the first call, but a
// picture is painted only when its entry is run. An id assigned twice would silently keep the
// later painter.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = [] {
        std::map<std::string, Painter> p;
        for (int c = 1; c <= kCountries; ++c) {
            // The country is captured by value, as the painter runs long after this loop's
            // variable is gone.
            p["FieldBG_" + std::to_string(c)] = [c] { return RenderFieldBackground(c); };
            p["scope_tex" + std::to_string(c)] = [c] {
                return RenderNineBand(kLooks[c - 1].metal, {}, false, static_cast<uint32_t>(c));
            };
        }
        p["squares_texture"] = [] { return RenderSquaresAtlas(); };
        p["squarePieces"] = [] { return RenderSquarePieces(false); };
        p["squarePieces2"] = [] { return RenderSquarePieces(true); };
        p["ChipSheet1"] = [] { return RenderChipSheet(0); };
        p["ChipSheet2"] = [] { return RenderChipSheet(1); };
        p["timer_texture"] = [] { return Timer(false); };
        p["timer_empty"] = [] { return Timer(true); };
        p["ARROW"] = [] { return DownArrow(64, 64, {32, 60}, 56, 40, FromHex(0xFFD040)); };
        p["ARROW_SMALL"] = [] { return DownArrow(64, 64, {12, 23}, 22, 18, FromHex(0xFFE060)); };
        p["lives"] = [] { return Heart(14, FromHex(0xE8283C)); };
        p["Energy"] = [] { return RadialGlow(100, FromHex(0xFFF0A0), FromHex(0xFF7010), 0.8f); };
        p["Energy2"] = [] { return RadialGlow(64, FromHex(0xFFFFFF), FromHex(0xFFB040), 1.4f); };
        p["SunBorder"] = [] { return SunRing(false); };
        p["SunBorderSmall"] = [] { return SunRing(true); };
        p["koleso_troy"] = [] { return Wheel(); };
        p["ShtuchkaRome"] = [] { return Wreath(); };
        p["BabylonFakely"] = [] { return Torch(); };
        p["BabylonMask"] = [] { return RadialGlow(128, FromHex(0xFFFFFF), FromHex(0xFFFFFF), 1.2f); };
        p["flash"] = [] { return ElectricBand(); };
        p["flash_ball"] = [] { return RadialGlow(64, FromHex(0xFFFFFF), FromHex(0x6080FF), 1.8f); };
        p["White"] = [] { return Image(40, 40, {1, 1, 1, 1}); };
        p["FramePiece"] = [] { return SoftDot(8); };
        p["Chain1Tex"] = [] {
            return Lettering("Great!", 36, FromHex(0xFFFFFF), FromHex(0xFFD060), 256, 64);
        };
        p["Chain2Tex"] = [] {
            return Lettering("Excellent!", 34, FromHex(0xFFFFE0), FromHex(0xFF9A30), 256, 64);
        };
        p["Chain3Tex"] = [] {
            return Lettering("Magnificent!", 30, FromHex(0xFFF0FF), FromHex(0xFF5080), 256, 64);
        };
        p["Country"] = [] { return Banner(); };
        p["GoText"] = [] { return Lettering("Go!", 44, FromHex(0xFFFFFF), FromHex(0x90F060), 256, 64); };
        p["ToolTip_Ramka"] = [] {
            return RenderNineBand(FromHex(0xD8B060), MakeRgb(0.12f, 0.08f, 0.05f, 0.85f), true, 2);
        };
        p["ToolTip_Strelka"] = [] {
            Image img(128, 64);
            Image arrow = DownArrow(64, 64, {32, 58}, 54, 34, FromHex(0xFFD040));
            img.Draw(arrow, 0, 0);
            // The right half of the picture is the shadow: the arrow's alpha, blurred by 2,
            // becomes the cover of a translucent black. The halves are kept apart so that each can
            // be drawn at its own place.
            Image shade = arrow.BlurredAlpha(2);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    img.Blend(64 + x, y, {0, 0, 0, 0.45f}, shade.At(x, y).a);
            return img;
        };
        p["CHECK_BUTTON"] = [] { return Checkbox(false); };
        p["CHECK_BUTTON_ON"] = [] { return Checkbox(true); };
        p["message_tile_texture"] = [] { return MessageTiles(false); };
        p["message_tile_shadow"] = [] { return MessageTiles(true); };
        return p;
    }();
    return painters;
}

} // namespace

const char* CountryName(int country) {
    // Numbers past the last country wrap round, so 8 gives "Phoenicia" again. The number must be
    // at least 1.
    return kCountryNames[(country - 1) % kCountries];
}

namespace {

// The small pictures a level frame draws in turn between the chips and the texts: packed into
// one texture, they are drawn without switching textures. Per-country decorations are drawn
// between the backdrop and the cells, which share the backdrop's texture, so they gain
// nothing from it.
bool InFieldAtlas(const std::string& id) {
    static const char* const kMembers[] = {"timer_texture",  "timer_empty", "ARROW",      "ARROW_SMALL",
                                           "lives",          "Energy",      "Energy2",    "SunBorder",
                                           "SunBorderSmall", "White",       "FramePiece", "ContourLight"};
    for (const char* member : kMembers)
        if (id == member)
            return true;
    // Finding the prefix at position 0 takes in the frames of all the countries, whatever number
    // follows.
    return id.rfind("scope_tex", 0) == 0;
}

} // namespace

// These entries have no painter, so RenderTexture would throw for them and they stay out of
// TextureItems. Their paths must match the files WriteTextures writes at its end. They name the
// "Field" atlas themselves, without asking InFieldAtlas.
const std::vector<TextureItem>& ExtraTextureItems() {
    // The contour light reuses the particles' light sprite; the sparks' sheet is written with
    // the cursors.
    static const std::vector<TextureItem> items = {
        {"ContourLight", "textures\\Particles\\light.jpg", "Game", "Field"},
        {"Fireflies", "textures\\Fields\\firefly.tga", "Game", "Field"}};
    return items;
}

// The list that decides which painted pictures are written, and where. An id added here needs an
// entry in Painters, or WriteTextures stops with an exception when it reaches it.
const std::vector<TextureItem>& TextureItems() {
    static const std::vector<TextureItem> items = [] {
        std::vector<TextureItem> v;
        auto add = [&](const std::string& id, const std::string& file, const std::string& group) {
            // Paths keep the backslashes of the game's data; DiskPath turns them round for
            // writing. The last field is empty for a picture that belongs to no atlas.
            v.push_back({id, "textures\\" + file, group, InFieldAtlas(id) ? "Field" : ""});
        };
        // Shared by every screen.
        add("squares_texture", "Fields\\squares.png", "Common");
        add("ToolTip_Ramka", "Gui\\tooltip_frame.png", "Common");
        add("ToolTip_Strelka", "Gui\\tooltip_arrow.png", "Common");
        add("CHECK_BUTTON", "Gui\\check_box.png", "Common");
        add("CHECK_BUTTON_ON", "Gui\\check_mark.png", "Common");
        add("message_tile_texture", "Gui\\message_tiles.png", "Common");
        add("message_tile_shadow", "Gui\\message_tiles_shadow.png", "Common");
        add("flash", "Fields\\flash.png", "Common");
        add("flash_ball", "Fields\\flash_ball.png", "Common");
        // The play field.
        for (int c = 1; c <= kCountries; ++c)
            add("FieldBG_" + std::to_string(c), "Fields\\FieldBG_" + std::to_string(c) + ".jpg", "Game");
        for (int c = 1; c <= kCountries; ++c)
            add("scope_tex" + std::to_string(c), "Fields\\scope_" + std::to_string(c) + ".png", "Game");
        add("ChipSheet1", "Fields\\chips1.png", "Game");
        add("ChipSheet2", "Fields\\chips2.png", "Game");
        add("squarePieces", "Fields\\pieces.png", "Game");
        add("squarePieces2", "Fields\\pieces2.png", "Game");
        add("timer_texture", "Fields\\timer.png", "Game");
        add("timer_empty", "Fields\\timer_empty.png", "Game");
        add("ARROW", "Fields\\arrow.png", "Game");
        add("ARROW_SMALL", "Fields\\arrow_small.png", "Game");
        add("lives", "Fields\\lives.png", "Game");
        add("Energy", "Fields\\energy.png", "Game");
        add("Energy2", "Fields\\energy2.png", "Game");
        add("SunBorder", "Fields\\sun.png", "Game");
        add("SunBorderSmall", "Fields\\sun_small.png", "Game");
        add("koleso_troy", "Fields\\troy_wheel.png", "Game");
        add("ShtuchkaRome", "Fields\\rome_wreath.png", "Game");
        add("BabylonFakely", "Fields\\babylon_torch.png", "Game");
        add("BabylonMask", "Fields\\babylon_mask.png", "Game");
        add("White", "Fields\\white.png", "Game");
        add("FramePiece", "Fields\\frame_piece.png", "Game");
        for (int c = 1; c <= 3; ++c)
            add("Chain" + std::to_string(c) + "Tex", "Fields\\chain" + std::to_string(c) + ".png", "Game");
        add("Country", "Fields\\country_banner.png", "Game");
        add("GoText", "Fields\\go.png", "Game");
        return v;
    }();
    return items;
}

// Paints afresh on each call and keeps no copy, so a caller that needs the picture twice should
// hold on to it. An unknown id throws std::runtime_error.
Image RenderTexture(const std::string& id) {
    auto it = Painters().find(id);
    if (it == Painters().end())
        throw std::runtime_error("no painter for texture " + id);
    return it->second();
}

Image RenderFieldBackground(int country) {
    Image img(512, 512);
    // The half pixel samples each pixel at its centre, which also keeps the coordinates off the
    // exact cell borders.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            img.Blend(x, y, BackgroundPixel(country, x + 0.5f, y + 0.5f), 1);
    return img;
}

Image RenderSplash() {
    const CountryLook& L = kLooks[0];
    Image img(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The horizon is at t = 0.62, which is row 372 of 600. The sun below uses 372
            // directly, so the two must move together.
            float t = y / 600.0f;
            // Dusk over the Phoenician sea: purple sky into a glowing horizon, dark water below.
            Rgba sky =
                Mix(L.dark, Mix(L.mid, FromHex(0xF0A050), Smooth(0.2f, 0.62f, t)), Smooth(0.0f, 0.62f, t));
            if (t > 0.62f) {
                // Multiplying by 1 + t packs the waves closer together towards the viewer, and the
                // noise bends them so that they don't look ruled.
                float w = std::sin(y * 0.9f * (1 + t) + 3 * Fbm(x / 40.0f, y / 8.0f, 3, 3)) * 0.5f + 0.5f;
                Rgba sea = Mix(FromHex(0x2A3A6A), L.dark, Smooth(0.62f, 1.0f, t));
                // The glint is a bell curve round column 400, beneath the sun, broken up by the
                // wave crests and weaker towards the bottom.
                float glint = std::exp(-std::pow((x - 400) / 120.0f, 2)) * Smooth(0.7f, 1.0f, w) * (1.2f - t);
                sky = Mix(sea, FromHex(0xFFD090), glint);
            }
            // Dividing by 1.0f turns the coordinates into floats, which a braced list wouldn't do
            // for integers by itself.
            float sun = Length({(x - 400) / 1.0f, (y - 372) / 1.0f});
            // The disc stops at the horizon, so the sun is half sunk in the sea. The wide glow on
            // the next line has no such limit and warms the water too, which is why both come
            // after the sea colour is set.
            sky = Mix(sky, FromHex(0xFFE8B0), Clamp01(1 - sun / 60) * (y < 372 ? 1.0f : 0.0f));
            sky = Mix(sky, FromHex(0xFFC070), 0.35f * std::exp(-sun * sun / 30000.0f));
            // Integer halves give each 2 × 2 block one hash value. Stars show only above row 210
            // and fade as they near it.
            float star = HashFloat(x / 2, y / 2, 9);
            if (star > 0.997f && t < 0.35f)
                sky = Mix(sky, {1, 1, 1, 1}, 0.7f * (1 - t / 0.35f));
            img.Blend(x, y, Clamp(sky), 1);
        }
    FontStyle title{"",
                    "DejaVuSerif-Bold.ttf",
                    96,
                    FromHex(0xFFFFF0),
                    FromHex(0xF0B040),
                    4.0f,
                    {0.18f, 0.06f, 0.0f, 0.95f},
                    10.0f,
                    {1.0f, 0.75f, 0.3f, 0.55f},
                    4,
                    6,
                    4,
                    0.6f};
    Image name = RenderTextLine(title, "Zephyra");
    // The title is centred on row 170 by its own height, whereas the line below it is placed by
    // its top edge at row 250.
    img.Draw(name, (800 - name.Width()) / 2, 170 - name.Height() / 2);
    FontStyle sub{"",   "DejaVuSerif.ttf",     24, FromHex(0xFFF0D0), FromHex(0xF0D0A0),
                  1.5f, {0.1f, 0.04f, 0, 0.8f}};
    Image tag = RenderTextLine(sub, "A voyage of seven kingdoms");
    img.Draw(tag, (800 - tag.Width()) / 2, 250);
    return img;
}

std::string DiskPath(const std::string& gameDir, const std::string& dataPath) {
    std::string p = dataPath;
    for (char& ch : p)
        if (ch == '\\')
            ch = '/';
    // Tested after the slashes are turned, so a leading ".\\" is dropped as well as "./". For
    // example, ".\\textures\\a.png" under "game" becomes "game/textures/a.png".
    if (p.rfind("./", 0) == 0)
        p = p.substr(2);
    return gameDir + "/" + p;
}

void WriteImageByExtension(const Image& img, const std::string& path) {
    // Compares the last three characters exactly: "PNG" or "jpeg" ends in the exception below, and
    // a path shorter than three characters makes substr throw. JPEG holds no alpha, so a picture
    // with clear parts needs png or tga.
    std::string ext = path.substr(path.size() - 3);
    if (ext == "png")
        WritePng(img, path);
    else if (ext == "jpg")
        WriteJpeg(img, path, 90);
    else if (ext == "tga")
        WriteTga(img, path);
    else
        throw std::runtime_error("unknown picture type " + path);
}

void WriteTextures(const std::string& gameDir) {
    // An exception from a painter or from the choice of format ends the whole run here, leaving
    // the files already written in place and the cursors, sparks and light unwritten.
    for (const TextureItem& item : TextureItems())
        WriteImageByExtension(RenderTexture(item.id), DiskPath(gameDir, item.path));
    // The cursors differ only in colour, glow and size: normal has no glow, active the strongest,
    // and the pressed one is drawn at nine tenths.
    WriteTga(CursorArrow(FromHex(0xF4E4C0), FromHex(0x2A1A08), 0, 1.0f),
             gameDir + "/textures/cur_normal.tga");
    WriteTga(CursorArrow(FromHex(0xFFE070), FromHex(0x4A2A00), 0.8f, 1.0f),
             gameDir + "/textures/cur_active.tga");
    WriteTga(CursorArrow(FromHex(0xD8A840), FromHex(0x2A1400), 0.4f, 0.9f),
             gameDir + "/textures/cur_press.tga");
    // This file and the light below are the two that ExtraTextureItems lists.
    WriteTga(Fireflies(), gameDir + "/textures/Fields/firefly.tga");
    WriteJpeg(RadialGlow(128, FromHex(0xFFFFFF), FromHex(0xFFC080), 1.5f),
              gameDir + "/textures/Particles/light.jpg", 92);
}

void WriteSplash(const std::string& fsdataDir) {
    // Rendered once and written under two names, so both files hold the same picture.
    Image splash = RenderSplash();
    WriteJpeg(splash, fsdataDir + "/splash1.jpg", 90);
    WriteJpeg(splash, fsdataDir + "/splash1_base.jpg", 90);
}

} // namespace AssetGen
