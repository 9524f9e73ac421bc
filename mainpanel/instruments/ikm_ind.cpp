// Two-engine indicator IKM_Ind_12: the left needle turns down from 60 degrees,
// the right one up from 120, each by 1.2 degrees per percent.
//
// Reads: tokens 140 (left) and 175 (right), 0..16384 for 0..100 percent.
// Images: 0x9280 IKM_Ind_12 face, 0x9281 glass, 0x9282 left needle, 0x9283 right needle.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/ikm_ind_face.h"
#include "mainpanel/gauge_table.h"

namespace {

constexpr double PERCENT_PER_UNIT = 0.006103515625;  // 100 / 16384

double percent(const ELEMENT_NEEDLE* n) {
    const double p = n->source_var.var_value * PERCENT_PER_UNIT;
    if (!(p > 0.0)) return 0.0;
    return p > 100.0 ? 100.0 : p;
}

double left_needle(ELEMENT_NEEDLE* n) { return IKM_LEFT_NEEDLE.angle_of(percent(n)); }
double right_needle(ELEMENT_NEEDLE* n) { return IKM_RIGHT_NEEDLE.angle_of(percent(n)); }

ELEMENT_STATIC_IMAGE ikm_glass = static_image(0x9281, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE ikm_right = needle(0x9283, {120, 120}, {6, 80}, right_needle).source(sim_tokens::ENG2_TORQUE);
ELEMENT_NEEDLE ikm_left = needle(0x9282, {120, 120}, {6, 80}, left_needle).source(sim_tokens::ENG1_TORQUE);
ELEMENT_STATIC_IMAGE ikm_face = static_image(0x9280, {0, 0}).next(children<ikm_left, ikm_right, ikm_glass>);

}  // namespace

constinit GAUGEHDR gauge_IKM_Ind_12 = gauge_header("IKM_Ind_12", 96, &root<ikm_face>, nullptr, gauge_no_service);
