// LSL_AZS: a two-position switch (circuit breaker) that can be placed many times,
// each placement bound by its parameters text to one of the switch slots.
//
// Reads: `azs_state` of its slot. Owns: the slot index in the instance's user data.
// A click asks for the opposite position by the slot's key event; the picture
// changes when the module's key-event handler has stored the delivered value.
#include "lampbox/lampbox.h"
#include "lampbox/switch_slots.h"

namespace {

constexpr uint32_t SWITCH_OFF_IMAGE = 0;
constexpr uint32_t SWITCH_ON_IMAGE = 2;

uint32_t slot_of(const GAUGEHDR* gauge) { return gauge ? gauge->user_data : AZS_SLOT_COUNT; }

double switch_image(ELEMENT_ICON* icon) {
    uint32_t slot = slot_of(icon->header.gauge_header);
    if (slot >= AZS_SLOT_COUNT) return SWITCH_OFF_IMAGE;
    return azs_state[slot] != 0 ? SWITCH_ON_IMAGE : SWITCH_OFF_IMAGE;
}

bool switch_click(PIXPOINT* point, uint32_t) {
    uint32_t slot = slot_of(mouse_gauge(point));
    if (slot >= AZS_SLOT_COUNT) return true;
    trigger_key_event(AZS_EVENT_BASE + slot, azs_state[slot] == 0 ? 1 : 0);
    return true;
}

void azs_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_PRE_INITIALIZE) gauge->user_data = slot_of_parameters(gauge->parameters);
}

ELEMENT_ICON azs_lit = icon(0x2104, {0, 0}, 3, switch_image, IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT);
ELEMENT_ICON azs_switch = icon(0x2101, {0, 0}, 3, switch_image).next(children<azs_lit>);
ELEMENT_STATIC_IMAGE azs_face = static_image(0x2100, {0, 0}).next(children<azs_switch>);

MOUSERECT azs_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 34}, CURSOR_HAND, MOUSE_LEFT_RIGHT, switch_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR LSL_AZS = gauge_header("LSL_AZS", 12, &root<azs_face>, azs_mouse, azs_callback);
