// Outside air temperature indicator AmbTemp.
//
// Reads: token 350 (outside air temperature, degrees Celsius x 256).
// Images: 0x9380 AmbTemp face, 0x9381 glass, 0x9382 needle.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"

namespace {

// A token value of 2560 reads as 10 degrees Celsius.
constexpr double CELSIUS_PER_UNIT = 1.0 / 256.0;

constexpr PIXPOINT PIVOT{125, 125};
// The marks run clockwise from 257 degrees past 12 o'clock, so after 30 at 341 the scale carries
// on to 50 at 14.
constexpr dial::Mark TEMPERATURE_MARKS[] = {
    {-60, 257}, {-50, 265}, {-30, 283}, {-10, 299}, {10, 318}, {30, 341},
    {50, 14},   {70, 44},   {90, 61},   {110, 76},  {130, 90}, {150, 104},
};
// The table points lie 100 pixels from the same PIVOT the needle turns about, so the needle's
// angles come out as engraved.
constexpr auto TEMPERATURE_SCALE = dial::scale(PIVOT, TEMPERATURE_MARKS);

// Returns degrees Celsius, which the host looks up in TEMPERATURE_SCALE to find the angle.
double temperature_needle(ELEMENT_NEEDLE* n) { return n->source_var.var_value * CELSIUS_PER_UNIT; }

ELEMENT_STATIC_IMAGE amb_temp_glass = static_image(0x9381, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE amb_temp_needle =
    needle(0x9382, PIVOT, {6, 90}, temperature_needle).source(sim_tokens::OUTSIDE_TEMPERATURE).table(TEMPERATURE_SCALE.entries).rate(10);
ELEMENT_STATIC_IMAGE amb_temp_face = static_image(0x9380, {0, 0}).next(children<amb_temp_needle, amb_temp_glass>);

}  // namespace

constinit GAUGEHDR gauge_AmbTemp = gauge_header("AmbTemp", 100, &root<amb_temp_face>, nullptr, gauge_no_service);
