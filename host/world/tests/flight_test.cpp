// The simulated aircraft against closed forms: coordinated turns, straight legs
// along the geodesic (checked with GeodSolve), over a pole too, long and
// non-finite steps, the standard atmosphere, engine lags
// and fuel burn, and the token units the cockpit reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <unistd.h>

#include "gauge_core/sim_tokens.h"
#include "host/world/atmosphere.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

namespace T = sim_tokens;
constexpr double DEG = std::numbers::pi / 180.0;

TEST(WorldFlight, CoordinatedTurnRateIsGTanBankOverTrueAirspeed) {
    struct Case {
        double bank, kmh, textbook_deg_s;  // g tan(bank) / V in degrees per second
    } cases[] = {{25, 400, 2.3581}, {-25, 400, -2.3581}, {15, 300, 1.8067}, {30, 450, 2.5952}};
    for (const Case& c : cases) {
        WorldBed bed;
        bed.fly(55.0, 37.0, 2000, 90, c.kmh, 0.6);
        bed.command("bank " + std::to_string(c.bank));
        bed.command("pitch 4");
        bed.run(15);
        const auto& s = bed.world.flight().state();
        ASSERT_NEAR(s.bank / DEG, c.bank, 0.05) << c.bank;
        // the turn at this instant, against the textbook value at the present TAS
        double expected = 9.80665 * std::tan(c.bank * DEG) / s.tas / DEG;
        EXPECT_NEAR(bed.token(T::TURN_RATE) * 360.0 / 65536.0, expected, std::abs(expected) * 0.01) << c.bank;
        EXPECT_NEAR(expected, c.textbook_deg_s * (c.kmh / 3.6) / s.tas, std::abs(expected) * 0.001);
        // and the heading really turns that fast
        double before = bed.token(T::HEADING);
        bed.run(1.1);
        double turned = std::remainder(bed.token(T::HEADING) - before, 360.0);
        EXPECT_NEAR(turned / 1.1, expected, std::abs(expected) * 0.03) << c.bank;
        EXPECT_NEAR(bed.token(T::SLIP_BALL), 0.0, 3.0) << "coordinated";
        EXPECT_NEAR(bed.token(T::BANK), c.bank < 0 ? 360 + c.bank : c.bank, 0.1);
    }
}

TEST(WorldFlight, StraightLegCoversSpeedTimesTimeAlongTheGeodesic) {
    struct Case {
        double latitude, longitude, heading;
    } cases[] = {{55.7, 37.6, 0}, {-33.9, 151.2, 180}, {51.5, -0.4, 45}, {64.1, -21.9, 270},
                 {-0.1, 179.9, 80},    // across the equator and the date line
                 {84.8, 100.0, 10}};   // from the short steps to the geodesic solved near the pole
    for (const Case& c : cases) {
        WorldBed bed;
        bed.fly(c.latitude, c.longitude, 1500, c.heading, 400);
        double travelled = 0;
        int frames = static_cast<int>(std::lround(300 / vkhost::FRAME_SECONDS));
        for (int i = 0; i < frames; ++i) {
            bed.run(vkhost::FRAME_SECONDS);
            const auto& s = bed.world.flight().state();
            travelled += s.tas * std::cos(s.gamma) * vkhost::FRAME_SECONDS;
        }
        double lat = bed.token(T::LATITUDE) / 111130.0;
        double lon = bed.token(T::LONGITUDE) * 360.0 / 281474976710656.0;
        auto inverse = geod_solve("-i", std::to_string(c.latitude) + " " + std::to_string(c.longitude) + " " +
                                            std::to_string(bed.world.flight().state().latitude) + " " +
                                            std::to_string(bed.world.flight().state().longitude));
        ASSERT_EQ(inverse.size(), 3u) << "GeodSolve from geographiclib-tools";
        EXPECT_NEAR(inverse[2], travelled, travelled * 1e-4) << c.heading;
        // wings level the aircraft flies the geodesic: it set out along the heading it
        // started on and now heads along the geodesic's end azimuth
        EXPECT_NEAR(std::remainder(inverse[0] - c.heading, 360.0), 0.0, 0.001) << c.heading;
        EXPECT_NEAR(std::remainder(inverse[1] - bed.token(T::HEADING), 360.0), 0.0, 0.001) << c.heading;
        // the position tokens carry the same point
        EXPECT_NEAR(lat, bed.world.flight().state().latitude, 1e-9);
        EXPECT_NEAR(lon, bed.world.flight().state().longitude, 1e-9);
        EXPECT_NEAR(travelled, 400 / 3.6 * 300, 400 / 3.6 * 300 * 0.02) << "level flight keeps its speed";
    }
}

// An hour from 60 N heading 090 wings level: where GeodSolve puts the end of the
// geodesic of that length (a constant heading ends 20 km south of it).
TEST(WorldFlight, AnHourEastboundFrom60NorthEndsOnTheGeodesic) {
    WorldBed bed;
    bed.fly(60, 10, 3000, 90, 400);
    double travelled = 0;
    for (int i = 0; i < static_cast<int>(std::lround(3600 / vkhost::FRAME_SECONDS)); ++i) {
        bed.run(vkhost::FRAME_SECONDS);
        const auto& s = bed.world.flight().state();
        travelled += s.tas * std::cos(s.gamma) * vkhost::FRAME_SECONDS;
    }
    auto end = geod_solve("", "60 10 90 " + std::to_string(travelled));
    ASSERT_EQ(end.size(), 3u) << "GeodSolve from geographiclib-tools";
    const auto& s = bed.world.flight().state();
    auto miss = geod_solve("-i", std::to_string(end[0]) + " " + std::to_string(end[1]) + " " +
                                     std::to_string(s.latitude) + " " + std::to_string(s.longitude));
    ASSERT_EQ(miss.size(), 3u);
    EXPECT_LT(miss[2], 50.0) << "metres from the geodesic's end after " << travelled << " m";
    EXPECT_NEAR(std::remainder(s.heading - end[2], 360.0), 0.0, 0.01);
}

// Heading 000 from 89.99 N: across the pole and down the other side, heading 180.
TEST(WorldFlight, NorthboundAcrossThePole) {
    WorldBed bed;
    bed.fly(89.99, 30, 3000, 0, 400);
    bed.run(30);
    const auto& s = bed.world.flight().state();
    EXPECT_LT(s.latitude, 89.985) << "2 km beyond the pole";
    EXPECT_NEAR(std::remainder(s.longitude - (30 - 180), 360.0), 0.0, 0.01);
    EXPECT_NEAR(std::remainder(s.heading - 180, 360.0), 0.0, 0.01);
    EXPECT_NEAR(bed.token(T::HEADING), s.heading, 1e-9);
}

// A long frame is flown in short steps: the bank reaches its scripted 30 degrees
// and not the roll limit, and ten frames of 10 s go where 1800 short ones go.
TEST(WorldFlight, LongFramesAreFlownInShortSteps) {
    WorldBed fine, coarse;
    for (WorldBed* bed : {&fine, &coarse}) {
        bed->fly(55, 37, 2000, 90, 400);
        bed->command("bank 30");
        bed->command("pitch 4");
    }
    fine.run(100);
    for (int i = 0; i < 10; ++i) {
        coarse.state.advance_frame();
        coarse.world.step(coarse.state, 10.0);
    }
    const auto& a = fine.world.flight().state();
    const auto& b = coarse.world.flight().state();
    EXPECT_NEAR(b.bank / DEG, 30, 0.5);
    EXPECT_NEAR(b.heading, a.heading, 2.0);
    EXPECT_NEAR(b.latitude, a.latitude, 0.005);
    EXPECT_NEAR(b.longitude, a.longitude, 0.005);
    EXPECT_TRUE(coarse.messages.empty()) << coarse.messages.front();
}

// Steps and states that are not finite numbers are refused, said once; the
// receivers keep their station.
TEST(WorldFlight, NonFiniteStepsAndStatesAreRefused) {
    WorldBed bed;
    auto path = std::filesystem::temp_directory_path() / ("vk_nonfinite_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(path.string()) << "I\n810 Version\n3 55.66 37.45 590 11390 130 10.0 VKW VOSKRESENKA VOR-DME\n99\n";
    bed.command("stations " + path.string());
    std::filesystem::remove(path);
    bed.fly(55.7, 37.3, 1500, 90, 360);
    bed.state.set_token(T::NAV2_FREQUENCY, 0x1390);
    bed.run(1);
    ASSERT_NE(bed.token(T::NAV2_FLAG), 0);
    for (double dt : {1e300, std::numeric_limits<double>::infinity(), std::nan(""), -1.0}) {
        bed.state.advance_frame();
        bed.world.step(bed.state, dt);
    }
    auto& s = bed.world.flight().state();
    EXPECT_TRUE(std::isfinite(s.latitude) && std::isfinite(s.longitude) && std::isfinite(s.altitude));
    ASSERT_EQ(bed.messages.size(), 2u);
    EXPECT_EQ(bed.messages[0], "world: a frame of 1e+300 s is simulated as 60 s");
    EXPECT_NE(bed.messages[1].find("world: a step of inf s was refused"), std::string::npos) << bed.messages[1];
    // a state gone bad (here written by hand) is replaced by the last good one
    const double latitude = s.latitude, radial = bed.token(T::NAV2_RADIAL);
    s.latitude = std::nan("");
    s.tas = std::numeric_limits<double>::infinity();
    bed.run(vkhost::FRAME_SECONDS);
    EXPECT_NEAR(s.latitude, latitude, 0.01);
    EXPECT_TRUE(std::isfinite(s.tas));
    EXPECT_NE(bed.token(T::NAV2_FLAG), 0) << "the receiver keeps its station";
    EXPECT_NEAR(bed.token(T::NAV2_RADIAL), radial, 1200) << "within a few degrees of where it was";
}

TEST(WorldFlight, StandardAtmosphereAtThreeHeights) {
    struct Case {
        double altitude, kelvin, pascal;
    } cases[] = {{0, 288.15, 101325}, {1500, 278.4, 84556}, {6000, 249.15, 47181}};
    for (const Case& c : cases) {
        vkhost::Air air = vkhost::isa(c.altitude);
        EXPECT_NEAR(air.temperature, c.kelvin, 0.01) << c.altitude;
        EXPECT_NEAR(air.pressure, c.pascal, 2) << c.altitude;
        WorldBed bed;
        bed.fly(55, 37, c.altitude, 0, 300);
        EXPECT_NEAR(bed.token(T::STATIC_PRESSURE) / 16.0 * 100.0, c.pascal, 3) << "hPa x 16";
        EXPECT_NEAR(bed.token(T::OUTSIDE_TEMPERATURE) / 256.0, c.kelvin - 273.15, 0.02) << "deg C x 256";
        // true airspeed 300 km/h: Mach and the indicated speed follow the air
        EXPECT_NEAR(bed.token(T::MACH) / 20480.0, 300 / 3.6 / air.speed_of_sound, 1e-3);
        double ias_kt = bed.token(T::AIRSPEED);
        double eas_kt = 300 / 3.6 * std::sqrt(air.density / 1.225) / 0.514444;
        EXPECT_NEAR(ias_kt, eas_kt, eas_kt * 0.01) << "calibrated is about equivalent airspeed at low Mach";
    }
}

TEST(WorldFlight, LevelFlightReadsOneGAndTheAttitudeSigns) {
    WorldBed bed;
    bed.fly(55, 37, 1000, 90, 400);
    bed.run(5);
    EXPECT_NEAR(bed.token(T::G_LOAD) / 620.0, 1.0, 0.02);
    EXPECT_NEAR(bed.token(T::VERTICAL_SPEED) / 256.0, 0.0, 0.5);
    double alpha = bed.token(T::ANGLE_OF_ATTACK);
    EXPECT_GT(alpha, 0.0);
    EXPECT_LT(alpha, 8 * DEG);
    EXPECT_EQ(bed.token(T::ON_GROUND), 0);
    // nose up is a negative pitch token; pulling (negative elevator) raises the nose
    bed.key(sim_events::ELEVATOR_SET, static_cast<uint32_t>(-8192));
    bed.run(2);
    EXPECT_LT(bed.token(T::PITCH), -5.0);
    EXPECT_EQ(bed.token(T::ELEVATOR_POSITION), -8192);
    bed.key(sim_events::ELEVATOR_SET, 0);
    bed.run(3);
    EXPECT_GT(bed.token(T::VERTICAL_SPEED), 256.0) << "climbing";
    // a positive aileron rolls right: bank grows from 0 toward 180
    bed.key(sim_events::AILERON_SET, 8192);
    bed.run(1);
    EXPECT_GT(bed.token(T::BANK), 3.0);
    EXPECT_LT(bed.token(T::BANK), 180.0);
    EXPECT_GT(bed.token(T::TURN_RATE), 0.0) << "a right bank turns right";
    bed.key(sim_events::AILERON_SET, static_cast<uint32_t>(-8192));
    bed.run(3);
    EXPECT_GT(bed.token(T::BANK), 180.0) << "left bank reads above 180";
}

// Hands off, the trim holds the speed it was set for: more thrust climbs, less
// descends, at about that speed. The trim needed grows nose-up with weight and
// as the speed falls, and trimming nose-down flies faster.
TEST(WorldFlight, TrimHoldsASpeedAndWeightAndSpeedChangeTheTrimNeeded) {
    auto mean_speed = [](WorldBed& bed, double seconds, double* climb) {
        double sum = 0, altitude = bed.world.flight().state().altitude;
        int frames = static_cast<int>(std::lround(seconds / vkhost::FRAME_SECONDS));
        for (int i = 0; i < frames; ++i) {
            bed.run(vkhost::FRAME_SECONDS);
            sum += bed.world.flight().state().tas * 3.6;
        }
        *climb = (bed.world.flight().state().altitude - altitude) / seconds;
        return sum / frames;
    };
    double climbs[2] = {};
    const double throttles[2] = {0.35, 0.9};
    for (int i = 0; i < 2; ++i) {
        WorldBed bed;
        bed.fly(55.0, 37.0, 3000, 90, 400, throttles[i]);
        bed.run(240);  // the long swing of speed and height dies down
        double speed = mean_speed(bed, 120, &climbs[i]);
        EXPECT_NEAR(speed, 400, 40) << "throttle " << throttles[i];
        std::printf("throttle %.2f: %.1f km/h, %.2f m/s\n", throttles[i], speed, climbs[i]);
    }
    EXPECT_LT(climbs[0], -1.0) << "less thrust than drag descends";
    EXPECT_GT(climbs[1], 1.0) << "more thrust than drag climbs";

    struct Case {
        double kmh, fuel;
    } cases[] = {{300, 500}, {450, 500}, {300, 2000}};
    double trim[3] = {};
    for (int i = 0; i < 3; ++i) {
        WorldBed bed;
        bed.command("fuel " + std::to_string(cases[i].fuel));
        bed.fly(55.0, 37.0, 3000, 90, cases[i].kmh);
        trim[i] = bed.token(T::TRIM_INDICATOR);  // nose down positive
        std::printf("%.0f km/h, fuel %.0f: trim %.3f\n", cases[i].kmh, cases[i].fuel, trim[i]);
    }
    EXPECT_GT(trim[1], trim[0] + 0.05) << "faster: less nose-up trim";
    EXPECT_LT(trim[2], trim[0] - 0.02) << "heavier: more nose-up trim";

    // trimmed nose-down by a tenth of the travel: a higher speed is held
    WorldBed bed;
    bed.fly(55.0, 37.0, 3000, 90, 400, 0.6);
    double trim_now = bed.token(T::TRIM_INDICATOR);
    bed.key(sim_events::ELEVATOR_TRIM_SET, static_cast<uint32_t>(static_cast<int32_t>(std::lround((trim_now + 0.1) * 16384))));
    bed.run(240);
    double climb = 0;
    double faster = mean_speed(bed, 120, &climb);
    std::printf("trimmed down 0.1: %.1f km/h\n", faster);
    EXPECT_GT(faster, 425);
}

TEST(WorldFlight, TakeOffRollLiftsOffAndTheGroundVelocityGoesAlongTheAxis) {
    WorldBed bed;
    bed.command("elevation 180");
    bed.command("position 55.6 37.2 0");
    bed.command("heading 270");
    bed.command("state ground");
    bed.command("throttle 1");
    bed.command("start");
    bed.run(5);
    EXPECT_EQ(bed.token(T::ON_GROUND), 1);
    EXPECT_EQ(bed.token(T::RADIO_HEIGHT), 0);
    EXPECT_GT(bed.token(T::GROUND_SPEED_ALONG), 10.0);
    EXPECT_NEAR(bed.token(T::GROUND_SPEED_ACROSS), 0.0, 1e-6);
    bed.run(20);
    bed.key(sim_events::ELEVATOR_SET, static_cast<uint32_t>(-6000));  // rotate
    bed.run(15);
    EXPECT_EQ(bed.token(T::ON_GROUND), 0) << "airborne";
    EXPECT_GT(bed.token(T::RADIO_HEIGHT), 10.0);
    EXPECT_NEAR(bed.token(T::ALTITUDE) - 180.0, bed.token(T::RADIO_HEIGHT), 1e-9);
}

TEST(WorldFlight, WindGivesDriftAcrossTheAxis) {
    WorldBed bed;
    bed.fly(55, 37, 1000, 0, 360);
    bed.command("wind 270 72");  // 20 m/s from the west pushes a northbound aircraft east (to its right)
    bed.run(1);
    EXPECT_NEAR(bed.token(T::GROUND_SPEED_ACROSS) * 0.3048, 20.0, 0.1);
}

TEST(WorldEngines, LagsReach63PercentInOneTimeConstant) {
    using vkhost::Engine;
    struct Case {
        const char* name;
        double lag;
        double Engine::*value;
        double (Engine::*target)() const;
    } cases[] = {{"power", vkhost::LAG_POWER, &Engine::power, &Engine::target_power},
                 {"rpm", vkhost::LAG_RPM, &Engine::rpm, &Engine::target_rpm},
                 {"egt", vkhost::LAG_EGT, &Engine::egt, &Engine::target_egt},
                 {"fuel flow", vkhost::LAG_FUEL_FLOW, &Engine::fuel_flow, &Engine::target_fuel_flow},
                 {"oil", vkhost::LAG_OIL, &Engine::oil_temperature, &Engine::target_oil_temperature}};
    for (const Case& c : cases) {
        vkhost::Engines engines;
        for (Engine& e : engines.engines()) e.lever = 0.0;
        engines.settle(15.0);
        Engine& e = engines.engines()[0];
        double start = e.*c.value;
        e.lever = 1.0;
        // the power settles first; the other values chase a moving target, so
        // measure them with the power already at full
        if (c.value != &Engine::power) e.power = e.target_power();
        double target = (e.*c.target)();
        int steps = 1000;
        for (int i = 0; i < steps; ++i) {
            if (c.value != &Engine::power) e.power = e.target_power();
            engines.step(c.lag / steps, 15.0);
        }
        EXPECT_NEAR((e.*c.value - start) / (target - start), 1.0 - std::exp(-1.0), 0.002) << c.name;
    }
}

TEST(WorldEngines, TankLevelsFallByFlowTimesTime) {
    vkhost::Engines engines;
    for (auto& e : engines.engines()) e.lever = 0.7;
    engines.settle(15.0);
    double before = engines.fuel_kg();
    double flow_lb_h = engines.engines()[0].fuel_flow + engines.engines()[1].fuel_flow;
    for (int i = 0; i < 36000; ++i) engines.step(0.1, 15.0);  // one hour
    double burnt = before - engines.fuel_kg();
    EXPECT_NEAR(burnt, flow_lb_h * vkhost::KG_PER_POUND, 0.5);
    // each side feeds its own engine, half from each of its tanks
    const auto& t = engines.tanks();
    EXPECT_NEAR(t[0].capacity_kg() * 0.6 - t[0].kg, t[1].capacity_kg() * 0.6 - t[1].kg, 1e-6);
    // and through the tokens: level fraction x 2^23 of capacity in gallons
    WorldBed bed;
    bed.fly(55, 37, 1000, 0, 350, 0.6);
    double kg0 = bed.token(T::TANK_LEFT1_LEVEL) / 8388608.0 * bed.token(T::TANK_LEFT1_CAPACITY) * 3.038712144648;
    double flow_kg_s = bed.token(T::ENG1_FUEL_FLOW) * vkhost::KG_PER_POUND / 3600.0;
    bed.run(60);
    double kg1 = bed.token(T::TANK_LEFT1_LEVEL) / 8388608.0 * bed.token(T::TANK_LEFT1_CAPACITY) * 3.038712144648;
    EXPECT_NEAR(kg0 - kg1, flow_kg_s / 2 * 60, 0.05);
}

TEST(WorldEngines, FailureRunsTheEngineDownAndItsGeneratorDropsOff) {
    WorldBed bed;
    bed.fly(55, 37, 1000, 0, 350, 0.6);
    bed.state.set_token(T::GENERATOR1_SWITCH, 1);
    bed.run(1);
    EXPECT_EQ(bed.token(T::GENERATORS_ONLINE), 1);
    EXPECT_EQ(bed.token(T::BUS_VOLTAGE), 28.5);
    bed.command("fail engine 1");
    bed.run(20);
    EXPECT_LT(bed.token(T::ENG1_RPM), 25.0);
    EXPECT_LT(bed.token(T::ENG1_FUEL_FLOW), 5.0);
    EXPECT_GT(bed.token(T::ENG2_RPM), 90.0);
    EXPECT_EQ(bed.token(T::GENERATORS_ONLINE), 0);
    EXPECT_EQ(bed.token(T::BUS_VOLTAGE), 0) << "battery master off";
    bed.state.set_token(T::BATTERY_MASTER, 1);
    bed.run(0.1);
    EXPECT_EQ(bed.token(T::BUS_VOLTAGE), 24);
}

TEST(WorldSystems, GearLegsTravelAndFlapsGoByNotches) {
    WorldBed bed;
    bed.fly(55, 37, 1000, 0, 300);
    EXPECT_EQ(bed.token(T::GEAR_LEFT), 0);
    bed.key(sim_events::GEAR_DOWN, 0);
    bed.run(4);
    double middle = bed.token(T::GEAR_LEFT);
    EXPECT_GT(middle, 3);
    EXPECT_LT(middle, 16381) << "in transit";
    bed.run(5);
    EXPECT_EQ(bed.token(T::GEAR_NOSE), 16383);
    EXPECT_EQ(bed.token(T::GEAR_LEFT), 16383);
    EXPECT_EQ(bed.token(T::GEAR_RIGHT), 16383);
    bed.key(sim_events::FLAPS_INCR, 0);
    bed.key(sim_events::FLAPS_INCR, 0);
    bed.run(10);
    EXPECT_NEAR(bed.token(T::FLAPS) * 0.001831, 15.0, 0.05);
    bed.key(sim_events::FLAPS_UP, 0);
    bed.run(10);
    EXPECT_EQ(bed.token(T::FLAPS), 0);
    // throttle events: lever tokens follow with the sign of the event
    bed.key(sim_events::THROTTLE1_SET, static_cast<uint32_t>(-4096));
    EXPECT_EQ(bed.token(T::ENG1_THROTTLE), -0.25);
    EXPECT_EQ(bed.token(T::ENG1_LEVER), 0);
    bed.key(sim_events::THROTTLE2_SET, 16384);
    EXPECT_EQ(bed.token(T::ENG2_LEVER), 1);
}

}  // namespace
}  // namespace worldtest
