// Mach meter MACH_Indicator: the Mach number and the limit pointer on one scale.
// Both needles freeze while the host fails the instrument (failure key 3).
//
// Reads: m_ogr (Mach limit from the settings file); token 64 (Mach x 20480).
// Images: 0x9140 MACH_Indicator face, 0x9141 glass, 0x9142 Mach needle, 0x9143
// limit pointer.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"
#include "mainpanel/nav_core/navgau_state.h"

namespace {

constexpr double MACH_PER_UNIT = 4.8828125e-05;  // 1 / 20480
constexpr double MACH_MIN = 0.44;                // the scale covers one full turn
constexpr double MACH_MAX = 1.04;

constexpr PIXPOINT PIVOT{125, 125};
constexpr dial::Mark MACH_MARKS[] = {
    {0.44, 180}, {0.5, 201}, {0.55, 233}, {0.6, 263}, {0.65, 290}, {0.7, 320}, {0.75, 352},
    {0.8, 27},   {0.85, 57}, {0.9, 88},   {0.95, 120}, {1.0, 161}, {1.04, 180},
};
constexpr auto MACH_SCALE = dial::scale(PIVOT, MACH_MARKS);

constexpr FAILURE_RECORD MACH_FAILURES[] = {{3, FAIL_ACTION_FREEZE}, {0, 0}};

double mach_needle(ELEMENT_NEEDLE* n) {
    const double mach = n->source_var.var_value * MACH_PER_UNIT;
    if (mach < MACH_MIN) return MACH_MIN;
    if (mach > MACH_MAX) return MACH_MAX;
    return mach;
}

double limit_pointer(ELEMENT_NEEDLE*) { return m_ogr; }

ELEMENT_STATIC_IMAGE mach_glass = static_image(0x9141, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE mach_limit =
    needle(0x9143, PIVOT, {6, 90}, limit_pointer).table(MACH_SCALE.entries).failures(MACH_FAILURES);
ELEMENT_NEEDLE mach_hand =
    needle(0x9142, PIVOT, {6, 90}, mach_needle).source(sim_tokens::MACH).table(MACH_SCALE.entries).failures(MACH_FAILURES);
ELEMENT_STATIC_IMAGE mach_face = static_image(0x9140, {0, 0}).next(children<mach_hand, mach_limit, mach_glass>);

}  // namespace

constinit GAUGEHDR gauge_MACH_Indicator =
    gauge_header("MACH_Indicator", 100, &root<mach_face>, nullptr, gauge_no_service);
