// Particle sprites (textures\Particles\): light shapes in white, so the particles file colours
// them through its red, green and blue channels; only the rainbow carries its own colours.
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"

#include <cmath>
#include <functional>
#include <map>

namespace AssetGen {

namespace {

const Rgba kWhite{1, 1, 1, 1};

// Fills every pixel from its centre's offset to the picture's middle, in units of the half size
// (so -1..1), y upwards.
Image Field(int size, const std::function<Rgba(float x, float y)>& shade) {
    Image img(size, size);
    const float half = size / 2.0f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (px + 0.5f - half) / half;
            const float y = (half - (py + 0.5f)) / half;
            Rgba c = shade(x, y);
            c.a = Clamp01(c.a);
            img.Blend(px, py, c, 1);
        }
    return img;
}

Rgba White(float alpha) {
    return {1, 1, 1, alpha};
}

// Soft round light, strongest in the middle.
Image Glow() {
    return Field(64, [](float x, float y) {
        const float d = Length({x, y});
        return White(std::exp(-d * d * 4.5f) * Clamp01((1 - d) * 4));
    });
}

// A hot point with four long rays and four short ones.
Image Spark() {
    return Field(32, [](float x, float y) {
        const float d = Length({x, y});
        const float core = std::exp(-d * d * 40);
        const float glow = 0.35f * std::exp(-d * d * 8);
        const float fade = Clamp01(1 - d);
        const float cross = std::exp(-std::fabs(x) * 16) + std::exp(-std::fabs(y) * 16);
        const Vec2 r = Rotate({x, y}, kPi / 4);
        const float diagonal = 0.5f * (std::exp(-std::fabs(r.x) * 30) + std::exp(-std::fabs(r.y) * 30)) *
                               Clamp01(1 - d * 1.8f);
        return White(core + glow + cross * fade + diagonal);
    });
}

// A tongue of flame: round at the bottom, drawn up into a point, hottest low in the middle.
Image Flame() {
    return Field(64, [](float x, float y) {
        const float t = (y + 0.55f) / 1.45f; // 0 at the base of the tongue, 1 at its tip
        float body;
        if (t < 0) {
            body = std::exp(-(x * x + (y + 0.55f) * (y + 0.55f)) * 9);
        } else {
            const float half = 0.55f * std::pow(Clamp01(1 - t), 0.7f) + 0.001f;
            const float wave = 0.06f * std::sin(t * 7.0f) * t;
            body = std::exp(-std::pow((x - wave) / half, 2) * 2.2f) * Clamp01((1 - t) * 3);
        }
        const float heart = std::exp(-(x * x * 30 + (y + 0.3f) * (y + 0.3f) * 8));
        return White(body * 0.85f + heart * 0.4f);
    });
}

// A five-pointed star with a faint halo.
Image Star() {
    const std::vector<Vec2> star = StarPolygon(5, 15, 6.2f);
    Image img(32, 32);
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px) {
            const Vec2 p{px + 0.5f - 16, py + 0.5f - 16};
            const float d = SdPolygon(p, star);
            const float body = Clamp01(0.5f - d);
            const float halo = 0.3f * std::exp(-std::max(d, 0.0f) * 0.5f) * Clamp01(1 - Length(p) / 16);
            img.Blend(px, py, kWhite, std::max(body, halo));
        }
    return img;
}

// A puff of smoke: a soft cloud with a ragged, billowing edge.
Image Smoke() {
    return Field(64, [](float x, float y) {
        const float d = Length({x, y});
        const float n = Fbm((x + 1) * 3.0f, (y + 1) * 3.0f, 0x5A0C3u, 4);
        const float edge = Clamp01((1.0f - d - 0.35f * (n - 0.5f)) * 2.2f);
        const float shade = 0.78f + 0.22f * n;
        return Rgba{shade, shade, shade, edge * edge * (0.55f + 0.45f * n)};
    });
}

// A soap bubble: a bright rim, a clear middle and a window of light at the upper left.
Image Bubble() {
    return Field(32, [](float x, float y) {
        const float d = Length({x, y});
        const float rim = std::exp(-std::pow((d - 0.82f) / 0.08f, 2));
        const float inside = d < 0.82f ? 0.12f + 0.25f * d * d : 0.0f;
        const float shine = std::exp(-((x + 0.35f) * (x + 0.35f) + (y - 0.38f) * (y - 0.38f)) * 40);
        const float tint = 0.85f + 0.15f * y;
        return Rgba{tint, 1, 1, rim * 0.9f + inside + shine};
    });
}

// A beam through the middle, fading towards both ends; turned by the particle's angle.
Image Ray() {
    return Field(64, [](float x, float y) {
        const float along = std::pow(Clamp01(1 - std::fabs(y)), 1.3f);
        const float across = std::exp(-x * x * 900) + 0.35f * std::exp(-x * x * 90);
        return White(along * across);
    });
}

// A thin ring of light for shock waves.
Image Ring() {
    return Field(64, [](float x, float y) {
        const float d = Length({x, y});
        return White(std::exp(-std::pow((d - 0.8f) / 0.07f, 2)) + 0.15f * std::exp(-std::pow((d - 0.75f) / 0.2f, 2)));
    });
}

// A heart, for the life effects: a square on its corner with a round lobe on each upper side.
Image Heart() {
    return Field(32, [](float x, float y) {
        const float side = 0.85f;
        const Vec2 p{x, y + 0.15f};
        const float square = SdBox(Rotate(p, kPi / 4), {side / 2, side / 2});
        const float lobes = std::min(SdCircle(p - Vec2{-0.3f, 0.3f}, side / 2), SdCircle(p - Vec2{0.3f, 0.3f}, side / 2));
        const float d = std::min(square, lobes) * 16; // in pixels
        const float body = Clamp01(0.5f - d);
        const float halo = 0.3f * std::exp(-std::max(d, 0.0f) * 0.4f) * Clamp01(1 - Length({x, y}));
        return White(std::max(body, halo));
    });
}

// A rainbow arc over the lower middle, red outside to violet inside, its feet fading out.
Image Rainbow() {
    const Rgba bands[] = {FromHex(0xFF3030), FromHex(0xFF9020), FromHex(0xFFE830), FromHex(0x40E040),
                          FromHex(0x30A0FF), FromHex(0x5050E0), FromHex(0xB050F0)};
    constexpr int kBands = 7;
    return Field(128, [&](float x, float y) {
        const float d = Length({x, y + 0.55f});
        const float outer = 0.98f, inner = 0.62f;
        const float t = (outer - d) / (outer - inner); // 0 outside .. 1 inside
        if (t <= -0.1f || t >= 1.1f || y < -0.55f) {
            return Rgba{1, 1, 1, 0};
        }
        const float band = Clamp01(t) * (kBands - 1);
        const int i = std::min(int(band), kBands - 2);
        Rgba c = Mix(bands[i], bands[i + 1], band - float(i));
        const float across = std::pow(std::max(0.0f, std::sin(kPi * Clamp01(t))), 0.6f);
        const float feet = Smooth(-0.55f, -0.1f, y);
        c.a = across * feet;
        return c;
    });
}

const std::map<std::string, std::function<Image()>>& Sprites() {
    static const std::map<std::string, std::function<Image()>> sprites = {
        {"bubble", Bubble}, {"flame", Flame}, {"glow", Glow}, {"heart", Heart}, {"rainbow", Rainbow},
        {"ray", Ray},       {"ring", Ring},   {"smoke", Smoke}, {"spark", Spark}, {"star", Star}};
    return sprites;
}

} // namespace

std::vector<std::string> ParticleSpriteNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Sprites())
        names.push_back(name);
    return names;
}

Image RenderParticleSprite(const std::string& name) {
    auto found = Sprites().find(name);
    return found == Sprites().end() ? Image() : found->second();
}

void WriteParticleSprites(const std::string& gameDir) {
    for (const auto& [name, make] : Sprites())
        WritePng(make(), gameDir + "/textures/Particles/" + name + ".png");
}

} // namespace AssetGen
