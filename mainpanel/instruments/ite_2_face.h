// The face of the two-pointer turbine speed indicator ITE_2: both engines on
// one scale of percent of rated speed.
#pragma once

#include "gauge_core/gauge_face.h"

// Turbine speed in percent: 0 at -43.2 degrees, 3.132 degrees per percent.
inline constexpr face::Linear ITE_NEEDLE{0, -43.2, 3.132};
inline constexpr face::Dial ITE_2_DIALS[] = {{0x9182, 0x9183, 0, 110, 10, 2, ITE_NEEDLE, 1, 1, "%", 0}};
inline constexpr face::Face ITE_2_FACE{"ITE_2", face::Look::Round, "ИТЭ-2", "ITE-2", ITE_2_DIALS};
