/*
 * Turns one AircraftState and the receivers' RadioOutput into token writes on SimState, plus
 * per-receiver aircraft variables for the ADF and the marker beacons. TOKENS lists every token the
 * writer sets, so aircraft_tokens and writes_aircraft_token answer from one table that
 * write_aircraft_tokens has to stay in step with. The engine, tank and nav tables map a unit's
 * index to its token ids, so one loop body serves each engine, tank or receiver. Every token value
 * passes through one lambda that writes a non-finite value as 0.
 */
#include "host/world/token_writer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/world/flap_lever.h"
#include "host/sim_state.h"

namespace vkhost {

namespace {

namespace T = sim_tokens;
namespace A = sim_aircraft_vars;

constexpr double DEG = std::numbers::pi / 180.0;
// Metres per second in one knot, about 0.5144; dividing by it turns 100 m/s into about 194.4 kt.
constexpr double KNOT = 1852.0 / 3600.0;                       // m/s
constexpr double POUND = 0.45359237;                            // kg
constexpr double US_GALLON = 0.003785411784;                    // m3
// Pascals in one kgf/cm2, 9.80665 N over 1e-4 m2.
constexpr double KGF_PER_CM2 = 98066.5;                         // Pa
// 16-bit angle units per degree: 90 degrees becomes 16384 and 360 becomes 65536.
constexpr double ANGLE16 = 65536.0 / 360.0;
// Full travel of a fraction-of-travel value: 1 becomes 16384 and -0.5 becomes -8192.
constexpr double AXIS = 16384.0;
constexpr double GEAR_TOKEN_FULL = 16383.0;
constexpr double TANK_LEVEL_FULL = 8388608.0;                   // 2^23
// With the clamp to plus or minus 127 below, the ball saturates at 0.2 g of side force.
constexpr double SLIP_BALL_PER_G = 635.0;

// Must name each token that write_aircraft_tokens sets, or writes_aircraft_token would answer
// false for one it does write. The search is linear, so its cost grows with this list.
constexpr uint32_t TOKENS[] = {
    T::LATITUDE, T::LONGITUDE, T::ALTITUDE, T::PITCH, T::BANK, T::MAGNETIC_HEADING, T::HEADING, T::ON_GROUND,
    T::AIRSPEED, T::MACH, T::VERTICAL_SPEED, T::STATIC_PRESSURE, T::DYNAMIC_PRESSURE, T::OUTSIDE_TEMPERATURE, T::G_LOAD,
    T::ANGLE_OF_ATTACK, T::RADIO_HEIGHT, T::SLIP_BALL, T::TURN_RATE, T::GROUND_SPEED_ALONG, T::GROUND_SPEED_ACROSS,
    T::AILERON_POSITION, T::ELEVATOR_POSITION, T::ELEVATOR_TRIM, T::TRIM_INDICATOR, T::FLAPS, T::GEAR_NOSE,
    T::GEAR_LEFT, T::GEAR_RIGHT, T::ENG1_LEVER, T::ENG2_LEVER, T::ENG1_RPM, T::ENG2_RPM, T::ENG1_EGT, T::ENG2_EGT,
    T::ENG1_FUEL_PRESSURE, T::ENG2_FUEL_PRESSURE, T::ENG1_OIL_PRESSURE, T::ENG2_OIL_PRESSURE,
    T::ENG1_OIL_TEMPERATURE, T::ENG2_OIL_TEMPERATURE, T::ENG1_FUEL_FLOW, T::ENG2_FUEL_FLOW, T::ENG1_TORQUE,
    T::ENG2_TORQUE, T::ENG1_PROP_RPM, T::ENG2_PROP_RPM, T::ENG1_THROTTLE, T::ENG2_THROTTLE, T::ENG1_BLADE_ANGLE,
    T::ENG2_BLADE_ANGLE, T::TANK_LEFT1_LEVEL, T::TANK_LEFT1_CAPACITY, T::TANK_LEFT2_LEVEL, T::TANK_LEFT2_CAPACITY,
    T::TANK_RIGHT1_LEVEL, T::TANK_RIGHT1_CAPACITY, T::TANK_RIGHT2_LEVEL, T::TANK_RIGHT2_CAPACITY,
    T::GENERATORS_ONLINE, T::BUS_VOLTAGE, T::NAV1_RADIAL, T::NAV2_RADIAL, T::NAV1_DECLINATION,
    T::NAV2_DECLINATION, T::NAV1_DME, T::NAV2_DME, T::NAV1_CDI, T::NAV2_CDI, T::NAV1_GSI, T::NAV2_GSI,
    T::NAV1_FLAG, T::NAV2_FLAG, T::NAV1_GS_FLAG, T::NAV2_GS_FLAG, T::MARKER, T::ADF_SIGNAL, T::ADF_BEARING,
};

// One engine's token ids, indexed like AircraftState::engines (0 left, 1 right).
struct EngineTokens {
    uint32_t lever, rpm, egt, fuel_pressure, oil_pressure, oil_temperature, fuel_flow, torque, prop, throttle, blade;
};
constexpr EngineTokens ENGINE_TOKENS[2] = {
    {T::ENG1_LEVER, T::ENG1_RPM, T::ENG1_EGT, T::ENG1_FUEL_PRESSURE, T::ENG1_OIL_PRESSURE, T::ENG1_OIL_TEMPERATURE,
     T::ENG1_FUEL_FLOW, T::ENG1_TORQUE, T::ENG1_PROP_RPM, T::ENG1_THROTTLE, T::ENG1_BLADE_ANGLE},
    {T::ENG2_LEVER, T::ENG2_RPM, T::ENG2_EGT, T::ENG2_FUEL_PRESSURE, T::ENG2_OIL_PRESSURE, T::ENG2_OIL_TEMPERATURE,
     T::ENG2_FUEL_FLOW, T::ENG2_TORQUE, T::ENG2_PROP_RPM, T::ENG2_THROTTLE, T::ENG2_BLADE_ANGLE},
};
// Ordered like AircraftState::tanks: left 1, left 2, right 1, right 2; TANK_CAPACITIES keeps the
// same order.
constexpr uint32_t TANK_LEVELS[4] = {T::TANK_LEFT1_LEVEL, T::TANK_LEFT2_LEVEL, T::TANK_RIGHT1_LEVEL,
                                     T::TANK_RIGHT2_LEVEL};
constexpr uint32_t TANK_CAPACITIES[4] = {T::TANK_LEFT1_CAPACITY, T::TANK_LEFT2_CAPACITY, T::TANK_RIGHT1_CAPACITY,
                                         T::TANK_RIGHT2_CAPACITY};
// One navigation receiver's token ids, indexed like RadioOutput::nav.
struct NavTokens {
    uint32_t radial, declination, dme, cdi, gsi, flag, gs_flag;
};
constexpr NavTokens NAV_TOKENS[2] = {
    {T::NAV1_RADIAL, T::NAV1_DECLINATION, T::NAV1_DME, T::NAV1_CDI, T::NAV1_GSI, T::NAV1_FLAG, T::NAV1_GS_FLAG},
    {T::NAV2_RADIAL, T::NAV2_DECLINATION, T::NAV2_DME, T::NAV2_CDI, T::NAV2_GSI, T::NAV2_FLAG, T::NAV2_GS_FLAG},
};

// The temperature gauges' Rankine as the cockpit converts it back (C = R x 0.556 - 273).
double rankine(double kelvin) { return (kelvin - 273.15 + 273.0) / 0.556; }

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const uint32_t> aircraft_tokens() { return TOKENS; }

bool writes_aircraft_token(uint32_t id) {
    return std::find(std::begin(TOKENS), std::end(TOKENS), id) != std::end(TOKENS);
}

// Writes are grouped by system, and each converts SI values with the header's signs into the
// token's units and sign. Pitch flips sign, so 0.1 rad nose up becomes about -5.73. Negative
// airspeed and impact pressure read 0. Pressure goes from Pa to hPa before scaling. 288.15 K
// outside becomes 15 C times 256, which is 3840. Gear fraction 0.5 becomes 8191.5. Flaps are
// clamped to the full travel and then scaled.
void write_aircraft_tokens(const AircraftState& a, const RadioOutput& radios, SimState& st) {
    // Catches NaN and infinity from any conversion, including a division in the inputs, before
    // SimState stores it.
    auto set = [&st](uint32_t id, double value) { st.set_token(id, std::isfinite(value) ? value : 0.0); };

    set(T::LATITUDE, a.latitude * T::LATITUDE_METRES_PER_DEGREE);
    set(T::LONGITUDE, a.longitude * T::LONGITUDE_UNITS_PER_DEGREE);
    set(T::ALTITUDE, a.altitude);
    set(T::PITCH, -a.pitch / DEG);
    set(T::BANK, wrap360(a.bank / DEG));
    set(T::HEADING, wrap360(a.true_heading));
    set(T::MAGNETIC_HEADING, wrap360(a.magnetic_heading));
    set(T::ON_GROUND, a.on_ground ? 1 : 0);

    set(T::AIRSPEED, std::max(0.0, a.calibrated_airspeed) / KNOT);
    set(T::MACH, a.mach * 20480.0);
    set(T::VERTICAL_SPEED, a.vertical_speed * 256.0);
    set(T::STATIC_PRESSURE, a.static_pressure / 100.0 * T::PRESSURE_UNITS_PER_HPA);
    set(T::DYNAMIC_PRESSURE, std::max(0.0, a.dynamic_pressure) / 100.0 * T::PRESSURE_UNITS_PER_HPA);
    set(T::OUTSIDE_TEMPERATURE, (a.outside_temperature - 273.15) * 256.0);
    set(T::G_LOAD, a.normal_load_factor * 620.0);
    set(T::ANGLE_OF_ATTACK, a.angle_of_attack);
    set(T::RADIO_HEIGHT, std::max(0.0, a.height_above_ground));
    // the ball lies where the apparent weight pulls it: against the side force
    set(T::SLIP_BALL, std::clamp(-a.lateral_load_factor * SLIP_BALL_PER_G, -127.0, 127.0));
    set(T::TURN_RATE, a.turn_rate / T::TURN_RATE_RADIANS_PER_SECOND);
    set(T::GROUND_SPEED_ALONG, a.ground_speed_along / T::GROUND_SPEED_METRES_PER_SECOND);
    set(T::GROUND_SPEED_ACROSS, a.ground_speed_across / T::GROUND_SPEED_METRES_PER_SECOND);

    set(T::AILERON_POSITION, a.aileron * AXIS);
    set(T::ELEVATOR_POSITION, a.elevator * AXIS);
    set(T::ELEVATOR_TRIM, a.elevator_trim * AXIS);
    set(T::TRIM_INDICATOR, a.elevator_trim);
    set(T::FLAPS, std::clamp(a.flaps, 0.0, FLAP_FULL_DEGREES) / FLAP_FULL_DEGREES * FLAP_FULL_UNITS);
    set(T::GEAR_NOSE, std::clamp(a.gear[0], 0.0, 1.0) * GEAR_TOKEN_FULL);
    set(T::GEAR_LEFT, std::clamp(a.gear[1], 0.0, 1.0) * GEAR_TOKEN_FULL);
    set(T::GEAR_RIGHT, std::clamp(a.gear[2], 0.0, 1.0) * GEAR_TOKEN_FULL);

    // The lever token clamps the reverse range to 0 while the throttle token keeps the sign: a
    // lever of -0.3 writes 0 and -0.3. Fuel flow becomes lb/h, so 0.1 kg/s writes about 793.7.
    for (std::size_t i = 0; i < 2; ++i) {
        const EngineState& e = a.engines[i];
        const EngineTokens& t = ENGINE_TOKENS[i];
        set(t.lever, std::max(0.0, e.lever));
        set(t.throttle, e.lever);
        set(t.rpm, e.turbine_rpm);
        set(t.prop, e.propeller_rpm);
        set(t.egt, rankine(e.exhaust_temperature));
        set(t.oil_temperature, rankine(e.oil_temperature));
        set(t.fuel_flow, e.fuel_flow * 3600.0 / POUND);
        set(t.fuel_pressure, e.fuel_pressure / KGF_PER_CM2 * 2.5);
        set(t.oil_pressure, e.oil_pressure / KGF_PER_CM2 * 2048.0);
        set(t.torque, e.torque * AXIS);
        set(t.blade, e.blade_angle);
    }
    // The level is the filled fraction times 2^23: 0.5 m3 in a 1 m3 tank writes 4194304. A
    // capacity of 0 writes 0 instead of dividing. The capacity token is in US gallons, so 1 m3
    // writes about 264.2.
    for (std::size_t i = 0; i < 4; ++i) {
        const TankState& t = a.tanks[i];
        set(TANK_LEVELS[i], t.capacity > 0 ? std::clamp(t.quantity / t.capacity, 0.0, 1.0) * TANK_LEVEL_FULL : 0.0);
        set(TANK_CAPACITIES[i], t.capacity / US_GALLON);
    }
    set(T::GENERATORS_ONLINE, a.generators_online ? 1 : 0);
    set(T::BUS_VOLTAGE, a.bus_voltage);

    // Radial and declination are rounded to whole 16-bit angle units: 45 degrees writes 8192.
    for (std::size_t r = 0; r < 2; ++r) {
        const NavReceiverOutput& o = radios.nav[r];
        const NavTokens& t = NAV_TOKENS[r];
        set(t.radial, std::round(o.radial * ANGLE16));
        set(t.declination, std::round(o.declination * ANGLE16));
        set(t.dme, o.dme_nm);
        set(t.cdi, o.cdi);
        set(t.gsi, o.gsi);
        set(t.flag, o.flag);
        set(t.gs_flag, o.glideslope ? 1 : 0);
    }
    set(T::MARKER, radios.marker);
    set(T::ADF_SIGNAL, radios.adf[0].signal);
    set(T::ADF_BEARING, radios.adf[0].relative);
    // These aircraft variables are numbered 1 and 2 while the array starts at 0. They bypass the
    // lambda, so they test for finite values here. Bearing goes from degrees to radians, while the
    // ADF tokens just above carry receiver 1 only, in degrees.
    for (int32_t r = 1; r <= 2; ++r) {
        const AdfOutput& o = radios.adf[static_cast<std::size_t>(r - 1)];
        st.set_aircraft(A::ADF_SIGNAL, r, std::isfinite(o.signal) ? o.signal : 0.0);
        st.set_aircraft(A::ADF_BEARING, r, std::isfinite(o.relative) ? o.relative * DEG : 0.0);
    }
    // A marker value of 1, 2 or 3 lights exactly one of outer, middle and inner; any other value
    // clears all three.
    st.set_aircraft(A::OUTER_MARKER, 0, radios.marker == 1 ? 1 : 0);
    st.set_aircraft(A::MIDDLE_MARKER, 0, radios.marker == 2 ? 1 : 0);
    st.set_aircraft(A::INNER_MARKER, 0, radios.marker == 3 ? 1 : 0);
}

}  // namespace vkhost
