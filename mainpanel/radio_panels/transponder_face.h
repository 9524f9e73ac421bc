// The face of the transponder code panel Transponder: each of its four knobs
// turns over the digits 0..7 of its place of the code, 30 degrees apart, its 0
// where the knob's own zero stands on the plate.
#pragma once

#include "gauge_core/gauge_face.h"

// Digit 0..7 -> knob angle, per knob: ones, tens, hundreds, thousands.
inline constexpr face::Linear TRANSPONDER_KNOBS[4] = {{4, 0, 30}, {3, 0, 30}, {4, 0, 30}, {3, 0, 30}};
inline constexpr face::Dial transponder_dial(uint32_t knob, const face::Linear& linear) {
    face::Dial d = face::dial(knob, 0, 7, 1, 1, linear);
    d.radius = 1.45;  // the digits stand round the pointer, clear of the buttons beside it
    return d;
}
inline constexpr face::Dial TRANSPONDER_DIALS[] = {
    transponder_dial(0x8981, TRANSPONDER_KNOBS[0]),
    transponder_dial(0x8982, TRANSPONDER_KNOBS[1]),
    transponder_dial(0x8983, TRANSPONDER_KNOBS[2]),
    transponder_dial(0x8984, TRANSPONDER_KNOBS[3]),
};
inline constexpr face::Face TRANSPONDER_FACE{"Transponder", face::Look::Panel, "ОТВЕТЧИК", "XPDR", TRANSPONDER_DIALS};
