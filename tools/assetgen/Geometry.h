/*
 * Supplies the 2D float maths that the painters share: vector operators, easing ramps, signed
 * distances, seeded noise and a small generator. A painter moves a pixel centre into a shape's own
 * coordinates, takes a distance from the Sd functions and passes it to FillShape, which turns the
 * last pixel of distance into edge coverage. Noise takes its seed as an argument, while Rng
 * advances its own state at each draw, so the order of draws decides the values.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace AssetGen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec2 Rotate(Vec2 p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The edges may be given in falling order for a ramp that goes down: Smooth(10, 0, 2.5) gives t =
// 0.75 and returns about 0.84. They must differ, because their difference is the divisor.
inline float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Signed distances, negative inside.
inline float SdCircle(Vec2 p, float r) {
    return Length(p) - r;
}
// The rounding is cut out of `half` rather than added to it. With half 10 and round 4, the point
// (10, 0) gives d = (4, -6) and a distance of 4 + 0 - 4 = 0, so it lies on the outline.
inline float SdBox(Vec2 p, Vec2 half, float round = 0) {
    Vec2 d{std::fabs(p.x) - half.x + round, std::fabs(p.y) - half.y + round};
    Vec2 m{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(m) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
inline float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // Clamping the projection makes the ends round caps. The two ends must differ, or this divides
    // by zero.
    float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Length(pa - ba * h);
}
// Exact distance to a closed polygon (any winding).
float SdPolygon(Vec2 p, const std::vector<Vec2>& v);
// Regular polygon / star outlines centred on the origin, first point straight up (y down).
std::vector<Vec2> RegularPolygon(int n, float r, float rotation = 0);
std::vector<Vec2> StarPolygon(int points, float outer, float inner, float rotation = 0);

// Deterministic hashing and value noise; `period` > 0 makes the noise tile.
uint32_t Hash(uint32_t x);
uint32_t Hash2(int x, int y, uint32_t seed);
float HashFloat(int x, int y, uint32_t seed); // 0..1
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

// A small deterministic generator for layout choices (xorshift).
class Rng {
public:
    // Zero would stay zero through each shift and xor, so that seed is replaced by 1.
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // The upper 24 bits fit a float exactly, which keeps the result below 1.
    float Uniform() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    // Gives 0 to n - 1, so n must be positive.
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t s_;
};

} // namespace AssetGen
