// The cockpit's flap lever: its notches, and where each flap event puts the
// flaps' target. Every world takes the lever the same way.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gauge_core/sim_tokens.h"

namespace vkhost {

inline constexpr double FLAP_NOTCHES[] = {0, 5, 15, 30};  // degrees
inline constexpr double FLAP_FULL_DEGREES = 30.0;
inline constexpr double FLAP_FULL_UNITS = 16383.0;  // the flap token and FLAPS_SET at full flap

// The target in degrees after `event` (up, down, one notch either way, set);
// any other event leaves `target` as it is.
inline double flap_target_after(uint32_t event, uint32_t value, double target) {
    namespace E = sim_events;
    switch (event) {
        case E::FLAPS_UP: return 0;
        case E::FLAPS_DOWN: return FLAP_FULL_DEGREES;
        case E::FLAPS_SET:
            return std::min<double>(value, FLAP_FULL_UNITS) / FLAP_FULL_UNITS *
                   FLAP_FULL_DEGREES;
        case E::FLAPS_INCR:
            for (double notch : FLAP_NOTCHES) {
                if (notch > target + 0.01) return notch;
            }
            return target;
        case E::FLAPS_DECR: {
            double next = 0;
            for (double notch : FLAP_NOTCHES) {
                if (notch < target - 0.01) next = notch;
            }
            return next;
        }
        default: return target;
    }
}

}  // namespace vkhost
