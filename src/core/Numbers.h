#pragma once

#include <climits>
#include <cmath>

namespace Core {

// Numbers read from data files are held within ±kLargestDataNumber: beyond any screen
// position, size, count or time the files describe, and far enough from the int limits that
// positions added along a widget tree or a few such numbers added together cannot overflow.
constexpr int kLargestDataNumber = 1 << 24;

// The int nearest to a real that may be huge, infinite or not a number (0 then), for every
// real from a data file that becomes an int.
inline int SaturatingInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= double(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= double(INT_MIN)) {
        return INT_MIN;
    }
    return int(value);
}

} // namespace Core
