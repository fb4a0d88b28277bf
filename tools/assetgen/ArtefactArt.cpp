// The seven artefacts, one per country: a 256 x 256 picture each ("full.png") and its pieces
// ("1.png", "2.png", ...), cut along the rectangles that "Artefact.xml" gives, each with a 2-pixel
// margin around its rectangle. The pictures follow the stories of the countries:
//   Phoenicia  a golden ship's prow with a horse-head stem
//   Babylon    a lapis-lazuli tile with a striding lion between rosettes
//   Egypt      the winged sun disc with its two cobras
//   Carthage   the sign of Tanit on a sea-green stele
//   Rome       a legion's eagle over a sword
//   Greece     a laurel wreath round an owl
//   Troy       the fire-bronze horse on its wheels
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

#ifndef ZEPHYRA_ARTEFACT_FILE
// The guard lets the build supply the path of the artefact XML; WriteArtefactArt opens whatever
// this names.
#define ZEPHYRA_ARTEFACT_FILE ""
#endif

namespace AssetGen {

namespace {

// The painters place their shapes with literal coordinates around a centre of 128, so changing
// this alone resizes the canvas but moves no shape.
constexpr int kSize = 256;
// Added on all four sides by CutPiece: a rectangle of 40 x 30 becomes a picture of 44 x 34.
constexpr int kMargin = 2;

using Sdf = std::function<float(Vec2)>;

// Distances here are negative inside a shape and positive outside, so the smaller one is inside if
// either is: -3 and 5 give -3.
float Union(float a, float b) {
    return std::min(a, b);
}

// The point is turned into the ellipse's own frame and scaled to a unit circle. The result is zero
// on the outline but only approximate elsewhere: with radii 30 and 17, a point 15 pixels beyond
// the long end gives (1.5 - 1) * 17 = 8.5. Edge bands therefore come out wider at the long ends.
// Both radii must be above zero.
float Ellipse(Vec2 p, Vec2 c, float rx, float ry, float angle = 0) {
    Vec2 q = Rotate(p - c, -angle);
    Vec2 n{q.x / rx, q.y / ry};
    return (Length(n) - 1) * std::min(rx, ry);
}

// Polished metal: the base colour lit from the upper left, brighter near the edges that face the
// light, with a dark line round the shape.
Rgba Metal(Rgba dark, Rgba base, Rgba light, Vec2 p, Vec2 centre, float d, float radius) {
    Vec2 q = p - centre;
    // y grows downward, so a negative sum lies to the upper left. With radius 100, the centre gets
    // 0.55, a point 60 left and 60 up reaches 1, and its opposite falls to 0.05.
    float lit = Clamp01(0.55f - (q.x + q.y) / (2.4f * radius));
    Rgba c = Mix(dark, base, Clamp01(lit * 1.6f));
    // The highlight starts only above 0.55, the value at the centre, so the lower right half gets
    // none; at full light it reaches 0.45 * 1.8 = 0.81.
    c = Mix(c, light, Clamp01(lit - 0.55f) * 1.8f);
    // The glint sits just inside the edge and is scaled by the light, so it fades out on the
    // shaded side.
    c = Mix(c, light, 0.5f * Smooth(-4, -1, d) * lit);
    // The outline is mixed in last so that it covers the glint at the very edge.
    c = Mix(c, Scale(dark, 0.5f), Smooth(-1.5f, 0, d));
    return c;
}

// Adapts shapes and shaders written for a Vec2 to the separate x and y that FillShape passes. The
// shader also receives the distance, which lets it draw rims and outlines without evaluating the
// shape again.
void Fill(Image& img, const Sdf& sdf, const std::function<Rgba(Vec2, float)>& shade) {
    FillShape(
        img,
        [&](float x, float y) {
            return sdf({x, y});
        },
        [&](float x, float y, float d) {
            return shade({x, y}, d);
        });
}

// A soft shadow under the whole artefact, so its pieces read on the field.
void DropShadow(Image& img) {
    // Taken from the alpha of everything painted so far, so the painters call this last; a shape
    // filled afterwards would cast no shadow.
    Image shadow = img.BlurredAlpha(4);
    Image out(kSize, kSize);
    // The offset goes right and down, away from the upper-left light in Metal. The artefact is
    // then drawn over its own shadow.
    out.Draw(shadow, 3, 4, 0.55f);
    out.Draw(img, 0, 0);
    img = out;
}

// ---- Phoenicia ----

Image Phoenicia() {
    Image img(kSize, kSize);
    const Rgba dark = FromHex(0x6A4210), gold = FromHex(0xE0A830), light = FromHex(0xFFF0B0);
    std::vector<Vec2> hull = {{42, 176},  {120, 172}, {196, 150}, {214, 146},
                              {208, 190}, {176, 234}, {70, 236},  {48, 214}};
    // Hull, stem and head form one distance field, so the metal is lit as a single body and no
    // dark outline appears where the parts join.
    Sdf body = [&](Vec2 p) {
        float d = SdPolygon(p, hull);
        // The stem curving up from the bow into the horse's neck.
        for (int i = 0; i < 8; ++i) {
            // Eight straight segments approximate the curve from (196, 160) to about (207, 56).
            // The half-width shrinks from 15 at the bow to about 10.6 on the last segment.
            float t0 = i / 8.0f, t1 = (i + 1) / 8.0f;
            auto stem = [](float t) { return Vec2{196 + 14 * std::sin(t * 2.2f), 160 - 104 * t}; };
            d = Union(d, SdSegment(p, stem(t0), stem(t1)) - (15 - 5 * t0));
        }
        d = Union(d, Ellipse(p, {176, 46}, 30, 17, -0.35f));           // head
        d = Union(d, SdPolygon(p, {{198, 22}, {212, 4}, {214, 30}}));  // ear
        d = Union(d, SdPolygon(p, {{146, 58}, {132, 70}, {156, 66}})); // muzzle
        return d;
    };
    Fill(img, body, [&](Vec2 p, float d) { return Metal(dark, gold, light, p, {128, 128}, d, 120); });
    // A mane of gold scales down the neck.
    for (int i = 0; i < 6; ++i) {
        // The centres step from (214, 62) to (199, 137), down the back of the neck.
        Vec2 c{214 - 3.0f * i, 62 + 15.0f * i};
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - c, 6); },
            [&](Vec2 p, float d) { return Metal(dark, FromHex(0xF0C040), light, p, c, d, 8); });
    }
    // The painted eye of the bow and the horse's eye.
    for (auto [c, r] : {std::pair{Vec2{190, 178}, 9.0f}, std::pair{Vec2{184, 40}, 4.0f}}) {
        // The white goes down first and the iris over it. For the bow's eye, r = 9 gives a white
        // of 13.5 by 9 and an iris of radius 5.4.
        Fill(
            img, [&](Vec2 p) { return Ellipse(p, c, r * 1.5f, r); },
            [&](Vec2, float) { return FromHex(0xFFF8E8); });
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - c, r * 0.6f); },
            [&](Vec2, float) { return FromHex(0x1A3A8A); });
    }
    // Round shields hung along the rail.
    for (int i = 0; i < 5; ++i) {
        // A spacing of 24 against a radius of 10 leaves gaps of 4 pixels between neighbours.
        Vec2 c{64 + 24.0f * i, 196};
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - c, 10); },
            [&](Vec2 p, float d) {
                // Even shields are blue and odd ones red, so the row begins and ends with blue.
                Rgba base = (i % 2) ? FromHex(0xB02A2A) : FromHex(0x2A5AB0);
                return Metal(Scale(base, 0.4f), base, Mix(base, FromHex(0xFFFFFF), 0.5f), p, c, d, 10);
            });
    }
    // Waves breaking at the bow.
    for (int i = 0; i < 4; ++i) {
        Vec2 c{60 + 40.0f * i, 236};
        // The absolute value turns the circle into a ring 5 pixels thick, and the maximum with p.y
        // - 236 keeps only what lies above row 236, which leaves an arch.
        Fill(
            img, [&](Vec2 p) { return std::max(std::fabs(SdCircle(p - c, 16)) - 2.5f, p.y - 236); },
            [&](Vec2, float) { return FromHex(0x6AC8E8); });
    }
    DropShadow(img);
    return img;
}

// ---- Babylon ----

Image Babylon() {
    Image img(kSize, kSize);
    const Vec2 centre{128, 128};
    Fill(
        img,
        [&](Vec2 p) {
            return SdBox(p - centre, {104, 104}, 10);
        },
        [&](Vec2 p, float d) {
            // The blue deepens along the diagonal, from 0 at the top left corner to 1 at the
            // bottom right.
            Rgba c = Mix(FromHex(0x1A3AA0), FromHex(0x0E2268), Clamp01((p.x + p.y) / 512));
            // Glaze: a crackle of fine lines and a gloss.
            float crackle = std::pow(1 - std::fabs(std::sin(Fbm(p.x / 18, p.y / 18, 601, 3) * 22)), 14.0f);
            // The crackle peaks where the sine of the noise crosses zero, and the power of 14
            // keeps those lines thin: a sine of 0.1 already leaves only about 0.23. The gloss uses
            // broader noise with another seed, so it does not follow the cracks.
            c = Mix(c, FromHex(0x5A8AE8),
                    0.25f * crackle + 0.2f * Smooth(0.55f, 0.8f, Fbm(p.x / 50, p.y / 50, 603, 3)));
            // The gilded rim covers the glaze near the edge, and the dark outline must come after
            // it to stay visible on the outermost pixel.
            c = Mix(c, FromHex(0xE8C060), Smooth(-3, -1, d) * 0.9f);
            c = Mix(c, FromHex(0x3A2A10), Smooth(-1, 0, d));
            return c;
        });
    // Rosettes above and below the lion.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            // Five columns from x = 48 to 208, at row 46 above the lion and row 210 below it.
            Vec2 c{48 + 40.0f * i, row ? 210.0f : 46.0f};
            Fill(
                img, [&](Vec2 p) { return SdPolygon(p - c, StarPolygon(8, 13, 8)); },
                [&](Vec2, float) { return FromHex(0xF4ECD0); });
            Fill(
                img, [&](Vec2 p) { return SdCircle(p - c, 5); },
                [&](Vec2, float) { return FromHex(0xE8A830); });
        }
    // The striding lion.
    const Rgba lion = FromHex(0xF0C848), lionDark = FromHex(0x9A6A18), lionLight = FromHex(0xFFF4C0);
    Sdf body = [](Vec2 p) {
        float d = Ellipse(p, {122, 128}, 62, 22);
        d = Union(d, Ellipse(p, {180, 110}, 22, 24));       // mane
        d = Union(d, Ellipse(p, {196, 114}, 14, 10, 0.3f)); // muzzle
        for (float x : {78.0f, 98.0f, 150.0f, 170.0f})      // legs
            d = Union(d, SdBox(p - Vec2{x, 160}, {6, 24}, 3));
        // Subtracting 3 from the distance to a line gives it a radius of 3 with round ends. The
        // other painters use the same step for necks, blades and feathers.
        d = Union(d, SdSegment(p, {62, 124}, {46, 96}) - 3); // tail
        d = Union(d, SdCircle(p - Vec2{44, 92}, 6));         // its tuft
        return d;
    };
    Fill(img, body, [&](Vec2 p, float d) { return Metal(lionDark, lion, lionLight, p, {128, 128}, d, 80); });
    Fill(
        img,
        [](Vec2 p) {
            return SdCircle(p - Vec2{190, 104}, 3);
        },
        [](Vec2, float) { return FromHex(0x1A1008); });
    DropShadow(img);
    return img;
}

// ---- Egypt ----

Image Egypt() {
    Image img(kSize, kSize);
    // Wings: three rows of feathers on each side, drooping to the tips.
    const Rgba rows[3] = {FromHex(0x2A8AC8), FromHex(0x2AA870), FromHex(0xE8B030)};
    // The side is -1 or 1 and mirrors each x offset about 128. Rows are painted from the lowest
    // up, so the upper feathers overlap the roots of those below.
    for (int side = -1; side <= 1; side += 2)
        for (int r = 2; r >= 0; --r)
            for (int f = 0; f < 9; ++f) {
                // Runs from 0 at the body to 1 at the wing tip; position, droop and feather length
                // all follow from it.
                float t = f / 8.0f;
                float x0 = 128 + side * (40 + 80 * t);
                // The droop is quadratic, so the wing stays nearly level near the body: 4.5 pixels
                // halfway along and 18 at the tip. Each lower row starts 14 pixels further down.
                float y0 = 112 + 18 * t * t + r * 14;
                float length = 34 - 10 * t + r * 6;
                Vec2 a{x0, y0}, b{x0 + side * 8.0f, y0 + length};
                // The feather leans outward by 8 pixels, and its radius goes from 7 in the top row
                // to 5 in the lowest.
                Fill(
                    img, [&](Vec2 p) { return SdSegment(p, a, b) - (7 - r); },
                    [&](Vec2 p, float d) {
                        return Metal(Scale(rows[r], 0.45f), rows[r], Mix(rows[r], FromHex(0xFFFFFF), 0.5f), p,
                                     a, d, 20);
                    });
            }
    // The upper edge of the wings, gilded.
    for (int side = -1; side <= 1; side += 2)
        Fill(
            img,
            [&](Vec2 p) {
                float x = 128 + side * 0.0f;
                (void)x;
                return SdSegment(p, {128 + side * 36.0f, 106}, {128 + side * 116.0f, 118}) - 6;
            },
            [&](Vec2 p, float d) {
                return Metal(FromHex(0x7A5010), FromHex(0xE8B030), FromHex(0xFFF0B0), p, {128, 90}, d, 60);
            });
    // The two cobras rising beside the disc.
    for (int side = -1; side <= 1; side += 2) {
        Vec2 base{128 + side * 40.0f, 120};
        Sdf cobra = [&](Vec2 p) {
            float d = SdSegment(p, base, base + Vec2{side * 4.0f, -46}) - 6;
            // The hood is centred 54 pixels above the base, just past the end of the body segment,
            // and overlaps it so that the two read as one snake.
            return Union(d, Ellipse(p, base + Vec2{side * 6.0f, -54}, 9, 11));
        };
        Fill(img, cobra, [&](Vec2 p, float d) {
            return Metal(FromHex(0x6A4A10), FromHex(0xE0B040), FromHex(0xFFF4C0), p, base, d, 30);
        });
    }
    // The sun disc.
    const Vec2 sun{128, 84};
    Fill(
        img, [&](Vec2 p) { return SdCircle(p - sun, 34); },
        [&](Vec2 p, float d) {
            Rgba c = Metal(FromHex(0x7A1A0A), FromHex(0xE04A1A), FromHex(0xFFC080), p, sun, d, 34);
            // The gold ring is mixed in after Metal and is at full strength over the last 2
            // pixels, so it replaces the dark outline that Metal drew there.
            return Mix(c, FromHex(0xF0C040), Smooth(-5, -2, d));
        });
    DropShadow(img);
    return img;
}

// ---- Carthage ----

Image Carthage() {
    Image img(kSize, kSize);
    std::vector<Vec2> stele = {{40, 244}, {216, 244}, {216, 66}, {128, 12}, {40, 66}};
    Fill(
        img, [&](Vec2 p) { return SdPolygon(p, stele); },
        [&](Vec2 p, float d) {
            Rgba c = Mix(FromHex(0x3AA890), FromHex(0x1A6050), Clamp01((p.x + p.y) / 480));
            c = Scale(c, 0.85f + 0.25f * Fbm(p.x / 12, p.y / 12, 611, 3));
            // The rim light depends on position as well as distance: its factor is 0.6 at the
            // centre and reaches zero where x + y = 436, which leaves the lower right edge unlit.
            c = Mix(c, FromHex(0xA8F0D8), 0.5f * Smooth(-5, -1, d) * Clamp01(0.6f - (p.x + p.y - 256) / 300));
            c = Mix(c, FromHex(0x0A2A22), Smooth(-1.5f, 0, d));
            return c;
        });
    // Carved frame inside the stele.
    std::vector<Vec2> inner = {{58, 230}, {198, 230}, {198, 74}, {128, 32}, {58, 74}};
    // The absolute value less 2 keeps only a band 4 pixels wide along the polygon's outline: a
    // distance of -1.5 gives -0.5, inside, and 5 gives 3, outside.
    Fill(
        img, [&](Vec2 p) { return std::fabs(SdPolygon(p, inner)) - 2; },
        [](Vec2, float) { return FromHex(0x124A3C); });
    // The sign of Tanit in gold: a triangle, a bar with raised ends, a round head; a crescent above.
    const Rgba dark = FromHex(0x7A5010), gold = FromHex(0xF0C040), light = FromHex(0xFFF4C0);
    Sdf sign = [](Vec2 p) {
        float d = SdPolygon(p, {{128, 120}, {172, 212}, {84, 212}});
        d = Union(d, SdBox(p - Vec2{128, 124}, {50, 5}, 2));
        d = Union(d, SdBox(p - Vec2{80, 112}, {5, 16}, 2));
        d = Union(d, SdBox(p - Vec2{176, 112}, {5, 16}, 2));
        d = Union(d, SdCircle(p - Vec2{128, 98}, 17));
        // The maximum with a negated distance cuts the second circle out of the first. The cutter
        // sits 8 pixels higher, so the horns point up: (128, 70) gives -4 and stays, while (128,
        // 50) gives 14 and is removed.
        float moon = std::max(SdCircle(p - Vec2{128, 58}, 16), -SdCircle(p - Vec2{128, 50}, 14));
        return Union(d, moon);
    };
    Fill(img, sign, [&](Vec2 p, float d) { return Metal(dark, gold, light, p, {128, 130}, d, 70); });
    DropShadow(img);
    return img;
}

// ---- Rome ----

Image Rome() {
    Image img(kSize, kSize);
    // The sword behind the eagle, from lower left to upper right.
    Vec2 hilt{52, 214}, tip{214, 40};
    // Painted before the eagle, which then covers the middle of the blade.
    Fill(
        img, [&](Vec2 p) { return SdSegment(p, hilt, tip) - 7; },
        [&](Vec2 p, float d) {
            return Metal(FromHex(0x3A4450), FromHex(0xB8C4D0), FromHex(0xFFFFFF), p, {128, 128}, d, 60);
        });
    Fill(
        img,
        [&](Vec2 p) {
            // The guard's diagonal is nearly at right angles to the blade, which runs by (162,
            // -174). Moving the hilt or the tip means turning this offset too.
            return SdSegment(p, hilt + Vec2{-18, -18}, hilt + Vec2{18, 18}) - 5;
        },
        [&](Vec2 p, float d) {
            return Metal(FromHex(0x6A4210), FromHex(0xD09A30), FromHex(0xFFF0B0), p, hilt, d, 20);
        });
    Fill(
        img,
        [&](Vec2 p) {
            // The grip leaves the hilt in the direction opposite to the tip, so it continues the
            // line of the blade.
            return SdSegment(p, hilt, hilt + Vec2{-26, 26}) - 6;
        },
        [&](Vec2 p, float d) {
            return Metal(FromHex(0x3A1A0A), FromHex(0x8A4A20), FromHex(0xD08A50), p, hilt, d, 20);
        });
    // The eagle: raised wings, body, head turned, perched on a bar.
    const Rgba dark = FromHex(0x6A4210), gold = FromHex(0xE8B030), light = FromHex(0xFFF4C0);
    Sdf eagle = [](Vec2 p) {
        float d = Ellipse(p, {128, 128}, 26, 42);
        d = Union(d, SdCircle(p - Vec2{134, 78}, 17));
        d = Union(d, SdPolygon(p, {{148, 76}, {166, 84}, {150, 90}}));                          // beak
        d = Union(d, SdPolygon(p, {{108, 108}, {24, 28}, {40, 84}, {70, 110}, {104, 140}}));    // left wing
        // Each x is 256 minus that of the left wing, for example 24 and 232. A change to one wing
        // has to be repeated in the other to keep them even.
        d = Union(d, SdPolygon(p, {{148, 108}, {232, 28}, {216, 84}, {186, 110}, {152, 140}})); // right wing
        d = Union(d, SdPolygon(p, {{110, 160}, {146, 160}, {140, 190}, {116, 190}}));           // tail
        d = Union(d, SdBox(p - Vec2{128, 200}, {56, 7}, 3));                                    // bar
        return d;
    };
    Fill(img, eagle, [&](Vec2 p, float d) {
        Rgba c = Metal(dark, gold, light, p, {128, 110}, d, 110);
        // Feathers: scalloped ridges across the wings.
        float ridge = std::pow(std::fabs(std::sin((p.x * 0.15f - p.y * 0.25f))), 6.0f);
        // The limits keep the ridges off the middle of the body and off the tail and bar below.
        if (std::fabs(p.x - 128) > 24 && p.y < 140)
            c = Mix(c, Scale(dark, 0.8f), 0.3f * ridge);
        return c;
    });
    Fill(
        img,
        [](Vec2 p) {
            return SdCircle(p - Vec2{140, 74}, 3);
        },
        [](Vec2, float) { return FromHex(0x1A0A04); });
    // A small laurel on the bar.
    for (int i = 0; i < 6; ++i) {
        Vec2 c{92 + 14.0f * i, 214};
        // Odd and even leaves tilt in opposite directions, so the row reads as a garland.
        Fill(
            img, [&](Vec2 p) { return Ellipse(p, c, 7, 3.5f, (i % 2) ? 0.5f : -0.5f); },
            [](Vec2, float) { return FromHex(0x5AA040); });
    }
    DropShadow(img);
    return img;
}

// ---- Greece ----

Image Greece() {
    Image img(kSize, kSize);
    const Vec2 centre{128, 128};
    // The laurel: leaves along an oval, open at the top, tied at the bottom.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 13; ++i) {
            // Runs from 0.12 to 0.92, which leaves a gap at the bottom for the tie and a smaller
            // one at the top.
            float t = 0.12f + 0.8f * i / 12.0f; // from the bottom up
            // With y growing downward, pi / 2 is the bottom of the oval. The side then sends the
            // angle up one flank or the other, ending about 14 degrees short of the top.
            float a = kPi / 2 + side * t * kPi;
            Vec2 on{centre.x + 112 * std::cos(a), centre.y + 86 * std::sin(a)};
            // A quarter turn from the radius, in the direction of climb, so the leaves on both
            // sides point up toward the opening. It is the tangent of a circle, close enough for
            // this oval.
            float tangent = a + side * kPi / 2;
            for (int leaf = -1; leaf <= 1; leaf += 2) {
                // Each stop carries a pair of leaves, set 9 pixels out at 0.9 radians to either
                // side of the direction of climb.
                Vec2 c = on + Vec2{std::cos(tangent + leaf * 0.9f), std::sin(tangent + leaf * 0.9f)} * 9;
                Fill(
                    img, [&](Vec2 p) { return Ellipse(p, c, 12, 5, tangent + leaf * 0.6f); },
                    [&](Vec2 p, float d) {
                        Rgba base = Mix(FromHex(0x4AA040), FromHex(0xC8C040), 0.35f);
                        return Metal(FromHex(0x1E4A18), base, FromHex(0xE8F0A0), p, c, d, 12);
                    });
            }
        }
    Fill(
        img,
        [&](Vec2 p) {
            // The tie is centred on the lowest point of the oval, 128 + 86 = 214, so it must move
            // with the oval's height.
            return Ellipse(p, {128, 214}, 14, 8);
        },
        [](Vec2 p, float d) {
            return Metal(FromHex(0x6A1A1A), FromHex(0xC83A3A), FromHex(0xFFB0A0), p, {128, 214}, d, 14);
        });
    // The owl of wisdom.
    const Rgba dark = FromHex(0x4A4A58), silver = FromHex(0xB8B8C8), light = FromHex(0xFFFFFF);
    Sdf owl = [](Vec2 p) {
        float d = Ellipse(p, {128, 140}, 40, 52);
        d = Union(d, Ellipse(p, {128, 92}, 36, 28));
        d = Union(d, SdPolygon(p, {{96, 82}, {92, 56}, {110, 72}}));
        d = Union(d, SdPolygon(p, {{160, 82}, {164, 56}, {146, 72}}));
        return d;
    };
    Fill(img, owl, [&](Vec2 p, float d) {
        Rgba c = Metal(dark, silver, light, p, {128, 120}, d, 60);
        // Breast feathers as small arcs.
        if (p.y > 118) {
            // The product of the two sines vanishes along a grid of lines, and cubing it shrinks
            // the dark patches to separate spots. The row limit keeps them below the eyes and
            // beak.
            float arcs = std::pow(std::fabs(std::sin(p.x * 0.35f)) * std::fabs(std::sin(p.y * 0.3f)), 3.0f);
            c = Mix(c, dark, 0.35f * arcs);
        }
        return c;
    });
    for (int side = -1; side <= 1; side += 2) {
        Vec2 eye{128 + side * 15.0f, 94};
        // White, iris and pupil share one centre and are painted from largest to smallest, since
        // each covers the one before.
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - eye, 12); },
            [](Vec2, float) { return FromHex(0xF4F0E0); });
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - eye, 8); }, [](Vec2, float) { return FromHex(0xE8A820); });
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - eye, 4); }, [](Vec2, float) { return FromHex(0x100808); });
    }
    Fill(
        img,
        [](Vec2 p) {
            return SdPolygon(p, {{122, 104}, {134, 104}, {128, 116}});
        },
        [](Vec2, float) { return FromHex(0xC89030); });
    DropShadow(img);
    return img;
}

// ---- Troy ----

Image Troy() {
    Image img(kSize, kSize);
    const Rgba dark = FromHex(0x5A2A0A), bronze = FromHex(0xC8762A), light = FromHex(0xFFD090);
    // The platform and its wheels.
    Fill(
        img,
        [](Vec2 p) {
            return SdBox(p - Vec2{128, 208}, {104, 10}, 3);
        },
        [&](Vec2 p, float d) {
            return Metal(FromHex(0x3A1A08), FromHex(0x8A5028), FromHex(0xE0A060), p, {128, 208}, d, 60);
        });
    for (int i = 0; i < 4; ++i) {
        // Wheel centres run from x = 48 to 207 and are painted over the platform's lower edge.
        Vec2 c{48 + 53.0f * i, 228};
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - c, 14); },
            [&](Vec2 p, float d) {
                Rgba k = Metal(dark, bronze, light, p, c, d, 14);
                // The cosine of three times the angle peaks in size every 60 degrees, giving six
                // spokes, and the power of 20 makes them narrow. The distance is -14 at the
                // centre, so the spokes fade in between 3 and 6 pixels out and leave a plain hub.
                float spokes = std::pow(std::fabs(std::cos(std::atan2(p.y - c.y, p.x - c.x) * 3)), 20.0f);
                return Mix(k, Scale(dark, 0.6f), 0.5f * spokes * Smooth(-11, -8, d));
            });
    }
    // The horse.
    Sdf horse = [](Vec2 p) {
        // Body, legs, neck, head and tail are joined before shading, so the bronze runs across
        // them without outlines at the joints.
        float d = Ellipse(p, {118, 128}, 70, 32);
        for (float x : {70.0f, 92.0f, 146.0f, 168.0f})
            d = Union(d, SdBox(p - Vec2{x, 170}, {8, 30}, 3));
        d = Union(d, SdSegment(p, {166, 112}, {198, 56}) - 17);        // neck
        d = Union(d, Ellipse(p, {212, 50}, 30, 15, 0.45f));            // head
        d = Union(d, SdPolygon(p, {{196, 34}, {204, 14}, {210, 36}})); // ear
        d = Union(d, SdSegment(p, {50, 118}, {28, 164}) - 6);          // tail
        return d;
    };
    Fill(img, horse, [&](Vec2 p, float d) {
        Rgba c = Metal(dark, bronze, light, p, {128, 100}, d, 110);
        // Plates of bronze with a fiery sheen where the light runs over them.
        float plate = std::pow(std::fabs(std::sin(p.x * 0.12f)) * std::fabs(std::sin(p.y * 0.12f)), 0.2f);
        // The small exponent of 0.2 keeps the plates almost evenly bright, since a product of 0.5
        // still gives 0.87, and darkens only narrow seams about 26 pixels apart.
        c = Scale(c, 0.85f + 0.15f * plate);
        float fire = Smooth(0.55f, 0.85f, Fbm(p.x / 30, p.y / 30, 621, 3));
        c = Mix(c, FromHex(0xFF7A1A), 0.35f * fire);
        return c;
    });
    // A jagged mane, rivets and the eye.
    for (int i = 0; i < 6; ++i) {
        // The teeth climb from (172, 104) to (197, 54) along the neck; each triangle points back,
        // away from the head.
        Vec2 base{172 + 5.0f * i, 104 - 10.0f * i};
        Fill(
            img,
            [&](Vec2 p) {
                return SdPolygon(p, {base, base + Vec2{-16, -6}, base + Vec2{-2, -12}});
            },
            [](Vec2, float) { return FromHex(0xFF9A3A); });
    }
    for (int i = 0; i < 7; ++i) {
        Vec2 c{70 + 16.0f * i, 142};
        Fill(
            img, [&](Vec2 p) { return SdCircle(p - c, 2.5f); },
            [](Vec2, float) { return FromHex(0xFFE0A0); });
    }
    Fill(
        img,
        [](Vec2 p) {
            return SdCircle(p - Vec2{214, 44}, 3);
        },
        [](Vec2, float) { return FromHex(0xFFE080); });
    DropShadow(img);
    return img;
}

// The index is the artefact's position in the XML file, so these cases must keep that file's
// order. Any value outside 0 to 5 falls to Troy; WriteArtefactArt passes only 0 to 6.
Image Paint(int artefact) {
    switch (artefact) {
    case 0:
        return Phoenicia();
    case 1:
        return Babylon();
    case 2:
        return Egypt();
    case 3:
        return Carthage();
    case 4:
        return Rome();
    case 5:
        return Greece();
    default:
        return Troy();
    }
}

std::string AttributeValue(const std::string& tag, const std::string& name) {
    // The leading space and the following equals sign make the whole name match, so a search for x
    // does not stop inside a longer name that ends in x. Only double-quoted values written without
    // spaces round the equals sign are found.
    const std::string key = " " + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos)
        return "";
    at += key.size();
    size_t end = tag.find('"', at);
    // A value with no closing quote is treated like a missing attribute and comes back empty.
    return end == std::string::npos ? "" : tag.substr(at, end - at);
}

} // namespace

// A scan over tags rather than a full XML parser. Order in the text carries meaning: it sets each
// artefact's index and the number in each piece's file name.
std::vector<ArtefactCut> ReadArtefactCuts(const std::string& xmlText) {
    std::vector<ArtefactCut> cuts;
    size_t at = 0;
    while ((at = xmlText.find('<', at)) != std::string::npos) {
        size_t end = xmlText.find('>', at);
        if (end == std::string::npos)
            break;
        const std::string tag = xmlText.substr(at, end - at + 1);
        // The next search resumes at the closing bracket, which lies beyond the opening one, so
        // the loop moves forward each time. A tag that is never closed ends the scan with what was
        // read so far.
        at = end;
        // The space after the name keeps longer names that merely begin the same way from
        // matching. An element belongs to the latest artefact, and one that comes before the first
        // artefact is skipped.
        if (tag.rfind("<Artefact ", 0) == 0) {
            cuts.push_back({AttributeValue(tag, "path"), {}});
        } else if (tag.rfind("<element ", 0) == 0 && !cuts.empty()) {
            ArtefactCut::Piece piece;
            // A missing or non-numeric attribute reads as 0, and a piece of zero width or height
            // keeps nothing of the picture.
            piece.x = std::atoi(AttributeValue(tag, "x").c_str());
            piece.y = std::atoi(AttributeValue(tag, "y").c_str());
            piece.width = std::atoi(AttributeValue(tag, "width").c_str());
            piece.height = std::atoi(AttributeValue(tag, "height").c_str());
            cuts.back().pieces.push_back(piece);
        }
    }
    return cuts;
}

Image RenderArtefact(int artefact, const ArtefactCut& cut) {
    Image img = Paint(artefact);
    // What no piece carries could never be gathered on the field, so the whole picture shows
    // only what its pieces add up to.
    std::vector<char> kept(size_t(img.Width()) * size_t(img.Height()), 0);
    for (const ArtefactCut::Piece& p : cut.pieces) {
        // The rectangle is clipped to the picture, so x = -4 with a width of 20 marks columns 0 to
        // 15. Overlapping pieces simply mark the same pixel twice.
        for (int y = std::max(0, p.y); y < std::min(img.Height(), p.y + p.height); ++y)
            for (int x = std::max(0, p.x); x < std::min(img.Width(), p.x + p.width); ++x)
                kept[size_t(y) * size_t(img.Width()) + size_t(x)] = 1;
    }
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (!kept[size_t(y) * size_t(img.Width()) + size_t(x)])
                img.At(x, y) = Rgba{};
    return img;
}

// The margin takes in whatever the masked picture holds there: a neighbouring piece's pixels, or
// nothing. A piece at x = 0 asks for a crop starting at -2, so the crop has to cope with ranges
// beyond the picture.
Image CutPiece(const Image& full, const ArtefactCut::Piece& piece) {
    return full.Crop(piece.x - kMargin, piece.y - kMargin, piece.width + 2 * kMargin,
                     piece.height + 2 * kMargin);
}

// The cuts are read and counted before anything is drawn, so an unreadable file or a wrong count
// throws before a picture has been written.
void WriteArtefactArt(const std::string& gameDir) {
    std::ifstream in(ZEPHYRA_ARTEFACT_FILE, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read the artefact cuts ") + ZEPHYRA_ARTEFACT_FILE);
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<ArtefactCut> cuts = ReadArtefactCuts(text.str());
    // The count has to match the painters in Paint, where an eighth entry would otherwise be drawn
    // as a second Troy.
    if (cuts.size() != 7)
        throw std::runtime_error("the artefact file names " + std::to_string(cuts.size()) +
                                 " artefacts, not 7");
    for (size_t i = 0; i < cuts.size(); ++i) {
        // Pieces are cut from this masked picture, not from a fresh painting, so they agree with
        // full.png pixel for pixel.
        const Image full = RenderArtefact(int(i), cuts[i]);
        // The file name is appended directly to the path from the XML, so that path needs its own
        // trailing separator to name a folder.
        WritePng(full, DiskPath(gameDir, cuts[i].path + "full.png"));
        // The index counts from 0 but the file names from 1, so the first element becomes 1.png.
        for (size_t n = 0; n < cuts[i].pieces.size(); ++n)
            WritePng(CutPiece(full, cuts[i].pieces[n]),
                     DiskPath(gameDir, cuts[i].path + std::to_string(n + 1) + ".png"));
    }
}

} // namespace AssetGen
