// Shared state owned by the autopilot and crew-control gauges of the main panel.
// Each variable is declared and described here once and defined in the file named
// beside it. Flags are ints holding 0 or 1.
#pragma once

// ---------------------------------------------------------------- autopilot switches (ap_switches.cpp)

// Autopilot breaker (gauge AZS_Autopilot), initial 0. The autopilot works only while
// dc_power x azs_autopilot is 1.
extern int azs_autopilot;

// ---------------------------------------------------------------- cockpit warning sounds (gau_sound.cpp)

// Cockpit sound switch (gauge GauSound_key), initial 1. Warnings sound only while it
// is 1; at install the navigation core mutes the host's own cockpit sounds when it is 0.
extern int sound_on;

// ---------------------------------------------------------------- autopilot core (a_pilot.cpp)

// The autopilot's channels are working (1 while engaged); initial 0. The navigation
// core switches track following (nas_lbu_on) off while it is 0.
extern int ap_on;
