/*
 * Answers joystick queries from a scripted joystick or from the concrete device. A script setter
 * marks slot 0 or 1 present, and from then on that slot's stored state answers both caps and
 * reads; untouched slots fall through to the virtual device methods.
 */
#include "host/platform.h"

namespace vkhost {

bool Platform::joystick_caps(uint32_t index, JOY_CAPS* caps) {
    if (caps == nullptr) return false;
    if (index < scripted_.size() && scripted_[index].present) {
        *caps = JOY_CAPS{6, 32, true, true};
        return true;
    }
    return device_joystick_caps(index, caps);
}

bool Platform::joystick_read(uint32_t index, JOY_STATE* state) {
    if (state == nullptr) return false;
    if (index < scripted_.size() && scripted_[index].present) {
        *state = scripted_[index].state;
        return true;
    }
    return device_joystick_read(index, state);
}

void Platform::script_joystick_axis(uint32_t index, uint32_t axis, uint32_t value) {
    if (index >= scripted_.size() || axis >= 6) return;
    scripted_[index].present = true;
    // Values above 65535 are clamped, so 70000 is stored as 65535.
    scripted_[index].state.axis[axis] = value > 65535 ? 65535 : value;
}

void Platform::script_joystick_button(uint32_t index, uint32_t button, bool pressed) {
    if (index >= scripted_.size() || button < 1 || button > 32) return;
    scripted_[index].present = true;
    // Buttons count from 1, so button 1 is bit 0 and button 32 is bit 31; the shift never reaches
    // 32.
    uint32_t bit = 1u << (button - 1);
    if (pressed) {
        scripted_[index].state.buttons |= bit;
    } else {
        scripted_[index].state.buttons &= ~bit;
    }
}

}  // namespace vkhost
