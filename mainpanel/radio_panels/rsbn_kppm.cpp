// Command flight instrument RSBN_KPPM and its source selectors KPPM_Key and
// KPPM_Key_mini (both show and move the same selector).
//
// The selector decides which receiver feeds the KPPM's bars and flags and whether
// navigation receiver 2 serves the RSBN (positions 0..2) or KURS-MP 2 (3, 4):
//
//   position  needle  feeds the KPPM     rsbn_on          kursmp2_on
//   0, 1      -45/-22.5  RSBN computer   rsbn_power_sw    0
//   2         0       KURS-MP 1          rsbn_power_sw    0
//   3         22.5    KURS-MP 1          0                kursmp_power_sw
//   4         45      KURS-MP 2          0                kursmp_power_sw
//
// A selector writes the receiver ownership on every update while it is drawn and
// at once when it is moved. The KPPM takes its deviations from the selector's
// position itself, so its bars keep moving when the selector's window is closed.
//
// Owns: kppm_selector, kppm_rsbn_sel, kppm_kursmp1_sel, kppm_kursmp2_sel,
// kppm_dev_lat, kppm_dev_vert, kppm_set_course, kppm_fine, kppm_course_flag,
// kppm_glide_flag; with the breakers: rsbn_on, kursmp2_on.
// Reads: dc_power, rsbn_power_sw, kursmp_power_sw, kursmp1_on, rsbn_steer_on,
// rsbn_landing, rsbn_dev_lat, rsbn_dev_vert, kursmp1/2_loc_dev, kursmp1/2_gs_dev,
// nav1/2_rsbn_ok, nav1/2_kursmp_ok, nav1_loc_flag, nav1_gs_flag, nav2_signal,
// nav2_gs_flag, true_heading.
// Images: RSBN_KPPM 0x8480 face, 0x8481 glass, 0x8482 glide flag, 0x8483 course
// flag, 0x8484 vertical bar, 0x8485 sensitive lateral bar, 0x8486 lateral bar,
// 0x8487 course card, 0x8488 course pointer; KPPM_Key 0x84C0 face, 0x84C1 needle,
// 0x84C2 its shadow, 0x84C3..0x84C6 receiver lamps (1 course, 1 glide, 2 course,
// 2 glide); KPPM_Key_mini the same from 0x8500.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int kppm_selector = 0;
int kppm_rsbn_sel = 1;
int kppm_kursmp1_sel = 0;
int kppm_kursmp2_sel = 0;
double kppm_dev_lat = 0.0;
double kppm_dev_vert = 0.0;
double kppm_set_course = 0.0;
int kppm_fine = 0;
int kppm_course_flag = 1;
int kppm_glide_flag = 1;

namespace {

constexpr int SELECTOR_MAX = 4;
// Panel windows of the KPPM_Key_mini layouts: the RSBN layout (window 12700) on
// positions 1 and 3, the standard one (12600) otherwise.
constexpr uint32_t WINDOW_RSBN_LAYOUT = 12700;
constexpr uint32_t WINDOW_STANDARD_LAYOUT = 12600;
constexpr uint32_t WINDOW_OTHER_1 = 11700;
constexpr uint32_t WINDOW_OTHER_2 = 11800;

int position() {
    if (kppm_selector < 0) return 0;
    if (kppm_selector > SELECTOR_MAX) return SELECTOR_MAX;
    return kppm_selector;
}

// The selector table, for everything but the deviations.
void apply_selector() {
    const int p = position();
    kppm_rsbn_sel = p <= 1 ? 1 : 0;
    kppm_kursmp1_sel = p == 2 || p == 3 ? 1 : 0;
    kppm_kursmp2_sel = p == 4 ? 1 : 0;
    rsbn_on = p <= 2 ? rsbn_power_sw : 0;
    kursmp2_on = p <= 2 ? 0 : kursmp_power_sw;
}

// The KPPM's deviations from the receiver the selector feeds it with.
void kppm_deviations() {
    const int p = position();
    if (p <= 1) {
        kppm_dev_lat = nav2_rsbn_ok * rsbn_dev_lat;
        kppm_dev_vert = nav2_rsbn_ok * rsbn_dev_vert;
    } else if (p <= 3) {
        kppm_dev_lat = nav1_kursmp_ok * kursmp1_loc_dev;
        kppm_dev_vert = nav1_kursmp_ok * kursmp1_gs_dev;
    } else {
        kppm_dev_lat = nav2_kursmp_ok * kursmp2_loc_dev;
        kppm_dev_vert = nav2_kursmp_ok * kursmp2_gs_dev;
    }
}

// ---------------------------------------------------------------- KPPM_Key, KPPM_Key_mini

void selector_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    apply_selector();
    kppm_deviations();
}

bool selector_up(PIXPOINT*, uint32_t) {
    if (kppm_selector < SELECTOR_MAX) ++kppm_selector;
    apply_selector();
    return true;
}
bool selector_down(PIXPOINT*, uint32_t) {
    if (kppm_selector > 0) --kppm_selector;
    apply_selector();
    return true;
}

// The small selector also brings up the panel layout of its position.
void switch_layout() {
    const int p = position();
    if (p == 1 || p == 3) {
        trigger_key_event(sim_events::PANEL_WINDOW_OPEN, WINDOW_RSBN_LAYOUT);
        trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_STANDARD_LAYOUT);
        trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_OTHER_1);
        trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_OTHER_2);
    } else {
        trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_RSBN_LAYOUT);
        trigger_key_event(sim_events::PANEL_WINDOW_OPEN, WINDOW_STANDARD_LAYOUT);
    }
}
bool mini_up(PIXPOINT* point, uint32_t flags) {
    selector_up(point, flags);
    switch_layout();
    return true;
}
bool mini_down(PIXPOINT* point, uint32_t flags) {
    selector_down(point, flags);
    switch_layout();
    return true;
}

double selector_needle(ELEMENT_NEEDLE*) { return 22.5 * position() - 45.0; }

int kursmp_powered() { return dc_power * kursmp_power_sw; }
double rx1_course_lamp(ELEMENT_ICON*) {
    return (nav1_loc_flag == 0 && kursmp_powered() == 1) || nav1_kursmp_ok == 0 ? 0 : -1;
}
double rx1_glide_lamp(ELEMENT_ICON*) {
    return (nav1_gs_flag == 0 && kursmp_powered() == 1) || nav1_kursmp_ok == 0 ? 0 : -1;
}
double rx2_course_lamp(ELEMENT_ICON*) {
    return (nav2_signal == 0 && kursmp_powered() == 1) || nav2_kursmp_ok == 0 || (kursmp2_on == 0 && kursmp_powered() == 1)
               ? 0
               : -1;
}
double rx2_glide_lamp(ELEMENT_ICON*) {
    return (nav2_gs_flag == 0 && kursmp_powered() == 1) || nav2_kursmp_ok == 0 || (kursmp2_on == 0 && kursmp_powered() == 1)
               ? 0
               : -1;
}

template <uint32_t Base, int MouseY, MouseCallback Up, MouseCallback Down>
struct Selector {
    static inline ELEMENT_NEEDLE shadow = needle(Base + 2, {150, 150}, {20, 20}, selector_needle);
    static inline ELEMENT_NEEDLE knob = needle(Base + 1, {150, 150}, {20, 20}, selector_needle);
    static inline ELEMENT_ICON rx1_course = icon(Base + 3, {30, 30}, 1, rx1_course_lamp, LIT_FLAGS);
    static inline ELEMENT_ICON rx1_glide = icon(Base + 4, {30, 60}, 1, rx1_glide_lamp, LIT_FLAGS);
    static inline ELEMENT_ICON rx2_course = icon(Base + 5, {240, 30}, 1, rx2_course_lamp, LIT_FLAGS);
    static inline ELEMENT_ICON rx2_glide = icon(Base + 6, {240, 60}, 1, rx2_glide_lamp, LIT_FLAGS);
    static inline ELEMENT_HEADER* face_children[] = {&shadow.header,     &knob.header,       &rx1_course.header,
                                                     &rx1_glide.header,  &rx2_course.header, &rx2_glide.header,
                                                     nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(Base, {0, 0}).next(face_children);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({129, MouseY, 40, 65}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, Up),
        mouse_child({89, MouseY, 40, 65}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, Down),
        mouse_end_parent(),
        mouse_end(),
    };
};
using Key = Selector<0x84C0, 180, selector_up, selector_down>;
using KeyMini = Selector<0x8500, 80, mini_up, mini_down>;

// ---------------------------------------------------------------- RSBN_KPPM

// Course copy shown by the card and pointer.
double kppm_course_shown = 0.0;

// Face children whose hide flags the gauge callback sets.
constexpr int KPPM_SENSITIVE_BAR = 3;
constexpr int KPPM_NORMAL_BAR = 4;

void kppm_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    kppm_deviations();

    const bool rsbn_course = kppm_rsbn_sel == 1 && nav2_signal != 0 && rsbn_steer_on == 1 && rsbn_on == 1 && nav2_rsbn_ok == 1;
    const bool rsbn_glide = kppm_rsbn_sel == 1 && nav2_gs_flag == 1 && rsbn_steer_on == 1 && rsbn_on == 1 && nav2_rsbn_ok == 1;
    const bool k1_course = kppm_kursmp1_sel == 1 && kursmp1_on == 1 && nav1_loc_flag != 0 && nav1_kursmp_ok == 1;
    const bool k1_glide = kppm_kursmp1_sel == 1 && kursmp1_on == 1 && nav1_gs_flag == 1 && nav1_kursmp_ok == 1;
    const bool k2_course = kppm_kursmp2_sel == 1 && kursmp2_on == 1 && nav2_signal != 0 && nav2_kursmp_ok == 1;
    const bool k2_glide = kppm_kursmp2_sel == 1 && kursmp2_on == 1 && nav2_gs_flag == 1 && nav2_kursmp_ok == 1;
    kppm_course_flag = rsbn_course || k1_course || k2_course ? 0 : 1;
    kppm_glide_flag = rsbn_glide || k1_glide || k2_glide ? 0 : 1;

    kppm_course_shown = kppm_set_course;

    const bool sensitive = rsbn_landing == 0 && kppm_fine == 1 && kppm_rsbn_sel == 1;
    dials::show(dials::face_child(gauge, KPPM_SENSITIVE_BAR), sensitive);
    dials::show(dials::face_child(gauge, KPPM_NORMAL_BAR), !sensitive);
}

double glide_flag(ELEMENT_ICON*) { return kppm_glide_flag == 1 ? 0 : -1; }
double course_flag(ELEMENT_ICON*) { return kppm_course_flag == 1 ? 0 : -1; }
// Bars: full scale is 100 either way, positive = the course lies to the right / the
// glide path above; the vertical bar is held there too (a host
// needle beyond its full scale must not push the bar off the dial).
double vertical_bar(ELEMENT_SLIDER*) { return limit_abs(kppm_dev_vert, 100.0); }
double sensitive_bar(ELEMENT_SLIDER*) { return limit_abs(kppm_dev_lat * 5.0, 100.0); }
double normal_bar(ELEMENT_SLIDER*) { return limit_abs(kppm_dev_lat, 100.0); }
double course_card(ELEMENT_SPRITE*) { return dials::card(kppm_course_shown); }
double course_pointer(ELEMENT_NEEDLE*) { return dials::normalise_360(true_heading - kppm_course_shown - 90.0); }

bool course_up(PIXPOINT*, uint32_t) {
    kppm_set_course += 1.0;
    if (kppm_set_course > 360.0) kppm_set_course -= 360.0;
    return true;
}
bool course_down(PIXPOINT*, uint32_t) {
    kppm_set_course -= 1.0;
    if (kppm_set_course < 0.0) kppm_set_course += 360.0;
    return true;
}
bool fine_toggle(PIXPOINT*, uint32_t) {
    kppm_fine = kppm_fine != 0 ? 0 : 1;
    return true;
}

ELEMENT_ICON kppm_glide_flag_el = icon(0x8482, {40, 200}, 1, glide_flag);
ELEMENT_ICON kppm_course_flag_el = icon(0x8483, {40, 90}, 1, course_flag);
// The glide bar moves up (towards smaller y) as the glide path rises above the
// aircraft: a positive deviation (fly up) takes a negative pixel scale.
ELEMENT_SLIDER kppm_vertical_bar = slider(0x8484, {40, 148}, 0, nullptr, -0.5, vertical_bar);
ELEMENT_SLIDER kppm_sensitive_bar = slider(0x8485, {148, 40}, 0.5, sensitive_bar, 0, nullptr).hidden();
ELEMENT_SLIDER kppm_normal_bar = slider(0x8486, {148, 40}, 0.5, normal_bar, 0, nullptr);
// The course card turns counter-clockwise as the set course grows.
ELEMENT_SPRITE kppm_course_card = sprite(0x8487, {150, 150}, {128, 128}, course_card, dials::CARD_CCW);
ELEMENT_NEEDLE kppm_course_pointer = needle(0x8488, {150, 150}, {6, 100}, course_pointer);
ELEMENT_STATIC_IMAGE rsbn_kppm_glass = static_image(0x8481, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_kppm_face =
    static_image(0x8480, {0, 0})
        .next(children<kppm_glide_flag_el, kppm_course_flag_el, kppm_vertical_bar, kppm_sensitive_bar, kppm_normal_bar,
                       kppm_course_card, kppm_course_pointer, rsbn_kppm_glass>);
MOUSERECT rsbn_kppm_mouse[] = {
    mouse_parent(),
    mouse_child({156, 159, 18, 35}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_up),
    mouse_child({174, 159, 18, 35}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_down),
    mouse_child({80, 80, 40, 40}, CURSOR_HAND, MOUSE_LEFTSINGLE, fine_toggle),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_RSBN_KPPM = gauge_header("RSBN_KPPM", 150, &root<rsbn_kppm_face>, rsbn_kppm_mouse, kppm_callback);
constinit GAUGEHDR gauge_KPPM_Key = gauge_header("KPPM_Key", 150, &root<Key::face>, Key::mouse, selector_callback);
constinit GAUGEHDR gauge_KPPM_Key_mini =
    gauge_header("KPPM_Key_mini", 150, &root<KeyMini::face>, KeyMini::mouse, selector_callback);
