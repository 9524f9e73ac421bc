// Joystick assignment panels: axes AP_YoySet and buttons AP_YoyKeySet (faces for now).
//
// Images: 0x7080 AP_YoySet face; 0x70C0 AP_YoyKeySet face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"

int yoy_load_req = 0;
int yoy_save_req = 0;
int yoykey_load_req = 0;
int yoykey_save_req = 0;

namespace {

// ---- AP_YoySet
ELEMENT_STATIC_IMAGE ap_yoy_set_face = static_image(0x7080, {0, 0});

// ---- AP_YoyKeySet
ELEMENT_STATIC_IMAGE ap_yoy_key_set_face = static_image(0x70C0, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_AP_YoySet = gauge_header("AP_YoySet", 150, &root<ap_yoy_set_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AP_YoyKeySet =
    gauge_header("AP_YoyKeySet", 150, &root<ap_yoy_key_set_face>, nullptr, gauge_no_service);
