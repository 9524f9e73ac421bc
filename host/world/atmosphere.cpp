/*
 * Computes standard-atmosphere air from altitude and turns true airspeed into impact pressure and
 * calibrated airspeed. Both speed functions take an Air that comes from isa().
 */
#include "host/world/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace vkhost {

namespace {
constexpr double R_AIR = 287.05287;  // J/(kg K)
constexpr double LAPSE = 0.0065;     // K/m
constexpr double TROPOPAUSE = 11000.0;
constexpr double GAMMA_AIR = 1.4;
}  // namespace

Air isa(double altitude) {
    double h = std::clamp(std::isfinite(altitude) ? altitude : 0.0, -1000.0, 20000.0);
    Air air;
    // About 5.256: the power of the temperature ratio in the troposphere's pressure law.
    const double exponent = GRAVITY / (LAPSE * R_AIR);
    if (h <= TROPOPAUSE) {
        // At 1000 m this gives 288.15 - 6.5 = 281.65 K. Above 11 km the temperature stays at
        // 216.65 K and pressure falls exponentially.
        air.temperature = ISA_SEA_LEVEL_TEMPERATURE - LAPSE * h;
        air.pressure = ISA_SEA_LEVEL_PRESSURE * std::pow(air.temperature / ISA_SEA_LEVEL_TEMPERATURE, exponent);
    } else {
        double t11 = ISA_SEA_LEVEL_TEMPERATURE - LAPSE * TROPOPAUSE;
        double p11 = ISA_SEA_LEVEL_PRESSURE * std::pow(t11 / ISA_SEA_LEVEL_TEMPERATURE, exponent);
        air.temperature = t11;
        air.pressure = p11 * std::exp(-GRAVITY * (h - TROPOPAUSE) / (R_AIR * t11));
    }
    air.density = air.pressure / (R_AIR * air.temperature);
    air.speed_of_sound = std::sqrt(GAMMA_AIR * R_AIR * air.temperature);
    return air;
}

double impact_pressure(double true_airspeed, const Air& air) {
    double mach = std::max(0.0, true_airspeed) / air.speed_of_sound;
    // 0.2 and the power 3.5 are (gamma-1)/2 and gamma/(gamma-1) for gamma 1.4; a negative speed
    // counts as zero.
    double x = 1.0 + 0.2 * mach * mach;
    return air.pressure * (x * x * x * std::sqrt(x) - 1.0);  // x^3.5, without pow: the world asks every frame
}

double calibrated_airspeed(double true_airspeed, const Air& air) {
    return calibrated_airspeed_of_impact(impact_pressure(true_airspeed, air));
}

double calibrated_airspeed_of_impact(double qc) {
    // the speed that gives the same impact pressure at sea level
    static const double a0 = isa(0).speed_of_sound;
    // This inverts impact_pressure at sea-level air, so at sea level a true airspeed comes back
    // unchanged.
    return a0 * std::sqrt(5.0 * (std::pow(qc / ISA_SEA_LEVEL_PRESSURE + 1.0, 2.0 / 7.0) - 1.0));
}

}  // namespace vkhost
