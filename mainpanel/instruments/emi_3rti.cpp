// Three-needle engine indicators EMI_3RTI_Eng1 and EMI_3RTI_Eng2.
//
// Reads (engine 1 / engine 2): upper needle tokens 634 / 653; lower left 562 / 572
// (x 2048); lower right, a temperature, 561 / 571 (Rankine).
// Images: 0x9580 EMI_3RTI_Eng1 face, 0x9581 glass, 0x9582 upper, 0x9583 lower
// left, 0x9584 lower right needle; 0x95C0.. the same for EMI_3RTI_Eng2.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/emi_3rti_face.h"
#include "mainpanel/gauge_table.h"

namespace {

constexpr double RATE = 15.0;

// The negated test sends NaN, as well as any value at or below lo, to lo, so a bad host value
// cannot reach the scale.
double limited(double v, double lo, double hi) {
    if (!(v > lo)) return lo;
    return v > hi ? hi : v;
}

// The token is multiplied by 0.4 and held to -10..105 before the linear fuel scale turns it into
// an angle; 125 gives 50.
double upper_needle(ELEMENT_NEEDLE* n) { return EMI_FUEL_NEEDLE.angle_of(limited(n->source_var.var_value * 0.4, -10.0, 105.0)); }

double lower_left_needle(ELEMENT_NEEDLE* n) {
    // 4096 gives 2.0, held to -0.1..9.0.
    return EMI_OIL_NEEDLE.angle_of(limited(n->source_var.var_value * 0.00048828125, -0.1, 9.0));  // / 2048
}

double temperature_needle(ELEMENT_NEEDLE* n) {
    // Rankine to Celsius: 600 gives 600 x 0.556 - 273 = 60.6, held to -55..153.
    return EMI_TEMPERATURE_NEEDLE.angle_of(limited(n->source_var.var_value * 0.556 - 273.0, -55.0, 153.0));
}

// ---- EMI_3RTI_Eng1
ELEMENT_STATIC_IMAGE emi_1_glass = static_image(0x9581, {0, 0}, GLASS_FLAGS);
// All three engine 1 needles share RATE.
ELEMENT_NEEDLE emi_1_right = needle(0x9584, {170, 170}, {5, 50}, temperature_needle).source(sim_tokens::ENG1_OIL_TEMPERATURE).rate(RATE);
ELEMENT_NEEDLE emi_1_left = needle(0x9583, {80, 170}, {5, 50}, lower_left_needle).source(sim_tokens::ENG1_OIL_PRESSURE).rate(RATE);
ELEMENT_NEEDLE emi_1_upper = needle(0x9582, {125, 90}, {5, 60}, upper_needle).source(sim_tokens::ENG1_FUEL_PRESSURE).rate(RATE);
ELEMENT_STATIC_IMAGE emi_1_face =
    static_image(0x9580, {0, 0}).next(children<emi_1_upper, emi_1_left, emi_1_right, emi_1_glass>);

// ---- EMI_3RTI_Eng2
ELEMENT_STATIC_IMAGE emi_2_glass = static_image(0x95C1, {0, 0}, GLASS_FLAGS);
// Engine 2 reuses the engine 1 callbacks and needle geometry, with the 0x95C0 images and the ENG2
// tokens. The callbacks keep no state of their own and read only their element's source, so the
// two gauges do not disturb each other.
ELEMENT_NEEDLE emi_2_right = needle(0x95C4, {170, 170}, {5, 50}, temperature_needle).source(sim_tokens::ENG2_OIL_TEMPERATURE).rate(RATE);
ELEMENT_NEEDLE emi_2_left = needle(0x95C3, {80, 170}, {5, 50}, lower_left_needle).source(sim_tokens::ENG2_OIL_PRESSURE).rate(RATE);
ELEMENT_NEEDLE emi_2_upper = needle(0x95C2, {125, 90}, {5, 60}, upper_needle).source(sim_tokens::ENG2_FUEL_PRESSURE).rate(RATE);
ELEMENT_STATIC_IMAGE emi_2_face =
    static_image(0x95C0, {0, 0}).next(children<emi_2_upper, emi_2_left, emi_2_right, emi_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_EMI_3RTI_Eng1 = gauge_header("EMI_3RTI_Eng1", 100, &root<emi_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_EMI_3RTI_Eng2 = gauge_header("EMI_3RTI_Eng2", 100, &root<emi_2_face>, nullptr, gauge_no_service);
