// The face of the intercom panel SPU_Pult: the receiver selector's six
// positions (VHF 2, off, VHF 1, RSBN, NAV 1, NAV 2), 30 degrees apart.
#pragma once

#include "gauge_core/gauge_face.h"

// Selector position 0..5 -> knob angle: position 0 at -75 degrees.
inline constexpr face::Linear SPU_SELECTOR{0, -75, 30};
inline constexpr const char* SPU_SELECTOR_NAMES[] = {"УКВ2", "—", "УКВ1", "РСБН", "НАВ1", "НАВ2"};
inline constexpr face::Dial SPU_PULT_DIALS[] = {
    {0x72C1, 0, 0, 5, 1, 0, SPU_SELECTOR, 1, 1, nullptr, 0, SPU_SELECTOR_NAMES},
};
inline constexpr face::Face SPU_PULT_FACE{"SPU_Pult", face::Look::Panel, "СПУ", "SPU", SPU_PULT_DIALS};
