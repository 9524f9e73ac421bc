// Joystick assignment panels: AP_YoySet for the axes (section "joy_kanal") and
// AP_YoyKeySet for the buttons (section "joy_key"). They show the live joystick
// state the autopilot polls, step the assignments the settings file loaded, and
// reload or save their section on request through the settings file's own reload
// and save (which keep every other line of the file).
//
// An assignment outside its range (a hand-edited file) is shown as "-" rather than
// printed wider than its field; the autopilot treats it as "none".
//
// Owns: yoy_load_req, yoy_save_req, yoykey_load_req, yoykey_save_req. Edits:
// kren_kanal, tang_kanal, kurs_kanal, rud_kanal, ap_razv_kanal, ap_tang_kanal and
// kn1_* / kn2_* (settings of the navigation core).
// Images: 0x7080 AP_YoySet face, 0x7081 axis slider, 0x7082 control-surface slider,
// 0x7083 spare sliders; 0x70C0 AP_YoyKeySet face, 0x70C1 button lamp, 0x70C2
// function lamp.
#include <cstdio>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/nav_core/settings.h"

// Request flags set by the load and save clicks and cleared by the matching pre-update callback
// after one attempt, so the file work happens in the update pass rather than in the mouse handler;
// a click while a flag is still 1 leaves it at 1.
int yoy_load_req = 0;
int yoy_save_req = 0;
int yoykey_load_req = 0;
int yoykey_save_req = 0;

namespace {

// Highest assignment the arrows reach: axes go to 8 and buttons to 16. print_assignment shows
// anything above these or below 0 as "-".
constexpr int8_t AXIS_MAX = 8;
constexpr int8_t BUTTON_MAX = 16;
constexpr double AXIS_SLIDER_SCALE = -0.000763;  // 0..65535 gives 0..-50 pixels
// The surface slider scales the aileron and elevator positions by this; the vertical spare slider
// uses twice the scale with the sign flipped.
constexpr double SURFACE_SCALE = 0.0013;
// Text fields draw light grey digits on a darker grey background in a bold Courier New face.
constexpr uint32_t TEXT_FG = 0xB4B4B4;
constexpr uint32_t TEXT_BG = 0x404040;
constexpr uint32_t TEXT_WEIGHT = 700;

// The assignment in at most `width` characters ("%1d" or "%2d"), "-" when out of range.
void print_assignment(ELEMENT_STRING* s, int8_t value, int8_t max, int width) {
    // Width 1 suits axes (0..8) and width 2 buttons (0..16); %*d pads on the left, so 5 in a
    // button field reads " 5" and 16 reads "16". Example: -1 or 9 in an axis field prints "-".
    if (value < 0 || value > max) std::snprintf(s->string, sizeof s->string, "%s", "-");
    else std::snprintf(s->string, sizeof s->string, "%*d", width, static_cast<int>(value));
}

// Each instantiation is bound at compile time to one global, so every arrow area gets its own
// handler with no lookup.
template <int8_t& V, int8_t Max>
bool step_up(PIXPOINT*, uint32_t) {
    // A value above Max snaps back to Max on the first up click, and a negative one climbs by one
    // per click: -3 needs three clicks to reach 0.
    if (V < Max) ++V;
    else V = Max;
    return true;
}

template <int8_t& V>
bool step_down(PIXPOINT*, uint32_t) {
    // Any value at or below 0 becomes 0, so one down click turns a negative assignment into 0,
    // while a value above the maximum comes down one step at a time.
    if (V > 0) --V;
    else V = 0;
    return true;
}

// ---- AP_YoySet

void yoy_set_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    // When both requests are set they are handled in the same pass, reload first and then save, so
    // the save writes back what was just loaded.
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (yoy_load_req == 1) {
        settings_reload_joy_kanal();
        // The flag is cleared after the call returns, so each click gives one attempt.
        yoy_load_req = 0;
    }
    if (yoy_save_req == 1) {
        settings_save_joy_kanal();  // a failed write leaves the file as it was
        yoy_save_req = 0;
    }
}

// Raw joystick axis N. The slider moves only vertically, scaled by AXIS_SLIDER_SCALE, so a full
// 65535 reading moves it 50 pixels.
template <int N>
double axis_slider(ELEMENT_SLIDER*) { return joy_axis[N]; }
double aileron_surface(ELEMENT_SLIDER*) { return ap_ail_pos; }
double elevator_surface(ELEMENT_SLIDER*) { return ap_elev_pos; }
// The spare sliders always read 0 and so stay at their rest position.
double spare(ELEMENT_SLIDER*) { return 0.0; }

template <int8_t& V>
double axis_text(ELEMENT_STRING* s) {
    print_assignment(s, V, AXIS_MAX, 1);
    return V;
}

bool yoy_load(PIXPOINT*, uint32_t) {
    yoy_load_req = 1;
    return true;
}
bool yoy_save(PIXPOINT*, uint32_t) {
    yoy_save_req = 1;
    return true;
}

// Row r puts the field at y = 20 + 20r, which lines each field up with its pair of 8-pixel arrow
// areas at x 220 in ap_yoy_set_mouse. For example, row 3 sits at y 80 with its arrows at 80 and
// 88.
constexpr StringBuilder axis_field(int row, StringCallback cb) {
    return string_box({200, 20 + 20 * row}, {14, 16}, 1, cb).font("Courier New", TEXT_WEIGHT).colors(TEXT_FG, TEXT_BG);
}

// Eight sliders 20 pixels apart read joy_axis[0] to joy_axis[7].
ELEMENT_SLIDER yoy_axis1 = slider(0x7081, {10, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<0>);
ELEMENT_SLIDER yoy_axis2 = slider(0x7081, {30, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<1>);
ELEMENT_SLIDER yoy_axis3 = slider(0x7081, {50, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<2>);
ELEMENT_SLIDER yoy_axis4 = slider(0x7081, {70, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<3>);
ELEMENT_SLIDER yoy_axis5 = slider(0x7081, {90, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<4>);
ELEMENT_SLIDER yoy_axis6 = slider(0x7081, {110, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<5>);
ELEMENT_SLIDER yoy_axis7 = slider(0x7081, {130, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<6>);
ELEMENT_SLIDER yoy_axis8 = slider(0x7081, {150, 70}, 0, nullptr, AXIS_SLIDER_SCALE, axis_slider<7>);
// One slider carries both surfaces: the aileron position drives it along one axis and the elevator
// position along the other.
ELEMENT_SLIDER yoy_surfaces =
    slider(0x7082, {90, 130}, SURFACE_SCALE, aileron_surface, SURFACE_SCALE, elevator_surface);
ELEMENT_SLIDER yoy_spare_h = slider(0x7083, {90, 160}, SURFACE_SCALE, spare, 0, nullptr);
ELEMENT_SLIDER yoy_spare_v = slider(0x7083, {40, 130}, 0, nullptr, -2 * SURFACE_SCALE, spare);
// Rows 0 to 5 show kren_kanal, tang_kanal, kurs_kanal, rud_kanal, ap_razv_kanal and ap_tang_kanal;
// the arrow pairs in ap_yoy_set_mouse follow the same order.
ELEMENT_STRING yoy_kren_text = axis_field(0, axis_text<kren_kanal>);
ELEMENT_STRING yoy_tang_text = axis_field(1, axis_text<tang_kanal>);
ELEMENT_STRING yoy_kurs_text = axis_field(2, axis_text<kurs_kanal>);
ELEMENT_STRING yoy_rud_text = axis_field(3, axis_text<rud_kanal>);
ELEMENT_STRING yoy_razv_text = axis_field(4, axis_text<ap_razv_kanal>);
ELEMENT_STRING yoy_ap_tang_text = axis_field(5, axis_text<ap_tang_kanal>);
ELEMENT_STATIC_IMAGE ap_yoy_set_face =
    static_image(0x7080, {0, 0})
        .next(children<yoy_axis1, yoy_axis2, yoy_axis3, yoy_axis4, yoy_axis5, yoy_axis6, yoy_axis7, yoy_axis8,
                       yoy_surfaces, yoy_spare_h, yoy_spare_v, yoy_kren_text, yoy_tang_text, yoy_kurs_text,
                       yoy_rud_text, yoy_razv_text, yoy_ap_tang_text>);

// Each assignment has an up area and, 8 pixels below, a down area, both repeating while held; load
// and save are single clicks that only raise the request flags.
MOUSERECT ap_yoy_set_mouse[] = {
    mouse_parent(),
    mouse_child({220, 20, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<kren_kanal, AXIS_MAX>),
    mouse_child({220, 28, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<kren_kanal>),
    mouse_child({220, 40, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<tang_kanal, AXIS_MAX>),
    mouse_child({220, 48, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<tang_kanal>),
    mouse_child({220, 60, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<kurs_kanal, AXIS_MAX>),
    mouse_child({220, 68, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<kurs_kanal>),
    mouse_child({220, 80, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<rud_kanal, AXIS_MAX>),
    mouse_child({220, 88, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<rud_kanal>),
    mouse_child({220, 100, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<ap_razv_kanal, AXIS_MAX>),
    mouse_child({220, 108, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<ap_razv_kanal>),
    mouse_child({220, 120, 16, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, step_up<ap_tang_kanal, AXIS_MAX>),
    mouse_child({220, 128, 16, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, step_down<ap_tang_kanal>),
    mouse_child({190, 160, 40, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, yoy_load),
    mouse_child({240, 160, 40, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, yoy_save),
    mouse_end_parent(),
    mouse_end(),
};

// ---- AP_YoyKeySet

void yoy_key_set_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    // Same pattern as yoy_set_callback, for the joy_key section: reload before save, and each flag
    // is cleared after its single attempt.
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (yoykey_load_req == 1) {
        settings_reload_joy_key();
        yoykey_load_req = 0;
    }
    if (yoykey_save_req == 1) {
        settings_save_joy_key();  // a failed write leaves the file as it was
        yoykey_save_req = 0;
    }
}

// Lamp for button N of one joystick's 16-entry array: image 0 while the entry is 1, -1 otherwise.
// The array is bound at compile time.
template <int (&Buttons)[16], int N>
double button_lamp(ELEMENT_ICON*) { return Buttons[N] == 1 ? 0 : -1; }
// Lit while the given function flag is 1.
template <int& B>
double function_lamp(ELEMENT_ICON*) { return B == 1 ? 0 : -1; }

template <int8_t& V>
double button_text(ELEMENT_STRING* s) {
    // Two characters, so values 0 to 16 always print in two places, with single digits padded by a
    // space.
    print_assignment(s, V, BUTTON_MAX, 2);
    return V;
}

bool yoykey_load(PIXPOINT*, uint32_t) {
    yoykey_load_req = 1;
    return true;
}
bool yoykey_save(PIXPOINT*, uint32_t) {
    yoykey_save_req = 1;
    return true;
}

// Button lamps sit 14 pixels apart in 16 columns and 20 pixels apart in two rows, one row per
// joystick; column 15 lands at x 220.
constexpr IconBuilder button_icon(int column, int row, IconCallback cb) {
    return icon(0x70C1, {10 + 14 * column, 10 + 20 * row}, 1, cb, LIT_FLAGS);
}
// Function lamps share the 18-pixel row pitch and the y start of 60 with button_field, so each
// lamp stands in line with its two assignment fields.
constexpr IconBuilder function_icon(int row, IconCallback cb) {
    return icon(0x70C2, {240, 60 + 18 * row}, 1, cb, LIT_FLAGS);
}
// Column 0 holds the kn1_* fields and column 1 the kn2_* fields, at x 160 and 200; row r of either
// column belongs to the same function as function lamp r.
constexpr StringBuilder button_field(int column, int row, StringCallback cb) {
    return string_box({160 + 40 * column, 60 + 18 * row}, {20, 16}, 2, cb)
        .font("Courier New", TEXT_WEIGHT)
        .colors(TEXT_FG, TEXT_BG);
}

// Row 0 shows joy1_btn[0..15] and row 1 shows joy2_btn[0..15].
ELEMENT_ICON key_j1_b1 = button_icon(0, 0, button_lamp<joy1_btn, 0>);
ELEMENT_ICON key_j1_b2 = button_icon(1, 0, button_lamp<joy1_btn, 1>);
ELEMENT_ICON key_j1_b3 = button_icon(2, 0, button_lamp<joy1_btn, 2>);
ELEMENT_ICON key_j1_b4 = button_icon(3, 0, button_lamp<joy1_btn, 3>);
ELEMENT_ICON key_j1_b5 = button_icon(4, 0, button_lamp<joy1_btn, 4>);
ELEMENT_ICON key_j1_b6 = button_icon(5, 0, button_lamp<joy1_btn, 5>);
ELEMENT_ICON key_j1_b7 = button_icon(6, 0, button_lamp<joy1_btn, 6>);
ELEMENT_ICON key_j1_b8 = button_icon(7, 0, button_lamp<joy1_btn, 7>);
ELEMENT_ICON key_j1_b9 = button_icon(8, 0, button_lamp<joy1_btn, 8>);
ELEMENT_ICON key_j1_b10 = button_icon(9, 0, button_lamp<joy1_btn, 9>);
ELEMENT_ICON key_j1_b11 = button_icon(10, 0, button_lamp<joy1_btn, 10>);
ELEMENT_ICON key_j1_b12 = button_icon(11, 0, button_lamp<joy1_btn, 11>);
ELEMENT_ICON key_j1_b13 = button_icon(12, 0, button_lamp<joy1_btn, 12>);
ELEMENT_ICON key_j1_b14 = button_icon(13, 0, button_lamp<joy1_btn, 13>);
ELEMENT_ICON key_j1_b15 = button_icon(14, 0, button_lamp<joy1_btn, 14>);
ELEMENT_ICON key_j1_b16 = button_icon(15, 0, button_lamp<joy1_btn, 15>);
ELEMENT_ICON key_j2_b1 = button_icon(0, 1, button_lamp<joy2_btn, 0>);
ELEMENT_ICON key_j2_b2 = button_icon(1, 1, button_lamp<joy2_btn, 1>);
ELEMENT_ICON key_j2_b3 = button_icon(2, 1, button_lamp<joy2_btn, 2>);
ELEMENT_ICON key_j2_b4 = button_icon(3, 1, button_lamp<joy2_btn, 3>);
ELEMENT_ICON key_j2_b5 = button_icon(4, 1, button_lamp<joy2_btn, 4>);
ELEMENT_ICON key_j2_b6 = button_icon(5, 1, button_lamp<joy2_btn, 5>);
ELEMENT_ICON key_j2_b7 = button_icon(6, 1, button_lamp<joy2_btn, 6>);
ELEMENT_ICON key_j2_b8 = button_icon(7, 1, button_lamp<joy2_btn, 7>);
ELEMENT_ICON key_j2_b9 = button_icon(8, 1, button_lamp<joy2_btn, 8>);
ELEMENT_ICON key_j2_b10 = button_icon(9, 1, button_lamp<joy2_btn, 9>);
ELEMENT_ICON key_j2_b11 = button_icon(10, 1, button_lamp<joy2_btn, 10>);
ELEMENT_ICON key_j2_b12 = button_icon(11, 1, button_lamp<joy2_btn, 11>);
ELEMENT_ICON key_j2_b13 = button_icon(12, 1, button_lamp<joy2_btn, 12>);
ELEMENT_ICON key_j2_b14 = button_icon(13, 1, button_lamp<joy2_btn, 13>);
ELEMENT_ICON key_j2_b15 = button_icon(14, 1, button_lamp<joy2_btn, 14>);
ELEMENT_ICON key_j2_b16 = button_icon(15, 1, button_lamp<joy2_btn, 15>);
// Function rows run vkl, vykl, tang_up, tang_dn, vys, kurs, sovm; the kn1_/kn2_ fields and the
// arrow pairs below use the same row numbers.
ELEMENT_ICON key_fn_vkl = function_icon(0, function_lamp<btn_vkl>);
ELEMENT_ICON key_fn_vykl = function_icon(1, function_lamp<btn_vykl>);
ELEMENT_ICON key_fn_tang_up = function_icon(2, function_lamp<btn_tang_up>);
ELEMENT_ICON key_fn_tang_dn = function_icon(3, function_lamp<btn_tang_dn>);
ELEMENT_ICON key_fn_vys = function_icon(4, function_lamp<btn_vys>);
ELEMENT_ICON key_fn_kurs = function_icon(5, function_lamp<btn_kurs>);
ELEMENT_ICON key_fn_sovm = function_icon(6, function_lamp<btn_sovm>);
ELEMENT_STRING key_kn1_vkl = button_field(0, 0, button_text<kn1_vkl>);
ELEMENT_STRING key_kn1_vykl = button_field(0, 1, button_text<kn1_vykl>);
ELEMENT_STRING key_kn1_tang_up = button_field(0, 2, button_text<kn1_tang_up>);
ELEMENT_STRING key_kn1_tang_dn = button_field(0, 3, button_text<kn1_tang_dn>);
ELEMENT_STRING key_kn1_vys = button_field(0, 4, button_text<kn1_vys>);
ELEMENT_STRING key_kn1_kurs = button_field(0, 5, button_text<kn1_kurs>);
ELEMENT_STRING key_kn1_sovm = button_field(0, 6, button_text<kn1_sovm>);
ELEMENT_STRING key_kn2_vkl = button_field(1, 0, button_text<kn2_vkl>);
ELEMENT_STRING key_kn2_vykl = button_field(1, 1, button_text<kn2_vykl>);
ELEMENT_STRING key_kn2_tang_up = button_field(1, 2, button_text<kn2_tang_up>);
ELEMENT_STRING key_kn2_tang_dn = button_field(1, 3, button_text<kn2_tang_dn>);
ELEMENT_STRING key_kn2_vys = button_field(1, 4, button_text<kn2_vys>);
ELEMENT_STRING key_kn2_kurs = button_field(1, 5, button_text<kn2_kurs>);
ELEMENT_STRING key_kn2_sovm = button_field(1, 6, button_text<kn2_sovm>);
ELEMENT_STATIC_IMAGE ap_yoy_key_set_face =
    static_image(0x70C0, {0, 0})
        .next(children<key_j1_b1, key_j1_b2, key_j1_b3, key_j1_b4, key_j1_b5, key_j1_b6, key_j1_b7, key_j1_b8,
                       key_j1_b9, key_j1_b10, key_j1_b11, key_j1_b12, key_j1_b13, key_j1_b14, key_j1_b15,
                       key_j1_b16, key_j2_b1, key_j2_b2, key_j2_b3, key_j2_b4, key_j2_b5, key_j2_b6, key_j2_b7,
                       key_j2_b8, key_j2_b9, key_j2_b10, key_j2_b11, key_j2_b12, key_j2_b13, key_j2_b14,
                       key_j2_b15, key_j2_b16, key_fn_vkl, key_fn_vykl, key_fn_tang_up, key_fn_tang_dn, key_fn_vys,
                       key_fn_kurs, key_fn_sovm, key_kn1_vkl, key_kn1_vykl, key_kn1_tang_up, key_kn1_tang_dn,
                       key_kn1_vys, key_kn1_kurs, key_kn1_sovm, key_kn2_vkl, key_kn2_vykl, key_kn2_tang_up,
                       key_kn2_tang_dn, key_kn2_vys, key_kn2_kurs, key_kn2_sovm>);

// Per field: increase (upper half) and decrease (lower half) beside it.
constexpr MOUSERECT key_up(int column, int row, MouseCallback cb) {
    // The up area is 14 by 8 pixels just right of the field: the field at x 160 + 40c is 20 wide,
    // so the arrows start at 182 + 40c, and row r covers y 60 + 18r to 68 + 18r.
    return mouse_child({182 + 40 * column, 60 + 18 * row, 14, 8}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, cb);
}
constexpr MOUSERECT key_down(int column, int row, MouseCallback cb) {
    // The down area is the next 8 pixels, from 68 + 18r, so the pair spans 16 pixels like the
    // field beside it.
    return mouse_child({182 + 40 * column, 68 + 18 * row, 14, 8}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, cb);
}

// Up and down pairs for all fourteen button assignments, column 0 then column 1, rows 0 to 6,
// followed by the single-click load and save areas.
MOUSERECT ap_yoy_key_set_mouse[] = {
    mouse_parent(),
    key_up(0, 0, step_up<kn1_vkl, BUTTON_MAX>),
    key_down(0, 0, step_down<kn1_vkl>),
    key_up(0, 1, step_up<kn1_vykl, BUTTON_MAX>),
    key_down(0, 1, step_down<kn1_vykl>),
    key_up(0, 2, step_up<kn1_tang_up, BUTTON_MAX>),
    key_down(0, 2, step_down<kn1_tang_up>),
    key_up(0, 3, step_up<kn1_tang_dn, BUTTON_MAX>),
    key_down(0, 3, step_down<kn1_tang_dn>),
    key_up(0, 4, step_up<kn1_vys, BUTTON_MAX>),
    key_down(0, 4, step_down<kn1_vys>),
    key_up(0, 5, step_up<kn1_kurs, BUTTON_MAX>),
    key_down(0, 5, step_down<kn1_kurs>),
    key_up(0, 6, step_up<kn1_sovm, BUTTON_MAX>),
    key_down(0, 6, step_down<kn1_sovm>),
    key_up(1, 0, step_up<kn2_vkl, BUTTON_MAX>),
    key_down(1, 0, step_down<kn2_vkl>),
    key_up(1, 1, step_up<kn2_vykl, BUTTON_MAX>),
    key_down(1, 1, step_down<kn2_vykl>),
    key_up(1, 2, step_up<kn2_tang_up, BUTTON_MAX>),
    key_down(1, 2, step_down<kn2_tang_up>),
    key_up(1, 3, step_up<kn2_tang_dn, BUTTON_MAX>),
    key_down(1, 3, step_down<kn2_tang_dn>),
    key_up(1, 4, step_up<kn2_vys, BUTTON_MAX>),
    key_down(1, 4, step_down<kn2_vys>),
    key_up(1, 5, step_up<kn2_kurs, BUTTON_MAX>),
    key_down(1, 5, step_down<kn2_kurs>),
    key_up(1, 6, step_up<kn2_sovm, BUTTON_MAX>),
    key_down(1, 6, step_down<kn2_sovm>),
    mouse_child({160, 190, 40, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, yoykey_load),
    mouse_child({210, 190, 40, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, yoykey_save),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// Both panels register their pre-update callbacks, which are the only code that carries out and
// clears the load and save requests; without them the flags would stay set.
constinit GAUGEHDR gauge_AP_YoySet =
    gauge_header("AP_YoySet", 150, &root<ap_yoy_set_face>, ap_yoy_set_mouse, yoy_set_callback);
constinit GAUGEHDR gauge_AP_YoyKeySet =
    gauge_header("AP_YoyKeySet", 150, &root<ap_yoy_key_set_face>, ap_yoy_key_set_mouse, yoy_key_set_callback);
