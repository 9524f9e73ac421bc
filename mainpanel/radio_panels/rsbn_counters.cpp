// RSBN range and azimuth counters Dalnomer and Azimut (faces for now).
//
// Images: 0x85C0 Dalnomer face, 0x85C1 glass; 0x8600 Azimut face, 0x8601 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- Dalnomer
ELEMENT_STATIC_IMAGE dalnomer_glass = static_image(0x85C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE dalnomer_face = static_image(0x85C0, {0, 0}).next(children<dalnomer_glass>);

// ---- Azimut
ELEMENT_STATIC_IMAGE azimut_glass = static_image(0x8601, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE azimut_face = static_image(0x8600, {0, 0}).next(children<azimut_glass>);

}  // namespace

constinit GAUGEHDR gauge_Dalnomer = gauge_header("Dalnomer", 60, &root<dalnomer_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Azimut = gauge_header("Azimut", 60, &root<azimut_face>, nullptr, gauge_no_service);
