// The aircraft as a point mass on the WGS-84 ellipsoid, with an attitude that
// answers the controls through first-order responses: a 21 t twin turboprop.
//
// Bank answers the ailerons as a roll rate (25 deg/s at full travel, 0.5 s lag),
// pitch attitude answers elevator plus trim as a pitch rate (8 deg/s, 0.6 s lag)
// against the aircraft's static stability, which turns the nose toward the angle
// of attack the elevator and trim hold: a trim setting holds a speed, and a
// heavier aircraft or a slower speed needs more nose-up trim.
// Lift follows the angle of attack (pitch minus flight-path angle) and bends the
// flight path; speed follows thrust, drag and the slope;
// turns are coordinated (turn rate g tan(bank) / TAS, reached with a 0.3 s lag
// whose error shows on the slip ball); the rudder adds a skid. The aircraft
// flies along the geodesic of its ground track: with the wings level its true
// heading turns as the geodesic's azimuth does, across the poles too.
//
// On the ground the wheels carry what lift does not: rolling friction, wheel
// brakes (each side up to 0.4 of its share of the load; a difference between
// the sides yaws), nose-wheel steering from the rudder (up to 40 degrees at a
// walk, 6 degrees at take-off speeds). The nose stays on the runway until the
// elevator's moment beats the weight's about the main wheels (rotation), and
// the aircraft lifts off when its lift exceeds its weight. A touchdown faster
// than 3 m/s down, banked over 8 degrees, nose first, on the tail or without
// the gear down and locked is a crash.
#pragma once

#include <limits>

#include "host/angles.h"
#include "host/world/atmosphere.h"
#include "host/world/lag.h"

namespace vkhost {

// Time constants of the attitude responses, seconds.
inline constexpr double FLIGHT_ROLL_LAG = 0.5, FLIGHT_PITCH_LAG = 0.6, FLIGHT_TURN_LAG = 0.3;
// Touchdown limits.
inline constexpr double TOUCHDOWN_MAX_SINK = 3.0;          // m/s
inline constexpr double TOUCHDOWN_MAX_BANK_DEG = 8.0;      // a wing tip or propeller meets the ground beyond
inline constexpr double TOUCHDOWN_MIN_PITCH_DEG = -2.0;    // nose wheel first
inline constexpr double TOUCHDOWN_MAX_PITCH_DEG = 12.0;    // tail strike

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
    double rudder = 0;                           // -1..1, positive yaws right (and steers the nose wheel right)
    double brake_left = 0, brake_right = 0;      // 0..1 of full braking
    bool bank_scripted = false, pitch_scripted = false;
    double bank_target = 0, pitch_target = 0;    // radians, right / nose up positive
};

struct FlightInputs {
    double thrust = 0;          // N, both engines
    double mass = 21000;        // kg
    double flaps_deg = 0;       // 0..30
    double gear_down = 0;       // the least extended leg: 0 up .. 1 down and locked
    double elevation = 0;       // surface, metres
    double wind_north = 0, wind_east = 0;  // m/s (where the air moves to)
};

// How a wheel contact went: the figures at the moment of touchdown.
struct Touchdown {
    double sink_rate = 0;   // m/s, down positive
    double bank = 0;        // degrees, right positive
    double pitch = 0;       // degrees, nose up positive
    double speed = 0;       // true airspeed, m/s
    double gear_down = 0;   // 0..1
    bool crash = false;
};

class Flight {
public:
    enum class Step {
        Flown,       // the state moved
        TouchedDown, // ... and the wheels met the ground (see last_touchdown)
        Crashed,     // ... and that contact was a crash
        Refused,     // a non-finite step or input, or a state that would have gone non-finite: nothing moved
    };

    FlightState& state() { return s_; }
    const FlightState& state() const { return s_; }
    FlightControls& controls() { return c_; }
    const FlightControls& controls() const { return c_; }
    // One step; at most a tenth of a second keeps the integration close to the
    // continuous motion (the world divides longer frames). A state that is not
    // finite when the step begins is replaced by the last finite one.
    Step step(double dt, const FlightInputs& in);
    const Touchdown& last_touchdown() const { return touchdown_; }
    // Airborne: wings level, flight path level, pitch at the angle of attack
    // that carries the weight at the present speed and altitude.
    // The trim is set to hold that with the elevator where it is.
    void set_level_attitude(double mass, double flaps_deg);
    // The trim that, with the elevator where it is, holds the angle of attack that
    // carries the weight at the present speed and altitude.
    void trim_for_speed(double mass, double flaps_deg);
    // The angle of attack (radians) elevator plus trim hold (nose down positive).
    static double trim_alpha(double elevator_and_trim);

    // Drag in level unaccelerated flight at the present speed and altitude, N.
    double level_drag(double mass, double flaps_deg, double gear_down) const;

    // The standard atmosphere at an altitude, kept for the last altitude asked:
    // a step reads it where the step before it ended, as the world did when it
    // wrote that step's air data.
    const Air& air_at(double altitude);

private:
    double level_alpha(double mass, double flaps_deg) const;

    FlightState s_, good_;
    FlightControls c_;
    double air_altitude_ = std::numeric_limits<double>::quiet_NaN();
    Air air_{};
    Touchdown touchdown_;
    FirstOrderLag roll_lag_{FLIGHT_ROLL_LAG}, pitch_lag_{FLIGHT_PITCH_LAG}, turn_lag_{FLIGHT_TURN_LAG};
};


}  // namespace vkhost
