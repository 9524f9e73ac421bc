// The faces of the RSBN range and azimuth counters Dalnomer and Azimut. The
// azimuth's left drum carries the hundreds of degrees 0..3 only, on a picture
// of its own.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum DALNOMER_DRUMS[] = {face::digit_drum(0x85C2)};
inline constexpr face::Drum AZIMUT_DRUMS[] = {
    {0x8604, 0, 400, 100, 0, 100, 0, 0, 0, 1},
    face::digit_drum(0x8602),
};
inline constexpr face::Face DALNOMER_FACE{"Dalnomer", face::Look::Counter, "Д, км", "RSBN D", {}, DALNOMER_DRUMS};
inline constexpr face::Face AZIMUT_FACE{"Azimut", face::Look::Counter, "А, град", "RSBN AZ", {}, AZIMUT_DRUMS};
