// Panel values the navigation core reads whose owning gauges have not declared
// them yet. Each belongs in the state header of the subsystem named beside it and
// moves there (declaration and definition) when that gauge is written; until then
// panel_inputs_pending.cpp holds them at their load-time values.
#pragma once

// ---- NAV and KURS-MP frequency panels (radio_panels: KURS_MP_Pult, NAV1_Pult, NAV2_Pult)
// Selected receiver frequency as MHz x 100 - 10000 (1050 = 110.50 MHz), 800..1795.
extern int nav1_freq_set;  // load-time 1050
extern int nav2_freq_set;  // load-time 1390

// ---- RSBN control panels (radio_panels: RSBN_Pult, RSBN_Pult_1)
extern int rsbn_channel_set;  // RSBN channel selector 0..49, 0 = manual frequency; load-time 1
extern int rsbn_manual_bcd;   // BCD16 word of the manual RSBN frequency (rsbn_manual_freq 1390 at load)

// ---- DME receiver selector (radio_panels: DME_1_2_Key)
extern double dme_source;  // 0 = receiver 1, otherwise receiver 2; load-time 0

// ---- GIK and USH (radio_panels: GIK_sogl_key, USH)
extern int gik_fast_align;  // 1 while the GIK align button's countdown runs; load-time 0
extern double magvar_set;   // declination set on the USH, degrees; load-time 0
