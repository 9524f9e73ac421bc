// Shared navigation state of mainpanel.
//
// The navigation core (gauge NAVGAU_System) writes these module-wide variables on
// every update; display, panel and autopilot gauges read them by these names. Each
// variable is written by one subsystem only, the one whose section it sits in, and
// is defined in that subsystem's source file. Flags are ints holding 0 or 1 and are
// combined by multiplication; angles are degrees, distances metres and speeds km/h
// unless the comment says otherwise. Values start at their load-time values (0
// unless stated) and persist from module load to unload.
//
// Panel switches, breakers and knobs that the core reads are owned by the panel
// gauges and declared in their subsystems' headers, not here.
#pragma once

#include <cstdint>

// ======================================================================== settings
// Loaded from "\panel\qmx_navgau.cfg" when NAVGAU_System is installed; the two
// joystick sections are re-read and saved by the set-up gauges. Defined in
// settings.cpp; the load-time values are the install defaults.

extern double ap_el_ogr;           // autopilot aileron authority, percent of full travel, 50..100
extern int ruchn_upr_gau;          // 1: the module's joystick reading flies the host controls
extern int system_m;               // receiver assignment rule: 1 = beacons >= 116 MHz with zero declination are RSBN only
extern double m_ogr;               // Mach limit shown by the Mach indicator
extern double ap28_tang_skor;      // autopilot pitch command step per action of the pitch wheel
extern double ap28_tang_skor_joy;  // autopilot pitch command step per update while a joystick pitch button is held

// Joystick axis assignment, axis 1..8, 0 = not assigned (8-bit, not range-checked when read).
extern int8_t kren_kanal;     // roll
extern int8_t tang_kanal;     // pitch
extern int8_t kurs_kanal;     // yaw
extern int8_t rud_kanal;      // throttle
extern int8_t ap_razv_kanal;  // autopilot turn command
extern int8_t ap_tang_kanal;  // autopilot pitch command

// Joystick button assignment, button 1..16 (bit n-1 of the button mask), 0 = not
// assigned; kn1_ on joystick 1, kn2_ on joystick 2.
extern int8_t kn1_vkl, kn2_vkl;          // autopilot engage
extern int8_t kn1_vys, kn2_vys;          // altitude hold
extern int8_t kn1_vykl, kn2_vykl;        // autopilot disengage
extern int8_t kn1_tang_up, kn2_tang_up;  // pitch command up
extern int8_t kn1_tang_dn, kn2_tang_dn;  // pitch command down
extern int8_t kn1_kurs, kn2_kurs;        // heading hold
extern int8_t kn1_sovm, kn2_sovm;        // combined-mode command

// RSBN channel table: frequency in MHz of channel 1..KANAL_FR_LAST; entry 0 is
// unused (channel 0 selects the manual frequency).
constexpr int KANAL_FR_LAST = 40;
extern double kanal_fr[KANAL_FR_LAST + 1];

// ================================================ power and simulation state
// Written by NAVGAU_System on every update; defined in navgau_system.cpp.

extern int dc_power;          // DC bus alive: ((int) token 364 + (int) token 363) x token 753 != 0; published as "bus27"
extern int dc_power_2;        // always equal to dc_power (second flag of the radio altimeter gauges)
extern int ac_power;          // dc_power of the previous update x azs_pt1000 (PT-1000 inverter)
extern int sim_running;       // 0 while the host's time counter (token 557) stood still for a 20-tick window; starts 1
extern double sim_rate;       // host simulation rate (token 336), factor of every time integration; starts 1.0
extern double airspeed_kmh;   // indicated airspeed, token 61 knots x 1.852
extern double agd_turn_error; // bank from the apparent vertical the attitude gyro's pendulum sees (true bank less the turn tilt), -80..80 degrees
extern int agd_erect_cutout;  // attitude-gyro erection cut out during a sustained turn
extern uint32_t nav_tick;     // the host's 18 Hz tick counter (token 1) as read at the start of this update

// ============================================= receivers, KURS-MP and DME
// Receiver tuning, receiver type, KURS-MP deviations and the DME counter; defined
// in receivers.cpp.

extern int nav1_digits[4];      // receiver 1 frequency digits (thousands..units of nav1_freq_set) shown by KURS_MP_Pult
extern int nav2_digits[4];      // receiver 2 frequency digits
extern int nav1_bcd;            // BCD16 tuning word of receiver 1, from the digits of the previous update
extern int nav2_bcd;            // BCD16 tuning word of receiver 2, from the digits of the previous update
extern int rsbn_channel;        // rsbn_channel_set latched after the tuning events (tuning uses the previous update's channel)
extern int rsbn_landing_bcd;    // tuning word of receiver 2 in the RSBN landing mode: the receiver-2 frequency of the KURS-MP panel
extern int nav1_rsbn_ok;        // receiver 1 may be used by the RSBN (receiver type rule of the previous update)
extern int nav2_rsbn_ok;        // receiver 2 may be used by the RSBN
extern int nav1_kursmp_ok;      // receiver 1 may be used by KURS-MP
extern int nav2_kursmp_ok;      // receiver 2 may be used by KURS-MP
extern int nav1_loc_flag;       // receiver 1 course-signal flag (token 43), non-zero = valid
extern int nav2_signal;         // receiver 2 course-signal flag (token 52), non-zero = valid
extern int nav1_gs_flag;        // receiver 1 glide-slope flag (token 44, truncated)
extern int nav2_gs_flag;        // receiver 2 glide-slope flag (token 53, truncated)
extern double nav1_course_needle;  // receiver 1 course needle (token 40), +-127 full scale
extern double nav1_gs_needle;      // receiver 1 glide needle (token 41), +-119 full scale
extern double nav2_course_needle;  // receiver 2 course needle (token 50), +-127 full scale
extern double nav2_gs_needle;      // receiver 2 glide needle (token 882), +-119 full scale
extern double kursmp1_loc_dev;  // KURS-MP 1 localizer deviation, +-100 at full host deflection
extern double kursmp1_gs_dev;   // KURS-MP 1 glide-slope deviation, +-100
extern double kursmp2_loc_dev;  // KURS-MP 2 localizer deviation, +-100
extern double kursmp2_gs_dev;   // KURS-MP 2 glide-slope deviation, +-100
extern double dme_valid;        // the DME distance of the selected receiver is valid (0/1)
extern double dme_distance;     // smoothed DME distance in metres, 1 or more
extern int dme_drum0;           // DME counter drums (0..999, 100 per digit): metres within the kilometre
extern int dme_drum1;           // kilometres
extern int dme_drum2;           // tens of kilometres
extern int dme_drum3;           // hundreds of kilometres

// ================================================================ heading systems
// Latitude, meridian convergence and the course system (gyro slaved to the GIK
// induction compass); defined in heading_systems.cpp.

extern double latitude_deg;      // aircraft latitude (token 71 x 8.998425275576774e-6)
extern double gyro_convergence;  // meridian convergence accumulated along the flight path, -360..360
extern double host_heading;      // heading held by the gyros (token 86), latched each update
extern double course_heading;    // course-system output heading; frozen while the system is unpowered
extern double iku_heading;       // copy of the gyro heading for IKU_1; frozen while unpowered
extern double true_heading;      // course_heading + magvar_set, 0..360
// Course-system internals, named for the diagnostics and gauges that want them:
extern double lon_ref;           // longitude at the last convergence step; set to the current longitude at install
extern double mag_heading_ref;   // magnetic heading (token 81) captured while the course system is powered
extern double gyro1_heading;     // course-system gyro heading, 0..360; random seed at install
extern double gyro1_offset;      // gyro heading minus (host_heading + gyro_convergence), 0..360
extern double gyro1_drift;       // random gyro drift per 6-second step, -0.003..0.003; seeded at install
extern double gik_error;         // gyro heading minus magnetic heading, -180..180
extern double gik_rate;          // slaving rate factor: 0.3 within one degree of agreement, else 1.0
extern double gik_direction;     // slaving direction: -1 gyro ahead, +1 gyro behind; kept at exact agreement; starts 0
extern const double lat_comp;    // latitude for which the gyro's earth-rate drift is compensated (55 degrees north)

// ================================================================== NAS-1
// Doppler navigation computer: defined in nas1.cpp. Further NAS-1 state belongs
// in this section.

extern double diss_vx;            // Doppler ground velocity along the aircraft axis, km/h
extern double diss_vz;            // Doppler ground velocity across the aircraft axis, km/h
extern double diss_ground_speed;  // Doppler ground speed, km/h
extern int nas_speed_x100;        // ground speed x 100 for the speed drums; 0 unless moving forward
extern double diss_drift;         // drift angle, degrees (near 180 when moving backwards)
extern int diss_valid;            // 1 = sensor measuring, 0 = memory mode
extern double nas_s;              // S coordinate counter of the NAS-1 indicator, metres
extern double nas_z;              // Z coordinate counter of the NAS-1 indicator, metres
extern double nas_s2;             // S counter of the combined S/Z indicator, metres
extern double nas_z2;             // Z counter of the combined S/Z indicator, metres
extern double nas_lbu;            // lateral-deviation counter for the autopilot's track keeping, metres
// The computer's switches and map angle (nas_on, nas_map_angle, nas_lbu_on) belong to
// the NAS-1 panels.

// ======================================================== RSBN computer
// RSBN azimuth and range followers, counters, steering modes and proximity
// lamps: defined in rsbn_computer.cpp. Further RSBN computer state belongs in
// this section.

extern double rsbn_azimuth;   // smoothed azimuth of the aircraft from the beacon, 0..360
extern double rsbn_range;     // smoothed range from the beacon, metres, 1 or more
extern int rsbn_az_drum0;     // azimuth counter drums (0..999): thousandths of a degree
extern int rsbn_az_drum1;     // degrees
extern int rsbn_az_drum2;     // tens of degrees
extern int rsbn_az_drum3;     // hundreds of degrees
extern int rsbn_range_drum0;  // range counter drums (0..999): metres within the kilometre
extern int rsbn_range_drum1;  // kilometres
extern int rsbn_range_drum2;  // tens of kilometres
extern int rsbn_range_drum3;  // hundreds of kilometres
extern int rsbn_az_valid;     // azimuth valid
extern int rsbn_range_valid;  // range valid
extern int rsbn_steer_on;     // a steering mode is selected
extern int rsbn_landing;      // landing mode (6) selected in the previous update
extern double rsbn_dev_lat;   // lateral steering deviation on the KPPM scale (+-100 full scale, not limited)
extern double rsbn_dev_vert;  // vertical steering deviation on the KPPM scale
extern int rsbn_track_lamp;   // within 14375 m of both the set radial and the set arc
extern int rsbn_range_lamp;   // within 1100 m of both

struct StepFollower;  // nav_helpers.h

extern int rsbn_mode;            // rsbn_mode_set latched in step 9, after the steps that use the previous mode
extern int rsbn_sign;            // steering sense: -1 when the previous update's mode was 1 or 4, else +1
extern int rsbn_channel_ok;      // the channel tuned in this update has a beacon (channels 41..49 have none)
extern int rsbn_azimuth_x1000;   // rsbn_azimuth x 1000 truncated: input of the azimuth drums
extern int rsbn_range_int;       // rsbn_range truncated: input of the range drums
// Receiver-2 inputs of the last step 9 (step 8 of the next update works with them):
extern double rsbn_bearing;        // bearing of the station, degrees 0..360 (token 28)
extern double rsbn_declination;    // station declination, degrees (token 57)
extern double rsbn_distance;       // DME distance, metres (token 35 x 1852; negative = none)
extern double rsbn_forward_speed;  // forward ground speed, km/h (token 551)
// Followers. The azimuth follower keeps the host *bearing* of its last step as
// ref and notices a bearing step one update late (rsbn_az_step); its output is
// rsbn_azimuth (its `value` is unused). The range follower's value is rsbn_range.
extern StepFollower rsbn_az_follower;
extern double rsbn_az_step;        // bearing change seen at the end of the last update, -180..180
extern StepFollower rsbn_range_follower;
// Track and point of the steering computer; kept while the mode is 3, 4 or 6.
extern double rsbn_track;          // track angle t, degrees
extern double rsbn_point_azimuth;  // azimuth of the point from the beacon, degrees
extern double rsbn_point_range;    // range of the point from the beacon, metres

// =================================================== dual radio compass
// Two ARK radio compasses sharing the host's one ADF receiver: defined in
// dual_adf.cpp. Further radio-compass state belongs in this section.

extern int adf1_live;         // dc_power x adf1_power
extern int adf2_live;         // dc_power x adf2_power
extern double adf1_bearing;   // compass 1 needle angle, degrees
extern double adf2_bearing;   // compass 2 needle angle, degrees
extern double adf1_signal;    // compass 1 tuning-indicator value
extern double adf2_signal;    // compass 2 tuning-indicator value
extern int adf_active;        // compass the host receiver serves in shared operation (0 = compass 1)
extern int adf_lock[2];       // per compass: the needle is driven by measurements
extern double adf_needle[2];  // per compass: dead-reckoned relative bearing, degrees

extern int adf_counter;         // updates in the current time slot of shared operation
extern int adf_captured;        // a measurement has been scheduled in the current slot
extern const int adf_period;    // longest slot, updates (64)
extern double host_heading_prev;  // heading (token 86) of the last update of shared operation
extern double adf_noise1;       // wander of compass 1 without a signal, per update
extern double adf_noise2;       // wander of compass 2

// What shared operation remembers of one compass between its measurements.
struct AdfTrack {
    int updates = 0;               // updates of locked dead reckoning since the last measurement or slot end
    double signal = 0.0;           // signal strength (token 20) at the last measurement
    double relative = 0.0;         // relative bearing at the last measurement, degrees
    double absolute = 0.0;         // absolute bearing (heading + relative) at the last measurement
    double correction_rate = 0.0;  // needle correction per update, -5..5 degrees
    double absolute_rate = 0.0;    // change of the absolute bearing per update, -0.5..0.5 degrees
};
extern AdfTrack adf_track[2];
