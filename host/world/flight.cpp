#include "host/world/flight.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/angles.h"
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
constexpr double BRAKE_FRICTION = 0.4;         // of the load on the braked wheels
constexpr double ROLL_RATE_MAX = 25.0 * DEG;   // full aileron
constexpr double PITCH_RATE_MAX = 8.0 * DEG;   // full elevator
constexpr double BANK_LIMIT = 80.0 * DEG;
constexpr double PITCH_UP_LIMIT = 30.0 * DEG, PITCH_DOWN_LIMIT = -25.0 * DEG;
constexpr double GROUND_PITCH_LIMIT = 12.0 * DEG;  // tail on the runway
constexpr double NOSE_MOMENT_PRESSURE = 765.0;     // Pa: full up elevator lifts the nose from this dynamic pressure
constexpr double NOSE_RATE = 3.0 * DEG;            // rad/s the nose settles onto the runway
constexpr double WHEELBASE = 8.5;                  // m, nose wheel to main wheels
constexpr double STEER_LOW_SPEED = 5.0, STEER_HIGH_SPEED = 30.0;  // m/s
constexpr double STEER_LOW = 40.0 * DEG, STEER_HIGH = 6.0 * DEG;  // nose-wheel angle at full rudder
constexpr double LATERAL_GRIP = 0.3;               // g the tyres give sideways
constexpr double BRAKE_YAW = 15.0 * DEG;           // rad/s from one side braked alone, at a walk and faster
constexpr double RUDDER_YAW = 4.0 * DEG;           // rad/s of skid from full rudder in the air
constexpr double RUDDER_PRESSURE = 5000.0;         // Pa at which the rudder has its full effect
constexpr double SCRIPT_GAIN = 1.0;                // 1/s: scripted attitude approach
// Static stability in pitch: the tail turns the nose toward the angle of attack
// the elevator and its trim hold, so a setting holds an angle of attack, and with
// the weight a speed. Neutral elevator and trim hold ALPHA_NEUTRAL; full travel
// either way moves that by PITCH_RATE_MAX / PITCH_STABILITY (10 degrees).
constexpr double PITCH_STABILITY = 0.8;            // 1/s of pitch rate per radian of angle of attack off trim
constexpr double ALPHA_NEUTRAL = 4.0 * DEG;
constexpr double MIN_FLYING_SPEED = 20.0;          // m/s, below it the flight-path terms stay bounded

// A short step along the geodesic, on the ellipsoid's radii of curvature where the
// step is (the midpoint rule): for steps of a frame (metres to tens of metres) it
// follows GeographicLib's geodesic to far below a millimetre per step, at a
// fraction of its cost. Near the poles, where the meridians converge too fast for
// it, and for long steps the geodesic itself is solved: false then.
constexpr double WGS84_A = 6378137.0;
constexpr double WGS84_F = 1.0 / 298.257223563;
constexpr double WGS84_E2 = WGS84_F * (2.0 - WGS84_F);
constexpr double LOCAL_STEP_MAX = 100.0;     // m
constexpr double LOCAL_LATITUDE_MAX = 85.0;  // degrees

struct Radii {
    double meridian, normal, tan_latitude, cos_latitude;
};

Radii radii(double latitude_rad) {
    const double s = std::sin(latitude_rad), c = std::cos(latitude_rad);
    const double w = 1.0 - WGS84_E2 * s * s;
    const double normal = WGS84_A / std::sqrt(w);
    return {normal * (1.0 - WGS84_E2) / w, normal, s / c, c};
}

// From (latitude, longitude) in degrees with the azimuth given by its cosine and
// sine, `distance` metres on: the end point and how far the azimuth turned (degrees).
bool local_geodesic_step(double latitude, double longitude, double cos_azimuth, double sin_azimuth,
                         double distance, double& latitude2, double& longitude2, double& turned) {
    if (!(distance <= LOCAL_STEP_MAX) || !(std::abs(latitude) <= LOCAL_LATITUDE_MAX)) return false;
    const double phi = latitude * DEG;
    const Radii r0 = radii(phi);
    // half a step for the midpoint: latitude, and the azimuth turned by the meridians' convergence
    const double half = 0.5 * distance;
    const double phi_m = phi + half * cos_azimuth / r0.meridian;
    const double turn_half = half * sin_azimuth * r0.tan_latitude / r0.normal;
    const double cos_m = cos_azimuth - sin_azimuth * turn_half;  // the small rotation, to second order
    const double sin_m = sin_azimuth + cos_azimuth * turn_half;
    const Radii rm = radii(phi_m);
    latitude2 = (phi + distance * cos_m / rm.meridian) / DEG;
    longitude2 = longitude + distance * sin_m / (rm.normal * rm.cos_latitude) / DEG;
    if (longitude2 > 180.0) longitude2 -= 360.0;
    if (longitude2 < -180.0) longitude2 += 360.0;
    turned = distance * sin_m * rm.tan_latitude / rm.normal / DEG;
    return true;
}

bool finite(const FlightState& s) {
    for (double v : {s.latitude, s.longitude, s.altitude, s.heading, s.tas, s.gamma, s.bank, s.pitch, s.roll_rate,
                     s.pitch_rate, s.turn_rate, s.coordinated_turn_rate, s.alpha, s.load_factor, s.ground_north,
                     s.ground_east}) {
        if (!std::isfinite(v)) return false;
    }
    return std::abs(s.latitude) <= 90.0;
}

bool finite(const FlightInputs& in) {
    for (double v : {in.thrust, in.mass, in.flaps_deg, in.gear_down, in.elevation, in.wind_north, in.wind_east}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool finite(const FlightControls& c) {
    for (double v : {c.aileron, c.elevator, c.trim, c.rudder, c.brake_left, c.brake_right, c.bank_target,
                     c.pitch_target}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

double Flight::level_alpha(double mass, double flaps_deg) const {
    Air air = isa(s_.altitude);
    double v = std::max(s_.tas, MIN_FLYING_SPEED);
    double qbar = 0.5 * air.density * v * v;
    double cl = mass * GRAVITY / (qbar * WING_AREA);
    return (cl - CL_FLAPS_PER_DEG * std::clamp(flaps_deg, 0.0, 30.0)) / CL_ALPHA + ALPHA_ZERO_LIFT;
}

double Flight::level_drag(double mass, double flaps_deg, double gear_down) const {
    Air air = isa(s_.altitude);
    double qbar = 0.5 * air.density * s_.tas * s_.tas;
    double flaps = std::clamp(flaps_deg, 0.0, 30.0);
    double cl = CL_ALPHA * (level_alpha(mass, flaps) - ALPHA_ZERO_LIFT) + CL_FLAPS_PER_DEG * flaps;
    double cd = CD0 + INDUCED * cl * cl + CD_FLAPS_PER_DEG * flaps + CD_GEAR * std::clamp(gear_down, 0.0, 1.0);
    return qbar * WING_AREA * cd;
}

void Flight::set_level_attitude(double mass, double flaps_deg) {
    s_.gamma = 0;
    s_.bank = 0;
    s_.roll_rate = s_.pitch_rate = s_.turn_rate = 0;
    s_.pitch = std::clamp(level_alpha(mass, flaps_deg), PITCH_DOWN_LIMIT, PITCH_UP_LIMIT);
    s_.alpha = s_.pitch;
    trim_for_speed(mass, flaps_deg);
}

void Flight::trim_for_speed(double mass, double flaps_deg) {
    // the trim whose angle of attack carries the weight, the elevator left where it is
    double wanted = PITCH_STABILITY * (ALPHA_NEUTRAL - level_alpha(mass, flaps_deg)) / PITCH_RATE_MAX;
    c_.trim = std::clamp(wanted - c_.elevator, -1.0, 1.0);
}

double Flight::trim_alpha(double elevator_and_trim) {
    return ALPHA_NEUTRAL - std::clamp(elevator_and_trim, -1.0, 1.0) * PITCH_RATE_MAX / PITCH_STABILITY;
}

const Air& Flight::air_at(double altitude) {
    if (!(altitude == air_altitude_)) {  // NaN never matches: asked again, computed again
        air_ = isa(altitude);
        air_altitude_ = altitude;
    }
    return air_;
}

Flight::Step Flight::step(double dt, const FlightInputs& in) {
    if (!(dt > 0) || !std::isfinite(dt) || !finite(in) || !finite(c_)) return Step::Refused;
    if (!finite(s_)) s_ = good_;
    FlightState& s = s_;
    const double g = GRAVITY;
    const double mass = std::max(1000.0, in.mass);
    const double flaps = std::clamp(in.flaps_deg, 0.0, 30.0);
    const Air air = air_at(s.altitude);
    const double v = std::max(0.0, s.tas);
    const double qbar = 0.5 * air.density * v * v;
    const double elevator = std::clamp(c_.elevator + c_.trim, -1.0, 1.0);  // nose down positive

    // ---- attitude
    double roll_cmd = c_.bank_scripted ? std::clamp(SCRIPT_GAIN * (c_.bank_target - s.bank), -ROLL_RATE_MAX, ROLL_RATE_MAX)
                                       : ROLL_RATE_MAX * std::clamp(c_.aileron, -1.0, 1.0);
    double pitch_cmd = 0;
    if (s.on_ground) {
        roll_cmd = -s.bank / FLIGHT_ROLL_LAG;  // the wheels hold the wings level
        // the elevator's nose-up moment against the weight's about the main wheels
        double asked = c_.pitch_scripted
                           ? std::clamp(SCRIPT_GAIN * (c_.pitch_target - s.pitch) / PITCH_RATE_MAX, -1.0, 1.0)
                           : -elevator;
        double nose_up = asked * qbar / NOSE_MOMENT_PRESSURE;
        pitch_cmd = std::clamp((nose_up - 1.0) * NOSE_RATE, -NOSE_RATE, PITCH_RATE_MAX);
    } else if (c_.pitch_scripted) {
        pitch_cmd = std::clamp(SCRIPT_GAIN * (c_.pitch_target - s.pitch), -PITCH_RATE_MAX, PITCH_RATE_MAX);
    } else {
        pitch_cmd = std::clamp(-PITCH_RATE_MAX * elevator + PITCH_STABILITY * (ALPHA_NEUTRAL - s.alpha),
                               -2.0 * PITCH_RATE_MAX, 2.0 * PITCH_RATE_MAX);
    }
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
    s.alpha = s.pitch - s.gamma;
    double cl_max = CL_MAX_CLEAN + CL_FLAPS_PER_DEG * flaps;
    double cl = std::clamp(CL_ALPHA * (s.alpha - ALPHA_ZERO_LIFT) + CL_FLAPS_PER_DEG * flaps, -cl_max, cl_max);
    double lift = qbar * WING_AREA * cl;
    double cd = CD0 + INDUCED * cl * cl + CD_FLAPS_PER_DEG * flaps + CD_GEAR * std::clamp(in.gear_down, 0.0, 1.0);
    double drag = qbar * WING_AREA * cd;
    double weight = mass * g;
    double turn_target = 0;

    bool lifted_off = false;
    if (s.on_ground) {
        double normal = std::max(0.0, weight - lift);
        double brakes = 0.5 * (std::clamp(c_.brake_left, 0.0, 1.0) + std::clamp(c_.brake_right, 0.0, 1.0));
        double resisting = (ROLLING_FRICTION + BRAKE_FRICTION * brakes) * normal;
        double driving = in.thrust - drag;
        if (v > 0.01 || driving > resisting) {
            s.tas = std::max(0.0, v + (driving - resisting) / mass * dt);  // friction stops, never reverses
        } else {
            s.tas = 0;  // held by the tyres and brakes
        }
        s.gamma = 0;
        s.altitude = in.elevation;
        s.load_factor = 1.0;
        s.coordinated_turn_rate = 0;
        // nose wheel (less travel as speed grows), one-sided braking, within the tyres' grip
        double fade = std::clamp((v - STEER_LOW_SPEED) / (STEER_HIGH_SPEED - STEER_LOW_SPEED), 0.0, 1.0);
        double steer = std::clamp(c_.rudder, -1.0, 1.0) * (STEER_LOW + (STEER_HIGH - STEER_LOW) * fade);
        double differential = std::clamp(c_.brake_right, 0.0, 1.0) - std::clamp(c_.brake_left, 0.0, 1.0);
        turn_target = v * std::tan(steer) / WHEELBASE + differential * BRAKE_YAW * std::clamp(v / 2.0, 0.0, 1.0);
        if (v > 0.5) turn_target = std::clamp(turn_target, -LATERAL_GRIP * g / v, LATERAL_GRIP * g / v);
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
        turn_target = s.coordinated_turn_rate +
                      std::clamp(c_.rudder, -1.0, 1.0) * RUDDER_YAW * std::min(1.0, qbar / RUDDER_PRESSURE);
    }
    s.turn_rate = turn_lag_(s.turn_rate, turn_target, dt);
    s.heading = wrap360(s.heading + s.turn_rate * dt / DEG);

    // ---- ground track along the geodesic, the heading turning with its azimuth
    double horizontal = s.tas * std::cos(s.gamma);
    double h = s.heading * DEG;
    s.ground_north = horizontal * std::cos(h) + in.wind_north * (s.on_ground ? 0.0 : 1.0);
    s.ground_east = horizontal * std::sin(h) + in.wind_east * (s.on_ground ? 0.0 : 1.0);
    double ground_speed = std::sqrt(s.ground_north * s.ground_north + s.ground_east * s.ground_east);
    if (ground_speed > 0) {
        double lat2 = 0, lon2 = 0, turned = 0;
        if (!local_geodesic_step(s.latitude, s.longitude, s.ground_north / ground_speed, s.ground_east / ground_speed,
                                 ground_speed * dt, lat2, lon2, turned)) {
            double track = std::atan2(s.ground_east, s.ground_north) / DEG;
            double azimuth2 = 0;
            GeographicLib::Geodesic::WGS84().Direct(s.latitude, s.longitude, track, ground_speed * dt, lat2, lon2,
                                                    azimuth2);
            turned = std::remainder(azimuth2 - track, 360.0);
        }
        s.latitude = lat2;
        s.longitude = lon2;
        s.heading = wrap360(s.heading + turned);
        h = s.heading * DEG;  // the velocity at the new place, in its north and east
        s.ground_north = horizontal * std::cos(h) + in.wind_north * (s.on_ground ? 0.0 : 1.0);
        s.ground_east = horizontal * std::sin(h) + in.wind_east * (s.on_ground ? 0.0 : 1.0);
    }

    // ---- touchdown
    Step result = Step::Flown;
    if (!s.on_ground && !lifted_off && s.altitude <= in.elevation) {
        touchdown_.sink_rate = -s.tas * std::sin(s.gamma);
        touchdown_.bank = s.bank / DEG;
        touchdown_.pitch = s.pitch / DEG;
        touchdown_.speed = s.tas;
        touchdown_.gear_down = std::clamp(in.gear_down, 0.0, 1.0);
        touchdown_.crash = touchdown_.sink_rate > TOUCHDOWN_MAX_SINK ||
                           std::abs(touchdown_.bank) > TOUCHDOWN_MAX_BANK_DEG ||
                           touchdown_.pitch < TOUCHDOWN_MIN_PITCH_DEG || touchdown_.pitch > TOUCHDOWN_MAX_PITCH_DEG ||
                           touchdown_.gear_down < 1.0;
        s.altitude = in.elevation;
        s.on_ground = true;
        s.gamma = 0;
        if (s.pitch < 0) s.pitch = 0;
        result = touchdown_.crash ? Step::Crashed : Step::TouchedDown;
    }
    if (!finite(s_)) {
        s_ = good_;
        return Step::Refused;
    }
    good_ = s_;
    return result;
}

}  // namespace vkhost
