// Autopilot master button and lamp A_Pilot, whose gauge callback is the autopilot itself
// (face for now).
//
// Owns: ap_on.
// Images: 0x7000 A_Pilot face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

int ap_on = 0;

namespace {

// ---- A_Pilot
ELEMENT_STATIC_IMAGE a_pilot_face = static_image(0x7000, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_A_Pilot = gauge_header("A_Pilot", 20, &root<a_pilot_face>, nullptr, gauge_no_service);
