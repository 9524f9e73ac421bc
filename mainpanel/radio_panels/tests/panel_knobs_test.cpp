// Knob areas of the radio panels, clicked as the host would call them, on the
// module variables linked into this program (no host): steps, wrap-arounds and
// stops as tables of clicks and expected values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"
#include "mainpanel/tests/direct_click.h"

namespace {

using mainpanel_test::click;
using mainpanel_test::Keep;

struct Point {
    int x, y;
};

// Clicks a point `times` times.
void press(GAUGEHDR& g, Point p, int times = 1) {
    // ASSERT_TRUE in this void helper returns from press, not from the test, so the calling test
    // goes on and its own EXPECTs then report the unchanged value as well; the streamed
    // coordinates name the point whose hit area was missed.
    for (int i = 0; i < times; ++i) ASSERT_TRUE(click(g, p.x, p.y)) << p.x << "," << p.y;
}

// ---------------------------------------------------------------- RSBN panels

// Knob centres of RSBN_Pult (28 x 28 boxes at the listed corners).
constexpr Point PULT_CHANNEL_DOWN{216, 179}, PULT_CHANNEL_UP{244, 179};
// Manual-frequency knobs: minus and plus 100, then minus and plus 5, all acting on
// rsbn_manual_freq.
constexpr Point PULT_MANUAL_M100{324, 179}, PULT_MANUAL_P100{352, 179}, PULT_MANUAL_M5{380, 179},
    PULT_MANUAL_P5{408, 179};
// Full-panel track knobs stepping rsbn_set_track by 100 or 1, in tenths of a degree as the 3600
// limits below suggest.
constexpr Point PULT_TRACK_M100{324, 59}, PULT_TRACK_P100{352, 59}, PULT_TRACK_M1{380, 59}, PULT_TRACK_P1{408, 59};
// Arc-range knobs adding 100 or 1 to rsbn_set_arc_range.
constexpr Point PULT_ARC_P100{352, 119}, PULT_ARC_P1{408, 119};
constexpr Point PULT_PT_RANGE_P100{57, 179};
constexpr Point PULT_MODE_DOWN{200, 80}, PULT_MODE_UP{250, 80};
// RSBN_Pult_1
constexpr Point P1_UNITS_DOWN{60, 230}, P1_UNITS_UP{100, 230}, P1_TENS_DOWN{60, 90}, P1_TENS_UP{100, 90};
// Track knobs of the pair panel. They drive the same rsbn_set_track as the full panel but wrap
// instead of stopping.
constexpr Point P1_TRACK_M100{350, 220}, P1_TRACK_P100{400, 220}, P1_TRACK_M1{350, 270}, P1_TRACK_P1{400, 270};
// RSBN_Pult_SRP
constexpr Point SRP_RANGE_M100{389, 221}, SRP_RANGE_P100{439, 221}, SRP_RANGE_P1{439, 271};
// Azimuth minus-1 knob; the test below expects it to wrap from 0 to 3599.
constexpr Point SRP_AZIMUTH_M1{232, 271};

class RsbnPanels : public ::testing::Test {
protected:
    Keep<int> k1{rsbn_channel_set}, k2{rsbn_channel_tens}, k3{rsbn_channel_units}, k4{rsbn_channel_lamp},
        k5{rsbn_manual_freq}, k6{rsbn_manual_bcd}, k7{rsbn_mode_set}, k8{rsbn_set_track}, k9{rsbn_set_arc_range},
        k10{rsbn_set_pt_track}, k11{rsbn_set_pt_azimuth}, k12{rsbn_set_pt_range};
    // Gives every test one consistent start. Channel 1 agrees with tens 0 and units 1, and 1390
    // agrees with its BCD word 0x1390. The first row of the channel table relies on this, since
    // one down click must land on channel 0.
    void SetUp() override {
        rsbn_channel_set = 1;
        rsbn_channel_tens = 0;
        rsbn_channel_units = 1;
        rsbn_channel_lamp = 0;
        rsbn_manual_freq = 1390;
        rsbn_manual_bcd = 0x1390;
        rsbn_mode_set = 0;
        rsbn_set_track = rsbn_set_arc_range = rsbn_set_pt_track = rsbn_set_pt_azimuth = rsbn_set_pt_range = 0;
    }
};

TEST_F(RsbnPanels, FullPanelChannelCountsThroughBothDigits) {
    struct Step {
        Point knob;
        int channel, tens, units, lamp;
    };
    // Rows run in order, and each press starts from the state the row before it left. Only the
    // channel knob can wrap from 0 to 49; at 49 the up knob stops.
    const Step steps[] = {
        {PULT_CHANNEL_DOWN, 0, 0, 0, -1},   // channel 0: manual frequency, indicator dark
        {PULT_CHANNEL_DOWN, 49, 4, 9, 0},   // down from 0 comes round to 49
        {PULT_CHANNEL_UP, 49, 4, 9, 0},     // up from 49 stays
        {PULT_CHANNEL_DOWN, 48, 4, 8, 0},
        {PULT_CHANNEL_UP, 49, 4, 9, 0},
        {PULT_CHANNEL_UP, 49, 4, 9, 0},
    };
    for (const Step& s : steps) {
        press(gauge_RSBN_Pult, s.knob);
        EXPECT_EQ(rsbn_channel_set, s.channel);
        EXPECT_EQ(rsbn_channel_tens, s.tens);
        EXPECT_EQ(rsbn_channel_units, s.units);
        EXPECT_EQ(rsbn_channel_lamp, s.lamp);
    }
    // The three channel variables are set together, so units 9 with one up click must carry to 10
    // rather than wrap.
    rsbn_channel_set = 9;
    rsbn_channel_tens = 0;
    rsbn_channel_units = 9;
    press(gauge_RSBN_Pult, PULT_CHANNEL_UP);
    EXPECT_EQ(rsbn_channel_set, 10) << "units carry into the tens";
}

// The channel 77 is outside 0..49, and the units -3 do not fit it. One up click is expected to
// rebuild tens and units from the channel held at 49, not from the stale digits.
TEST_F(RsbnPanels, ChannelDigitsFromARouteFileOutsideTheKnobsAreTakenFromTheChannel) {
    rsbn_channel_set = 77;  // as a route file may leave them
    rsbn_channel_tens = 7;
    rsbn_channel_units = -3;
    press(gauge_RSBN_Pult, PULT_CHANNEL_UP);
    EXPECT_EQ(rsbn_channel_set, 49);
    EXPECT_EQ(rsbn_channel_tens, 4);
    EXPECT_EQ(rsbn_channel_units, 9);
}

// Each digit knob stops at its own end. From tens 4, five down clicks reach 0 and the fifth is
// absorbed. Ten units-down clicks from 9 reach 0, which turns the lamp dark (-1). Two up clicks
// give channel 2 with the lamp back at 0.
TEST_F(RsbnPanels, PairChannelKnobsStopAtTheirEnds) {
    rsbn_channel_set = 49;
    rsbn_channel_tens = 4;
    rsbn_channel_units = 9;
    press(gauge_RSBN_Pult_1, P1_UNITS_UP);
    EXPECT_EQ(rsbn_channel_units, 9);
    press(gauge_RSBN_Pult_1, P1_TENS_UP);
    EXPECT_EQ(rsbn_channel_tens, 4);
    press(gauge_RSBN_Pult_1, P1_TENS_DOWN, 5);
    EXPECT_EQ(rsbn_channel_tens, 0);
    press(gauge_RSBN_Pult_1, P1_UNITS_DOWN, 10);
    EXPECT_EQ(rsbn_channel_set, 0);
    EXPECT_EQ(rsbn_channel_lamp, -1);
    press(gauge_RSBN_Pult_1, P1_UNITS_UP, 2);
    EXPECT_EQ(rsbn_channel_set, 2);
    EXPECT_EQ(rsbn_channel_lamp, 0);
}

// Each row resets the frequency, so rows do not depend on one another. A step that would leave
// 800..1795 is refused, not clamped: 899 - 100 = 799 stays at 899, while 900 - 100 = 800 is taken.
// The BCD word must already match after the same click.
TEST_F(RsbnPanels, ManualFrequencyStopsAtItsEndsAndItsWordFollowsAtOnce) {
    struct Step {
        int start;
        Point knob;
        int expected;
    };
    const Step steps[] = {
        {1790, PULT_MANUAL_P5, 1795},  {1795, PULT_MANUAL_P5, 1795},  {805, PULT_MANUAL_M5, 800},
        {800, PULT_MANUAL_M5, 800},    {900, PULT_MANUAL_M100, 800},  {899, PULT_MANUAL_M100, 899},
        {1695, PULT_MANUAL_P100, 1795}, {1696, PULT_MANUAL_P100, 1696}, {1234, PULT_MANUAL_P5, 1239},
    };
    for (const Step& s : steps) {
        rsbn_manual_freq = s.start;
        press(gauge_RSBN_Pult, s.knob);
        EXPECT_EQ(rsbn_manual_freq, s.expected) << s.start;
        const int f = s.expected;
        // Packs the four decimal digits into nibbles, so 1239 becomes 1<<12 | 2<<8 | 3<<4 | 9 =
        // 0x1239.
        const int bcd = (f / 1000 % 10) << 12 | (f / 100 % 10) << 8 | (f / 10 % 10) << 4 | (f % 10);
        EXPECT_EQ(rsbn_manual_bcd, bcd) << s.start;
    }
}

// The full panel refuses any step past 0 or 3600, so 3550 + 100 stays put while 3500 + 100 gives
// 3600. The pair panel wraps inside 1..3600 with 3600 kept: 3550 + 100 gives 50, and 0 - 1 gives
// 3599. A start of 40000 plus 1 gives 40001 - 11 x 3600 = 401.
TEST_F(RsbnPanels, TrackStopsOnTheFullPanelAndWrapsOnThePair) {
    struct Step {
        GAUGEHDR* gauge;
        int start;
        Point knob;
        int expected;
    };
    const Step steps[] = {
        {&gauge_RSBN_Pult, 3550, PULT_TRACK_P100, 3550},   // 3550 is not below 3501
        {&gauge_RSBN_Pult, 3500, PULT_TRACK_P100, 3600},
        {&gauge_RSBN_Pult, 3600, PULT_TRACK_P1, 3600},
        {&gauge_RSBN_Pult, 50, PULT_TRACK_M100, 50},
        {&gauge_RSBN_Pult, 0, PULT_TRACK_M1, 0},
        {&gauge_RSBN_Pult_1, 3550, P1_TRACK_P100, 50},
        {&gauge_RSBN_Pult_1, 3600, P1_TRACK_P1, 1},
        {&gauge_RSBN_Pult_1, 50, P1_TRACK_M100, 3550},
        {&gauge_RSBN_Pult_1, 0, P1_TRACK_M1, 3599},
        {&gauge_RSBN_Pult_1, 3599, P1_TRACK_P1, 3600},      // 3600 itself stays
        {&gauge_RSBN_Pult_1, 40000, P1_TRACK_P1, 401},      // a route file's value comes back into range
    };
    for (const Step& s : steps) {
        rsbn_set_track = s.start;
        press(*s.gauge, s.knob);
        EXPECT_EQ(rsbn_set_track, s.expected) << s.gauge->gauge_name << " from " << s.start;
    }
}

// The full panel refuses the arc step 4950 + 100. Of the 60 single clicks, 50 reach 5000 and the
// last 10 are absorbed. The point-range limit is 5000 on the full panel and 9000 on SRP. On SRP,
// 8950 + 100 and 50 - 100 are clamped to 9000 and 0 rather than refused. Azimuth wraps from 0 to
// 3599.
TEST_F(RsbnPanels, RangesStopAtTheirPanelsLimits) {
    rsbn_set_arc_range = 4950;
    press(gauge_RSBN_Pult, PULT_ARC_P100);
    EXPECT_EQ(rsbn_set_arc_range, 4950);  // not below 4901
    press(gauge_RSBN_Pult, PULT_ARC_P1, 60);
    EXPECT_EQ(rsbn_set_arc_range, 5000);
    rsbn_set_pt_range = 4900;
    press(gauge_RSBN_Pult, PULT_PT_RANGE_P100);
    EXPECT_EQ(rsbn_set_pt_range, 5000);
    press(gauge_RSBN_Pult, PULT_PT_RANGE_P100);
    EXPECT_EQ(rsbn_set_pt_range, 5000);
    rsbn_set_pt_range = 8950;
    press(gauge_RSBN_Pult_SRP, SRP_RANGE_P100);
    EXPECT_EQ(rsbn_set_pt_range, 9000);
    press(gauge_RSBN_Pult_SRP, SRP_RANGE_P1);
    EXPECT_EQ(rsbn_set_pt_range, 9000);
    rsbn_set_pt_range = 50;
    press(gauge_RSBN_Pult_SRP, SRP_RANGE_M100);
    EXPECT_EQ(rsbn_set_pt_range, 0);
    rsbn_set_pt_azimuth = 0;
    press(gauge_RSBN_Pult_SRP, SRP_AZIMUTH_M1);
    EXPECT_EQ(rsbn_set_pt_azimuth, 3599);
}

// The mode switch runs from 0 to 6. A down click at 0 and the last two of eight up clicks change
// nothing.
TEST_F(RsbnPanels, ModeSwitchStopsAtOffAndLanding) {
    press(gauge_RSBN_Pult, PULT_MODE_DOWN);
    EXPECT_EQ(rsbn_mode_set, 0);
    press(gauge_RSBN_Pult, PULT_MODE_UP, 8);
    EXPECT_EQ(rsbn_mode_set, 6);
}

// ---------------------------------------------------------------- KURS-MP and NAV frequencies

TEST(NavFrequencies, KursMpPanelAndNavPanelsStepTheSameFrequency) {
    Keep<int> k1(nav1_freq_set), k2(nav2_freq_set);
    struct Step {
        GAUGEHDR* gauge;
        int start;
        Point knob;
        int expected;
    };
    // KURS_MP receiver-1 knobs: (55,45) is -100, (83,45) is +100, (111,45) is -5 and (139,45) is
    // +5; 850 - 100 is refused. On NAV1 the row at y 100 is up and the row at y 210 is down, with
    // x 186 for megahertz and x 230 for the hundredths part. The hundredths part stays within
    // 0..95 and never carries into the megahertz, so 995 stays at 995.
    const Step steps[] = {
        // KURS_MP_Pult, receiver 1 knobs
        {&gauge_KURS_MP_Pult, 1790, {139, 45}, 1795}, {&gauge_KURS_MP_Pult, 1795, {139, 45}, 1795},
        {&gauge_KURS_MP_Pult, 900, {55, 45}, 800},    {&gauge_KURS_MP_Pult, 850, {55, 45}, 850},
        {&gauge_KURS_MP_Pult, 1695, {83, 45}, 1795},  {&gauge_KURS_MP_Pult, 805, {111, 45}, 800},
        // NAV1_Pult: megahertz and hundredths step apart and never carry
        {&gauge_NAV1_Pult, 1795, {230, 100}, 1795},   // 95 is not below 95
        {&gauge_NAV1_Pult, 1795, {186, 100}, 1795},   // 1700 is not below 1700
        {&gauge_NAV1_Pult, 1695, {186, 100}, 1795},
        {&gauge_NAV1_Pult, 805, {230, 210}, 800},
        {&gauge_NAV1_Pult, 800, {230, 210}, 800},     // 0 is not above 4
        {&gauge_NAV1_Pult, 800, {186, 210}, 800},
        {&gauge_NAV1_Pult, 995, {230, 100}, 995},
        {&gauge_NAV1_Pult, 990, {230, 100}, 995},
    };
    for (const Step& s : steps) {
        nav1_freq_set = s.start;
        press(*s.gauge, s.knob);
        EXPECT_EQ(nav1_freq_set, s.expected) << s.gauge->gauge_name << " from " << s.start;
    }
    // The NAV2 megahertz knob turns 1100 into 1200, then KURS_MP's receiver-2 +5 knob gives 1205.
    // This shows both panels step the one nav2_freq_set.
    nav2_freq_set = 1100;
    press(gauge_NAV2_Pult, {186, 100});
    press(gauge_KURS_MP_Pult, {139, 122});
    EXPECT_EQ(nav2_freq_set, 1205);
}

// ---------------------------------------------------------------- NAS-1

TEST(NasMapAngle, StepsWrapOnceRoundTheCircle) {
    Keep<double> k(nas_map_angle);
    struct Step {
        double start;
        Point knob;
        double expected;
    };
    // Knobs at x 60, 98, 133 and 170 step by -5, -0.25, +0.25 and +5. For example, 0.1 - 0.25 =
    // -0.15 shows as 359.85, and 358 + 5 = 363 shows as 3. The start of 1e9 is expected back
    // inside 0..360 at its fmod value.
    const Step steps[] = {
        {0.1, {98, 100}, 359.85},  {359.9, {133, 100}, 0.15}, {10.0, {60, 100}, 5.0},
        {358.0, {170, 100}, 3.0},  {1.0e9, {133, 100}, std::fmod(1.0e9 - 360.0 + 0.25, 360.0)},
    };
    for (const Step& s : steps) {
        nas_map_angle = s.start;
        press(gauge_NAS_1_Ugol_Karty, s.knob);
        EXPECT_NEAR(nas_map_angle, s.expected, 1e-6) << s.start;
        EXPECT_GE(nas_map_angle, 0.0);
        EXPECT_LE(nas_map_angle, 360.0);
    }
}

TEST(NasCounters, KnobsStepSetAndResetTheirCounters) {
    Keep<double> k1(nas_s), k2(nas_z), k3(nas_s2), k4(nas_z2), k5(nas_lbu);
    nas_s = nas_z = nas_s2 = nas_z2 = nas_lbu = 0.0;
    press(gauge_NAS_1_S_koordinat, {300, 200});  // -1000
    press(gauge_NAS_1_S_koordinat, {300, 170});  // -10
    EXPECT_DOUBLE_EQ(nas_s, -1010.0) << "counters may be driven negative";
    press(gauge_NAS_1_V_koordinat, {300, 110}, 3);  // +1000 x 3
    press(gauge_NAS_1_V_koordinat, {300, 140});     // +10
    EXPECT_DOUBLE_EQ(nas_z, 3010.0);
    // This point on the V panel zeroes only nas_z; the earlier nas_s of -1010 must survive it.
    press(gauge_NAS_1_V_koordinat, {160, 160});
    EXPECT_DOUBLE_EQ(nas_z, 0.0);
    EXPECT_DOUBLE_EQ(nas_s, -1010.0);
    // One panel carries both second counters: two +10000 clicks on s2, then a -10000 click on z2.
    press(gauge_NAS_1_S_V_koordinat, {300, 120}, 2);  // s2 +10000
    press(gauge_NAS_1_S_V_koordinat, {20, 200});      // z2 -10000
    EXPECT_DOUBLE_EQ(nas_s2, 20000.0);
    EXPECT_DOUBLE_EQ(nas_z2, -10000.0);
    press(gauge_NAS_1_S_V_koordinat, {190, 130});  // reset s2
    EXPECT_DOUBLE_EQ(nas_s2, 0.0);
    EXPECT_DOUBLE_EQ(nas_z2, -10000.0);
    press(gauge_NAS_1_LBU, {190, 180});  // +500
    press(gauge_NAS_1_LBU, {150, 210});  // -10
    EXPECT_DOUBLE_EQ(nas_lbu, 490.0);
    // This point resets the LBU counter to 0 from 490.
    press(gauge_NAS_1_LBU, {110, 90});
    EXPECT_DOUBLE_EQ(nas_lbu, 0.0);
}

// The press couples only from the uncoupled state with heading hold on, hold count 0 and the turn
// released. A press while coupled always uncouples, and any other case leaves the switch at 0.
TEST(NasLbuSwitch, CouplesOnlyWhileTheAutopilotHoldsHeadingWithoutATurn) {
    Keep<int> k1(nas_lbu_on), k2(ap_heading_on), k3(ap_turn_hold_count), k4(ap_turn_released);
    struct Case {
        int lbu_on, heading_on, hold, released, expected;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 1}, {1, 1, 0, 1, 0},  // a second press uncouples
        {0, 0, 0, 1, 0}, {0, 1, 3, 1, 0},  // no heading hold; a turn is being held off
        {0, 1, 0, 0, 0},                   // a turn is under way
    };
    for (const Case& c : cases) {
        nas_lbu_on = c.lbu_on;
        ap_heading_on = c.heading_on;
        ap_turn_hold_count = c.hold;
        ap_turn_released = c.released;
        press(gauge_NAS_1_LBU, {55, 185});
        EXPECT_EQ(nas_lbu_on, c.expected) << c.lbu_on << c.heading_on << c.hold << c.released;
    }
}

// ---------------------------------------------------------------- headings and courses

TEST(HeadingKnobs, CoursesAndDeclinationStepWrapAndStop) {
    Keep<double> k1(gpk_course_set), k2(kppm_set_course), k3(magvar_set);
    struct Step {
        GAUGEHDR* gauge;
        double* value;
        double start;
        Point knob;
        double expected;
    };
    // The GPK and KPPM knobs step by 1 within 1..360, keeping 360: 359 + 1 gives 360, 360 + 1
    // gives 1, and 0 - 1 gives 359. USH declination steps by 0.5 and is clamped at plus or minus
    // 50, so 49.8 + 0.5 = 50.3 shows 50.
    const Step steps[] = {
        {&gauge_GPK52_IND, &gpk_course_set, 359, {15, 260}, 360},   // only values above 360 wrap
        {&gauge_GPK52_IND, &gpk_course_set, 360, {15, 260}, 1},
        {&gauge_GPK52_IND, &gpk_course_set, 0, {45, 260}, 359},
        {&gauge_RSBN_KPPM, &kppm_set_course, 359, {165, 170}, 360},
        {&gauge_RSBN_KPPM, &kppm_set_course, 360, {165, 170}, 1},
        {&gauge_RSBN_KPPM, &kppm_set_course, 0, {180, 170}, 359},
        {&gauge_USH, &magvar_set, 49.8, {490, 520}, 50},
        {&gauge_USH, &magvar_set, 50, {490, 520}, 50},
        {&gauge_USH, &magvar_set, -49.8, {440, 520}, -50},
        {&gauge_USH, &magvar_set, 10, {440, 520}, 9.5},
    };
    for (const Step& s : steps) {
        *s.value = s.start;
        press(*s.gauge, s.knob);
        EXPECT_NEAR(*s.value, s.expected, 1e-9) << s.gauge->gauge_name << " from " << s.start;
    }
}

// gpk_switch and dc_power stay on throughout, so the test varies only AC power. Without AC power,
// a +2 click moves the knob picture but not the correction. With AC power, -2 from 0 wraps to 358
// and sets the autopilot hold count to 5. Four +0.25 clicks then give 359.
TEST(GpkCorrection, KnobMovesTheHeadingOnlyWithPowerAndHoldsTheAutopilotOff) {
    Keep<double> k1(gpk_correction);
    Keep<int> k2(gpk_knob), k3(gpk_switch), k4(ac_power), k5(dc_power), k6(ap_turn_hold_count);
    gpk_correction = 0.0;
    gpk_switch = 1;
    dc_power = 1;
    ac_power = 0;
    ap_turn_hold_count = 0;
    press(gauge_GPK52_PULT, {135, 120});  // +2
    EXPECT_EQ(gpk_knob, 2) << "the knob picture moves";
    EXPECT_DOUBLE_EQ(gpk_correction, 0.0) << "without AC power the heading does not";
    EXPECT_EQ(ap_turn_hold_count, 0);
    ac_power = 1;
    press(gauge_GPK52_PULT, {30, 120});  // -2
    EXPECT_EQ(gpk_knob, -2);
    EXPECT_DOUBLE_EQ(gpk_correction, 358.0);
    EXPECT_EQ(ap_turn_hold_count, 5);
    press(gauge_GPK52_PULT, {100, 120}, 4);  // +0.25 x 4
    EXPECT_DOUBLE_EQ(gpk_correction, 359.0);
}

// Three clicks from 89 or from 1 each cross an end, and the extra clicks are absorbed at 90 or 0.
TEST(GpkLatitude, CorrectorStopsAtZeroAndNinety) {
    Keep<double> k(gpk_latitude_set);
    gpk_latitude_set = 89;
    press(gauge_GPK52_PULT, {240, 130}, 3);
    EXPECT_DOUBLE_EQ(gpk_latitude_set, 90);
    gpk_latitude_set = 1;
    press(gauge_GPK52_PULT, {290, 130}, 3);
    EXPECT_DOUBLE_EQ(gpk_latitude_set, 0);
}

// ---------------------------------------------------------------- ARK dual indicator

TEST(TwoAdfIndicator, QuarterTurnKnobKeepsTheNeedleInsideOneTurn) {
    Keep<double> k(adf_needle[0]);
    adf_needle[0] = 300.0;
    std::vector<double> seen;
    // Each press adds 90 and wraps, so 300 becomes 30 rather than 390, and the needle cycles 30,
    // 120, 210, 300.
    for (int i = 0; i < 9; ++i) {
        press(gauge_Two_ADF_IND, {20, 20});
        seen.push_back(adf_needle[0]);
    }
    const std::vector<double> expected = {30, 120, 210, 300, 30, 120, 210, 300, 30};
    EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------- DME selector

TEST(DmeSelector, TogglesTheSourceReceiver) {
    // dme_source is a double that takes only 0 and 1 here, and each press flips it.
    Keep<double> k(dme_source);
    dme_source = 0.0;
    press(gauge_DME_1_2_Key, {30, 15});
    EXPECT_EQ(dme_source, 1.0);
    press(gauge_DME_1_2_Key, {30, 15});
    EXPECT_EQ(dme_source, 0.0);
}

}  // namespace
