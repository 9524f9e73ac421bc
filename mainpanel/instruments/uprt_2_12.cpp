// Two-pointer engine control indicator UPRT_2_12 (face for now).
//
// Images: 0x91C0 UPRT_2_12 face, 0x91C1 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"

double uprt_lever_pct = 0.0;

namespace {

// ---- UPRT_2_12
ELEMENT_STATIC_IMAGE uprt_2_12_glass = static_image(0x91C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE uprt_2_12_face = static_image(0x91C0, {0, 0}).next(children<uprt_2_12_glass>);

}  // namespace

constinit GAUGEHDR gauge_UPRT_2_12 = gauge_header("UPRT_2_12", 100, &root<uprt_2_12_face>, nullptr, gauge_no_service);
