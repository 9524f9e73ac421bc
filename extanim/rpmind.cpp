// "rpmind": the twin-needle propeller RPM indicator.
//
// Reads: the propeller speeds of engine 2 (lower needle) and engine 1 (upper
// needle) through the needles' source variables, in percent, which is what the
// dial is marked in (see sim_tokens::ENG1_PROP_RPM); a 12-point table places the
// percent on the dial.
#include "extanim/extanim.h"
#include "gauge_core/sim_tokens.h"

namespace {

// Percent marks of the dial, clockwise from 0 above and right of the pivot to
// 100 straight above it.
constexpr NONLINEARITY rpm_dial[] = {
    {{148, 53}, 0, 0},   {{166, 86}, 10, 0},  {{163, 122}, 20, 0}, {{141, 153}, 30, 0},
    {{108, 167}, 40, 0}, {{72, 162}, 50, 0},  {{43, 138}, 60, 0},  {{31, 104}, 70, 0},
    {{38, 67}, 80, 0},   {{63, 41}, 90, 0},   {{99, 31}, 100, 0},  {{134, 41}, 110, 0},
};

double rpm_percent(ELEMENT_NEEDLE* needle) { return needle->source_var.var_value; }
double glass_image(ELEMENT_ICON*) { return 0; }

// Drawn in tree order: dial, the fixed overlay on the dial, then the needles
// above both.

ELEMENT_ICON rpm_glass = icon(0x3204, {0, 0}, 1, glass_image, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE rpm_needle_700 = needle(0x3203, {100, 100}, {36, 6}, rpm_percent).source(sim_tokens::ENG1_PROP_RPM).table(rpm_dial);
ELEMENT_NEEDLE rpm_needle_708 = needle(0x3202, {100, 100}, {36, 6}, rpm_percent).source(sim_tokens::ENG2_PROP_RPM).table(rpm_dial);
ELEMENT_STATIC_IMAGE rpm_face =
    static_image(0x3200, {0, 0}).next(children<rpm_glass, rpm_needle_708, rpm_needle_700>);

}  // namespace

GAUGEHDR rpmind = gauge_header("rpmind", 95, &root<rpm_face>, nullptr, gauge_no_service);
