// Navigation receiver frequency panels NAV1_Pult and NAV2_Pult (faces for now).
//
// Images: 0x8880 NAV1_Pult face; 0x88C0 NAV2_Pult face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- NAV1_Pult
ELEMENT_STATIC_IMAGE nav1_pult_face = static_image(0x8880, {0, 0});

// ---- NAV2_Pult
ELEMENT_STATIC_IMAGE nav2_pult_face = static_image(0x88C0, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_NAV1_Pult = gauge_header("NAV1_Pult", 150, &root<nav1_pult_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAV2_Pult = gauge_header("NAV2_Pult", 150, &root<nav2_pult_face>, nullptr, gauge_no_service);
