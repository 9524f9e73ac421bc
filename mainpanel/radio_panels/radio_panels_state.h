// Shared state owned by the radio navigation panels of the main panel: the switch,
// breaker, knob and set values that the navigation core and the indicators read.
// Each variable is declared and described here once and defined in the file named
// in its section. Flags are ints holding 0 or 1; the values start at their
// load-time values until the owning panel changes them.
#pragma once

// ---------------------------------------------------------------- ARK radio compasses (two_adf.cpp)

// Radio compass 1 and 2 breakers (gauges AZS_ADF_1, AZS_ADF_2), initial 0. A compass
// works only while dc_power x its breaker is 1.
extern int adf1_power;
extern int adf2_power;
// Tuning value of each compass for the host's ADF tuning event: BCD16 of the active
// frequency set, worked out by the compass panels whenever a knob or the set
// selector moves; load-time values those of the panels' initial sets, 0x4140
// (414.0 kHz) and 0x3640 (364.0 kHz).
extern int adf1_freq;
extern int adf2_freq;
// 0 tunes with event 66122, anything else with 66123 (upper range, 0x100 when the
// active set is 1000 kHz or more); initial 0 (both initial sets are below 1000 kHz).
extern int adf1_key_alt;
extern int adf2_key_alt;

// ---------------------------------------------------------------- KURS-MP (kurs_mp.cpp)

// Navigation receiver frequencies as MHz x 100 minus 10000 (1050 = 110.50 MHz),
// 800..1795; set by KURS_MP_Pult and NAV1_Pult / NAV2_Pult; initial 1050 and 1390.
extern int nav1_freq_set;
extern int nav2_freq_set;
// KURS-MP breaker (gauge AZS_KURS_MP), initial 0.
extern int kursmp_power_sw;
// KURS-MP receivers 1 and 2 working (receiver 2 only while the RSBN does not own
// it); initial 0.
extern int kursmp1_on;
extern int kursmp2_on;

// ---------------------------------------------------------------- RSBN set values (rsbn_pult.cpp)

// RSBN breaker (gauge AZS_RSBN), initial 0.
extern int rsbn_power_sw;
// The RSBN owns navigation receiver 2; initial 0. Never 1 together with kursmp2_on:
// the breakers and the KPPM source selector keep the two exclusive.
extern int rsbn_on;
// Channel selector 0..49, 0 = manual frequency; initial 1.
extern int rsbn_channel_set;
// Channel knob digits shown on the panel, tens 0..4 and units 0..9; initial 0 and 1
// (channel 1). The route loader sets them with the channel.
extern int rsbn_channel_tens;
extern int rsbn_channel_units;
// Manual-frequency lamp: image 0 lit, -1 dark (lit for every channel but 0); initial 0.
extern int rsbn_channel_lamp;
// Manual frequency as four decimal digits of MHz x 100, 800..1795; initial 1390.
extern int rsbn_manual_freq;
// BCD16 tuning word of the manual RSBN frequency (four digits of MHz x 100),
// worked out by RSBN_Pult whenever its frequency knobs move; initial 0x1390, the
// panel's initial 113.90 MHz.
extern int rsbn_manual_bcd;
// Mode switch 0..6: 0 off; 1, 2 track through the beacon; 3, 4 arc; 5 track through
// a point; 6 landing. Initial 0.
extern int rsbn_mode_set;
// Steering set values, initial 0: tracks and azimuths in 0.1 degree (0..3600),
// ranges in 100 m.
extern int rsbn_set_track;
extern int rsbn_set_arc_range;
extern int rsbn_set_pt_track;
extern int rsbn_set_pt_azimuth;
extern int rsbn_set_pt_range;

// ---------------------------------------------------------------- NAS-1 panels (nas1_indicators.cpp)

// Coordinate computation (S/Z counters) switched on (gauge NAS_SK_Key); initial 0.
extern int nas_on;
// Map angle, degrees 0..360: direction of the S axis (gauge NAS_1_Ugol_Karty, and
// the route loader); initial 0.
extern double nas_map_angle;
// Lateral-deviation integration and the autopilot's track following on (gauge
// NAS_1_LBU); initial 0. The autopilot and its course selector clear it, and the
// navigation core clears it on every update while the autopilot is off (ap_on 0).
extern int nas_lbu_on;

// ---------------------------------------------------------------- KURS-MP courses (kurs_mp.cpp)

// Course set on receiver 1 and 2, whole degrees 0..360; refreshed from the host
// (tokens 45 and 54); initial 0.
extern int obs1_set;
extern int obs2_set;

// ---------------------------------------------------------------- IKU bearing indicator (iku.cpp)

// Bearings of the stations received on receiver 1 (VOR) and receiver 2 (VOR or
// RSBN beacon), relative to the aircraft's nose, degrees 0..360; initial 0. Worked
// out in the navigation core's update (iku_update_relative_bearings, after the
// radio compasses) while the receiver's system is powered, else held; shown by
// IKU_1 and USH.
extern double vor1_rel_bearing;
extern double vor2_rel_bearing;
extern double rsbn_rel_bearing;

// ---------------------------------------------------------------- KPPM source selector (rsbn_kppm.cpp)

// Selector position 0..4 (gauges KPPM_Key and KPPM_Key_mini); initial 0.
// Positions 0 and 1 feed the KPPM from the RSBN, 2 and 3 from KURS-MP 1, 4 from
// KURS-MP 2; on 0..2 receiver 2 serves the RSBN, on 3 and 4 KURS-MP 2.
extern int kppm_selector;
// The KPPM selector stands on an RSBN position; initial 1.
extern int kppm_rsbn_sel;
// The selector stands on a KURS-MP 1 / KURS-MP 2 position; initial 0.
extern int kppm_kursmp1_sel;
extern int kppm_kursmp2_sel;
// Deviations the KPPM shows, from the selected receiver (+-100 full scale).
extern double kppm_dev_lat;
extern double kppm_dev_vert;
// Course set on the KPPM card, degrees 0..360; initial 0.
extern double kppm_set_course;
// Sensitive lateral bar selected (RSBN positions, outside the landing mode); initial 0.
extern int kppm_fine;
// KPPM warning flags, 1 shown: no valid course / glide signal from the selected
// receiver; initial 1.
extern int kppm_course_flag;
extern int kppm_glide_flag;

// ---------------------------------------------------------------- DME (dme.cpp)

// DME counter source (gauge DME_1_2_Key): 0 receiver 1, otherwise receiver 2; initial 0.
extern double dme_source;

// ---------------------------------------------------------------- GPK-52 (gpk52.cpp)

// GPK-52 indicated heading, degrees 0 <= h < 360; initial 0. Worked out in the
// navigation core's update (gpk52_update, before the NAS-1 integrates with it),
// shown by GPK52_IND, GPK52_PULT and GIK_Ext.
extern double gpk_heading;
// GPK-52 power switch (GPK52_PULT); initial 0. The gyro runs while ac_power x
// dc_power x gpk_switch is 1.
extern int gpk_switch;
// Gyro offset from the host heading, degrees 0..360; seeded once per module load
// from the host's time counter (at GPK52_IND's first connect, or the core's first
// update if that comes first).
extern double gpk_offset;
// The gyro's direction in space (offset + host heading) while powered, degrees 0..360.
extern double gpk_free;
// Crew heading correction (GPK52_PULT knob), degrees 0..360; initial 0.
extern double gpk_correction;
// Latitude set on the corrector, degrees 0..90; initial 55.
extern double gpk_latitude_set;
// Correction knob deflection -2..2 as drawn; springs back to 0 after 15 updates.
extern int gpk_knob;
// Course mark set on GPK52_IND, degrees 0..360; initial 0. The autopilot's course
// selector in position 0 holds it.
extern double gpk_course_set;

// ---------------------------------------------------------------- GIK course system (gik.cpp)

// GIK breaker (gauge AZS_GIK), initial 0; read by the course system.
extern int gik_power_sw;
// 1 while the align button's countdown runs (gauge GIK_sogl_key); initial 0.
// Cleared with the countdown when the button's gauge goes away.
extern int gik_fast_align;
// Updates left of the align button's countdown (9 after a press); initial 0.
extern int gik_align_count;

// ---------------------------------------------------------------- USH indicator (ush.cpp)

// Magnetic declination set on USH, degrees -50..50; initial 0.
extern double magvar_set;
// Sources of the USH pointers 1 and 2 (gauges USH_key_1, USH_key_2): 1 radio compass,
// 0 KURS-MP receiver; initial 1 and 1.
extern int ush_src1;
extern int ush_src2;
