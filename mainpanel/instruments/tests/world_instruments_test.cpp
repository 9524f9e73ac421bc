// The flight, engine, fuel and gear instruments on the live simulated world: a
// climb, a turn, a throttle change and a gear extension, with every reading
// checked against the world's own tokens and against the other instruments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
constexpr double DEG = std::numbers::pi / 180.0;

class WorldInstruments : public ::testing::Test {
protected:
    void SetUp() override {
        bed.place("mainpanel", "NAVGAU_System");
        bed.load_scenario(
            "0 token 364 1\n"  // battery: DC power
            "0 world elevation 0\n0 world position 55.6 37.3 300\n0 world heading 90\n0 world speed 600\n"
            "0 world state air\n0 world throttle 0.5\n0 world fuel 1500\n0 world start\n");
        ASSERT_TRUE(bed.click(rv_breaker, 8, 17));
    }
    void world(const std::string& command) { bed.load_scenario("0 world " + command + "\n"); }
    const ELEMENT_STATE& state(vkhost::GaugeInstance& g, int preorder) { return bed.element(g, preorder)->state; }
    bool lit(vkhost::GaugeInstance& g, int preorder) { return state(g, preorder).image == 0; }

    // The radio altimeter's height from the world's tokens: along the aircraft's
    // vertical axis (the gauge's 57.3 degrees a radian).
    double axis_height() const {
        return bed.token(T::RADIO_HEIGHT) / std::cos(bed.token(T::PITCH) / 57.3) / std::cos(bed.token(T::BANK) / 57.3);
    }
    double fuel_kg() { return state(fuel_left, 1).value_x + state(fuel_right, 1).value_x; }
    double counter_tenths() { return state(rtms, 2).value_y; }  // right drum: N mod 1000

    vkhost::TestBed bed;
    vkhost::GaugeInstance& rv = bed.place("mainpanel", "RV_UM");
    vkhost::GaugeInstance& rv_breaker = bed.place("mainpanel", "AZS_RV");
    vkhost::GaugeInstance& mach = bed.place("mainpanel", "MACH_Indicator");
    vkhost::GaugeInstance& turn = bed.place("mainpanel", "EUP_R");
    vkhost::GaugeInstance& egt = bed.place("mainpanel", "ITG_1_Eng1");
    vkhost::GaugeInstance& rtms = bed.place("mainpanel", "RTMS_1");
    vkhost::GaugeInstance& fuel_left = bed.place("mainpanel", "FuelInd_L");
    vkhost::GaugeInstance& fuel_right = bed.place("mainpanel", "FuelInd_P");
    vkhost::GaugeInstance& gear = bed.place("mainpanel", "GearInd");
};

TEST_F(WorldInstruments, ClimbRaisesTheRadioAltimeterAndMachFollowsTheAirspeed) {
    bed.run_seconds(5);
    const double level = state(rv, 1).value_x;
    EXPECT_NEAR(level, axis_height(), 0.5);
    EXPECT_NEAR(level, 300, 20);
    const double mach0 = state(mach, 1).value_x;
    EXPECT_NEAR(mach0, bed.token(T::MACH) / 20480, 1e-9);
    EXPECT_NEAR(mach0, 0.49, 0.02);  // 600 km/h at 300 m
    world("pitch 6");
    bed.run_seconds(10);
    const double climbed = state(rv, 1).value_x;
    EXPECT_GT(climbed, level + 50) << "a climb of 10 s at 6 degrees";
    EXPECT_NEAR(climbed, std::min(600.0, axis_height()), 0.5);
    EXPECT_NEAR(state(rv, 1).angle, state(rv, 2).angle, 1e-9);
    EXPECT_NEAR(state(mach, 1).value_x, std::max(0.44, bed.token(T::MACH) / 20480), 1e-9);
}

TEST_F(WorldInstruments, TurnDeflectsTheTurnNeedleAndLengthensTheRadioHeight) {
    bed.run_seconds(3);
    EXPECT_NEAR(state(turn, 2).angle, -90, 2) << "level: needle upright";
    world("bank 30");
    bed.run_seconds(8);
    const double rate = bed.token(T::TURN_RATE);
    ASSERT_GT(rate, 200) << "turning right";
    EXPECT_NEAR(state(turn, 2).angle, std::min(35.0, rate * 0.0245) - 90, 1e-6);
    EXPECT_GT(state(turn, 2).angle, -90 + 5);
    EXPECT_NEAR(bed.token(T::BANK), 30, 3);
    EXPECT_NEAR(state(rv, 1).value_x, axis_height(), 0.5);
    EXPECT_GT(state(rv, 1).value_x, bed.token(T::RADIO_HEIGHT) * 1.05) << "the axis is tilted by the bank";
    world("release");
    world("bank -30");  // left
    bed.run_seconds(10);
    EXPECT_LT(state(turn, 2).angle, -90 - 5);
}

TEST_F(WorldInstruments, ThrottleRaisesFlowAndTemperatureAndTheFuelFallsByTheFlows) {
    // high enough for the minute and more at a speed full power cannot hold, trimmed for it
    world("position 55.6 37.3 3000");
    world("speed 600");
    for (int i = 0; i < 5; ++i) bed.click(rtms, 140, 185);  // counter 500 kg
    bed.run_seconds(8);
    const double flow_before = bed.token(T::ENG1_FUEL_FLOW);
    const double egt_before = state(egt, 1).value_x;
    world("throttle 1");
    bed.run_seconds(10);
    const double flow1 = bed.token(T::ENG1_FUEL_FLOW);
    EXPECT_GT(flow1, flow_before * 1.2);
    EXPECT_NEAR(state(rtms, 1).angle, std::min(1230.0, flow1 * 0.453592) * 0.24 + 126, 1e-6);
    EXPECT_GT(state(egt, 1).value_x, egt_before + 20);
    EXPECT_NEAR(state(egt, 1).value_x, std::max(180.0, bed.token(T::ENG1_EGT) * 0.556 - 273), 1e-6);

    // A minute at full power: the tanks and the crew's counter both fall by the flows.
    const double fuel0 = fuel_kg();
    const double counter0 = counter_tenths();
    double burned_kg = 0;
    for (int s = 0; s < 60; ++s) {
        burned_kg += (bed.token(T::ENG1_FUEL_FLOW) + bed.token(T::ENG2_FUEL_FLOW)) * 0.453592 / 3600;
        bed.run_seconds(1);
    }
    const double fuel_drop = fuel0 - fuel_kg();
    EXPECT_NEAR(fuel_drop, burned_kg, burned_kg * 0.1) << "both sides' quantity gauges";
    const double counter_drop_kg = std::fmod(counter0 - counter_tenths() + 1000, 1000) / 10;
    const double engine1_kg = flow1 * 0.453592 / 60;  // a minute of engine 1
    EXPECT_NEAR(counter_drop_kg, engine1_kg, engine1_kg * 0.25) << "ten run-downs of six seconds";
}

TEST_F(WorldInstruments, GearExtensionTurnsRedLampsGreenThroughTransit) {
    // GearInd: face, glass, green left, nose, right, red left, nose, right, warnings, spare.
    world("throttle 0.2");  // levers near idle: the gear warning is on while the gear is up
    bed.run_seconds(2);
    for (int leg = 5; leg <= 7; ++leg) EXPECT_TRUE(lit(gear, leg)) << leg;
    for (int leg = 2; leg <= 4; ++leg) EXPECT_FALSE(lit(gear, leg)) << leg;
    EXPECT_TRUE(lit(gear, 8)) << "gear warning";
    bed.send_key_event(sim_events::GEAR_DOWN, 0);
    bed.run_seconds(3);
    for (int leg = 2; leg <= 7; ++leg) EXPECT_FALSE(lit(gear, leg)) << "in transit: " << leg;
    EXPECT_TRUE(lit(gear, 8));
    bed.run_seconds(7);
    for (int leg = 2; leg <= 4; ++leg) EXPECT_TRUE(lit(gear, leg)) << leg;
    for (int leg = 5; leg <= 7; ++leg) EXPECT_FALSE(lit(gear, leg)) << leg;
    EXPECT_FALSE(lit(gear, 8)) << "right leg down and locked";
}

}  // namespace
