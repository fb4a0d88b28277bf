#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Field {

// A curve through equally spaced values over 0..1 with cubic Hermite segments (interior
// tangents (p[i+1] - p[i-1]) / 2, end tangents the end differences), as the effects use.
class KeyCurve {
public:
    KeyCurve() = default;
    KeyCurve(std::initializer_list<float> keys) : keys_(keys) {}
    void Set(std::initializer_list<float> keys) { keys_.assign(keys); }
    float At(float x) const;

private:
    float Tangent(size_t i) const;
    std::vector<float> keys_;
};

} // namespace Field
