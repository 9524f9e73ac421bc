// The switch slots of lampbox and the 27 V bus they are read against.
//
// Owns: `azs_state` (100 slots, 0 = off, anything else = on) and `bus27_level`.
// Reads: the named variable "bus27" (published by mainpanel) on every frame hook.
// Slots change only through the key events of the switch slots
// (sim_events::SWITCH_SLOT_BASE + slot), so a click, a keyboard assignment or
// another gauge all set a slot the same way once the host delivers the event.
// Slot 1 also follows two of the host's own events and, when it changes, writes
// an angle into two internal values of the user aircraft.
#pragma once

#include <cstdint>

#include "gauge_core/sim_tokens.h"

constexpr int AZS_SLOT_COUNT = 100;
constexpr uint32_t AZS_EVENT_BASE = sim_events::SWITCH_SLOT_BASE;  // slot i is event AZS_EVENT_BASE + i
constexpr uint32_t EVENT_SLOT1_ON = sim_events::SWITCH_SLOT1_ON;
constexpr uint32_t EVENT_SLOT1_OFF = sim_events::SWITCH_SLOT1_OFF;

// The angles written for slot 1, in radians with pi taken as 3.1415.
constexpr double SLOT1_ON_ANGLE = 19 * 3.1415 / 180;
constexpr double SLOT1_OFF_ANGLE = 8 * 3.1415 / 180;
// Where the angle goes inside the host's aircraft record (HOST_AIRCRAFT offsets).
constexpr uint32_t SLOT1_ANGLE_OFFSET_A = 0x295;
constexpr uint32_t SLOT1_ANGLE_OFFSET_B = 0x311;

extern int32_t azs_state[AZS_SLOT_COUNT];
extern int32_t bus27_level;

// The key-event handler the module registers with the host.
void azs_key_event(uint32_t event_id, uint32_t value, void* user_data);

// Host hook 3: reads "bus27" into bus27_level when the variable exists.
void read_bus27(uintptr_t, uintptr_t, uintptr_t, uintptr_t);

// Slot an LSL_AZS placement controls: the whole number its parameters text starts
// with (blanks and a sign allowed, as atoi reads it). No number, a negative number
// or one of 100 or more selects slot 0.
uint32_t slot_of_parameters(const char* parameters);

// A double truncated toward zero into int32 (NaN gives 0, out of range is clamped).
int32_t truncate_to_int32(double value);

// Hooks and key-event handler in place at module init, removed at deinit.
void switch_slots_init();
void switch_slots_deinit();
