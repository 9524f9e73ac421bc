// A shipped sample route flown in the simulated world: the navigation core
// integrates the NAS-1 from the world's ground velocity and the GPK-52, the route
// loader advances leg by leg on its own, and the aircraft is steered onto each
// leg's track by scripted bank commands (a test pilot flying the NAS-1 Z counter,
// the cross-track distance from the leg's line). The route must pass every
// switching point in order and end established on the last leg's track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/world/world_command.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"
#include "mainpanel/tests/direct_click.h"

namespace {

constexpr const char* ROUTE = VK_SIM_DIR "/utils/Wayplot/data/01_zarechye_box.dat";

class RouteFlight : public navbed::NavBedTest {
protected:
    void world(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        vkhost::WorldCommand c;
        std::string error;
        ASSERT_TRUE(vkhost::parse_world_command(words, "", &c, &error)) << text << ": " << error;
        ASSERT_TRUE(bed->host().world().command(c, bed->host().state(), &error)) << text << ": " << error;
    }
    // Track over the ground relative to the leg's map angle, -180..180 (NAS-1 frame).
    static double track_error() {
        double t = gpk_heading + diss_drift - nas_map_angle;
        while (t > 180) t -= 360;
        while (t < -180) t += 360;
        return t;
    }
};

TEST_F(RouteFlight, TheSampleRouteAdvancesAtEverySwitchPointAndEndsOnTheLastTrack) {
    // The aircraft: in level flight at 360 km/h west of the first beacon, heading east.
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

    // The crew loads the route's first leg, applies it and lets the loader fly on.
    std::snprintf(route_path, sizeof route_path, "%s", ROUTE);
    route_leg_no = 2;
    route_auto = 0;
    route_at_end = 0;
    ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 15, 115));  // previous leg: leg 1
    ASSERT_EQ(route_leg_no, 1);
    ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 295, 115));  // apply all
    ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, 350, 115));  // automatic advance
    ASSERT_EQ(route_auto, 1);

    struct Switch {
        int leg;             // the leg that was loaded
        double s_before;     // NAS-1 S on the update before the switch
        double switch_dist;  // the previous leg's switching distance
    };
    std::vector<Switch> switches;
    double worst_z_late_in_leg = 0;
    int leg = route_leg_no;
    double previous_s = nas_s;
    double previous_switch = route_switch_dist;
    const int frames = static_cast<int>(900 / 0.055);  // 15 minutes: the route is 70 km
    for (int f = 0; f < frames; ++f) {
        // The test pilot, once a second: aim at an intercept angle that shrinks
        // with the cross-track distance, bank in proportion to the angle error.
        if (f % 18 == 0) {
            const double intercept = std::clamp(-nas_z / 40.0, -30.0, 30.0);
            const double bank = std::clamp(2.0 * (intercept - track_error()), -25.0, 25.0);
            char text[64];
            std::snprintf(text, sizeof text, "bank %.2f", bank);
            world(text);
        }
        run(1);
        if (route_leg_no != leg) {
            switches.push_back({route_leg_no, previous_s, previous_switch});
            leg = route_leg_no;
        } else if (nas_s > 0.7 * route_switch_dist) {
            worst_z_late_in_leg = std::max(worst_z_late_in_leg, std::fabs(nas_z));
        }
        previous_s = nas_s;
        previous_switch = route_switch_dist;
    }

    ASSERT_EQ(switches.size(), 3u) << "three switches for four legs";
    for (std::size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(switches[i].leg, static_cast<int>(i) + 2) << "legs in order";
        EXPECT_GT(switches[i].s_before, switches[i].switch_dist - 50 - 200) << "switch " << i;
        EXPECT_LT(switches[i].s_before, switches[i].switch_dist + 1000) << "switch " << i;
    }
    EXPECT_EQ(route_leg_no, 4);
    EXPECT_EQ(route_at_end, 1) << "the end of the route was reached and the last leg kept";
    EXPECT_EQ(nas_map_angle, 0.0);
    EXPECT_GT(nas_s, route_switch_dist) << "S counts on past the last switching distance";
    EXPECT_LT(std::fabs(nas_z), 300) << "on the last leg's line";
    EXPECT_LT(std::fabs(track_error()), 5) << "on the last leg's track";
    EXPECT_LT(worst_z_late_in_leg, 1500) << "each leg was flown near its line";
    EXPECT_EQ(rsbn_channel_set, 12);
    EXPECT_EQ(rsbn_mode_set, 5);
}

}  // namespace
