// "stopper": the propeller stop switch.
//
// Reads: the named variables L1 and L2 (one signed fraction per engine) and P,
// by number (sim_named_ids), all in unit "part"; a fourth is read and not used. Owns
// `stopperEngaged` (toggled by every press). On every pre-update it sends the
// throttle commands of both engines that the switch position and L1 call for, scaled
// to the host's +-16384 control range and truncated toward zero.
#include "extanim/stopper.h"

#include <cmath>

#include "extanim/extanim.h"

bool stopperEngaged = false;

namespace {

constexpr int32_t VAR_L1 = sim_named_ids::STOP_LEVER_1;
constexpr int32_t VAR_L2 = sim_named_ids::STOP_LEVER_2;
constexpr int32_t VAR_P = sim_named_ids::STOP_P;
constexpr int32_t VAR_UNUSED = sim_named_ids::STOP_UNUSED;
constexpr double CONTROL_SCALE = sim_tokens::THROTTLE_AXIS_UNITS;
constexpr double SMALL_LEVER = 0.08;     // below this L1 counts as near idle
constexpr int32_t STOP_IDLE_VALUE = 163;  // command with the stop engaged and L1 at 0

bool installed = false;
int32_t prop1_beta_id = -1;  // taken for the host's sake; the module never uses it

int32_t truncate_command(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double read_part(int32_t id) { return get_named_variable_typed_value(id, get_units_enum("part")); }

int both(int32_t v1, int32_t v2, StopperCommand out[2]) {
    out[0] = {EVENT_STOPPER_1, v1};
    out[1] = {EVENT_STOPPER_2, v2};
    return 2;
}

void stopper_update() {
    double l1 = read_part(VAR_L1);
    double l2 = read_part(VAR_L2);
    double p = read_part(VAR_P);
    read_part(VAR_UNUSED);
    StopperCommand commands[2];
    int n = stopper_commands(stopperEngaged, l1, l2, p, commands);
    for (int i = 0; i < n; ++i) trigger_key_event(commands[i].event, static_cast<uint32_t>(commands[i].value));
}

void stopper_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_PRE_INSTALL && !installed) {
        installed = true;
        bind_tokens_once();
        prop1_beta_id = check_named_variable("PROP1_BETA");
        if (prop1_beta_id == -1) prop1_beta_id = register_named_variable("PROP1_BETA");
    } else if (service_id == PANEL_SERVICE_PRE_UPDATE && installed) {
        refresh_tokens();
        stopper_update();
    }
}

double stopper_image(ELEMENT_ICON*) { return stopperEngaged ? 1 : 0; }

bool stopper_click(PIXPOINT*, uint32_t event_flags) {
    if (is_press(event_flags)) stopperEngaged = !stopperEngaged;
    return true;
}

ELEMENT_ICON stopper_switch = icon(0x3101, {0, 0}, 2, stopper_image);
ELEMENT_STATIC_IMAGE stopper_face = static_image(0x3100, {0, 0}).next(children<stopper_switch>);

MOUSERECT stopper_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 28, 44}, CURSOR_HAND, SWITCH_MOUSE_MASK, stopper_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

int stopper_commands(bool engaged, double l1, double l2, double p, StopperCommand out[2]) {
    if (!engaged) {
        if (std::fabs(l1) < SMALL_LEVER) {
            if (l1 > 0 && p > 0) {
                int32_t v = truncate_command(l1 * -CONTROL_SCALE);
                return both(v, v, out);
            }
            return 0;
        }
        if (l1 < 0) {
            return both(truncate_command(std::fabs(l1) * CONTROL_SCALE), truncate_command(std::fabs(l2) * CONTROL_SCALE),
                        out);
        }
        return 0;
    }
    if (l1 < 0) {
        int32_t v = truncate_command(l1 * -CONTROL_SCALE);
        return both(v, v, out);
    }
    if (l1 == 0) return both(STOP_IDLE_VALUE, STOP_IDLE_VALUE, out);
    return 0;
}

GAUGEHDR stopper = gauge_header("stopper", 1, &root<stopper_face>, stopper_mouse, stopper_callback);
