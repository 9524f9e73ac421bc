// Outside air temperature indicator AmbTemp (face for now).
//
// Images: 0x9380 AmbTemp face, 0x9381 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- AmbTemp
ELEMENT_STATIC_IMAGE amb_temp_glass = static_image(0x9381, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE amb_temp_face = static_image(0x9380, {0, 0}).next(children<amb_temp_glass>);

}  // namespace

constinit GAUGEHDR gauge_AmbTemp = gauge_header("AmbTemp", 100, &root<amb_temp_face>, nullptr, gauge_no_service);
