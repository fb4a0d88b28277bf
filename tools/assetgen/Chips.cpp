#include "Chips.h"

#include "Geometry.h"

#include <functional>

namespace AssetGen {

namespace {

const uint32_t kColourHex[kChipColours] = {0xE0302E, 0x3DBA3D, 0x3A6FE8, 0xF2CE2E, 0x9B4FD9, 0xF58A1F,
                                           0x2EC8D8, 0xE4E6EE, 0xF06AB0, 0x9A6236, 0xA6E23A, 0x5050D0,
                                           0xE8B828, 0x1E9E6A, 0xB0183C, 0x9AA4B0};
const char* kShapeNames[kChipColours] = {"circle",   "square",  "diamond", "triangle", "crystal",
                                         "star",     "drop",    "cross",   "heart",    "inverted triangle",
                                         "crescent", "sparkle", "ring",    "leaf",     "clover",
                                         "shield"};

std::vector<Vec2> Scaled(std::vector<Vec2> v, float k, Vec2 shift = {}) {
    for (Vec2& p : v)
        p = p * k + shift;
    return v;
}

// Builds the table on the first call and reuses it afterwards. Only colours drawn as polygons have
// points here (2 to 6, 8, 9, 11 and 15); the other entries stay empty because ShapeDistance
// handles those colours by formula. The index is not checked, so colour must be 0..15.
const std::vector<Vec2>& Outline(int colour) {
    static const std::vector<std::vector<Vec2>> outlines = [] {
        std::vector<std::vector<Vec2>> o(kChipColours);
        o[2] = {{0, -18}, {15, 0}, {0, 18}, {-15, 0}};
        o[3] = Scaled(RegularPolygon(3, 19.5f), 1, {0, 2});
        o[4] = {{0, -19}, {12, -9}, {12, 9}, {0, 19}, {-12, 9}, {-12, -9}}; // tall crystal
        o[5] = StarPolygon(5, 19.5f, 9.0f);
        // With y pointing down, the arc runs from -40 degrees on the upper right, through the
        // bottom, to 220 degrees on the upper left. The 100 degrees left open at the top are
        // closed by the point at y = -18.5.
        for (int i = 0; i <= 40; ++i) { // drop: a round belly and a point on top
            float a = (-40.0f + 260.0f * i / 40) * kPi / 180;
            o[6].push_back({12.5f * std::cos(a), 4.5f + 12.5f * std::sin(a)});
        }
        o[6].push_back({0, -18.5f});
        // The curve's formula has y pointing up, hence the minus sign. At t = 0 the notch lies at
        // -5 * 1.12 - 1 = -6.6, and at t = pi the lower tip lies at 17 * 1.12 - 1 = 18.04.
        for (int i = 0; i < 64; ++i) { // heart curve
            float t = 2 * kPi * i / 64;
            float x = 16 * std::pow(std::sin(t), 3.0f);
            float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
            o[8].push_back({x * 1.12f, y * 1.12f - 1.0f});
        }
        o[9] = Scaled(RegularPolygon(3, 19.5f, kPi), 1, {0, -2});
        o[11] = StarPolygon(4, 19.5f, 6.5f);
        o[15] = {{-15, -16}, {15, -16}, {15, 0}};
        for (int i = 0; i <= 12; ++i) { // shield: straight top, curved flanks meeting at a point
            float t = static_cast<float>(i) / 12;
            o[15].push_back({15 * (1 - t) * (1 - t * 0.35f), t * 18.5f});
        }
        // Starts at 11 because i = 12 has already added the tip at (0, 18.5). This flank mirrors
        // the right one on the way back up, so the points keep going round the outline in one
        // direction.
        for (int i = 11; i >= 0; --i) {
            float t = static_cast<float>(i) / 12;
            o[15].push_back({-15 * (1 - t) * (1 - t * 0.35f), t * 18.5f});
        }
        return o;
    }();
    return outlines[colour];
}

// Distance to the chip's outline in pixels, p relative to the chip centre (y down).
float ShapeDistance(int colour, Vec2 p) {
    // Negative inside, positive outside. Shapes are combined on that basis: min joins two of them,
    // max keeps their overlap, and max with a negated distance cuts one out of the other.
    switch (colour) {
    case 0:
        return SdCircle(p, 17.5f);
    case 1:
        return SdBox(p, {15, 15}, 4.5f);
    case 7:
        return std::min(SdBox(p, {18, 6.5f}, 2), SdBox(p, {6.5f, 18}, 2));
    case 10:
        // A circle of radius 14, shifted to the upper right, is cut out of the disc of radius 18.
        return std::max(SdCircle(p, 18), -SdCircle(p - Vec2{7.5f, -5.5f}, 14));
    case 12:
        // The absolute value measures from the circle line itself, so the band reaches 5 to either
        // side of 13.5, from radius 8.5 to 18.5.
        return std::fabs(SdCircle(p, 13.5f)) - 5.0f;
    case 13: {
        // The leaf is the overlap of two circles of radius 21 with centres 22 apart, which is 2 *
        // (21 - 11) = 20 wide and about 36 long. The rotation lays it on the diagonal.
        Vec2 q = Rotate(p, kPi / 4);
        return std::max(SdCircle(q - Vec2{-11, 0}, 21), SdCircle(q - Vec2{11, 0}, 21));
    }
    case 14: {
        // The small disc fills the middle where the three lobes meet. The lobes sit at -90, 30 and
        // 150 degrees, so one points up, and they reach 9.5 + 9 = 18.5 from the centre.
        float d = SdCircle(p, 6);
        for (int i = 0; i < 3; ++i) {
            float a = -kPi / 2 + i * 2 * kPi / 3;
            d = std::min(d, SdCircle(p - Vec2{9.5f * std::cos(a), 9.5f * std::sin(a)}, 9));
        }
        return d;
    }
    default:
        return SdPolygon(p, Outline(colour)) - 1.0f; // slightly rounded corners
    }
}

struct ChipLook {
    float shine = -9;  // where the passing glint crosses the face, along the diagonal (about -1 .. 1)
    float twinkle = 0; // 0..1 star of light on the highlight
    float pulse = 0;   // extra brightness of the face
    float lit = 0;     // 0..1 glow of the move hint
    float pixels = 1;  // scale of the whole drawing (bevel, shadow, gloss), for pictures larger than a cell
};

// Where a chip's highlight sparkles: the point deep enough inside the outline that lies closest
// to the glossy cap on its upper left (cell-size units, relative to the centre).
Vec2 TwinkleSpot(int colour) {
    static const std::vector<Vec2> spots = [] {
        std::vector<Vec2> s(kChipColours);
        for (int c = 0; c < kChipColours; ++c) {
            float best = -1e9f;
            for (int y = -36; y <= 36; ++y)
                for (int x = -36; x <= 36; ++x) {
                    Vec2 p{x * 0.5f, y * 0.5f};
                    float depth = std::min(-ShapeDistance(c, p), 4.0f);
                    float score = depth - 0.3f * Length(p - Vec2{-5.5f, -7.5f});
                    if (depth >= 2.5f && score > best)
                        best = score, s[c] = p;
                }
        }
        return s;
    }();
    return spots[colour];
}

// Bevelled, lit chip: height rises over a rounded bevel inside the outline; the light comes
// from the upper left, so every shape reads as a polished stone. The outline never moves: the
// field may leave a chip on any frame of its animation, so frames differ by light alone.
void DrawChip(Image& img, int colour, Vec2 centre, const ChipLook& look) {
    const Rgba base = ChipColour(colour);
    const float unit = look.pixels;
    auto dist = [&](Vec2 p) { return ShapeDistance(colour, (p - centre) * (1.0f / unit)) * unit; };
    const float bevel = 5.0f * unit;
    auto height = [&](Vec2 p) {
        float t = Clamp01(-dist(p) / bevel);
        return bevel * std::sqrt(1 - (1 - t) * (1 - t));
    };
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    const float hx = lx, hy = ly, hz = lz + 1;
    const float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    const Vec2 spark = centre + TwinkleSpot(colour) * unit;

    int x0 = std::max(0, static_cast<int>(centre.x - 22 * unit)),
        x1 = std::min(img.Width(), static_cast<int>(centre.x + 22 * unit));
    int y0 = std::max(0, static_cast<int>(centre.y - 22 * unit)),
        y1 = std::min(img.Height(), static_cast<int>(centre.y + 22 * unit));
    // Soft shadow below and the lit halo first, then the body. A glowing chip casts a fainter
    // shadow and a faint halo, both only beyond its edge pixels, so the glow never reads as a
    // bigger shape.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float ds = dist(p - Vec2{0.8f, 1.6f} * unit);
            if (look.lit <= 0) {
                img.Blend(x, y, {0, 0, 0, 0.35f}, Clamp01(0.5f - ds / (2.0f * unit)));
                continue;
            }
            float d = dist(p);
            float outside = Clamp01(d - 0.5f);
            img.Blend(x, y, {0, 0, 0, 0.35f * (1 - 0.6f * look.lit * outside)},
                      Clamp01(0.5f - ds / (2.0f * unit)));
            float halo = Clamp01(1 - d / (4.5f * unit)) * look.lit * outside;
            img.Blend(x, y, Mix(base, {1, 1, 0.85f, 1}, 0.7f), halo * 0.36f);
        }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = dist(p);
            float cover = Clamp01(0.5f - d);
            if (cover <= 0)
                continue;
            float e = 0.5f;
            float nx = -(height({p.x + e, p.y}) - height({p.x - e, p.y}));
            float ny = -(height({p.x, p.y + e}) - height({p.x, p.y - e}));
            float nz = 2 * e;
            float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= nl, ny /= nl, nz /= nl;
            float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            float specular = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hn), 40.0f);
            float vertical = (p.y - centre.y) / (20.0f * unit); // -1 top .. 1 bottom
            Rgba body = Mix(base, Mix(base, {1, 1, 1, 1}, 0.35f), Clamp01(-vertical * 0.6f));
            body = Mix(body, Scale(base, 0.55f), Clamp01(vertical * 0.5f));
            float light = 0.45f + 0.75f * diffuse;
            Rgba c = Scale(body, light * (1 + 0.45f * look.lit + look.pulse));
            if (look.lit > 0)
                c = Mix(c, {1, 1, 0.85f, 1}, 0.12f * look.lit * Clamp01(-d / (2 * unit)));
            // Glossy cap on the upper part of the top face.
            Vec2 q = p - centre - Vec2{-3.5f, -7.0f} * unit;
            float gloss =
                Clamp01(1 - Length({q.x / (9.0f * unit), q.y / (5.0f * unit)})) * Clamp01(-d / (3.0f * unit));
            c = Mix(c, {1, 1, 1, 1}, gloss * 0.45f + specular * 0.8f);
            // The passing glint: a broad streak with a thin one trailing it, across the face only.
            float band = (p.x - centre.x) * 0.7f + (p.y - centre.y) * 0.7f - look.shine * 20.0f * unit;
            float streak = (1 - Smooth(0, 4.5f * unit, std::fabs(band))) * 0.5f +
                           (1 - Smooth(0, 1.6f * unit, std::fabs(band + 6.5f * unit))) * 0.28f;
            c = Mix(c, {1, 1, 1, 1}, streak * Clamp01(-d / (2 * unit)));
            // The star of light on the highlight: four long rays and four short ones.
            if (look.twinkle > 0) {
                Vec2 s = (p - spark) * (1.0f / unit);
                Vec2 r = Rotate(s, kPi / 4);
                float star = std::exp(-std::fabs(s.x) / 0.8f) * std::exp(-std::fabs(s.y) / 5.5f) +
                             std::exp(-std::fabs(s.y) / 0.8f) * std::exp(-std::fabs(s.x) / 5.5f) +
                             0.5f * (std::exp(-std::fabs(r.x) / 0.7f) * std::exp(-std::fabs(r.y) / 2.0f) +
                                     std::exp(-std::fabs(r.y) / 0.7f) * std::exp(-std::fabs(r.x) / 2.0f));
                c = Mix(c, {1, 1, 1, 1}, Clamp01(star * look.twinkle) * Clamp01(-d / (1.5f * unit)));
            }
            // Dark rim keeps every shape legible over bright backgrounds.
            c = Mix(c, Scale(base, 0.3f), Clamp01(1 - (-d) / (1.6f * unit)) * 0.8f);
            c.r = std::min(c.r, 1.0f), c.g = std::min(c.g, 1.0f), c.b = std::min(c.b, 1.0f);
            c.a = 1;
            img.Blend(x, y, c, cover);
        }
}

// Frames 0..35 loop while a chip is selected: a glint sweeps across it, then a star of light
// twinkles on its highlight. Frames 36..71 loop while it is hinted: it swells with a warm glow
// and back. Frame 0 is the rest picture and each loop ends where it began.
ChipLook FrameLook(int frame) {
    ChipLook look;
    if (frame == 0)
        return look;
    if (frame < 36) {
        const float t = frame / 36.0f;
        const float sweep = 0.55f;
        look.shine = t < sweep ? -1.25f + 2.5f * t / sweep : 9.0f;
        if (t > sweep) {
            float k = std::sin(kPi * (t - sweep) / (0.95f - sweep));
            look.twinkle = t < 0.95f ? k * k : 0.0f;
        }
        float s = std::sin(kPi * t);
        look.pulse = 0.07f * s * s;
    } else {
        int j = frame - 36;
        look.lit = 0.5f - 0.5f * std::cos(2 * kPi * j / 36);
        look.twinkle = 0.8f * std::pow(look.lit, 4.0f);
    }
    return look;
}

// Symbols for bonus icons, drawn in a 40 × 40 cell at `c` (centre).
void DrawSymbol(Image& img, int kind, Vec2 c, Rgba ink) {
    // Adapts a distance function taking a point to the two coordinates FillShape passes, and
    // paints in plain ink.
    auto fill = [&](std::function<float(Vec2)> d) {
        FillShape(
            img,
            [&](float x, float y) {
                return d({x, y});
            },
            [&](float, float, float) { return ink; });
    };
    switch (kind) {
    case 0: { // lightning bolt
        std::vector<Vec2> bolt = {{3, -15}, {-8, 2}, {-1, 2}, {-5, 15}, {9, -4}, {1, -4}, {6, -15}};
        fill([&](Vec2 p) { return SdPolygon(p - c, bolt) - 0.5f; });
        break;
    }
    case 1: { // hourglass clock
        std::vector<Vec2> glass = {{-6.5f, -10}, {6.5f, -10}, {1.2f, 0}, {6.5f, 10}, {-6.5f, 10}, {-1.2f, 0}};
        fill([&](Vec2 p) { return SdPolygon(p - c, glass); });
        fill([&](Vec2 p) {
            return std::min(SdBox(p - c - Vec2{0, -11.5f}, {8.5f, 1.5f}),
                            SdBox(p - c - Vec2{0, 11.5f}, {8.5f, 1.5f}));
        });
        break;
    }
    case 2: { // swap: two opposed arrows
        std::vector<Vec2> a1 = {{-12, -5}, {4, -5}, {4, -10}, {13, -3}, {4, 4}, {4, -1}, {-12, -1}};
        std::vector<Vec2> a2 = {{12, 5}, {-4, 5}, {-4, 10}, {-13, 3}, {-4, -4}, {-4, 1}, {12, 1}};
        fill([&](Vec2 p) {
            return std::min(SdPolygon(p - c - Vec2{0, -2}, a1), SdPolygon(p - c - Vec2{0, 4}, a2));
        });
        break;
    }
    case 3: { // bomb with fuse
        fill([&](Vec2 p) { return SdCircle(p - c - Vec2{-1, 3}, 10); });
        fill([&](Vec2 p) { return SdBox(p - c - Vec2{5, -6}, {3, 3}, 1); });
        fill([&](Vec2 p) { return SdSegment(p - c, {7, -8}, {11, -13}) - 1.2f; });
        break;
    }
    case 4: // heart
        // Reuses the chip's heart at a smaller size: the point is scaled up by 1.6 and the
        // distance scaled back down, so it stays in pixels. The half width of about 18 becomes 11.
        fill([&](Vec2 p) { return SdPolygon((p - c) * 1.6f, Outline(8)) / 1.6f; });
        break;
    case 5: // five-point star
        fill([&](Vec2 p) { return SdPolygon(p - c, StarPolygon(5, 13, 5.5f)); });
        break;
    default: // plus
        fill([&](Vec2 p) { return std::min(SdBox(p - c, {11, 3.5f}, 1), SdBox(p - c, {3.5f, 11}, 1)); });
        break;
    }
}

// Paints the shadow before the disc that covers most of it. The rim colour is solid to a depth of
// 1.5 pixels and blends into the face by a depth of 4.
void DrawMedallion(Image& img, Vec2 c, Rgba face, Rgba rim) {
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - c - Vec2{0.8f, 1.5f}, 18.5f);
        },
        [&](float, float, float) {
            return Rgba{0, 0, 0, 0.35f};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - c, 18.5f);
        },
        [&](float, float y, float d) {
            float t = Clamp01((y - c.y + 18) / 36);
            Rgba body = Mix(Mix(face, {1, 1, 1, 1}, 0.25f), Scale(face, 0.6f), t);
            return Mix(body, rim, Clamp01(1 - (-d - 1.5f) / 2.5f));
        });
}

// Places links about 7 pixels apart and stretches the spacing so that the last one ends exactly on
// b. The ends must be at least 7 pixels apart, since links is a divisor. A diagonal of 38 by 38 is
// 53.7 long, which gives links = 7, eight links drawn and a spacing of 7.7.
void DrawChain(Image& img, Vec2 a, Vec2 b, Rgba metal) {
    Vec2 dir = b - a;
    float len = Length(dir);
    Vec2 u = dir * (1 / len);
    int links = static_cast<int>(len / 7);
    for (int i = 0; i <= links; ++i) {
        Vec2 p = a + u * (i * len / links);
        bool side = i % 2;
        FillShape(
            img,
            [&](float x, float y) {
                Vec2 q = Vec2{x, y} - p;
                // Coordinates along and across the chain, so the link shapes turn with its
                // direction. Odd links are narrow bars seen edge-on, even ones open rings.
                Vec2 l{Dot(q, u), u.x * q.y - u.y * q.x};
                float ring =
                    side ? SdBox(l, {4.5f, 1.2f}, 1.2f) : std::fabs(SdBox(l, {4.5f, 2.8f}, 2.5f)) - 1.1f;
                return ring;
            },
            [&](float x, float y, float d) {
                float sh = Clamp01(0.6f + 0.4f * ((p.y - y) + (p.x - x)) / 5);
                return Mix(Scale(metal, 0.45f), metal, sh * Clamp01(-d + 0.5f));
            });
    }
}

// The order matters: the shackle comes first, then the body over its lower ends, then the keyhole
// on the body.
void DrawPadlock(Image& img, Vec2 c) {
    Rgba gold = FromHex(0xD8B048);
    FillShape(
        img,
        [&](float x, float y) {
            return std::fabs(SdCircle(Vec2{x, y} - c - Vec2{0, -4}, 5)) - 1.4f;
        },
        [&](float, float, float) { return FromHex(0x8A8A90); }, 0, 0, img.Width(), static_cast<int>(c.y));
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - c - Vec2{0, 3}, {7, 5.5f}, 1.5f);
        },
        [&](float, float y, float d) {
            return Mix(Mix(gold, {1, 1, 0.8f, 1}, Clamp01((c.y - y) / 6)), Scale(gold, 0.4f), Clamp01(1 + d));
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - c - Vec2{0, 3}, 1.6f);
        },
        [&](float, float, float) {
            return Rgba{0.15f, 0.1f, 0.05f, 1};
        });
}

// The fill is translucent so that the chip beneath shows through. The strength scales that fill
// but leaves the white border and the cracks unchanged.
void DrawIce(Image& img, Vec2 c, float strength) {
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - c, {19, 19}, 4);
        },
        [&](float x, float y, float d) {
            float t = Clamp01(((x - c.x) - (y - c.y) + 40) / 80);
            Rgba ice = Mix(MakeRgb(0.75f, 0.92f, 1.0f, 0.45f * strength),
                           MakeRgb(0.55f, 0.8f, 1.0f, 0.3f * strength), t);
            ice = Mix(ice, MakeRgb(1, 1, 1, 0.85f), Clamp01(1 - (-d) / 2.5f));
            return ice;
        });
    // The constant seed gives the same cracks on each call. Braced initialisers are evaluated left
    // to right, so the order of the draws is fixed too; adding a draw shifts those that follow.
    Rng rng(77);
    for (int k = 0; k < 6; ++k) { // cracks and glints
        Vec2 a = c + Vec2{rng.Range(-14, 14), rng.Range(-14, 14)};
        Vec2 b = a + Vec2{rng.Range(-9, 9), rng.Range(-9, 9)};
        FillShape(
            img,
            [&](float x, float y) {
                return SdSegment({x, y}, a, b) - 0.45f;
            },
            [&](float, float, float) { return MakeRgb(1, 1, 1, 0.7f); });
    }
}

void DrawNails(Image& img, Vec2 c) {
    for (Vec2 o : {Vec2{-15, -15}, Vec2{15, -15}, Vec2{-15, 15}, Vec2{15, 15}})
        FillShape(
            img,
            [&](float x, float y) {
                return SdCircle(Vec2{x, y} - c - o, 3.2f);
            },
            [&](float x, float y, float) {
                // Brighter towards the upper left, matching the light on the chips.
                float l = Clamp01(0.5f + ((c.x + o.x - x) + (c.y + o.y - y)) / 5);
                return Mix(FromHex(0x3A3430), FromHex(0xC8C0B0), l);
            });
}

void DrawStone(Image& img, Vec2 c) {
    std::vector<Vec2> rock = {{-17, -10}, {-8, -18}, {9, -17},  {18, -6},
                              {17, 12},   {6, 18},   {-11, 17}, {-18, 6}};
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon(Vec2{x, y} - c, rock) - 0.5f;
        },
        [&](float x, float y, float d) {
            // The noise is sampled at image coordinates, so the grain depends on where the stone
            // lies in the image it is drawn on.
            float n = Fbm(x * 0.25f, y * 0.25f, 5, 3);
            Rgba g = Mix(FromHex(0x6E6A64), FromHex(0xB5AFA4), n);
            g = Mix(g, Scale(g, 1.25f), Clamp01(((c.y - y) + (c.x - x)) / 30));
            return Mix(g, FromHex(0x2A2826), Clamp01(1 - (-d) / 2));
        });
}

// Trash: a heap of broken pottery filling the middle of its cell like a chip, each shard with
// its painted band, so it reads as rubble and never as a chip of some colour.
void DrawTrash(Image& img, Vec2 c) {
    struct Shard {
        std::vector<Vec2> outline;
        Vec2 band; // direction across which the painted band runs
        float bandAt;
        uint32_t clay;
    };
    const Shard shards[] = {
        {{{-12, -10}, {-1, -15}, {11, -11}, {9, -2}, {-3, 0}, {-10, -3}}, {0.3f, 1}, -8.5f, 0xC4784A},
        {{{-16, 3}, {-8, -4}, {1, 3}, {-2, 12}, {-13, 12}}, {1, 0.4f}, -8.0f, 0xB06238},
        {{{1, 0}, {12, -4}, {16, 6}, {11, 13}, {1, 11}}, {-0.4f, 1}, 5.0f, 0xBC6E40},
        {{{-7, 8}, {3, 5}, {7, 13}, {2, 17}, {-6, 16}}, {1, -0.5f}, 1.0f, 0xD08A58},
    };
    FillShape(
        img,
        [&](float x, float y) {
            Vec2 p = Vec2{x, y} - c - Vec2{0.8f, 1.6f};
            float d = 1e9f;
            for (const Shard& s : shards)
                d = std::min(d, SdPolygon(p, s.outline) - 0.5f);
            return d - 0.5f;
        },
        [&](float, float, float d) {
            return Rgba{0, 0, 0, 0.35f * Clamp01(0.5f - d / 2.0f)};
        });
    for (const Shard& s : shards) {
        const Vec2 n = s.band * (1 / Length(s.band));
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - c, s.outline) - 0.5f;
            },
            [&](float x, float y, float d) {
                Vec2 p = Vec2{x, y} - c;
                Rgba clay = FromHex(s.clay);
                Rgba g =
                    Mix(Mix(clay, {1, 0.93f, 0.8f, 1}, 0.3f), Scale(clay, 0.62f), Clamp01((p.y + 16) / 34));
                g = Scale(g, 0.94f + 0.12f * ValueNoise(x * 0.45f, y * 0.45f, 311));
                float band = std::fabs(Dot(p, n) - s.bandAt);
                g = Mix(g, FromHex(0x2A160C), Clamp01(2.0f - band) * 0.85f);
                // The broken edges: lit where they face the upper left, shaded elsewhere, with a
                // dark line round each shard so the heap reads as separate pieces.
                const float e = 0.5f;
                Vec2 grad{SdPolygon(p + Vec2{e, 0}, s.outline) - SdPolygon(p - Vec2{e, 0}, s.outline),
                          SdPolygon(p + Vec2{0, e}, s.outline) - SdPolygon(p - Vec2{0, e}, s.outline)};
                float gl = Length(grad);
                float facing = gl > 0 ? -(grad.x * -0.6f + grad.y * -0.8f) / gl : 0;
                float edge = Clamp01(1 + d / 2.5f);
                g = Mix(g, facing < 0 ? Mix(g, {1, 0.92f, 0.78f, 1}, 0.55f) : Scale(g, 0.55f),
                        edge * std::fabs(facing));
                return Mix(g, FromHex(0x2E180A), Clamp01(1 + d / 0.9f) * 0.8f);
            });
    }
}

} // namespace

Rgba ChipColour(int colour) {
    // The mask wraps the index into the 16 entries, so 17 gives colour 1. It relies on the count
    // being a power of two.
    return FromHex(kColourHex[colour & 15]);
}
const char* ChipShapeName(int colour) {
    return kShapeNames[colour & 15];
}

void DrawChipAt(Image& img, int colour, float x, float y, float scale) {
    ChipLook look;
    // Sets pixels rather than size, so bevel, shadow and gloss grow with the chip.
    look.pixels = scale;
    DrawChip(img, colour, {x, y}, look);
}

Image RenderChipFrame(int colour, int frame) {
    Image img(kChipFrame, kChipFrame);
    DrawChip(img, colour, {20, 20}, FrameLook(frame));
    return img;
}

int ChipSheetOf(int colour) {
    return colour / kColoursPerSheet;
}
int ChipFirstFrame(int colour) {
    // Counted within the colour's own sheet: colour 9 is the second on sheet 1 and starts at frame
    // 72.
    return (colour % kColoursPerSheet) * kChipFrames;
}

Image RenderChipSheet(int sheet) {
    Image img(kChipSheetSize, kChipSheetSize);
    const int perRow = kChipSheetSize / kChipFrame;
    for (int k = 0; k < kColoursPerSheet; ++k) {
        int colour = sheet * kColoursPerSheet + k;
        for (int f = 0; f < kChipFrames; ++f) {
            // Frames follow one another without a break between colours. Colour 9, frame 5 has
            // index 77, which is column 2 and row 3, at pixel (80, 120).
            int index = ChipFirstFrame(colour) + f;
            img.Draw(RenderChipFrame(colour, f), (index % perRow) * kChipFrame,
                     (index / perRow) * kChipFrame);
        }
    }
    return img;
}

Image RenderSquaresAtlas() {
    Image img(256, 256);
    // Each cell is drawn on its own 40 × 40 canvas, so nothing spills into a neighbour.
    auto put = [&](int c, const std::function<void(Image&, Vec2)>& draw) {
        Image tile(kChipFrame, kChipFrame);
        draw(tile, {20, 20});
        img.Draw(tile, (c % 6) * kChipFrame, (c / 6) * kChipFrame);
    };
    for (int colour = 0; colour < 12; ++colour)
        put(colour, [&](Image& t, Vec2 c) { DrawChip(t, colour, c, {}); });
    for (int colour = 12; colour < 16; ++colour)
        put(14 + colour, [&](Image& t, Vec2 c) { DrawChip(t, colour, c, {}); });
    // Slot icons 12..15 by icon frame: lightning, bomb, swap, time.
    const int slotSymbols[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i)
        put(12 + i, [&](Image& t, Vec2 c) {
            DrawMedallion(t, c, FromHex(0x5A3A1E), FromHex(0xE0B860));
            DrawSymbol(t, slotSymbols[i], c, FromHex(0xFFF0C0));
        });
    // Pick-ups 16..19 by slot (lightning, time, swap, bomb), then bonus_5, bonus_6 and life.
    const uint32_t pickFace[7] = {0x2060C0, 0x20A060, 0xA040C0, 0xC04020, 0xC09020, 0x20A0A0, 0xD03050};
    const int pickSymbol[7] = {0, 1, 2, 3, 5, 6, 4};
    for (int i = 0; i < 7; ++i)
        put(16 + i, [&](Image& t, Vec2 c) {
            DrawMedallion(t, c, FromHex(pickFace[i]), FromHex(0xF0F0F0));
            DrawSymbol(t, pickSymbol[i], c, {1, 1, 1, 1});
        });
    put(23, [&](Image& t, Vec2 c) { DrawStone(t, c); });
    put(24, [&](Image& t, Vec2 c) { DrawTrash(t, c); });
    put(25, [&](Image& t, Vec2 c) { // artefact piece: a golden fragment
        std::vector<Vec2> piece = {{-14, -12}, {4, -17}, {16, -4}, {9, 15}, {-6, 12}, {-16, 3}};
        FillShape(
            t,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - c, piece) - 0.5f;
            },
            [&](float x, float y, float d) {
                Rgba g =
                    Mix(FromHex(0xFFE9A0), FromHex(0xB07818), Clamp01(((y - c.y) + (x - c.x) + 30) / 60));
                g = Mix(g, FromHex(0x5A3A08), Clamp01(1 + d / 1.5f));
                float lines = std::fabs(std::sin((x - c.x) * 0.6f + (y - c.y) * 0.2f));
                return Mix(g, FromHex(0x8A5A10), (1 - lines) * 0.25f * Clamp01(-d / 3));
            });
    });
    // Overlays 30..34: locked, double-locked, ice, non-falling locked, non-falling double-locked.
    const Rgba iron = FromHex(0xB8BCC4);
    auto locked = [&](Image& t, Vec2 o, bool twice, bool nailed) {
        if (nailed)
            DrawNails(t, o);
        DrawChain(t, o + Vec2{-19, -19}, o + Vec2{19, 19}, iron);
        if (twice)
            DrawChain(t, o + Vec2{19, -19}, o + Vec2{-19, 19}, iron);
        DrawPadlock(t, o + Vec2{0, 2});
    };
    put(30, [&](Image& t, Vec2 c) { locked(t, c, false, false); });
    put(31, [&](Image& t, Vec2 c) { locked(t, c, true, false); });
    put(32, [&](Image& t, Vec2 c) { DrawIce(t, c, 1.0f); });
    put(33, [&](Image& t, Vec2 c) { locked(t, c, false, true); });
    put(34, [&](Image& t, Vec2 c) { locked(t, c, true, true); });
    put(35, [&](Image& t, Vec2 c) { // selection ring
        FillShape(
            t,
            [&](float x, float y) {
                return std::fabs(SdBox(Vec2{x, y} - c, {17.5f, 17.5f}, 6)) - 1.5f;
            },
            [&](float, float, float) { return MakeRgb(1, 0.95f, 0.6f, 0.95f); });
    });
    return img;
}

// The small picture fills 12 * 20 = 240 of its 256 rows and the large one 3 * 40 = 120 of 128; the
// rest is left undrawn.
Image RenderSquarePieces(bool large) {
    const int rowH = large ? 40 : 20, rows = large ? 3 : 12, first = large ? 12 : 0;
    Image img(256, large ? 128 : 256);
    for (int r = 0; r < rows; ++r) {
        const int colour = first + r;
        const Rgba base = ChipColour(colour);
        // A strip of faceted chip material; any piece cut from it shows the chip's colour.
        for (int y = r * rowH; y < (r + 1) * rowH; ++y)
            for (int x = 0; x < 256; ++x) {
                float fy = static_cast<float>(y - r * rowH) / rowH;
                // Integer division gives all pixels of a block the same value, so facets are
                // squares of half a row: 10 pixels in the small picture, 20 in the large. The
                // colour is part of the seed, so strips differ in pattern.
                float facet = HashFloat(x / (rowH / 2), (y - r * rowH) / (rowH / 2), 900 + colour);
                float shade = 0.6f + 0.5f * facet - 0.25f * fy;
                Rgba c = Scale(Mix(base, {1, 1, 1, 1}, 0.15f * (1 - fy)), shade);
                c.r = std::min(c.r, 1.0f), c.g = std::min(c.g, 1.0f), c.b = std::min(c.b, 1.0f);
                img.Blend(x, y, c, 1);
            }
    }
    return img;
}

} // namespace AssetGen
