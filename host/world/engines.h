// Two turboprop engines and four fuel tanks. Each engine follows its control
// lever through first-order lags: power (torque) 1.5 s, turbine speed 2 s,
// exhaust gas temperature 3 s, fuel flow 1 s, oil temperature 60 s; a failed or
// starved engine runs down to windmilling. Engine 1 feeds from the left tanks,
// engine 2 from the right ones, half from each tank of its side while both hold
// fuel.
#pragma once

#include <array>

#include "host/world/lag.h"

namespace vkhost {

inline constexpr double ENGINE_POWER_W = 2.1e6;       // rated shaft power of one engine
inline constexpr double KG_PER_GALLON = 3.038712144648;
inline constexpr double KG_PER_POUND = 0.453592;

// Lags of the engine values, seconds.
inline constexpr double LAG_POWER = 1.5, LAG_RPM = 2.0, LAG_EGT = 3.0, LAG_FUEL_FLOW = 1.0, LAG_OIL = 60.0;

struct Engine {
    double lever = 0;            // -1..1, negative = reverse
    bool failed = false;
    double power = 0.05;         // fraction of rated power; negative in reverse
    double rpm = 70;             // percent
    double egt = 400;            // deg C
    double fuel_flow = 250;      // lb/h
    double oil_temperature = 15; // deg C
    double blade_angle = 0.26;   // radians
    // what the lever asks for at this moment (the targets of the lags)
    double target_power() const;
    double target_rpm() const;
    double target_egt() const;
    double target_fuel_flow() const;
    double target_oil_temperature() const;
    bool running() const { return !failed && rpm > 40; }
};

struct Tank {
    double capacity_gallons = 0;
    double kg = 0;
    double capacity_kg() const { return capacity_gallons * KG_PER_GALLON; }
};

class Engines {
public:
    Engines();
    std::array<Engine, 2>& engines() { return e_; }
    const std::array<Engine, 2>& engines() const { return e_; }
    // 0 left 1, 1 left 2, 2 right 1, 3 right 2
    std::array<Tank, 4>& tanks() { return t_; }
    const std::array<Tank, 4>& tanks() const { return t_; }
    double fuel_kg() const;
    // Thrust of both engines at this true airspeed, N.
    double thrust(double tas) const;
    void step(double dt, double outside_celsius);
    // The forward lever position (0..1, the same for both engines) whose
    // settled power gives this thrust at this true airspeed.
    double lever_for_thrust(double thrust, double tas) const;
    // Every engine value at what its lever asks for (a start in flight).
    void settle(double outside_celsius);

private:
    std::array<Engine, 2> e_{};
    std::array<Tank, 4> t_{};
    // one per value and engine (the engines share step lengths but not state)
    struct Lags {
        FirstOrderLag power{LAG_POWER}, rpm{LAG_RPM}, egt{LAG_EGT}, fuel_flow{LAG_FUEL_FLOW}, oil{LAG_OIL},
            blade{LAG_POWER};
    };
    std::array<Lags, 2> lags_{};
};

}  // namespace vkhost
