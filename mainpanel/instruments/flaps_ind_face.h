// The face of the flap position indicator FlapsInd: degrees of flap, up at
// 12 o'clock, the notches 0, 5, 15 and 30 among marks every 5 degrees.
#pragma once

#include "gauge_core/gauge_face.h"

// Degrees of flap: 0 at 12 o'clock (-90), 4 degrees of needle per degree of flap.
inline constexpr face::Linear FLAPS_NEEDLE{0, -90, 4.0};
inline constexpr face::Dial FLAPS_DIALS[] = {{0x92C2, 0, 0, 30, 5, 5, FLAPS_NEEDLE, 1, 1, "°", 0}};
inline constexpr face::Face FLAPS_IND_FACE{"FlapsInd", face::Look::Round, "ЗАКРЫЛКИ", "FLAPS", FLAPS_DIALS};
