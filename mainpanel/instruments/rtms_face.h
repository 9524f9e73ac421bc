// The faces of the fuel flow meters RTMS_1 and RTMS_2: the flow scale in
// hundreds of kg/h and the three drums of the remaining-fuel counter (thousands,
// hundreds and tens of kilograms).
#pragma once

#include "gauge_core/gauge_face.h"

// Fuel flow in kg/h: 0 at 126 degrees, 0.24 degrees per kg/h.
inline constexpr face::Linear RTMS_FLOW_NEEDLE{0, 126, 0.24};
inline constexpr face::Dial RTMS_1_DIALS[] = {{0x9442, 0, 0, 1200, 200, 100, RTMS_FLOW_NEEDLE, 100, 1, "×100 кг/ч", 0}};
inline constexpr face::Dial RTMS_2_DIALS[] = {{0x9482, 0, 0, 1200, 200, 100, RTMS_FLOW_NEEDLE, 100, 1, "×100 кг/ч", 0}};
inline constexpr face::Drum RTMS_1_DRUMS[] = {face::digit_drum(0x9443)};
inline constexpr face::Drum RTMS_2_DRUMS[] = {face::digit_drum(0x9483)};
inline constexpr face::Face RTMS_1_FACE{"RTMS_1", face::Look::Round, "РТМС 1", "RTMS 1", RTMS_1_DIALS, RTMS_1_DRUMS};
inline constexpr face::Face RTMS_2_FACE{"RTMS_2", face::Look::Round, "РТМС 2", "RTMS 2", RTMS_2_DIALS, RTMS_2_DRUMS};
