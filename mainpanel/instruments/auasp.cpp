// Angle-of-attack and g-load indicator AUASP_Vk42 (face for now).
//
// Images: 0x9200 AUASP_Vk42 face, 0x9201 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- AUASP_Vk42
ELEMENT_STATIC_IMAGE auasp_vk42_glass = static_image(0x9201, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE auasp_vk42_face = static_image(0x9200, {0, 0}).next(children<auasp_vk42_glass>);

}  // namespace

constinit GAUGEHDR gauge_AUASP_Vk42 =
    gauge_header("AUASP_Vk42", 100, &root<auasp_vk42_face>, nullptr, gauge_no_service);
