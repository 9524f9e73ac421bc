// Mach meter MACH_Indicator (face for now).
//
// Images: 0x9140 MACH_Indicator face, 0x9141 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- MACH_Indicator
ELEMENT_STATIC_IMAGE mach_indicator_glass = static_image(0x9141, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE mach_indicator_face = static_image(0x9140, {0, 0}).next(children<mach_indicator_glass>);

}  // namespace

constinit GAUGEHDR gauge_MACH_Indicator =
    gauge_header("MACH_Indicator", 100, &root<mach_indicator_face>, nullptr, gauge_no_service);
