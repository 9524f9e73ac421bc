// Attitude indicator AGD: ATT_AGD_1, the remote gyro horizon, and its breaker AZS_AGD.
//
// The gyro keeps its own error in roll and pitch on top of the host attitude: it
// starts with a random tilt, erects slowly (or fast while caged), drifts in roll,
// freezes without power and shows a flag while it is not ready. The gyro runs in
// the system update (agd_update, after the navigation core's attitude support), so
// the attitude it publishes for the autopilot stays current while the indicator's
// window is closed; ATT_AGD_1 only draws it and takes the crew's clicks. The tilt
// is seeded once per module load, so reopening the window never makes the display
// or the autopilot jump.
//
// Owns: the attitude indicator state (agd_*). Reads: dc_power, ac_power,
// agd_turn_error, agd_erect_cutout, sim_running.
// Images: 0x9040 ATT_AGD_1 face, 0x9041 glass, 0x9042 slip ball, 0x9043 pitch scale,
// 0x9044 pitch-trim index, 0x9045 horizon, 0x9046 bezel, 0x9047 failure flag;
// AZS_AGD the shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"

int agd_switch = 0;
int agd_cage_roll = 0;
int agd_cage_pitch = 0;
int agd_live = 0;
int agd_mode = 1;
double agd_roll = 0.0;
double agd_pitch = 0.0;
double agd_roll_offset = 0.0;
double agd_pitch_offset = 0.0;
int agd_roll_dir = 0;
int agd_pitch_dir = 0;
double agd_drift = 0.0;
double agd_pitch_adjust = 0.0;
double agd_roll_published = 0.0;
double agd_pitch_published = 0.0;

namespace {

constexpr double CAGE_STEP = 0.2;          // degrees per update while caged
constexpr double ERECTION_STEP = 0.006667; // degrees per erection step
constexpr double DRIFT = 0.00035;          // roll drift per erection step
constexpr double PITCH_ADJUST_LIMIT = 16.0;
constexpr double PITCH_SCALE_LIMIT = 80.0;

MODULE_VAR tick_token = token(sim_tokens::TICK18);
MODULE_VAR clock_second_token = token(sim_tokens::CLOCK_SECOND);
MODULE_VAR pitch_token = token(sim_tokens::PITCH);  // degrees, nose down positive
MODULE_VAR bank_token = token(sim_tokens::BANK);  // degrees 0..360, right wing down below 180

bool seeded = false;
int prev_live = 0;
double prev_host_pitch = 0.0;
int erection_state = 0;
int erection_phase = 0;

// The random start tilt from the clock's second, up to +-19.5 degrees.
void seed_tilt() {
    if (seeded) return;
    seeded = true;
    const int s = trunc_i32(token_value(&clock_second_token));
    const double b = (s - 30) * 0.65;
    agd_pitch = agd_roll_offset = agd_pitch_offset = b;
    // The displayed roll lives in 0..360; a left tilt kept negative would end the
    // caging at once (below 0.3) and leave the tilt for the slow erection.
    agd_roll = wrap_360(b);
    agd_drift = b > 0.0 ? DRIFT : -DRIFT;
}

void erection_step() {
    const double k = sim_running * agd_live;
    agd_roll_offset += (1 - agd_erect_cutout) * k * agd_roll_dir * ERECTION_STEP + k * agd_drift;
    agd_pitch_offset += k * agd_pitch_dir * ERECTION_STEP;
}

// ---- ATT_AGD_1

void att_agd_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_CONNECT_TO_WINDOW) seed_tilt();
}

double slip_ball(ELEMENT_NEEDLE* e) { return limit_abs(e->source_var.var_value, 127.0) * -0.07; }
double pitch_scale(ELEMENT_MOVING_IMAGE*) {
    return limit_abs(agd_pitch + 0.75 * agd_pitch_adjust, PITCH_SCALE_LIMIT);
}
double pitch_trim_index(ELEMENT_SLIDER*) { return agd_pitch_adjust; }
double horizon(ELEMENT_NEEDLE*) { return -agd_roll; }
// Shown while the powered instrument is not ready (caging, or no AC power); a
// switched-off or DC-less instrument shows no flag.
double failure_flag(ELEMENT_ICON*) {
    if (agd_switch * dc_power != 1) return -1;
    return agd_cage_roll + agd_cage_pitch >= 1 || ac_power == 0 ? 0 : -1;
}

bool pitch_adjust_down(PIXPOINT*, uint32_t) {
    agd_pitch_adjust -= 1.0;
    if (agd_pitch_adjust < -PITCH_ADJUST_LIMIT) agd_pitch_adjust = -PITCH_ADJUST_LIMIT;
    return true;
}

bool pitch_adjust_up(PIXPOINT*, uint32_t) {
    agd_pitch_adjust += 1.0;
    if (agd_pitch_adjust > PITCH_ADJUST_LIMIT) agd_pitch_adjust = PITCH_ADJUST_LIMIT;
    return true;
}

bool cage(PIXPOINT*, uint32_t) {
    agd_cage_roll = 1;
    agd_cage_pitch = 1;
    return true;
}

ELEMENT_ICON att_agd_flag = icon(0x9047, {180, 200}, 1, failure_flag);
ELEMENT_STATIC_IMAGE att_agd_glass = static_image(0x9041, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE att_agd_bezel = static_image(0x9046, {0, 0});
ELEMENT_NEEDLE att_agd_horizon = needle(0x9045, {130, 130}, {120, 120}, horizon);
ELEMENT_SLIDER att_agd_trim_index = slider(0x9044, {20, 130}, 0, nullptr, -1, pitch_trim_index);
ELEMENT_MOVING_IMAGE att_agd_pitch_scale =
    moving_image(0x9043, {30, 50}, 0, 0, nullptr, -PITCH_SCALE_LIMIT, PITCH_SCALE_LIMIT, pitch_scale);
ELEMENT_NEEDLE att_agd_slip = needle(0x9042, {130, -600}, {6, -820}, slip_ball).source(sim_tokens::SLIP_BALL);
ELEMENT_STATIC_IMAGE att_agd_face =
    static_image(0x9040, {0, 0})
        .next(children<att_agd_slip, att_agd_pitch_scale, att_agd_trim_index, att_agd_horizon, att_agd_bezel,
                       att_agd_glass, att_agd_flag>);

MOUSERECT att_agd_mouse[] = {
    mouse_parent(),
    mouse_child({0, 228, 23, 45}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, pitch_adjust_down),
    mouse_child({23, 228, 23, 45}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, pitch_adjust_up),
    mouse_child({212, 3, 45, 45}, CURSOR_HAND, MOUSE_LEFTSINGLE, cage),
    mouse_end_parent(),
    mouse_end(),
};

// ---- AZS_AGD: switching on with DC power cages the gyro (fast erection).
bool azs_agd_click(PIXPOINT*, uint32_t) {
    agd_switch = breaker::flipped(agd_switch);
    if (agd_switch == 1 && dc_power == 1) {
        agd_cage_roll = 1;
        agd_cage_pitch = 1;
    }
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_ATT_AGD_1 =
    gauge_header("ATT_AGD_1", 154, &root<att_agd_face>, att_agd_mouse, att_agd_callback);
constinit GAUGEHDR gauge_AZS_AGD = breaker::gauge<breaker::show<agd_switch>, azs_agd_click>("AZS_AGD", 12);

void agd_update() {
    seed_tilt();

    // 1. power; its arrival cages the gyro
    agd_live = agd_switch * dc_power * ac_power;
    if (agd_live > prev_live) {
        agd_cage_roll = 1;
        agd_cage_pitch = 1;
    }
    prev_live = agd_live;

    // 2, 3. directions of the slow erection: toward the apparent vertical in roll,
    // toward the host's pitch in pitch
    double e = agd_roll - agd_turn_error;
    if (e > 360.0) e -= 360.0;
    if (e > 180.0) e -= 360.0;
    if (e > 0.0) agd_roll_dir = -1;
    if (e < 0.0) agd_roll_dir = 1;
    const double d = agd_pitch - prev_host_pitch;
    if (d > 0.0) agd_pitch_dir = -1;
    if (d < 0.0) agd_pitch_dir = 1;

    // 4, 5. pitch
    const double p = token_value(&pitch_token);
    prev_host_pitch = p;
    if (agd_live == 1 && agd_mode == 1) {
        agd_pitch = p + agd_pitch_offset;
    } else if (agd_live == 1) {
        if (agd_pitch > 0.0) agd_pitch -= CAGE_STEP * agd_cage_pitch;
        else if (agd_pitch < 0.0) agd_pitch += CAGE_STEP * agd_cage_pitch;
        if (agd_pitch * agd_pitch < 0.09) agd_cage_pitch = 0;
        agd_pitch_offset = agd_pitch - p;
    } else {
        agd_pitch_offset = agd_pitch - p;
    }

    // 6, 7. roll; caging goes the short way to level, from exactly 180 too
    double r = token_value(&bank_token);
    if (r > 180.0) r -= 360.0;
    if (agd_live == 1 && agd_mode == 1) {
        agd_roll = r + agd_roll_offset;
        if (agd_roll > 360.0) agd_roll -= 360.0;
        if (agd_roll < 0.0) agd_roll += 360.0;
    } else if (agd_live == 1) {
        if (agd_roll < 180.0) agd_roll -= CAGE_STEP * agd_cage_roll;
        else agd_roll += CAGE_STEP * agd_cage_roll;
        if (agd_roll < 0.3 || agd_roll > 359.7) agd_cage_roll = 0;
        agd_roll_offset = agd_roll - r;
    } else {
        agd_roll_offset = agd_roll - r;
    }

    // 8. mode
    agd_mode = agd_cage_roll == 1 || agd_cage_pitch == 1 ? 0 : 1;

    // 9, 10. one erection step about every second tick
    const uint32_t t = trunc_u32(token_value(&tick_token));
    if (((t + static_cast<uint32_t>(erection_phase)) & 1u) == 0) {
        if (erection_state == 1) {
            erection_step();
            erection_state = 0;
            erection_phase = 1;
        } else {
            erection_state = 1;
            erection_phase = 0;
        }
    }

    // 11. publish
    agd_roll_published = agd_roll;
    agd_pitch_published = agd_pitch;
}
