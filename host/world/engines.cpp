/*
 * Turns each engine's lever into target values, builds the four tanks, converts engine power to
 * thrust and back, and advances the engines and fuel burn. `settle` jumps every value straight to
 * its target. `step` instead moves each value toward its target through that engine's own lags,
 * then burns fuel from the engine's side.
 */
#include "host/world/engines.h"

#include <algorithm>
#include <cmath>

namespace vkhost {

namespace {

constexpr double IDLE_POWER = 0.05;
constexpr double REVERSE_POWER = 0.3;      // at full reverse lever
constexpr double PROPULSIVE_EFFICIENCY = 0.8;
constexpr double STATIC_SPEED = 45.0;      // m/s: below it thrust stays at its static value

}  // namespace

// The lever is clamped to -1..1. Forward travel maps 0..1 onto 0.05..1 of rated power, and reverse
// maps onto 0..-0.3. For example, lever 0.5 gives 0.05 + 0.95 × 0.5 = 0.525.
double Engine::target_power() const {
    if (failed) return 0.0;
    double l = std::clamp(lever, -1.0, 1.0);
    return l >= 0 ? IDLE_POWER + (1.0 - IDLE_POWER) * l : l * REVERSE_POWER;
}
double Engine::target_rpm() const {
    if (failed) return 20.0;  // windmilling
    // RPM reaches 100 once |power| is 0.4 or more; power 0.2 gives 70 + 30 × 0.5 = 85.
    return 70.0 + 30.0 * std::min(1.0, std::abs(power) * 2.5);
}
double Engine::target_egt() const { return failed ? 100.0 : 350.0 + 420.0 * std::abs(power); }
double Engine::target_fuel_flow() const { return failed ? 0.0 : 180.0 + 1500.0 * std::abs(power); }
double Engine::target_oil_temperature() const { return failed ? 30.0 : 45.0 + 40.0 * std::abs(power); }

Engines::Engines() {
    // Tanks 0 and 2 each hold 420 gallons and tanks 1 and 3 each hold 240. Every tank starts at
    // 60% of its capacity.
    t_[0].capacity_gallons = t_[2].capacity_gallons = 420;
    t_[1].capacity_gallons = t_[3].capacity_gallons = 240;
    for (Tank& t : t_) t.kg = 0.6 * t.capacity_kg();
}

double Engines::fuel_kg() const {
    double sum = 0;
    for (const Tank& t : t_) sum += t.kg;
    return sum;
}

double Engines::thrust(double tas) const {
    // The speed floor keeps thrust finite when stopped. Full power below 45 m/s gives 0.8 × 2.1e6
    // / 45 ≈ 37 333 N per engine.
    double v = std::max(STATIC_SPEED, tas);
    double sum = 0;
    for (const Engine& e : e_) sum += PROPULSIVE_EFFICIENCY * e.power * ENGINE_POWER_W / v;
    return sum;
}

double Engines::lever_for_thrust(double thrust, double tas) const {
    // Assumes both engines give equal power, then inverts forward target_power. Thrust below idle
    // clamps to lever 0, so reverse thrust is never returned.
    double power = thrust * std::max(STATIC_SPEED, tas) / (2.0 * PROPULSIVE_EFFICIENCY * ENGINE_POWER_W);
    return std::clamp((power - IDLE_POWER) / (1.0 - IDLE_POWER), 0.0, 1.0);
}

void Engines::settle(double outside_celsius) {
    for (Engine& e : e_) {
        e.power = e.target_power();
        e.rpm = e.target_rpm();
        e.egt = std::max(outside_celsius, e.target_egt());
        e.fuel_flow = e.target_fuel_flow();
        e.oil_temperature = std::max(outside_celsius, e.target_oil_temperature());
        e.blade_angle = e.lever < 0 ? -0.09 : 0.26 + 0.5 * std::max(0.0, e.power);
    }
}

void Engines::step(double dt, double outside_celsius) {
    // Zero, negative or NaN dt leaves everything unchanged.
    if (!(dt > 0)) return;
    for (std::size_t i = 0; i < 2; ++i) {
        Engine& e = e_[i];
        Lags& lag = lags_[i];
        Tank& first = t_[2 * i];
        Tank& second = t_[2 * i + 1];
        // Nothing in this step clears failed, so a starved engine stays down even if fuel returns.
        if (first.kg <= 0 && second.kg <= 0) e.failed = true;  // starved
        e.power = lag.power(e.power, e.target_power(), dt);
        e.rpm = lag.rpm(e.rpm, e.target_rpm(), dt);
        e.egt = lag.egt(e.egt, std::max(outside_celsius, e.target_egt()), dt);
        e.fuel_flow = lag.fuel_flow(e.fuel_flow, e.target_fuel_flow(), dt);
        e.oil_temperature = lag.oil(e.oil_temperature, std::max(outside_celsius, e.target_oil_temperature()), dt);
        // blade angle: fine at idle, coarse with power, negative in reverse
        double blade = e.lever < 0 ? -0.09 : 0.26 + 0.5 * std::max(0.0, e.power);
        e.blade_angle = lag.blade(e.blade_angle, blade, dt);
        // Converts lb/h into kg for this step; 1000 lb/h over 1 s burns about 0.126 kg.
        double burn = e.fuel_flow * KG_PER_POUND / 3600.0 * dt;
        if (first.kg > 0 && second.kg > 0) {
            first.kg -= burn / 2;
            second.kg -= burn / 2;
        } else if (first.kg > 0) {
            first.kg -= burn;
        } else {
            second.kg -= burn;
        }
        // A tank that runs dry mid-step absorbs its whole share, and none of it is moved to the
        // other tank.
        first.kg = std::max(0.0, first.kg);
        second.kg = std::max(0.0, second.kg);
    }
}

}  // namespace vkhost
