// RSBN computer: azimuth and range followers, snap, validities, the steering
// deviation of every mode, proximity lamps and counters, driven by the test
// bed's host with scripted receiver-2 tokens.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/tests/nav_bed.h"

namespace navbed {
namespace {

namespace T = sim_tokens;

constexpr double PI = 3.14159265358979323846;

double degrees_apart(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

class Rsbn : public NavBedTest {
protected:
    void SetUp() override {
        NavBedTest::SetUp();
        power(true);
        rsbn_power_sw = 1;
        rsbn_on = 1;
        // an RSBN beacon on channel 1 (116.00 MHz, declination 0) with a signal
        bed->set_token(T::NAV2_FLAG, 1).set_token(T::NAV2_DECLINATION, 0);
        bed->set_token(T::HEADING, 0);
        ground_velocity(0, 0);
    }
    // The host's bearing and distance of an aircraft at x metres east and y
    // metres north of the beacon.
    void aircraft_at(double x, double y) {
        double bearing = std::atan2(x, y) * 180 / PI;
        if (bearing < 0) bearing += 360;
        beacon(bearing, std::hypot(x, y));
    }
    // A standing aircraft: the azimuth takes the host's value at once, the range
    // closes the gap by up to 550 m, then by half, per update.
    void settle() { run(60); }
};

TEST_F(Rsbn, StandingAircraftTakesTheHostsAzimuthAndRange) {
    aircraft_at(3000, 4000);  // 36.87 degrees, 5 km
    settle();
    EXPECT_EQ(nav2_rsbn_ok, 1);
    EXPECT_EQ(rsbn_az_valid, 1);
    EXPECT_EQ(rsbn_range_valid, 1);
    EXPECT_NEAR(rsbn_azimuth, std::atan2(3, 4) * 180 / PI, 1e-9);
    EXPECT_NEAR(rsbn_range, 5000, 1e-6);
}

// The step count is one more than the updates between two host steps; the rate
// never exceeds 2 degrees per update and the error enters with gain 0.1 after a
// limit of 13 degrees.
TEST_F(Rsbn, AzimuthRateSpreadsEachHostStepOverThePreviousInterval) {
    struct Case {
        double from;  // host bearing after the first step
        double step;  // second step
        int gap;      // updates from the first step to the second
        double rate;
    };
    const Case cases[] = {
        {10, 1, 18, 1.0 / 19},   {10, 1, 9, 1.0 / 10},  {10, -1, 18, -1.0 / 19}, {20, 0.5, 4, 0.1},
        {30, 10, 2, 2.0},        {40, -12, 5, -2.0},    {359.5, 1, 18, 1.0 / 19},  // across north
        {20, 100, 18, 2.0},      // error far beyond 13 degrees
    };
    // Flying east north of the beacon: the azimuth changes too fast for the snap.
    bed->set_token(T::HEADING, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.step << " after " << c.gap);
        ground_velocity(0, 0);
        beacon(c.from - 0.3, 10000);
        settle();
        ground_velocity(360, 0);
        beacon(c.from, 10000);
        run(c.gap);  // the first step is seen at the update after it
        beacon(c.from + c.step, 10000);
        run(1);
        const double before = rsbn_azimuth;
        const double host = std::fmod(c.from + c.step + 360, 360);
        run(1);  // the second step is seen now
        EXPECT_NEAR(rsbn_az_follower.rate, c.rate, 1e-12);
        const double error = std::clamp(degrees_apart(host, before), -13.0, 13.0);
        EXPECT_NEAR(degrees_apart(rsbn_azimuth, before), 0.1 * error + c.rate, 1e-9);
        EXPECT_GE(rsbn_azimuth, 0.0);
        EXPECT_LE(rsbn_azimuth, 360.0);
    }
}

TEST_F(Rsbn, AzimuthErrorOfAHundredDegreesEntersAsThirteen) {
    bed->set_token(T::HEADING, 90);
    beacon(10, 10000);
    settle();  // standing: the indication takes the host's azimuth
    ground_velocity(360, 0);
    run(60);
    beacon(110, 10000);
    run(1);
    const double before = rsbn_azimuth;
    EXPECT_NEAR(before, 10, 1e-9);
    run(1);
    EXPECT_NEAR(rsbn_az_follower.error, 13, 1e-12);
    EXPECT_NEAR(rsbn_az_follower.rate, 100.0 / 63, 1e-12) << "spread over the updates since the standing aircraft last resampled";
    EXPECT_NEAR(rsbn_azimuth - before, 0.1 * 13 + 100.0 / 63, 1e-9);
}

TEST_F(Rsbn, AzimuthCrossesNorthForwards) {
    bed->set_token(T::HEADING, 90);
    beacon(358, 10000);
    settle();
    ground_velocity(360, 0);
    for (double b = 358.25; b < 362.1; b += 0.25) {
        beacon(std::fmod(b, 360), 10000);
        for (int i = 0; i < 6; ++i) {
            const double before = rsbn_azimuth;
            run(1);
            const double moved = degrees_apart(rsbn_azimuth, before);
            EXPECT_GE(moved, -0.05) << b;  // never backwards round through 180
            EXPECT_LT(moved, 1.0) << b;
        }
    }
    EXPECT_NEAR(degrees_apart(rsbn_azimuth, 2), 0, 0.5);
}

// Flying along a radial the azimuth rate is nearly 0: the indication takes the
// host's azimuth of the previous update directly.
TEST_F(Rsbn, AzimuthSnapsToThePreviousHostAzimuthOnARadial) {
    bed->set_token(T::HEADING, 10);
    ground_velocity(360, 0);
    beacon(10, 10000);
    run(20);
    EXPECT_NEAR(rsbn_azimuth, 10, 1e-9);
    beacon(10.5, 10000);
    run(1);
    EXPECT_NEAR(rsbn_azimuth, 10, 1e-9);
    run(1);
    EXPECT_NEAR(rsbn_azimuth, 10.5, 1e-9);
}

// With every beacon accepted a station may have a declination larger than its
// bearing; the snapped azimuth still reads as an angle of the circle.
TEST_F(Rsbn, SnappedAzimuthBelowNorthWrapsOnTheCounters) {
    system_m = 0;
    bed->set_token(T::NAV2_DECLINATION, 10 * UNITS_PER_DEGREE);
    beacon(5, 10000);
    settle();
    EXPECT_NEAR(rsbn_azimuth, 355, 1e-9);
    EXPECT_EQ(rsbn_az_drum3, 300);
    EXPECT_EQ(rsbn_az_drum2, 500);
    EXPECT_EQ(rsbn_az_drum1, 500);
}

TEST_F(Rsbn, IndicationsStandStillWithoutValidity) {
    struct Case {
        const char* what;
        int channel;
        double distance_nm;  // -1 = no DME
        int system_rule;
        int manual_bcd;
        int az_valid, range_valid;
    };
    const Case cases[] = {
        {"RSBN beacon", 1, 5.0, 1, 0x1390, 1, 1},
        {"no DME on the beacon", 1, -1, 1, 0x1390, 1, 0},
        {"manual frequency below 116 MHz", 0, 5.0, 1, 0x1390, 0, 0},
        {"manual frequency in the RSBN band", 0, 5.0, 1, 0x1700, 1, 1},
        {"any beacon when the rule is off", 0, 5.0, 0, 0x1390, 1, 1},
        {"channel without a beacon", 41, 5.0, 1, 0x1390, 0, 0},
        {"last channel without a beacon", 49, 5.0, 1, 0x1390, 0, 0},
        {"last channel of the table", 40, 5.0, 1, 0x1390, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rsbn_channel_set = 1;
        system_m = 1;
        beacon(40, 5 * METRES_PER_NM);
        settle();
        rsbn_channel_set = c.channel;
        rsbn_manual_bcd = c.manual_bcd;
        system_m = c.system_rule;
        bed->set_token(T::NAV2_DME, c.distance_nm);
        run(5);
        EXPECT_EQ(rsbn_az_valid, c.az_valid);
        EXPECT_EQ(rsbn_range_valid, c.range_valid);
        const double azimuth = rsbn_azimuth, range = rsbn_range;
        beacon(50, 7 * METRES_PER_NM);
        if (c.distance_nm == -1) bed->set_token(T::NAV2_DME, -1);
        run(40);
        EXPECT_EQ(rsbn_azimuth == azimuth, c.az_valid == 0);
        EXPECT_EQ(rsbn_range == range, c.range_valid == 0);
    }
}

TEST_F(Rsbn, SwitchedOffUnpoweredOrPausedIndicationsStandStill) {
    struct Case {
        const char* what;
        bool dc, rsbn, paused;
    };
    const Case cases[] = {{"RSBN off", true, false, false}, {"no DC power", false, true, false},
                          {"paused", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        power(true);
        rsbn_on = 1;
        bed->set_paused(false);
        beacon(40, 5000);
        settle();
        power(c.dc);
        rsbn_on = c.rsbn ? 1 : 0;
        bed->set_paused(c.paused);
        run(40);  // the pause is noticed within two 20-tick checks
        const double azimuth = rsbn_azimuth, range = rsbn_range;
        beacon(50, 7000);
        run(40);
        EXPECT_EQ(rsbn_azimuth, azimuth);
        EXPECT_EQ(rsbn_range, range);
    }
}

TEST_F(Rsbn, SteeringDeviationOfEachMode) {
    struct Case {
        const char* what;
        int mode, track, arc, pt_track, pt_azimuth, pt_range;  // set values: 0.1 degree, 100 m
        double x, y;                                            // aircraft, metres east and north
        double dev_lat;
    };
    const Case cases[] = {
        {"mode 1 on the radial", 1, 0, 0, 0, 0, 0, 0, 10000, 0},
        {"mode 1, 2 km right", 1, 0, 0, 0, 0, 0, 2000, 10000, 30},
        {"mode 2, 2 km right", 2, 0, 0, 0, 0, 0, 2000, 10000, -30},
        {"mode 2 radial east, 2 km right", 2, 900, 0, 0, 0, 0, 10000, -2000, -30},
        {"mode 2 inbound radial, 2 km right", 2, 1800, 0, 0, 0, 0, -2000, 10000, -30},
        {"mode 2, 6 km right: lower gain beyond 4 km", 2, 0, 0, 0, 0, 0, 6000, 10000, -72},
        {"mode 2, 6 km left", 2, 0, 0, 0, 0, 0, -6000, 10000, 72},
        {"mode 1, 6 km left", 1, 0, 0, 0, 0, 0, -6000, 10000, -72},
        {"mode 3, 1 km inside the arc", 3, 0, 110, 0, 0, 0, 0, 10000, 15},
        {"mode 4, 1 km inside the arc", 4, 0, 110, 0, 0, 0, 0, 10000, -15},
        {"mode 3, 1 km outside the arc", 3, 0, 90, 0, 0, 0, 6000, 8000, -15},
        {"mode 5, point on the beacon: mode 2 on the point track", 5, 0, 0, 900, 0, 0, 10000, -2000, -30},
        {"mode 5, track north through a point 10 km east", 5, 0, 0, 0, 900, 100, 12000, 5000, -30},
        {"mode 5, on that track", 5, 0, 0, 0, 900, 100, 10000, 5000, 0},
        {"mode 0", 0, 0, 0, 0, 0, 0, 2000, 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rsbn_mode_set = c.mode;
        rsbn_set_track = c.track;
        rsbn_set_arc_range = c.arc;
        rsbn_set_pt_track = c.pt_track;
        rsbn_set_pt_azimuth = c.pt_azimuth;
        rsbn_set_pt_range = c.pt_range;
        aircraft_at(c.x, c.y);
        settle();
        EXPECT_EQ(rsbn_steer_on, c.mode != 0 ? 1 : 0);
        EXPECT_NEAR(rsbn_dev_lat, c.dev_lat, 1e-3);
        EXPECT_EQ(rsbn_dev_vert, 0.0);
    }
}

TEST_F(Rsbn, SteeringSenseFollowsTheModeOneUpdateLate) {
    rsbn_mode_set = 2;
    aircraft_at(2000, 10000);
    settle();
    EXPECT_NEAR(rsbn_dev_lat, -30, 1e-3);
    rsbn_mode_set = 1;
    run(1);
    EXPECT_NEAR(rsbn_dev_lat, -30, 1e-3);  // the sense of the previous mode
    run(1);
    EXPECT_NEAR(rsbn_dev_lat, 30, 1e-3);
}

TEST_F(Rsbn, PointAndTrackPersistInArcAndLandingModes) {
    rsbn_mode_set = 5;
    rsbn_set_pt_track = 0;
    rsbn_set_pt_azimuth = 900;
    rsbn_set_pt_range = 100;
    aircraft_at(12000, 5000);
    settle();
    for (int mode : {3, 4, 6}) {
        rsbn_mode_set = mode;
        run(2);
        EXPECT_NEAR(rsbn_track, 0, 1e-12) << mode;
        EXPECT_NEAR(rsbn_point_azimuth, 90, 1e-12) << mode;
        EXPECT_NEAR(rsbn_point_range, 10000, 1e-12) << mode;
    }
    rsbn_mode_set = 2;
    rsbn_set_track = 450;
    run(1);
    EXPECT_NEAR(rsbn_track, 45, 1e-12);
    EXPECT_EQ(rsbn_point_range, 0.0);
}

TEST_F(Rsbn, LandingModeFreezesTheFollowersAndPassesTheNeedlesThrough) {
    struct Case {
        int kppm_rsbn;
        double course, glide;        // host needles of receiver 2
        double dev_lat, dev_vert;
    };
    const Case cases[] = {
        {1, 63.5, -59.5, 50, -50},
        {1, -127, 119, -100, 100},
        {0, 20, 20, -100, 100},  // KPPM on KURS-MP: the deviations hold
    };
    aircraft_at(3000, 4000);
    settle();
    rsbn_mode_set = 6;
    run(2);
    EXPECT_EQ(rsbn_landing, 1);
    EXPECT_EQ(rsbn_az_valid, 0);
    const double azimuth = rsbn_azimuth, range = rsbn_range;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kppm_rsbn << " " << c.course);
        kppm_rsbn_sel = c.kppm_rsbn;
        bed->set_token(T::NAV2_CDI, c.course).set_token(T::NAV2_GSI, c.glide);
        aircraft_at(4000, 4000);
        run(3);
        EXPECT_NEAR(rsbn_dev_lat, c.dev_lat, 1e-9);
        EXPECT_NEAR(rsbn_dev_vert, c.dev_vert, 1e-9);
        EXPECT_EQ(rsbn_azimuth, azimuth);
        EXPECT_EQ(rsbn_range, range);
    }
    rsbn_mode_set = 2;
    settle();
    EXPECT_EQ(rsbn_landing, 0);
    EXPECT_NEAR(rsbn_azimuth, 45, 1e-9);
}

TEST_F(Rsbn, ProximityLamps) {
    struct Case {
        int radial, arc;          // set values, 0.1 degree and 100 m
        double bearing, distance;
        int track_lamp, range_lamp;
    };
    const Case cases[] = {
        {0, 100, 0, 10000, 1, 1},      // on the radial and the arc
        {0, 100, 0, 11000, 1, 1},      // 1 km off the arc
        {0, 100, 0, 11200, 1, 0},
        {0, 100, 0, 24300, 1, 0},      // 14.3 km off the arc
        {0, 100, 0, 24400, 0, 0},
        {0, 100, 5, 10000, 1, 1},      // 872 m off the radial
        {0, 100, 7, 10000, 1, 0},      // 1219 m off the radial
        {900, 300, 90, 30000, 1, 1},
        {900, 300, 120, 30000, 0, 0},  // 15 km off the radial
        {900, 300, 270, 30000, 1, 1},  // the reciprocal radial
        {0, 300, 270, 30000, 0, 0},    // three quarters of a turn fold back to minus a quarter: 30 km abeam
        {0, 300, 240, 30000, 0, 0},    // 26 km abeam on the left
        {0, 300, 190, 30000, 1, 0},    // 5.2 km from the radial's line
        {3000, 300, 0, 30000, 0, 0},   // 300 against 0: 30 km abeam
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radial << " " << c.arc << " " << c.bearing << " " << c.distance);
        rsbn_set_track = c.radial;
        rsbn_set_arc_range = c.arc;
        beacon(c.bearing, c.distance);
        settle();
        EXPECT_EQ(rsbn_track_lamp, c.track_lamp);
        EXPECT_EQ(rsbn_range_lamp, c.range_lamp);
    }
}

TEST_F(Rsbn, CountersRollOnTheSmoothedAzimuthAndRange) {
    struct Case {
        double bearing_units;  // 16-bit angle
        double distance;       // metres
        int az[4], range[4];
    };
    const Case cases[] = {
        {22528, 12038.5, {750, 300, 200, 100}, {38, 200, 100, 0}},   // 123.75 degrees
        {65535, 12964.5, {994, 994, 594, 300}, {964, 264, 100, 0}},  // 359.9945 degrees: rolling drums
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing_units);
        bed->set_token(T::NAV2_RADIAL, c.bearing_units).set_token(T::NAV2_DME, c.distance / METRES_PER_NM);
        settle();
        EXPECT_EQ(rsbn_az_drum0, c.az[0]);
        EXPECT_EQ(rsbn_az_drum1, c.az[1]);
        EXPECT_EQ(rsbn_az_drum2, c.az[2]);
        EXPECT_EQ(rsbn_az_drum3, c.az[3]);
        EXPECT_EQ(rsbn_range_drum0, c.range[0]);
        EXPECT_EQ(rsbn_range_drum1, c.range[1]);
        EXPECT_EQ(rsbn_range_drum2, c.range[2]);
        EXPECT_EQ(rsbn_range_drum3, c.range[3]);
    }
}

// A scenario: the aircraft flies east at 360 km/h along a line 20 km north of
// the beacon, crossing its northern radial; the host reports bearing (16-bit)
// and distance once a second. Between the host's steps the followers track the
// true azimuth and range to a fraction of a step, and once the aircraft stops
// they settle on the host's values.
TEST_F(Rsbn, FollowersTrackAFlyPastAndSettleOnTheHostValues) {
    const double speed = 100;  // m/s
    const double north = 20000, start_x = -6000;
    const int seconds = 120;
    auto position = [&](double t) { return start_x + speed * t; };
    auto true_azimuth = [&](double t) {
        double a = std::atan2(position(t), north) * 180 / PI;
        return a < 0 ? a + 360 : a;
    };
    auto true_range = [&](double t) { return std::hypot(position(t), north); };

    std::ostringstream scenario;
    scenario.precision(17);
    scenario << "0 token 364 1\n0 token 753 1\n0 token 336 1\n0 token 52 1\n0 token 57 0\n"
             << "0 token 86 90\n0 token 551 " << 360 * FPS_PER_KMH << "\n0 token 552 0\n";
    for (int s = 0; s <= seconds; ++s) {
        scenario << s << " token 28 " << std::round(true_azimuth(s) * UNITS_PER_DEGREE) << "\n"
                 << s << " token 35 " << true_range(s) / METRES_PER_NM << "\n";
    }
    scenario << seconds << " token 551 0\n";  // stops, the host's values stand
    bed->load_scenario(scenario.str());
    ASSERT_TRUE(bed->messages().empty()) << bed->messages().front();

    bed->run_seconds(60);  // capture from 0 degrees and 0 m
    const double step_az = speed / north * 180 / PI;  // host step per second, about 0.29 degrees
    for (int frame = 60 * 18; frame < seconds * 18; ++frame) {
        bed->run_frames(1);
        const double t = bed->time();
        ASSERT_NEAR(degrees_apart(rsbn_azimuth, true_azimuth(t)), 0, step_az / 3) << t;
        ASSERT_NEAR(rsbn_range, true_range(t), speed / 10) << t;
    }
    bed->run_seconds(5);
    const double host_azimuth = std::round(true_azimuth(seconds) * UNITS_PER_DEGREE) / UNITS_PER_DEGREE;
    EXPECT_NEAR(rsbn_azimuth, host_azimuth, 1e-9);
    EXPECT_NEAR(rsbn_range, true_range(seconds), 0.01);
}

}  // namespace
}  // namespace navbed
