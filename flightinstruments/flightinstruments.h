// flightinstruments: the basic flight instruments of the captain's panel, each
// working from what the simulator gives a real one:
//   "KUS_Ind"  airspeed indicator, km/h, from the impact pressure;
//   "VD_10"    barometric altimeter, metres, from the static pressure and the
//              pressure set on its knob (mm Hg, shown in its window);
//   "VAR_30"   variometer, +-30 m/s, from the static pressure through its capillary;
//   "ACHS_1"   clock: simulator time, flight time, stopwatch;
//   "KI_13"    magnetic compass: a pendulous card in fluid, read against the lubber line;
//   "Pribory_System" the invisible gauge of the Systems window that keeps them all
//              running while their window is closed.
//
// Shared state: every variable below is written only by the module's step,
// fi_update() (instruments.cpp), except where its comment names a knob or a
// button. The gauges' element callbacks only read it. The state lives from module
// load to unload, so an instrument whose window was closed shows, on reopening,
// what it would have shown all along.
#pragma once

#include <cstdint>

#include "gauge_core/module.h"

extern GAUGEHDR gauge_Pribory_System;
extern GAUGEHDR gauge_KUS_Ind;
extern GAUGEHDR gauge_VD_10;
extern GAUGEHDR gauge_VAR_30;
extern GAUGEHDR gauge_ACHS_1;
extern GAUGEHDR gauge_KI_13;

// ---------------------------------------------------------------- the step
// Advances every instrument to this frame. Called by the pre-update of every gauge
// of the module; only the first call of a frame (a new token 1 tick) does work,
// so the instruments run once per frame whichever of them are on an open panel.
// Time is the simulator's seconds (token 604): nothing moves while paused.
void fi_update();
// The pre-update service of every gauge: the step, nothing else.
void fi_gauge_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t extra_data);

// ---------------------------------------------------------------- air data
// Airspeed indicator: indicated airspeed, km/h, lagging the impact pressure's
// airspeed by the instrument's time constant.
extern double fi_ias_kmh;
// Altimeter pressure setting, mm Hg, 600..800. Seeded once per module load at the
// first reading of the static pressure: the field pressure (QFE, the altimeter then
// reads 0 there) when the aircraft stands on the ground, else the standard 760. The
// knob of "VD_10" sets it (QNH or anything else) from then on.
extern double fi_baro_setting_mmhg;
extern bool fi_baro_seeded;
// Altimeter: height, metres, of the static pressure above the level where the
// standard atmosphere has the set pressure.
extern double fi_altitude_m;
// Variometer: the pressure inside its case, hPa, which follows the static pressure
// through the capillary; the indication (m/s, climb positive) is the height
// difference between the two over the capillary's time constant.
extern double fi_vario_case_hpa;
extern double fi_vario_ms;

// ---------------------------------------------------------------- clock
// Simulator time, seconds (token 604), as the main hands show it.
extern double fi_clock_seconds;
// Flight time, seconds: runs while the wheels are off the ground.
extern double fi_flight_seconds;
// Stopwatch: one button cycles reset -> running -> stopped -> reset. The button of
// "ACHS_1" writes fi_stopwatch_state; the step adds the running time.
enum FiStopwatch : int32_t { FI_STOPWATCH_RESET = 0, FI_STOPWATCH_RUNNING = 1, FI_STOPWATCH_STOPPED = 2 };
extern int32_t fi_stopwatch_state;
extern double fi_stopwatch_seconds;

// ---------------------------------------------------------------- compass
// Card heading shown under the lubber line, degrees 0..360, and its turning rate,
// deg/s: the card is a damped pendulum in azimuth, so it lags and overshoots.
extern double fi_compass_card;
extern double fi_compass_card_rate;
// The card's tilt, radians: it hangs along the apparent vertical (right side down
// positive, nose down positive), which turns and accelerations swing away from the
// true vertical; a tilted card reads the field's vertical part (the dip) as heading.
extern double fi_card_roll;
extern double fi_card_pitch;

// ---------------------------------------------------------------- physics, for the gauges and tests
// Height of a pressure (hPa) in the standard atmosphere, metres (0 at 1013.25 hPa).
double fi_standard_height(double pressure_hpa);
// Indicated airspeed, km/h, of an impact pressure (hPa) by the sea-level calibration.
double fi_indicated_airspeed(double impact_hpa);
// Heading a level, resting card tilted by roll and pitch (radians) reads, degrees
// 0..360, in a field of the given dip (radians, down positive) at magnetic heading
// `heading` (degrees).
double fi_card_heading(double heading, double roll, double pitch, double dip);

inline constexpr double FI_HPA_PER_MMHG = 1013.25 / 760.0;
