/*
 * Evaluates a curve through equally spaced values, one cubic Hermite piece between each pair of
 * neighbours. Tangents are a separate step after the points: the constructor and Build take it
 * themselves, while after AddKey the caller has to run CalculateGradient, or the new points keep
 * tangent 0. The static functions do the same work on a plain array.
 */
#include "effects/SplinePath.h"

#include "core/Random.h"

namespace Effects {

SplinePath::SplinePath(std::initializer_list<float> values) {
    for (float v : values)
        AddKey(v);
    CalculateGradient(false);
}

void SplinePath::Build(const float* values, int count) {
    keys_.clear();
    for (int i = 0; i < count; ++i)
        AddKey(values[i]);
    CalculateGradient(false);
}

void SplinePath::CalculateGradient(bool closed) {
    if (keys_.empty())
        return;
    if (!closed) {
        SetOpenTangents(keys_.data(), int(keys_.size()));
        return;
    }
    // Each closed call appends another copy of the first point, so make it once per set of points.
    // Values 0, 2, 4 become 0, 2, 4, 0 with tangents -1, 2, -1, -1; both ends share one tangent,
    // so the loop has no kink at the seam.
    keys_.push_back(keys_.front());
    size_t n = keys_.size();
    for (size_t i = 1; i + 1 < n; ++i)
        keys_[i].tangent = (keys_[i + 1].value - keys_[i - 1].value) / 2.0f;
    float tangent = (keys_[1].value - keys_[n - 2].value) / 2.0f;
    keys_[0].tangent = tangent;
    keys_[n - 1].tangent = tangent;
}

void SplinePath::SetOpenTangents(Key* keys, int count) {
    if (count <= 0)
        return;
    if (count == 1) {
        keys[0].tangent = 0.0f;
        return;
    }
    // Inner tangents are half the distance between both neighbours, end tangents the step to the
    // only one: 0, 2, 6 gives 2, 3, 4.
    for (int i = 1; i + 1 < count; ++i)
        keys[i].tangent = (keys[i + 1].value - keys[i - 1].value) / 2.0f;
    keys[0].tangent = keys[1].value - keys[0].value;
    keys[count - 1].tangent = keys[count - 1].value - keys[count - 2].value;
}

float SplinePath::SectorValue(int k, float s) const {
    if (keys_.empty())
        return 0.0f;
    // Outside the segments the nearest end holds, rather than reading past the points.
    if (k < 0)
        return keys_.front().value;
    if (k >= int(keys_.size()) - 1)
        return keys_.back().value;
    const Key& a = keys_[size_t(k)];
    const Key& b = keys_[size_t(k) + 1];
    float s2 = s * s, s3 = s2 * s;
    // At s = 0 only a.value has weight and at s = 1 only b.value, so neighbouring segments meet at
    // their shared point.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.tangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * b.tangent;
}

float SplinePath::SectorSlope(int k, float s) const {
    if (k < 0 || k >= int(keys_.size()) - 1)
        return 0.0f;
    const Key& a = keys_[size_t(k)];
    const Key& b = keys_[size_t(k) + 1];
    return Core::HermiteSlope(a.value, b.value, a.tangent, b.tangent, s);
}

float SplinePath::ValueAt(float x) const {
    return Evaluate(keys_.data(), int(keys_.size()), x);
}

float SplinePath::Evaluate(const Key* keys, int count, float x) {
    if (count <= 0)
        return 0.0f;
    float last = float(count - 1);
    float t = x * last;
    // Also catches NaN: never turn an out-of-range float into a segment index.
    if (!(t > -1.0f))
        return keys[0].value;
    // Past this line t is below last, so keys[k + 1] exists; a single point has last = 0 and
    // returns here. With five points, x = 0.6 gives t = 2.4: segment 2 at s = 0.4.
    if (t >= last)
        return keys[count - 1].value;
    int k = int(t);
    if (k < 0)
        return keys[0].value;
    const Key& a = keys[k];
    const Key& b = keys[k + 1];
    float s = t - float(k);
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.tangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * b.tangent;
}

} // namespace Effects
