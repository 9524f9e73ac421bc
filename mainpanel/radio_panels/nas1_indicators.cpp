// NAS-1 Doppler navigation indicators and controls: ground speed and drift
// (NAS_1_skor_snos), map angle with its temporary read-out (NAS_1_Ugol_Karty),
// the coordinate counters NAS_1_S_koordinat, NAS_1_V_koordinat and
// NAS_1_S_V_koordinat, the lateral deviation with the track-following switch
// (NAS_1_LBU) and the computation switch NAS_SK_Key.
//
// The counters are the navigation core's; these gauges show them and the knobs
// step, set and reset them. Route files may load any value, so needles fold their
// angle into one turn and the read-out is cut to its length.
//
// Owns (edits): nas_on, nas_map_angle, nas_lbu_on, and steps nas_s, nas_z, nas_s2,
// nas_z2, nas_lbu.
// Reads: nas_speed_x100, diss_drift, diss_valid, ap_heading_on, ap_turn_hold_count,
// ap_turn_released.
// Images: NAS_1_skor_snos 0x8180 face, 0x8181 glass, 0x8182 speed drum, 0x8183
// memory lamp, 0x8184 drift needle; NAS_1_Ugol_Karty 0x81C0 face, 0x81C1 needle,
// 0x81C2 read-out frame; NAS_1_S_koordinat 0x8200 face, 0x8201 hundred-kilometre
// needle, 0x8202 kilometre needle; NAS_1_V_koordinat the same from 0x8240;
// NAS_1_LBU 0x8280 face, 0x8281 coupling lamp, 0x8282 needle; NAS_SK_Key the
// shared breaker pictures; NAS_1_S_V_koordinat 0x8300 face, 0x8301 small dial
// needle, 0x8302 needle A, 0x8303 needle B.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/radio_panels/nas1_indicators_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int nas_on = 0;
double nas_map_angle = 0.0;
int nas_lbu_on = 0;

namespace {

// ---------------------------------------------------------------- NAS_1_skor_snos

// Four drums, units to thousands of km/h, ten digits each over a travel of 1000;
// each drum rolls into its next digit while the drum to its right passes from 9
// to 0.
int speed_drum[4] = {0, 0, 0, 0};

void nas_1_skor_snos_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const uint32_t n = static_cast<uint32_t>(nas_speed_x100);
    speed_drum[0] = static_cast<int>(n % 1000);
    speed_drum[1] = static_cast<int>((n % 10000 - n % 1000) / 10);
    if (speed_drum[0] > 900) speed_drum[1] += speed_drum[0] - 900;
    speed_drum[2] = static_cast<int>((n % 100000 - n % 10000) / 100);
    if (speed_drum[1] > 900) speed_drum[2] += speed_drum[1] - 900;
    speed_drum[3] = static_cast<int>((n % 1000000 - n % 100000) / 1000);
    if (speed_drum[2] > 900) speed_drum[3] += speed_drum[2] - 900;
}

template <int I>
double speed_drum_value(ELEMENT_MOVING_IMAGE*) { return speed_drum[I]; }
double memory_lamp(ELEMENT_ICON*) { return diss_valid != 1 ? 0 : -1; }
double drift_needle(ELEMENT_NEEDLE*) {
    double d = diss_drift;
    if (d > 21.0) d = 21.0;
    if (d < -21.0) d = -21.0;
    return d * 5.0;
}

ELEMENT_MOVING_IMAGE speed_drum0 = moving_image(0x8182, {200, 60}, 0, 0, nullptr, 0, 1000, speed_drum_value<0>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE speed_drum1 = moving_image(0x8182, {170, 60}, 0, 0, nullptr, 0, 1000, speed_drum_value<1>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE speed_drum2 = moving_image(0x8182, {140, 60}, 0, 0, nullptr, 0, 1000, speed_drum_value<2>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE speed_drum3 = moving_image(0x8182, {110, 60}, 0, 0, nullptr, 0, 1000, speed_drum_value<3>, GLASS_FLAGS);
ELEMENT_ICON memory_lamp_el = icon(0x8183, {40, 40}, 1, memory_lamp, LIT_FLAGS);
ELEMENT_NEEDLE drift_needle_el = needle(0x8184, {150, 200}, {6, 80}, drift_needle);
ELEMENT_STATIC_IMAGE nas_1_skor_snos_glass = static_image(0x8181, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE nas_1_skor_snos_face =
    static_image(0x8180, {0, 0})
        .next(children<speed_drum0, speed_drum1, speed_drum2, speed_drum3, memory_lamp_el, drift_needle_el,
                       nas_1_skor_snos_glass>);

// ---------------------------------------------------------------- NAS_1_Ugol_Karty

// The digital read-out shows for this many updates after the last knob action.
constexpr int READOUT_UPDATES = 120;
int nas_angle_readout_timer = 0;

// Face children whose hide flags the gauge callback sets.
constexpr int UGOL_READOUT_FRAME = 1;
constexpr int UGOL_READOUT_TEXT = 2;

void nas_1_ugol_karty_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const bool shown = nas_angle_readout_timer > 0;
    if (shown) --nas_angle_readout_timer;
    dials::show(dials::face_child(gauge, UGOL_READOUT_FRAME), shown);
    dials::show(dials::face_child(gauge, UGOL_READOUT_TEXT), shown);
}

template <int Hundredths>
bool map_angle_step(PIXPOINT*, uint32_t) {
    double a = nas_map_angle + Hundredths / 100.0;
    if (a < 0.0)
        a += 360.0;
    else if (a > 360.0)
        a -= 360.0;
    if (a < 0.0 || a > 360.0) a = dials::normalise_360(a);  // a value loaded from a route file
    nas_map_angle = a;
    nas_angle_readout_timer = READOUT_UPDATES;
    return true;
}
bool map_angle_readout(PIXPOINT*, uint32_t) {
    nas_angle_readout_timer = READOUT_UPDATES;
    return true;
}

double map_angle_needle(ELEMENT_NEEDLE*) {
    double a = NAS_MAP_ANGLE_NEEDLE.angle_of(dials::normalise_360(nas_map_angle));
    if (a < 0.0) a += 360.0;
    return a;
}
// A value a route file left far out of range is shown pinned at the end of what
// six characters hold (and never formatted at full length).
double map_angle_text(ELEMENT_STRING* e) {
    double shown = nas_map_angle;
    if (!(shown >= -99.99)) shown = -99.99;
    if (shown > 999.99) shown = 999.99;
    dials::text(e, "%3.2f", shown);
    return nas_map_angle;
}

ELEMENT_NEEDLE map_angle_needle_el = needle(0x81C1, {150, 150}, {6, 90}, map_angle_needle);
ELEMENT_STATIC_IMAGE map_angle_frame = static_image(0x81C2, {8, 6}, GLASS_FLAGS).hidden();
ELEMENT_STRING map_angle_text_el = string_box({12, 10}, {74, 24}, 6, map_angle_text)
                                       .colors(0x00C0C0C0, 0x00404040)
                                       .font("Courier New", 700)
                                       .hidden();
ELEMENT_STATIC_IMAGE nas_1_ugol_karty_face =
    static_image(0x81C0, {0, 0}).next(children<map_angle_needle_el, map_angle_frame, map_angle_text_el>);
MOUSERECT nas_1_ugol_karty_mouse[] = {
    mouse_parent(),
    mouse_child({46, 80, 35, 75}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, map_angle_step<-500>),
    mouse_child({81, 80, 35, 75}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, map_angle_step<-25>),
    mouse_child({116, 80, 35, 75}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, map_angle_step<25>),
    mouse_child({151, 80, 35, 75}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, map_angle_step<500>),
    mouse_child({0, 0, 90, 40}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, map_angle_readout),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- NAS_1_S_koordinat, NAS_1_V_koordinat

// Needle angle of a counter turning once per `metres_per_turn`, zero at the top.
double counter_needle(double metres, const face::Linear& turn) {
    return dials::normalise_360(metres * turn.degrees_per_unit) + turn.angle;
}

template <double& C>
double hundred_km_needle(ELEMENT_NEEDLE*) { return counter_needle(C, NAS_HUNDRED_KM_NEEDLE); }
template <double& C>
double km_needle(ELEMENT_NEEDLE*) { return counter_needle(C, NAS_KM_NEEDLE); }
template <double& C, int Metres>
bool counter_step(PIXPOINT*, uint32_t) {
    C += Metres;
    return true;
}
template <double& C>
bool counter_reset(PIXPOINT*, uint32_t) {
    C = 0.0;
    return true;
}

template <double& C, uint32_t Base>
struct CoordinateCounter {
    static inline ELEMENT_NEEDLE hundred_km = needle(Base + 1, {150, 150}, {6, 90}, hundred_km_needle<C>);
    static inline ELEMENT_NEEDLE km = needle(Base + 2, {150, 150}, {4, 110}, km_needle<C>);
    static inline ELEMENT_HEADER* face_children[] = {&hundred_km.header, &km.header, nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(Base, {0, 0}).next(face_children);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({285, 191, 50, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<C, -1000>),
        mouse_child({285, 161, 50, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<C, -10>),
        mouse_child({285, 131, 50, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<C, 10>),
        mouse_child({285, 101, 50, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<C, 1000>),
        mouse_child({128, 128, 70, 70}, CURSOR_HAND, MOUSE_LEFT_REPEAT, counter_reset<C>),
        mouse_end_parent(),
        mouse_end(),
    };
};
using SCounter = CoordinateCounter<nas_s, 0x8200>;
using ZCounter = CoordinateCounter<nas_z, 0x8240>;

// ---------------------------------------------------------------- NAS_1_S_V_koordinat

double small_dial_needle(ELEMENT_NEEDLE*) { return dials::normalise_360(nas_s2 * NAS_SZ_SMALL_NEEDLE.degrees_per_unit) + NAS_SZ_SMALL_NEEDLE.angle; }
double needle_a(ELEMENT_NEEDLE*) { return counter_needle(nas_z2, NAS_SZ_NEEDLE); }
double needle_b(ELEMENT_NEEDLE*) { return counter_needle(nas_s2, NAS_SZ_NEEDLE); }

ELEMENT_NEEDLE sv_small_dial = needle(0x8301, {190, 230}, {4, 40}, small_dial_needle);
ELEMENT_NEEDLE sv_needle_a = needle(0x8302, {150, 150}, {6, 100}, needle_a);
ELEMENT_NEEDLE sv_needle_b = needle(0x8303, {150, 150}, {6, 100}, needle_b);
ELEMENT_STATIC_IMAGE nas_1_s_v_koordinat_face =
    static_image(0x8300, {0, 0}).next(children<sv_small_dial, sv_needle_a, sv_needle_b>);
MOUSERECT nas_1_s_v_koordinat_mouse[] = {
    mouse_parent(),
    mouse_child({287, 97, 55, 55}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<nas_s2, 10000>),
    mouse_child({287, 175, 50, 55}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<nas_s2, -10000>),
    mouse_child({0, 97, 55, 55}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<nas_z2, 10000>),
    mouse_child({0, 175, 50, 55}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<nas_z2, -10000>),
    mouse_child({163, 110, 55, 55}, CURSOR_HAND, MOUSE_LEFTSINGLE, counter_reset<nas_s2>),
    mouse_child({109, 110, 55, 55}, CURSOR_HAND, MOUSE_LEFTSINGLE, counter_reset<nas_z2>),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- NAS_1_LBU

double coupling_lamp(ELEMENT_ICON*) { return nas_lbu_on == 1 ? 0 : -1; }
double lbu_needle(ELEMENT_NEEDLE*) {
    double v = nas_lbu * NAS_LBU_NEEDLE.degrees_per_unit;
    if (!(v >= -155.0)) v = -155.0;  // also catches a value that is not a number
    if (v > 155.0) v = 155.0;
    return v + NAS_LBU_NEEDLE.angle;
}

// Coupling the deviation counter to the autopilot is possible only while the
// autopilot holds heading and no turn is under way; any other press uncouples.
bool coupling_switch(PIXPOINT*, uint32_t) {
    const bool may_couple = nas_lbu_on == 0 && ap_heading_on == 1 && ap_turn_hold_count == 0 && ap_turn_released == 1;
    nas_lbu_on = may_couple ? 1 : 0;
    return true;
}

ELEMENT_ICON lbu_lamp = icon(0x8281, {48, 140}, 1, coupling_lamp, LIT_FLAGS);
ELEMENT_NEEDLE lbu_needle_el = needle(0x8282, {150, 120}, {6, 90}, lbu_needle);
ELEMENT_STATIC_IMAGE nas_1_lbu_face = static_image(0x8280, {0, 0}).next(children<lbu_lamp, lbu_needle_el>);
MOUSERECT nas_1_lbu_mouse[] = {
    mouse_parent(),
    mouse_child({137, 170, 35, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<nas_lbu, -500>),
    mouse_child({137, 200, 35, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<nas_lbu, -10>),
    mouse_child({172, 200, 35, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<nas_lbu, 10>),
    mouse_child({172, 170, 35, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<nas_lbu, 500>),
    mouse_child({92, 73, 40, 40}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_reset<nas_lbu>),
    mouse_child({40, 170, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, coupling_switch),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_NAS_1_skor_snos =
    gauge_header("NAS_1_skor_snos", 150, &root<nas_1_skor_snos_face>, nullptr, nas_1_skor_snos_callback);
constinit GAUGEHDR gauge_NAS_1_Ugol_Karty =
    gauge_header("NAS_1_Ugol_Karty", 150, &root<nas_1_ugol_karty_face>, nas_1_ugol_karty_mouse, nas_1_ugol_karty_callback);
constinit GAUGEHDR gauge_NAS_1_S_koordinat =
    gauge_header("NAS_1_S_koordinat", 150, &root<SCounter::face>, SCounter::mouse, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_V_koordinat =
    gauge_header("NAS_1_V_koordinat", 150, &root<ZCounter::face>, ZCounter::mouse, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_LBU = gauge_header("NAS_1_LBU", 150, &root<nas_1_lbu_face>, nas_1_lbu_mouse, gauge_no_service);
constinit GAUGEHDR gauge_NAS_SK_Key = breaker::gauge<breaker::show<nas_on>, breaker::toggle<nas_on>>("NAS_SK_Key", 17);
constinit GAUGEHDR gauge_NAS_1_S_V_koordinat =
    gauge_header("NAS_1_S_V_koordinat", 150, &root<nas_1_s_v_koordinat_face>, nas_1_s_v_koordinat_mouse, gauge_no_service);
