// Two-pointer engine indicator ITE_2: one needle per engine.
//
// Reads: tokens 646 and 627.
// Images: 0x9180 ITE_2 face, 0x9181 glass, 0x9182 and 0x9183 needles.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/ite_2_face.h"
#include "mainpanel/gauge_table.h"

namespace {

double ite_needle(ELEMENT_NEEDLE* n) { return ITE_NEEDLE.angle_of(n->source_var.var_value); }

ELEMENT_STATIC_IMAGE ite_2_glass = static_image(0x9181, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE ite_2_needle_627 = needle(0x9183, {125, 125}, {6, 90}, ite_needle).source(sim_tokens::ENG1_RPM);
ELEMENT_NEEDLE ite_2_needle_646 = needle(0x9182, {125, 125}, {6, 90}, ite_needle).source(sim_tokens::ENG2_RPM);
ELEMENT_STATIC_IMAGE ite_2_face =
    static_image(0x9180, {0, 0}).next(children<ite_2_needle_646, ite_2_needle_627, ite_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_ITE_2 = gauge_header("ITE_2", 100, &root<ite_2_face>, nullptr, gauge_no_service);
