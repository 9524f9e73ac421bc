// The faces of the RSBN control panels: the set-track and set-azimuth pointers
// of RSBN_Pult_1 turn over heading scales (RSBN_Pult_SRP has its cards) (values in tenths
// of a degree, 0 at 12 o'clock), numbered every 30 degrees in tens.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Linear RSBN_SET_POINTER{0, -90, 0.1};
inline constexpr face::Dial RSBN_PULT_1_DIALS[] = {{0x8382, 0, 0, 3500, 300, 100, RSBN_SET_POINTER, 100, 1, nullptr, 0}};

inline constexpr face::Face RSBN_PULT_1_FACE{"RSBN_Pult_1", face::Look::Panel, "РСБН", "RSBN", RSBN_PULT_1_DIALS};
inline constexpr face::Face RSBN_PULT_SRP_FACE{"RSBN_Pult_SRP", face::Look::Panel, "РСБН СРП", "RSBN SRP"};
