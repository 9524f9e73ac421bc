// Tick divider, rolling drums, step follower, BCD16 words and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "mainpanel/nav_core/nav_helpers.h"

namespace {

// Counter values at which a divider's work ran, feeding it `repeats` updates per
// counter value over [first, last].
std::vector<uint32_t> divider_runs(uint32_t first, uint32_t last, uint32_t period, uint32_t half, int repeats) {
    TickDivider d;
    std::vector<uint32_t> runs;
    for (uint32_t c = first; c <= last; ++c)
        for (int r = 0; r < repeats; ++r)
            if (divider_due(d, c, period, half)) runs.push_back(c);
    return runs;
}

TEST(TickDivider, FirstMultipleOnlyArmsThenRunsEveryPeriod) {
    // the counter starts on a multiple of 20: that one arms, the first run is 20 ticks later
    EXPECT_EQ(divider_runs(20, 100, 20, 10, 1), (std::vector<uint32_t>{40, 60, 80, 100}));
    // starting between multiples: the next multiple arms
    EXPECT_EQ(divider_runs(7, 70, 20, 10, 1), (std::vector<uint32_t>{40, 60}));
    // several updates on the arming value still only arm it
    EXPECT_EQ(divider_runs(20, 100, 20, 10, 3), (std::vector<uint32_t>{40, 60, 80, 100}));
    EXPECT_EQ(divider_runs(7, 70, 20, 10, 18), (std::vector<uint32_t>{40, 60}));
}

TEST(TickDivider, RunsOncePerPeriodHoweverOftenTheUpdateComes) {
    struct Case {
        uint32_t period, half;
    };
    for (Case c : {Case{2, 1}, Case{4, 2}, Case{7, 3}, Case{20, 10}, Case{6, 3}}) {
        SCOPED_TRACE(c.period);
        const auto runs = divider_runs(1, 400, c.period, c.half, 3);
        ASSERT_GE(runs.size(), 2u);
        for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i] - runs[i - 1], c.period);
        EXPECT_EQ(runs.front() % c.period, 0u);
    }
}

TEST(TickDivider, ClockSecondsWrapAtTheMinute) {
    // token 5 runs 0..59 and wraps; a 6-second task keeps its 6-second rhythm across the wrap
    TickDivider d;
    std::vector<int> run_minutes_seconds;
    for (int t = 0; t < 3 * 60; ++t)
        if (divider_due(d, static_cast<uint32_t>(t % 60), 6, 3)) run_minutes_seconds.push_back(t);
    ASSERT_GE(run_minutes_seconds.size(), 20u);
    for (std::size_t i = 1; i < run_minutes_seconds.size(); ++i)
        EXPECT_EQ(run_minutes_seconds[i] - run_minutes_seconds[i - 1], 6);
}

struct DrumCase {
    int64_t value;
    int prev0, prev1, prev2;
    int d0, d1, d2, d3;
};

TEST(RollingDrums, DigitsAndRollOverDuringTheLastTenth) {
    const DrumCase cases[] = {
        {123456, 0, 0, 0, 456, 300, 200, 100},     // plain digits
        {123456, 950, 0, 0, 456, 350, 200, 100},   // drum0 in the last tenth: drum1 rolls by 50
        {123456, 900, 0, 0, 456, 300, 200, 100},   // 900 is not yet rolling
        {123456, 901, 0, 0, 456, 301, 200, 100},
        {129999, 999, 999, 0, 999, 999, 299, 100},  // drum2 uses the previous drum1 (999 -> +99)
        {0, 0, 0, 0, 0, 0, 0, 0},
        {-5, 0, 0, 0, 0, 0, 0, 0},                 // negative counts as 0
        {1234567, 0, 0, 0, 567, 400, 300, 200},    // the millions are not shown
    };
    for (const DrumCase& c : cases) {
        SCOPED_TRACE(c.value);
        int d0 = c.prev0, d1 = c.prev1, d2 = c.prev2, d3 = 0;
        roll_drums(c.value, d0, d1, d2, d3);
        EXPECT_EQ(d0, c.d0);
        EXPECT_EQ(d1, c.d1);
        EXPECT_EQ(d2, c.d2);
        EXPECT_EQ(d3, c.d3);
    }
}

TEST(RollingDrums, HigherDrumsLagOneUpdatePerStage) {
    // 9999 -> 10000 in one update: drum1 sees the previous drum0 (999), drum2 the previous drum1
    int d0 = 0, d1 = 0, d2 = 0, d3 = 0;
    roll_drums(9999, d0, d1, d2, d3);
    EXPECT_EQ(d0, 999);
    EXPECT_EQ(d1, 900);
    roll_drums(9999, d0, d1, d2, d3);
    EXPECT_EQ(d1, 999);  // 900 + (999 - 900)
    EXPECT_EQ(d2, 0);    // previous drum1 900 is not rolling yet
    roll_drums(9999, d0, d1, d2, d3);
    EXPECT_EQ(d2, 99);   // previous drum1 999
}

TEST(StepFollower, StepSpreadOverTheTimeTheLastStepTook) {
    // the host value steps by 100 m after 18 updates of standing still: rate 100/19
    StepFollower f;
    const FollowerLimits limits{100.0, 550.0, 1.0};
    f.value = 5000.0;
    f.ref = 5000.0;
    for (int i = 0; i < 18; ++i) follow_distance(f, 5000.0, 1.0, 300.0, 1.0, limits);
    EXPECT_DOUBLE_EQ(f.value, 5000.0);
    follow_distance(f, 5100.0, 1.0, 300.0, 1.0, limits);
    EXPECT_DOUBLE_EQ(f.rate, 100.0 / 19.0);
    EXPECT_DOUBLE_EQ(f.error, 100.0 / 19.0);  // distance error is divided by the step count
    EXPECT_DOUBLE_EQ(f.value, 5000.0 + 200.0 / 19.0);
    // until the next step the rate keeps moving the output
    follow_distance(f, 5100.0, 1.0, 300.0, 1.0, limits);
    EXPECT_DOUBLE_EQ(f.value, 5000.0 + 400.0 / 19.0);
}

TEST(StepFollower, LimitsGateAndFloor) {
    const FollowerLimits limits{100.0, 550.0, 1.0};
    StepFollower f;
    follow_distance(f, 100000.0, 1.0, 300.0, 1.0, limits);  // huge first step
    EXPECT_DOUBLE_EQ(f.rate, 100.0);
    EXPECT_DOUBLE_EQ(f.error, 550.0);
    EXPECT_DOUBLE_EQ(f.value, 650.0);

    StepFollower gated;
    follow_distance(gated, 100000.0, 1.0, 300.0, 0.0, limits);  // gate closed: no movement
    EXPECT_DOUBLE_EQ(gated.value, 1.0);                         // but held at 1 m or more

    StepFollower invalid;
    invalid.value = 3000.0;
    follow_distance(invalid, 100000.0, 0.0, 300.0, 1.0, limits);  // invalid: rate and error 0
    EXPECT_DOUBLE_EQ(invalid.value, 3000.0);
}

TEST(StepFollower, StandingAircraftResamplesEveryUpdate) {
    // at zero forward speed every update is a step: the step count never grows
    const FollowerLimits limits{100.0, 550.0, 1.0};
    StepFollower f;
    f.value = 1000.0;
    f.ref = 1100.0;
    for (int i = 0; i < 5; ++i) follow_distance(f, 1100.0, 1.0, 0.0, 1.0, limits);
    EXPECT_DOUBLE_EQ(f.n, 2.0);
    EXPECT_NEAR(f.value, 1100.0, 1e-9);  // error gain 1 with n = 1 closes the gap at once
}

TEST(StepFollower, AngleCrossesNorthTheShortWay) {
    const FollowerLimits limits{2.0, 13.0, 0.1};
    StepFollower f;
    f.value = 359.0;
    f.ref = 359.0;
    follow_angle(f, 1.0, 1.0, 300.0, 1.0, limits);  // 359 -> 1 is +2 degrees, not -358
    EXPECT_DOUBLE_EQ(f.rate, 2.0);
    EXPECT_NEAR(f.error, 2.0, 1e-12);
    EXPECT_NEAR(f.value, 1.2, 1e-9);  // 359 + 0.1 x 2 + 2, wrapped
    // an error of 100 degrees is limited to 13 before the gain
    StepFollower g;
    g.value = 0.0;
    g.ref = 100.0;
    follow_angle(g, 100.0, 1.0, 0.0, 1.0, limits);
    EXPECT_DOUBLE_EQ(g.error, 13.0);
    EXPECT_NEAR(g.value, 1.3, 1e-12);
}

TEST(Bcd16, WordsOfDigitsAndFrequencies) {
    int digits[4];
    decimal_digits(1050, digits);
    EXPECT_EQ(bcd16_from_digits(digits), 0x1050);
    decimal_digits(1795, digits);
    EXPECT_EQ(bcd16_from_digits(digits), 0x1795);
    decimal_digits(800, digits);
    EXPECT_EQ(bcd16_from_digits(digits), 0x0800);
    decimal_digits(123456, digits);  // only the four low digits
    EXPECT_EQ(bcd16_from_digits(digits), 0x3456);
    EXPECT_EQ(bcd16_from_hundredths(11605), 0x1605);
    EXPECT_EQ(bcd16_from_mhz(116.05), 0x1605);
    EXPECT_EQ(bcd16_from_mhz(116.3), 0x1630);
    EXPECT_EQ(bcd16_from_mhz(116.0), 0x1600);
}

TEST(Conversions, NeverTrapOnHostValues) {
    EXPECT_EQ(trunc_i32(-2.9), -2);
    EXPECT_EQ(trunc_i32(2.9), 2);
    EXPECT_EQ(trunc_i32(std::nan("")), 0);
    EXPECT_EQ(trunc_i32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(trunc_i32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(trunc_i64(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(trunc_u32(4294967296.0 + 5.0), 5u);
    EXPECT_EQ(trunc_u32(123.7), 123u);
}

TEST(AngleWrap, OneCorrection) {
    EXPECT_DOUBLE_EQ(wrap_360(370.0), 10.0);
    EXPECT_DOUBLE_EQ(wrap_360(360.0), 360.0);
    EXPECT_DOUBLE_EQ(wrap_360(-10.0), 350.0);
    EXPECT_DOUBLE_EQ(wrap_180(190.0), -170.0);
    EXPECT_DOUBLE_EQ(wrap_180(-180.0), -180.0);
    EXPECT_DOUBLE_EQ(wrap_180(-190.0), 170.0);
}

}  // namespace
