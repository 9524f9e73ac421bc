/*
 * Keeps the switch slot states and the 27 V bus level for the module's gauges. Key events from the
 * host set the slots, and slot 1 also writes an angle into two aircraft values. A frame hook reads
 * the named variable "bus27" into bus27_level on every frame. switch_slots_init must run before
 * any events arrive: it fetches the aircraft table, resets the bus and slot 1, and registers the
 * hooks and the key handler. switch_slots_deinit removes them again in reverse order.
 */
#include "lampbox/switch_slots.h"

#include <cctype>
#include <cmath>
#include <iterator>

#include "gauge_core/host_interface.h"

int32_t azs_state[AZS_SLOT_COUNT];
int32_t bus27_level;

namespace {

HOST_AIRCRAFT* aircraft;  // internal aircraft values, or null when the host has none

// The module takes part in the start and the end of every frame as well as in
// its middle (the bus reader); nothing needs doing at the start or the end.
void hook_nothing(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {}

// The write is skipped when the host gives no aircraft table or no set_value. Any non-zero state
// counts as on, so -1 or 5 both write the on angle, and both offsets always get the same value.
void write_slot1_angle(int32_t state) {
    if (aircraft == nullptr || aircraft->set_value == nullptr) return;
    double angle = state != 0 ? SLOT1_ON_ANGLE : SLOT1_OFF_ANGLE;
    aircraft->set_value(SLOT1_ANGLE_OFFSET_A, angle);
    aircraft->set_value(SLOT1_ANGLE_OFFSET_B, angle);
}

// The slot is stored before the angle write, so the state still changes when the write is skipped.
void set_slot1(int32_t state) {
    azs_state[1] = state;
    write_slot1_angle(state);
}

HOST_HOOKS* hooks() { return static_cast<HOST_HOOKS*>(host_table(HOST_TABLE_HOOKS)); }

struct Hook {
    uint32_t id;
    HostHookCallback callback;
};
constexpr Hook module_hooks[] = {
    {HOOK_FRAME_START, hook_nothing},
    {HOOK_FRAME, read_bus27},
    {HOOK_FRAME_END, hook_nothing},
};

}  // namespace

// Casting an out-of-range double to int is undefined behaviour, so NaN and large values are
// handled first. For example, 28.5 gives 28, -1.7 gives -1 and 1e300 gives INT32_MAX.
int32_t truncate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The two stock slot-1 events ignore their value. Range events reinterpret the value as int32, so
// 0xFFFFFFFF stores -1, which counts as on. An id outside the range touches nothing, which also
// keeps the index inside azs_state.
void azs_key_event(uint32_t event_id, uint32_t value, void*) {
    if (event_id == EVENT_SLOT1_ON) {
        set_slot1(1);
    } else if (event_id == EVENT_SLOT1_OFF) {
        set_slot1(0);
    } else if (event_id >= AZS_EVENT_BASE && event_id < AZS_EVENT_BASE + AZS_SLOT_COUNT) {
        uint32_t slot = event_id - AZS_EVENT_BASE;
        int32_t state = static_cast<int32_t>(value);
        if (slot == 1) {
            set_slot1(state);
        } else {
            azs_state[slot] = state;
        }
    }
}

// The variable is looked up on every frame, so one published after init is still found. A missing
// variable (-1) leaves the last level in place.
void read_bus27(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
    int32_t id = check_named_variable("bus27");
    if (id == -1) return;
    bus27_level = truncate_to_int32(get_named_variable_typed_value(id, get_units_enum("number")));
}

// Worked example: " 12 main" skips the blank, reads 1 then 12, stops at the space and returns 12.
uint32_t slot_of_parameters(const char* parameters) {
    if (parameters == nullptr) return 0;
    const char* c = parameters;
    while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    uint32_t slot = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        slot = slot * 10 + static_cast<uint32_t>(*c - '0');
        // The early return keeps slot below 100 before each multiply, so at most 99*10+9 is ever
        // computed and the sum cannot overflow. "100", "150" and a twenty-digit number all give 0.
        if (slot >= AZS_SLOT_COUNT) return 0;
    }
    return negative ? 0 : slot;
}

// Only slot 1 and the bus level are reset; the other slots keep their values.
void switch_slots_init() {
    aircraft = static_cast<HOST_AIRCRAFT*>(host_table(HOST_TABLE_AIRCRAFT));
    bus27_level = 0;
    azs_state[1] = 0;
    // Hooks are registered in array order, and only when the hook table and its register function
    // exist.
    if (HOST_HOOKS* h = hooks(); h && h->register_hook) {
        for (const Hook& hook : module_hooks) h->register_hook(hook.id, hook.callback, 0, 0);
    }
    register_key_event_handler(azs_key_event, nullptr);
}

void switch_slots_deinit() {
    unregister_key_event_handler(azs_key_event, nullptr);
    if (HOST_HOOKS* h = hooks(); h && h->unregister_hook) {
        // The loop walks backwards so the hooks are removed in the reverse of their registration
        // order.
        for (int i = static_cast<int>(std::size(module_hooks)) - 1; i >= 0; --i) {
            h->unregister_hook(module_hooks[i].id, module_hooks[i].callback, 0, 0);
        }
    }
    // After this, write_slot1_angle returns early, so a late slot-1 event writes no angle.
    aircraft = nullptr;
}
