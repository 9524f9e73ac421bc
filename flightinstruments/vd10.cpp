// "VD_10": the barometric altimeter. Both needles read the one dial 0..10: the
// long needle hundreds of metres (one turn per 1000 m), the short one kilometres.
// The pressure setting shows in mm Hg in the window; the knob at the lower left
// sets it (left button 1 mm Hg a step, right button 0.1, both repeating).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flightinstruments/flightinstruments.h"
#include "flightinstruments/scales.h"

namespace {

using fi_scales::Mark;

constexpr PIXPOINT PIVOT{100, 100};
constexpr Mark VD_MARKS[] = {
    {0, 0},     {1, 36},    {2, 72},    {3, 108},   {4, 144}, {5, 180},
    {6, 216},   {7, 252},   {8, 288},   {9, 324},   {10, 360},
};
constexpr auto VD_SCALE = fi_scales::table(PIVOT, 80, VD_MARKS);
// the same marks where the short needle reaches
constexpr auto VD_KM_SCALE = fi_scales::table(PIVOT, 48, VD_MARKS);
constexpr double SETTING_MIN = 600, SETTING_MAX = 800;

// The needles turn on past 10 000 m and below zero as a real altimeter's do.
double turns(double value) { return value - 10.0 * std::floor(value / 10.0); }
double metres_needle(ELEMENT_NEEDLE*) { return turns(fi_altitude_m / 100.0); }
double kilometres_needle(ELEMENT_NEEDLE*) { return turns(fi_altitude_m / 1000.0); }
double knob(ELEMENT_NEEDLE*) { return fi_baro_setting_mmhg * 12.0; }
double setting_text(ELEMENT_STRING* e) {
    std::snprintf(e->string, sizeof e->string, "%5.1f", fi_baro_setting_mmhg);
    e->string[std::min<uint32_t>(e->max_string_length, GAUGE_STRING_CAPACITY)] = '\0';
    return fi_baro_setting_mmhg;
}

void set_by(double step) {
    fi_baro_seeded = true;  // a setting made by hand is never replaced by the seed
    const double v = std::round((fi_baro_setting_mmhg + step) * 10.0) / 10.0;
    fi_baro_setting_mmhg = std::clamp(v, SETTING_MIN, SETTING_MAX);
}
double knob_step(uint32_t flags) { return (flags & MOUSE_RIGHTSINGLE) ? 0.1 : 1.0; }
bool setting_down(PIXPOINT*, uint32_t flags) {
    set_by(-knob_step(flags));
    return true;
}
bool setting_up(PIXPOINT*, uint32_t flags) {
    set_by(knob_step(flags));
    return true;
}

ELEMENT_STRING vd_window =
    string_box({72, 62}, {56, 18}, 5, setting_text).colors(0x00FFFFFF, 0x00000000).font("Courier New", 700);
ELEMENT_NEEDLE vd_knob = needle(0xA203, {22, 178}, {16, 16}, knob);
ELEMENT_STATIC_IMAGE vd_glass = static_image(0xA201, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE vd_m_needle = needle(0xA202, PIVOT, {14, 4}, metres_needle).table(VD_SCALE.entries);
ELEMENT_NEEDLE vd_km_needle = needle(0xA204, PIVOT, {10, 6}, kilometres_needle).table(VD_KM_SCALE.entries);
ELEMENT_STATIC_IMAGE vd_face =
    static_image(0xA200, {0, 0}).next(children<vd_window, vd_knob, vd_m_needle, vd_km_needle, vd_glass>);

MOUSERECT vd_mouse[] = {
    mouse_parent(),
    mouse_child({2, 160, 20, 36}, CURSOR_DOWNARROW, MOUSE_LEFT_RIGHT_REPEAT, setting_down),
    mouse_child({22, 160, 20, 36}, CURSOR_UPARROW, MOUSE_LEFT_RIGHT_REPEAT, setting_up),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR gauge_VD_10 = gauge_header("VD_10", 100, &root<vd_face>, vd_mouse, fi_gauge_callback);
