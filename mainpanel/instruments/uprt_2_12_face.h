// The face of the engine control position indicator UPRT_2_12: both lever
// needles on one scale of lever travel in percent.
#pragma once

#include "gauge_core/gauge_face.h"

// Lever travel in percent -> needle angle: 0 % at 125 degrees, 2.5 degrees per percent.
inline constexpr face::Linear UPRT_NEEDLE{0, 125, 2.5};
inline constexpr face::Dial UPRT_DIALS[] = {
    {0x91C2, 0x91C3, 0, 100, 20, 5, UPRT_NEEDLE, 1, 1, "%", 0},
};
inline constexpr face::Face UPRT_2_12_FACE{"UPRT_2_12", face::Look::Round, "УПРТ-2", "UPRT-2", UPRT_DIALS};
