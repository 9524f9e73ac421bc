// Flap position indicator FlapsInd.
//
// The flap angle is published from the system update (flaps_update, called by
// NAVGAU_System), so the gear and take-off warnings see it while this window is
// closed; the needle shows the same token, and rests at -90 without DC power.
//
// Owns: flaps_deg. Reads: dc_power; token 329 (flap position 0..16383).
// Images: 0x92C0 FlapsInd face, 0x92C1 glass, 0x92C2 needle.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/flaps_ind_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

double flaps_deg = 0.0;

namespace {

constexpr double FLAP_DEGREES_PER_UNIT = 0.001831;  // 0..30 degrees over 0..16383

MODULE_VAR flaps_token = token(sim_tokens::FLAPS);

double flaps_needle(ELEMENT_NEEDLE* n) {
    return FLAPS_NEEDLE.angle_of(n->source_var.var_value * dc_power * FLAP_DEGREES_PER_UNIT);
}

ELEMENT_STATIC_IMAGE flaps_ind_glass = static_image(0x92C1, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE flaps_ind_needle = needle(0x92C2, {125, 125}, {6, 90}, flaps_needle).source(sim_tokens::FLAPS).rate(10);
ELEMENT_STATIC_IMAGE flaps_ind_face =
    static_image(0x92C0, {0, 0}).next(children<flaps_ind_needle, flaps_ind_glass>);

}  // namespace

void flaps_update() { flaps_deg = token_value(&flaps_token) * FLAP_DEGREES_PER_UNIT; }

constinit GAUGEHDR gauge_FlapsInd = gauge_header("FlapsInd", 100, &root<flaps_ind_face>, nullptr, gauge_no_service);
