// Two-engine indicator IKM_Ind_12 (face for now).
//
// Images: 0x9280 IKM_Ind_12 face, 0x9281 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- IKM_Ind_12
ELEMENT_STATIC_IMAGE ikm_ind_12_glass = static_image(0x9281, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE ikm_ind_12_face = static_image(0x9280, {0, 0}).next(children<ikm_ind_12_glass>);

}  // namespace

constinit GAUGEHDR gauge_IKM_Ind_12 = gauge_header("IKM_Ind_12", 96, &root<ikm_ind_12_face>, nullptr, gauge_no_service);
