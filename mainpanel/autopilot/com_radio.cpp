// VHF communication radio COM_Radio, one instance per placement (face for now).
//
// Images: 0x7340 COM_Radio face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"

ComRadio com_radio[2];

namespace {

// ---- COM_Radio
ELEMENT_STATIC_IMAGE com_radio_face = static_image(0x7340, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_COM_Radio = gauge_header("COM_Radio", 200, &root<com_radio_face>, nullptr, gauge_no_service);
