// Autopilot control panel AP_Pult_X: power switch, engage button, two pitch wheels,
// turn handle, course selector, pitch and trim switches, altitude-hold button and
// the lamps. It only sets and shows the autopilot's variables; the control laws are
// the autopilot's (a_pilot.cpp).
//
// The turn handle commands bank to the right when turned clockwise (positive
// ap_turn_cmd, like the host's bank); its needle turns the same way.
//
// Owns: ap_power_sw, ap_pitch_sw, ap_trim_sw, ap_heading_src_gpk, ap_sel_pos,
// ap_wheel_anim_l, ap_wheel_anim_r.
// Images: 0x7040 face; 0x7041 left wheel (3), 0x7044 right wheel (3), 0x7047 trim
// switch (3), 0x704A power switch (3), 0x704D course selector (3), 0x7050 pitch
// switch (3), 0x7053 elevator-load lamp nose up, 0x7054 elevator-load lamp nose
// down, 0x7055 altitude-hold lamp, 0x7056 ready lamp, 0x7057 engaged lamp, 0x7058
// turn-handle neutral lamp, 0x7059 turn handle.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/ap_pult_face.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

// Power switch, 0 off or 1 on; it starts off, and only power_click changes it, which is also the
// only place that raises the prepare or disengage request.
int ap_power_sw = 0;
int ap_pitch_sw = 1;
int ap_trim_sw = 1;
int ap_heading_src_gpk = 0;
// Course selector position, used directly as its image index: 2 for the gpk position, 1 for the
// course system, 0 for set course; it starts at 1, matching ap_heading_src_gpk = 0.
int8_t ap_sel_pos = 1;
// Wheel animation counters: a wheel click sets one to +12 or -12, and ap_pult_callback walks it
// back toward zero by one per pre-update pass.
int8_t ap_wheel_anim_l = 0;
int8_t ap_wheel_anim_r = 0;

namespace {

// Each click or mouse repeat moves the commanded bank by half a degree, so 50 steps take the
// handle from neutral to the 25 degree stop on either side.
constexpr double TURN_STEP = 0.5;
constexpr double TURN_LIMIT = 25.0;
constexpr int8_t WHEEL_ANIM = 12;
// The load lamps light when (ap_elev_pos - joy_pitch) * 0.02 passes 50 either way, that is, when
// the two differ by more than 2500 units.
constexpr double ELEVATOR_LOAD_SCALE = 0.02;
constexpr double ELEVATOR_LOAD_LAMP_AT = 50.0;

// Moves one step nearer zero and stops there, so a counter set to 12 is back at 0 after twelve
// passes.
int8_t toward_zero(int8_t v) { return static_cast<int8_t>(v > 0 ? v - 1 : (v < 0 ? v + 1 : 0)); }

void ap_pult_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    ap_wheel_anim_l = toward_zero(ap_wheel_anim_l);
    ap_wheel_anim_r = toward_zero(ap_wheel_anim_r);
}

// ---- indications
double wheel_image(int8_t anim) { return anim > 1 ? 2 : (anim < -1 ? 0 : 1); }
// wheel_image shows image 2 above 1, image 0 below -1 and the middle image otherwise, so after a
// single click the wheel looks turned until its counter has decayed to 1; a held repeat keeps
// resetting the counter to 12, and the wheel stays turned.
double left_wheel(ELEMENT_ICON*) { return wheel_image(ap_wheel_anim_l); }
double right_wheel(ELEMENT_ICON*) { return wheel_image(ap_wheel_anim_r); }
double trim_switch(ELEMENT_ICON*) { return ap_trim_sw == 1 ? 2 : 0; }
double power_switch(ELEMENT_ICON*) { return ap_power_sw == 1 ? 2 : 0; }
double course_selector(ELEMENT_ICON*) { return ap_sel_pos; }
double pitch_switch(ELEMENT_ICON*) { return ap_pitch_sw == 1 ? 2 : 0; }
// A lit lamp returns dc_power - 1, so with dc_power at 1 it shows image 0, while with dc_power at
// 0 it returns -1, the same as an unlit lamp.
double lamp(bool lit) { return lit ? dc_power - 1 : -1; }
double elevator_load() { return (ap_elev_pos - joy_pitch) * ELEVATOR_LOAD_SCALE; }
// Example: ap_elev_pos 1000 and joy_pitch 4000 give (1000 - 4000) * 0.02 = -60, below -50, so the
// nose-up lamp lights, but only while ap_on is 1.
double load_lamp_nose_up(ELEMENT_ICON*) { return lamp(ap_on == 1 && elevator_load() < -ELEVATOR_LOAD_LAMP_AT); }
double load_lamp_nose_down(ELEMENT_ICON*) { return lamp(ap_on == 1 && elevator_load() > ELEVATOR_LOAD_LAMP_AT); }
double alt_hold_lamp(ELEMENT_ICON*) { return lamp(ap_alt_hold == 1); }
double ready_lamp(ELEMENT_ICON*) { return lamp(ap_mode == 1); }
double engaged_lamp(ELEMENT_ICON*) { return lamp(ap_mode == 2); }
// ap_turn_cmd moves in exact half steps, so stepping back to neutral gives exactly 0.0; the lamp
// also needs btn_kurs at 0.
double neutral_lamp(ELEMENT_ICON*) { return lamp(ap_turn_cmd == 0.0 && btn_kurs == 0); }
// AP_TURN_HANDLE turns 5 degrees per degree of bank, so the 25 degree stop puts the needle 125
// degrees from its neutral position.
double turn_handle(ELEMENT_NEEDLE*) { return AP_TURN_HANDLE.angle_of(ap_turn_cmd); }

// ---- mouse
bool turn_left(PIXPOINT*, uint32_t) {
    ap_turn_cmd -= TURN_STEP;
    if (ap_turn_cmd < -TURN_LIMIT) ap_turn_cmd = -TURN_LIMIT;
    return true;
}
bool turn_right(PIXPOINT*, uint32_t) {
    ap_turn_cmd += TURN_STEP;
    if (ap_turn_cmd > TURN_LIMIT) ap_turn_cmd = TURN_LIMIT;
    return true;
}
bool turn_centre(PIXPOINT*, uint32_t) {
    ap_turn_cmd = 0.0;
    return true;
}
// Pitch reference is nose-down positive: "up" lowers it.
void wheel(double direction, int8_t& anim) {
    // Each step moves ap_pitch_ref by ap28_tang_skor, and both wheels do the same; they differ
    // only in which counter animates. Any step also drops altitude hold.
    ap_pitch_ref += direction * ap28_tang_skor;
    ap_alt_hold = 0;
    anim = static_cast<int8_t>(direction * WHEEL_ANIM);
}
bool left_wheel_up(PIXPOINT*, uint32_t) { wheel(-1, ap_wheel_anim_l); return true; }
bool left_wheel_down(PIXPOINT*, uint32_t) { wheel(1, ap_wheel_anim_l); return true; }
bool right_wheel_up(PIXPOINT*, uint32_t) { wheel(-1, ap_wheel_anim_r); return true; }
bool right_wheel_down(PIXPOINT*, uint32_t) { wheel(1, ap_wheel_anim_r); return true; }
bool engage_button(PIXPOINT*, uint32_t) {
    // Only a ready autopilot (ap_mode 1) takes the request; in any other mode the click does
    // nothing.
    if (ap_mode == 1) ap_engage_req = 1;
    return true;
}
bool power_click(PIXPOINT*, uint32_t) {
    const int was_on = ap_power_sw;
    ap_power_sw = was_on == 1 ? 0 : 1;
    // Turning the switch off always asks for disengage. Turning it on asks to prepare only when
    // dc_power * azs_autopilot is exactly 1, so switching on with the breaker at 0 leaves the
    // switch on but requests disengage.
    if (was_on == 1 || dc_power * azs_autopilot != 1) ap_disengage_req = 1;
    else ap_prepare_req = 1;
    return true;
}
bool pitch_click(PIXPOINT*, uint32_t) {
    ap_pitch_sw = ap_pitch_sw == 1 ? 0 : 1;
    ap_alt_hold = 0;
    // Either direction cancels altitude hold, but the resync request is raised only on the way to
    // 1.
    if (ap_pitch_sw == 1) ap_pitch_resync = 1;
    return true;
}
bool trim_click(PIXPOINT*, uint32_t) {
    ap_trim_sw = ap_trim_sw == 1 ? 0 : 1;
    return true;
}
bool selector_gpk(PIXPOINT*, uint32_t) {
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    ap_heading_resync = 1;
    return true;
}
bool selector_course_system(PIXPOINT*, uint32_t) {
    ap_sel_pos = 1;
    ap_heading_src_gpk = 0;
    ap_heading_resync = 1;
    return true;
}
bool selector_set_course(PIXPOINT*, uint32_t) {
    ap_sel_pos = 0;
    // Only the set-course position clears nas_lbu_on; it shares ap_heading_src_gpk = 1 with the
    // gpk position.
    nas_lbu_on = 0;
    ap_heading_src_gpk = 1;
    ap_heading_resync = 1;
    return true;
}
bool altitude_hold_button(PIXPOINT*, uint32_t) {
    // Hold is taken only while the autopilot is on with its pitch channel active. A press while
    // hold is already set does nothing, so this button never releases hold; in this panel only the
    // wheels and the pitch switch clear it. The reference is the barometric altitude at the moment
    // of the press.
    if (ap_alt_hold == 0 && ap_on == 1 && ap_pitch_active == 1) {
        ap_alt_hold = 1;
        ap_alt_ref = ap_baro_alt;
    }
    return true;
}

// ---- AP_Pult_X
ELEMENT_ICON ap_pult_left_wheel = icon(0x7041, {10, 40}, 3, left_wheel);
ELEMENT_ICON ap_pult_right_wheel = icon(0x7044, {240, 40}, 3, right_wheel);
ELEMENT_ICON ap_pult_trim_switch = icon(0x7047, {65, 10}, 3, trim_switch);
ELEMENT_ICON ap_pult_power_switch = icon(0x704A, {115, 10}, 3, power_switch);
ELEMENT_ICON ap_pult_selector = icon(0x704D, {165, 0}, 3, course_selector);
ELEMENT_ICON ap_pult_pitch_switch = icon(0x7050, {215, 10}, 3, pitch_switch);
ELEMENT_ICON ap_pult_load_up_lamp = icon(0x7053, {70, 150}, 1, load_lamp_nose_up, LIT_FLAGS);
ELEMENT_ICON ap_pult_load_down_lamp = icon(0x7054, {100, 150}, 1, load_lamp_nose_down, LIT_FLAGS);
ELEMENT_ICON ap_pult_alt_hold_lamp = icon(0x7055, {130, 150}, 1, alt_hold_lamp, LIT_FLAGS);
ELEMENT_ICON ap_pult_ready_lamp = icon(0x7056, {160, 150}, 1, ready_lamp, LIT_FLAGS);
ELEMENT_ICON ap_pult_engaged_lamp = icon(0x7057, {190, 150}, 1, engaged_lamp, LIT_FLAGS);
ELEMENT_ICON ap_pult_neutral_lamp = icon(0x7058, {220, 150}, 1, neutral_lamp, LIT_FLAGS);
ELEMENT_NEEDLE ap_pult_turn_handle = needle(0x7059, {150, 100}, {8, 30}, turn_handle).rate(10);
ELEMENT_STATIC_IMAGE ap_pult_face =
    static_image(0x7040, {0, 0})
        .next(children<ap_pult_left_wheel, ap_pult_right_wheel, ap_pult_trim_switch, ap_pult_power_switch,
                       ap_pult_selector, ap_pult_pitch_switch, ap_pult_load_up_lamp, ap_pult_load_down_lamp,
                       ap_pult_alt_hold_lamp, ap_pult_ready_lamp, ap_pult_engaged_lamp, ap_pult_neutral_lamp,
                       ap_pult_turn_handle>);

// The turn handle has left, centre and right strips that repeat, each wheel an upper and lower
// half, and the course selector three bands from top to bottom for gpk, course system and set
// course.
MOUSERECT ap_pult_mouse[] = {
    mouse_parent(),
    mouse_child({110, 70, 30, 60}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, turn_left),
    mouse_child({160, 70, 30, 60}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, turn_right),
    mouse_child({140, 70, 20, 60}, CURSOR_HAND, MOUSE_LEFT_REPEAT, turn_centre),
    mouse_child({10, 40, 40, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, left_wheel_up),
    mouse_child({10, 70, 40, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, left_wheel_down),
    mouse_child({240, 40, 40, 30}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, right_wheel_up),
    mouse_child({240, 70, 40, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, right_wheel_down),
    mouse_child({250, 150, 40, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, engage_button),
    mouse_child({115, 10, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, power_click),
    mouse_child({215, 10, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, pitch_click),
    mouse_child({65, 10, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, trim_click),
    mouse_child({165, 0, 30, 12}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, selector_gpk),
    mouse_child({165, 12, 30, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, selector_course_system),
    mouse_child({165, 28, 30, 12}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, selector_set_course),
    mouse_child({10, 150, 40, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, altitude_hold_button),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// Registers the face as root, the mouse table and ap_pult_callback, whose pre-update pass is what
// returns the wheel pictures to neutral.
constinit GAUGEHDR gauge_AP_Pult_X = gauge_header("AP_Pult_X", 100, &root<ap_pult_face>, ap_pult_mouse, ap_pult_callback);
