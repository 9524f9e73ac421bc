// The work of one NAVGAU_System update, as the functions that do it, in the
// order the update runs them. Later steps use what earlier steps produced in the
// same update; earlier steps see the previous update's results of later steps.
// navgau_system.cpp is the only caller.
#pragma once

#include <cstdint>

// ---- install (service 3), in this order
void navgau_install(uintptr_t module_handle);   // root folder, seeds, settings, sound event
void headings_install(uint32_t tick);           // random gyro seeds from token 1, longitude reference

// ---- update (service 6)
void navgau_update();  // runs the steps below in order

// step 1
void system_update_ac_power();          // ac_power from the previous update's dc_power
void receivers_update_words();          // BCD words from the previous digits, then fresh digits
// step 2
void system_update_airspeed();          // airspeed_kmh
// step 3
void headings_read_magnetic();          // token 81 for the course system
void system_update_dc_power();          // dc_power, dc_power_2
// step 4
void headings_update_convergence();     // latitude_deg, gyro_convergence
// step 5
void system_update_sim_running();       // sim_running, every 20 ticks
// step 6
void nas1_update_lbu_bookkeeping();     // LBU switched off with the autopilot
void system_update_sim_rate();          // sim_rate
void headings_latch_host_heading();     // host_heading
void gpk52_update();                    // GPK-52 gyro heading, which the NAS-1 integrates with
// step 7
void nas1_update();                     // Doppler sensor and S/Z/LBU integration
void route_update_advance();            // route loader: next leg at the switching distance (auto_navigator.cpp)
// step 8
void receivers_read_flags();            // receiver flags and needles
void rsbn_update_landing();             // landing flag, azimuth validity, azimuth-rate estimate (before tuning)
void receivers_send_tuning();           // RSBN and KURS-MP tuning events, then the channel latch
// step 9
void rsbn_update();                     // azimuth and range followers, mode latch, steering signal
void receivers_update_kursmp_deviations();
void rsbn_update_lamps();               // proximity lamps (after the KURS-MP deviations)
// step 10
void rsbn_update_drums();               // range and azimuth counters
void receivers_update_dme();            // DME selection, follower and drums
// step 11
void headings_update_course_system();   // course system, fast alignment, 6-second gyro step, true_heading
// step 12
void dual_adf_update();                 // radio compasses on the host's one ADF receiver
void iku_update_relative_bearings();    // VOR and RSBN bearings relative to the nose (IKU_1, USH)
// step 13
void receivers_update_type_rule();      // which receiver may serve the RSBN and which KURS-MP
// step 14
void system_update_attitude_support();  // agd_turn_error, agd_erect_cutout
// step 15: the instruments' system work (instruments/instrument_steps.h)
// step 16: the crew's radios, once a second
void spu_update();                      // intercom identification and transmit selection (spu_pult.cpp)
void com_radio_update();                // VHF radios' exchange with the host (com_radio.cpp)
// step 17
void agd_update();                      // attitude indicator gyro and the attitude it publishes (instruments/agd.cpp)
// step 18
void autopilot_update();                // the autopilot, on the attitude just published (autopilot/a_pilot.cpp)
