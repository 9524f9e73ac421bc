// A shipped sample route flown in the simulated world: the navigation core
// integrates the NAS-1 from the world's ground velocity and the GPK-52, the route
// loader advances leg by leg on its own, and the aircraft is steered onto each
// leg's track, once by scripted bank commands (a test pilot flying the NAS-1 Z
// counter, the cross-track distance from the leg's line) and once by the autopilot
// coupled to the NAS-1 lateral deviation. The route must pass every switching
// point in order and end established on the last leg's track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/world/world_command.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"
#include "mainpanel/tests/direct_click.h"

namespace {

namespace T = sim_tokens;

constexpr const char* ROUTE = VK_SIM_DIR "/utils/Wayplot/data/01_zarechye_box.dat";
constexpr double FRAME = 0.055;

struct Switch {
    int leg;             // the leg that was loaded
    double s_before;     // NAS-1 S on the update before the switch
    double switch_dist;  // the previous leg's switching distance
    double t;            // seconds since the route was started
};

struct Flown {
    std::vector<Switch> switches;
    double worst_z_late_in_leg = 0;  // over the last 30 percent of each leg
    double worst_bank = 0;           // host bank, degrees either side
};

class RouteFlight : public navbed::NavBedTest {
protected:
    void TearDown() override {
        // switches that other tests of this program expect at their load-time values
        ap_power_sw = azs_autopilot = 0;
        ap_mode = ap_on = ap_roll_on = ap_pitch_on = ap_heading_on = 0;
        agd_switch = 0;
        gpk_switch = 0;
        azs_pt1000 = 0;
        route_auto = 0;
        nas_lbu_on = 0;
        navbed::NavBedTest::TearDown();
    }
    void world(const std::string& text) {
        std::string error;
        ASSERT_TRUE(bed->host().world().run_command(text, bed->host().state(), &error)) << text << ": " << error;
    }
    // Track over the ground relative to the leg's map angle, -180..180 (NAS-1 frame).
    static double track_error() {
        double t = gpk_heading + diss_drift - nas_map_angle;
        while (t > 180) t -= 360;
        while (t < -180) t += 360;
        return t;
    }

    // The aircraft in level flight at 360 km/h west of the first beacon, heading
    // east; the gyro set to the true heading and the route's first leg applied.
    void start() {
        world("elevation 150");
        world("position 55.75 37.30 1500");
        world("heading 90");
        world("speed 360");
        world("state air");
        world("throttle 0.55");
        world("start");
        power(true);
        azs_pt1000 = 1;  // the gyro runs on the inverter
        gpk_switch = 1;
        run(2);
        ASSERT_EQ(dc_power, 1);
        // The gyro set to the true heading, as the crew does before a route.
        gpk_correction = 0;
        gpk_offset = 0;
        gpk_correction = -gyro_convergence;
        run(1);
        ASSERT_NEAR(gpk_heading, 90, 1.0);

        std::snprintf(route_path, sizeof route_path, "%s", ROUTE);
        route_leg_no = 2;
        route_auto = 0;
        route_at_end = 0;
        ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 15, 115));  // previous leg: leg 1
        ASSERT_EQ(route_leg_no, 1);
        ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 295, 115));  // apply all
    }
    void automatic_advance() {
        ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 350, 115));
        ASSERT_EQ(route_auto, 1);
    }

    // Runs the route for `seconds`, calling `pilot` before every frame.
    Flown fly(double seconds, const std::function<void(int)>& pilot) {
        Flown out;
        int leg = route_leg_no;
        double previous_s = nas_s;
        double previous_switch = route_switch_dist;
        const int frames = static_cast<int>(seconds / FRAME);
        for (int f = 0; f < frames; ++f) {
            pilot(f);
            run(1);
            if (route_leg_no != leg) {
                out.switches.push_back({route_leg_no, previous_s, previous_switch, f * FRAME});
                leg = route_leg_no;
            } else if (nas_s > 0.7 * route_switch_dist) {
                out.worst_z_late_in_leg = std::max(out.worst_z_late_in_leg, std::fabs(nas_z));
            }
            double bank = bed->token(T::BANK);
            if (bank > 180) bank -= 360;
            out.worst_bank = std::max(out.worst_bank, std::fabs(bank));
            previous_s = nas_s;
            previous_switch = route_switch_dist;
        }
        return out;
    }

    // Every switching point passed in order inside its window, and the flight
    // established on the last leg's line and track.
    void expect_route_flown(const Flown& f) {
        ASSERT_EQ(f.switches.size(), 3u) << "three switches for four legs";
        for (std::size_t i = 0; i < f.switches.size(); ++i) {
            EXPECT_EQ(f.switches[i].leg, static_cast<int>(i) + 2) << "legs in order";
            EXPECT_GT(f.switches[i].s_before, f.switches[i].switch_dist - 50 - 200) << "switch " << i;
            EXPECT_LT(f.switches[i].s_before, f.switches[i].switch_dist + 1000) << "switch " << i;
        }
        EXPECT_EQ(route_leg_no, 4);
        EXPECT_EQ(route_at_end, 1) << "the end of the route was reached and the last leg kept";
        EXPECT_EQ(nas_map_angle, 0.0);
        EXPECT_GT(nas_s, route_switch_dist) << "S counts on past the last switching distance";
        EXPECT_LT(std::fabs(nas_z), 300) << "on the last leg's line";
        EXPECT_LT(std::fabs(track_error()), 5) << "on the last leg's track";
        EXPECT_LT(f.worst_z_late_in_leg, 1500) << "each leg was flown near its line";
        EXPECT_EQ(rsbn_channel_set, 12);
        EXPECT_EQ(rsbn_mode_set, 5);
    }
};

TEST_F(RouteFlight, TheSampleRouteAdvancesAtEverySwitchPointAndEndsOnTheLastTrack) {
    start();
    automatic_advance();
    // The test pilot, once a second: aim at an intercept angle that shrinks with
    // the cross-track distance, bank in proportion to the angle error.
    const Flown f = fly(900, [&](int frame) {  // 15 minutes: the route is 70 km
        if (frame % 18 != 0) return;
        const double intercept = std::clamp(-nas_z / 40.0, -30.0, 30.0);
        const double bank = std::clamp(2.0 * (intercept - track_error()), -25.0, 25.0);
        char text[64];
        std::snprintf(text, sizeof text, "bank %.2f", bank);
        world(text);
    });
    expect_route_flown(f);
}

// The same route with nobody at the controls: the autopilot engaged and coupled to
// the NAS-1 by the loader's automatic advance flies every leg. Each new leg starts
// on its line with a turn of 90 degrees to make; the turn carries the aircraft
// past the line, and the track loop brings it back before the leg's end.
TEST_F(RouteFlight, TheAutopilotCoupledToTheNas1FliesTheSampleRoute) {
    start();
    // The attitude indicator and the autopilot: power, breakers, the ready
    // countdown, engagement. The indicator is taken as erected, as in flight.
    agd_switch = 1;
    azs_autopilot = 1;
    run(2);
    agd_cage_roll = agd_cage_pitch = 0;
    agd_mode = 1;
    agd_roll_offset = agd_pitch_offset = 0.0;
    ASSERT_TRUE(mainpanel_test::click(gauge_AP_Pult_X, 120, 20));  // power switch
    run(48);
    ASSERT_EQ(ap_mode, 1);
    ASSERT_TRUE(mainpanel_test::click(gauge_AP_Pult_X, 260, 160));  // engage
    run(1);
    ASSERT_EQ(ap_mode, 2);
    automatic_advance();
    ASSERT_EQ(nas_lbu_on, 1) << "coupled by the automatic advance";

    const Flown f = fly(900, [](int) {});
    expect_route_flown(f);
    EXPECT_EQ(ap_mode, 2);
    EXPECT_EQ(nas_lbu_on, 1) << "still coupled at the end";
    EXPECT_LT(std::fabs(nas_lbu), 300) << "the deviation counter agrees";
    EXPECT_LT(f.worst_bank, 21.0) << "the track loop asks for at most 20 degrees";
    EXPECT_LT(f.worst_z_late_in_leg, 800) << "each leg's line regained well before its end";
    for (const Switch& s : f.switches)
        std::printf("[ measured ] coupled route: leg %d loaded at %.0f s (S %.0f m, switching distance %.0f m)\n",
                    s.leg, s.t, s.s_before, s.switch_dist);
    std::printf("[ measured ] coupled route: worst |Z| over the last 30%% of a leg %.0f m; at the end Z %.0f m, "
                "track error %.1f degrees, max bank %.1f\n",
                f.worst_z_late_in_leg, nas_z, track_error(), f.worst_bank);
}

}  // namespace
