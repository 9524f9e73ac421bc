// Transponder code panel Transponder. It keeps no code of its own: its four knobs
// show the digits of the host's code (read every update) and step them with the
// host's digit events, each digit 0..7. A click acts on the digit as it stands
// after the clicks before it, so several clicks within one update stop at 0 and 7
// too.
//
// Images: 0x8980 face, 0x8981..0x8984 knobs of the ones, tens, hundreds and
// thousands (each its own id: each turns over its own scale of the face).
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/radio_panels/transponder_face.h"

namespace {

MODULE_VAR code_token = token(sim_tokens::TRANSPONDER);  // transponder code, BCD16

// Digits of the host's code as of the last update: ones, tens, hundreds, thousands.
uint8_t xpdr_digit[4] = {0, 0, 0, 0};
constexpr int DIGIT_MAX = 7;

void transponder_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const uint32_t v = static_cast<uint32_t>(trunc_i32(token_value(&code_token)));
    for (int i = 0; i < 4; ++i) xpdr_digit[i] = static_cast<uint8_t>((v >> (4 * i)) & 15u);
}

// Each knob's zero sits at its own place on the face.
template <int I>
double knob(ELEMENT_NEEDLE*) { return TRANSPONDER_KNOBS[I].angle_of(xpdr_digit[I]); }

template <int I, uint32_t Event>
bool digit_up(PIXPOINT*, uint32_t) {
    if (xpdr_digit[I] < DIGIT_MAX) {
        trigger_key_event(Event, 0);
        ++xpdr_digit[I];
    }
    return true;
}
template <int I, uint32_t Event>
bool digit_down(PIXPOINT*, uint32_t) {
    if (xpdr_digit[I] > 0) {
        trigger_key_event(Event, 0);
        --xpdr_digit[I];
    }
    return true;
}

constexpr int ONES = 0, TENS = 1, HUNDREDS = 2, THOUSANDS = 3;

ELEMENT_NEEDLE knob_ones = needle(TRANSPONDER_DIALS[ONES].needle, {357, 137}, {20, 20}, knob<ONES>);
ELEMENT_NEEDLE knob_tens = needle(TRANSPONDER_DIALS[TENS].needle, {257, 137}, {20, 20}, knob<TENS>);
ELEMENT_NEEDLE knob_hundreds = needle(TRANSPONDER_DIALS[HUNDREDS].needle, {157, 137}, {20, 20}, knob<HUNDREDS>);
ELEMENT_NEEDLE knob_thousands = needle(TRANSPONDER_DIALS[THOUSANDS].needle, {57, 137}, {20, 20}, knob<THOUSANDS>);
ELEMENT_STATIC_IMAGE transponder_face =
    static_image(0x8980, {0, 0}).next(children<knob_ones, knob_tens, knob_hundreds, knob_thousands>);
MOUSERECT transponder_mouse[] = {
    mouse_parent(),
    mouse_child({357, 97, 32, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, digit_up<ONES, sim_events::XPNDR_1_INC>),
    mouse_child({325, 97, 32, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, digit_down<ONES, sim_events::XPNDR_1_DEC>),
    mouse_child({257, 97, 32, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, digit_up<TENS, sim_events::XPNDR_10_INC>),
    mouse_child({225, 97, 32, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, digit_down<TENS, sim_events::XPNDR_10_DEC>),
    mouse_child({157, 97, 32, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, digit_up<HUNDREDS, sim_events::XPNDR_100_INC>),
    mouse_child({125, 97, 32, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, digit_down<HUNDREDS, sim_events::XPNDR_100_DEC>),
    mouse_child({57, 97, 32, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, digit_up<THOUSANDS, sim_events::XPNDR_1000_INC>),
    mouse_child({25, 97, 32, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, digit_down<THOUSANDS, sim_events::XPNDR_1000_DEC>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_Transponder =
    gauge_header("Transponder", 150, &root<transponder_face>, transponder_mouse, transponder_callback);
