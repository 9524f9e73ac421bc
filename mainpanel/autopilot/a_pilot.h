// What the autopilot offers the other gauges of the main panel besides its state
// (autopilot_state.h).
#pragma once

// Drops an engaged autopilot to ready, as the joystick's disengage button and the
// disconnect key do: the control offsets are taken from the present positions, the
// channels, altitude hold and track following stop, ap_mode becomes 1. Callers
// check that the autopilot is engaged and powered.
void autopilot_drop_to_ready();
