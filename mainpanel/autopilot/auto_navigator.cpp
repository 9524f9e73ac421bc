// Route file loader Auto_Navigator, which programs NAS-1 and RSBN (face for now).
//
// Images: 0x7300 Auto_Navigator face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- Auto_Navigator
ELEMENT_STATIC_IMAGE auto_navigator_face = static_image(0x7300, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_Auto_Navigator =
    gauge_header("Auto_Navigator", 400, &root<auto_navigator_face>, nullptr, gauge_no_service);
