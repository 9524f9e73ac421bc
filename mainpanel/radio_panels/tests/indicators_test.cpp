// Indicators and selectors of the radio panels on the test bed's host, with the
// navigation core's outputs set by the test: what the elements show, the KPPM
// source selector's table and window switching, flags, lamps and read-outs.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/radio_panels/tests/radio_bed.h"

namespace radiobed {
namespace {

namespace T = sim_tokens;

// Only key events with these two ids are collected from the bed in the small-selector test; any
// other event a click sends is ignored there.
constexpr uint32_t WINDOW_OPEN = sim_events::PANEL_WINDOW_OPEN;
constexpr uint32_t WINDOW_CLOSE = sim_events::PANEL_WINDOW_CLOSE;

// ---------------------------------------------------------------- KPPM source selector

// Element order of KPPM_Key and KPPM_Key_mini: face, needle shadow, needle, lamps.
constexpr int SELECTOR_NEEDLE = 2;

// Empty fixture: placing gauges, clicking, running updates and reading element state all come from
// RadioBedTest.
class KppmSelector : public RadioBedTest {};

// Starts at position 0 and clicks up once per row, so table[p] holds the expected state at
// position p before the next click.
TEST_F(KppmSelector, EachPositionFeedsItsReceiverAndAssignsReceiverTwo) {
    auto& key = place(gauge_KPPM_Key);
    rsbn_power_sw = 1;
    kursmp_power_sw = 1;
    // Each source gets its own deviations (RSBN 11/12, KURS-MP 1 21/22, KURS-MP 2 41/42), so the
    // expected kppm_dev_lat and kppm_dev_vert name the receiver that feeds the KPPM.
    nav1_kursmp_ok = nav2_kursmp_ok = nav2_rsbn_ok = 1;
    rsbn_dev_lat = 11;
    rsbn_dev_vert = 12;
    kursmp1_loc_dev = 21;
    kursmp1_gs_dev = 22;
    kursmp2_loc_dev = 41;
    kursmp2_gs_dev = 42;
    struct Row {
        double needle;
        int rsbn_sel, k1_sel, k2_sel, rsbn_on_, kursmp2_on_;
        double dev_lat, dev_vert;
    };
    // Positions 0-1 select the RSBN, 2-3 KURS-MP 1 and 4 KURS-MP 2, with the needle 22.5 degrees
    // apart from -45. Receiver 2 passes from the RSBN to KURS-MP 2 at position 3, although that
    // position still shows KURS-MP 1's deviations.
    const Row table[] = {
        {-45, 1, 0, 0, 1, 0, 11, 12}, {-22.5, 1, 0, 0, 1, 0, 11, 12}, {0, 0, 1, 0, 1, 0, 21, 22},
        {22.5, 0, 1, 0, 0, 1, 21, 22}, {45, 0, 0, 1, 0, 1, 41, 42},
    };
    // One update first, so position 0's outputs exist before the first row is checked.
    run();
    for (int p = 0; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const Row& r = table[p];
        EXPECT_EQ(state(key, SELECTOR_NEEDLE).angle, r.needle);
        EXPECT_EQ(kppm_rsbn_sel, r.rsbn_sel);
        EXPECT_EQ(kppm_kursmp1_sel, r.k1_sel);
        EXPECT_EQ(kppm_kursmp2_sel, r.k2_sel);
        EXPECT_EQ(rsbn_on, r.rsbn_on_);
        EXPECT_EQ(kursmp2_on, r.kursmp2_on_);
        EXPECT_EQ(kppm_dev_lat, r.dev_lat);
        EXPECT_EQ(kppm_dev_vert, r.dev_vert);
        ASSERT_TRUE(click(key, 149, 210));  // up
        // Several updates after each click, so the next row sees the settled needle and outputs.
        run(10);
    }
    // The loop clicked up five times from 0, one more than needed to reach 4, so the last click
    // tests the upper stop.
    EXPECT_EQ(kppm_selector, 4) << "stops at 4";
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(click(key, 109, 210));  // down
    EXPECT_EQ(kppm_selector, 0) << "stops at 0";
    // No click here: a plain update recomputes rsbn_on from the breaker state, so the breaker
    // alone turning off releases receiver 2.
    rsbn_power_sw = 0;
    run();
    EXPECT_EQ(rsbn_on, 0) << "the RSBN takes receiver 2 only with its breaker on";
}

// Three up clicks put the selector on position 3, where KURS-MP 2 holds receiver 2.
TEST_F(KppmSelector, BreakerOnDoesNotTakeReceiverTwoFromKursMpOnPositionThree) {
    auto& key = place(gauge_KPPM_Key);
    auto& azs_rsbn = place(gauge_AZS_RSBN);
    kursmp_power_sw = 1;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(key, 149, 210));
    run();
    // The breaker click flips rsbn_power_sw from 0 to 1, but azs_rsbn_click gives rsbn_on = 1 *
    // (kursmp2_on == 0), which is 0 here.
    ASSERT_TRUE(click(azs_rsbn, 8, 17));
    run();
    EXPECT_EQ(rsbn_power_sw, 1);
    EXPECT_EQ(rsbn_on, 0);
    EXPECT_EQ(kursmp2_on, 1);
}

// Positions 1 and 3 must send the first event list and positions 2 and 4 the second, in exactly
// that order, because the vectors are compared whole. This holds whether the selector steps up or
// down.
TEST_F(KppmSelector, SmallSelectorSwitchesThePanelLayout) {
    auto& mini = place(gauge_KPPM_Key_mini);
    using Events = std::vector<std::pair<uint32_t, uint32_t>>;
    const Events rsbn_layout = {
        {WINDOW_OPEN, 12700}, {WINDOW_CLOSE, 12600}, {WINDOW_CLOSE, 11700}, {WINDOW_CLOSE, 11800}};
    const Events standard_layout = {{WINDOW_CLOSE, 12700}, {WINDOW_OPEN, 12600}};
    struct Step {
        int x;  // 149 up, 109 down
        int position;
        const Events* events;
    };
    const Step steps[] = {
        {149, 1, &rsbn_layout}, {149, 2, &standard_layout}, {149, 3, &rsbn_layout},
        {149, 4, &standard_layout}, {109, 3, &rsbn_layout}, {109, 2, &standard_layout},
    };
    for (const Step& s : steps) {
        // Cleared before each click, so seen holds only the events of this step.
        bed->clear_key_events();
        ASSERT_TRUE(click(mini, s.x, 110));
        EXPECT_EQ(kppm_selector, s.position);
        Events seen;
        for (const auto& k : bed->key_events()) {
            if (k.id == WINDOW_OPEN || k.id == WINDOW_CLOSE) seen.emplace_back(k.id, k.value);
        }
        EXPECT_EQ(seen, *s.events) << "position " << s.position;
    }
}

// ---------------------------------------------------------------- RSBN_KPPM

// Element order of RSBN_KPPM: face, glide flag, course flag, vertical bar,
// sensitive bar, normal bar, card, pointer, glass.
constexpr int KPPM_GLIDE_FLAG = 1, KPPM_COURSE_FLAG = 2, KPPM_VERTICAL = 3, KPPM_SENSITIVE = 4, KPPM_NORMAL = 5,
              KPPM_CARD = 6, KPPM_POINTER = 7;

// Empty fixture, as for KppmSelector.
class Kppm : public RadioBedTest {};

// KURS-MP 1 is valid from the start, yet both flags show (image 0) at position 0 because the
// selected RSBN is not valid. After two up clicks to position 2 both flags hide. Clearing only
// nav1_gs_flag brings back only the glide flag.
TEST_F(Kppm, FlagsHideOnlyForTheSelectedValidReceiver) {
    auto& kppm = place(gauge_RSBN_KPPM);
    auto& key = place(gauge_KPPM_Key);
    dc_power = 1;
    kursmp_power_sw = 1;
    kursmp1_on = 1;
    nav1_loc_flag = 1;
    nav1_gs_flag = 1;
    nav1_kursmp_ok = 1;
    run();
    EXPECT_EQ(state(kppm, KPPM_COURSE_FLAG).image, 0) << "position 0: RSBN selected, not valid";
    EXPECT_EQ(state(kppm, KPPM_GLIDE_FLAG).image, 0);
    ASSERT_TRUE(click(key, 149, 210));
    ASSERT_TRUE(click(key, 149, 210));
    run();
    EXPECT_EQ(state(kppm, KPPM_COURSE_FLAG).image, -1) << "position 2: KURS-MP 1 valid";
    EXPECT_EQ(state(kppm, KPPM_GLIDE_FLAG).image, -1);
    nav1_gs_flag = 0;
    run();
    EXPECT_EQ(state(kppm, KPPM_COURSE_FLAG).image, -1);
    EXPECT_EQ(state(kppm, KPPM_GLIDE_FLAG).image, 0) << "no glide slope";
}

// No selector is placed here. Bars are held at ±100: -250 gives -100 and 300 gives 100. In fine
// mode the sensitive bar shows five times the deviation (12 gives 60, -30 gives -150, held at
// -100). The sensitive value in rows with fine 0 is never checked.
TEST_F(Kppm, BarsFollowTheSelectedReceiverAndStayOnTheDial) {
    auto& kppm = place(gauge_RSBN_KPPM);
    nav2_rsbn_ok = 1;
    struct Case {
        double lat, vert;
        int fine;
        double normal, sensitive, vertical;
        bool sensitive_shown;
    };
    const Case cases[] = {
        {30, -40, 0, 30, 100, -40, false},  {-250, 300, 0, -100, -100, 100, false},
        {12, 0, 1, 12, 60, 0, true},        {-30, 0, 1, -30, -100, 0, true},
    };
    for (const Case& c : cases) {
        rsbn_dev_lat = c.lat;
        rsbn_dev_vert = c.vert;
        kppm_fine = c.fine;
        run();
        SCOPED_TRACE(c.lat);
        EXPECT_EQ(kppm_dev_lat, c.lat) << "the KPPM takes the deviation itself, selector drawn or not";
        EXPECT_EQ(state(kppm, KPPM_VERTICAL).value_y, c.vertical);
        EXPECT_EQ(hidden(kppm, KPPM_SENSITIVE), !c.sensitive_shown);
        EXPECT_EQ(hidden(kppm, KPPM_NORMAL), c.sensitive_shown);
        if (c.sensitive_shown)
            EXPECT_EQ(state(kppm, KPPM_SENSITIVE).value_x, c.sensitive);
        else
            EXPECT_EQ(state(kppm, KPPM_NORMAL).value_x, c.normal);
    }
    // kppm_fine is still 1 from the last case, so the landing flag alone hides the sensitive bar.
    rsbn_landing = 1;  // landing: the sensitive bar is never used
    run();
    EXPECT_TRUE(hidden(kppm, KPPM_SENSITIVE));
}

// The card's -90 is minus the 90-degree set course. Its value_r is the same angle as a positive
// quarter turn in radians.
TEST_F(Kppm, CardTurnsCounterClockwiseAndThePointerShowsTheHeadingAgainstTheCourse) {
    auto& kppm = place(gauge_RSBN_KPPM);
    kppm_set_course = 90;
    true_heading = 100;
    run();
    EXPECT_NEAR(state(kppm, KPPM_CARD).angle, -90.0, 1e-9) << "radians to the host, turned back to degrees";
    EXPECT_NEAR(state(kppm, KPPM_CARD).value_r, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(state(kppm, KPPM_POINTER).angle, 280.0, 1e-9);  // 10 degrees right of the course mark
}

// ---------------------------------------------------------------- RSBN counters and lamps

class RsbnIndicators : public RadioBedTest {};

// Both flags hide (-1) only when dc_power, the switch, rsbn_on and validity are all 1; a single 0
// shows them. Element 1 is drum 3 and element 4 is drum 0.
TEST_F(RsbnIndicators, CounterFlagsShowUnlessTheValueIsLive) {
    auto& dalnomer = place(gauge_Dalnomer);
    auto& azimut = place(gauge_Azimut);
    constexpr int FLAG = 5;  // face, four drums, flag
    struct Case {
        int dc, sw, on, valid;
        int flag;
    };
    const Case cases[] = {
        {1, 1, 1, 1, -1}, {0, 1, 1, 1, 0}, {1, 0, 1, 1, 0}, {1, 1, 1, 0, 0},
        {1, 1, 0, 1, 0},  // receiver 2 taken by KURS-MP: the frozen counter is flagged
    };
    for (const Case& c : cases) {
        dc_power = c.dc;
        rsbn_power_sw = c.sw;
        rsbn_on = c.on;
        rsbn_range_valid = rsbn_az_valid = c.valid;
        run();
        EXPECT_EQ(state(dalnomer, FLAG).image, c.flag) << c.dc << c.sw << c.on << c.valid;
        EXPECT_EQ(state(azimut, FLAG).image, c.flag) << c.dc << c.sw << c.on << c.valid;
    }
    rsbn_az_drum3 = 300;
    rsbn_az_drum0 = 450;
    run();
    EXPECT_EQ(state(azimut, 1).value_y, 300);
    EXPECT_EQ(state(azimut, 4).value_y, 450);
}

// Trace of rsbn_lamp_callback from blink 0, count 0: updates 1-12 raise the count to 12 and stay
// dark. Update 13 exceeds 12, flips the lamp on and resets the count, so it is lit for 13-25, dark
// for 26-38 and lit for 39-51, and update 52 is dark. The flip shows in the same update because
// the callback acts on the pre-update service.
TEST_F(RsbnIndicators, TrackLampBlinksWithAPeriodOf26Updates) {
    auto& lamp = place(gauge_RSBN_Lamp);
    dc_power = rsbn_on = rsbn_range_valid = rsbn_az_valid = 1;
    rsbn_track_lamp = rsbn_range_lamp = 1;
    std::string seen;
    for (int i = 0; i < 52; ++i) {
        run();
        seen += state(lamp, 2).image == 0 ? '*' : '.';
        EXPECT_EQ(state(lamp, 1).image, 0) << "range lamp steady";
    }
    EXPECT_EQ(seen, std::string(12, '.') + std::string(13, '*') + std::string(13, '.') + std::string(13, '*') + ".");
}

// With the range valid and the azimuth not, only lamp 2 lights. Dropping rsbn_on lights the range
// lamp as well. With dc_power 0 the product rsbn_power_sw * dc_power is 0, so both go dark.
TEST_F(RsbnIndicators, ErrorLampsLightForThePoweredRsbnWithoutReception) {
    auto& lamp = place(gauge_RSBN_Error_Lamp);
    dc_power = rsbn_power_sw = 1;
    rsbn_on = 1;
    rsbn_range_valid = 1;
    rsbn_az_valid = 0;
    run();
    EXPECT_EQ(state(lamp, 1).image, -1);
    EXPECT_EQ(state(lamp, 2).image, 0);
    rsbn_on = 0;
    run();
    EXPECT_EQ(state(lamp, 1).image, 0);
    dc_power = 0;
    run();
    EXPECT_EQ(state(lamp, 1).image, -1);
    EXPECT_EQ(state(lamp, 2).image, -1);
}

// ---------------------------------------------------------------- NAS-1

class NasIndicators : public RadioBedTest {};

// Element 1 + i shows drum i of the case. 99950 checks drums caught between digits.
TEST_F(NasIndicators, SpeedDrumsRollAndDriftNeedleStopsAtItsScaleEnd) {
    auto& g = place(gauge_NAS_1_skor_snos);
    struct Case {
        int speed_x100;
        int drums[4];
    };
    const Case cases[] = {
        {123456, {456, 300, 200, 100}},
        {99950, {950, 950, 950, 50}},  // 999.50 km/h: each drum rolling into its next digit
        {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        nas_speed_x100 = c.speed_x100;
        run();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(state(g, 1 + i).value_y, c.drums[i]) << c.speed_x100 << " drum " << i;
    }
    diss_valid = 1;
    diss_drift = 30;
    run();
    EXPECT_EQ(state(g, 5).image, -1) << "memory lamp dark while measuring";
    EXPECT_EQ(state(g, 6).angle, 105);
    diss_valid = 0;
    diss_drift = -4;
    // After measuring stops, the memory lamp lights; ten updates pass before the needle's angle is
    // checked.
    run(10);
    EXPECT_EQ(state(g, 5).image, 0);
    EXPECT_EQ(state(g, 6).angle, -20);
}

// 0.1 minus one step of 0.25 wraps to 359.85, and the needle reads 359.85 - 90. The click's update
// plus 119 more keep the read-out shown (120 in all); the next update hides the text and the
// frame.
TEST_F(NasIndicators, MapAngleReadOutShowsFor120UpdatesAfterAKnobAndNeverOutgrowsItsBox) {
    auto& g = place(gauge_NAS_1_Ugol_Karty);
    constexpr int FRAME = 2, TEXT = 3;  // face, needle, frame, text
    nas_map_angle = 0.1;
    run();
    EXPECT_TRUE(hidden(g, TEXT));
    ASSERT_TRUE(click(g, 98, 100));  // -0.25
    run();
    EXPECT_FALSE(hidden(g, FRAME));
    EXPECT_FALSE(hidden(g, TEXT));
    EXPECT_EQ(text(g, TEXT), "359.85");
    EXPECT_NEAR(state(g, 1).angle, 269.85, 1e-9);
    run(119);
    EXPECT_FALSE(hidden(g, TEXT));
    run();
    EXPECT_TRUE(hidden(g, TEXT));
    EXPECT_TRUE(hidden(g, FRAME));
    // A huge loaded value is left untouched by the click, yet the text is held to "999.99" and the
    // needle stays within -90..360.
    nas_map_angle = 1e300;  // as a route file may load it
    ASSERT_TRUE(click(g, 45, 20));  // read-out only
    EXPECT_EQ(nas_map_angle, 1e300);
    run();
    EXPECT_EQ(text(g, TEXT), "999.99");
    EXPECT_GE(state(g, 1).angle, -90.0);
    EXPECT_LT(state(g, 1).angle, 360.0);
}

// ---------------------------------------------------------------- ARK signal meters

TEST_F(RadioBedTest, SignalMetersStopAtTheirScaleEnds) {
    // Every expected angle fits the signal minus 133.2, held within -142.2..-43.2: 40 gives -93.2,
    // while -20 and 120 stop at the ends, and a zero reading gives -133.2.
    auto& m1 = place(gauge_AdfInd_1);
    auto& m2 = place(gauge_AdfInd_2);
    adf1_power = adf2_power = 1;
    const std::pair<double, double> cases[] = {{-20, -142.2}, {120, -43.2}, {40, -93.2}};
    for (const auto& [signal, angle] : cases) {
        adf1_signal = adf2_signal = signal;
        run(30);  // rate limit 10 degrees per update
        EXPECT_NEAR(state(m1, 1).angle, angle, 1e-9) << signal;
        EXPECT_NEAR(state(m2, 1).angle, angle, 1e-9) << signal;
    }
    adf2_power = 0;
    run(30);
    EXPECT_NEAR(state(m2, 1).angle, -133.2, 1e-9) << "breaker off: the meter reads zero";
}

// ---------------------------------------------------------------- GIK align button

TEST_F(RadioBedTest, AlignButtonClosedMidCountdownEndsFastAlignment) {
    // The click starts a count of 9; fast alignment is on by the third update. Closing window 2
    // ends it at once, and it stays off after reopening until a new click. That click keeps it on
    // for nine updates and off on the tenth.
    auto& key = place(gauge_GIK_sogl_key, 2);
    ASSERT_TRUE(click(key, 30, 30));
    EXPECT_EQ(ap_turn_hold_count, 9);
    run(3);
    EXPECT_EQ(gik_fast_align, 1);
    EXPECT_EQ(state(key, 1).image, 0) << "align lamp";
    bed->close_window(2);
    EXPECT_EQ(gik_fast_align, 0);
    run(20);
    EXPECT_EQ(gik_fast_align, 0);
    bed->open_window(2);
    run(12);
    EXPECT_EQ(gik_fast_align, 0);
    ASSERT_TRUE(click(key, 30, 30));
    run(9);
    EXPECT_EQ(gik_fast_align, 1);
    run();
    EXPECT_EQ(gik_fast_align, 0) << "the countdown of nine updates has run out";
}

// ---------------------------------------------------------------- range/azimuth indicator, DME, marker lamp

TEST_F(RadioBedTest, RangeAndAzimuthIndicatorShowsTheComputersCounters) {
    // Fine needle: 123456 % 10000 = 3456, times 0.036 gives 124.416, minus 90 gives 34.416. The
    // coarse needle is 123.456 - 90 = 33.456. RSBN_PPDA_P has no fine needle, so its element 5 is
    // already the coarse one.
    auto& ppda = place(gauge_RSBN_PPDA);
    auto& ppda_p = place(gauge_RSBN_PPDA_P);
    rsbn_azimuth = 123.456;
    rsbn_azimuth_x1000 = 123456;
    rsbn_range_drum0 = 250;
    rsbn_range_drum3 = 100;
    run();
    // face, drums 3..0, fine needle, azimuth needle, glass
    EXPECT_EQ(state(ppda, 1).value_y, 100);
    EXPECT_EQ(state(ppda, 4).value_y, 250);
    EXPECT_NEAR(state(ppda, 5).angle, 3456 * 0.036 - 90, 1e-9) << "one turn per 10 degrees";
    EXPECT_NEAR(state(ppda, 6).angle, 33.456, 1e-9);
    EXPECT_NEAR(state(ppda_p, 5).angle, 33.456, 1e-9) << "the second position has no fine needle";
}

TEST_F(RadioBedTest, DmeFlagCoversTheDrumsUnlessTheDistanceIsLive) {
    // The flag hides only when dc_power, kursmp_power_sw and dme_valid are all set. Element 3 is
    // drum 1, whose 700 stays shown under the flag.
    auto& dme = place(gauge_DME);
    constexpr int FLAG = 5;  // face, drums 3..0, flag, glass
    dme_drum1 = 700;
    struct Case {
        int dc, sw;
        double valid;
        int flag;
    };
    const Case cases[] = {{1, 1, 1.0, -1}, {1, 1, 0.0, 0}, {1, 0, 1.0, 0}, {0, 1, 1.0, 0}};
    for (const Case& c : cases) {
        dc_power = c.dc;
        kursmp_power_sw = c.sw;
        dme_valid = c.valid;
        run();
        EXPECT_EQ(state(dme, FLAG).image, c.flag) << c.dc << c.sw << c.valid;
    }
    EXPECT_EQ(state(dme, 3).value_y, 700);
}

TEST_F(RadioBedTest, MarkerLampLightsOverABeaconWithTheKursMpPowered) {
    auto& lamp = place(gauge_OmiLamp);
    struct Case {
        double marker;
        int dc, sw, image;
    };
    // Marker values 1 and 3 both light the lamp and 0 leaves it dark, as does either power input
    // at 0.
    const Case cases[] = {{1, 1, 1, 0}, {3, 1, 1, 0}, {0, 1, 1, -1}, {1, 1, 0, -1}, {1, 0, 1, -1}};
    for (const Case& c : cases) {
        bed->set_token(T::MARKER, c.marker);
        dc_power = c.dc;
        kursmp_power_sw = c.sw;
        run();
        EXPECT_EQ(state(lamp, 1).image, c.image) << c.marker << c.dc << c.sw;
    }
}

}  // namespace
}  // namespace radiobed
