// The faces of the ARK control panels Two_ADF_1_Pult and Two_ADF_2_Pult: per
// frequency set three drums, hundreds of kHz (1..16), tens (0..9), and units
// with the half (0.0..9.5 in steps of 0.5, the drum's value in tenths).
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum TWO_ADF_1_DRUMS[] = {
    {0x8044, 1, 16, 1, 0, 1, 0, 0, 0, 1},
    {0x8045, 0, 9, 1, 0, 1, 0, 0, 0, 1},
    {0x8046, 0, 95, 5, 0, 10, 0, 0, 1, 1},
};
inline constexpr face::Drum TWO_ADF_2_DRUMS[] = {
    {0x8084, 1, 16, 1, 0, 1, 0, 0, 0, 1},
    {0x8085, 0, 9, 1, 0, 1, 0, 0, 0, 1},
    {0x8086, 0, 95, 5, 0, 10, 0, 0, 1, 1},
};
inline constexpr face::Face TWO_ADF_1_PULT_FACE{"Two_ADF_1_Pult", face::Look::Panel, "АРК 1", "ARK 1", {}, TWO_ADF_1_DRUMS};
inline constexpr face::Face TWO_ADF_2_PULT_FACE{"Two_ADF_2_Pult", face::Look::Panel, "АРК 2", "ARK 2", {}, TWO_ADF_2_DRUMS};
