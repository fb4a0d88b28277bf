/*
 * Evaluates a smooth curve through equally spaced keys: At picks the segment, Tangent gives the
 * slope at its ends.
 */
#include "game/field/KeyCurve.h"

#include "core/Random.h"

namespace Field {

// Needs at least two keys; At returns earlier with fewer.
float KeyCurve::Tangent(size_t i) const {
    size_t n = keys_.size();
    if (i == 0) {
        return keys_[1] - keys_[0];
    }
    if (i == n - 1) {
        return keys_[n - 1] - keys_[n - 2];
    }
    return (keys_[i + 1] - keys_[i - 1]) / 2;
}

float KeyCurve::At(float x) const {
    size_t n = keys_.size();
    if (n == 0) {
        return 0;
    }
    if (n == 1 || x <= 0) {
        return keys_[0];
    }
    // With five keys, x = 0.6 gives 2.4: segment 2 at s = 0.4.
    float scaled = x * float(n - 1);
    size_t k = size_t(scaled);
    if (k >= n - 1) {
        return keys_[n - 1];
    }
    float s = scaled - float(k);
    return Core::Hermite(keys_[k], keys_[k + 1], Tangent(k), Tangent(k + 1), s);
}

} // namespace Field
