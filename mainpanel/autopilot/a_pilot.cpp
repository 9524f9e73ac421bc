// The autopilot: its master button and lamp A_Pilot, and the autopilot itself,
// which the navigation core runs as the last step of every system update, so it
// keeps flying while the main panel's window is closed (the crew switching views
// closes it). A_Pilot only shows the lamp, toggles ap_on and re-detects the
// joysticks when its window connects.
//
// Every update: poll the joysticks, decode the assigned buttons, run the
// off / ready / engaged state machine, then the roll channel (bank on the attitude
// indicator, with heading hold, turn handle and NAS-1 track following feeding the
// bank command), the pitch channel (pitch hold, altitude hold) and the automatic
// elevator trim, commanding the host through the aileron, elevator and trim events.
//
// Signs are the host's: bank and aileron positive to the right, pitch, elevator and
// trim positive nose down, headings clockwise. The heading and track loops
// therefore bank toward the side the target lies on (reference minus heading), and
// an engagement starts from the control positions as they are (offset = position).
//
// Owns: the autopilot core state (ap_*), the joystick state (joy*, btn_*),
// agd_bank_wrapped.
// Images: 0x7000 A_Pilot face, 0x7001 lamp.
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/a_pilot.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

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

MODULE_VAR on_ground_token = token(sim_tokens::ON_GROUND);
MODULE_VAR vertical_speed_token = token(sim_tokens::VERTICAL_SPEED);  // m/s x 256, climb positive
MODULE_VAR pitch_token = token(sim_tokens::PITCH);  // degrees, nose down positive
MODULE_VAR bank_token = token(sim_tokens::BANK);  // degrees 0..360, right wing down below 180
MODULE_VAR aileron_token = token(sim_tokens::AILERON_POSITION);  // axis units, sign of the aileron event
MODULE_VAR elevator_token = token(sim_tokens::ELEVATOR_POSITION);  // axis units, sign of the elevator event
MODULE_VAR trim_token = token(sim_tokens::ELEVATOR_TRIM);  // axis units, sign of the trim event
MODULE_VAR pressure_token = token(sim_tokens::STATIC_PRESSURE);  // static pressure, hPa x 16

// Gains and limits of the control laws.
constexpr int READY_COUNTDOWN = 48;
constexpr int TURN_HOLD_UPDATES = 5;
constexpr double ROLL_ERROR_GAIN = 1750.0;
constexpr double ROLL_RATE_GAIN = 350.0;
constexpr double ROLL_INT_GAIN = 10.0 * 0.001;
constexpr double ROLL_INT_LIMIT = 10.0;
constexpr double ROLL_INT_BAND = 2.0;  // degrees of bank error within which the roll integrator works
constexpr double AXIS_PER_PERCENT = 163.84;
constexpr double PITCH_ERROR_GAIN = 150.0 * 100.0;
constexpr double PITCH_RATE_GAIN = 30.0;
constexpr double PITCH_INT_GAIN = 50.0 / 3.0;
constexpr double PITCH_INT_LIMIT = 8000.0;
constexpr double AXIS_FULL = 16384.0;
constexpr double PITCH_REF_LIMIT = 20.0;
constexpr double HEADING_INT_GAIN = 10.0 * 0.0001;
constexpr double HEADING_INT_LIMIT = 5.0;
constexpr double HEADING_RATE_GAIN = 30.0 * 0.01;
constexpr double BANK_CMD_LIMIT = 25.0;
constexpr double BANK_RATE_SCALE = 2.5, BANK_RATE_LIMIT = 150.0;
constexpr double PITCH_RATE_SCALE = 25.0, PITCH_RATE_LIMIT = 50.0;
constexpr double VS_RATE_SCALE = 100.0, VS_RATE_LIMIT = 50.0;
constexpr double TRIM_FILTER = 0.005;
constexpr double TRIM_THRESHOLD = 112.0;
constexpr double TRIM_STEP_FAST = 4.5, TRIM_STEP_SLOW = 1.35, TRIM_FAST_FROM = 800.0;
constexpr double LBU_BAND = 1500.0;
constexpr double LBU_INTERCEPT = 30.0;
constexpr double LBU_BANK_LIMIT = 20.0;
constexpr double DEG_TO_RAD_NAS = 0.017452006980802792;  // the NAS-1 computer's own constant
constexpr double TURN_PER_AXIS = 0.001831;               // +-30 degrees at full axis
constexpr double OFFSET_WASH_STEP = 25.0, OFFSET_WASH_AT = 12.0;

// Joystick capabilities found at detection: Z and R are read only where they exist.
JOY_CAPS joy_caps[2] = {};
bool joysticks_detected = false;

// Previous-update values.
int prev_heading_on = 0;
int prev_btn_sovm = 0;
int prev_btn_kurs = 0;
double prev_bank_deg = 0.0;
double prev_pitch_deg = 0.0;
double prev_vs = 0.0;
int64_t prev_counter = 0;
bool have_prev_counter = false;
// Intercept angle of track following, kept while inside the band.
double lbu_intercept_angle = 0.0;

void send(uint32_t event, double value) { trigger_key_event(event, static_cast<uint32_t>(trunc_i32(value))); }

double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

int live() { return dc_power * azs_autopilot; }

// ---- joysticks

void detect_joysticks() {
    PLATFORM_SERVICES* p = platform();
    joy1_present = 0;
    joy2_present = 0;
    if (p == nullptr || p->joystick_caps == nullptr) return;
    joy1_present = p->joystick_caps(0, &joy_caps[0]) ? 1 : 0;
    joy2_present = p->joystick_caps(1, &joy_caps[1]) ? 1 : 0;
    if (!joy1_present) joy_caps[0] = JOY_CAPS{};
    if (!joy2_present) joy_caps[1] = JOY_CAPS{};
}

void poll_joystick(int index, int present, int& buttons) {
    PLATFORM_SERVICES* p = platform();
    if (present == 0 || p == nullptr || p->joystick_read == nullptr) return;
    JOY_STATE s{};
    if (!p->joystick_read(static_cast<uint32_t>(index), &s)) return;  // keep the previous values
    int* axes = &joy_axis[index * 4];
    axes[0] = static_cast<int>(s.axis[0] & 0xFFFF);
    axes[1] = static_cast<int>(s.axis[1] & 0xFFFF);
    if (joy_caps[index].has_z) axes[2] = static_cast<int>(s.axis[2] & 0xFFFF);
    if (joy_caps[index].has_r) axes[3] = static_cast<int>(s.axis[3] & 0xFFFF);
    buttons = static_cast<int>(s.buttons & 0xFFFF);
}

// Whether axis number n (1..8) exists: its joystick is present and has that axis.
bool axis_exists(int n) {
    if (n < 1 || n > 8) return false;
    const int stick = (n - 1) / 4;
    if ((stick == 0 ? joy1_present : joy2_present) == 0) return false;
    const int which = (n - 1) % 4;
    if (which == 2) return joy_caps[stick].has_z;
    if (which == 3) return joy_caps[stick].has_r;
    return true;
}

// The assigned axis centred to +-16384, growing to the right (X) or toward the
// pilot (Y); 0 for no assignment, an assignment out of range or an axis that does
// not exist (an absent stick reads as centred, not as full deflection).
double axis_centred(int8_t assignment) {
    if (!axis_exists(assignment)) return 0.0;
    return joy_axis[assignment - 1] / 2.0 - 16384.0;
}

int button_held(int8_t n1, int8_t n2) {
    const bool b1 = n1 >= 1 && n1 <= 16 && ((joy1_buttons >> (n1 - 1)) & 1) != 0;
    const bool b2 = n2 >= 1 && n2 <= 16 && ((joy2_buttons >> (n2 - 1)) & 1) != 0;
    return b1 || b2 ? 1 : 0;
}

void read_joysticks() {
    if (!joysticks_detected) {
        detect_joysticks();
        joysticks_detected = true;
    }
    poll_joystick(0, joy1_present, joy1_buttons);
    poll_joystick(1, joy2_present, joy2_buttons);

    // Stick right rolls right (aileron positive right); stick forward pitches nose
    // down (elevator positive nose down).
    joy_roll = axis_centred(kren_kanal);
    joy_pitch = -axis_centred(tang_kanal);
    joy_turn = axis_centred(ap_razv_kanal);

    btn_vkl = button_held(kn1_vkl, kn2_vkl);
    btn_vykl = button_held(kn1_vykl, kn2_vykl);
    btn_tang_up = button_held(kn1_tang_up, kn2_tang_up);
    btn_tang_dn = button_held(kn1_tang_dn, kn2_tang_dn);
    btn_vys = button_held(kn1_vys, kn2_vys);
    btn_sovm = button_held(kn1_sovm, kn2_sovm);
    btn_kurs = button_held(kn1_kurs, kn2_kurs);
    for (int i = 0; i < 16; ++i) {
        joy1_btn[i] = (joy1_buttons >> i) & 1;
        joy2_btn[i] = (joy2_buttons >> i) & 1;
    }
}

// ---- state machine

void joystick_transitions() {
    const int sovm_pressed = btn_sovm == 1 && prev_btn_sovm == 0;
    const int sovm_released = btn_sovm == 0 && prev_btn_sovm == 1;
    if (ap_mode == 1) {
        if (btn_vkl == 1) {
            ap_engage_req = 1;
            ap_sovm_latched = 0;
        }
        if (sovm_released && ap_sovm_latched == 1) {
            ap_engage_req = 1;
            ap_sovm_latched = 0;
        }
    }
    if ((btn_vykl == 1 || sovm_pressed) && ap_mode == 2 && live() == 1) {
        if (sovm_pressed) ap_sovm_latched = 1;
        autopilot_drop_to_ready();
    } else if (ap_alt_hold == 0 && ap_on == 1 && ap_pitch_active == 1 && btn_vys == 1) {
        ap_alt_hold = 1;
        ap_alt_ref = ap_baro_alt;
    }
    if (btn_tang_up == 1) {
        ap_pitch_ref -= ap28_tang_skor_joy;
        ap_alt_hold = 0;
        ap_wheel_anim_l = -12;
    }
    if (btn_tang_dn == 1) {
        ap_pitch_ref += ap28_tang_skor_joy;
        ap_alt_hold = 0;
        ap_wheel_anim_l = 12;
    }
}

// Static pressure (hPa x 16) to pressure altitude in metres; an unusable reading
// keeps the last altitude.
void read_barometric_altitude() {
    const double p = token_value(&pressure_token);
    if (!(p > 0.0) || !std::isfinite(p)) return;
    const double alt = (1.0 - std::pow(p * 0.00006168574812475326, 0.190476)) * 44300.0;
    if (std::isfinite(alt)) ap_baro_alt = alt;
}

void read_flight_state() {
    ap_vs = token_value(&vertical_speed_token) / 256.0;
    read_barometric_altitude();
    ap_heading_src = ap_heading_src_gpk == 1 ? gpk_heading : course_heading;
    ap_bank_deg = token_value(&bank_token);
    if (ap_bank_deg > 180.0) ap_bank_deg -= 360.0;
    agd_bank_wrapped = agd_roll_published;
    if (agd_bank_wrapped > 180.0) agd_bank_wrapped -= 360.0;
    ap_pitch_deg = token_value(&pitch_token);
    ap_pitch_agd = agd_pitch_published;
}

// The ready countdown promotes an autopilot that is off; an engaged one stays
// engaged (promoting it would leave it flying while the lamps and the disconnect
// inputs take it for ready).
void ready_countdown() {
    bool decremented = false;
    if (ap_prepare_req == 1 && live() == 1) {
        ap_roll_on = 0;
        ap_pitch_on = 0;
        ap_prepare_req = 0;
        ap_prepare_count = READY_COUNTDOWN - 1;
        decremented = true;
    } else if (ap_prepare_count > 0) {
        --ap_prepare_count;
        decremented = true;
    }
    if (decremented && ap_prepare_count < 3 && ap_mode == 0) ap_mode = 1;
}

void engage() {
    ap_engage_req *= ap_power_sw * live();
    if (ap_mode != 1 || ap_engage_req == 0) return;
    ap_roll_offset = ap_ail_pos;
    ap_pitch_offset = ap_elev_pos;
    ap_engage_req = 0;
    ap_roll_on = ap_pitch_on = ap_on = ap_heading_on = 1;
    ap_mode = 2;
    ap_bank_cmd = 0.0;
    ap_pitch_resync = 1;
    ap_sovm_latched = 0;
}

void switch_off_if_asked() {
    if (ap_disengage_req == 0 && ap_power_sw * live() == 1) return;
    ap_roll_offset = ap_ail_pos - joy_roll;
    ap_pitch_offset = ap_elev_pos - joy_pitch;
    ap_mode = 0;
    ap_on = ap_roll_on = ap_pitch_on = 0;
    ap_disengage_req = 0;
    ap_heading_on = 0;
    ap_alt_hold = 0;
    nas_lbu_on = 0;
    ap_turn_cmd = 0.0;
    // A drop by the alignment button does not outlive Off: its release after
    // power returns must not engage.
    ap_sovm_latched = 0;
}

// ---- references

void update_references() {
    if (ap_sel_pos == 0) ap_heading_ref = gpk_course_set;

    if (ap_turn_hold_count > 0) {
        --ap_turn_hold_count;
        if (ap_turn_hold_count == 0) ap_heading_resync = 1;
    }
    if (ap_heading_on == 1 && prev_heading_on == 0) ap_heading_resync = 1;
    prev_heading_on = ap_heading_on;
    if (ap_heading_resync == 1) {
        ap_heading_ref = ap_heading_src;
        ap_heading_resync = 0;
    }

    if (ap_turn_released == 0 && ap_turn_cmd == 0.0) {
        ap_turn_released = 1;
        ap_bank_cmd = 0.0;
    }
    if (ap_on == 1 && ap_pitch_resync == 1 && ap_pitch_active == 1) {
        ap_pitch_ref = ap_pitch_agd;
        ap_pitch_resync = 0;
    }
}

void turn_handle() {
    if (btn_kurs == 1) ap_turn_cmd = joy_turn * TURN_PER_AXIS;
    if (btn_kurs == 1 || ap_turn_cmd != 0.0) {
        ap_turn_released = 0;
        nas_lbu_on = 0;
        ap_turn_hold_count = TURN_HOLD_UPDATES;
        ap_bank_cmd = ap_turn_cmd;
    }
    if (btn_kurs == 0 && prev_btn_kurs == 1) ap_turn_cmd = 0.0;
}

// Rates per second from the platform's counter. Two updates within one counter
// reading give no time base: the rates keep their values rather than dividing by
// zero, and the next reading measures over the whole interval. A counter that went
// back (a new host) only restarts the measurement.
void update_rates() {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr || p->performance_counter == nullptr || p->performance_frequency == nullptr) return;
    const int64_t c = p->performance_counter();
    const double f = static_cast<double>(p->performance_frequency());
    if (have_prev_counter && c > prev_counter && f > 0.0) {
        const double per_second = f / static_cast<double>(c - prev_counter);
        if (ap_bank_deg != prev_bank_deg) {
            ap_bank_rate = limit_abs(BANK_RATE_SCALE * wrap_180(ap_bank_deg - prev_bank_deg) * per_second,
                                     BANK_RATE_LIMIT);
        }
        if (ap_pitch_deg != prev_pitch_deg) {
            ap_pitch_rate = limit_abs(PITCH_RATE_SCALE * (ap_pitch_deg - prev_pitch_deg) * per_second,
                                      PITCH_RATE_LIMIT);
        }
        ap_vert_accel = limit_abs(VS_RATE_SCALE * (ap_vs - prev_vs) * per_second, VS_RATE_LIMIT);
    }
    if (!have_prev_counter || c != prev_counter) {
        prev_bank_deg = ap_bank_deg;
        prev_pitch_deg = ap_pitch_deg;
        prev_vs = ap_vs;
        prev_counter = c;
        have_prev_counter = true;
    }
}

// ---- channels

double integrating() { return (ap_on_ground == 0 ? 1.0 : 0.0) * sim_running; }

// The integrators stand still while their channel's command is at its limit: an
// attitude the aircraft cannot follow would otherwise wind them up.
// The roll integrator is there to take out a small standing bank error (a rigging
// or thrust asymmetry); it works only within a few degrees of the command. Through
// a roll-in to a new bank the error stays large for a second or two, and what the
// integrator gathered then carried the bank about a degree past the command (26
// degrees in a turn at the 25-degree limit).
void roll_channel() {
    const double e = agd_bank_wrapped - ap_bank_cmd;
    const int working = ap_on * ap_roll_active;
    const double limit = ap_el_ogr * AXIS_PER_PERCENT;
    const double unclamped = ap_roll_offset - (ap_roll_int + e) * ROLL_ERROR_GAIN - ROLL_RATE_GAIN * ap_bank_rate;
    if (std::fabs(unclamped) < limit && std::fabs(e) < ROLL_INT_BAND) {
        ap_roll_int += integrating() * working * ROLL_INT_GAIN * e;
    }
    ap_roll_int = limit_abs(ap_roll_int, ROLL_INT_LIMIT) * working;
    if (working == 1) {
        const double cmd = ap_roll_offset - (ap_roll_int + e) * ROLL_ERROR_GAIN - ROLL_RATE_GAIN * ap_bank_rate;
        send(sim_events::AILERON_SET, limit_abs(cmd, limit));
    }
}

void pitch_channel() {
    ap_pitch_ref = limit_abs(ap_pitch_ref, PITCH_REF_LIMIT);
    const double e = ap_pitch_agd - ap_pitch_ref;
    const int working = ap_on * ap_pitch_active;
    const double unclamped = ap_pitch_offset - PITCH_ERROR_GAIN * e - ap_pitch_int - PITCH_RATE_GAIN * ap_pitch_rate;
    if (std::fabs(unclamped) < AXIS_FULL) ap_pitch_int += integrating() * working * PITCH_INT_GAIN * e;
    ap_pitch_int = limit_abs(ap_pitch_int, PITCH_INT_LIMIT) * working;
    if (ap_pitch_sw * working == 1) {
        const double cmd = ap_pitch_offset - PITCH_ERROR_GAIN * e - ap_pitch_int - PITCH_RATE_GAIN * ap_pitch_rate;
        send(sim_events::ELEVATOR_SET, limit_abs(cmd, AXIS_FULL));
    }
}

// Trims in the direction the elevator is held, so that the autopilot's steady
// elevator (or the pilot's, against the joystick) unloads.
void automatic_trim() {
    ap_trim_pos = token_value(&trim_token);
    ap_elev_filt += (ap_elev_pos - ap_elev_filt) * TRIM_FILTER;
    ap_joy_pitch_filt += (joy_pitch - ap_joy_pitch_filt) * TRIM_FILTER;
    const double d = ap_elev_filt - ap_joy_pitch_filt;
    const double d0 = ap_elev_pos - joy_pitch;
    const double step = std::fabs(d0) >= TRIM_FAST_FROM ? TRIM_STEP_FAST : TRIM_STEP_SLOW;
    if (ap_trim_sw * ap_pitch_active * ap_on == 0 || sim_running != 1 || ap_on_ground != 0) return;
    if (d > TRIM_THRESHOLD && d0 > TRIM_THRESHOLD) send(sim_events::ELEVATOR_TRIM_SET, ap_trim_pos + step);
    if (d < -TRIM_THRESHOLD && d0 < -TRIM_THRESHOLD) send(sim_events::ELEVATOR_TRIM_SET, ap_trim_pos - step);
}

void forward_joystick() {
    if (ruchn_upr_gau != 1) return;
    if (ap_roll_active * ap_on == 0) send(sim_events::AILERON_SET, joy_roll);
    if (ap_pitch_sw * ap_pitch_active * ap_on == 0) send(sim_events::ELEVATOR_SET, joy_pitch);
}

double wrap_heading_error(double h) {
    if (h > 360.0) h -= 360.0;
    if (h < 0.0) h += 360.0;
    if (h > 180.0) h -= 360.0;
    if (h < -180.0) h += 360.0;
    return h;
}

// Banks toward the reference: a reference to the right (clockwise) of the heading
// gives a right (positive) bank.
void heading_hold() {
    if (ap_heading_on != 1 || ap_turn_hold_count != 0 || ap_turn_released != 1) return;
    const double h = wrap_heading_error(ap_heading_ref - ap_heading_src);
    // as in the channels: no integration while the bank demand is at its limit
    const double unclamped = (ap_heading_int + h) - HEADING_RATE_GAIN * ap_bank_rate;
    if (std::fabs(unclamped) < BANK_CMD_LIMIT) ap_heading_int += integrating() * HEADING_INT_GAIN * h * ap_on;
    ap_heading_int = limit_abs(ap_heading_int, HEADING_INT_LIMIT) * ap_on;
    ap_bank_cmd = limit_abs((ap_heading_int + h) - HEADING_RATE_GAIN * ap_bank_rate, BANK_CMD_LIMIT);
}

void altitude_hold() {
    if (ap_alt_hold != 1) return;
    const double v = clamp(50.0 * (ap_baro_alt - ap_alt_ref) * -0.001, -15.0, 5.0);
    const double w = limit_abs(ap_vs - v, 2.0);
    ap_pitch_ref += 50.0 * ap_vert_accel * 5e-06 + sim_running * 350.0 * (w * 5.5e-05 * ap_on) * ap_on;
    ap_pitch_ref = limit_abs(ap_pitch_ref, PITCH_REF_LIMIT);
}

// Track following on the NAS-1 lateral deviation (positive right of the route
// line): outside the band the aircraft flies a 30-degree intercept toward the line,
// inside it banks on deviation and lateral speed. Both bank left for a positive
// deviation.
void track_following() {
    const double t = wrap_180(gpk_heading - nas_map_angle);
    if (nas_lbu > LBU_BAND) lbu_intercept_angle = t + LBU_INTERCEPT;
    if (nas_lbu < -LBU_BAND) lbu_intercept_angle = t - LBU_INTERCEPT;
    lbu_intercept_angle = wrap_180(lbu_intercept_angle);
    if (std::fabs(nas_lbu) > LBU_BAND && nas_lbu_on == 1) {
        ap_lbu_bank = limit_abs(-lbu_intercept_angle, LBU_BANK_LIMIT);
    }
    if (nas_lbu > -LBU_BAND && nas_lbu < LBU_BAND && nas_lbu_on == 1) {
        const double u = std::sin(t * DEG_TO_RAD_NAS) * diss_vx + std::cos(t * DEG_TO_RAD_NAS) * diss_vz;
        ap_lbu_bank = limit_abs(-(20.0 * nas_lbu + 200.0 * u) * 0.001, LBU_BANK_LIMIT);
    }
    if (ap_roll_on == 1 && ap_on == 1 && nas_lbu_on == 1) {
        ap_bank_cmd = ap_lbu_bank;
        ap_turn_hold_count = TURN_HOLD_UPDATES;
    }
}

// Offsets walk by 25 per update until they settle in (12, 37].
double wash_out(double offset) {
    if (offset > OFFSET_WASH_AT) offset -= OFFSET_WASH_STEP;
    if (offset < OFFSET_WASH_AT) offset += OFFSET_WASH_STEP;
    return offset;
}

// ---- A_Pilot

void a_pilot_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_CONNECT_TO_WINDOW) detect_joysticks();
}

double a_pilot_lamp(ELEMENT_ICON*) { return ap_on == 1 ? 0 : -1; }

bool a_pilot_click(PIXPOINT*, uint32_t) {
    ap_on = ap_on == 1 ? 0 : 1;
    return true;
}

ELEMENT_ICON a_pilot_lamp_icon = icon(0x7001, {0, 0}, 1, a_pilot_lamp, LIT_FLAGS);
ELEMENT_STATIC_IMAGE a_pilot_face = static_image(0x7000, {0, 0}).next(children<a_pilot_lamp_icon>);

MOUSERECT a_pilot_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 26, 26}, CURSOR_HAND, MOUSE_LEFTSINGLE, a_pilot_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_A_Pilot = gauge_header("A_Pilot", 20, &root<a_pilot_face>, a_pilot_mouse, a_pilot_callback);

void autopilot_drop_to_ready() {
    ap_roll_offset = ap_ail_pos - joy_roll;
    ap_pitch_offset = ap_elev_pos - joy_pitch;
    ap_roll_on = ap_pitch_on = 0;
    ap_prepare_req = 0;
    ap_on = 0;
    ap_heading_on = 0;
    ap_alt_hold = 0;
    nas_lbu_on = 0;
    ap_mode = 1;
}

void autopilot_update() {
    read_joysticks();                                  // 1-3
    ap_on_ground = trunc_i32(token_value(&on_ground_token));  // 4
    ap_elev_pos = token_value(&elevator_token);
    ap_ail_pos = token_value(&aileron_token);
    joystick_transitions();  // 5
    read_flight_state();     // 6
    ready_countdown();       // 7
    engage();                // 8
    switch_off_if_asked();   // 9
    ap_roll_active = ap_on * ap_roll_on * live();  // 10
    ap_pitch_active = ap_on * ap_pitch_on * live();
    ap_alt_hold *= ap_pitch_active;
    update_references();  // 11-14
    turn_handle();        // 15
    update_rates();       // 16
    roll_channel();       // 17: flies the previous update's bank command and pitch reference
    pitch_channel();      // 18
    automatic_trim();     // 19
    forward_joystick();   // 20
    heading_hold();       // 21
    altitude_hold();      // 22
    track_following();    // 23
    ap_roll_offset = wash_out(ap_roll_offset);  // 24
    ap_pitch_offset = wash_out(ap_pitch_offset);
    prev_btn_sovm = btn_sovm;  // 25
    prev_btn_kurs = btn_kurs;
}
