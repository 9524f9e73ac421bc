// USH two-needle heading and bearing indicator: the course-system heading on its
// card, two bearing pointers (each switched between its radio compass and its
// KURS-MP receiver by USH_key_1 / USH_key_2) and the magnetic declination setting
// the course system adds for the true heading. The module declares USH_key_2
// twice, with the same behaviour; both switch the source of pointer 2.
//
// A pointer whose source is unpowered, or whose KURS-MP receiver hears no station,
// stays where it is.
//
// Owns: magvar_set, ush_src1, ush_src2.
// Reads: course_heading, dc_power, adf1_power, adf2_power, adf1_bearing,
// adf2_bearing, kursmp1_on, kursmp2_on, vor1_rel_bearing, vor2_rel_bearing,
// nav1_loc_flag, nav2_signal.
// Images: 0x8840 face, 0x8841 glass, 0x8842 declination scale, 0x8843 card,
// 0x8844 luminous card, 0x8845 pointer 1, 0x8846 pointer 2; the switches the
// shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double magvar_set = 0.0;
int ush_src1 = 1;
int ush_src2 = 1;

namespace {

constexpr double DECLINATION_LIMIT = 50.0;
constexpr int READOUT_UPDATES = 120;

double ush_pointer1 = 0.0;
double ush_pointer2 = 90.0;
double ush_card = 135.0;
int ush_readout_timer = 0;

constexpr int USH_READOUT = 5;  // face child: the declination read-out

void ush_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    ush_card = course_heading;
    if (ush_src1 == 1) {
        if (dc_power * adf1_power == 1) ush_pointer1 = adf1_bearing;
    } else {
        if (kursmp1_on * dc_power == 1 && nav1_loc_flag != 0) ush_pointer1 = vor1_rel_bearing;
    }
    if (ush_src2 == 1) {
        if (dc_power * adf2_power == 1) ush_pointer2 = adf2_bearing;
    } else {
        if (kursmp2_on * dc_power == 1 && nav2_signal != 0) ush_pointer2 = vor2_rel_bearing;
    }
    const bool shown = ush_readout_timer > 0;
    if (shown) --ush_readout_timer;
    dials::show(dials::face_child(gauge, USH_READOUT), shown);
}

double declination_scale(ELEMENT_SPRITE*) { return dials::card(magvar_set); }
double card(ELEMENT_SPRITE*) { return dials::card(ush_card); }
double pointer1(ELEMENT_NEEDLE*) { return ush_pointer1 - 90.0; }
double pointer2(ELEMENT_NEEDLE*) { return ush_pointer2 - 90.0; }
double declination_text(ELEMENT_STRING* e) {
    dials::text(e, "%3.1f", magvar_set);
    return magvar_set;
}

bool declination_down(PIXPOINT*, uint32_t) {
    magvar_set -= 0.5;
    if (!(magvar_set >= -DECLINATION_LIMIT)) magvar_set = -DECLINATION_LIMIT;
    ush_readout_timer = READOUT_UPDATES;
    return true;
}
bool declination_up(PIXPOINT*, uint32_t) {
    magvar_set += 0.5;
    if (!(magvar_set <= DECLINATION_LIMIT)) magvar_set = DECLINATION_LIMIT;
    ush_readout_timer = READOUT_UPDATES;
    return true;
}
bool declination_readout(PIXPOINT*, uint32_t) {
    ush_readout_timer = READOUT_UPDATES;
    return true;
}

// The declination scale is half size and turns counter-clockwise like the cards.
ELEMENT_SPRITE ush_declination = sprite(0x8842, {284, 284}, {128, 128}, declination_scale, dials::CARD_CCW).texture_scale(0.5f, 0.5f);
// The card turns counter-clockwise as the heading grows.
ELEMENT_SPRITE ush_card_plain = sprite(0x8843, {284, 284}, {200, 200}, card, dials::CARD_CCW);
ELEMENT_SPRITE ush_card_lit = sprite(0x8844, {284, 284}, {200, 200}, card, dials::CARD_CCW, DEFAULT_NEEDLE_FLAGS | IMAGE_USE_BRIGHT);
ELEMENT_NEEDLE ush_pointer1_el = needle(0x8845, {284, 284}, {10, 180}, pointer1).rate(10);
ELEMENT_NEEDLE ush_pointer2_el = needle(0x8846, {284, 284}, {10, 180}, pointer2).rate(10);
ELEMENT_STRING ush_declination_text =
    string_box({10, 270}, {70, 28}, 5, declination_text).colors(0x00FFFFFF, 0x00000000).font("Courier New", 700).hidden();
ELEMENT_STATIC_IMAGE ush_glass = static_image(0x8841, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE ush_face =
    static_image(0x8840, {0, 0})
        .next(children<ush_declination, ush_card_plain, ush_card_lit, ush_pointer1_el, ush_pointer2_el,
                       ush_declination_text, ush_glass>);
MOUSERECT ush_mouse[] = {
    mouse_parent(),
    mouse_child({416, 488, 50, 78}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, declination_down),
    mouse_child({466, 488, 50, 78}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, declination_up),
    mouse_child({0, 240, 80, 90}, CURSOR_HAND, MOUSE_LEFTSINGLE, declination_readout),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_USH = gauge_header("USH", 284, &root<ush_face>, ush_mouse, ush_callback);
constinit GAUGEHDR gauge_USH_key_1 =
    breaker::gauge<breaker::show<ush_src1>, breaker::toggle<ush_src1>>("USH_key_1", 12);
constinit GAUGEHDR gauge_USH_key_2 =
    breaker::gauge<breaker::show<ush_src2>, breaker::toggle<ush_src2>>("USH_key_2", 12);
constinit GAUGEHDR gauge_USH_key_2_b =
    breaker::gauge<breaker::show<ush_src2>, breaker::toggle<ush_src2>>("USH_key_2", 12);
