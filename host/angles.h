// Angles in degrees brought into one turn, the same way everywhere in the host.
#pragma once

#include <cmath>

namespace vkhost {

// Into 0..360 (360 itself reads 0); a value that is not finite reads 0.
inline double wrap360(double degrees) {
    // most angles are at most a turn away: these sums are exact, as fmod's result would be
    if (degrees >= 0.0 && degrees < 360.0) return degrees;
    if (degrees >= 360.0 && degrees < 720.0) return degrees - 360.0;
    if (degrees < 0.0 && degrees > -360.0) {
        const double up = degrees + 360.0;
        return up >= 360.0 ? 0.0 : up;
    }
    if (!std::isfinite(degrees)) return 0.0;
    const double d = std::fmod(degrees, 360.0);
    const double up = d < 0.0 ? d + 360.0 : d;
    return up >= 360.0 ? 0.0 : up;
}

// Into -180..180 (-180 reads 180); a value that is not finite reads 0.
inline double wrap180(double degrees) {
    const double d = wrap360(degrees);
    return d > 180.0 ? d - 360.0 : d;
}

}  // namespace vkhost
