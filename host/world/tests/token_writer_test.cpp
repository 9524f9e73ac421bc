// The token writer: an aircraft in SI units becomes the tokens of
// gauge_core/sim_tokens.h with their units and signs, and the builtin world
// writes nothing but what the writer makes of its aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/sim_state.h"
#include "host/world/token_writer.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

namespace T = sim_tokens;
// Multiplying degrees by this gives radians, the unit AircraftState uses for angles.
constexpr double DEG = std::numbers::pi / 180.0;

TEST(TokenWriter, UnitsAndSignsOfTheTokenHeader) {
    vkhost::AircraftState a;
    a.latitude = -33.5;
    a.longitude = -70.25;
    a.altitude = 1234.5;
    a.height_above_ground = 700;
    // Nose up 5 degrees becomes a PITCH token of -5, so the token's sign is opposite. Bank -10
    // (left) wraps to 350.
    a.pitch = 5 * DEG;  // nose up
    a.bank = -10 * DEG;  // left
    // True heading 370 wraps to 10 and magnetic -5 to 355.
    a.true_heading = 370;
    a.magnetic_heading = -5;
    a.turn_rate = -3 * DEG;
    // 100 knots in m/s, which reads back as an AIRSPEED of 100.
    a.calibrated_airspeed = 100 * 1852.0 / 3600.0;
    a.mach = 0.5;
    // -2.5 m/s appears as -640 (256 per m/s), and -56.5 °C appears as -14464 (256 per degree).
    a.vertical_speed = -2.5;
    a.static_pressure = 101325;
    a.dynamic_pressure = 1000;
    a.outside_temperature = 273.15 - 56.5;
    a.angle_of_attack = 0.07;
    a.normal_load_factor = 1.5;
    a.lateral_load_factor = -0.1;  // slipping to the right: the ball lies right
    // 30.48 m/s is 100 ft/s and -3.048 m/s is -10 ft/s, matching the ground speed tokens.
    a.ground_speed_along = 30.48;
    a.ground_speed_across = -3.048;
    a.aileron = 0.25;
    a.elevator = -0.5;
    a.elevator_trim = 0.125;
    a.flaps = 15;
    a.gear = {1, 0.5, 0};
    a.on_ground = true;
    a.engines[0] = {-0.5, 95, 96, 773.15, 333.15, 4 * 98066.5, 20 * 98066.5, 1000 * 0.45359237 / 3600, 0.5, -0.09, true};
    a.engines[1].lever = 0.75;
    a.tanks[0] = {1, 2, 800};
    a.tanks[1] = {0, 0, 0};
    a.bus_voltage = 28.5;
    a.generators_online = true;
    vkhost::RadioOutput radios;
    radios.nav[1].radial = 90;
    radios.nav[1].declination = -10;
    radios.nav[1].dme_nm = 12.5;
    radios.nav[1].flag = 2;
    radios.adf[1].signal = 50;
    radios.adf[1].relative = 180;
    // A marker of 2 lights the middle-marker variable and leaves the outer one dark, as the checks
    // after the table show.
    radios.marker = 2;

    vkhost::SimState st;
    vkhost::write_aircraft_tokens(a, radios, st);
    struct Case {
        uint32_t token;
        double value;
    } cases[] = {
        {T::LATITUDE, -33.5 * 111130},
        {T::LONGITUDE, -70.25 / 360 * 281474976710656.0},
        {T::ALTITUDE, 1234.5},
        {T::RADIO_HEIGHT, 700},
        {T::PITCH, -5},
        {T::BANK, 350},
        {T::HEADING, 10},
        {T::MAGNETIC_HEADING, 355},
        {T::TURN_RATE, -3 * 65536.0 / 360},
        {T::ON_GROUND, 1},
        {T::AIRSPEED, 100},
        {T::MACH, 10240},
        {T::VERTICAL_SPEED, -640},
        {T::STATIC_PRESSURE, 16212},
        {T::DYNAMIC_PRESSURE, 160},
        {T::OUTSIDE_TEMPERATURE, -14464},
        {T::ANGLE_OF_ATTACK, 0.07},
        {T::G_LOAD, 930},
        {T::SLIP_BALL, 63.5},
        {T::GROUND_SPEED_ALONG, 100},
        {T::GROUND_SPEED_ACROSS, -10},
        {T::AILERON_POSITION, 4096},
        {T::ELEVATOR_POSITION, -8192},
        {T::ELEVATOR_TRIM, 2048},
        {T::TRIM_INDICATOR, 0.125},
        {T::FLAPS, 8191.5},
        {T::GEAR_NOSE, 16383},
        {T::GEAR_LEFT, 8191.5},
        {T::GEAR_RIGHT, 0},
        {T::ENG1_THROTTLE, -0.5},
        {T::ENG1_LEVER, 0},
        {T::ENG2_LEVER, 0.75},
        {T::ENG1_RPM, 95},
        {T::ENG1_PROP_RPM, 96},
        {T::ENG1_EGT, (500 + 273) / 0.556},
        {T::ENG1_OIL_TEMPERATURE, (60 + 273) / 0.556},
        {T::ENG1_OIL_PRESSURE, 4 * 2048},
        {T::ENG1_FUEL_PRESSURE, 50},
        {T::ENG1_FUEL_FLOW, 1000},
        {T::ENG1_TORQUE, 8192},
        {T::ENG1_BLADE_ANGLE, -0.09},
        {T::TANK_LEFT1_LEVEL, 4194304},
        {T::TANK_LEFT1_CAPACITY, 2 / 0.003785411784},
        {T::TANK_LEFT2_LEVEL, 0},
        {T::BUS_VOLTAGE, 28.5},
        {T::GENERATORS_ONLINE, 1},
        {T::NAV2_RADIAL, 16384},
        {T::NAV2_DECLINATION, -1820},
        {T::NAV2_DME, 12.5},
        {T::NAV2_FLAG, 2},
        {T::MARKER, 2},
    };
    // The tolerance is 1e-6 relative for magnitudes above 1 and 1e-6 absolute below.
    for (const Case& c : cases) EXPECT_NEAR(st.token(c.token), c.value, 1e-6 * std::max(1.0, std::abs(c.value))) << c.token;
    // adf[1] is ADF 2, read at index 2. A relative bearing of 180 degrees is π radians.
    EXPECT_NEAR(st.aircraft(sim_aircraft_vars::ADF_BEARING, 2), std::numbers::pi, 1e-12);
    EXPECT_EQ(st.aircraft(sim_aircraft_vars::ADF_SIGNAL, 2), 50);
    EXPECT_EQ(st.aircraft(sim_aircraft_vars::MIDDLE_MARKER, 0), 1);
    EXPECT_EQ(st.aircraft(sim_aircraft_vars::OUTER_MARKER, 0), 0);

    // A NaN latitude and an infinite altitude must both leave 0 in their tokens.
    a.latitude = std::nan("");
    a.altitude = INFINITY;
    vkhost::write_aircraft_tokens(a, radios, st);
    EXPECT_EQ(st.token(T::LATITUDE), 0) << "never a NaN in a token";
    EXPECT_EQ(st.token(T::ALTITUDE), 0);
}

// What the builtin world writes is exactly what the writer makes of its aircraft,
// and the tokens it claims are the writer's.
TEST(TokenWriter, TheBuiltinWorldWritesThroughIt) {
    WorldBed bed;
    // The aircraft starts at 1500 m, heading 45, at 400 km/h. It is then banked, trimmed and given
    // one flap step before 3 s run.
    bed.fly(55.7, 37.6, 1500, 45, 400);
    bed.command("bank 20");
    bed.key(sim_events::ELEVATOR_TRIM_SET, 1000);
    bed.key(sim_events::FLAPS_INCR, 0);
    bed.run(3);
    vkhost::SimState copy;
    // A fresh SimState written from the world's own aircraft and radios gives the values that each
    // claimed token must match.
    vkhost::write_aircraft_tokens(bed.world.aircraft(), bed.world.radios(), copy);
    for (uint32_t id : vkhost::aircraft_tokens()) {
        EXPECT_EQ(bed.token(id), copy.token(id)) << id;
        EXPECT_TRUE(bed.world.writes_token(id)) << id;
    }
    // A token the writer does not produce must not be claimed by the world.
    EXPECT_FALSE(bed.world.writes_token(T::BATTERY_MASTER));
    EXPECT_NEAR(bed.world.aircraft().bank, 20 * DEG, 2 * DEG);
    // The bound is 0.5 · 1.0 kg/m³ · (100 m/s)², i.e. 5000 Pa. 400 km/h is about 111 m/s, and the
    // air at 1500 m is still denser than 1.0.
    EXPECT_GT(bed.world.aircraft().dynamic_pressure, 0.5 * 1.0 * 100 * 100) << "400 km/h at 1500 m";
    // The trim event's 1000 is scaled by 1/16384, giving about 0.061.
    EXPECT_NEAR(bed.world.aircraft().elevator_trim, 1000 / 16384.0, 1e-12);
}

}  // namespace
}  // namespace worldtest
