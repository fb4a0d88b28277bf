/*
 * Gems and glows are computed pixel by pixel. A gem starts as an outline on a unit square, is
 * scaled to pixels twice, as rim and as smaller flat table, and is then painted in layers: dark
 * rim, faceted body, glint. The order matters, because the glint reads the alpha that the fills
 * have left. No state is kept between calls.
 */
#include "GemArt.h"

#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

namespace {

// The outline of each cut on a unit square centred on the origin (y down).
std::vector<Vec2> GemOutline(int gem) {
    switch (gem) {
    case 0:
        return RegularPolygon(20, 0.46f);
    case 1: {
        std::vector<Vec2> v;
        for (int i = 0; i < 24; ++i) {
            // A square with rounded sides: a superellipse.
            float a = 2 * kPi * i / 24;
            float c = std::cos(a), s = std::sin(a);
            // The radius is 0.44 along the axes and grows to about 0.52 on the diagonals, which
            // puts the corners near (0.37, 0.37).
            float r = 0.44f / std::pow(std::pow(std::fabs(c), 4.0f) + std::pow(std::fabs(s), 4.0f), 0.25f);
            v.push_back({r * c, r * s});
        }
        return v;
    }
    // The turn of 30 degrees lays flat edges at top and bottom and points at left and right.
    case 2:
        return RegularPolygon(6, 0.47f, kPi / 6);
    case 3: {
        std::vector<Vec2> v;
        for (int i = 0; i < 28; ++i) {
            float a = 2 * kPi * i / 28;
            // A drop: round below, drawn to a point above.
            float r = 0.4f * (1 + 0.25f * std::max(0.0f, -std::sin(a)));
            // With y down, -sin(a) is positive only in the upper half, so the stretch and the
            // narrowing leave the lower half round. The tip is at y = 0.06 - 0.5 = -0.44, the
            // bottom at 0.46.
            float x = r * std::cos(a) * (1 - 0.45f * std::max(0.0f, -std::sin(a)));
            v.push_back({x, 0.06f + r * std::sin(a)});
        }
        return v;
    }
    case 4:
        return {{0, -0.48f}, {0.34f, 0}, {0, 0.48f}, {-0.34f, 0}};
    case 5:
        return {{-0.26f, -0.42f}, {0.26f, -0.42f}, {0.38f, -0.3f}, {0.38f, 0.3f},
                {0.26f, 0.42f},   {-0.26f, 0.42f}, {-0.38f, 0.3f}, {-0.38f, -0.3f}};
    // Takes 6 and any number outside 0..5.
    default:
        return RegularPolygon(3, 0.5f, 0);
    }
}

std::vector<Vec2> Scaled(const std::vector<Vec2>& v, float k, Vec2 at) {
    std::vector<Vec2> out;
    for (Vec2 p : v)
        out.push_back(at + p * k);
    return out;
}

} // namespace

Rgba GemColour(int gem) {
    static const uint32_t colours[kGemCount] = {0xF0A828, 0x2F6AE8, 0xFFE04A, 0x32D8C0,
                                                0xA64AE0, 0x2EC255, 0xFF5A22};
    // A number out of range takes the nearest colour, so 9 is drawn like 6.
    return FromHex(colours[std::clamp(gem, 0, kGemCount - 1)]);
}

Image GemPicture(int gem, int size) {
    Image img(size, size);
    const float s = float(size);
    // The triangle reaches 0.5 above its centre but only 0.25 below, so it is moved down to sit
    // better in the square.
    const Vec2 centre{s / 2, s / 2 + (gem == 6 ? s * 0.06f : 0)};
    const std::vector<Vec2> outline = Scaled(GemOutline(gem), s, centre);
    const std::vector<Vec2> table = Scaled(GemOutline(gem), s * 0.48f, centre - Vec2{s * 0.03f, s * 0.04f});
    const Rgba base = GemColour(gem);
    const Rgba deep = Scale(base, 0.35f);
    const Rgba light = Mix(base, FromHex(0xFFFFFF), 0.55f);
    // A dark rim first, so the gem reads on light and dark grounds.
    FillShape(
        img,
        [&](float x, float y) {
            // The outline is already in pixels, so this widens the shape by 1.2 pixels at any
            // picture size.
            return SdPolygon({x, y}, outline) - 1.2f;
        },
        [&](float, float, float) {
            return Rgba{0.05f, 0.03f, 0.08f, 0.85f};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, outline);
        },
        [&](float x, float y, float d) {
            Vec2 q = Vec2{x, y} - centre;
            float angle = std::atan2(q.y, q.x);
            // Ten equal sectors around the centre; an angle of exactly pi gives 10, which is even
            // like sector 0.
            int facet = int(std::floor((angle + kPi) / (2 * kPi) * 10));
            // Facets alternate, and the whole gem is lit from the upper left.
            float lit = 0.55f + 0.25f * ((facet % 2) ? 1.0f : -0.6f) - 0.35f * (q.x + q.y) / s;
            Rgba c = Mix(deep, base, Clamp01(lit));
            c = Mix(c, light, Clamp01(lit - 0.85f) * 2);
            if (SdPolygon({x, y}, table) < 0) {
                float t = Clamp01(0.55f - (q.x + q.y) / s);
                c = Mix(base, light, 0.35f + 0.4f * t);
            }
            // A bright edge just inside the rim.
            c = Mix(c, light, 0.5f * Smooth(-2.5f, -0.5f, d) * Clamp01(0.6f - (q.x + q.y) / s));
            return c;
        });
    // The glint.
    Vec2 glint = centre + Vec2{-s * 0.14f, -s * 0.16f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Keeps the glint off the transparent ground around the gem.
            if (img.At(x, y).a < 0.5f)
                continue;
            Vec2 p{x + 0.5f, y + 0.5f};
            float r = Length(p - glint) / s;
            img.Add(x, y, FromHex(0xFFFFFF), 0.9f * std::exp(-r * r * 260));
            // Two crossed streaks, each fading over 1.2% of the size across and 10% along.
            float cross = std::exp(-std::fabs(p.x - glint.x) / (s * 0.012f)) *
                              std::exp(-std::fabs(p.y - glint.y) / (s * 0.1f)) +
                          std::exp(-std::fabs(p.y - glint.y) / (s * 0.012f)) *
                              std::exp(-std::fabs(p.x - glint.x) / (s * 0.1f));
            img.Add(x, y, FromHex(0xFFFFFF), 0.35f * cross);
        }
    return img;
}

Image GlowPicture(int size, float falloff, bool opaque) {
    Image img(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = Length({x + 0.5f - c, y + 0.5f - c}) / c;
            float a = Clamp01(1 - r);
            // Halfway out with a falloff of 2 the value is 0.25; from the inscribed circle
            // outwards, corners included, it is 0 for a positive falloff.
            a = std::pow(a, falloff);
            img.At(x, y) = {a, a, a, opaque ? 1.0f : a};
        }
    return img;
}

} // namespace AssetGen
