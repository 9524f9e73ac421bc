// Fuel quantity indicators FuelInd_L (left tanks) and FuelInd_P (right tanks) and
// their tank selector FuelIndKey (both tanks of a side, first tank, second tank).
//
// Each indicator computes its side's tank masses in its pre-update; its needle
// runs over 300 degrees of dial, so it carries a scale and the host moves it
// along the dial, never back across the gap.
//
// Reads: tokens 291..294 (left tanks) and 297..300 (right tanks): level as a
// fraction x 2^23 and capacity in gallons, per tank.
// Images: 0x94C0 FuelInd_L face, 0x94C1 glass, 0x94C2 needle; 0x9500.. the same
// for FuelInd_P; 0x9540 FuelIndKey selector (three images).
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"

namespace {

// Tank masses, kg, written by the indicators' pre-updates.
double fuel_left_1 = 0.0;
double fuel_left_2 = 0.0;
double fuel_right_1 = 0.0;
double fuel_right_2 = 0.0;
// FuelIndKey position: 0 both tanks of each side, 1 first tank, 2 second tank.
int fuel_selector = 0;

constexpr double LEVEL_PER_UNIT = 1.1920928955078125e-07;  // 1 / 2^23
constexpr double KG_PER_GALLON = 3.038712144648;
constexpr double QUANTITY_MAX = 10000.0;  // kg
constexpr int SELECTOR_BOTH = 0;
constexpr int SELECTOR_FIRST = 1;
constexpr int SELECTOR_SECOND = 2;

constexpr PIXPOINT PIVOT{100, 100};
// 0.03 degree per kilogram from 210 degrees (8 o'clock) round to 150 (5 o'clock).
constexpr auto QUANTITY_SCALE = dial::linear_scale<4>(PIVOT, 0, 210, QUANTITY_MAX, 510);

struct Tank {
    MODULE_VAR level;
    MODULE_VAR capacity;
};

Tank left_tanks[2] = {{token(sim_tokens::TANK_LEFT1_LEVEL), token(sim_tokens::TANK_LEFT1_CAPACITY)}, {token(sim_tokens::TANK_LEFT2_LEVEL), token(sim_tokens::TANK_LEFT2_CAPACITY)}};
Tank right_tanks[2] = {{token(sim_tokens::TANK_RIGHT1_LEVEL), token(sim_tokens::TANK_RIGHT1_CAPACITY)}, {token(sim_tokens::TANK_RIGHT2_LEVEL), token(sim_tokens::TANK_RIGHT2_CAPACITY)}};

double mass(Tank& t) { return token_value(&t.level) * LEVEL_PER_UNIT * token_value(&t.capacity) * KG_PER_GALLON; }

double selected(double first, double second) {
    const double q = fuel_selector == SELECTOR_FIRST ? first : fuel_selector == SELECTOR_SECOND ? second : first + second;
    if (!(q > 0.0)) return 0.0;
    return q > QUANTITY_MAX ? QUANTITY_MAX : q;
}

void left_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    fuel_left_1 = mass(left_tanks[0]);
    fuel_left_2 = mass(left_tanks[1]);
}

void right_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    fuel_right_1 = mass(right_tanks[0]);
    fuel_right_2 = mass(right_tanks[1]);
}

double left_needle(ELEMENT_NEEDLE*) { return selected(fuel_left_1, fuel_left_2); }
double right_needle(ELEMENT_NEEDLE*) { return selected(fuel_right_1, fuel_right_2); }

// ---- FuelInd_L
ELEMENT_STATIC_IMAGE fuel_ind_l_glass = static_image(0x94C1, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE fuel_ind_l_needle =
    needle(0x94C2, PIVOT, {6, 70}, left_needle).table(QUANTITY_SCALE.entries).rate(30);
ELEMENT_STATIC_IMAGE fuel_ind_l_face =
    static_image(0x94C0, {0, 0}).next(children<fuel_ind_l_needle, fuel_ind_l_glass>);

// ---- FuelInd_P
ELEMENT_STATIC_IMAGE fuel_ind_p_glass = static_image(0x9501, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE fuel_ind_p_needle =
    needle(0x9502, PIVOT, {6, 70}, right_needle).table(QUANTITY_SCALE.entries).rate(30);
ELEMENT_STATIC_IMAGE fuel_ind_p_face =
    static_image(0x9500, {0, 0}).next(children<fuel_ind_p_needle, fuel_ind_p_glass>);

// ---- FuelIndKey
double selector_image(ELEMENT_ICON*) { return fuel_selector; }

bool selector_up(PIXPOINT*, uint32_t) {
    if (fuel_selector < SELECTOR_SECOND) ++fuel_selector;
    return true;
}

bool selector_down(PIXPOINT*, uint32_t) {
    if (fuel_selector > SELECTOR_BOTH) --fuel_selector;
    return true;
}

ELEMENT_ICON fuel_ind_key_face = icon(0x9540, {0, 0}, 3, selector_image);
MOUSERECT fuel_ind_key_mouse[] = {
    mouse_parent(),
    mouse_child({93, 47, 65, 100}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, selector_up),
    mouse_child({28, 47, 65, 100}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, selector_down),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_FuelInd_L = gauge_header("FuelInd_L", 80, &root<fuel_ind_l_face>, nullptr, left_callback);
constinit GAUGEHDR gauge_FuelInd_P = gauge_header("FuelInd_P", 80, &root<fuel_ind_p_face>, nullptr, right_callback);
constinit GAUGEHDR gauge_FuelIndKey =
    gauge_header("FuelIndKey", 96, &root<fuel_ind_key_face>, fuel_ind_key_mouse, gauge_no_service);
