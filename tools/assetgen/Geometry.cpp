/*
 * Builds polygons as point lists, measures distances to them, and makes repeatable noise. Fbm sums
 * layers of ValueNoise, which blends hashed values at grid corners. Nothing is stored or drawn
 * from a random generator, so equal arguments give equal results.
 */
#include "Geometry.h"

namespace AssetGen {

// Negative inside, positive outside. Needs at least one point, and neighbouring points must
// differ, or the division by Dot(e, e) is by zero.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed by a horizontal ray from p flips the sign. Pairing >= with < counts a
        // corner at p's height once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> RegularPolygon(int n, float r, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = rotation + 2 * kPi * i / n;
        // Starts at the top and runs clockwise on screen: four points of radius 1 give (0,-1),
        // (1,0), (0,1), (-1,0).
        v.push_back({r * std::sin(a), -r * std::cos(a)});
    }
    return v;
}

std::vector<Vec2> StarPolygon(int points, float outer, float inner, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation + kPi * i / points;
        float r = (i % 2) ? inner : outer;
        v.push_back({r * std::sin(a), -r * std::cos(a)});
    }
    return v;
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t Hash2(int x, int y, uint32_t seed) {
    return Hash(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Hash(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
}

float HashFloat(int x, int y, uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return (Hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, uint32_t seed, int period) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // The remainder of a negative number is negative in C++, so with period 4, -1 becomes -1 + 4 =
    // 3.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    int x0 = wrap(xi), x1 = wrap(xi + 1), y0 = wrap(yi), y1 = wrap(yi + 1);
    float a = HashFloat(x0, y0, seed), b = HashFloat(x1, y0, seed);
    float c = HashFloat(x0, y1, seed), d = HashFloat(x1, y1, seed);
    float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    return Lerp(Lerp(a, b, u), Lerp(c, d, u), v);
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + o * 101, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so every octave repeats over the same distance.
        if (period > 0)
            period *= 2;
        amp *= 0.5f;
    }
    // Brings the sum back to 0..1; three octaves divide by 0.875. Needs at least one octave.
    return sum / norm;
}

} // namespace AssetGen
