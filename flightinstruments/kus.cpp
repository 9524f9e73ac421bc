// "KUS_Ind": the airspeed indicator, 0..700 km/h of indicated airspeed, the
// first 100 km/h closed up at the start of the dial.
#include "flightinstruments/flightinstruments.h"
#include "flightinstruments/scales.h"

namespace {

using fi_scales::Mark;

constexpr PIXPOINT PIVOT{100, 100};
constexpr Mark KUS_MARKS[] = {
    {0, 0},     {100, 30},  {150, 55},  {200, 80},  {250, 105}, {300, 130}, {350, 155},
    {400, 180}, {450, 205}, {500, 230}, {550, 255}, {600, 280}, {650, 305}, {700, 330},
};
constexpr auto KUS_SCALE = fi_scales::table(PIVOT, 80, KUS_MARKS);

double airspeed(ELEMENT_NEEDLE*) { return fi_ias_kmh; }

ELEMENT_STATIC_IMAGE kus_glass = static_image(0xA101, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE kus_needle = needle(0xA102, PIVOT, {14, 5}, airspeed).table(KUS_SCALE.entries);
ELEMENT_STATIC_IMAGE kus_face = static_image(0xA100, {0, 0}).next(children<kus_needle, kus_glass>);

}  // namespace

GAUGEHDR gauge_KUS_Ind = gauge_header("KUS_Ind", 100, &root<kus_face>, nullptr, fi_gauge_callback);
