// The two radio compasses on the host's one ADF receiver: single-compass
// operation, time slots of shared operation, measurements, dead reckoning and
// wander. Most tests drive the core compiled into this program on the test bed's
// host and read its variables; the last ones drive the built module with its
// breaker gauges and watch the tuning events it sends the host.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/sim_state.h"
#include "host/world/key_table.h"
#include "mainpanel/nav_core/tests/nav_bed.h"

namespace navbed {
namespace {

namespace T = sim_tokens;

constexpr uint32_t TUNE_ADF = sim_events::ADF_SET;
constexpr uint32_t TUNE_ADF_UPPER = sim_events::ADF_SET_HIGH;
constexpr int FREQ1 = 0x4140;  // load-time frequency values of the two panels (414.0 and 364.0 kHz)
constexpr int FREQ2 = 0x3640;

double degrees_apart(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Frames between consecutive events of a list.
std::vector<int> frame_gaps(const std::vector<vkhost::KeyEventRecord>& events) {
    std::vector<int> gaps;
    for (std::size_t i = 1; i < events.size(); ++i)
        gaps.push_back(static_cast<int>(std::lround((events[i].time - events[i - 1].time) / vkhost::FRAME_SECONDS)));
    return gaps;
}

class DualAdf : public NavBedTest {
protected:
    void SetUp() override {
        NavBedTest::SetUp();
        power(true);
    }
    void signal(double strength, double relative) { bed->set_token(T::ADF_SIGNAL, strength).set_token(T::ADF_BEARING, relative); }
};

TEST_F(DualAdf, OneCompassIsTunedOnEveryUpdateAndShowsTheHostBearing) {
    struct Case {
        int p1, p2, alt1, alt2;
        uint32_t event;  // 0: none
        int value;
    };
    const Case cases[] = {
        {1, 0, 0, 0, TUNE_ADF, FREQ1},        {1, 0, 1, 0, TUNE_ADF_UPPER, FREQ1},
        {0, 1, 0, 0, TUNE_ADF, FREQ2},        {0, 1, 0, 0x100, TUNE_ADF_UPPER, FREQ2},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << c.p2 << c.alt1 << c.alt2);
        adf1_power = c.p1;
        adf2_power = c.p2;
        adf1_key_alt = c.alt1;
        adf2_key_alt = c.alt2;
        signal(0, 0);
        run(1);
        const double b1 = adf1_bearing, b2 = adf2_bearing, s1 = adf1_signal, s2 = adf2_signal;
        signal(40, 123.25);
        bed->clear_key_events();
        run(5);
        const auto lower = bed->key_events_with_id(TUNE_ADF), upper = bed->key_events_with_id(TUNE_ADF_UPPER);
        EXPECT_EQ(lower.size(), c.event == TUNE_ADF ? 5u : 0u);
        EXPECT_EQ(upper.size(), c.event == TUNE_ADF_UPPER ? 5u : 0u);
        for (const auto& e : c.event == TUNE_ADF ? lower : upper) EXPECT_EQ(e.value, static_cast<uint32_t>(c.value));
        EXPECT_EQ(adf1_live, c.p1);
        EXPECT_EQ(adf2_live, c.p2);
        EXPECT_EQ(adf1_bearing, c.p1 ? 123.25 : b1);
        EXPECT_EQ(adf2_bearing, c.p2 ? 123.25 : b2);
        EXPECT_DOUBLE_EQ(adf1_signal, c.p1 ? 2.0 : s1);
        EXPECT_DOUBLE_EQ(adf2_signal, c.p2 ? 2.0 : s2);
    }
}

TEST_F(DualAdf, RelativeBearingIsBroughtIntoRange) {
    struct Case {
        double host, shown;
    };
    const Case cases[] = {{-10, 350}, {-400, 320}, {-720, 0}, {-360, 0}, {0, 0},
                          {180, 180}, {360, 360}, {400, 40}, {725, 365}};
    adf1_power = 1;
    for (const Case& c : cases) {
        signal(40, c.host);
        run(1);
        EXPECT_EQ(adf1_bearing, c.shown) << c.host;
    }
}

TEST_F(DualAdf, NeedleWandersWithoutASignal) {
    // Ticks 1..4: every integer quotient of the tick counter is 0, so both wander
    // values are ((0 - 0.05) x 0.8 + 0.05 x 0.5) x 0.5 = -0.0075.
    adf1_power = 1;
    adf2_power = 0;
    signal(0.5, 90);  // too weak
    for (int i = 0; i < 4; ++i) {
        run(1);
        EXPECT_NEAR(adf1_bearing, -0.0075 * (i + 1), 1e-12);
        EXPECT_NEAR(adf1_signal, -0.06, 1e-12);
        EXPECT_NEAR(adf_noise2, -0.0075, 1e-12);
    }
    double low = adf1_bearing, high = adf1_bearing;
    for (int i = 0; i < 18 * 600; ++i) {
        const double before = adf1_bearing;
        run(1);
        ASSERT_LE(std::fabs(adf1_bearing - before), 1.0);
        ASSERT_NEAR(adf1_signal, 8 * adf_noise1, 1e-12);
        low = std::min(low, adf1_bearing);
        high = std::max(high, adf1_bearing);
    }
    EXPECT_GT(high - low, 10.0) << "the needle wanders";
}

// With a steady signal a slot lasts 10 updates: capture at the 6th, measurement
// 2 updates later, switch 2 after that. Without a signal it lasts 64 updates and
// the serving compass's lock drops 6 updates before the end.
TEST_F(DualAdf, SharedOperationAlternatesInSlots) {
    struct Case {
        double strength;
        int slot;
        int lock_drops_at;  // update of the slot, 0: the lock holds
    };
    const Case cases[] = {{40, 10, 0}, {0, 64, 58}};  // the silent slots follow the ones with a signal
    adf1_power = adf2_power = 1;
    bed->set_token(T::HEADING, 0);
    signal(40, 45);
    run(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        signal(c.strength, 45);
        while (adf_counter != 0) run(1);  // a slot has just ended
        run(1);
        while (adf_counter != 0) run(1);  // a whole slot under this signal has ended
        const int serving = adf_active;
        ASSERT_EQ(adf_lock[serving], 1) << "locked since the slots with a signal";
        bed->clear_key_events();
        for (int u = 1; u <= c.slot; ++u) {
            run(1);
            int counter = u;  // updates of the slot, or 60.. after the capture at the 6th
            if (c.strength > 1 && u >= 6) counter = adf_period - 4 + (u - 6);
            if (u == c.slot) counter = 0;
            EXPECT_EQ(adf_counter, counter) << u;
            EXPECT_EQ(adf_active, u < c.slot ? serving : 1 - serving) << u;
            EXPECT_EQ(adf_lock[serving], c.lock_drops_at != 0 && u >= c.lock_drops_at ? 0 : 1) << u;
            if (c.strength > 1 && u == 8) {
                EXPECT_EQ(adf_track[serving].updates, 1) << "measured, counting anew";
            }
        }
        run(3 * c.slot);
        const auto events = bed->key_events_with_id(TUNE_ADF);
        ASSERT_EQ(events.size(), 4u);
        for (int gap : frame_gaps(events)) EXPECT_EQ(gap, c.slot);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const int compass = (1 - serving + static_cast<int>(i)) % 2;
            EXPECT_EQ(events[i].value, static_cast<uint32_t>(compass == 0 ? FREQ1 : FREQ2)) << i;
        }
    }
}

TEST_F(DualAdf, MeasurementRatesAreLimited) {
    struct Case {
        double relative;
        double correction, absolute;  // per update
    };
    // The first measurement of compass 1 after start: its needle is still 0 and
    // two updates have passed since the capture.
    const Case cases[] = {
        // a station just left of the nose has an absolute bearing just below 360: a
        // small step back from the previous 0, not most of a turn forwards
        {0.6, 0.3, 0.3}, {4, 2, 0.5}, {30, 5, 0.5}, {-10, -5, -0.5}, {-0.8, -0.4, -0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        reset_navigation_state();
        power(true);
        adf1_power = adf2_power = 1;
        signal(40, c.relative);
        run(8);
        EXPECT_EQ(adf_counter, adf_period - 2);
        EXPECT_NEAR(adf_track[0].correction_rate, c.correction, 1e-12);
        EXPECT_NEAR(adf_track[0].absolute_rate, c.absolute, 1e-12);
    }
}

TEST_F(DualAdf, LockedNeedlesFollowATurnBetweenMeasurements) {
    adf1_power = adf2_power = 1;
    bed->set_token(T::HEADING, 0);
    signal(40, 30);
    run(400);
    ASSERT_EQ(adf_lock[0], 1);
    ASSERT_EQ(adf_lock[1], 1);
    EXPECT_NEAR(adf_needle[0], 30, 0.01);
    EXPECT_NEAR(adf_needle[1], 30, 0.01);
    while (adf_counter != 1) run(1);  // far from the next measurement
    // the aircraft turns 90 degrees right in one update; the station is now 60 left
    bed->set_token(T::HEADING, 90);
    signal(40, 300);
    run(1);
    EXPECT_NEAR(degrees_apart(adf_needle[0], 30), -90, 0.01);
    EXPECT_NEAR(degrees_apart(adf_needle[1], 30), -90, 0.01);
    EXPECT_EQ(adf1_bearing, adf_needle[0]);
    EXPECT_EQ(adf2_bearing, adf_needle[1]);
    EXPECT_EQ(adf1_signal, 2.0);
    run(400);
    EXPECT_NEAR(adf_needle[0], 300, 0.01);
    EXPECT_NEAR(adf_needle[1], 300, 0.01);
}

// The station's absolute bearing crosses north (359.9 to 0.1): the needles step
// forwards by the small difference and never run off the other way.
TEST_F(DualAdf, AbsoluteBearingCrossingNorthKeepsTheNeedlesOnTheStation) {
    adf1_power = adf2_power = 1;
    bed->set_token(T::HEADING, 0);
    signal(40, 359.9);
    run(400);
    ASSERT_EQ(adf_lock[0], 1);
    ASSERT_EQ(adf_lock[1], 1);
    signal(40, 0.1);
    for (int i = 0; i < 60; ++i) {
        run(1);
        SCOPED_TRACE(i);
        EXPECT_LT(std::fabs(degrees_apart(adf_needle[0], 0.1)), 0.5);
        EXPECT_LT(std::fabs(degrees_apart(adf_needle[1], 0.1)), 0.5);
        EXPECT_GE(adf_track[0].absolute_rate, 0.0);
        EXPECT_GE(adf_track[1].absolute_rate, 0.0);
    }
}

TEST_F(DualAdf, SwitchingOneCompassOffReturnsToSingleOperationAtOnce) {
    struct Case {
        int keep;  // compass left on, 0 or 1
        int freq;
    };
    const Case cases[] = {{0, FREQ1}, {1, FREQ2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        adf1_power = adf2_power = 1;
        signal(40, 10);
        run(300);
        while (adf_counter != 3) run(1);  // mid-slot
        const int counter = adf_counter;
        (c.keep == 0 ? adf2_power : adf1_power) = 0;
        signal(40, 200);
        bed->clear_key_events();
        run(1);
        const auto events = bed->key_events_with_id(TUNE_ADF);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].value, static_cast<uint32_t>(c.freq));
        EXPECT_EQ(c.keep == 0 ? adf1_bearing : adf2_bearing, 200.0);
        EXPECT_EQ(adf_counter, counter) << "shared operation keeps its state";
    }
}

// ---------------------------------------------------------------- the built module

class DualAdfModule : public ::testing::Test {
protected:
    void SetUp() override {
        bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1).set_token(T::SIM_RATE, 1);
        bed.place("mainpanel", "NAVGAU_System");
        adf1 = &bed.place("mainpanel", "AZS_ADF_1");
        adf2 = &bed.place("mainpanel", "AZS_ADF_2");
    }
    vkhost::TestBed bed;
    vkhost::GaugeInstance* adf1 = nullptr;
    vkhost::GaugeInstance* adf2 = nullptr;
};

TEST_F(DualAdfModule, BreakersSelectSingleOrSharedOperation) {
    bed.set_token(T::ADF_SIGNAL, 40).set_token(T::ADF_BEARING, 15);
    ASSERT_TRUE(bed.click(*adf1, 5, 5));
    bed.run_frames(20);
    auto events = bed.key_events_with_id(TUNE_ADF);
    ASSERT_EQ(events.size(), 20u);  // compass 1 alone: every update
    for (const auto& e : events) EXPECT_EQ(e.value, static_cast<uint32_t>(FREQ1));

    ASSERT_TRUE(bed.click(*adf2, 5, 5));
    bed.run_frames(15);
    bed.clear_key_events();
    bed.run_frames(100);  // signal on both frequencies: slots of 10 updates
    events = bed.key_events_with_id(TUNE_ADF);
    ASSERT_GE(events.size(), 9u);
    for (int gap : frame_gaps(events)) EXPECT_EQ(gap, 10);
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_NE(events[i].value, events[i - 1].value);

    bed.set_token(T::ADF_SIGNAL, 0);
    bed.run_frames(70);
    bed.clear_key_events();
    bed.run_frames(64 * 4);  // no signal: slots of 64 updates
    events = bed.key_events_with_id(TUNE_ADF);
    ASSERT_GE(events.size(), 3u);
    for (int gap : frame_gaps(events)) EXPECT_EQ(gap, 64);

    ASSERT_TRUE(bed.click(*adf2, 5, 5));  // compass 2 off
    bed.clear_key_events();
    bed.run_frames(10);
    events = bed.key_events_with_id(TUNE_ADF);
    ASSERT_EQ(events.size(), 10u);
    for (const auto& e : events) EXPECT_EQ(e.value, static_cast<uint32_t>(FREQ1));
    EXPECT_EQ(bed.token(vkhost::TOKEN_ADF1_FREQUENCY), FREQ1) << "the host receiver follows";
}

}  // namespace
}  // namespace navbed
