// Trim position indicator TrimInd: a pointer (plain and luminous) that slides
// along the vertical scale with the elevator trim.
//
// Reads: token 783 (elevator trim).
// Images: 0x9340 TrimInd face, 0x9341 glass, 0x9342 pointer, 0x9343 luminous pointer.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

constexpr double PIXELS_PER_UNIT = 180.0;

MODULE_VAR trim_token = token(sim_tokens::TRIM_INDICATOR);

double trim(ELEMENT_SLIDER*) { return token_value(&trim_token); }

ELEMENT_STATIC_IMAGE trim_ind_glass = static_image(0x9341, {0, 0}, GLASS_FLAGS);
ELEMENT_SLIDER trim_ind_lit_pointer = slider(0x9343, {0, 90}, 0, nullptr, PIXELS_PER_UNIT, trim, LIT_FLAGS);
ELEMENT_SLIDER trim_ind_pointer = slider(0x9342, {0, 90}, 0, nullptr, PIXELS_PER_UNIT, trim);
ELEMENT_STATIC_IMAGE trim_ind_face =
    static_image(0x9340, {0, 0}).next(children<trim_ind_pointer, trim_ind_lit_pointer, trim_ind_glass>);

}  // namespace

constinit GAUGEHDR gauge_TrimInd = gauge_header("TrimInd", 10, &root<trim_ind_face>, nullptr, gauge_no_service);
