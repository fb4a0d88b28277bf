#pragma once

#include <initializer_list>
#include <vector>

namespace Effects {

// A curve through equally spaced values over 0..1, cubic Hermite between neighbours.
class SplinePath {
public:
    struct Key {
        float value = 0.0f;
        float tangent = 0.0f;
    };

    SplinePath() = default;
    // An open curve through the values.
    SplinePath(std::initializer_list<float> values);

    // Appends a point; its tangent is set by CalculateGradient.
    void AddKey(float value) { keys_.push_back(Key{value, 0.0f}); }
    // A closed curve first repeats its first point at the end, so it returns to where it began.
    void CalculateGradient(bool closed);
    // Rebuilds an open curve from values, keeping the storage.
    void Build(const float* values, int count);

    // Number of segments: points - 1, or -1 when empty.
    int SectorCount() const { return int(keys_.size()) - 1; }
    // The value of segment k at local parameter s (0..1).
    float SectorValue(int k, float s) const;
    // d/ds of SectorValue.
    float SectorSlope(int k, float s) const;
    // The value at x in 0..1 over the whole curve.
    float ValueAt(float x) const;
    void Clear() { keys_.clear(); }

    const std::vector<Key>& Keys() const { return keys_; }

    // The same open curve over points kept elsewhere (the particles keep theirs in one block
    // per emitter): tangents for `count` points whose values are set, and the value at x.
    static void SetOpenTangents(Key* keys, int count);
    static float Evaluate(const Key* keys, int count, float x);

private:
    std::vector<Key> keys_;
};

} // namespace Effects
