// SPU_Pult, the crew intercom panel: a six-position selector that chooses what
// the pilot listens to and on which radio he transmits. The position becomes the
// host's audio-identification switches of the two navigation receivers and the
// radio compass, and the host's transmit-radio selection; when the host changes
// the transmit radio itself, the selector follows.
//
// Positions: 0 second COM radio, 1 no selection, 2 first COM radio, 3 RSBN,
// 4 first navigation channel (radio compass 1 or receiver 1), 5 second
// navigation channel (radio compass 2 or receiver 2).
//
// The two small switches are the panel's "circular call" (left) and
// "radio / intercom" (right) switches. The host has no crew intercom to route,
// so they only show their position.
//
// Reads: kursmp1_on, kursmp2_on, rsbn_on, ush_src1, ush_src2, adf1_live,
// adf2_live; token 874 (host transmit selection). Owns: spu_* (autopilot_state.h).
// Writes com_radio[s].on when the host selects COM radio s.
//
// The selector is seeded at the first connect of the module's life; the
// once-a-second exchange with the host runs as a step of the navigation core's
// update (spu_update), so the identification switches and the transmit radio
// keep following while the intercom window is closed.
//
// Images: 0x72C0 SPU_Pult face; 0x72C1 selector needle; 0x72C2..0x72C3 left
// switch; 0x72C4..0x72C5 right switch.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/spu_pult_face.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int8_t spu_sel = 1;
int spu_moved = 0;
int16_t spu_settle = 0;
int8_t spu_sw_left = 1;
int8_t spu_sw_right = 1;
int16_t spu_com_seen = -1;

namespace {

constexpr int8_t SEL_COM2 = 0;
constexpr int8_t SEL_NONE = 1;
constexpr int8_t SEL_COM1 = 2;
constexpr int8_t SEL_RSBN = 3;
constexpr int8_t SEL_NAV1 = 4;
constexpr int8_t SEL_NAV2 = 5;
constexpr int16_t SETTLE_UPDATES = 2;
constexpr uint32_t ACTING_PERIOD = 18;  // ticks: about once a second

MODULE_VAR transmit_token = token(sim_tokens::COM_TRANSMIT);  // non-zero while the first COM radio transmits
bool seeded = false;

void spu_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_CONNECT_TO_WINDOW || seeded) return;
    seeded = true;
    spu_sel = SEL_NONE;
    spu_sw_left = 1;
    spu_sw_right = 1;
}

void step_selector(int delta) {
    spu_sel = static_cast<int8_t>(spu_sel + delta);
    spu_settle = SETTLE_UPDATES;
    spu_moved = 1;
}

bool step_up(PIXPOINT*, uint32_t) {
    if (spu_sel < SEL_NAV2) step_selector(+1);
    return true;
}

bool step_down(PIXPOINT*, uint32_t) {
    if (spu_sel > SEL_COM2) step_selector(-1);
    return true;
}

bool toggle_left(PIXPOINT*, uint32_t) {
    spu_sw_left = spu_sw_left == 0 ? 1 : 0;
    return true;
}

bool toggle_right(PIXPOINT*, uint32_t) {
    spu_sw_right = spu_sw_right == 0 ? 1 : 0;
    return true;
}

double selector_angle(ELEMENT_NEEDLE*) { return SPU_SELECTOR.angle_of(spu_sel); }
double left_picture(ELEMENT_ICON*) { return spu_sw_left; }
double right_picture(ELEMENT_ICON*) { return spu_sw_right; }

// ---- SPU_Pult
ELEMENT_NEEDLE selector_needle = needle(0x72C1, {76, 80}, {8, 40}, selector_angle);
ELEMENT_ICON left_switch = icon(0x72C2, {20, 140}, 2, left_picture);
ELEMENT_ICON right_switch = icon(0x72C4, {120, 140}, 2, right_picture);
ELEMENT_STATIC_IMAGE spu_pult_face = static_image(0x72C0, {0, 0}).next(children<selector_needle, left_switch, right_switch>);

MOUSERECT spu_pult_mouse[] = {
    mouse_parent(),
    mouse_child({86, 40, 40, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, step_up),
    mouse_child({26, 40, 40, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, step_down),
    mouse_child({20, 140, 20, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, toggle_left),
    mouse_child({120, 140, 20, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, toggle_right),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_SPU_Pult = gauge_header("SPU_Pult", 153, &root<spu_pult_face>, spu_pult_mouse, spu_callback);

// ---------------------------------------------------------------- navigation core step

void spu_update() {
    if (!seeded || (nav_tick % 65536) % ACTING_PERIOD != 0) return;

    if (spu_settle == 0) {
        const bool nav1 = spu_sel == SEL_NAV1 && ush_src1 == 0 && kursmp1_on == 1;
        const bool nav2 = (spu_sel == SEL_NAV2 && ush_src2 == 0 && kursmp2_on == 1) ||
                          (spu_sel == SEL_RSBN && rsbn_on == 1 && kursmp2_on == 0);
        // The host has one radio-compass receiver: its identification is heard
        // only while exactly the selected radio compass is live.
        const bool adf = (spu_sel == SEL_NAV1 && ush_src1 == 1 && adf1_live == 1 && adf2_live == 0) ||
                         (spu_sel == SEL_NAV2 && ush_src2 == 1 && adf1_live == 0 && adf2_live == 1);
        trigger_key_event(sim_events::NAV1_IDENT_SET, nav1 ? 1 : 0);
        trigger_key_event(sim_events::NAV2_IDENT_SET, nav2 ? 1 : 0);
        trigger_key_event(sim_events::ADF_IDENT_SET, adf ? 1 : 0);
    }

    if (spu_moved == 1 && spu_settle == 0) {
        if (spu_sel == SEL_COM1) {
            trigger_key_event(sim_events::COM1_TRANSMIT_SELECT, 0);
            spu_com_seen = 0;
        } else if (spu_sel == SEL_COM2) {
            trigger_key_event(sim_events::COM2_TRANSMIT_SELECT, 0);
            spu_com_seen = 1;
        }
    } else if (spu_moved == 0) {
        const int16_t s = token_value(&transmit_token) == 0.0 ? 1 : 0;
        if (s != spu_com_seen) {
            spu_sel = s == 1 ? SEL_COM2 : SEL_COM1;
            com_radio[s].on = 1;
            spu_com_seen = s;
        }
    }

    if (spu_moved == 1) {
        if (spu_settle != 0) --spu_settle;
        else spu_moved = 0;
    }
}
