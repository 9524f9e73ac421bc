// Landing gear indication: GearInd (a green lamp per leg down and locked, a red
// lamp per leg up and locked, the gear and take-off warning lamps, a spare lamp
// and the lamp check) and its breaker AZS_GearInd.
//
// The leg flags and the two warnings are computed in the system update
// (gear_update, called by NAVGAU_System) from this update's tokens: the horn
// requests follow the aircraft while this window is closed, and a load or a
// window reopening never sounds the horn for one update on stale leg flags.
//
// Owns: gear_ind_switch, gear_warn_sound, takeoff_warn_sound. Reads: dc_power, uprt_lever_pct,
// flaps_deg, ap_on_ground; tokens 333, 332, 334 (left, nose, right leg,
// 0..16383 from up to down), 1 (tick count, for the check).
// Images: 0x9600 GearInd face, 0x9601 glass, 0x9602..0x960A the nine lamps in
// drawing order; AZS_GearInd the shared breaker pictures.
#include "gauge_core/sim_tokens.h"
#include <cstdint>

#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

int gear_ind_switch = 1;
int gear_warn_sound = 0;
int takeoff_warn_sound = 0;

namespace {

int gear_check = 0;       // lamp check running
int gear_warning = 0;     // lamp states of the two warnings
int takeoff_warning = 0;

enum Leg { LEFT = 0, NOSE = 1, RIGHT = 2 };

constexpr double DOWN_LOCKED_ABOVE = 16380.0;
constexpr double UP_LOCKED_BELOW = 3.0;
constexpr double IDLE_LEVER_PCT = 36.0;     // levers below: landing configuration
constexpr double LANDING_FLAPS_DEG = 15.0;  // flaps above: landing configuration
constexpr double TAKEOFF_LEVER_PCT = 76.0;  // levers above: take-off power
constexpr double TAKEOFF_FLAPS_DEG = 10.0;  // flaps below: not set for take-off
constexpr double CHECK_TICKS = 18.0;        // one second after the last press

MODULE_VAR leg_tokens[3] = {token(sim_tokens::GEAR_LEFT), token(sim_tokens::GEAR_NOSE), token(sim_tokens::GEAR_RIGHT)};
MODULE_VAR tick_token = token(sim_tokens::TICK18);

int leg_down[3] = {0, 0, 0};
int leg_up[3] = {0, 0, 0};
double check_end = 0.0;

void gear_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE || gear_check == 0) return;
    // A tick count that went back (a new flight) ends the check as well.
    const double t = token_value(&tick_token);
    if (t > check_end || t < check_end - CHECK_TICKS) gear_check = 0;
}

bool check_press(PIXPOINT*, uint32_t) {
    gear_check = 1;
    check_end = token_value(&tick_token) + CHECK_TICKS;
    return true;
}

double lamp(int condition) {
    return (condition + gear_check) * dc_power != 0 ? gear_ind_switch - 1 : -1;
}

template <int L>
double green(ELEMENT_ICON*) { return lamp(leg_down[L]); }
template <int L>
double red(ELEMENT_ICON*) { return lamp(leg_up[L]); }
double gear_warning_lamp(ELEMENT_ICON*) { return lamp(gear_warning); }
double takeoff_warning_lamp(ELEMENT_ICON*) { return lamp(takeoff_warning); }
double spare_lamp(ELEMENT_ICON*) { return lamp(0); }

ELEMENT_ICON spare = icon(0x960A, {170, 170}, 1, spare_lamp, LIT_FLAGS);
ELEMENT_ICON takeoff_lamp = icon(0x9609, {110, 170}, 1, takeoff_warning_lamp, LIT_FLAGS);
ELEMENT_ICON warning_lamp = icon(0x9608, {50, 170}, 1, gear_warning_lamp, LIT_FLAGS);
ELEMENT_ICON red_right = icon(0x9607, {170, 110}, 1, red<RIGHT>, LIT_FLAGS);
ELEMENT_ICON red_nose = icon(0x9606, {110, 20}, 1, red<NOSE>, LIT_FLAGS);
ELEMENT_ICON red_left = icon(0x9605, {50, 110}, 1, red<LEFT>, LIT_FLAGS);
ELEMENT_ICON green_right = icon(0x9604, {170, 70}, 1, green<RIGHT>, LIT_FLAGS);
ELEMENT_ICON green_nose = icon(0x9603, {110, 110}, 1, green<NOSE>, LIT_FLAGS);
ELEMENT_ICON green_left = icon(0x9602, {50, 70}, 1, green<LEFT>, LIT_FLAGS);
ELEMENT_STATIC_IMAGE gear_ind_glass = static_image(0x9601, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE gear_ind_face =
    static_image(0x9600, {0, 0})
        .next(children<gear_ind_glass, green_left, green_nose, green_right, red_left, red_nose, red_right,
                       warning_lamp, takeoff_lamp, spare>);
MOUSERECT gear_ind_mouse[] = {
    mouse_parent(),
    mouse_child({71, 61, 36, 36}, CURSOR_HAND, MOUSE_LEFT_REPEAT, check_press),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

void gear_update() {
    for (int l = 0; l < 3; ++l) {
        const double position = token_value(&leg_tokens[l]);
        leg_down[l] = position > DOWN_LOCKED_ABOVE ? 1 : 0;
        leg_up[l] = position < UP_LOCKED_BELOW ? 1 : 0;
    }
    // Only the right leg's down-lock takes part in the gear warning.
    gear_warning = gear_ind_switch == 1 && leg_down[RIGHT] == 0 &&
                           (uprt_lever_pct < IDLE_LEVER_PCT || flaps_deg > LANDING_FLAPS_DEG)
                       ? 1
                       : 0;
    gear_warn_sound = gear_warning;
    takeoff_warning = uprt_lever_pct > TAKEOFF_LEVER_PCT && flaps_deg < TAKEOFF_FLAPS_DEG && ap_on_ground == 1 &&
                              gear_ind_switch == 1
                          ? 1
                          : 0;
    takeoff_warn_sound = takeoff_warning;
}

constinit GAUGEHDR gauge_GearInd = gauge_header("GearInd", 100, &root<gear_ind_face>, gear_ind_mouse, gear_callback);
constinit GAUGEHDR gauge_AZS_GearInd =
    breaker::gauge<breaker::show<gear_ind_switch>, breaker::toggle<gear_ind_switch>>("AZS_GearInd", 12);
