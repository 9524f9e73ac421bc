// NAS-1 Doppler sensor and coordinate integration, driven by the test bed's host
// with scripted tokens.
#include <cmath>
#include <sstream>

#include "gauge_core/sim_tokens.h"
#include "host/sim_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"

namespace navbed {
namespace {

namespace T = sim_tokens;

constexpr double PI = 3.14159265358979323846;
// The computer's own scales: 57.3 degrees per radian for the drift angle and
// 0.017452006980802792 radians per degree for the track.
constexpr double DRIFT_SCALE = 57.3 * PI / 180.0;  // drift shown for one degree of sideslip
constexpr double COMPUTER_RAD_PER_DEG = 0.017452006980802792;

class Nas1 : public NavBedTest {
protected:
    void SetUp() override {
        NavBedTest::SetUp();
        power(true);
        nas_on = 1;
    }
    struct Step {
        double s, z, lbu;
    };
    // What one update adds to the counters.
    Step one_update() {
        const double s = nas_s, z = nas_z, lbu = nas_lbu;
        run(1);
        return {nas_s - s, nas_z - z, nas_lbu - lbu};
    }
};

TEST_F(Nas1, CountersAdvanceAlongTheTrackRelativeToTheMapAngle) {
    struct Case {
        double gpk, map, sim_rate;
        double ds, dz;  // metres per update
    };
    const double c20 = 5.5 * std::cos(20 * PI / 180), s20 = 5.5 * std::sin(20 * PI / 180);
    const Case cases[] = {
        {0, 0, 1, 5.5, 0},       // heading on the map axis: 5.5 m per update at 360 km/h
        {90, 0, 1, 0, 5.5},      // right of the axis: all into Z
        {0, 90, 1, 0, -5.5},     // left of the axis
        {180, 0, 1, -5.5, 0},
        {10, 350, 1, c20, s20},  // across north
        {350, 10, 1, c20, -s20},
        {45, 45, 2, 11, 0},      // the simulation rate multiplies the step
        {0, 0, 0, 0, 0},
    };
    ground_velocity(360, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gpk " << c.gpk << " map " << c.map << " rate " << c.sim_rate);
        gpk_heading = c.gpk;
        nas_map_angle = c.map;
        bed->set_token(T::SIM_RATE, c.sim_rate);
        run(2);
        const Step step = one_update();
        EXPECT_NEAR(step.s, c.ds, 0.01);
        EXPECT_NEAR(step.z, c.dz, 0.01);
        EXPECT_EQ(nas_s2, nas_s) << "the second pair integrates the same steps";
        EXPECT_EQ(nas_z2, nas_z);
    }
}

TEST_F(Nas1, TrackAngleUsesTheComputersRadianFactor) {
    // One degree left of the map axis: the computer's factor (slightly below pi/180)
    // gives a Z step 0.0025 m larger per update than exact trigonometry would.
    ground_velocity(360, 0);
    gpk_heading = 359;
    run(2);
    const Step step = one_update();
    EXPECT_NEAR(step.z, 5.5 * std::sin(359 * COMPUTER_RAD_PER_DEG), 1e-6);
    EXPECT_GT(std::fabs(step.z - 5.5 * std::sin(-PI / 180)), 0.002);
}

TEST_F(Nas1, SteepAttitudesPutTheSensorIntoMemoryMode) {
    struct Case {
        double pitch, bank;
        int valid;
    };
    const Case cases[] = {
        {0, 0, 1},    {13, 0, 1},     {-13, 0, 1},    {13.1, 0, 0},  {-13.1, 0, 0}, {0, 30, 1},
        {0, 30.5, 0}, {0, 35, 0},     {0, 180, 0},    {0, 329.5, 0}, {0, 330, 1},   {0, 350, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " bank " << c.bank);
        bed->set_token(T::PITCH, 0).set_token(T::BANK, 0);
        ground_velocity(300, 30);
        run(2);
        const double speed = diss_ground_speed, drift = diss_drift;
        // the aircraft manoeuvres: attitude and ground velocity change together
        bed->set_token(T::PITCH, c.pitch).set_token(T::BANK, c.bank);
        ground_velocity(200, -50);
        const Step step = one_update();
        EXPECT_EQ(diss_valid, c.valid);
        if (c.valid == 0) {
            EXPECT_EQ(diss_ground_speed, speed);
            EXPECT_EQ(diss_drift, drift);
            // integration goes on with the remembered speed and drift
            EXPECT_NEAR(std::hypot(step.s, step.z), speed * 5.5 / 360, 1e-9);
        } else {
            EXPECT_NEAR(diss_vx, 200, 1e-9);
            EXPECT_NEAR(diss_vz, -50, 1e-9);
            EXPECT_NEAR(std::hypot(step.s, step.z), std::hypot(200, 50) * 5.5 / 360, 1e-9);
        }
    }
}

TEST_F(Nas1, MovingBackwardsShowsNoSpeedAndADriftNear180) {
    struct Case {
        double along, across;  // km/h
        int speed_x100;
        double drift;
    };
    // ground speed 10.004 km/h in the direction `sideslip` off the nose
    const double v = 10.004;
    const Case cases[] = {
        {-v, 0, 0, 180},
        {-v * std::cos(PI / 6), v / 2, 0, 180 - 30 * DRIFT_SCALE},  // backwards, 30 degrees of sideslip
        {-v * std::cos(PI / 6), -v / 2, 0, 180 + 30 * DRIFT_SCALE},
        {v * std::cos(PI / 6), v / 2, 1000, 30 * DRIFT_SCALE},      // forward for comparison
        {v * std::cos(PI / 6), -v / 2, 1000, -30 * DRIFT_SCALE},
        {0, v, 0, 90 * DRIFT_SCALE},                                // sideways: no forward speed
        {123.456, 0, 12345, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "along " << c.along << " across " << c.across);
        ground_velocity(c.along, c.across);
        run(1);
        EXPECT_EQ(diss_valid, 1);
        EXPECT_NEAR(diss_ground_speed, std::hypot(c.along, c.across), 1e-9);
        EXPECT_EQ(nas_speed_x100, c.speed_x100);
        EXPECT_NEAR(diss_drift, c.drift, 1e-6);
    }
}

TEST_F(Nas1, DriftHoldsItsValueBelowAboutSevenTenthsOfAKilometrePerHour) {
    struct Case {
        double speed;  // km/h, all across the aircraft
        bool measured;
    };
    const Case cases[] = {{0.0, false}, {0.5, false}, {0.70, false}, {0.71, true}, {2.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ground_velocity(100, 100);  // drift 45 degrees
        run(1);
        const double drift = diss_drift;
        ground_velocity(0, -c.speed);  // drift -90 if measured
        run(1);
        EXPECT_NEAR(diss_ground_speed, c.speed, 1e-9);
        EXPECT_NEAR(diss_drift, c.measured ? -90 * DRIFT_SCALE : drift, 1e-9);
    }
}

TEST_F(Nas1, ComputationSwitchLbuCouplingAndAutopilot) {
    struct Case {
        int nas_on, ap_on, lbu_on;
        bool s_moves, lbu_moves;
        int lbu_on_after;
    };
    const Case cases[] = {
        {1, 1, 1, true, true, 1},
        {0, 1, 1, false, true, 1},   // the LBU runs without the S/Z computation
        {1, 0, 1, true, false, 0},   // an autopilot disengagement switches the LBU off at once
        {1, 1, 0, true, false, 0},
        {0, 0, 0, false, false, 0},
    };
    ground_velocity(360, 0);
    gpk_heading = 90;  // right of the map axis: Z and LBU grow
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nas_on << c.ap_on << c.lbu_on);
        nas_on = c.nas_on;
        // the autopilot runs in the same update: engaged and powered, or off
        power(c.ap_on == 1);
        azs_autopilot = ap_power_sw = c.ap_on;
        ap_mode = 2 * c.ap_on;
        ap_on = ap_roll_on = ap_pitch_on = c.ap_on;
        nas_lbu_on = c.lbu_on;
        const Step step = one_update();
        EXPECT_NEAR(step.z, c.s_moves ? 5.5 : 0.0, 1e-6);
        EXPECT_NEAR(step.lbu, c.lbu_moves ? 5.5 : 0.0, 1e-6);
        EXPECT_EQ(nas_lbu_on, c.lbu_on_after);
    }
}

TEST_F(Nas1, PausingTheSimulationStopsTheCounters) {
    ground_velocity(360, 0);
    run(40);
    EXPECT_EQ(sim_running, 1);
    bed->set_paused(true);
    run(40);  // the 20-tick check has seen the host's time counter stand still
    EXPECT_EQ(sim_running, 0);
    const double s = nas_s;
    run(100);
    EXPECT_EQ(nas_s, s);
    bed->set_paused(false);
    run(21);
    EXPECT_GT(nas_s, s);
}

// Ten simulated minutes on a straight leg at 360 km/h ground speed, heading 30
// with 10 degrees of drift (track 40), map angle 40: S counts the leg, Z stays
// near 0. The computer's metres per update are built for a 0.055 s update, the
// host's frame, so S reads the distance flown.
TEST_F(Nas1, StraightLegScenario) {
    const double speed = 360, drift = 10 * PI / 180;
    std::ostringstream scenario;
    scenario.precision(17);
    scenario << "# straight leg: power, simulation rate, level attitude, ground velocity\n"
             << "0 token 364 1\n0 token 753 1\n0 token 336 1\n0 token 77 0\n0 token 79 0\n"
             << "0 token 551 " << speed * std::cos(drift) * FPS_PER_KMH << "\n"
             << "0 token 552 " << speed * std::sin(drift) * FPS_PER_KMH << "\n";
    bed->load_scenario(scenario.str());
    ASSERT_TRUE(bed->messages().empty()) << bed->messages().front();
    gpk_heading = 30;
    nas_map_angle = 40;
    bed->run_seconds(600);

    EXPECT_NEAR(bed->time(), 600, vkhost::FRAME_SECONDS / 2);
    const double flown = speed / 3.6 * bed->time();
    EXPECT_NEAR(nas_s, flown, 0.001 * flown);
    EXPECT_NEAR(nas_z, 0.0, 2.0);
    EXPECT_EQ(nas_s2, nas_s);
    EXPECT_EQ(nas_z2, nas_z);
}

}  // namespace
}  // namespace navbed
