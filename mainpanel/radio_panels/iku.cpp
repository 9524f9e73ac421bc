// Course-bearing indicator IKU_1 and the relative bearings of the VOR and RSBN
// stations that it and the USH show.
//
// The card carries the course-system heading; pointer 1 shows, by the left
// selector, the RSBN beacon, ARK 1 or KURS-MP 1; pointer 2, by the right selector,
// ARK 2 or KURS-MP 2. A pointer whose source is unpowered, not tuned to its kind
// of beacon or hears no station stays where it is (an empty receiver reads
// declination 0 and would pass for either kind).
//
// The relative bearings are worked out in the navigation core's update
// (iku_update_relative_bearings), so the USH keeps showing live bearings while
// this indicator's window is closed.
//
// Owns: vor1_rel_bearing, vor2_rel_bearing, rsbn_rel_bearing.
// Reads: dc_power, host_heading, iku_heading, kursmp1_on, kursmp2_on, rsbn_on,
// adf1_power, adf2_power, adf1_bearing, adf2_bearing, nav1_kursmp_ok,
// nav2_kursmp_ok, nav2_rsbn_ok, nav1_loc_flag, nav2_signal.
// Images: 0x8140 face, 0x8141 glass, 0x8142 card, 0x8143 left knob, 0x8144 right
// knob, 0x8145 legend (5 images), 0x814A pointer 2, 0x814B pointer 1.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double vor1_rel_bearing = 0.0;
double vor2_rel_bearing = 0.0;
double rsbn_rel_bearing = 0.0;

namespace {

constexpr double DEGREES_PER_UNIT = 0.00549316;  // 16-bit host angles, 360 / 65536

MODULE_VAR nav1_bearing_token = token(sim_tokens::NAV1_RADIAL);  // receiver 1: bearing of the aircraft from the station
MODULE_VAR nav1_declination_token = token(sim_tokens::NAV1_DECLINATION);
MODULE_VAR nav2_bearing_token = token(sim_tokens::NAV2_RADIAL);  // receiver 2: bearing of the aircraft from the station
MODULE_VAR nav2_declination_token = token(sim_tokens::NAV2_DECLINATION);

// Selector positions and pointers.
int iku_sel1 = 0;  // pointer 1: 0 RSBN, 1 ARK 1, 2 KURS-MP 1
int iku_sel2 = 0;  // pointer 2: 0 ARK 2, 1 KURS-MP 2
double iku_pointer1 = 30.0;
double iku_pointer2 = 99.0;
double iku_card = 135.0;

// The station's bearing from the aircraft, relative to the nose: the host gives
// the aircraft's bearing from the station; less the station's declination it is
// true, half a turn round it points at the station.
double relative_bearing(MODULE_VAR& bearing_token, MODULE_VAR& declination_token) {
    double a = token_value(&bearing_token) * DEGREES_PER_UNIT;
    if (a < 0.0) a += 360.0;
    const double b = token_value(&declination_token) * DEGREES_PER_UNIT;
    const double q = dials::normalise_360(a - b);
    return dials::normalise_360(q - host_heading + 180.0);
}

void iku_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    iku_card = iku_heading;
    if (iku_sel1 == 0) {
        if (rsbn_on * dc_power == 1 && nav2_rsbn_ok == 1 && nav2_signal != 0) iku_pointer1 = rsbn_rel_bearing;
    } else if (iku_sel1 == 1) {
        if (adf1_power * dc_power == 1) iku_pointer1 = adf1_bearing;
    } else {
        if (dc_power * kursmp1_on == 1 && nav1_kursmp_ok == 1 && nav1_loc_flag != 0) iku_pointer1 = vor1_rel_bearing;
    }
    if (iku_sel2 == 0) {
        if (adf2_power * dc_power == 1) iku_pointer2 = adf2_bearing;
    } else {
        if (kursmp2_on * dc_power == 1 && nav2_kursmp_ok == 1 && nav2_signal != 0) iku_pointer2 = vor2_rel_bearing;
    }
}

// ---- elements
double card(ELEMENT_SPRITE*) { return dials::card(iku_card); }
double left_knob(ELEMENT_NEEDLE*) { return 45.0 * iku_sel1 - 45.0; }
double right_knob(ELEMENT_NEEDLE*) { return 45.0 * iku_sel2 - 45.0; }
double left_legend(ELEMENT_ICON*) {
    static constexpr int IMAGES[3] = {0, 1, 3};
    return iku_sel1 >= 0 && iku_sel1 <= 2 ? IMAGES[iku_sel1] : -1;
}
double right_legend(ELEMENT_ICON*) {
    static constexpr int IMAGES[2] = {2, 4};
    return iku_sel2 >= 0 && iku_sel2 <= 1 ? IMAGES[iku_sel2] : -1;
}
double pointer2(ELEMENT_NEEDLE*) { return iku_pointer2 - 90.0; }
double pointer1(ELEMENT_NEEDLE*) { return iku_pointer1 - 90.0; }

bool sel1_down(PIXPOINT*, uint32_t) {
    if (iku_sel1 > 0) --iku_sel1;
    return true;
}
bool sel1_up(PIXPOINT*, uint32_t) {
    if (iku_sel1 < 2) ++iku_sel1;
    return true;
}
bool sel2_down(PIXPOINT*, uint32_t) {
    if (iku_sel2 > 0) --iku_sel2;
    return true;
}
bool sel2_up(PIXPOINT*, uint32_t) {
    if (iku_sel2 < 1) ++iku_sel2;
    return true;
}

// The heading card turns counter-clockwise as the heading grows: the heading sits under the top index.
ELEMENT_SPRITE iku_card_el = sprite(0x8142, {150, 150}, {128, 128}, card, dials::CARD_CCW);
ELEMENT_NEEDLE iku_left_knob = needle(0x8143, {50, 282}, {16, 16}, left_knob);
ELEMENT_NEEDLE iku_right_knob = needle(0x8144, {255, 282}, {16, 16}, right_knob);
ELEMENT_ICON iku_left_legend = icon(0x8145, {20, 230}, 5, left_legend);
ELEMENT_ICON iku_right_legend = icon(0x8145, {225, 230}, 5, right_legend);
ELEMENT_NEEDLE iku_pointer2_el = needle(0x814A, {150, 150}, {10, 100}, pointer2).rate(8);
ELEMENT_NEEDLE iku_pointer1_el = needle(0x814B, {150, 150}, {10, 100}, pointer1).rate(8);
ELEMENT_STATIC_IMAGE iku_1_glass = static_image(0x8141, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE iku_1_face =
    static_image(0x8140, {0, 0})
        .next(children<iku_card_el, iku_left_knob, iku_right_knob, iku_left_legend, iku_right_legend, iku_pointer2_el,
                       iku_pointer1_el, iku_1_glass>);
MOUSERECT iku_1_mouse[] = {
    mouse_parent(),
    mouse_child({15, 260, 35, 45}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, sel1_down),
    mouse_child({50, 260, 35, 45}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, sel1_up),
    mouse_child({220, 260, 35, 45}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, sel2_down),
    mouse_child({255, 260, 35, 45}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, sel2_up),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

void iku_update_relative_bearings() {
    if (dc_power * kursmp1_on == 1) vor1_rel_bearing = relative_bearing(nav1_bearing_token, nav1_declination_token);
    const double q2 = relative_bearing(nav2_bearing_token, nav2_declination_token);
    if (kursmp2_on * dc_power == 1) vor2_rel_bearing = q2;
    if (rsbn_on * dc_power == 1) rsbn_rel_bearing = q2;
}

constinit GAUGEHDR gauge_IKU_1 = gauge_header("IKU_1", 120, &root<iku_1_face>, iku_1_mouse, iku_callback);
