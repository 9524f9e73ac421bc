// Exhaust gas temperature indicators ITG_1_Eng1 and ITG_1_Eng2. The scale starts
// at 180 degrees Celsius: colder gas holds the needle there.
//
// Reads: tokens 631 (engine 1) and 650 (engine 2), Rankine.
// Images: 0x93C0 ITG_1_Eng1 face, 0x93C1 glass, 0x93C2 needle; 0x9400 ITG_1_Eng2
// face, 0x9401 glass, 0x9402 needle.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"

namespace {

constexpr double CELSIUS_PER_RANKINE = 0.556;
constexpr double CELSIUS_OFFSET = -273.0;
constexpr double EGT_MIN = 180.0;
constexpr double EGT_MAX = 1100.0;

constexpr PIXPOINT PIVOT{125, 125};
constexpr dial::Mark EGT_MARKS[] = {
    {0, 193}, {200, 245}, {400, 295}, {600, 347}, {800, 40}, {1000, 96}, {1100, 115},
};
constexpr auto EGT_SCALE = dial::scale(PIVOT, EGT_MARKS);

double egt_needle(ELEMENT_NEEDLE* n) {
    const double t = n->source_var.var_value * CELSIUS_PER_RANKINE + CELSIUS_OFFSET;
    if (!(t > EGT_MIN)) return EGT_MIN;
    return t > EGT_MAX ? EGT_MAX : t;
}

// ---- ITG_1_Eng1
ELEMENT_STATIC_IMAGE itg_1_eng1_glass = static_image(0x93C1, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE itg_1_eng1_needle = needle(0x93C2, PIVOT, {6, 90}, egt_needle).source(sim_tokens::ENG1_EGT).table(EGT_SCALE.entries);
ELEMENT_STATIC_IMAGE itg_1_eng1_face =
    static_image(0x93C0, {0, 0}).next(children<itg_1_eng1_needle, itg_1_eng1_glass>);

// ---- ITG_1_Eng2
ELEMENT_STATIC_IMAGE itg_1_eng2_glass = static_image(0x9401, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE itg_1_eng2_needle = needle(0x9402, PIVOT, {6, 90}, egt_needle).source(sim_tokens::ENG2_EGT).table(EGT_SCALE.entries);
ELEMENT_STATIC_IMAGE itg_1_eng2_face =
    static_image(0x9400, {0, 0}).next(children<itg_1_eng2_needle, itg_1_eng2_glass>);

}  // namespace

constinit GAUGEHDR gauge_ITG_1_Eng1 = gauge_header("ITG_1_Eng1", 100, &root<itg_1_eng1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_ITG_1_Eng2 = gauge_header("ITG_1_Eng2", 100, &root<itg_1_eng2_face>, nullptr, gauge_no_service);
