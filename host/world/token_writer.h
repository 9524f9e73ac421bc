// The one way a world's aircraft reaches the cockpit: the aircraft as a
// simulator gives it, in SI units and plain signs, turned into the host's token
// variables with exactly the units, signs and ranges of gauge_core/sim_tokens.h.
// Every world (the builtin one, a world fed by an outside simulator) fills an
// AircraftState and hands it to write_aircraft_tokens, so the conversions live
// here once. Writing allocates nothing once the aircraft variables exist.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/world/stations.h"

namespace vkhost {

class SimState;

struct EngineState {
    double lever = 0;               // control lever -1..1, negative = reverse range
    double turbine_rpm = 0;         // percent of rated
    double propeller_rpm = 0;       // percent of rated
    double exhaust_temperature = 0; // K
    double oil_temperature = 0;     // K
    double oil_pressure = 0;        // Pa
    double fuel_pressure = 0;       // Pa
    double fuel_flow = 0;           // kg/s
    double torque = 0;              // fraction of rated, 1 = 100 %
    double blade_angle = 0;         // rad, negative in reverse
    bool running = false;
};

struct TankState {
    double quantity = 0;  // m3 of fuel
    double capacity = 0;  // m3
    double mass = 0;      // kg of fuel
};

struct AircraftState {
    // position
    double latitude = 0, longitude = 0;  // degrees, north and east positive
    double altitude = 0;                 // m above mean sea level
    double height_above_ground = 0;      // m, 0 on the ground
    // attitude
    double pitch = 0;             // rad, nose up positive
    double bank = 0;              // rad, right wing down positive
    double true_heading = 0;      // degrees 0..360
    double magnetic_heading = 0;  // degrees 0..360
    double turn_rate = 0;         // rad/s, heading change, right positive
    // air data
    double true_airspeed = 0;        // m/s
    double calibrated_airspeed = 0;  // m/s, what the airspeed indicator reads
    double mach = 0;
    double vertical_speed = 0;       // m/s, climb positive
    double static_pressure = 0;      // Pa
    double dynamic_pressure = 0;     // Pa, impact pressure of the pitot
    double outside_temperature = 0;  // K
    double angle_of_attack = 0;      // rad, nose above the flight path positive
    // accelerations, as accelerometers fixed to the aircraft read them
    double normal_load_factor = 1;   // g, 1 in level flight
    double lateral_load_factor = 0;  // g along the right wing; negative while slipping to the right
    double longitudinal_load_factor = 0;  // g along the nose
    // ground velocity in the aircraft's axes
    double ground_speed_along = 0;   // m/s, forward positive
    double ground_speed_across = 0;  // m/s, to the right positive
    // controls, fractions of full travel with the sign of their key events
    double aileron = 0;        // positive rolls right
    double elevator = 0;       // positive pitches nose down
    double elevator_trim = 0;  // positive trims nose down
    double rudder = 0;         // positive yaws right
    double brake_left = 0, brake_right = 0;  // 0..1
    bool parking_brake = false;
    double flaps = 0;                    // degrees, 0..30
    std::array<double, 3> gear{};        // nose, left, right: 0 up and locked .. 1 down and locked
    bool on_ground = false;              // the wheels carry the aircraft
    // engines and fuel: engine 1 left, 2 right; tanks left 1, left 2, right 1, right 2
    std::array<EngineState, 2> engines{};
    std::array<TankState, 4> tanks{};
    // electrical power
    double bus_voltage = 0;  // V
    bool generators_online = false;
};

// Every token write_aircraft_tokens writes (the receivers' included).
std::span<const uint32_t> aircraft_tokens();
bool writes_aircraft_token(uint32_t id);

// The aircraft and what its receivers hear, into the tokens and aircraft
// variables. A non-finite value is written as 0.
void write_aircraft_tokens(const AircraftState& aircraft, const RadioOutput& radios, SimState& state);

}  // namespace vkhost
