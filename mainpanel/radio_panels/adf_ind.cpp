// ARK signal-strength indicators AdfInd_1 and AdfInd_2 (faces for now).
//
// Images: 0x80C0 AdfInd_1 face, 0x80C1 glass; 0x8100 AdfInd_2 face, 0x8101 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- AdfInd_1
ELEMENT_STATIC_IMAGE adf_ind_1_glass = static_image(0x80C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE adf_ind_1_face = static_image(0x80C0, {0, 0}).next(children<adf_ind_1_glass>);

// ---- AdfInd_2
ELEMENT_STATIC_IMAGE adf_ind_2_glass = static_image(0x8101, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE adf_ind_2_face = static_image(0x8100, {0, 0}).next(children<adf_ind_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_AdfInd_1 = gauge_header("AdfInd_1", 70, &root<adf_ind_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AdfInd_2 = gauge_header("AdfInd_2", 70, &root<adf_ind_2_face>, nullptr, gauge_no_service);
