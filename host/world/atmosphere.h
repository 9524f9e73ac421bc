// The International Standard Atmosphere below 20 km and the airspeeds derived
// from it: what the air-data instruments of the cockpit read.
#pragma once

namespace vkhost {

struct Air {
    double pressure = 0;        // Pa
    double temperature = 0;     // K
    double density = 0;         // kg/m3
    double speed_of_sound = 0;  // m/s
};

inline constexpr double ISA_SEA_LEVEL_PRESSURE = 101325.0;  // Pa
inline constexpr double ISA_SEA_LEVEL_TEMPERATURE = 288.15; // K
inline constexpr double GRAVITY = 9.80665;                  // m/s2

// Altitude in metres above sea level (taken as geopotential), clamped to
// -1000..20000 m: the troposphere with its 6.5 K/km lapse and the isothermal
// layer above 11 km.
Air isa(double altitude);
// Impact pressure (pitot minus static) of a true airspeed, subsonic, Pa.
double impact_pressure(double true_airspeed, const Air& air);
// Calibrated airspeed (what the airspeed indicator shows at sea-level
// calibration) of a true airspeed at the given air, both m/s.
double calibrated_airspeed(double true_airspeed, const Air& air);
// The calibrated airspeed of an impact pressure (Pa), m/s.
double calibrated_airspeed_of_impact(double impact_pressure);

}  // namespace vkhost
