// Panel-window hot spots of the main panel: Upper Panel Toggle, EUP_R Toggle,
// Nav Panel Open, SPU Panel Toggle and NAV Panel Close. Each is one hand-cursor
// area (20 x 10 pixels at the top left) that asks the host to open, close or
// toggle panel windows by ident. The names contain blanks; the panel
// configuration uses them so. Reads and owns no shared state.
//
// Images: 0x7100 Upper Panel Toggle face; 0x7140 EUP_R Toggle face; 0x7180 Nav Panel Open face;
// 0x71C0 SPU Panel Toggle face; 0x7200 NAV Panel Close face.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

constexpr uint32_t WINDOW_MAIN_PANEL = 1;
constexpr uint32_t WINDOW_UPPER_PANEL = 33;
constexpr uint32_t WINDOW_NAVIGATOR = 34;
constexpr uint32_t WINDOW_TURN_INDICATOR = 35;  // EUP-R
constexpr uint32_t WINDOW_INTERCOM = 37;

bool upper_panel_toggle(PIXPOINT*, uint32_t) {
    trigger_key_event(sim_events::PANEL_WINDOW_TOGGLE, WINDOW_UPPER_PANEL);
    return true;
}

bool eup_r_toggle(PIXPOINT*, uint32_t) {
    trigger_key_event(sim_events::PANEL_WINDOW_TOGGLE, WINDOW_TURN_INDICATOR);
    return true;
}

// The navigator's panel takes the main panel's place, and back.
bool nav_panel_open(PIXPOINT*, uint32_t) {
    trigger_key_event(sim_events::PANEL_WINDOW_OPEN, WINDOW_NAVIGATOR);
    trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_MAIN_PANEL);
    return true;
}

bool nav_panel_close(PIXPOINT*, uint32_t) {
    trigger_key_event(sim_events::PANEL_WINDOW_CLOSE, WINDOW_NAVIGATOR);
    trigger_key_event(sim_events::PANEL_WINDOW_OPEN, WINDOW_MAIN_PANEL);
    return true;
}

bool spu_panel_toggle(PIXPOINT*, uint32_t) {
    trigger_key_event(sim_events::PANEL_WINDOW_TOGGLE, WINDOW_INTERCOM);
    return true;
}

constexpr PIXBOX HOT_SPOT = {0, 0, 20, 10};

// ---- Upper Panel Toggle
ELEMENT_STATIC_IMAGE upper_panel_toggle_face = static_image(0x7100, {0, 0});
MOUSERECT upper_panel_toggle_mouse[] = {
    mouse_parent(),
    mouse_child(HOT_SPOT, CURSOR_HAND, MOUSE_LEFTSINGLE, upper_panel_toggle),
    mouse_end_parent(),
    mouse_end(),
};

// ---- EUP_R Toggle
ELEMENT_STATIC_IMAGE eup_r_toggle_face = static_image(0x7140, {0, 0});
MOUSERECT eup_r_toggle_mouse[] = {
    mouse_parent(),
    mouse_child(HOT_SPOT, CURSOR_HAND, MOUSE_LEFTSINGLE, eup_r_toggle),
    mouse_end_parent(),
    mouse_end(),
};

// ---- Nav Panel Open
ELEMENT_STATIC_IMAGE nav_panel_open_face = static_image(0x7180, {0, 0});
MOUSERECT nav_panel_open_mouse[] = {
    mouse_parent(),
    mouse_child(HOT_SPOT, CURSOR_HAND, MOUSE_LEFTSINGLE, nav_panel_open),
    mouse_end_parent(),
    mouse_end(),
};

// ---- SPU Panel Toggle
ELEMENT_STATIC_IMAGE spu_panel_toggle_face = static_image(0x71C0, {0, 0});
MOUSERECT spu_panel_toggle_mouse[] = {
    mouse_parent(),
    mouse_child(HOT_SPOT, CURSOR_HAND, MOUSE_LEFTSINGLE, spu_panel_toggle),
    mouse_end_parent(),
    mouse_end(),
};

// ---- NAV Panel Close
ELEMENT_STATIC_IMAGE nav_panel_close_face = static_image(0x7200, {0, 0});
MOUSERECT nav_panel_close_mouse[] = {
    mouse_parent(),
    mouse_child(HOT_SPOT, CURSOR_HAND, MOUSE_LEFTSINGLE, nav_panel_close),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_Upper_Panel_Toggle =
    gauge_header("Upper Panel Toggle", 20, &root<upper_panel_toggle_face>, upper_panel_toggle_mouse, gauge_no_service);
constinit GAUGEHDR gauge_EUP_R_Toggle =
    gauge_header("EUP_R Toggle", 20, &root<eup_r_toggle_face>, eup_r_toggle_mouse, gauge_no_service);
constinit GAUGEHDR gauge_Nav_Panel_Open =
    gauge_header("Nav Panel Open", 20, &root<nav_panel_open_face>, nav_panel_open_mouse, gauge_no_service);
constinit GAUGEHDR gauge_SPU_Panel_Toggle =
    gauge_header("SPU Panel Toggle", 20, &root<spu_panel_toggle_face>, spu_panel_toggle_mouse, gauge_no_service);
constinit GAUGEHDR gauge_NAV_Panel_Close =
    gauge_header("NAV Panel Close", 20, &root<nav_panel_close_face>, nav_panel_close_mouse, gauge_no_service);
