// Intercom audio selector SPU_Pult (face for now).
//
// Images: 0x72C0 SPU_Pult face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- SPU_Pult
ELEMENT_STATIC_IMAGE spu_pult_face = static_image(0x72C0, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_SPU_Pult = gauge_header("SPU_Pult", 153, &root<spu_pult_face>, nullptr, gauge_no_service);
