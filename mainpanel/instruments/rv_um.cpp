// Radio altimeter RV-UM: RV_UM (height indicator, -3..600 m), RV_WarnKey (the
// danger-height selector knob), RV_WarnLamp (the danger-height lamp) and the
// breaker AZS_RV.
//
// The height, the warning and the pacing of its tone are computed in the system
// update (rv_update, called by NAVGAU_System), so the warning tone keeps its
// cadence while the altimeter's window is closed; the gauges only show them.
//
// Owns: rv_switch, rv_warn_sound. Reads: dc_power, dc_power_2, nav_tick; tokens 614 (radio height,
// metres), 79 (bank, degrees), 77 (pitch, degrees).
// Images: 0x9080 RV_UM face, 0x9081 glass, 0x9082 needle, 0x9083 luminous needle;
// 0x90C0 RV_WarnKey face, 0x90C1 glass, 0x90C2 knob, 0x90C3 luminous knob;
// 0x9100 RV_WarnLamp face, 0x9101 lamp; AZS_RV the shared breaker pictures.
#include "gauge_core/sim_tokens.h"
#include <cmath>

#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/dial.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"

int rv_switch = 0;
int rv_warn_sound = 0;

namespace {

double rv_height = 0.0;         // last indicated height, -3..600
int rv_danger_setting = -30;    // selector knob position, -30..210 in steps of 30
int rv_danger_height = 0;       // danger height derived from the knob
int rv_warning = 0;             // danger-height warning active (the lamp)

constexpr double HEIGHT_MIN = -3.0;   // shown without power
constexpr double HEIGHT_MAX = 600.0;  // end of the scale
constexpr double RADIANS_PER_DEGREE = 0.017452006980802792;  // 1 / 57.3
constexpr double COS_FLOOR = 0.01;

constexpr int SETTING_MIN = -30;   // below every height: the warning never comes from height
constexpr int SETTING_MAX = 210;
constexpr int SETTING_STEP = 30;
constexpr int DANGER_TOP = 330;    // danger heights above this read 400
constexpr int DANGER_TOP_HEIGHT = 400;

constexpr int BEEP_STEPS = 19;     // tone requests after the warning comes on
constexpr uint32_t BEEP_PERIOD = 4;  // ticks between work steps
constexpr uint32_t BEEP_HALF_PERIOD = 2;

MODULE_VAR radio_height_token = token(sim_tokens::RADIO_HEIGHT);
MODULE_VAR bank_token = token(sim_tokens::BANK);
MODULE_VAR pitch_token = token(sim_tokens::PITCH);

// What the needles show: the height, or 600 when the aircraft is beyond 89
// degrees of bank (rv_height then keeps its last value).
double shown_height = HEIGHT_MIN;

// Armed from the start, as after an update without warning: a warning that is on
// from the first update sounds too.
TickDivider beep_divider;
int beep_counter = BEEP_STEPS;
int beep_value = 1;

double cos_at_least(double degrees) {
    const double c = std::cos(degrees * RADIANS_PER_DEGREE);
    return c >= COS_FLOOR ? c : COS_FLOOR;  // also for NaN
}

void update_height() {
    if (rv_switch * dc_power_2 == 0) {
        rv_height = HEIGHT_MIN;
        shown_height = HEIGHT_MIN;
        return;
    }
    // The host may give the bank either way round (0..360 or -180..180): a left
    // bank beyond 89 degrees must be seen as such, not computed through a
    // negative cosine.
    double bank = std::fmod(token_value(&bank_token), 360.0);
    if (bank < 0.0) bank += 360.0;
    if (bank > 89.0 && bank < 271.0) {
        shown_height = HEIGHT_MAX;
        return;
    }
    double h = token_value(&radio_height_token) / cos_at_least(token_value(&pitch_token)) / cos_at_least(bank);
    if (h > HEIGHT_MAX) {
        h = HEIGHT_MAX;
    } else if (!(h >= HEIGHT_MIN)) {  // NaN reads as no height
        h = HEIGHT_MIN;
    }
    rv_height = h;
    shown_height = h;
}

void update_warning() {
    rv_danger_height = rv_danger_setting / SETTING_STEP * 50;
    if (rv_danger_height > DANGER_TOP) rv_danger_height = DANGER_TOP_HEIGHT;
    const bool low = rv_danger_height > rv_height || rv_danger_height == 0;
    rv_warning = low && rv_switch == 1 && dc_power_2 == 1 && dc_power == 1 ? 1 : 0;
}

// The tone sounds for BEEP_STEPS work steps after the warning comes on, then
// stays silent until the warning has gone off and on again.
void update_warn_sound() {
    if (rv_warning != 1) {
        beep_counter = BEEP_STEPS;
        beep_value = 1;
        rv_warn_sound = 0;
        return;
    }
    if (!divider_due(beep_divider, nav_tick, BEEP_PERIOD, BEEP_HALF_PERIOD)) return;
    if (beep_counter != 0) {
        rv_warn_sound = beep_value;
        --beep_counter;
    } else {
        beep_value = 0;
        rv_warn_sound = 0;
    }
}

// ---- RV_UM
constexpr PIXPOINT RV_PIVOT{125, 125};
constexpr dial::Mark RV_MARKS[] = {
    {-3, 239}, {0, 246},  {10, 271}, {20, 290}, {30, 306},  {40, 319},  {50, 331},
    {60, 342}, {70, 352}, {80, 0},   {90, 8},   {100, 14},  {150, 41},  {200, 58},
    {250, 72}, {300, 82}, {400, 97}, {500, 101}, {600, 119},
};
constexpr auto RV_SCALE = dial::scale(RV_PIVOT, RV_MARKS);
constexpr double RV_NEEDLE_RATE = 10;

double rv_needle(ELEMENT_NEEDLE*) { return shown_height; }

ELEMENT_STATIC_IMAGE rv_um_glass = static_image(0x9081, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE rv_um_lit_needle =
    needle(0x9083, RV_PIVOT, {6, 90}, rv_needle, LIT_FLAGS).source(sim_tokens::RADIO_HEIGHT).table(RV_SCALE.entries).rate(RV_NEEDLE_RATE);
ELEMENT_NEEDLE rv_um_needle =
    needle(0x9082, RV_PIVOT, {6, 90}, rv_needle).source(sim_tokens::RADIO_HEIGHT).table(RV_SCALE.entries).rate(RV_NEEDLE_RATE);
ELEMENT_STATIC_IMAGE rv_um_face =
    static_image(0x9080, {0, 0}).next(children<rv_um_needle, rv_um_lit_needle, rv_um_glass>);

// ---- RV_WarnKey
constexpr PIXPOINT KNOB_PIVOT{75, 70};

double knob_angle(ELEMENT_NEEDLE*) { return rv_danger_setting + SETTING_STEP; }

bool knob_down(PIXPOINT*, uint32_t) {
    if (rv_danger_setting - SETTING_STEP >= SETTING_MIN) rv_danger_setting -= SETTING_STEP;
    return true;
}

bool knob_up(PIXPOINT*, uint32_t) {
    if (rv_danger_setting + SETTING_STEP <= SETTING_MAX) rv_danger_setting += SETTING_STEP;
    return true;
}

ELEMENT_STATIC_IMAGE rv_warn_key_glass = static_image(0x90C1, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE rv_warn_key_lit_knob = needle(0x90C3, KNOB_PIVOT, {40, 40}, knob_angle, LIT_FLAGS);
ELEMENT_NEEDLE rv_warn_key_knob = needle(0x90C2, KNOB_PIVOT, {40, 40}, knob_angle);
ELEMENT_STATIC_IMAGE rv_warn_key_face =
    static_image(0x90C0, {0, 0}).next(children<rv_warn_key_knob, rv_warn_key_lit_knob, rv_warn_key_glass>);
MOUSERECT rv_warn_key_mouse[] = {
    mouse_parent(),
    mouse_child({10, 20, 65, 100}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob_down),
    mouse_child({75, 20, 65, 100}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob_up),
    mouse_end_parent(),
    mouse_end(),
};

// ---- RV_WarnLamp
double warn_lamp(ELEMENT_ICON*) { return rv_warning == 1 ? 0 : -1; }

ELEMENT_ICON rv_warn_lamp = icon(0x9101, {0, 0}, 1, warn_lamp, LIT_FLAGS);
ELEMENT_STATIC_IMAGE rv_warn_lamp_face = static_image(0x9100, {0, 0}).next(children<rv_warn_lamp>);

}  // namespace

void rv_update() {
    update_height();
    update_warning();
    update_warn_sound();
}

constinit GAUGEHDR gauge_RV_UM = gauge_header("RV_UM", 100, &root<rv_um_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RV_WarnKey =
    gauge_header("RV_WarnKey", 75, &root<rv_warn_key_face>, rv_warn_key_mouse, gauge_no_service);
constinit GAUGEHDR gauge_RV_WarnLamp =
    gauge_header("RV_WarnLamp", 30, &root<rv_warn_lamp_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_RV = breaker::gauge<breaker::show<rv_switch>, breaker::toggle<rv_switch>>("AZS_RV", 12);
