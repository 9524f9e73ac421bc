// Token records and the small element helpers the switch gauges share.
#include "extanim/extanim.h"
#include "gauge_core/sim_tokens.h"

namespace {
MODULE_VAR token_records[TOKEN_RECORD_COUNT + 1];  // index = token id; 0 unused
bool tokens_bound = false;
}  // namespace

void bind_tokens_once() {
    if (tokens_bound) return;
    tokens_bound = true;
    for (uint32_t id = 1; id <= TOKEN_RECORD_COUNT; ++id) {
        token_records[id] = token(id);
        initialize_var(&token_records[id]);
    }
}

// Every record is bound, but only these are ever read: refreshing the other
// 904 cost each switch gauge several microseconds a frame and changed nothing.
constexpr uint32_t TOKENS_READ[] = {sim_tokens::NAV_LIGHTS, sim_tokens::STROBE_LIGHTS, sim_tokens::TAXI_LIGHT,
                                    sim_tokens::LANDING_LIGHTS_2};

void refresh_tokens() {
    for (uint32_t id : TOKENS_READ) lookup_var(&token_records[id]);
}

double token_now(uint32_t id) {
    return id >= 1 && id <= TOKEN_RECORD_COUNT ? token_records[id].var_value : 0.0;
}

bool is_press(uint32_t event_flags) {
    return (event_flags & MOUSE_LEFT_RIGHT) != 0 && (event_flags & MOUSE_DOWN_REPEAT) == 0;
}

void show_element(ELEMENT_HEADER* element, bool shown) {
    if (element == nullptr) return;
    if (shown) {
        element->image_flags &= ~IMAGE_HIDDEN;
    } else {
        element->image_flags |= IMAGE_HIDDEN;
    }
}

ELEMENT_HEADER* child_element(ELEMENT_HEADER* parent, int index) {
    if (parent == nullptr || parent->next_element == nullptr) return nullptr;
    for (int i = 0; i < index; ++i) {
        if (parent->next_element[i] == nullptr) return nullptr;
    }
    return parent->next_element[index];
}

ELEMENT_HEADER* root_element(GAUGEHDR* gauge) {
    return gauge && gauge->elements_list ? *gauge->elements_list : nullptr;
}
