// The face of the VHF radio COM_Radio: four digit drums (tens of MHz, MHz,
// hundreds and tens of kHz) after the painted leading 1. Each strip is painted
// 9 at the top: a drum stands at 9 - digit over its range 0..9, so the cell at
// value v reads 9 - v.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum COM_RADIO_DRUMS[] = {
    {0x7342, 0, 9, 1, -9, -1, 0, 0, 0, 1},
    {0x7343, 0, 9, 1, -9, -1, 0, 0, 0, 1},
    {0x7344, 0, 9, 1, -9, -1, 0, 0, 0, 1},
    {0x7345, 0, 9, 1, -9, -1, 0, 0, 0, 1},
};
// the painted leading 1, left of the glass over the drums
inline constexpr face::Legend COM_RADIO_LEGENDS[] = {
    {{34, 40, 14, 23}, "1"},
};
inline constexpr face::Face COM_RADIO_FACE{"COM_Radio", face::Look::Panel, "УКВ", "VHF", {}, COM_RADIO_DRUMS, COM_RADIO_LEGENDS};
