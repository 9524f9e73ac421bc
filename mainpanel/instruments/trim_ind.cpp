// Trim position indicator TrimInd (face for now).
//
// Images: 0x9340 TrimInd face, 0x9341 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- TrimInd
ELEMENT_STATIC_IMAGE trim_ind_glass = static_image(0x9341, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE trim_ind_face = static_image(0x9340, {0, 0}).next(children<trim_ind_glass>);

}  // namespace

constinit GAUGEHDR gauge_TrimInd = gauge_header("TrimInd", 10, &root<trim_ind_face>, nullptr, gauge_no_service);
