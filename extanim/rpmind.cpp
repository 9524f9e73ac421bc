// "rpmind": the twin-needle propeller RPM indicator.
//
// Reads: tokens 708 (lower needle) and 700 (upper needle) through the needles'
// source variables. The host value is turned into dial units (percent) by
// -value / 12.45 and placed on the dial by a 12-point table.
#include "extanim/extanim.h"

namespace {

constexpr double RPM_DIAL_FACTOR = 0.08032128514056225;  // 1 / 12.45

// Percent marks of the dial, clockwise from 0 above and right of the pivot to
// 100 straight above it.
constexpr NONLINEARITY rpm_dial[] = {
    {{148, 53}, 0, 0},   {{166, 86}, 10, 0},  {{163, 122}, 20, 0}, {{141, 153}, 30, 0},
    {{108, 167}, 40, 0}, {{72, 162}, 50, 0},  {{43, 138}, 60, 0},  {{31, 104}, 70, 0},
    {{38, 67}, 80, 0},   {{63, 41}, 90, 0},   {{99, 31}, 100, 0},  {{134, 41}, 110, 0},
};

double rpm_percent(ELEMENT_NEEDLE* needle) { return -needle->source_var.var_value * RPM_DIAL_FACTOR; }
double glass_image(ELEMENT_ICON*) { return 0; }

// Drawn in tree order: dial, the fixed overlay on the dial, then the needles
// above both.

ELEMENT_ICON rpm_glass = icon(0x3204, {0, 0}, 1, glass_image, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE rpm_needle_700 = needle(0x3203, {100, 100}, {36, 6}, rpm_percent).source(700).table(rpm_dial);
ELEMENT_NEEDLE rpm_needle_708 = needle(0x3202, {100, 100}, {36, 6}, rpm_percent).source(708).table(rpm_dial);
ELEMENT_STATIC_IMAGE rpm_face =
    static_image(0x3200, {0, 0}).next(children<rpm_glass, rpm_needle_708, rpm_needle_700>);

}  // namespace

GAUGEHDR rpmind = gauge_header("rpmind", 95, &root<rpm_face>, nullptr, gauge_no_service);
