// The step of the flight instruments: reads the simulator's tokens once a frame
// and moves every instrument's mechanism (lags, capillary, card) by the simulated
// time that passed. See flightinstruments.h for the state it owns.
#include <algorithm>
#include <cmath>

#include "flightinstruments/flightinstruments.h"
#include "gauge_core/sim_tokens.h"

namespace T = sim_tokens;

double fi_ias_kmh = 0;
double fi_baro_setting_mmhg = 760;
bool fi_baro_seeded = false;
double fi_altitude_m = 0;
double fi_vario_case_hpa = 0;
double fi_vario_ms = 0;
double fi_clock_seconds = 0;
double fi_flight_seconds = 0;
int32_t fi_stopwatch_state = FI_STOPWATCH_RESET;
double fi_stopwatch_seconds = 0;
double fi_compass_card = 0;
double fi_compass_card_rate = 0;
double fi_card_roll = 0;
double fi_card_pitch = 0;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;
constexpr double GRAVITY = 9.80665;
constexpr double P0_HPA = 1013.25;
constexpr double T0 = 288.15;                // K
constexpr double LAPSE = 0.0065;             // K/m
constexpr double R_AIR = 287.05287;          // J/(kg K)
constexpr double TROPOPAUSE = 11000.0;       // m
constexpr double A0_KMH = 340.294 * 3.6;     // speed of sound at sea level

// The instruments' mechanisms.
constexpr double AIRSPEED_LAG = 0.6;         // s, the capsule and its tubing
constexpr double CAPILLARY_LAG = 3.0;        // s, variometer case to static
constexpr double CARD_FREQUENCY = 1.6;       // rad/s, the card's swing in its fluid
constexpr double CARD_DAMPING = 0.45;        // a little overshoot, as a real card has
constexpr double CARD_TILT_LAG = 0.5;        // s, the card's pendulum settling to the apparent vertical
constexpr double CARD_TILT_LIMIT = 18 * DEG; // the card binds on its pivot beyond this
constexpr double SPEED_LAG = 1.0;            // s, smoothing of the ground speed the acceleration comes from
constexpr double MAX_STEP = 1.0;             // s: a longer gap (a loaded state) is taken as one second

MODULE_VAR tick_token = token(T::TICK18);
MODULE_VAR time_token = token(T::SIM_TIME);
MODULE_VAR static_token = token(T::STATIC_PRESSURE);
MODULE_VAR impact_token = token(T::DYNAMIC_PRESSURE);
MODULE_VAR ground_token = token(T::ON_GROUND);
MODULE_VAR heading_token = token(T::MAGNETIC_HEADING);
MODULE_VAR latitude_token = token(T::LATITUDE);
MODULE_VAR turn_token = token(T::TURN_RATE);
MODULE_VAR speed_token = token(T::GROUND_SPEED_ALONG);

bool started = false;       // the first frame's step only takes the readings
double last_tick = 0;
double last_time = 0;
double speed_smoothed = 0;  // m/s, along the aircraft's axis
double acceleration = 0;    // m/s2, along the axis

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

double wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
double wrap180(double a) {
    a = wrap360(a);
    return a > 180.0 ? a - 360.0 : a;
}

// The share of the way a first-order lag of time constant tau covers in dt.
double lag_share(double dt, double tau) { return 1.0 - std::exp(-dt / tau); }

void seed_setting(double static_hpa, bool on_ground) {
    fi_baro_seeded = true;
    fi_baro_setting_mmhg = on_ground ? std::clamp(static_hpa / FI_HPA_PER_MMHG, 600.0, 800.0) : 760.0;
}

void step_air_data(double dt, double static_hpa, double impact_hpa) {
    const double ias = fi_indicated_airspeed(std::max(0.0, impact_hpa));
    fi_ias_kmh += (ias - fi_ias_kmh) * lag_share(dt, AIRSPEED_LAG);
    if (static_hpa <= 0) return;  // no air data: the pressure instruments stay where they are
    fi_altitude_m = fi_standard_height(static_hpa) - fi_standard_height(fi_baro_setting_mmhg * FI_HPA_PER_MMHG);
    if (fi_vario_case_hpa <= 0) fi_vario_case_hpa = static_hpa;
    fi_vario_case_hpa += (static_hpa - fi_vario_case_hpa) * lag_share(dt, CAPILLARY_LAG);
    fi_vario_ms = (fi_standard_height(static_hpa) - fi_standard_height(fi_vario_case_hpa)) / CAPILLARY_LAG;
}

void step_clock(double dt, double time, bool on_ground) {
    fi_clock_seconds = time;
    if (!on_ground) fi_flight_seconds += dt;
    if (fi_stopwatch_state == FI_STOPWATCH_RUNNING) fi_stopwatch_seconds += dt;
    if (fi_stopwatch_state == FI_STOPWATCH_RESET) fi_stopwatch_seconds = 0;
}

void step_compass(double dt, double heading, double latitude_deg, double turn_rate, double speed) {
    // the apparent vertical: the turn's centripetal and the along-axis acceleration
    speed_smoothed += (speed - speed_smoothed) * lag_share(dt, SPEED_LAG);
    acceleration = (speed - speed_smoothed) / SPEED_LAG;  // the lag's own derivative
    const double lateral = speed * turn_rate;
    const double roll = std::clamp(std::atan(lateral / GRAVITY), -CARD_TILT_LIMIT, CARD_TILT_LIMIT);
    const double pitch = std::clamp(std::atan(acceleration / GRAVITY), -CARD_TILT_LIMIT, CARD_TILT_LIMIT);
    const double tilt_share = lag_share(dt, CARD_TILT_LAG);
    fi_card_roll += (roll - fi_card_roll) * tilt_share;
    fi_card_pitch += (pitch - fi_card_pitch) * tilt_share;

    // a dipole field: tan(dip) = 2 tan(latitude), down in the northern hemisphere
    const double lat = std::clamp(latitude_deg, -89.0, 89.0) * DEG;
    const double dip = std::atan(2.0 * std::tan(lat));
    const double target = fi_card_heading(heading, fi_card_roll, fi_card_pitch, dip);

    // the card in its fluid: a damped second-order follower of the field's direction,
    // in steps short enough to stay stable at any frame length
    double left = dt;
    while (left > 1e-9) {
        const double h = std::min(left, 0.02);
        const double error = wrap180(target - fi_compass_card);
        const double accel = CARD_FREQUENCY * CARD_FREQUENCY * error - 2.0 * CARD_DAMPING * CARD_FREQUENCY * fi_compass_card_rate;
        fi_compass_card_rate += accel * h;
        fi_compass_card = wrap360(fi_compass_card + fi_compass_card_rate * h);
        left -= h;
    }
}

}  // namespace

double fi_standard_height(double pressure_hpa) {
    const double p = std::max(pressure_hpa, 1.0);
    const double exponent = R_AIR * LAPSE / GRAVITY;
    const double t11 = T0 - LAPSE * TROPOPAUSE;
    const double p11 = P0_HPA * std::pow(t11 / T0, 1.0 / exponent);
    if (p >= p11) return T0 / LAPSE * (1.0 - std::pow(p / P0_HPA, exponent));
    return TROPOPAUSE + R_AIR * t11 / GRAVITY * std::log(p11 / p);
}

double fi_indicated_airspeed(double impact_hpa) {
    const double q = std::max(0.0, finite_or(impact_hpa, 0.0));
    return A0_KMH * std::sqrt(5.0 * (std::pow(q / P0_HPA + 1.0, 2.0 / 7.0) - 1.0));
}

double fi_card_heading(double heading, double roll, double pitch, double dip) {
    // the field in the earth's frame (north, east, down), then in the card's frame:
    // turned by the heading, tilted by the card's pitch (nose up positive in the
    // rotation, so the card's nose-down tilt enters negated) and roll
    const double h = std::cos(dip), z = std::sin(dip);
    const double psi = heading * DEG, theta = -pitch, phi = roll;
    const double x1 = h * std::cos(psi), y1 = -h * std::sin(psi), z1 = z;
    const double x2 = x1 * std::cos(theta) - z1 * std::sin(theta);
    const double z2 = x1 * std::sin(theta) + z1 * std::cos(theta);
    const double y3 = y1 * std::cos(phi) + z2 * std::sin(phi);
    return wrap360(std::atan2(-y3, x2) / DEG);
}

void fi_update() {
    const double tick = token_value(&tick_token);
    if (started && tick == last_tick) return;
    last_tick = tick;
    const double time = finite_or(token_value(&time_token), 0.0);
    const double static_hpa = finite_or(token_value(&static_token), 0.0) / T::PRESSURE_UNITS_PER_HPA;
    const double impact_hpa = finite_or(token_value(&impact_token), 0.0) / T::PRESSURE_UNITS_PER_HPA;
    const bool on_ground = token_value(&ground_token) != 0;
    const double heading = wrap360(finite_or(token_value(&heading_token), 0.0));
    const double latitude = finite_or(token_value(&latitude_token), 0.0) / T::LATITUDE_METRES_PER_DEGREE;
    const double turn_rate = finite_or(token_value(&turn_token), 0.0) * T::TURN_RATE_RADIANS_PER_SECOND;
    const double speed = finite_or(token_value(&speed_token), 0.0) * T::GROUND_SPEED_METRES_PER_SECOND;

    if (!fi_baro_seeded && static_hpa > 0) seed_setting(static_hpa, on_ground);
    if (!started) {
        // the instruments start where the aircraft is: no swing from an imagined rest
        started = true;
        last_time = time;
        fi_ias_kmh = fi_indicated_airspeed(impact_hpa);
        fi_vario_case_hpa = static_hpa;
        speed_smoothed = speed;
        fi_compass_card = heading;
        step_air_data(0.0, static_hpa, impact_hpa);
        step_clock(0.0, time, on_ground);
        return;
    }
    const double dt = std::clamp(time - last_time, 0.0, MAX_STEP);
    last_time = time;
    step_air_data(dt, static_hpa, impact_hpa);
    step_clock(dt, time, on_ground);
    step_compass(dt, heading, latitude, turn_rate, speed);
}

void fi_gauge_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_PRE_UPDATE) fi_update();
}
