// The exterior light switches "strobetumb", "anotumb", "lgtouttumb" and the
// three-position landing/taxi switch "lgttumb".
//
// Reads: the strobe, navigation-light, second landing-light and taxi-light
// (1 = on) states. Owns `landingTaxiPosition`
// (2 landing light, 1 off, 0 taxi light). The two-position switches show the
// host's light state and send the event that changes it; their overlays A/B (and
// A/B/C of "lgttumb") are chosen by the hidden bit at each pre-update.
#include "extanim/extanim.h"

// Stays 0 until the landing switch's first pre-install sets it to off. After that, only the three
// clicks change it, so it keeps the last clicked position even if the host's lights change by
// other means.
int32_t landingTaxiPosition = 0;

namespace {

// ---------------------------------------------------------------- two-position switches

struct LightSwitch {
    // Read through token_now, so it holds the value from the last refresh_tokens call.
    uint32_t token;       // light state in the host, 0 = off
    uint32_t event_on;    // sent when the light is off
    uint32_t event_off;   // sent when the light is on
    // Only the nav switch sets one; zero means no extra event is sent.
    uint32_t follow_up;   // sent after either with value 0 (0 = none)
    // Set at the first pre-install. Pre-updates before it are ignored, and later pre-installs do
    // nothing.
    bool installed;
};

namespace T = sim_tokens;
namespace E = sim_events;

LightSwitch strobe_switch{T::STROBE_LIGHTS, E::STROBES_ON, E::STROBES_OFF, 0, false};
LightSwitch nav_switch{T::NAV_LIGHTS, E::NAV_LIGHTS_ON, E::NAV_LIGHTS_OFF, E::NAV_LIGHTS_LEAD, false};
LightSwitch outer_switch{T::LANDING_LIGHTS_2, E::LANDING_LIGHTS_2_ON, E::LANDING_LIGHTS_2_OFF, 0, false};

// Any nonzero value counts as on, unlike taxi_light_on, which needs exactly 1.
bool light_on(const LightSwitch& s) { return token_now(s.token) != 0; }

// Services other than pre-install and pre-update are ignored.
void light_switch_service(LightSwitch& s, GAUGEHDR* gauge, int32_t service_id) {
    if (service_id == PANEL_SERVICE_PRE_INSTALL && !s.installed) {
        s.installed = true;
        bind_tokens_once();
    } else if (service_id == PANEL_SERVICE_PRE_UPDATE && s.installed) {
        // Refreshing first keeps the overlays in step with this frame; token_now returns 0 for a
        // token that was never refreshed.
        refresh_tokens();
        // root: background; its child: the switch picture; the picture's children: overlays A, B
        ELEMENT_HEADER* picture = child_element(root_element(gauge), 0);
        // Exactly one overlay is visible: A when the light is on, B when it is off.
        show_element(child_element(picture, 0), light_on(s));
        show_element(child_element(picture, 1), !light_on(s));
    }
}

// The event follows the host state seen at the last refresh, so a click reverses whatever set the
// light. The main event carries 1 and the follow-up carries 0.
void light_switch_press(const LightSwitch& s) {
    trigger_key_event(light_on(s) ? s.event_off : s.event_on, 1);
    if (s.follow_up != 0) trigger_key_event(s.follow_up, 0);
}

// Each callback ties the host's service calls to its own switch record; the last argument is
// unused.
void strobe_callback(GAUGEHDR* g, int32_t service, uintptr_t) { light_switch_service(strobe_switch, g, service); }
void nav_callback(GAUGEHDR* g, int32_t service, uintptr_t) { light_switch_service(nav_switch, g, service); }
void outer_callback(GAUGEHDR* g, int32_t service, uintptr_t) { light_switch_service(outer_switch, g, service); }

// The bool becomes icon state 0 or 1, one of the picture's two states.
double strobe_image(ELEMENT_ICON*) { return light_on(strobe_switch); }
double nav_image(ELEMENT_ICON*) { return light_on(nav_switch); }
double outer_image(ELEMENT_ICON*) { return light_on(outer_switch); }

// Returns true for every event, including the repeats and releases it ignores.
bool strobe_click(PIXPOINT*, uint32_t flags) {
    if (is_press(flags)) light_switch_press(strobe_switch);
    return true;
}
bool nav_click(PIXPOINT*, uint32_t flags) {
    if (is_press(flags)) light_switch_press(nav_switch);
    return true;
}
bool outer_click(PIXPOINT*, uint32_t flags) {
    if (is_press(flags)) light_switch_press(outer_switch);
    return true;
}

constexpr uint32_t OVERLAY_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER;

ELEMENT_STATIC_IMAGE strobe_a = static_image(0x3312, {0, 0}, OVERLAY_FLAGS);
ELEMENT_STATIC_IMAGE strobe_b = static_image(0x3313, {0, 0}, OVERLAY_FLAGS);
// The picture must be the face's first child, with A and B as its first two children, because
// light_switch_service finds them by that order.
ELEMENT_ICON strobe_picture = icon(0x3310, {0, 0}, 2, strobe_image).next(children<strobe_a, strobe_b>);
ELEMENT_STATIC_IMAGE strobe_face = static_image(0x3300, {0, 0}).next(children<strobe_picture>);
// One 16 by 34 area; a press anywhere on it toggles the light.
MOUSERECT strobe_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 34}, CURSOR_HAND, SWITCH_MOUSE_MASK, strobe_click),
    mouse_end_parent(),
    mouse_end(),
};

ELEMENT_STATIC_IMAGE nav_a = static_image(0x3322, {0, 0}, OVERLAY_FLAGS);
ELEMENT_STATIC_IMAGE nav_b = static_image(0x3323, {0, 0}, OVERLAY_FLAGS);
ELEMENT_ICON nav_picture = icon(0x3320, {0, 0}, 2, nav_image).next(children<nav_a, nav_b>);
ELEMENT_STATIC_IMAGE nav_face = static_image(0x3300, {0, 0}).next(children<nav_picture>);
MOUSERECT nav_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 34}, CURSOR_HAND, SWITCH_MOUSE_MASK, nav_click),
    mouse_end_parent(),
    mouse_end(),
};

ELEMENT_STATIC_IMAGE outer_a = static_image(0x3332, {0, 0}, OVERLAY_FLAGS);
ELEMENT_STATIC_IMAGE outer_b = static_image(0x3333, {0, 0}, OVERLAY_FLAGS);
ELEMENT_ICON outer_picture = icon(0x3330, {0, 0}, 2, outer_image).next(children<outer_a, outer_b>);
ELEMENT_STATIC_IMAGE outer_face = static_image(0x3300, {0, 0}).next(children<outer_picture>);
MOUSERECT outer_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 34}, CURSOR_HAND, SWITCH_MOUSE_MASK, outer_click),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- landing / taxi switch

constexpr uint32_t TOKEN_TAXI_LIGHT = T::TAXI_LIGHT;
// The taxi light has only a toggle event, so each click checks its state first to reach the wanted
// one.
constexpr uint32_t EVENT_TAXI_TOGGLE = E::TAXI_LIGHT_TOGGLE;
constexpr uint32_t EVENT_LANDING_ON = E::LANDING_LIGHTS_ON;
constexpr uint32_t EVENT_LANDING_OFF = E::LANDING_LIGHTS_OFF;
// Positions run top to bottom on the switch and match the three mouse strips; only exactly 1
// counts as the taxi light on.
constexpr int32_t POSITION_LANDING = 2;
constexpr int32_t POSITION_OFF = 1;
constexpr int32_t POSITION_TAXI = 0;

bool landing_installed = false;

bool taxi_light_on() { return token_now(TOKEN_TAXI_LIGHT) == 1; }

void landing_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_PRE_INSTALL && !landing_installed) {
        landing_installed = true;
        bind_tokens_once();
        // The switch starts at off whatever the host's landing and taxi lights are.
        landingTaxiPosition = POSITION_OFF;
    } else if (service_id == PANEL_SERVICE_PRE_UPDATE && landing_installed) {
        refresh_tokens();
        // overlay A belongs to position 2, B to 1, C to 0
        ELEMENT_HEADER* picture = child_element(root_element(gauge), 0);
        // Overlay i shows for position 2 - i. With position 1, i = 1 is the only match, so only B
        // shows.
        for (int i = 0; i < 3; ++i) show_element(child_element(picture, i), landingTaxiPosition == POSITION_LANDING - i);
    }
}

// The icon state equals the position, one of the picture's three states.
double landing_image(ELEMENT_ICON*) { return landingTaxiPosition; }

// Landing light on; the taxi light goes off if it was on.
bool landing_top_click(PIXPOINT*, uint32_t flags) {
    if (!is_press(flags)) return true;
    // Sent only when the last refresh saw the taxi light on, so the toggle turns it off.
    if (taxi_light_on()) trigger_key_event(EVENT_TAXI_TOGGLE, 0);
    trigger_key_event(EVENT_LANDING_ON, 1);
    // The position is set at once, not taken from the host.
    landingTaxiPosition = POSITION_LANDING;
    return true;
}

// Both lights off.
bool landing_middle_click(PIXPOINT*, uint32_t flags) {
    if (!is_press(flags)) return true;
    if (taxi_light_on()) trigger_key_event(EVENT_TAXI_TOGGLE, 0);
    trigger_key_event(EVENT_LANDING_OFF, 1);
    landingTaxiPosition = POSITION_OFF;
    return true;
}

// Taxi light on, landing light off.
bool landing_bottom_click(PIXPOINT*, uint32_t flags) {
    if (!is_press(flags)) return true;
    // Toggles only when the taxi light was seen off, which turns it on.
    if (!taxi_light_on()) trigger_key_event(EVENT_TAXI_TOGGLE, 0);
    trigger_key_event(EVENT_LANDING_OFF, 1);
    landingTaxiPosition = POSITION_TAXI;
    return true;
}

ELEMENT_STATIC_IMAGE landing_a = static_image(0x3343, {0, 0}, OVERLAY_FLAGS);
ELEMENT_STATIC_IMAGE landing_b = static_image(0x3344, {0, 0}, OVERLAY_FLAGS);
ELEMENT_STATIC_IMAGE landing_c = static_image(0x3345, {0, 0}, OVERLAY_FLAGS);
ELEMENT_ICON landing_picture =
    icon(0x3340, {0, 0}, 3, landing_image).next(children<landing_a, landing_b, landing_c>);
ELEMENT_STATIC_IMAGE landing_face = static_image(0x3300, {0, 0}).next(children<landing_picture>);
// Three 16 by 11 strips at heights 0, 11 and 22 select landing, off and taxi.
MOUSERECT landing_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 11}, CURSOR_HAND, SWITCH_MOUSE_MASK, landing_top_click),
    mouse_child({0, 11, 16, 11}, CURSOR_HAND, SWITCH_MOUSE_MASK, landing_middle_click),
    mouse_child({0, 22, 16, 11}, CURSOR_HAND, SWITCH_MOUSE_MASK, landing_bottom_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// Each header ties a gauge name to its face tree, mouse table and service callback.
GAUGEHDR strobetumb = gauge_header("strobetumb", 16, &root<strobe_face>, strobe_mouse, strobe_callback);
GAUGEHDR anotumb = gauge_header("anotumb", 16, &root<nav_face>, nav_mouse, nav_callback);
GAUGEHDR lgtouttumb = gauge_header("lgtouttumb", 16, &root<outer_face>, outer_mouse, outer_callback);
GAUGEHDR lgttumb = gauge_header("lgttumb", 16, &root<landing_face>, landing_mouse, landing_callback);
