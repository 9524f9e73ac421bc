// Shared state owned by the flight, engine and electrical instruments of the main
// panel. Each variable is declared and described here once and defined in the
// file named beside it; other gauges of the module read it by the same name.
// Flags are ints holding 0 or 1.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- breakers and light switches (breakers.cpp)

// PT-1000 AC inverter breaker (gauge AZS_PT1000), initial 0. The navigation core
// derives ac_power = dc_power x azs_pt1000 from it.
extern int azs_pt1000;
// Pitot heating breaker (gauge AZS_PVD), initial 0. The host's heater follows it
// through key events sent by the click.
extern int pvd_switch;
// Navigation-lights breaker (gauge AZS_ANO), initial 0. The gauge keeps the host's
// navigation lights equal to dc_power x ano_switch.
extern int ano_switch;

// ---------------------------------------------------------------- landing lights (landing_lights.cpp)

// Landing-light extension switch (gauge Fary_vypusk), initial 0.
extern int fary_extend_switch;
// Landing-light selector (gauge Fary): 2 landing light, 1 off, 0 taxi light; initial 1.
extern uint8_t fary_position;
// Extension of the lights in updates, 0 (retracted) .. 90; extended above 89. Initial 0.
extern int fary_extension;

// ---------------------------------------------------------------- attitude indicator AGD (agd.cpp)

// AGD breaker (gauge AZS_AGD), initial 0.
extern int agd_switch;
// Fast erection (caging) requested or running, roll and pitch; initial 0. Set by the
// cage button and by switching the breaker on with DC power.
extern int agd_cage_roll;
extern int agd_cage_pitch;
// Gyro powered: agd_switch x dc_power x ac_power, computed each update; initial 0.
extern int agd_live;
// 1 following (display = host attitude + gyro error), 0 caging; initial 1.
extern int agd_mode;
// Displayed roll, degrees 0..360, and pitch, degrees; seeded once per module load.
extern double agd_roll;
extern double agd_pitch;
// Gyro error, display minus host value, degrees; seeded once per module load.
extern double agd_roll_offset;
extern double agd_pitch_offset;
// Direction of the slow erection, -1, 0 or +1; initial 0.
extern int agd_roll_dir;
extern int agd_pitch_dir;
// Roll drift per erection step, +0.00035 or -0.00035 degree; seeded once per module load.
extern double agd_drift;
// Pitch-trim knob position, -16..16; initial 0.
extern double agd_pitch_adjust;
// The attitude the autopilot flies on: agd_roll (0..360) and agd_pitch as they stood
// at the end of the gyro's last update; initial 0.
extern double agd_roll_published;
extern double agd_pitch_published;

// ---------------------------------------------------------------- radio altimeter (rv_um.cpp)

// Radio altimeter breaker (gauge AZS_RV), initial 0.
extern int rv_switch;
// Danger-height tone request for the cockpit warning sounds (plays while 1), paced
// in the system update; initial 0.
extern int rv_warn_sound;

// ---------------------------------------------------------------- landing gear indication (gear_ind.cpp)

// Gear indication breaker (gauge AZS_GearInd), initial 1.
extern int gear_ind_switch;
// Horn requests for the cockpit warning sounds: copies of the gear warning and of the
// take-off configuration warning, computed in the system update; initial 0.
extern int gear_warn_sound;
extern int takeoff_warn_sound;

// ---------------------------------------------------------------- flight instruments (flaps_ind.cpp, uprt_2_12.cpp, tablo.cpp)

// Flap angle, degrees (token 329 x 0.001831), written by the system update
// (NAVGAU_System, instrument_steps.h) whether or not FlapsInd is shown; initial 0.
extern double flaps_deg;
// Engine lever position, percent (token 558 x 100), written by the system update
// whether or not UPRT_2_12 is shown; initial 0.
extern double uprt_lever_pct;
// Lamp check of the warning panel Tablo_1 running; initial 0.
extern int tablo_check;
