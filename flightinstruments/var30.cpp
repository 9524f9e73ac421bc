// "VAR_30": the variometer, +-30 m/s, zero at nine o'clock, climb upward; the
// first 10 m/s each way take the larger part of the dial.
#include "flightinstruments/flightinstruments.h"
#include "flightinstruments/scales.h"

namespace {

using fi_scales::Mark;

constexpr PIXPOINT PIVOT{100, 100};
constexpr Mark VAR_MARKS[] = {
    {-30, 105}, {-20, 140}, {-15, 165}, {-10, 190}, {-5, 225}, {-2, 250}, {0, 270},
    {2, 290},   {5, 315},   {10, 350},  {15, 375},  {20, 400}, {30, 435},
};
constexpr auto VAR_SCALE = fi_scales::table(PIVOT, 80, VAR_MARKS);

double vertical_speed(ELEMENT_NEEDLE*) { return fi_vario_ms; }

ELEMENT_STATIC_IMAGE var_glass = static_image(0xA301, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE var_needle = needle(0xA302, PIVOT, {14, 5}, vertical_speed).table(VAR_SCALE.entries);
ELEMENT_STATIC_IMAGE var_face = static_image(0xA300, {0, 0}).next(children<var_needle, var_glass>);

}  // namespace

GAUGEHDR gauge_VAR_30 = gauge_header("VAR_30", 100, &root<var_face>, nullptr, fi_gauge_callback);
