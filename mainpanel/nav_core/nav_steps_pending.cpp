// Placeholders for the NAS-1 computer, the RSBN computer and the dual radio
// compass until nas1.cpp, rsbn_computer.cpp and dual_adf.cpp take over: their
// published variables hold their load-time values and their update steps do
// nothing. Everything here is weak, so the real definitions in those files
// replace these at link time as soon as they exist; this file is deleted once all
// three are in.
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"

// ---- NAS-1 (nas1.cpp)
[[gnu::weak]] double diss_vx = 0.0;
[[gnu::weak]] double diss_vz = 0.0;
[[gnu::weak]] double diss_ground_speed = 0.0;
[[gnu::weak]] int nas_speed_x100 = 0;
[[gnu::weak]] double diss_drift = 0.0;
[[gnu::weak]] int diss_valid = 0;
[[gnu::weak]] double nas_s = 0.0;
[[gnu::weak]] double nas_z = 0.0;
[[gnu::weak]] double nas_s2 = 0.0;
[[gnu::weak]] double nas_z2 = 0.0;
[[gnu::weak]] double nas_lbu = 0.0;

[[gnu::weak]] void nas1_update_lbu_bookkeeping() {}
[[gnu::weak]] void nas1_update() {}

// ---- RSBN computer (rsbn_computer.cpp)
[[gnu::weak]] double rsbn_azimuth = 0.0;
[[gnu::weak]] double rsbn_range = 0.0;
[[gnu::weak]] int rsbn_az_drum0 = 0;
[[gnu::weak]] int rsbn_az_drum1 = 0;
[[gnu::weak]] int rsbn_az_drum2 = 0;
[[gnu::weak]] int rsbn_az_drum3 = 0;
[[gnu::weak]] int rsbn_range_drum0 = 0;
[[gnu::weak]] int rsbn_range_drum1 = 0;
[[gnu::weak]] int rsbn_range_drum2 = 0;
[[gnu::weak]] int rsbn_range_drum3 = 0;
[[gnu::weak]] int rsbn_az_valid = 0;
[[gnu::weak]] int rsbn_range_valid = 0;
[[gnu::weak]] int rsbn_steer_on = 0;
[[gnu::weak]] int rsbn_landing = 0;
[[gnu::weak]] double rsbn_dev_lat = 0.0;
[[gnu::weak]] double rsbn_dev_vert = 0.0;
[[gnu::weak]] int rsbn_track_lamp = 0;
[[gnu::weak]] int rsbn_range_lamp = 0;

[[gnu::weak]] void rsbn_update_landing() {}
[[gnu::weak]] void rsbn_update() {}
[[gnu::weak]] void rsbn_update_lamps() {}
[[gnu::weak]] void rsbn_update_drums() {}

// ---- dual radio compass (dual_adf.cpp)
[[gnu::weak]] int adf1_live = 0;
[[gnu::weak]] int adf2_live = 0;
[[gnu::weak]] double adf1_bearing = 0.0;
[[gnu::weak]] double adf2_bearing = 0.0;
[[gnu::weak]] double adf1_signal = 0.0;
[[gnu::weak]] double adf2_signal = 0.0;
[[gnu::weak]] int adf_active = 0;
[[gnu::weak]] int adf_lock[2] = {0, 0};
[[gnu::weak]] double adf_needle[2] = {0.0, 0.0};

[[gnu::weak]] void dual_adf_update() {}
