// Placeholders for the NAS-1 computer, the RSBN computer and the dual radio
// compass until nas1.cpp, rsbn_computer.cpp and dual_adf.cpp take over: their
// published variables hold their load-time values and their update steps do
// nothing. This file goes away as a whole when those three files arrive (each of
// them then defines its own variables of navgau_state.h and its step functions of
// nav_steps.h).
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"

// ---- NAS-1 (nas1.cpp)
double diss_vx = 0.0;
double diss_vz = 0.0;
double diss_ground_speed = 0.0;
int nas_speed_x100 = 0;
double diss_drift = 0.0;
int diss_valid = 0;
double nas_s = 0.0;
double nas_z = 0.0;
double nas_s2 = 0.0;
double nas_z2 = 0.0;
double nas_lbu = 0.0;

void nas1_update_lbu_bookkeeping() {}
void nas1_update() {}

// ---- RSBN computer (rsbn_computer.cpp)
double rsbn_azimuth = 0.0;
double rsbn_range = 0.0;
int rsbn_az_drum0 = 0;
int rsbn_az_drum1 = 0;
int rsbn_az_drum2 = 0;
int rsbn_az_drum3 = 0;
int rsbn_range_drum0 = 0;
int rsbn_range_drum1 = 0;
int rsbn_range_drum2 = 0;
int rsbn_range_drum3 = 0;
int rsbn_az_valid = 0;
int rsbn_range_valid = 0;
int rsbn_steer_on = 0;
int rsbn_landing = 0;
double rsbn_dev_lat = 0.0;
double rsbn_dev_vert = 0.0;
int rsbn_track_lamp = 0;
int rsbn_range_lamp = 0;

void rsbn_update_landing() {}
void rsbn_update() {}
void rsbn_update_lamps() {}
void rsbn_update_drums() {}

// ---- dual radio compass (dual_adf.cpp)
int adf1_live = 0;
int adf2_live = 0;
double adf1_bearing = 0.0;
double adf2_bearing = 0.0;
double adf1_signal = 0.0;
double adf2_signal = 0.0;
int adf_active = 0;
int adf_lock[2] = {0, 0};
double adf_needle[2] = {0.0, 0.0};

void dual_adf_update() {}
