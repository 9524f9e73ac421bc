// NAVGAU_System driven directly on the in-process host: declarations, install, power
// and simulation flags, airspeed, attitude-gyro support values, and the two
// small gauges of the navigation core.
#include <cmath>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/tests/nav_fixture.h"

namespace navtest {
namespace {

namespace T = sim_tokens;

uint32_t root_resource(const GAUGEHDR& g) { return (*g.elements_list)->resource_id; }

TEST(NavGauges, DeclaredAsTheCockpitExpects) {
    EXPECT_EQ(std::string(gauge_NAVGAU_System.gauge_name), "NAVGAU_System");
    EXPECT_EQ(gauge_NAVGAU_System.size_x_mm, 25u);
    EXPECT_EQ(root_resource(gauge_NAVGAU_System), 0x4600u);
    EXPECT_EQ(gauge_NAVGAU_System.mouse_rect, nullptr);
    EXPECT_NE(gauge_NAVGAU_System.gauge_callback, nullptr);

    EXPECT_EQ(std::string(gauge_Panel_75_Toggle.gauge_name), "Panel_75_Toggle");
    EXPECT_EQ(gauge_Panel_75_Toggle.size_x_mm, 60u);
    EXPECT_EQ(root_resource(gauge_Panel_75_Toggle), 0x4610u);
    ASSERT_NE(gauge_Panel_75_Toggle.mouse_rect, nullptr);
    const MOUSERECT& toggle = gauge_Panel_75_Toggle.mouse_rect[1];
    EXPECT_EQ(toggle.rect_flags, MOUSE_RECT_CHILD);
    EXPECT_EQ(toggle.relative_box.w, 60);
    EXPECT_EQ(toggle.relative_box.h, 60);
    EXPECT_EQ(toggle.cursor, CURSOR_HAND);
    EXPECT_EQ(toggle.event_type, MOUSE_LEFTSINGLE);

    EXPECT_EQ(std::string(gauge_NAS_Counter_Reset.gauge_name), "NAS_Counter_Reset");
    EXPECT_EQ(gauge_NAS_Counter_Reset.size_x_mm, 70u);
    EXPECT_EQ(root_resource(gauge_NAS_Counter_Reset), 0x6380u);
    EXPECT_EQ(gauge_NAS_Counter_Reset.gauge_callback, nullptr);
    ASSERT_NE(gauge_NAS_Counter_Reset.mouse_rect, nullptr);
    const MOUSERECT& reset = gauge_NAS_Counter_Reset.mouse_rect[1];
    EXPECT_EQ(reset.relative_box.w, 70);
    EXPECT_EQ(reset.relative_box.h, 50);
    EXPECT_EQ(reset.cursor, CURSOR_HAND);
    EXPECT_EQ(reset.event_type, MOUSE_LEFTSINGLE);
}

TEST_F(NavCoreTest, InstallMutesTheHostCockpitSoundWhenTheSoundSwitchIsOff) {
    for (int on : {1, 0}) {
        sound_on = on;
        host->clear_events();
        install();
        ASSERT_EQ(host->count_events(sim_events::COCKPIT_SOUND_MUTE), 1u);
        EXPECT_EQ(host->last_value(sim_events::COCKPIT_SOUND_MUTE), on == 1 ? 0 : 1);
    }
}

TEST_F(NavCoreTest, InstallSeedsTheCourseSystemFromTheTickCounter) {
    struct Case {
        double tick;
        double gyro, course, drift;
    };
    const Case cases[] = {
        {0, 0.0, 0.0, -20 * 0.00015001500150015003},
        {20, 20 * 8.35, 20 * 11.9, 0.0},
        {1000, 32 * 8.35, 8 * 11.9, -4 * 0.00015001500150015003},  // 1000 mod 44, 31, 41 = 32, 8, 16
        {4294967296.0 + 20, 20 * 8.35, 20 * 11.9, 0.0},            // an unsigned 32-bit counter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        host->set(T::TICK18, c.tick).set(T::LONGITUDE, InProcessHost::longitude_token(37.5));
        install();
        EXPECT_DOUBLE_EQ(gyro1_heading, c.gyro);
        EXPECT_DOUBLE_EQ(course_heading, c.course);
        EXPECT_DOUBLE_EQ(gyro1_drift, c.drift);
        EXPECT_NEAR(lon_ref, 37.5, 1e-9);
    }
}

TEST_F(NavCoreTest, DcPowerFollowsTheHostElectricalTokens) {
    struct Case {
        double t364, t363, t753;
        int dc;
    };
    const Case cases[] = {
        {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1},   {0, 0, 1, 0},  {1, 1, 0, 0},
        {0.9, 0, 1, 0},  // each token is truncated to an integer before the sum
        {-1, 1, 1, 0},   // the sum counts, not each token
        {2, 0, 0.5, 1},  // the third token is a factor, not truncated
        {1, 0, -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t364 << " " << c.t363 << " " << c.t753);
        host->set(T::BATTERY_MASTER, c.t364).set(T::GENERATORS_ONLINE, c.t363).set(T::BUS_VOLTAGE, c.t753);
        update();
        EXPECT_EQ(dc_power, c.dc);
        EXPECT_EQ(dc_power_2, c.dc);
    }
}

TEST_F(NavCoreTest, AcPowerUsesThePreviousUpdatesDcPower) {
    azs_pt1000 = 1;
    power(false);
    update(2);
    EXPECT_EQ(ac_power, 0);
    power(true);
    update();
    EXPECT_EQ(dc_power, 1);
    EXPECT_EQ(ac_power, 0);  // computed before dc_power in the cycle
    update();
    EXPECT_EQ(ac_power, 1);
    azs_pt1000 = 0;  // the inverter breaker gates at once
    update();
    EXPECT_EQ(ac_power, 0);
    azs_pt1000 = 1;
    update();
    power(false);
    update();
    EXPECT_EQ(dc_power, 0);
    EXPECT_EQ(ac_power, 1);
    update();
    EXPECT_EQ(ac_power, 0);
}

TEST_F(NavCoreTest, AirspeedAndSimulationRate) {
    host->set(T::AIRSPEED, 100).set(T::SIM_RATE, 4);
    update();
    EXPECT_DOUBLE_EQ(airspeed_kmh, 185.2);
    EXPECT_EQ(sim_rate, 4.0);
    host->set(T::SIM_RATE, 0.25);
    update();
    EXPECT_EQ(sim_rate, 0.25);
}

TEST_F(NavCoreTest, SimRunningDropsWhileTheHostTimeCounterStandsStill) {
    // The detector samples token 557 every 20 ticks, at multiples of 20.
    host->set_frame(2000);
    update(40);  // ticks 2001..2040: samples at 2040 at the latest
    EXPECT_EQ(sim_running, 1);
    host->set_paused(true);
    for (int i = 0; i < 19; ++i) {
        update();
        EXPECT_EQ(sim_running, 1) << "tick " << host->frame();
    }
    update();  // tick 2060: 557 has not moved since the sample at 2040
    EXPECT_EQ(sim_running, 0);
    update(100);
    EXPECT_EQ(sim_running, 0);  // stays 0 however long the pause
    host->set_paused(false);
    update(19);
    EXPECT_EQ(sim_running, 0);
    update();  // tick 2180
    EXPECT_EQ(sim_running, 1);
}

TEST_F(NavCoreTest, SimRunningNeverDropsWhileTheTimeCounterMoves) {
    host->set_frame(5000);
    update(40);
    for (int i = 0; i < 400; ++i) {
        // two updates per tick: the time counter moves once per tick
        update();
        call(PANEL_SERVICE_PRE_UPDATE);
        ASSERT_EQ(sim_running, 1) << "tick " << host->frame();
    }
}

// The pendulum's apparent vertical leans out of the turn by atan(v omega / g), so
// the bank it sees is the true bank less that tilt: a coordinated turn (tan bank =
// v omega / g) looks level either way.
TEST_F(NavCoreTest, TurnErrorIsBankLessTheTurnTiltWithin80) {
    constexpr double FPS = 1 / 0.3048;                     // ft/s per m/s
    constexpr double UNITS = 65536 / (2 * 3.14159265358979);  // turn-rate units per rad/s
    // 100 m/s at 0.0981 rad/s: v omega = g, a tilt of 45 degrees
    const double v45 = 100 * FPS, w45 = 0.0980665 * UNITS;
    // a coordinated 30-degree turn at 120 m/s
    const double v30 = 120 * FPS, w30 = 9.80665 * std::tan(30 * 3.14159265358979 / 180) / 120 * UNITS;
    struct Case {
        double bank, vx_fps, vz_fps, turn_rate;
        double expected;
    };
    const Case cases[] = {
        {350, 0, 0, 0, -10.0},          // 10 degrees left bank, no turn
        {10, 500, 0, 0, 10.0},          // straight flight: no tilt at any speed
        {30, 0, 0, 50, 30.0},           // turn on the spot: no speed, no tilt
        {0, v45, 0, w45, -45.0},        // turning right with wings level: a left skid's vertical
        {20, 0, v45, w45, 20 - 45.0},   // across the axis counts the same
        {30, v30, 0, w30, 0.0},         // coordinated right turn: level
        {330, v30, 0, -w30, 0.0},       // coordinated left turn: level
        {40, v30, 0, w30, 10.0},        // overbanked right turn: the excess
        {90, 0, 0, 0, 80.0},            // limited
        {270, 0, 0, 0, -80.0},
        {180, 0, 0, 0, 80.0},           // 180 is not above 180: +180, then limited
        {181, 0, 0, 0, -80.0},
        {340, v45, 0, -w45, -20 + 45.0},
        {0, 1e6, 1e6, 1e6, -80.0},      // any turn: the tilt stays below 90 and the difference is limited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " turn " << c.turn_rate);
        host->set(T::BANK, c.bank).set(T::GROUND_SPEED_ALONG, c.vx_fps).set(T::GROUND_SPEED_ACROSS, c.vz_fps).set(T::TURN_RATE, c.turn_rate);
        update();
        EXPECT_NEAR(agd_turn_error, c.expected, 1e-6);
    }
    for (double bank = 0; bank < 360; bank += 7.5) {
        host->set(T::BANK, bank).set(T::GROUND_SPEED_ALONG, 300).set(T::GROUND_SPEED_ACROSS, 40).set(T::TURN_RATE, -200);
        update();
        EXPECT_LE(std::fabs(agd_turn_error), 80.0) << bank;
    }
}

TEST_F(NavCoreTest, ErectionCutOutAfter17TurningStepsOfSevenTicks) {
    host->set(T::TURN_RATE, 0);
    update(21 * 7 + 14);  // straight flight empties the counter
    ASSERT_EQ(agd_erect_cutout, 0);
    host->set(T::TURN_RATE, 26);  // 26^2 = 676 > 655
    int frames = 0;
    while (agd_erect_cutout == 0 && frames < 400) update(), ++frames;
    EXPECT_GT(frames, 16 * 7);  // the 17th step of 7 ticks, whatever the phase
    EXPECT_LE(frames, 17 * 7);
    // back to straight flight right away: the counter drops to 16 at the next step
    host->set(T::TURN_RATE, 25);  // 625 is not above 655
    frames = 0;
    while (agd_erect_cutout == 1 && frames < 400) update(), ++frames;
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 7);
    // a long turn fills the counter to 20: four straight steps bring it back to 16
    host->set(T::TURN_RATE, -30);
    update(40 * 7);
    ASSERT_EQ(agd_erect_cutout, 1);
    host->set(T::TURN_RATE, 0);
    frames = 0;
    while (agd_erect_cutout == 1 && frames < 400) update(), ++frames;
    EXPECT_GT(frames, 3 * 7);
    EXPECT_LE(frames, 4 * 7);
}

TEST_F(NavCoreTest, Panel75ToggleAsksTheHostToToggleWindow75) {
    MOUSE_POINT click{{30, 30}, &gauge_Panel_75_Toggle};
    const MOUSERECT& area = gauge_Panel_75_Toggle.mouse_rect[1];
    EXPECT_TRUE(area.mouse_function(&click.point, MOUSE_LEFTSINGLE));
    EXPECT_EQ(host->toggles(), 1u);
    EXPECT_EQ(host->last_toggle(), 75u);
}

TEST_F(NavCoreTest, NasCounterResetZeroesBothCoordinatePairsOnly) {
    nas_s = 1234;
    nas_z = -55;
    nas_s2 = 99;
    nas_z2 = 7;
    nas_lbu = 321;
    MOUSE_POINT click{{10, 10}, &gauge_NAS_Counter_Reset};
    EXPECT_TRUE(gauge_NAS_Counter_Reset.mouse_rect[1].mouse_function(&click.point, MOUSE_LEFTSINGLE));
    EXPECT_EQ(nas_s, 0.0);
    EXPECT_EQ(nas_z, 0.0);
    EXPECT_EQ(nas_s2, 0.0);
    EXPECT_EQ(nas_z2, 0.0);
    EXPECT_EQ(nas_lbu, 321.0);
}

TEST_F(NavCoreTest, OtherServicesDoNothing) {
    power(true);
    update();
    const int dc_before = dc_power;
    const uint32_t events = host->event_count();
    power(false);
    for (int32_t service : {0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) call(service, 1);
    EXPECT_EQ(dc_power, dc_before);
    EXPECT_EQ(host->event_count(), events);
}

TEST_F(NavCoreTest, NoHostMeansNeutralValuesAndNoCrash) {
    update();  // all host values 0
    host.reset();  // ImportTable empty again
    call(PANEL_SERVICE_POST_INSTALL, 1);
    call(PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(dc_power, 0);
    EXPECT_EQ(agd_turn_error, 0.0);
}

}  // namespace
}  // namespace navtest
