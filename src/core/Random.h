#pragma once

#include "core/Color.h"
#include "core/Vector3.h"

#include <cstdint>

namespace Core {

// The game's one random sequence: every random choice, including the scripts', draws from it.
class Random {
public:
    void Seed(uint32_t value) { state_ = value; }
    // 0 .. 32767, the classic C run-time linear congruential generator.
    int Rand() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 32767u);
    }
    uint32_t State() const { return state_; }

private:
    uint32_t state_ = 1;
};

// The process-wide generator.
Random& Rng();

void Seed(uint32_t value);
// Seeds from the time, or from the fixed seed when one is set (replays and tests need the same
// chips every run).
void SeedFromTime(long secondsSinceEpoch);
void SetFixedSeed(bool fixed, uint32_t value = 0);
int Rand();

int RandomInt(int lo, int hi);
float RandomFloat(float lo, float hi);
Color RandomColor(const Color& c1, const Color& c2);
Vector3 RandomVector(const Vector3& a, const Vector3& b);

int LerpInt(int a, int b, float t);
float lerp(float a, float b, float t);
float ease(float t, float accel, float decel);

float Hermite(float p0, float p1, float m0, float m1, float t);
float HermiteSlope(float p0, float p1, float m0, float m1, float t);
Vector3 Hermite(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t);
Vector3 HermiteSlope(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t);

} // namespace Core
