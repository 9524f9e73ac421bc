// GPK-52 directional gyro: its heading (worked out in the navigation core's update,
// gpk52_update, because the NAS-1 integrates with it and the autopilot flies on
// it whether or not a window shows it), the indicator GPK52_IND and the control
// panel GPK52_PULT.
//
// The gyro behaves like a free gyro: it starts at an arbitrary heading (seeded
// once per module load), keeps its direction in space while unpowered, and
// drifts every six seconds by the difference between the latitude set on its
// corrector and the aircraft's latitude. While powered it shows the host heading
// plus its offset, the meridian convergence and the crew's correction.
//
// Owns: gpk_heading, gpk_switch, gpk_offset, gpk_free, gpk_correction,
// gpk_latitude_set, gpk_course_set, gpk_knob; sets ap_turn_hold_count when the
// correction knob moves the heading.
// Reads: ac_power, dc_power, host_heading, gyro_convergence, latitude_deg.
// Images: GPK52_IND 0x8740 face, 0x8741 glass, 0x8742 course card, 0x8743 heading
// pointer, 0x8744 overlay; GPK52_PULT 0x8780 face, 0x8781 latitude scale, 0x8782
// correction knob, 0x8783 power switch (3 images).
#include <cmath>
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double gpk_heading = 0.0;
int gpk_switch = 0;
double gpk_offset = 0.0;
double gpk_free = 0.0;
double gpk_correction = 0.0;
double gpk_latitude_set = 55.0;
double gpk_course_set = 0.0;
int gpk_knob = 0;

namespace {

constexpr double RAD_PER_DEG = 0.017452;            // as the gyro's drift computer has it
constexpr double EARTH_RATE_PER_STEP = 0.025;       // 15 degrees per hour over 6 seconds
constexpr double SEED_STEP = 8.7;                   // degrees per step of the start heading
constexpr uint32_t SEED_STEPS = 42;
constexpr int IND_READOUT_UPDATES = 72;
constexpr int PULT_READOUT_UPDATES = 72;
constexpr int KNOB_SPRING_UPDATES = 15;
constexpr int TURN_HOLD_UPDATES = 5;

MODULE_VAR heading_token = token(sim_tokens::HEADING);
MODULE_VAR time_token = token(sim_tokens::HOST_COUNTER);
MODULE_VAR seconds_token = token(sim_tokens::CLOCK_SECOND);

bool gpk_seeded = false;
TickDivider drift_divider;  // every 6 clock seconds
int ind_readout_timer = 0;
int pult_readout_timer = 0;
int knob_spring = 0;

// The start heading: arbitrary, from the host's time counter; made once per
// module load so that reopening a window never moves the gyro.
void seed(double heading) {
    if (gpk_seeded) return;
    gpk_seeded = true;
    const uint32_t t = trunc_u32(token_value(&time_token));
    gpk_offset = (t % SEED_STEPS) * SEED_STEP;
    gpk_free = dials::normalise_360(gpk_offset + heading);
}

int powered() { return ac_power * dc_power * gpk_switch; }

// ---------------------------------------------------------------- GPK52_IND

constexpr int IND_READOUT = 4;  // face child: the course read-out

void gpk52_ind_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    switch (service_id) {
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
        seed(token_value(&heading_token));
        break;
    case PANEL_SERVICE_PRE_UPDATE: {
        const bool shown = ind_readout_timer > 0;
        if (shown) --ind_readout_timer;
        dials::show(dials::face_child(gauge, IND_READOUT), shown);
        break;
    }
    default:
        break;
    }
}

double course_card(ELEMENT_SPRITE*) { return dials::card(gpk_course_set); }
double heading_pointer(ELEMENT_NEEDLE*) { return dials::normalise_360(gpk_heading - gpk_course_set - 90.0); }
double course_text(ELEMENT_STRING* e) {
    const int c = dials::whole(gpk_course_set);
    dials::text(e, "%3d", c);
    return c;
}

bool course_up(PIXPOINT*, uint32_t) {
    gpk_course_set += 1.0;
    if (gpk_course_set > 360.0) gpk_course_set -= 360.0;
    ind_readout_timer = IND_READOUT_UPDATES;
    return true;
}
bool course_down(PIXPOINT*, uint32_t) {
    gpk_course_set -= 1.0;
    if (gpk_course_set < 0.0) gpk_course_set += 360.0;
    ind_readout_timer = IND_READOUT_UPDATES;
    return true;
}
bool ind_readout(PIXPOINT*, uint32_t) {
    ind_readout_timer = IND_READOUT_UPDATES;
    return true;
}

// The course card turns counter-clockwise as the set course grows: the course sits under the top index.
ELEMENT_SPRITE ind_course_card = sprite(0x8742, {150, 150}, {128, 128}, course_card, dials::CARD_CCW);
ELEMENT_NEEDLE ind_heading_pointer = needle(0x8743, {150, 150}, {8, 110}, heading_pointer).rate(15);
ELEMENT_STATIC_IMAGE ind_overlay = static_image(0x8744, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE ind_glass = static_image(0x8741, {0, 0}, GLASS_FLAGS);
ELEMENT_STRING ind_course_text =
    string_box({125, 250}, {50, 24}, 3, course_text).colors(0x00FFFFFF, 0x00000000).font("Courier New", 700).hidden();
ELEMENT_STATIC_IMAGE gpk52_ind_face =
    static_image(0x8740, {0, 0})
        .next(children<ind_course_card, ind_heading_pointer, ind_overlay, ind_glass, ind_course_text>);
MOUSERECT gpk52_ind_mouse[] = {
    mouse_parent(),
    mouse_child({0, 238, 31, 61}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, course_up),
    mouse_child({30, 238, 31, 61}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, course_down),
    mouse_child({90, 235, 121, 54}, CURSOR_HAND, MOUSE_LEFTSINGLE, ind_readout),
    mouse_end_parent(),
    mouse_end(),
};

// ---------------------------------------------------------------- GPK52_PULT

constexpr int PULT_READOUT = 3;  // face child: the heading read-out

void gpk52_pult_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (knob_spring > 0 && --knob_spring == 0) gpk_knob = 0;
    const bool shown = pult_readout_timer > 0;
    if (shown) --pult_readout_timer;
    dials::show(dials::face_child(gauge, PULT_READOUT), shown);
}

double latitude_scale(ELEMENT_SPRITE*) { return dials::card(3.0 * gpk_latitude_set); }
double correction_knob(ELEMENT_NEEDLE*) { return 25.0 * gpk_knob - 90.0; }
double power_switch(ELEMENT_ICON*) { return gpk_switch == 1 ? 2 : 0; }
double heading_text(ELEMENT_STRING* e) {
    const double h = dials::normalise_360(gpk_heading);
    dials::text(e, "%3.1f", h);
    return h;
}

// Correction knob: the knob always deflects; the heading moves only with power,
// and then the autopilot's heading hold waits a few updates.
template <int Knob, int Quarters>
bool correction(PIXPOINT*, uint32_t) {
    gpk_knob = Knob;
    knob_spring = KNOB_SPRING_UPDATES;
    pult_readout_timer = PULT_READOUT_UPDATES;
    if (powered() == 1) {
        gpk_correction = dials::normalise_360(gpk_correction + Quarters * 0.25);
        ap_turn_hold_count = TURN_HOLD_UPDATES;
    }
    return true;
}
bool switch_toggle(PIXPOINT*, uint32_t) {
    gpk_switch = gpk_switch != 0 ? 0 : 1;
    return true;
}
bool latitude_up(PIXPOINT*, uint32_t) {
    if (gpk_latitude_set < 90.0) gpk_latitude_set += 1.0;
    return true;
}
bool latitude_down(PIXPOINT*, uint32_t) {
    if (gpk_latitude_set > 0.0) gpk_latitude_set -= 1.0;
    return true;
}

// The latitude scale turns counter-clockwise, 3 degrees per degree of latitude set.
ELEMENT_SPRITE pult_latitude_scale = sprite(0x8781, {270, 135}, {64, 64}, latitude_scale, dials::CARD_CCW);
ELEMENT_NEEDLE pult_correction_knob = needle(0x8782, {85, 125}, {20, 20}, correction_knob);
ELEMENT_ICON pult_power_switch = icon(0x8783, {137, 29}, 3, power_switch);
ELEMENT_STRING pult_heading_text =
    string_box({150, 190}, {70, 24}, 5, heading_text).colors(0x00FFFFFF, 0x00000000).font("Courier New", 700).hidden();
ELEMENT_STATIC_IMAGE gpk52_pult_face =
    static_image(0x8780, {0, 0}).next(children<pult_latitude_scale, pult_correction_knob, pult_power_switch, pult_heading_text>);
MOUSERECT gpk52_pult_mouse[] = {
    mouse_parent(),
    mouse_child({85, 95, 35, 60}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, correction<1, 1>),
    mouse_child({120, 95, 35, 60}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, correction<2, 8>),
    mouse_child({50, 95, 35, 60}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, correction<-1, -1>),
    mouse_child({15, 95, 35, 60}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, correction<-2, -8>),
    mouse_child({137, 29, 50, 58}, CURSOR_HAND, MOUSE_LEFTSINGLE, switch_toggle),
    mouse_child({220, 90, 50, 90}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, latitude_up),
    mouse_child({270, 90, 50, 90}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, latitude_down),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// The gyro, every update of the navigation core (after the host heading is
// latched, before the NAS-1 integrates with the result).
void gpk52_update() {
    const double h = host_heading;
    seed(h);
    const int p = powered();
    if (p == 1) {
        gpk_heading = dials::normalise_360(gyro_convergence + gpk_correction + gpk_offset + h);
        gpk_free = dials::normalise_360(gpk_offset + h);
    } else {
        // the gyro keeps its direction in space while the aircraft turns under it
        gpk_offset = dials::normalise_360(gpk_free - h);
    }

    if (divider_due(drift_divider, trunc_u32(token_value(&seconds_token)), 6, 3)) {
        if (p == 1) {
            gpk_offset +=
                (std::sin(gpk_latitude_set * RAD_PER_DEG) - std::sin(latitude_deg * RAD_PER_DEG)) * EARTH_RATE_PER_STEP;
        }
        gpk_offset = dials::normalise_360(gpk_offset);
    }
}

constinit GAUGEHDR gauge_GPK52_IND =
    gauge_header("GPK52_IND", 150, &root<gpk52_ind_face>, gpk52_ind_mouse, gpk52_ind_callback);
constinit GAUGEHDR gauge_GPK52_PULT =
    gauge_header("GPK52_PULT", 200, &root<gpk52_pult_face>, gpk52_pult_mouse, gpk52_pult_callback);
