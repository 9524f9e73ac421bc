// The face of the heading tapes GIK_Ext: course and GPK heading, 0..360
// degrees along each tape, a mark every 10 degrees, numbered every 30 in tens.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum GIK_TAPES[] = {
    {0x8802, 0, 360, 10, 0, 10, 36, 0, 0, 3},
    {0x8803, 0, 360, 10, 0, 10, 36, 0, 0, 3},
};
inline constexpr face::Face GIK_EXT_FACE{"GIK_Ext", face::Look::Counter, "ГИК", "GIK", {}, GIK_TAPES};
