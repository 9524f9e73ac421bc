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

// ---------------------------------------------------------------- radio altimeter (rv_um.cpp)

// Radio altimeter breaker (gauge AZS_RV), initial 0.
extern int rv_switch;

// ---------------------------------------------------------------- landing gear indication (gear_ind.cpp)

// Gear indication breaker (gauge AZS_GearInd), initial 1.
extern int gear_ind_switch;
