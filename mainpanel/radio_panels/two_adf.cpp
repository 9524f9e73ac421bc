// ARK radio compasses of the main panel: the control panels Two_ADF_1_Pult and
// Two_ADF_2_Pult, the dual bearing indicator Two_ADF_IND and the breakers
// AZS_ADF_1 and AZS_ADF_2. The panels only set frequencies and switches; the
// navigation core tunes the host's receiver and computes the bearings.
//
// Each panel holds two preset frequency sets (hundreds H 1..16, tens T 0..9,
// units-and-half U 0..95 in steps of 5, so a set reads H x 100 + T x 10 + U / 10
// kHz) and a selector. The tuning value of the active set is worked out when a
// knob or the selector moves, so the core tunes the right frequency whether or
// not the panel's window is open; the load-time values are those of the panels'
// initial sets.
//
// Owns: adf1_power, adf2_power, adf1_freq, adf2_freq, adf1_key_alt, adf2_key_alt.
// Reads: dc_power, adf1_bearing, adf2_bearing; adds a quarter turn to adf_needle[0].
// Images: 0x8000 Two_ADF_IND face, 0x8001 overlay, 0x8002 pointer 1, 0x8003 pointer 2;
// Two_ADF_1_Pult 0x8040 face, 0x8041 set lamp, 0x8042 set switch (2 images),
// 0x8044 H drum, 0x8045 T drum, 0x8046 U drum; Two_ADF_2_Pult the same from 0x8080;
// the breakers the shared breaker pictures.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

// One preset frequency set.
struct FreqSet {
    int h;  // hundreds of kHz, 1..16
    int t;  // tens, 0..9
    int u;  // units x 10 + 5 for the half kHz, 0..95 in steps of 5
};

// The panel of one compass: two sets (0 left, 1 right) and the set selector.
struct ArkPanel {
    FreqSet set[2];
    int adf_set_selector;  // 0 left set active, 1 right
};

// BCD16 word of a set for the host's tuning event: the hundreds' last digit,
// tens, units, tenths.
constexpr int set_bcd(const FreqSet& s) {
    return ((s.h % 10) << 12) | (s.t << 8) | ((s.u / 10) << 4) | (s.u % 10);
}
// Sets of 1000 kHz and more tune with the upper-range event.
constexpr int set_key_alt(const FreqSet& s) { return s.h > 9 ? 0x100 : 0; }

// ARK 1 starts at 414.0 (left) and 200.0 kHz (right), ARK 2 at 364.0 and 410.0 kHz.
constexpr ArkPanel ARK1_INITIAL{{{4, 1, 40}, {2, 0, 0}}, 0};
constexpr ArkPanel ARK2_INITIAL{{{3, 6, 40}, {4, 1, 0}}, 0};

ArkPanel ark[2] = {ARK1_INITIAL, ARK2_INITIAL};

}  // namespace

int adf1_power = 0;
int adf2_power = 0;
int adf1_freq = set_bcd(ARK1_INITIAL.set[0]);
int adf2_freq = set_bcd(ARK2_INITIAL.set[0]);
int adf1_key_alt = set_key_alt(ARK1_INITIAL.set[0]);
int adf2_key_alt = set_key_alt(ARK2_INITIAL.set[0]);

namespace {

constexpr int ARK1 = 0;
constexpr int ARK2 = 1;

int& freq_of(int n) { return n == ARK1 ? adf1_freq : adf2_freq; }
int& key_alt_of(int n) { return n == ARK1 ? adf1_key_alt : adf2_key_alt; }
int breaker_of(int n) { return n == ARK1 ? adf1_power : adf2_power; }

void publish(int n) {
    const FreqSet& s = ark[n].set[ark[n].adf_set_selector != 0 ? 1 : 0];
    freq_of(n) = set_bcd(s);
    key_alt_of(n) = set_key_alt(s);
}

// Knob steps, each wrapping round its range.
enum Digit { H, T, U };
template <int N, int Set, Digit D, int Step>
bool knob(PIXPOINT*, uint32_t) {
    FreqSet& s = ark[N].set[Set];
    if constexpr (D == H) {
        s.h += Step;
        if (s.h > 16) s.h = 1;
        if (s.h < 1) s.h = 16;
    } else if constexpr (D == T) {
        s.t += Step;
        if (s.t > 9) s.t = 0;
        if (s.t < 0) s.t = 9;
    } else {
        s.u += Step;
        if (s.u > 95) s.u = 0;
        if (s.u < 0) s.u = 95;
    }
    publish(N);
    return true;
}

template <int N>
bool selector_click(PIXPOINT*, uint32_t) {
    ark[N].adf_set_selector = ark[N].adf_set_selector != 0 ? 0 : 1;
    publish(N);
    return true;
}

// ---- element callbacks
template <int N, int Set>
double set_lamp(ELEMENT_ICON*) {
    const int active = ark[N].adf_set_selector != 0 ? 1 : 0;
    return active == Set && dc_power * breaker_of(N) == 1 ? 0 : -1;
}
template <int N>
double selector_image(ELEMENT_ICON*) {
    return ark[N].adf_set_selector != 0 ? 1 : 0;
}
// Drums show the digit values directly: H over 0..16, T over 0..9, U over 0..100.
template <int N, int Set>
double h_drum(ELEMENT_MOVING_IMAGE*) { return ark[N].set[Set].h; }
template <int N, int Set>
double t_drum(ELEMENT_MOVING_IMAGE*) { return ark[N].set[Set].t; }
template <int N, int Set>
double u_drum(ELEMENT_MOVING_IMAGE*) { return ark[N].set[Set].u; }

// ---- the panel of one compass
template <int N, uint32_t Base>
struct Pult {
    static inline ELEMENT_ICON left_lamp = icon(Base + 1, {104, 48}, 1, set_lamp<N, 0>, LIT_FLAGS);
    static inline ELEMENT_ICON right_lamp = icon(Base + 1, {146, 48}, 1, set_lamp<N, 1>, LIT_FLAGS);
    static inline ELEMENT_ICON selector = icon(Base + 2, {104, 14}, 2, selector_image<N>);
    static inline ELEMENT_MOVING_IMAGE left_h = moving_image(Base + 4, {55, 33}, 0, 0, nullptr, 0, 16, h_drum<N, 0>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE left_t = moving_image(Base + 5, {55, 53}, 0, 0, nullptr, 0, 9, t_drum<N, 0>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE left_u = moving_image(Base + 6, {55, 73}, 0, 0, nullptr, 0, 100, u_drum<N, 0>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE right_h = moving_image(Base + 4, {178, 33}, 0, 0, nullptr, 0, 16, h_drum<N, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE right_t = moving_image(Base + 5, {178, 53}, 0, 0, nullptr, 0, 9, t_drum<N, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE right_u = moving_image(Base + 6, {178, 73}, 0, 0, nullptr, 0, 100, u_drum<N, 1>, GLASS_FLAGS);
    static inline ELEMENT_HEADER* face_children[] = {
        &left_lamp.header, &right_lamp.header, &selector.header, &left_h.header, &left_t.header,
        &left_u.header,    &right_h.header,    &right_t.header,  &right_u.header, nullptr,
    };
    static inline ELEMENT_STATIC_IMAGE face = static_image(Base, {0, 0}).next(face_children);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({77, 33, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 0, H, 1>),
        mouse_child({23, 33, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 0, H, -1>),
        mouse_child({77, 53, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 0, T, 1>),
        mouse_child({23, 53, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 0, T, -1>),
        mouse_child({77, 73, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 0, U, 5>),
        mouse_child({23, 73, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 0, U, -5>),
        mouse_child({200, 33, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 1, H, 1>),
        mouse_child({148, 33, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 1, H, -1>),
        mouse_child({200, 53, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 1, T, 1>),
        mouse_child({148, 53, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 1, T, -1>),
        mouse_child({200, 73, 30, 16}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, knob<N, 1, U, 5>),
        mouse_child({148, 73, 30, 16}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, knob<N, 1, U, -5>),
        mouse_child({104, 14, 46, 25}, CURSOR_HAND, MOUSE_LEFTSINGLE, selector_click<N>),
        mouse_end_parent(),
        mouse_end(),
    };
};

// ---- Two_ADF_IND: both needles against the aircraft's nose (0 = ahead).
double pointer1(ELEMENT_NEEDLE*) { return adf1_bearing - 90.0; }
double pointer2(ELEMENT_NEEDLE*) { return adf2_bearing - 90.0; }

// The knob turns ARK 1's dead-reckoned needle a quarter turn; kept inside 0..360
// so that repeated turns never grow the value.
bool quarter_turn(PIXPOINT*, uint32_t) {
    adf_needle[0] = dials::normalise_360(adf_needle[0] + 90.0);
    return true;
}

ELEMENT_STATIC_IMAGE two_adf_ind_overlay = static_image(0x8001, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE two_adf_ind_pointer1 = needle(0x8002, {100, 100}, {8, 70}, pointer1).rate(12);
ELEMENT_NEEDLE two_adf_ind_pointer2 = needle(0x8003, {100, 100}, {8, 70}, pointer2).rate(12);
ELEMENT_STATIC_IMAGE two_adf_ind_face =
    static_image(0x8000, {0, 0}).next(children<two_adf_ind_overlay, two_adf_ind_pointer1, two_adf_ind_pointer2>);
MOUSERECT two_adf_ind_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 50, 50}, CURSOR_HAND, MOUSE_LEFTSINGLE, quarter_turn),
    mouse_end_parent(),
    mouse_end(),
};

using Pult1 = Pult<ARK1, 0x8040>;
using Pult2 = Pult<ARK2, 0x8080>;

}  // namespace

constinit GAUGEHDR gauge_Two_ADF_IND =
    gauge_header("Two_ADF_IND", 100, &root<two_adf_ind_face>, two_adf_ind_mouse, gauge_no_service);
constinit GAUGEHDR gauge_Two_ADF_1_Pult =
    gauge_header("Two_ADF_1_Pult", 150, &root<Pult1::face>, Pult1::mouse, gauge_no_service);
constinit GAUGEHDR gauge_Two_ADF_2_Pult =
    gauge_header("Two_ADF_2_Pult", 150, &root<Pult2::face>, Pult2::mouse, gauge_no_service);
constinit GAUGEHDR gauge_AZS_ADF_1 =
    breaker::gauge<breaker::show<adf1_power>, breaker::toggle<adf1_power>>("AZS_ADF_1", 12);
constinit GAUGEHDR gauge_AZS_ADF_2 =
    breaker::gauge<breaker::show<adf2_power>, breaker::toggle<adf2_power>>("AZS_ADF_2", 12);
