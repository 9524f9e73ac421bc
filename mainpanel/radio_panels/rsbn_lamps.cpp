// RSBN lamp panels RSBN_Lamp and RSBN_Error_Lamp (faces for now).
//
// Images: 0x8540 RSBN_Lamp face; 0x8580 RSBN_Error_Lamp face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- RSBN_Lamp
ELEMENT_STATIC_IMAGE rsbn_lamp_face = static_image(0x8540, {0, 0});

// ---- RSBN_Error_Lamp
ELEMENT_STATIC_IMAGE rsbn_error_lamp_face = static_image(0x8580, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_RSBN_Lamp = gauge_header("RSBN_Lamp", 60, &root<rsbn_lamp_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_Error_Lamp =
    gauge_header("RSBN_Error_Lamp", 60, &root<rsbn_error_lamp_face>, nullptr, gauge_no_service);
