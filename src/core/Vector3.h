/*
 * A plain value type of three floats with the usual arithmetic, plus cross product and
 * normalisation as free functions.
 */
#pragma once

#include <cmath>

namespace Core {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    Vector3() = default;
    Vector3(float px, float py, float pz) : x(px), y(py), z(pz) {}

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    // Compares exactly, without a tolerance; a NaN component makes a vector unequal even to
    // itself.
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

// The order of the arguments sets the sign: x axis by y axis gives (0, 0, 1), swapped it gives (0,
// 0, -1).
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector stays zero rather than turning into NaNs.
inline Vector3 Normalize(const Vector3& v) {
    // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
    float length = v.Length();
    return length > 0 ? v / length : v;
}

} // namespace Core
