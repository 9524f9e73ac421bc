// Exhaust gas temperature indicators ITG_1_Eng1 and ITG_1_Eng2 (faces for now).
//
// Images: 0x93C0 ITG_1_Eng1 face, 0x93C1 glass; 0x9400 ITG_1_Eng2 face, 0x9401 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- ITG_1_Eng1
ELEMENT_STATIC_IMAGE itg_1_eng1_glass = static_image(0x93C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE itg_1_eng1_face = static_image(0x93C0, {0, 0}).next(children<itg_1_eng1_glass>);

// ---- ITG_1_Eng2
ELEMENT_STATIC_IMAGE itg_1_eng2_glass = static_image(0x9401, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE itg_1_eng2_face = static_image(0x9400, {0, 0}).next(children<itg_1_eng2_glass>);

}  // namespace

constinit GAUGEHDR gauge_ITG_1_Eng1 =
    gauge_header("ITG_1_Eng1", 100, &root<itg_1_eng1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_ITG_1_Eng2 =
    gauge_header("ITG_1_Eng2", 100, &root<itg_1_eng2_face>, nullptr, gauge_no_service);
