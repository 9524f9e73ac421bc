// NAVGAU_System, the invisible computing engine of the main panel, and two small
// gauges that share its state (Panel_75_Toggle, NAS_Counter_Reset).
//
// On install NAVGAU_System finds the simulator root, seeds the instruments'
// random initial errors and loads the settings; on every update it reads the
// host's flight and radio state and advances the navigation systems in a fixed
// order (nav_steps.h), writing the shared state of navgau_state.h. It allocates
// nothing and reports nothing.
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/nav_core/settings.h"

int dc_power = 0;
int dc_power_2 = 0;
int ac_power = 0;
int sim_running = 1;
double sim_rate = 1.0;
double airspeed_kmh = 0.0;
double agd_turn_error = 0.0;
int agd_erect_cutout = 0;
uint32_t nav_tick = 0;

namespace {

MODULE_VAR tick_token = token(sim_tokens::TICK18);
MODULE_VAR airspeed_token = token(sim_tokens::AIRSPEED);  // knots
MODULE_VAR turn_rate_token = token(sim_tokens::TURN_RATE);
MODULE_VAR bank_token = token(sim_tokens::BANK);  // degrees 0..360, above 180 = left bank
MODULE_VAR sim_rate_token = token(sim_tokens::SIM_RATE);
MODULE_VAR bus_token_363 = token(sim_tokens::GENERATORS_ONLINE);
MODULE_VAR bus_token_364 = token(sim_tokens::BATTERY_MASTER);
MODULE_VAR bus_token_753 = token(sim_tokens::BUS_VOLTAGE);
MODULE_VAR ground_vx_token = token(sim_tokens::GROUND_SPEED_ALONG);  // feet per second along the aircraft axis
MODULE_VAR ground_vz_token = token(sim_tokens::GROUND_SPEED_ACROSS);  // across it
MODULE_VAR time_counter_token = token(sim_tokens::HOST_COUNTER);  // frames, frozen while paused

// The host's time counter checked every 20 ticks.
TickDivider sim_running_divider;
int64_t last_time_counter = 0;

// Sustained-turn counter of the attitude gyro's erection cut-out, 0..20, every 7 ticks.
TickDivider erect_divider;
int erect_counter = 0;
constexpr int ERECT_COUNTER_MAX = 20;
constexpr int ERECT_CUTOUT_AT = 17;
constexpr double TURN_RATE_SQUARED_CUTOUT = 655.0;
constexpr double STANDARD_GRAVITY = 9.80665;  // m/s2
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

void navgau_callback(GAUGEHDR*, int32_t service_id, uintptr_t extra_data) {
    switch (service_id) {
    case PANEL_SERVICE_POST_INSTALL:
        navgau_install(extra_data);  // extra data: the module handle
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        navgau_update();
        break;
    default:
        break;
    }
}

bool panel_75_click(PIXPOINT*, uint32_t) { return panel_window_toggle(75); }

bool nas_counter_reset_click(PIXPOINT*, uint32_t) {
    nas_s = 0.0;
    nas_z = 0.0;
    nas_s2 = 0.0;
    nas_z2 = 0.0;
    return true;
}

ELEMENT_STATIC_IMAGE navgau_face = static_image(0x4600, {0, 0});

ELEMENT_STATIC_IMAGE panel_75_face = static_image(0x4610, {0, 0});
MOUSERECT panel_75_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 60, 60}, CURSOR_HAND, MOUSE_LEFTSINGLE, panel_75_click),
    mouse_end_parent(),
    mouse_end(),
};

ELEMENT_STATIC_IMAGE nas_counter_reset_face = static_image(0x6380, {0, 0});
MOUSERECT nas_counter_reset_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 70, 50}, CURSOR_HAND, MOUSE_LEFTSINGLE, nas_counter_reset_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR gauge_NAVGAU_System = gauge_header("NAVGAU_System", 25, &root<navgau_face>, nullptr, navgau_callback);
GAUGEHDR gauge_Panel_75_Toggle =
    gauge_header("Panel_75_Toggle", 60, &root<panel_75_face>, panel_75_mouse, gauge_no_service);
GAUGEHDR gauge_NAS_Counter_Reset =
    gauge_header("NAS_Counter_Reset", 70, &root<nas_counter_reset_face>, nas_counter_reset_mouse, nullptr);

// ---------------------------------------------------------------- install

void navgau_install(uintptr_t module_handle) {
    set_sim_root(module_handle);
    headings_install(trunc_u32(token_value(&tick_token)));
    settings_load();
    trigger_key_event(sim_events::COCKPIT_SOUND_MUTE, sound_on == 1 ? 0u : 1u);
}

// ---------------------------------------------------------------- update

void navgau_update() {
    nav_tick = trunc_u32(token_value(&tick_token));

    system_update_ac_power();  // 1
    receivers_update_words();
    system_update_airspeed();  // 2
    headings_read_magnetic();  // 3
    system_update_dc_power();
    headings_update_convergence();  // 4
    system_update_sim_running();    // 5
    nas1_update_lbu_bookkeeping();  // 6
    system_update_sim_rate();
    headings_latch_host_heading();
    gpk52_update();
    nas1_update();                  // 7
    route_update_advance();
    receivers_read_flags();         // 8
    rsbn_update_landing();
    receivers_send_tuning();
    rsbn_update();                  // 9
    receivers_update_kursmp_deviations();
    rsbn_update_lamps();
    rsbn_update_drums();            // 10
    receivers_update_dme();
    headings_update_course_system();   // 11
    dual_adf_update();                 // 12
    iku_update_relative_bearings();
    receivers_update_type_rule();      // 13
    system_update_attitude_support();  // 14

    // 15: the instruments' values that must follow the aircraft while their
    // windows are closed (warning requests, published values, fuel counters)
    flaps_update();
    engine_levers_update();
    gear_update();
    rv_update();
    rtms_update();

    // 16: the crew's radios
    spu_update();
    com_radio_update();

    agd_update();        // 17
    autopilot_update();  // 18
}

void system_update_ac_power() { ac_power = dc_power * azs_pt1000; }

void system_update_airspeed() { airspeed_kmh = token_value(&airspeed_token) * 1.852; }

void system_update_dc_power() {
    const int64_t bus = static_cast<int64_t>(trunc_i32(token_value(&bus_token_364))) +
                        trunc_i32(token_value(&bus_token_363));
    dc_power = static_cast<double>(bus) * token_value(&bus_token_753) != 0.0 ? 1 : 0;
    dc_power_2 = dc_power;
}

void system_update_sim_running() {
    if (!divider_due(sim_running_divider, nav_tick, 20, 10)) return;
    const int64_t counter = trunc_i64(token_value(&time_counter_token));
    sim_running = counter != last_time_counter ? 1 : 0;
    last_time_counter = counter;
}

void system_update_sim_rate() { sim_rate = token_value(&sim_rate_token); }

// The erection pendulum hangs along the apparent vertical: in a turn the
// centripetal acceleration v x omega swings it toward the outside of the turn by
// atan(v x omega / g). Seen from the pendulum the aircraft banks by the true bank
// less that tilt (a coordinated turn looks level), so the erection pulls the shown
// bank toward less bank in a turn either way.
void system_update_attitude_support() {
    const double vx = token_value(&ground_vx_token) * sim_tokens::GROUND_SPEED_METRES_PER_SECOND;
    const double vz = token_value(&ground_vz_token) * sim_tokens::GROUND_SPEED_METRES_PER_SECOND;
    const double v = std::sqrt(vx * vx + vz * vz);
    const double turn_rate = token_value(&turn_rate_token);
    const double omega = turn_rate * sim_tokens::TURN_RATE_RADIANS_PER_SECOND;
    const double tilt = std::atan(v * omega / STANDARD_GRAVITY) * DEGREES_PER_RADIAN;
    double a = token_value(&bank_token) - tilt;
    if (a > 180.0) a -= 360.0;
    agd_turn_error = limit_abs(a, 80.0);

    if (divider_due(erect_divider, nav_tick, 7, 3)) {
        erect_counter += turn_rate * turn_rate > TURN_RATE_SQUARED_CUTOUT ? 1 : -1;
        if (erect_counter > ERECT_COUNTER_MAX) erect_counter = ERECT_COUNTER_MAX;
        if (erect_counter < 0) erect_counter = 0;
        agd_erect_cutout = erect_counter >= ERECT_CUTOUT_AT ? 1 : 0;
    }
}
