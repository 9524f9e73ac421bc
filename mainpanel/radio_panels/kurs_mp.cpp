// KURS-MP VOR/ILS receivers: the frequency and course panel KURS_MP_Pult, the
// course selectors KURS_MP_OBI_1 and KURS_MP_OBI_2 with their to/from flags, the
// marker lamp OmiLamp and the system's breaker AZS_KURS_MP.
//
// The frequencies are the navigation core's input (it tunes the host's receivers);
// the courses live in the host: every gauge that shows one re-reads it each update
// and every course knob sends the new course to the host. The knobs count 1..360
// (0 - 1 gives 359, 359 + 1 gives 360), and 360 is sent to the host as 0, the
// same course in the host's 0..359.
//
// Owns: nav1_freq_set, nav2_freq_set, obs1_set, obs2_set, kursmp_power_sw,
// kursmp1_on, kursmp2_on (receiver 2 with the RSBN breaker and the KPPM selector).
// Reads: rsbn_on, dc_power, nav1_digits, nav2_digits, nav1_loc_flag, nav2_signal,
// nav1_kursmp_ok, nav2_kursmp_ok.
// Images: KURS_MP_Pult 0x8640 face, 0x8641 digit drum; KURS_MP_OBI_1 0x8680 face,
// 0x8681 glass, 0x8682 "to" flag, 0x8683 "from" flag, 0x8684 digit drum;
// KURS_MP_OBI_2 the same from 0x86C0; OmiLamp 0x8700 face, 0x8701 lamp;
// AZS_KURS_MP the shared breaker pictures.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int nav1_freq_set = 1050;
int nav2_freq_set = 1390;
int obs1_set = 0;
int obs2_set = 0;
int kursmp_power_sw = 0;
int kursmp1_on = 0;
int kursmp2_on = 0;

namespace {

MODULE_VAR obs1_token = token(sim_tokens::NAV1_OBS);
MODULE_VAR obs2_token = token(sim_tokens::NAV2_OBS);

void read_courses_1() { obs1_set = trunc_i32(token_value(&obs1_token)); }
void read_courses_2() { obs2_set = trunc_i32(token_value(&obs2_token)); }

// ---- frequency knobs of KURS_MP_Pult (800..1795: 108.00..117.95 MHz)
template <int& F, int Step>
bool freq_knob(PIXPOINT*, uint32_t) {
    if constexpr (Step == -100) {
        if (F > 899) F -= 100;
    } else if constexpr (Step == 100) {
        if (F < 1696) F += 100;
    } else if constexpr (Step == -5) {
        if (F > 800) F -= 5;
    } else {
        if (F < 1791) F += 5;
    }
    return true;
}

// ---- course knobs: wrap, then tell the host
template <int& Course, uint32_t Event, int Step>
bool course_knob(PIXPOINT*, uint32_t) {
    int c = Course + Step;
    if (c < 0) c += 360;
    if (c > 360) c -= 360;
    if (c < 0 || c > 360) c = ((c % 360) + 360) % 360;  // a host value far out of range
    Course = c;
    trigger_key_event(Event, static_cast<uint32_t>(c % 360));
    return true;
}

// ---- drums
template <int* Digits, int I>
double freq_drum(ELEMENT_MOVING_IMAGE*) { return Digits[I] * 100.0; }
template <int& Course, int Place>
double course_drum(ELEMENT_MOVING_IMAGE*) { return dials::drum(Course, Place); }

// ---------------------------------------------------------------- KURS_MP_Pult

void kurs_mp_pult_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    read_courses_1();
    read_courses_2();
}

constexpr int DRUM_PITCH = 14;
template <int* Digits, int X, int Y>
struct FreqDrums {
    static inline ELEMENT_MOVING_IMAGE d0 = moving_image(0x8641, {X, Y}, 0, 0, nullptr, 0, 1000, freq_drum<Digits, 0>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d1 = moving_image(0x8641, {X + DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, freq_drum<Digits, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d2 = moving_image(0x8641, {X + 2 * DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, freq_drum<Digits, 2>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d3 = moving_image(0x8641, {X + 3 * DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, freq_drum<Digits, 3>, GLASS_FLAGS);
};
template <int& Course, uint32_t Resource, int X, int Y>
struct CourseDrums {
    static inline ELEMENT_MOVING_IMAGE d2 = moving_image(Resource, {X, Y}, 0, 0, nullptr, 0, 1000, course_drum<Course, 2>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d1 = moving_image(Resource, {X + DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, course_drum<Course, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d0 = moving_image(Resource, {X + 2 * DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, course_drum<Course, 0>, GLASS_FLAGS);
};

using Freq1 = FreqDrums<nav1_digits, 55, 10>;
using Freq2 = FreqDrums<nav2_digits, 55, 87>;
using PultCourse1 = CourseDrums<obs1_set, 0x8641, 198, 10>;
using PultCourse2 = CourseDrums<obs2_set, 0x8641, 198, 87>;

ELEMENT_HEADER* kurs_mp_pult_children[] = {
    &Freq1::d0.header,       &Freq1::d1.header,       &Freq1::d2.header, &Freq1::d3.header,
    &Freq2::d0.header,       &Freq2::d1.header,       &Freq2::d2.header, &Freq2::d3.header,
    &PultCourse1::d2.header, &PultCourse1::d1.header, &PultCourse1::d0.header,
    &PultCourse2::d2.header, &PultCourse2::d1.header, &PultCourse2::d0.header,
    nullptr,
};
ELEMENT_STATIC_IMAGE kurs_mp_pult_face = static_image(0x8640, {0, 0}).next(kurs_mp_pult_children);
MOUSERECT kurs_mp_pult_mouse[] = {
    mouse_parent(),
    mouse_child({41, 31, 28, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, freq_knob<nav1_freq_set, -100>),
    mouse_child({69, 31, 28, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, freq_knob<nav1_freq_set, 100>),
    mouse_child({97, 31, 28, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, freq_knob<nav1_freq_set, -5>),
    mouse_child({125, 31, 28, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, freq_knob<nav1_freq_set, 5>),
    mouse_child({41, 108, 28, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, freq_knob<nav2_freq_set, -100>),
    mouse_child({69, 108, 28, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, freq_knob<nav2_freq_set, 100>),
    mouse_child({97, 108, 28, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, freq_knob<nav2_freq_set, -5>),
    mouse_child({125, 108, 28, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, freq_knob<nav2_freq_set, 5>),
    mouse_child({176, 31, 42, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_knob<obs1_set, sim_events::NAV1_OBS_SET, -1>),
    mouse_child({219, 31, 42, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_knob<obs1_set, sim_events::NAV1_OBS_SET, 1>),
    mouse_child({176, 108, 42, 28}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_knob<obs2_set, sim_events::NAV2_OBS_SET, -1>),
    mouse_child({219, 108, 42, 28}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_knob<obs2_set, sim_events::NAV2_OBS_SET, 1>),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- KURS_MP_OBI_1, KURS_MP_OBI_2

// The host's course-signal flag is 1 flying to the station, 2 flying from it.
template <int& On, int& Flag, int& KursMpOk, int Wanted>
double to_from_flag(ELEMENT_ICON*) {
    return dc_power * On * Flag == Wanted && KursMpOk == 1 ? 0 : -1;
}

template <int N>
void obi_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if constexpr (N == 1)
        read_courses_1();
    else
        read_courses_2();
}

template <int& Course, uint32_t Event, uint32_t Base, int& On, int& Flag, int& KursMpOk>
struct Obi {
    using Drums = CourseDrums<Course, Base + 4, 100, 40>;
    static inline ELEMENT_ICON to_flag = icon(Base + 2, {60, 90}, 1, to_from_flag<On, Flag, KursMpOk, 1>);
    static inline ELEMENT_ICON from_flag = icon(Base + 3, {60, 90}, 1, to_from_flag<On, Flag, KursMpOk, 2>);
    static inline ELEMENT_STATIC_IMAGE glass = static_image(Base + 1, {0, 0}, GLASS_FLAGS);
    static inline ELEMENT_HEADER* face_children[] = {&Drums::d2.header,   &Drums::d1.header,     &Drums::d0.header,
                                                     &to_flag.header,     &from_flag.header,     &glass.header,
                                                     nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(Base, {0, 0}).next(face_children);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({184, 140, 40, 60}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_knob<Course, Event, 1>),
        mouse_child({67, 132, 45, 40}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_knob<Course, Event, 10>),
        mouse_child({144, 140, 40, 60}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_knob<Course, Event, -1>),
        mouse_child({22, 132, 45, 40}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_knob<Course, Event, -10>),
        mouse_end_parent(),
        mouse_end(),
    };
};
using Obi1 = Obi<obs1_set, sim_events::NAV1_OBS_SET, 0x8680, kursmp1_on, nav1_loc_flag, nav1_kursmp_ok>;
using Obi2 = Obi<obs2_set, sim_events::NAV2_OBS_SET, 0x86C0, kursmp2_on, nav2_signal, nav2_kursmp_ok>;

// ---------------------------------------------------------------- OmiLamp

// Lit over a marker beacon while the KURS-MP is powered.
double marker_lamp(ELEMENT_ICON* e) {
    if (e->source_var.var_value == 0.0) return -1;
    return dc_power * kursmp_power_sw - 1;
}
ELEMENT_ICON omi_lamp = icon(0x8701, {0, 0}, 1, marker_lamp, LIT_FLAGS).source(sim_tokens::MARKER);
ELEMENT_STATIC_IMAGE omi_lamp_face = static_image(0x8700, {0, 0}).next(children<omi_lamp>);

// ---- AZS_KURS_MP: receiver 1 follows the breaker; receiver 2 only while the RSBN
// does not hold it.
bool azs_kurs_mp_click(PIXPOINT*, uint32_t) {
    kursmp_power_sw = breaker::flipped(kursmp_power_sw);
    kursmp1_on = kursmp_power_sw;
    kursmp2_on = kursmp_power_sw * (rsbn_on == 0 ? 1 : 0);
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_AZS_KURS_MP =
    breaker::gauge<breaker::show<kursmp_power_sw>, azs_kurs_mp_click>("AZS_KURS_MP", 17);
constinit GAUGEHDR gauge_KURS_MP_Pult =
    gauge_header("KURS_MP_Pult", 115, &root<kurs_mp_pult_face>, kurs_mp_pult_mouse, kurs_mp_pult_callback);
constinit GAUGEHDR gauge_KURS_MP_OBI_1 = gauge_header("KURS_MP_OBI_1", 75, &root<Obi1::face>, Obi1::mouse, obi_callback<1>);
constinit GAUGEHDR gauge_KURS_MP_OBI_2 = gauge_header("KURS_MP_OBI_2", 75, &root<Obi2::face>, Obi2::mouse, obi_callback<2>);
constinit GAUGEHDR gauge_OmiLamp = gauge_header("OmiLamp", 30, &root<omi_lamp_face>, nullptr, gauge_no_service);
