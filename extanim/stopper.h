// The propeller stop switch's conditioning of the two engine commands.
#pragma once

#include <cstdint>

#include "gauge_core/sim_tokens.h"

// The stop switch commands the engines' throttle levers.
constexpr uint32_t EVENT_STOPPER_1 = sim_events::THROTTLE1_SET;
constexpr uint32_t EVENT_STOPPER_2 = sim_events::THROTTLE2_SET;

// Position of the stop switch: false when the module is loaded.
extern bool stopperEngaged;

struct StopperCommand {
    uint32_t event;
    int32_t value;
};

// What the stop switch sends on one update, from the switch position, the two
// engine fractions L1, L2 and the value P. Writes 0 or 2 commands, returns the count.
int stopper_commands(bool engaged, double l1, double l2, double p, StopperCommand out[2]);
