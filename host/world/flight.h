// The aircraft as a point mass on the WGS-84 ellipsoid, with an attitude that
// answers the controls through first-order responses: a 21 t twin turboprop.
//
// Bank answers the ailerons as a roll rate (25 deg/s at full travel, 0.5 s lag),
// pitch attitude answers elevator plus trim as a pitch rate (8 deg/s, 0.6 s lag).
// Lift follows the angle of attack (pitch minus flight-path angle) and bends the
// flight path; speed follows thrust, drag and the slope; turns are coordinated
// (turn rate g tan(bank) / TAS, reached with a 0.3 s lag whose error shows on
// the slip ball). Position moves along the geodesic of the ground track.
#pragma once

#include "host/world/lag.h"

namespace vkhost {

// Time constants of the attitude responses, seconds.
inline constexpr double FLIGHT_ROLL_LAG = 0.5, FLIGHT_PITCH_LAG = 0.6, FLIGHT_TURN_LAG = 0.3;

struct FlightState {
    double latitude = 55.75, longitude = 37.6;  // degrees
    double altitude = 0;                        // metres above sea level
    double heading = 0;                         // true, degrees 0..360
    double tas = 0;                             // true airspeed, m/s
    double gamma = 0;                           // flight-path angle, radians, climb positive
    double bank = 0;                            // radians, right positive
    double pitch = 0;                           // radians, nose up positive
    double roll_rate = 0, pitch_rate = 0;       // rad/s
    double turn_rate = 0;                       // heading change, rad/s, right positive
    double coordinated_turn_rate = 0;           // g tan(bank) / TAS, rad/s
    double alpha = 0;                           // angle of attack, radians
    double load_factor = 1;                     // lift over weight
    double ground_north = 0, ground_east = 0;   // ground velocity, m/s
    bool on_ground = true;
};

struct FlightControls {
    double aileron = 0, elevator = 0, trim = 0;  // -1..1, sign of their events (elevator, trim: nose down)
    bool bank_scripted = false, pitch_scripted = false;
    double bank_target = 0, pitch_target = 0;    // radians, right / nose up positive
};

struct FlightInputs {
    double thrust = 0;          // N, both engines
    double mass = 21000;        // kg
    double flaps_deg = 0;       // 0..30
    double gear_down = 0;       // 0..1 (fraction of the legs down)
    double elevation = 0;       // surface, metres
    double wind_north = 0, wind_east = 0;  // m/s (where the air moves to)
};

class Flight {
public:
    FlightState& state() { return s_; }
    const FlightState& state() const { return s_; }
    FlightControls& controls() { return c_; }
    void step(double dt, const FlightInputs& in);
    // Airborne: wings level, flight path level, pitch at the angle of attack
    // that carries the weight at the present speed and altitude.
    void set_level_attitude(double mass, double flaps_deg);

private:
    FlightState s_;
    FlightControls c_;
    FirstOrderLag roll_lag_{FLIGHT_ROLL_LAG}, pitch_lag_{FLIGHT_PITCH_LAG}, turn_lag_{FLIGHT_TURN_LAG};
};

// Degrees into 0..360.
double wrap360(double degrees);

}  // namespace vkhost
