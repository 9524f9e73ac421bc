// Autopilot control panel AP_Pult_X (face for now).
//
// Images: 0x7040 AP_Pult_X face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- AP_Pult_X
ELEMENT_STATIC_IMAGE ap_pult_x_face = static_image(0x7040, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_AP_Pult_X = gauge_header("AP_Pult_X", 100, &root<ap_pult_x_face>, nullptr, gauge_no_service);
