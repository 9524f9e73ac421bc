// The instruments' work that must go on while their windows are closed: values
// other gauges and the warning sounds read, and counters that integrate over
// time. NAVGAU_System runs these at the end of every update, in this order (the
// gear warnings use the flap angle and lever position of the same update);
// navgau_system.cpp is the only caller.
#pragma once

void flaps_update();          // flaps_deg (flaps_ind.cpp)
void engine_levers_update();  // uprt_lever_pct (uprt_2_12.cpp)
void gear_update();           // leg flags, gear and take-off warnings, horn requests (gear_ind.cpp)
void rv_update();             // rv_height, rv_warning, rv_warn_sound (rv_um.cpp)
void rtms_update();           // fuel flows and the run-down of the remaining-fuel counters (rtms.cpp)
