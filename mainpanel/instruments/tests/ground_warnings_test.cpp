// What the instruments do on the ground, where the autopilot's reading of the
// host's on-ground flag decides: the take-off configuration warning and the
// angle-of-attack needle held at zero. Unit cases on scripted tokens, then the
// take-off warning on the live simulated world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;
using panel_test::PanelBed;

// GearInd: face, glass, six leg lamps, gear warning, take-off warning, spare.
constexpr int GEAR_WARNING = 8, TAKEOFF_WARNING = 9;
// AUASP_Vk42: face, marker, angle-of-attack needle, g needle, lamp.
constexpr int AOA_MARKER = 1, AOA_NEEDLE = 2, AOA_LAMP = 4;

double flap_token(double degrees) { return degrees / 0.001831; }

TEST(TakeoffWarning, LeversForwardFlapsUnderTenOnTheGround) {
    struct Case {
        double lever_pct, flaps_deg;
        bool on_ground;
        bool warning;
    } cases[] = {
        {80, 5, true, true},   {80, 5, false, false}, {75, 5, true, false},  {80, 10, true, false},
        {80, 9.9, true, true}, {100, 0, true, true},  {30, 0, true, false},
    };
    for (const Case& c : cases) {
        PanelBed p;
        p.set_dc_power(true);
        auto& gear = p.place("GearInd");
        p.bed.set_token(T::GEAR_LEFT, 16383).set_token(T::GEAR_NOSE, 16383).set_token(T::GEAR_RIGHT, 16383);
        p.bed.set_token(T::ENG1_LEVER, c.lever_pct / 100).set_token(T::FLAPS, flap_token(c.flaps_deg));
        p.bed.set_token(T::ON_GROUND, c.on_ground ? 1 : 0);
        p.bed.run_frames(3);
        EXPECT_EQ(p.image(gear, TAKEOFF_WARNING), c.warning ? 0 : -1)
            << c.lever_pct << " %, flaps " << c.flaps_deg << (c.on_ground ? ", ground" : ", air");
        EXPECT_EQ(p.image(gear, GEAR_WARNING), -1);
    }
}

// The critical-angle marker (its picture points up from the pivot) stands where
// the needle (its picture points right) shows the critical angle of attack.
TEST(AngleOfAttackIndicator, CriticalMarkerStandsAtTheNeedlesCriticalAngle) {
    PanelBed p;
    auto& auasp = p.place("AUASP_Vk42");
    p.bed.set_token(T::ANGLE_OF_ATTACK, 9.5 / 57.29578).set_token(T::ON_GROUND, 0).set_token(T::G_LOAD, 620);
    p.bed.run_frames(3);
    const double needle_bearing = p.bed.element(auasp, AOA_NEEDLE)->state.angle + 90.0;  // from 12 o'clock
    const double marker_bearing = p.bed.element(auasp, AOA_MARKER)->state.angle;
    EXPECT_NEAR(std::remainder(needle_bearing - marker_bearing, 360.0), 0.0, 0.01)
        << "needle " << needle_bearing << ", marker " << marker_bearing;
}

// The pitch token is positive nose down: -2 is the nose two degrees up.
TEST(AngleOfAttackIndicator, OnTheGroundTheNeedleRestsAtZeroUntilTheNoseRises) {
    struct Case {
        double pitch_deg;
        bool on_ground;
        double needle;
    } cases[] = {{-0.5, true, 90}, {3, true, 90}, {-2, true, 90 + 12 * 12}, {-0.5, false, 90 + 12 * 12}};
    for (const Case& c : cases) {
        PanelBed p;
        auto& auasp = p.place("AUASP_Vk42");
        p.bed.set_token(T::ANGLE_OF_ATTACK, 12 / 57.29578).set_token(T::PITCH, c.pitch_deg);
        p.bed.set_token(T::ON_GROUND, c.on_ground ? 1 : 0).set_token(T::G_LOAD, 620);
        p.bed.run_frames(3);
        EXPECT_NEAR(p.bed.element(auasp, AOA_NEEDLE)->state.angle, c.needle, 1e-6) << c.pitch_deg;
        EXPECT_EQ(p.image(auasp, AOA_LAMP), c.needle == 90 ? -1 : 0) << c.pitch_deg;
    }
    PanelBed p;
    auto& auasp = p.place("AUASP_Vk42");
    p.bed.set_token(T::ANGLE_OF_ATTACK, 0.3).set_token(T::ON_GROUND, 1).set_token(T::G_LOAD, 2.5 * 620);
    p.bed.run_frames(3);
    EXPECT_EQ(p.bed.element(auasp, AOA_NEEDLE)->state.angle, 90);
    EXPECT_EQ(p.image(auasp, AOA_LAMP), 0) << "on the ground only the g load lights it";
}

// On the world: standing with the levers forward and the flaps up sounds the
// take-off warning; flaps set for take-off silence it.
TEST(TakeoffWarning, OnTheSimulatedWorld) {
    PanelBed p;
    auto& gear = p.place("GearInd");
    p.bed.load_scenario(
        "0 token 364 1\n0 world elevation 0\n0 world position 55.6 37.3 0\n0 world heading 90\n"
        "0 world speed 0\n0 world state ground\n0 world throttle 0.1\n0 world start\n");
    p.bed.run_seconds(3);
    EXPECT_EQ(p.image(gear, TAKEOFF_WARNING), -1) << "levers at idle";
    for (int leg = 2; leg <= 4; ++leg) EXPECT_EQ(p.image(gear, leg), 0) << "gear down on the ground";
    p.bed.load_scenario("0 world throttle 0.9\n");
    p.bed.run_seconds(2);
    EXPECT_EQ(p.image(gear, TAKEOFF_WARNING), 0) << "levers forward, flaps up";
    p.bed.send_key_event(sim_events::FLAPS_SET, 8192);  // 15 degrees
    p.bed.run_seconds(6);
    EXPECT_GT(p.bed.token(T::FLAPS) * 0.001831, 10);
    ASSERT_EQ(p.bed.token(T::ON_GROUND), 1) << "still rolling";
    EXPECT_EQ(p.image(gear, TAKEOFF_WARNING), -1);
}

}  // namespace
