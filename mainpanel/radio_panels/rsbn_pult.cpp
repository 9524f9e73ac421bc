// RSBN control panels: the full panel RSBN_Pult, the pair RSBN_Pult_1 (channel, mode,
// track, arc range) and RSBN_Pult_SRP (point for the through-a-point mode) — faces for
// now — and the system's breaker AZS_RSBN.
//
// Owns: rsbn_power_sw, rsbn_on, rsbn_channel_set, rsbn_manual_bcd, rsbn_mode_set and
// the five steering set values, the channel digits and lamp, rsbn_manual_freq. Reads:
// kursmp2_on.
// Images: 0x8340 RSBN_Pult face; 0x8380 RSBN_Pult_1 face; 0x83C0 RSBN_Pult_SRP face;
// AZS_RSBN the shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int rsbn_power_sw = 0;
int rsbn_on = 0;
int rsbn_channel_set = 1;
int rsbn_manual_bcd = 0x1390;
int rsbn_mode_set = 0;
int rsbn_set_track = 0;
int rsbn_set_arc_range = 0;
int rsbn_set_pt_track = 0;
int rsbn_set_pt_azimuth = 0;
int rsbn_set_pt_range = 0;
int rsbn_channel_tens = 0;
int rsbn_channel_units = 1;
int rsbn_channel_lamp = 0;
int rsbn_manual_freq = 1390;

namespace {

// ---- RSBN_Pult
ELEMENT_STATIC_IMAGE rsbn_pult_face = static_image(0x8340, {0, 0});

// ---- RSBN_Pult_1
ELEMENT_STATIC_IMAGE rsbn_pult_1_face = static_image(0x8380, {0, 0});

// ---- RSBN_Pult_SRP
ELEMENT_STATIC_IMAGE rsbn_pult_srp_face = static_image(0x83C0, {0, 0});

// ---- AZS_RSBN: the RSBN takes receiver 2 only while KURS-MP 2 does not hold it.
bool azs_rsbn_click(PIXPOINT*, uint32_t) {
    rsbn_power_sw = breaker::flipped(rsbn_power_sw);
    rsbn_on = rsbn_power_sw * (kursmp2_on == 0 ? 1 : 0);
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_RSBN_Pult = gauge_header("RSBN_Pult", 300, &root<rsbn_pult_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_Pult_1 =
    gauge_header("RSBN_Pult_1", 300, &root<rsbn_pult_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_Pult_SRP =
    gauge_header("RSBN_Pult_SRP", 300, &root<rsbn_pult_srp_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_RSBN = breaker::gauge<breaker::show<rsbn_power_sw>, azs_rsbn_click>("AZS_RSBN", 12);
