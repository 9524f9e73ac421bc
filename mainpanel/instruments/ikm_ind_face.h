// The face of the two-engine torque indicator IKM_Ind_12: engine 1 on the
// right half (its needle turns up from 60 degrees), engine 2 on the left half.
#pragma once

#include "gauge_core/gauge_face.h"

// Torque in percent of rated.
inline constexpr face::Linear IKM_LEFT_NEEDLE{0, 60, -1.2};
inline constexpr face::Linear IKM_RIGHT_NEEDLE{0, 120, 1.2};
inline constexpr face::Dial IKM_DIALS[] = {
    {0x9282, 0, 0, 100, 20, 10, IKM_LEFT_NEEDLE, 1, 1, "%", 0},
    {0x9283, 0, 0, 100, 20, 10, IKM_RIGHT_NEEDLE, 1, 1, nullptr, 0},
};
inline constexpr face::Face IKM_IND_12_FACE{"IKM_Ind_12", face::Look::Round, "ИКМ", "IKM", IKM_DIALS};
