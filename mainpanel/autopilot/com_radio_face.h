// The face of the VHF radio COM_Radio: four digit drums (tens of MHz, MHz,
// hundreds and tens of kHz), each carrying 0..9 over its range.
#pragma once

#include "gauge_core/gauge_face.h"

inline constexpr face::Drum COM_RADIO_DRUMS[] = {
    {0x7342, 0, 9, 1, 0, 1, 0, 0, 0, 1},
    {0x7343, 0, 9, 1, 0, 1, 0, 0, 0, 1},
    {0x7344, 0, 9, 1, 0, 1, 0, 0, 0, 1},
    {0x7345, 0, 9, 1, 0, 1, 0, 0, 0, 1},
};
inline constexpr face::Face COM_RADIO_FACE{"COM_Radio", face::Look::Panel, "УКВ", "VHF", {}, COM_RADIO_DRUMS};
