// Engine control position indicator UPRT_2_12: two needles, one per engine lever.
//
// The lever position in percent is published from the system update
// (engine_levers_update, called by NAVGAU_System), so the gear and take-off
// warnings see it while this window is closed.
//
// Owns: uprt_lever_pct. Reads: tokens 568 and 558 (lever positions, 0..1).
// Images: 0x91C0 UPRT_2_12 face, 0x91C1 glass, 0x91C2 and 0x91C3 needles.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/uprt_2_12_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/instruments/instruments_state.h"

double uprt_lever_pct = 0.0;

namespace {

MODULE_VAR lever_token = token(sim_tokens::ENG1_LEVER);

double lever_needle(ELEMENT_NEEDLE* n) { return UPRT_NEEDLE.angle_of(100.0 * n->source_var.var_value); }

ELEMENT_STATIC_IMAGE uprt_glass = static_image(0x91C1, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE uprt_needle_558 = needle(0x91C3, {125, 125}, {6, 90}, lever_needle).source(sim_tokens::ENG1_LEVER);
ELEMENT_NEEDLE uprt_needle_568 = needle(0x91C2, {125, 125}, {6, 90}, lever_needle).source(sim_tokens::ENG2_LEVER);
ELEMENT_STATIC_IMAGE uprt_face =
    static_image(0x91C0, {0, 0}).next(children<uprt_needle_568, uprt_needle_558, uprt_glass>);

}  // namespace

void engine_levers_update() { uprt_lever_pct = token_value(&lever_token) * 100.0; }

constinit GAUGEHDR gauge_UPRT_2_12 = gauge_header("UPRT_2_12", 100, &root<uprt_face>, nullptr, gauge_no_service);
