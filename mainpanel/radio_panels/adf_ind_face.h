// The faces of the ARK tuning indicators AdfInd_1 and AdfInd_2: signal strength
// 0..90 on a quarter-turn scale.
#pragma once

#include "gauge_core/gauge_face.h"

// Tuning-indicator value: 0 at -133.2 degrees, one degree per unit.
inline constexpr face::Linear ADF_TUNING_NEEDLE{0, -133.2, 1};
inline constexpr face::Dial ADF_IND_1_DIALS[] = {{0x80C2, 0, 0, 90, 30, 10, ADF_TUNING_NEEDLE, 1, 1, nullptr, 0}};
inline constexpr face::Dial ADF_IND_2_DIALS[] = {{0x8102, 0, 0, 90, 30, 10, ADF_TUNING_NEEDLE, 1, 1, nullptr, 0}};
inline constexpr face::Face ADF_IND_1_FACE{"AdfInd_1", face::Look::Round, "НАСТР. 1", "ARK 1 TUNE", ADF_IND_1_DIALS};
inline constexpr face::Face ADF_IND_2_FACE{"AdfInd_2", face::Look::Round, "НАСТР. 2", "ARK 2 TUNE", ADF_IND_2_DIALS};
