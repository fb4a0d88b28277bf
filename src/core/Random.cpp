/*
 * Draws numbers, colours and vectors from one shared generator, and holds the blending and curve
 * helpers that draw nothing. Each range helper scales Rand() to 0..1 and multiplies by the range
 * less a small epsilon. The same seed and the same order of calls repeat the same results.
 */
#include "core/Random.h"

namespace Core {

namespace {
// Single-precision 1/32767, the scale every range helper uses.
constexpr float kInvMax = 1.0f / 32767.0f;
constexpr float kEpsilon = 0.001f;

// The difference is taken as int, so `hi` may be below `lo`.
uint8_t Channel(uint8_t lo, uint8_t hi, int r) {
    return uint8_t(int(lo) + int(float(r) * kInvMax * (float(int(hi) - int(lo)) - kEpsilon)));
}
} // namespace

Random& Rng() {
    static Random generator;
    return generator;
}

void Seed(uint32_t value) {
    Rng().Seed(value);
}

namespace {
bool fixedSeed = false;
uint32_t fixedSeedValue = 0;
} // namespace

// Only stores the choice; the generator changes at the next SeedFromTime.
void SetFixedSeed(bool fixed, uint32_t value) {
    fixedSeed = fixed;
    fixedSeedValue = value;
}

void SeedFromTime(long secondsSinceEpoch) {
    Seed(fixedSeed ? fixedSeedValue : uint32_t(secondsSinceEpoch));
}
int Rand() {
    return Rng().Rand();
}

// The epsilon keeps `hi` out: for 0 and 10 the largest draw gives 9.999, cut to 9.
int RandomInt(int lo, int hi) {
    float scaled = (float(Rand()) * kInvMax) * (float(hi - lo) - kEpsilon);
    return lo + int(scaled);
}

float RandomFloat(float lo, float hi) {
    return lo + float(Rand()) * ((hi - lo) - kEpsilon) * kInvMax;
}

Color RandomColor(const Color& c1, const Color& c2) {
    // Drawn into locals because the evaluation order of arguments is not fixed. The first draw
    // goes to alpha and the last to red; another order would change the colours for a given seed.
    int r1 = Rand(), r2 = Rand(), r3 = Rand(), r4 = Rand();
    return Color(Channel(c1.r, c2.r, r4), Channel(c1.g, c2.g, r3), Channel(c1.b, c2.b, r2),
                 Channel(c1.a, c2.a, r1));
}

Vector3 RandomVector(const Vector3& a, const Vector3& b) {
    int r1 = Rand(), r2 = Rand(), r3 = Rand();
    return {a.x + float(r3) * ((b.x - a.x) - kEpsilon) * kInvMax,
            a.y + float(r2) * ((b.y - a.y) - kEpsilon) * kInvMax,
            a.z + float(r1) * ((b.z - a.z) - kEpsilon) * kInvMax};
}

int LerpInt(int a, int b, float t) {
    return a + int(float(b - a) * t);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float ease(float t, float a, float b) {
    float s = a + b;
    if (s == 0) {
        return t;
    }
    // Speeding up and slowing down cannot take more than the whole time, so both shares shrink to
    // a sum of 1.
    if (s > 1) {
        a *= 1 / s;
        b *= 1 / s;
    }
    // The top speed is 2 * m, chosen so the curve ends at 1. With a = b = 0.5, m is 1 and t = 0.25
    // gives 0.0625 / 0.5 = 0.125.
    float m = 1 / (2 - a - b);
    if (t < a) {
        return t * t * m / a;
    }
    if (t < 1 - b) {
        return m * (2 * t - a);
    }
    return 1 - (1 - t) * (1 - t) * m / b;
}

float Hermite(float p0, float p1, float m0, float m1, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (-2 * t3 + 3 * t2) * p1 + (t3 - 2 * t2 + t) * m0 + (t3 - t2) * m1;
}

// The derivative of Hermite by t: m0 at t = 0 and m1 at t = 1.
float HermiteSlope(float p0, float p1, float m0, float m1, float t) {
    float t2 = t * t;
    return 6 * (t - t2) * (p1 - p0) + (3 * t2 - 4 * t + 1) * m0 + (3 * t2 - 2 * t) * m1;
}

Vector3 Hermite(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t) {
    return {Hermite(p0.x, p1.x, m0.x, m1.x, t), Hermite(p0.y, p1.y, m0.y, m1.y, t),
            Hermite(p0.z, p1.z, m0.z, m1.z, t)};
}

Vector3 HermiteSlope(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t) {
    return {HermiteSlope(p0.x, p1.x, m0.x, m1.x, t), HermiteSlope(p0.y, p1.y, m0.y, m1.y, t),
            HermiteSlope(p0.z, p1.z, m0.z, m1.z, t)};
}

} // namespace Core
