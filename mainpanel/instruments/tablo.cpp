// Warning annunciator panel Tablo_1: the autopilot lamp, the two excessive-bank
// lamps and the lamp-check button.
//
// The check lights every lamp for 17 panel updates after the last press or
// repeat of the button (about one second at the host's 18 updates a second).
// The bank lamps need DC power, the autopilot lamp does not.
//
// Owns: tablo_check. Reads: ap_mode, agd_bank_wrapped, airspeed_kmh, dc_power.
// Images: 0x9300 Tablo_1 face, 0x9301 autopilot lamp, 0x9302 positive-bank lamp,
// 0x9303 negative-bank lamp.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

int tablo_check = 0;

namespace {

constexpr uint8_t CHECK_START = 18;
constexpr double BANK_LIMIT = 30.0;        // degrees
constexpr double SLOW_BANK_LIMIT = 15.0;   // below SLOW_SPEED
constexpr double SLOW_SPEED = 230.0;       // km/h
constexpr int AP_ENGAGED = 2;

uint8_t check_countdown = 0;

void tablo_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (check_countdown > 1) {
        --check_countdown;
        tablo_check = 1;
    } else {
        tablo_check = 0;
    }
}

bool check_press(PIXPOINT*, uint32_t) {
    check_countdown = CHECK_START;
    return true;
}

double lamp(bool lit) { return lit ? 0 : -1; }

double autopilot_lamp(ELEMENT_ICON*) { return lamp(ap_mode == AP_ENGAGED || tablo_check == 1); }

// A bank lamp lit by its condition shows dc_power - 1: nothing without DC power.
double bank_lamp(bool condition) { return condition || tablo_check == 1 ? dc_power - 1 : -1; }

double positive_bank_lamp(ELEMENT_ICON*) {
    const double bank = agd_bank_wrapped;
    return bank_lamp(bank > BANK_LIMIT || (bank > SLOW_BANK_LIMIT && airspeed_kmh < SLOW_SPEED));
}

double negative_bank_lamp(ELEMENT_ICON*) {
    const double bank = agd_bank_wrapped;
    return bank_lamp(bank < -BANK_LIMIT || (bank < -SLOW_BANK_LIMIT && airspeed_kmh < SLOW_SPEED));
}

ELEMENT_ICON tablo_negative_bank = icon(0x9303, {220, 10}, 1, negative_bank_lamp, LIT_FLAGS);
ELEMENT_ICON tablo_positive_bank = icon(0x9302, {110, 10}, 1, positive_bank_lamp, LIT_FLAGS);
ELEMENT_ICON tablo_autopilot = icon(0x9301, {0, 10}, 1, autopilot_lamp, LIT_FLAGS);
ELEMENT_STATIC_IMAGE tablo_face =
    static_image(0x9300, {0, 0}).next(children<tablo_autopilot, tablo_positive_bank, tablo_negative_bank>);
MOUSERECT tablo_mouse[] = {
    mouse_parent(),
    mouse_child({300, 10, 45, 45}, CURSOR_HAND, MOUSE_LEFT_REPEAT, check_press),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_Tablo_1 = gauge_header("Tablo_1", 160, &root<tablo_face>, tablo_mouse, tablo_callback);
