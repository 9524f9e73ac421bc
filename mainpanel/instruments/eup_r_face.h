// The face of the turn-and-slip indicator EUP_R: the turn needle over marks of
// the rate of turn in degrees per second (the standard-rate turn at 3), the
// slip ball below.
#pragma once

#include "gauge_core/gauge_face.h"

// Token 70 carries the rate of turn in 1/65536 of a turn per second.
inline constexpr double EUP_TURN_UNITS_PER_DEGREE = 65536.0 / 360.0;
// Rate of turn in degrees per second: straight up (-90) at 0, 0.0245 needle
// degrees per token unit.
inline constexpr face::Linear EUP_TURN_NEEDLE{0, -90, 0.0245 * EUP_TURN_UNITS_PER_DEGREE};
inline constexpr face::Dial EUP_R_DIALS[] = {{0x9243, 0, -6, 6, 3, 1.5, EUP_TURN_NEEDLE, 1, 1, "°/с", 0}};
inline constexpr face::Face EUP_R_FACE{"EUP_R", face::Look::Round, "ЭУП", "EUP", EUP_R_DIALS};
