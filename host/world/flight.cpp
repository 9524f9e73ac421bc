#include "host/world/flight.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/world/atmosphere.h"

namespace vkhost {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double WING_AREA = 75.0;          // m2
constexpr double CL_ALPHA = 5.2;            // per radian
constexpr double ALPHA_ZERO_LIFT = -2.0 * DEG;
constexpr double CL_FLAPS_PER_DEG = 0.025;  // 0.75 at 30 degrees
constexpr double CL_MAX_CLEAN = 1.45;
constexpr double CD0 = 0.028;
constexpr double INDUCED = 0.045;
constexpr double CD_FLAPS_PER_DEG = 0.0015;
constexpr double CD_GEAR = 0.02;
constexpr double ROLLING_FRICTION = 0.02;
constexpr double ROLL_RATE_MAX = 25.0 * DEG;   // full aileron
constexpr double PITCH_RATE_MAX = 8.0 * DEG;   // full elevator
constexpr double BANK_LIMIT = 80.0 * DEG;
constexpr double PITCH_UP_LIMIT = 30.0 * DEG, PITCH_DOWN_LIMIT = -25.0 * DEG;
constexpr double GROUND_PITCH_LIMIT = 12.0 * DEG;  // tail strike
constexpr double SCRIPT_GAIN = 1.0;                // 1/s: scripted attitude approach
constexpr double MIN_FLYING_SPEED = 20.0;          // m/s, below it the flight-path terms stay bounded

}  // namespace

double wrap360(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

void Flight::set_level_attitude(double mass, double flaps_deg) {
    Air air = isa(s_.altitude);
    double v = std::max(s_.tas, MIN_FLYING_SPEED);
    double qbar = 0.5 * air.density * v * v;
    double cl = mass * GRAVITY / (qbar * WING_AREA);
    double alpha = (cl - CL_FLAPS_PER_DEG * std::clamp(flaps_deg, 0.0, 30.0)) / CL_ALPHA + ALPHA_ZERO_LIFT;
    s_.gamma = 0;
    s_.bank = 0;
    s_.roll_rate = s_.pitch_rate = s_.turn_rate = 0;
    s_.pitch = std::clamp(alpha, PITCH_DOWN_LIMIT, PITCH_UP_LIMIT);
    s_.alpha = s_.pitch;
}

void Flight::step(double dt, const FlightInputs& in) {
    if (!(dt > 0)) return;
    FlightState& s = s_;
    const double g = GRAVITY;
    const double mass = std::max(1000.0, in.mass);

    // ---- attitude
    double roll_cmd = c_.bank_scripted ? std::clamp(SCRIPT_GAIN * (c_.bank_target - s.bank), -ROLL_RATE_MAX, ROLL_RATE_MAX)
                                       : ROLL_RATE_MAX * std::clamp(c_.aileron, -1.0, 1.0);
    double pitch_cmd = c_.pitch_scripted
                           ? std::clamp(SCRIPT_GAIN * (c_.pitch_target - s.pitch), -PITCH_RATE_MAX, PITCH_RATE_MAX)
                           : -PITCH_RATE_MAX * std::clamp(c_.elevator + c_.trim, -1.0, 1.0);
    if (s.on_ground) roll_cmd = -s.bank / FLIGHT_ROLL_LAG;  // the wheels hold the wings level
    s.roll_rate = roll_lag_(s.roll_rate, roll_cmd, dt);
    s.pitch_rate = pitch_lag_(s.pitch_rate, pitch_cmd, dt);
    s.bank += s.roll_rate * dt;
    s.pitch += s.pitch_rate * dt;
    if (std::abs(s.bank) > BANK_LIMIT) {
        s.bank = std::copysign(BANK_LIMIT, s.bank);
        s.roll_rate = 0;
    }
    double low = s.on_ground ? 0.0 : PITCH_DOWN_LIMIT, high = s.on_ground ? GROUND_PITCH_LIMIT : PITCH_UP_LIMIT;
    if (s.pitch < low || s.pitch > high) {
        s.pitch = std::clamp(s.pitch, low, high);
        s.pitch_rate = 0;
    }

    // ---- forces
    Air air = isa(s.altitude);
    double v = std::max(0.0, s.tas);
    double qbar = 0.5 * air.density * v * v;
    double flaps = std::clamp(in.flaps_deg, 0.0, 30.0);
    s.alpha = s.pitch - s.gamma;
    double cl_max = CL_MAX_CLEAN + CL_FLAPS_PER_DEG * flaps;
    double cl = std::clamp(CL_ALPHA * (s.alpha - ALPHA_ZERO_LIFT) + CL_FLAPS_PER_DEG * flaps, -cl_max, cl_max);
    double lift = qbar * WING_AREA * cl;
    double cd = CD0 + INDUCED * cl * cl + CD_FLAPS_PER_DEG * flaps + CD_GEAR * std::clamp(in.gear_down, 0.0, 1.0);
    double drag = qbar * WING_AREA * cd;
    double weight = mass * g;

    bool lifted_off = false;
    if (s.on_ground) {
        double normal = std::max(0.0, weight - lift);
        double friction = v > 0.01 ? ROLLING_FRICTION * normal : 0.0;
        double accel = (in.thrust - drag - friction) / mass;
        s.tas = std::max(0.0, v + accel * dt);
        s.gamma = 0;
        s.altitude = in.elevation;
        s.load_factor = 1.0;
        s.coordinated_turn_rate = 0;
        if (lift > weight && s.tas > MIN_FLYING_SPEED) {  // lift-off: the path bends up from the next step
            s.on_ground = false;
            lifted_off = true;
        }
    } else {
        double vf = std::max(v, MIN_FLYING_SPEED);
        double gamma_rate = (lift * std::cos(s.bank) - weight * std::cos(s.gamma)) / (mass * vf);
        double accel = (in.thrust * std::cos(s.alpha) - drag) / mass - g * std::sin(s.gamma);
        s.gamma = std::clamp(s.gamma + gamma_rate * dt, -1.2, 1.2);
        s.tas = std::max(0.0, v + accel * dt);
        s.altitude += s.tas * std::sin(s.gamma) * dt;
        s.load_factor = lift / weight;
        s.coordinated_turn_rate = g * std::tan(s.bank) / vf;
    }
    s.turn_rate = turn_lag_(s.turn_rate, s.coordinated_turn_rate, dt);
    s.heading = wrap360(s.heading + s.turn_rate * dt / DEG);

    // ---- ground track along the geodesic
    double horizontal = s.tas * std::cos(s.gamma);
    double h = s.heading * DEG;
    s.ground_north = horizontal * std::cos(h) + in.wind_north * (s.on_ground ? 0.0 : 1.0);
    s.ground_east = horizontal * std::sin(h) + in.wind_east * (s.on_ground ? 0.0 : 1.0);
    double ground_speed = std::sqrt(s.ground_north * s.ground_north + s.ground_east * s.ground_east);
    if (ground_speed > 0) {
        double track = std::atan2(s.ground_east, s.ground_north) / DEG;
        double lat2 = 0, lon2 = 0;
        GeographicLib::Geodesic::WGS84().Direct(s.latitude, s.longitude, track, ground_speed * dt, lat2, lon2);
        s.latitude = lat2;
        s.longitude = lon2;
    }

    // ---- touchdown
    if (!s.on_ground && !lifted_off && s.altitude <= in.elevation) {
        s.altitude = in.elevation;
        s.on_ground = true;
        s.gamma = 0;
        if (s.pitch < 0) s.pitch = 0;
    }
}

}  // namespace vkhost
