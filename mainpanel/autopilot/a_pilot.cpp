// Autopilot master button and lamp A_Pilot, whose gauge callback is the autopilot itself
// (face for now).
//
// Owns: the autopilot core state (ap_*), the joystick state (joy*, btn_*).
// Images: 0x7000 A_Pilot face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

int ap_mode = 0;
int ap_on = 0;
int ap_roll_on = 0;
int ap_pitch_on = 0;
int ap_roll_active = 0;
int ap_pitch_active = 0;
int ap_heading_on = 0;
int ap_alt_hold = 0;
int ap_prepare_req = 0;
int ap_engage_req = 0;
int ap_disengage_req = 0;
int ap_prepare_count = 0;
int ap_sovm_latched = 0;
int ap_heading_resync = 0;
int ap_pitch_resync = 0;
int ap_turn_hold_count = 0;
int ap_turn_released = 1;

double ap_bank_cmd = 0.0;
double ap_pitch_ref = 0.0;
double ap_heading_ref = 0.0;
double ap_heading_src = 0.0;
double ap_turn_cmd = 0.0;
double ap_alt_ref = 0.0;
double ap_roll_offset = 0.0;
double ap_pitch_offset = 0.0;

int ap_on_ground = 0;
double ap_elev_pos = 0.0;
double ap_ail_pos = 0.0;
double ap_vs = 0.0;
double ap_baro_alt = 0.0;
double ap_bank_deg = 0.0;
double ap_pitch_deg = 0.0;
double agd_bank_wrapped = 0.0;
double ap_pitch_agd = 0.0;
double ap_trim_pos = 0.0;

double ap_bank_rate = 0.0;
double ap_pitch_rate = 0.0;
double ap_vert_accel = 0.0;
double ap_roll_int = 0.0;
double ap_pitch_int = 0.0;
double ap_heading_int = 0.0;
double ap_elev_filt = 0.0;
double ap_joy_pitch_filt = 0.0;
double ap_lbu_bank = 0.0;

int joy1_present = 0;
int joy2_present = 0;
int joy_axis[8] = {};
int joy1_buttons = 0;
int joy2_buttons = 0;
double joy_roll = 0.0;
double joy_pitch = 0.0;
double joy_turn = 0.0;
int btn_vkl = 0;
int btn_vykl = 0;
int btn_tang_up = 0;
int btn_tang_dn = 0;
int btn_vys = 0;
int btn_sovm = 0;
int btn_kurs = 0;
int joy1_btn[16] = {};
int joy2_btn[16] = {};

namespace {

// ---- A_Pilot
ELEMENT_STATIC_IMAGE a_pilot_face = static_image(0x7000, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_A_Pilot = gauge_header("A_Pilot", 20, &root<a_pilot_face>, nullptr, gauge_no_service);
