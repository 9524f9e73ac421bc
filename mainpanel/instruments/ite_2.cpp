// Two-pointer engine indicator ITE_2 (face for now).
//
// Images: 0x9180 ITE_2 face, 0x9181 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- ITE_2
ELEMENT_STATIC_IMAGE ite_2_glass = static_image(0x9181, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE ite_2_face = static_image(0x9180, {0, 0}).next(children<ite_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_ITE_2 = gauge_header("ITE_2", 100, &root<ite_2_face>, nullptr, gauge_no_service);
