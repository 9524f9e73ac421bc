// Flap position indicator FlapsInd (face for now).
//
// Images: 0x92C0 FlapsInd face, 0x92C1 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"

double flaps_deg = 0.0;

namespace {

// ---- FlapsInd
ELEMENT_STATIC_IMAGE flaps_ind_glass = static_image(0x92C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE flaps_ind_face = static_image(0x92C0, {0, 0}).next(children<flaps_ind_glass>);

}  // namespace

constinit GAUGEHDR gauge_FlapsInd = gauge_header("FlapsInd", 100, &root<flaps_ind_face>, nullptr, gauge_no_service);
