// RSBN range and azimuth indicators RSBN_PPDA and RSBN_PPDA_P (faces for now).
//
// Images: 0x8400 RSBN_PPDA face, 0x8401 glass; 0x8440 RSBN_PPDA_P face, 0x8441 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- RSBN_PPDA
ELEMENT_STATIC_IMAGE rsbn_ppda_glass = static_image(0x8401, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_ppda_face = static_image(0x8400, {0, 0}).next(children<rsbn_ppda_glass>);

// ---- RSBN_PPDA_P
ELEMENT_STATIC_IMAGE rsbn_ppda_p_glass = static_image(0x8441, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_ppda_p_face = static_image(0x8440, {0, 0}).next(children<rsbn_ppda_p_glass>);

}  // namespace

constinit GAUGEHDR gauge_RSBN_PPDA = gauge_header("RSBN_PPDA", 150, &root<rsbn_ppda_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_PPDA_P =
    gauge_header("RSBN_PPDA_P", 150, &root<rsbn_ppda_p_face>, nullptr, gauge_no_service);
