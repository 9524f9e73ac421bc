// Combined heading and bearing indicator IKU_1 (face for now).
//
// Images: 0x8140 IKU_1 face, 0x8141 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double vor1_rel_bearing = 0.0;
double vor2_rel_bearing = 0.0;
double rsbn_rel_bearing = 0.0;

namespace {

// ---- IKU_1
ELEMENT_STATIC_IMAGE iku_1_glass = static_image(0x8141, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE iku_1_face = static_image(0x8140, {0, 0}).next(children<iku_1_glass>);

}  // namespace

constinit GAUGEHDR gauge_IKU_1 = gauge_header("IKU_1", 120, &root<iku_1_face>, nullptr, gauge_no_service);
