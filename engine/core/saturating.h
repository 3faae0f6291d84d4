// Doubles to int without undefined behaviour.
#pragma once

#include <climits>
#include <cmath>

namespace engine {

// NaN gives 0 and out-of-range values saturate, where a plain cast would be undefined.
inline int saturating_int(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (whole <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

} // namespace engine
