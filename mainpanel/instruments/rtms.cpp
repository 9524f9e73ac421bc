// Fuel flow and remaining-fuel counters RTMS_1 and RTMS_2, one per engine (faces for now).
//
// Images: 0x9440 RTMS_1 face, 0x9441 glass; 0x9480 RTMS_2 face, 0x9481 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- RTMS_1
ELEMENT_STATIC_IMAGE rtms_1_glass = static_image(0x9441, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rtms_1_face = static_image(0x9440, {0, 0}).next(children<rtms_1_glass>);

// ---- RTMS_2
ELEMENT_STATIC_IMAGE rtms_2_glass = static_image(0x9481, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rtms_2_face = static_image(0x9480, {0, 0}).next(children<rtms_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_RTMS_1 = gauge_header("RTMS_1", 100, &root<rtms_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RTMS_2 = gauge_header("RTMS_2", 100, &root<rtms_2_face>, nullptr, gauge_no_service);
