// RSBN control panels: the full panel RSBN_Pult, the pair RSBN_Pult_1 (channel,
// mode, track, arc range) and RSBN_Pult_SRP (the point of the through-a-point
// mode), and the system's breaker AZS_RSBN. All edit the same set values, which
// the navigation core's RSBN computer reads. The full panel stops every value at
// its range ends; the pair wraps angles and lets the point range reach 9000.
//
// Channels 41..49 can be selected (the selector has fifty positions) but the
// channel table holds beacons for 1..40 only: on those the receiver stays silent
// and the warning flags show. The manual frequency's tuning word is worked out
// when the frequency knobs move.
//
// Owns: rsbn_power_sw, rsbn_on (with the KPPM source selector), rsbn_channel_set,
// rsbn_channel_tens, rsbn_channel_units, rsbn_channel_lamp, rsbn_manual_freq,
// rsbn_manual_bcd, rsbn_mode_set and the five steering set values.
// Reads: kursmp2_on, dc_power, rsbn_landing.
// Images: RSBN_Pult 0x8340 face, 0x8341 digit drum, 0x8342 mode knob, 0x8343 its
// shadow, 0x8344 channel indicator; RSBN_Pult_1 0x8380 face, 0x8381 track card,
// 0x8382 track pointer, 0x8383 digit drum, 0x8384 knob, 0x8385 knob shadow, 0x8386
// landing lamp; RSBN_Pult_SRP 0x83C0 face, 0x83C1 card, 0x83C2 pointer, 0x83C3
// digit drum; AZS_RSBN the shared breaker pictures.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/radio_panels/rsbn_pult_face.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int rsbn_power_sw = 0;
int rsbn_on = 0;
int rsbn_channel_set = 1;
int rsbn_channel_tens = 0;
int rsbn_channel_units = 1;
int rsbn_channel_lamp = 0;
int rsbn_manual_freq = 1390;
int rsbn_manual_bcd = 0x1390;
int rsbn_mode_set = 0;
int rsbn_set_track = 0;
int rsbn_set_arc_range = 0;
int rsbn_set_pt_track = 0;
int rsbn_set_pt_azimuth = 0;
int rsbn_set_pt_range = 0;

namespace {

constexpr int CHANNEL_MAX = 49;
constexpr int MODE_MAX = 6;
constexpr int ANGLE_TURN = 3600;        // tenths of a degree
constexpr int RANGE_MAX = 5000;         // hundreds of metres, full panel and arc range
constexpr int POINT_RANGE_MAX = 9000;   // point range on the point-setting panel

// ---------------------------------------------------------------- channel

// The channel from its two knob digits; the lamp shows a channel 1..49.
void channel_from_digits() {
    rsbn_channel_set = rsbn_channel_units + 10 * rsbn_channel_tens;
    rsbn_channel_lamp = rsbn_channel_set == 0 ? -1 : 0;
}

// Digits that a route file left outside the knobs' range are taken from the
// channel (held inside 0..49) before a knob moves them.
void sane_digits() {
    if (rsbn_channel_units >= 0 && rsbn_channel_units <= 9 && rsbn_channel_tens >= 0 && rsbn_channel_tens <= 4) return;
    int c = rsbn_channel_set;
    if (c < 0) c = 0;
    if (c > CHANNEL_MAX) c = CHANNEL_MAX;
    rsbn_channel_tens = c / 10;
    rsbn_channel_units = c % 10;
}

// RSBN_Pult: one pair of knobs counts through the channels, carrying between
// the digits; down from 0 gives 49, up from 49 stays.
bool channel_down(PIXPOINT*, uint32_t) {
    sane_digits();
    if (--rsbn_channel_units < 0) {
        rsbn_channel_units = 9;
        if (--rsbn_channel_tens < 0) rsbn_channel_tens = 4;
    }
    channel_from_digits();
    return true;
}
bool channel_up(PIXPOINT*, uint32_t) {
    sane_digits();
    if (++rsbn_channel_units > 9) {
        rsbn_channel_units = 0;
        ++rsbn_channel_tens;
    }
    channel_from_digits();
    if (rsbn_channel_set > CHANNEL_MAX) {
        rsbn_channel_tens = 4;
        rsbn_channel_units = 9;
        channel_from_digits();
    }
    return true;
}

// RSBN_Pult_1: a knob per digit, each stopping at its ends.
template <int Step>
bool units_knob(PIXPOINT*, uint32_t) {
    sane_digits();
    if ((Step < 0 && rsbn_channel_units > 0) || (Step > 0 && rsbn_channel_units < 9)) rsbn_channel_units += Step;
    channel_from_digits();
    return true;
}
template <int Step>
bool tens_knob(PIXPOINT*, uint32_t) {
    sane_digits();
    if ((Step < 0 && rsbn_channel_tens > 0) || (Step > 0 && rsbn_channel_tens < 4)) rsbn_channel_tens += Step;
    channel_from_digits();
    return true;
}

// ---------------------------------------------------------------- manual frequency

void manual_bcd_from_freq() {
    int digits[4];
    decimal_digits(static_cast<uint32_t>(rsbn_manual_freq), digits);
    rsbn_manual_bcd = bcd16_from_digits(digits);
}

// Steps of the manual frequency (800..1795, MHz x 100 below 100 MHz).
template <int Step>
bool manual_freq_knob(PIXPOINT*, uint32_t) {
    int& f = rsbn_manual_freq;
    if constexpr (Step == -100) {
        if (f >= 900) f -= 100;
    } else if constexpr (Step == 100) {
        if (f < 1696) f += 100;
    } else if constexpr (Step == -5) {
        if (f > 800) f -= 5;
    } else {
        if (f < 1791) f += 5;
    }
    manual_bcd_from_freq();
    return true;
}

// ---------------------------------------------------------------- set values

// Full panel: a step happens only inside the range (max 5000 for ranges, 3600 for
// angles), so every value stops at its ends.
template <int& V, int Step, int Max>
bool stop_knob(PIXPOINT*, uint32_t) {
    if constexpr (Step == -100) {
        if (V >= 100) V -= 100;
    } else if constexpr (Step == 100) {
        if (V < Max - 99) V += 100;
    } else if constexpr (Step == -1) {
        if (V > 0) V -= 1;
    } else {
        if (V < Max) V += 1;
    }
    return true;
}

// Pair: angles wrap (3600 itself stays).
template <int& V, int Step>
bool wrap_knob(PIXPOINT*, uint32_t) {
    V += Step;
    if (V < 0) V += ANGLE_TURN;
    if (V > ANGLE_TURN) V -= ANGLE_TURN;
    if (V < 0 || V > ANGLE_TURN) V = ((V % ANGLE_TURN) + ANGLE_TURN) % ANGLE_TURN;  // loaded from a route file
    return true;
}

// Pair: the point range is held inside 0..9000.
template <int Step>
bool point_range_knob(PIXPOINT*, uint32_t) {
    int& v = rsbn_set_pt_range;
    v += Step;
    if (v < 0) v = 0;
    if (v > POINT_RANGE_MAX) v = POINT_RANGE_MAX;
    return true;
}

bool mode_down(PIXPOINT*, uint32_t) {
    if (rsbn_mode_set > 0) --rsbn_mode_set;
    return true;
}
bool mode_up(PIXPOINT*, uint32_t) {
    if (rsbn_mode_set < MODE_MAX) ++rsbn_mode_set;
    return true;
}

// ---------------------------------------------------------------- element callbacks

template <int& V, int Place>
double digit_drum(ELEMENT_MOVING_IMAGE*) { return dials::drum(V, Place); }
double channel_tens_drum(ELEMENT_MOVING_IMAGE*) { return dials::drum(rsbn_channel_set, 1); }
double channel_units_drum(ELEMENT_MOVING_IMAGE*) { return dials::drum(rsbn_channel_set, 0); }
double mode_knob(ELEMENT_NEEDLE*) { return 30.0 * rsbn_mode_set; }
double channel_lamp(ELEMENT_ICON*) { return rsbn_channel_lamp; }
double channel_tens_knob(ELEMENT_NEEDLE*) { return 30.0 * rsbn_channel_tens + 30.0; }
double channel_units_knob(ELEMENT_NEEDLE*) { return 30.0 * rsbn_channel_units - 60.0; }
double landing_lamp(ELEMENT_ICON*) { return rsbn_power_sw * dc_power * rsbn_landing == 1 ? 0 : -1; }
// Fine card: one turn per 10 degrees of the set angle (turns counter-clockwise);
// pointer: the whole degrees on the fixed dial.
template <int& V>
double fine_card(ELEMENT_SPRITE*) { return dials::card((V % 100) * 3.6); }
template <int& V>
double angle_pointer(ELEMENT_NEEDLE*) { return RSBN_SET_POINTER.angle_of(V); }

// Four drums of a set value, thousands on the left; x is the left drum's column.
constexpr int DRUM_PITCH = 14;
template <int& V, uint32_t Resource, int X, int Y>
struct Drums4 {
    static inline ELEMENT_MOVING_IMAGE d3 = moving_image(Resource, {X, Y}, 0, 0, nullptr, 0, 1000, digit_drum<V, 3>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d2 = moving_image(Resource, {X + DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, digit_drum<V, 2>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d1 = moving_image(Resource, {X + 2 * DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, digit_drum<V, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d0 = moving_image(Resource, {X + 3 * DRUM_PITCH, Y}, 0, 0, nullptr, 0, 1000, digit_drum<V, 0>, GLASS_FLAGS);
};

// ---------------------------------------------------------------- RSBN_Pult

using PultManual = Drums4<rsbn_manual_freq, 0x8341, 352, 135>;
using PultPointRange = Drums4<rsbn_set_pt_range, 0x8341, 57, 135>;
using PultArcRange = Drums4<rsbn_set_arc_range, 0x8341, 352, 75>;
using PultTrack = Drums4<rsbn_set_track, 0x8341, 352, 15>;
using PultPointTrack = Drums4<rsbn_set_pt_track, 0x8341, 57, 15>;
using PultPointAzimuth = Drums4<rsbn_set_pt_azimuth, 0x8341, 57, 75>;

ELEMENT_MOVING_IMAGE pult_channel_tens = moving_image(0x8341, {230, 135}, 0, 0, nullptr, 0, 1000, channel_tens_drum, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE pult_channel_units = moving_image(0x8341, {244, 135}, 0, 0, nullptr, 0, 1000, channel_units_drum, GLASS_FLAGS);
ELEMENT_NEEDLE pult_mode_shadow = needle(0x8343, {230, 82}, {20, 20}, mode_knob).rate(25);
ELEMENT_NEEDLE pult_mode_knob = needle(0x8342, {230, 82}, {20, 20}, mode_knob).rate(25);
ELEMENT_ICON pult_channel_indicator = icon(0x8344, {262, 135}, 1, channel_lamp, LIT_FLAGS);
ELEMENT_HEADER* rsbn_pult_children[] = {
    &pult_channel_tens.header,   &pult_channel_units.header,
    &PultManual::d3.header,      &PultManual::d2.header,      &PultManual::d1.header,      &PultManual::d0.header,
    &PultPointRange::d3.header,  &PultPointRange::d2.header,  &PultPointRange::d1.header,  &PultPointRange::d0.header,
    &PultArcRange::d3.header,    &PultArcRange::d2.header,    &PultArcRange::d1.header,    &PultArcRange::d0.header,
    &PultTrack::d3.header,       &PultTrack::d2.header,       &PultTrack::d1.header,       &PultTrack::d0.header,
    &PultPointTrack::d3.header,  &PultPointTrack::d2.header,  &PultPointTrack::d1.header,  &PultPointTrack::d0.header,
    &PultPointAzimuth::d3.header, &PultPointAzimuth::d2.header, &PultPointAzimuth::d1.header, &PultPointAzimuth::d0.header,
    &pult_mode_shadow.header,    &pult_mode_knob.header,      &pult_channel_indicator.header,
    nullptr,
};
ELEMENT_STATIC_IMAGE rsbn_pult_face = static_image(0x8340, {0, 0}).next(rsbn_pult_children);

constexpr int K = 28;  // knob areas of the full panel are 28 x 28
MOUSERECT rsbn_pult_mouse[] = {
    mouse_parent(),
    mouse_child({202, 165, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, channel_down),
    mouse_child({230, 165, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, channel_up),
    mouse_child({310, 165, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, manual_freq_knob<-100>),
    mouse_child({338, 165, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, manual_freq_knob<100>),
    mouse_child({366, 165, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, manual_freq_knob<-5>),
    mouse_child({394, 165, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, manual_freq_knob<5>),
    mouse_child({15, 165, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_range, -100, RANGE_MAX>),
    mouse_child({43, 165, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_range, 100, RANGE_MAX>),
    mouse_child({71, 165, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_range, -1, RANGE_MAX>),
    mouse_child({99, 165, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_range, 1, RANGE_MAX>),
    mouse_child({310, 105, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, -100, RANGE_MAX>),
    mouse_child({338, 105, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, 100, RANGE_MAX>),
    mouse_child({366, 105, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, -1, RANGE_MAX>),
    mouse_child({394, 105, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, 1, RANGE_MAX>),
    mouse_child({310, 45, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_track, -100, ANGLE_TURN>),
    mouse_child({338, 45, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_track, 100, ANGLE_TURN>),
    mouse_child({366, 45, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_track, -1, ANGLE_TURN>),
    mouse_child({394, 45, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_track, 1, ANGLE_TURN>),
    mouse_child({15, 45, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_track, -100, ANGLE_TURN>),
    mouse_child({43, 45, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_track, 100, ANGLE_TURN>),
    mouse_child({71, 45, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_track, -1, ANGLE_TURN>),
    mouse_child({99, 45, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_track, 1, ANGLE_TURN>),
    mouse_child({15, 105, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_azimuth, -100, ANGLE_TURN>),
    mouse_child({43, 105, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_azimuth, 100, ANGLE_TURN>),
    mouse_child({71, 105, K, K}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_azimuth, -1, ANGLE_TURN>),
    mouse_child({99, 105, K, K}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_pt_azimuth, 1, ANGLE_TURN>),
    mouse_child({180, 50, 50, 65}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, mode_down),
    mouse_child({230, 50, 50, 65}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, mode_up),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- RSBN_Pult_1

using Pult1ArcRange = Drums4<rsbn_set_arc_range, 0x8383, 500, 160>;

// Fine cards turn counter-clockwise, once per 10 degrees of the set angle.
ELEMENT_SPRITE pult1_track_card = sprite(0x8381, {350, 120}, {64, 64}, fine_card<rsbn_set_track>, dials::CARD_CCW);
ELEMENT_NEEDLE pult1_track_pointer = needle(0x8382, {350, 120}, {5, 60}, angle_pointer<rsbn_set_track>);
ELEMENT_NEEDLE pult1_tens_shadow = needle(0x8385, {80, 90}, {20, 20}, channel_tens_knob).rate(25);
ELEMENT_NEEDLE pult1_tens_knob = needle(0x8384, {80, 90}, {20, 20}, channel_tens_knob).rate(25);
ELEMENT_NEEDLE pult1_units_shadow = needle(0x8385, {80, 233}, {20, 20}, channel_units_knob).rate(25);
ELEMENT_NEEDLE pult1_units_knob = needle(0x8384, {80, 233}, {20, 20}, channel_units_knob).rate(25);
ELEMENT_NEEDLE pult1_mode_shadow = needle(0x8385, {234, 90}, {20, 20}, mode_knob).rate(25);
ELEMENT_NEEDLE pult1_mode_knob = needle(0x8384, {234, 90}, {20, 20}, mode_knob).rate(25);
ELEMENT_ICON pult1_landing_lamp = icon(0x8386, {234, 160}, 1, landing_lamp, LIT_FLAGS);
ELEMENT_HEADER* rsbn_pult_1_children[] = {
    &pult1_track_card.header,   &pult1_track_pointer.header,
    &Pult1ArcRange::d3.header,  &Pult1ArcRange::d2.header,  &Pult1ArcRange::d1.header,  &Pult1ArcRange::d0.header,
    &pult1_tens_shadow.header,  &pult1_tens_knob.header,    &pult1_units_shadow.header, &pult1_units_knob.header,
    &pult1_mode_shadow.header,  &pult1_mode_knob.header,    &pult1_landing_lamp.header,
    nullptr,
};
ELEMENT_STATIC_IMAGE rsbn_pult_1_face = static_image(0x8380, {0, 0}).next(rsbn_pult_1_children);
MOUSERECT rsbn_pult_1_mouse[] = {
    mouse_parent(),
    mouse_child({40, 193, 40, 80}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, units_knob<-1>),
    mouse_child({80, 193, 40, 80}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, units_knob<1>),
    mouse_child({40, 50, 40, 80}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, tens_knob<-1>),
    mouse_child({80, 50, 40, 80}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, tens_knob<1>),
    mouse_child({483, 197, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, -100, RANGE_MAX>),
    mouse_child({533, 197, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, 100, RANGE_MAX>),
    mouse_child({483, 247, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, -1, RANGE_MAX>),
    mouse_child({533, 247, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, stop_knob<rsbn_set_arc_range, 1, RANGE_MAX>),
    mouse_child({325, 197, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_track, -100>),
    mouse_child({375, 197, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_track, 100>),
    mouse_child({325, 247, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_track, -1>),
    mouse_child({375, 247, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_track, 1>),
    mouse_child({194, 50, 40, 80}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, mode_down),
    mouse_child({234, 50, 40, 80}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, mode_up),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- RSBN_Pult_SRP

using SrpPointRange = Drums4<rsbn_set_pt_range, 0x83C3, 380, 150>;

// Fine cards turn counter-clockwise, once per 10 degrees of the set angle.
ELEMENT_SPRITE srp_track_card = sprite(0x83C1, {92, 120}, {64, 64}, fine_card<rsbn_set_pt_track>, dials::CARD_CCW);
ELEMENT_NEEDLE srp_track_pointer = needle(0x83C2, {92, 120}, {5, 60}, angle_pointer<rsbn_set_pt_track>);
ELEMENT_SPRITE srp_azimuth_card = sprite(0x83C1, {257, 120}, {64, 64}, fine_card<rsbn_set_pt_azimuth>, dials::CARD_CCW);
ELEMENT_NEEDLE srp_azimuth_pointer = needle(0x83C2, {257, 120}, {5, 60}, angle_pointer<rsbn_set_pt_azimuth>);
ELEMENT_HEADER* rsbn_pult_srp_children[] = {
    &srp_track_card.header,   &srp_track_pointer.header, &srp_azimuth_card.header, &srp_azimuth_pointer.header,
    &SrpPointRange::d3.header, &SrpPointRange::d2.header, &SrpPointRange::d1.header, &SrpPointRange::d0.header,
    nullptr,
};
ELEMENT_STATIC_IMAGE rsbn_pult_srp_face = static_image(0x83C0, {0, 0}).next(rsbn_pult_srp_children);
MOUSERECT rsbn_pult_srp_mouse[] = {
    mouse_parent(),
    mouse_child({364, 196, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, point_range_knob<-100>),
    mouse_child({414, 196, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, point_range_knob<100>),
    mouse_child({364, 246, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, point_range_knob<-1>),
    mouse_child({414, 246, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, point_range_knob<1>),
    mouse_child({42, 196, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_track, -100>),
    mouse_child({92, 196, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_track, 100>),
    mouse_child({42, 246, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_track, -1>),
    mouse_child({92, 246, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_track, 1>),
    mouse_child({207, 196, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_azimuth, -100>),
    mouse_child({257, 196, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_azimuth, 100>),
    mouse_child({207, 246, 50, 50}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_azimuth, -1>),
    mouse_child({257, 246, 50, 50}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, wrap_knob<rsbn_set_pt_azimuth, 1>),
    mouse_end_parent(),
    mouse_end(),
};

// ---- AZS_RSBN: the RSBN takes receiver 2 only while KURS-MP 2 does not hold it.
bool azs_rsbn_click(PIXPOINT*, uint32_t) {
    rsbn_power_sw = breaker::flipped(rsbn_power_sw);
    rsbn_on = rsbn_power_sw * (kursmp2_on == 0 ? 1 : 0);
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_RSBN_Pult = gauge_header("RSBN_Pult", 300, &root<rsbn_pult_face>, rsbn_pult_mouse, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_Pult_1 =
    gauge_header("RSBN_Pult_1", 300, &root<rsbn_pult_1_face>, rsbn_pult_1_mouse, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_Pult_SRP =
    gauge_header("RSBN_Pult_SRP", 300, &root<rsbn_pult_srp_face>, rsbn_pult_srp_mouse, gauge_no_service);
constinit GAUGEHDR gauge_AZS_RSBN = breaker::gauge<breaker::show<rsbn_power_sw>, azs_rsbn_click>("AZS_RSBN", 12);
