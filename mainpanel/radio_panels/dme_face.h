// The face of the DME distance counter: four digit drums, kilometres.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum DME_DRUMS[] = {face::digit_drum(0x8942)};
inline constexpr face::Face DME_FACE{"DME", face::Look::Counter, "DME, км", "DME", {}, DME_DRUMS};
