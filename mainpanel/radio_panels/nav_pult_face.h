// The faces of the VHF navigation control panels NAV1_Pult and NAV2_Pult: the
// MHz drum (108..117, its value 8..17) and the hundredths drum (00..95).
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum NAV1_DRUMS[] = {
    {0x8881, 8, 17, 1, 100, 1, 0, 3, 0, 1},
    {0x8882, 0, 95, 5, 0, 1, 0, 2, 0, 1},
};
inline constexpr face::Drum NAV2_DRUMS[] = {
    {0x88C1, 8, 17, 1, 100, 1, 0, 3, 0, 1},
    {0x88C2, 0, 95, 5, 0, 1, 0, 2, 0, 1},
};
inline constexpr face::Face NAV1_PULT_FACE{"NAV1_Pult", face::Look::Panel, "НАВ 1", "NAV 1", {}, NAV1_DRUMS};
inline constexpr face::Face NAV2_PULT_FACE{"NAV2_Pult", face::Look::Panel, "НАВ 2", "NAV 2", {}, NAV2_DRUMS};
