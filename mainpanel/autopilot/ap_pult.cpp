// Autopilot control panel AP_Pult_X (face for now).
//
// Images: 0x7040 AP_Pult_X face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"

int ap_power_sw = 0;
int ap_pitch_sw = 1;
int ap_trim_sw = 1;
int ap_heading_src_gpk = 0;
int8_t ap_sel_pos = 1;
int8_t ap_wheel_anim_l = 0;
int8_t ap_wheel_anim_r = 0;

namespace {

// ---- AP_Pult_X
ELEMENT_STATIC_IMAGE ap_pult_x_face = static_image(0x7040, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_AP_Pult_X = gauge_header("AP_Pult_X", 100, &root<ap_pult_x_face>, nullptr, gauge_no_service);
