// Turn indicator EUP_R (face for now).
//
// Images: 0x9240 EUP_R face, 0x9241 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- EUP_R
ELEMENT_STATIC_IMAGE eup_r_glass = static_image(0x9241, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE eup_r_face = static_image(0x9240, {0, 0}).next(children<eup_r_glass>);

}  // namespace

constinit GAUGEHDR gauge_EUP_R = gauge_header("EUP_R", 100, &root<eup_r_face>, nullptr, gauge_no_service);
