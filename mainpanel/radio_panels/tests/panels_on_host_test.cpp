// The radio panels in the built module on the test bed's host: what the crew
// sets reaches the host's radios (tuning and course events), heading values keep
// updating with their windows closed, and reopening a window moves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;

constexpr uint32_t TUNE_NAV2 = sim_events::NAV2_SET;
constexpr uint32_t TUNE_ADF = sim_events::ADF_SET;
constexpr uint32_t TUNE_ADF_UPPER = sim_events::ADF_SET_HIGH;
constexpr uint32_t OBS1_SET = sim_events::NAV1_OBS_SET;
constexpr double UNITS_PER_DEGREE = 65536.0 / 360.0;  // 16-bit host angles
constexpr double METRES_PER_LATITUDE_DEGREE = 111130.0;

// A test bed with NAVGAU_System placed first and the DC bus alive.
class PanelsOnHost : public ::testing::Test {
protected:
    void SetUp() override {
        bed.place("mainpanel", "NAVGAU_System");
        bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1).set_token(T::SIM_RATE, 1);
    }
    vkhost::GaugeInstance& place(const char* name, uint32_t window = 1, int occurrence = 0) {
        return bed.place("mainpanel", name, "", window, occurrence);
    }
    // The last key event with one of the ids, as (id, value); (0, 0) when none.
    std::pair<uint32_t, uint32_t> last_event(std::initializer_list<uint32_t> ids) const {
        std::pair<uint32_t, uint32_t> last{0, 0};
        for (const auto& k : bed.key_events()) {
            for (uint32_t id : ids) {
                if (k.id == id) last = {k.id, k.value};
            }
        }
        return last;
    }
    const ELEMENT_STATE& state(vkhost::GaugeInstance& g, int preorder) { return bed.element(g, preorder)->state; }
    void press(vkhost::GaugeInstance& g, int x, int y, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(bed.click(g, x, y)) << x << "," << y;
    }

    vkhost::TestBed bed;
};

// ---------------------------------------------------------------- ARK panels

TEST_F(PanelsOnHost, ArkPanelTunesTheActiveSetFromItsInitialFrequencyOn) {
    auto& breaker1 = place("AZS_ADF_1");
    auto& breaker2 = place("AZS_ADF_2");
    auto& pult1 = place("Two_ADF_1_Pult");
    place("Two_ADF_2_Pult");
    press(breaker1, 8, 17);
    bed.run_frames(2);
    EXPECT_EQ(last_event({TUNE_ADF, TUNE_ADF_UPPER}), std::make_pair(TUNE_ADF, 0x4140u)) << "414.0 kHz, the left set";
    struct Step {
        int x, y, times;
        uint32_t event, word;
    };
    // Left set knobs: H up (90, 40), T up (90, 60), U up (90, 80), down at x 35.
    const Step steps[] = {
        {90, 40, 8, TUNE_ADF_UPPER, 0x2140},  // H 4 -> 12: 1214.0 kHz, upper range
        {90, 60, 2, TUNE_ADF_UPPER, 0x2340},
        {90, 80, 1, TUNE_ADF_UPPER, 0x2345},  // 1234.5 kHz
        {90, 40, 4, TUNE_ADF_UPPER, 0x6345},  // H 16
        {90, 40, 1, TUNE_ADF, 0x1345},        // above 16 comes round to 1
        {35, 80, 10, TUNE_ADF, 0x1395},       // U 45 down through 0 to 95
        {35, 60, 4, TUNE_ADF, 0x1995},        // T 3 down through 0 to 9
        {125, 25, 1, TUNE_ADF, 0x2000},       // the right set: 200.0 kHz
    };
    for (const Step& s : steps) {
        press(pult1, s.x, s.y, s.times);
        bed.run_frames(1);
        EXPECT_EQ(last_event({TUNE_ADF, TUNE_ADF_UPPER}), std::make_pair(s.event, s.word))
            << "after " << s.times << " x (" << s.x << "," << s.y << ")";
    }
    EXPECT_EQ(state(pult1, 1).image, -1) << "left set lamp dark";
    EXPECT_EQ(state(pult1, 2).image, 0) << "right set lamp lit";
    press(breaker1, 8, 17);
    press(breaker2, 8, 17);
    bed.run_frames(2);
    EXPECT_EQ(last_event({TUNE_ADF, TUNE_ADF_UPPER}), std::make_pair(TUNE_ADF, 0x3640u)) << "364.0 kHz";
    EXPECT_EQ(state(pult1, 2).image, -1) << "lamps only with the breaker on";
}

TEST_F(PanelsOnHost, ArkSixteenHundredKilohertzTunesTheUpperRange) {
    auto& breaker2 = place("AZS_ADF_2");
    auto& pult2 = place("Two_ADF_2_Pult");
    press(breaker2, 8, 17);
    press(pult2, 125, 25);      // right set: 410.0
    press(pult2, 215, 40, 12);  // H 4 -> 16
    press(pult2, 163, 60);      // T 1 -> 0
    bed.run_frames(2);
    EXPECT_EQ(last_event({TUNE_ADF, TUNE_ADF_UPPER}), std::make_pair(TUNE_ADF_UPPER, 0x6000u));
}

// ---------------------------------------------------------------- RSBN manual frequency

TEST_F(PanelsOnHost, ManualRsbnWordFollowsTheKnobInTheSameUpdate) {
    auto& breaker = place("AZS_RSBN");
    auto& pult = place("RSBN_Pult");
    press(breaker, 8, 17);
    press(pult, 216, 179);  // channel 1 -> 0: manual frequency
    bed.run_frames(2);
    EXPECT_EQ(last_event({TUNE_NAV2}).second, 0x1390u);
    press(pult, 408, 179);  // + 5
    bed.clear_key_events();
    bed.run_frames(1);  // the core tunes before the panel's own update
    EXPECT_EQ(last_event({TUNE_NAV2}).second, 0x1395u);
    press(pult, 352, 179, 3);  // + 100 three times: 1695
    press(pult, 408, 179, 3);  // + 5 three times: 1710
    bed.run_frames(1);
    EXPECT_EQ(last_event({TUNE_NAV2}).second, 0x1710u);
}

// ---------------------------------------------------------------- courses

TEST_F(PanelsOnHost, CourseKnobsWrapAndSendTheHostItsCourse) {
    auto& obi = place("KURS_MP_OBI_1");
    struct Step {
        double host_course;
        int x, y;  // +1 (204,170), +10 (89,152), -1 (164,170), -10 (44,152)
        uint32_t sent;
        int drums[3];  // shown until the host's course is read again
    };
    const Step steps[] = {
        {0, 44, 152, 350, {3, 5, 0}},  {355, 89, 152, 5, {0, 0, 5}}, {359, 204, 170, 0, {3, 6, 0}},
        {0, 164, 170, 359, {3, 5, 9}}, {120, 204, 170, 121, {1, 2, 1}},
    };
    for (const Step& s : steps) {
        bed.set_token(T::NAV1_OBS, s.host_course);
        bed.run_frames(1);
        bed.clear_key_events();
        press(obi, s.x, s.y);
        EXPECT_EQ(last_event({OBS1_SET}), std::make_pair(OBS1_SET, s.sent)) << s.host_course;
        bed.host().update_elements(*bed.header(obi)->elements_list);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(state(obi, 1 + i).value_y, s.drums[i] * 100.0) << s.host_course;
    }
    bed.set_token(T::NAV1_OBS, 77);
    bed.run_frames(1);
    EXPECT_EQ(state(obi, 1).value_y, 0);  // a course changed in the host shows at the next update
    EXPECT_EQ(state(obi, 2).value_y, 700);
    EXPECT_EQ(state(obi, 3).value_y, 700);
}

// ---------------------------------------------------------------- transponder

TEST_F(PanelsOnHost, TransponderDigitsStopAtZeroAndSeven) {
    auto& x = place("Transponder");
    bed.set_token(T::TRANSPONDER, 0x7070);
    bed.run_frames(1);
    struct Click {
        int x;
        uint32_t event;  // 0: none
    };
    const Click clicks[] = {
        {340, 0},      {370, sim_events::XPNDR_1_INC},  // ones at 0: down ignored, up sent
        {270, 0},      {240, sim_events::XPNDR_10_DEC},  // tens at 7: up ignored, down sent
        {140, 0},      {170, sim_events::XPNDR_100_INC},  // hundreds at 0: down ignored, up sent
        {70, 0},       {40, sim_events::XPNDR_1000_DEC},   // thousands at 7
    };
    for (const Click& c : clicks) {
        bed.clear_key_events();
        press(x, c.x, 130);
        const auto& events = bed.key_events();
        if (c.event == 0) {
            EXPECT_TRUE(events.empty()) << c.x;
        } else {
            ASSERT_EQ(events.size(), 1u) << c.x;
            EXPECT_EQ(events[0].id, c.event);
            EXPECT_EQ(events[0].value, 0u);
        }
    }
    // Knobs: ones 30 x (0 - 4), tens 30 x (7 - 3), hundreds 30 x (0 - 4), thousands 30 x (7 - 3).
    EXPECT_EQ(state(x, 1).angle, -120);
    EXPECT_EQ(state(x, 2).angle, 120);
    EXPECT_EQ(state(x, 3).angle, -120);
    EXPECT_EQ(state(x, 4).angle, 120);
    bed.set_token(T::TRANSPONDER, 0x1234);
    bed.run_frames(1);
    EXPECT_EQ(state(x, 1).angle, 0);
    EXPECT_EQ(state(x, 4).angle, -60);
}

// Clicks faster than the updates: each acts on the digit the clicks before it
// left, so 0006 with two "up" clicks in one frame becomes 0007, not 0000, and
// 0001 with two "down" clicks 0000.
TEST_F(PanelsOnHost, TransponderClicksWithinOneFrameStopAtZeroAndSeven) {
    constexpr uint32_t ONES_UP = sim_events::XPNDR_1_INC, ONES_DOWN = sim_events::XPNDR_1_DEC;
    auto& x = place("Transponder");
    const struct {
        uint32_t code;
        int click_x;
        uint32_t event;
    } cases[] = {{0x0006, 370, ONES_UP}, {0x0001, 340, ONES_DOWN}};
    for (const auto& c : cases) {
        bed.set_token(T::TRANSPONDER, c.code);
        bed.run_frames(1);
        bed.clear_key_events();
        press(x, c.click_x, 130, 2);
        EXPECT_EQ(bed.key_events_with_id(c.event).size(), 1u) << std::hex << c.code;
        EXPECT_EQ(bed.key_events().size(), 1u) << std::hex << c.code;
    }
}

// ---------------------------------------------------------------- GPK-52

// GIK_Ext element order: face, course-system tape, GPK tape, glass.
constexpr int GPK_TAPE = 2;

class Gpk52 : public PanelsOnHost {
protected:
    void SetUp() override {
        PanelsOnHost::SetUp();
        // At the corrector's latitude the gyro drifts by less than 1e-7 degree per six seconds.
        bed.set_token(T::LATITUDE, 55.0 * METRES_PER_LATITUDE_DEGREE);
        bed.set_token(T::HEADING, 30.0);
        bed.set_token(T::HOST_COUNTER, 100.0);
        press(place("AZS_PT1000"), 8, 17);  // AC power
        pult = &place("GPK52_PULT");
        tape = &place("GIK_Ext");
    }
    double heading() { return state(*tape, GPK_TAPE).value_x; }
    void press(vkhost::GaugeInstance& g, int x, int y) { ASSERT_TRUE(bed.click(g, x, y)); }
    void switch_gpk() { press(*pult, 160, 50); }

    vkhost::GaugeInstance* pult = nullptr;
    vkhost::GaugeInstance* tape = nullptr;
};

TEST_F(Gpk52, StartsFromTheHostTimeAtFirstConnectAndFollowsTurnsPowered) {
    place("GPK52_IND", 2);
    switch_gpk();
    bed.run_frames(3);
    EXPECT_NEAR(heading(), 139.2 + 30.0, 1e-6) << "(100 mod 42) x 8.7 from the host heading";
    bed.set_token(T::HEADING, 75.0);
    bed.run_frames(2);
    EXPECT_NEAR(heading(), 139.2 + 75.0, 1e-6);
}

TEST_F(Gpk52, ReopeningItsWindowDoesNotMoveTheGyro) {
    place("GPK52_IND", 2);
    switch_gpk();
    bed.run_frames(3);
    const double before = heading();
    bed.close_window(2);
    bed.set_token(T::HOST_COUNTER, 5.0);  // another start heading, were the gyro seeded again
    bed.run_frames(3);
    bed.open_window(2);
    bed.run_frames(3);
    EXPECT_NEAR(heading(), before, 1e-6);
}

TEST_F(Gpk52, KeepsUpdatingWhileTheIndicatorsWindowIsClosed) {
    place("GPK52_IND", 2);
    switch_gpk();
    bed.run_frames(3);
    bed.close_window(2);
    bed.set_token(T::HEADING, 200.0);
    bed.run_frames(2);
    EXPECT_NEAR(heading(), std::fmod(139.2 + 200.0, 360.0), 1e-6) << "the NAS-1 and the autopilot need it";
}

TEST_F(Gpk52, HoldsItsDirectionUnpoweredThroughATurn) {
    place("GPK52_IND");
    switch_gpk();
    bed.run_frames(3);
    const double before = heading();
    switch_gpk();  // off
    for (int i = 1; i <= 90; ++i) {
        bed.set_token(T::HEADING, 30.0 + i);
        bed.run_frames(1);
        ASSERT_NEAR(heading(), before, 1e-6) << "turned " << i;
    }
    switch_gpk();  // on again
    bed.run_frames(2);
    EXPECT_NEAR(heading(), before, 1e-6) << "the indicated heading has not moved";
    bed.set_token(T::HEADING, 130.0);
    bed.run_frames(2);
    EXPECT_NEAR(heading(), std::fmod(before + 10.0, 360.0), 1e-6) << "and follows the turns again";
}

TEST_F(Gpk52, NegativeSumsAreShownInsideOneTurn) {
    place("GPK52_IND");
    switch_gpk();
    bed.run_frames(3);
    bed.set_token(T::HEADING, -170.0);  // offset 139.2 plus a host heading of -170
    bed.run_frames(2);
    const double h = heading();
    EXPECT_GE(h, 0.0);
    EXPECT_LT(h, 360.0);
    EXPECT_NEAR(h, std::fmod(139.2 - 170.0 + 360.0, 360.0), 1e-6);
}

// ---------------------------------------------------------------- bearings of IKU_1 and USH

TEST_F(PanelsOnHost, UshShowsTheSecondReceiversBearingWithoutIku) {
    auto& breaker = place("AZS_KURS_MP");
    auto& ush = place("USH");
    auto& key2 = place("USH_key_2");
    press(breaker, 8, 17);   // KURS-MP on; the RSBN is off, so receiver 2 is KURS-MP 2's
    press(key2, 8, 17);      // pointer 2 on the KURS-MP receiver
    bed.set_token(T::HEADING, 0.0);
    bed.set_token(T::NAV2_RADIAL, 90.0 * UNITS_PER_DEGREE);  // the aircraft lies east of the station
    bed.set_token(T::NAV2_DECLINATION, 0.0);
    bed.set_token(T::NAV2_FLAG, 1);    // receiver 2 hears the station
    bed.set_token(T::NAV1_DME, 5.0);  // receiver 1's DME distance, which must not be taken for a bearing
    bed.run_frames(30);
    // The station lies west: relative bearing 270, needle at 270 - 90.
    EXPECT_NEAR(state(ush, 5).angle, 180.0, 1e-3);
}

TEST_F(PanelsOnHost, IkuPointerTwoTakesTheSecondReceiversBearing) {
    auto& breaker = place("AZS_KURS_MP");
    auto& iku = place("IKU_1");
    press(breaker, 8, 17);
    press(iku, 270, 280);  // right selector up: pointer 2 on KURS-MP 2
    bed.set_token(T::HEADING, 30.0);
    bed.set_token(T::NAV2_RADIAL, 90.0 * UNITS_PER_DEGREE);
    bed.set_token(T::NAV2_DECLINATION, 10.0 * UNITS_PER_DEGREE);  // declination: the true bearing is 80
    bed.set_token(T::NAV2_FLAG, 1);                        // receiver 2 hears the station
    bed.set_token(T::NAV1_DME, 5.0);
    bed.run_frames(40);
    // Station at true bearing 260 from the aircraft, heading 30: relative 230.
    EXPECT_NEAR(state(iku, 6).angle, 230.0 - 90.0, 1e-3);
    EXPECT_EQ(state(iku, 5).image, 4) << "right legend: KURS-MP 2";
}

// A receiver that hears no station reads radial 0 and declination 0, which would
// pass for a station due south of the aircraft (a pointer at 180 - heading): the
// pointers fed by it stay where the last station left them.
TEST_F(PanelsOnHost, BearingPointersStayWhileTheirReceiverHearsNoStation) {
    auto& breaker = place("AZS_KURS_MP");
    auto& iku = place("IKU_1");
    auto& ush = place("USH");
    auto& key1 = place("USH_key_1");
    auto& key2 = place("USH_key_2");
    press(breaker, 8, 17);      // KURS-MP on: receivers 1 and 2 are KURS-MP 1 and 2
    press(iku, 60, 280, 2);     // left selector up twice: pointer 1 on KURS-MP 1
    press(iku, 270, 280);       // right selector up: pointer 2 on KURS-MP 2
    press(key1, 8, 17);         // USH pointers on the KURS-MP receivers
    press(key2, 8, 17);
    bed.set_token(T::HEADING, 30.0);
    for (uint32_t t : {25u, 28u}) bed.set_token(t, 100.0 * UNITS_PER_DEGREE);  // stations heard: relative 250
    bed.set_token(T::NAV1_FLAG, 1).set_token(T::NAV2_FLAG, 1);
    bed.run_frames(40);
    const int pointers[][2] = {{0, 7}, {0, 6}, {1, 4}, {1, 5}};  // (IKU or USH, element)
    auto angle = [&](const int* p) { return state(p[0] == 0 ? iku : ush, p[1]).angle; };
    for (const auto& p : pointers) ASSERT_NEAR(angle(p), 250.0 - 90.0, 1e-3) << p[0] << "/" << p[1];
    // the stations go out of range: the receivers read radial 0, declination 0, no flag
    for (uint32_t t : {25u, 28u, 48u, 57u, 43u, 52u}) bed.set_token(t, 0.0);
    bed.run_frames(40);
    for (const auto& p : pointers) EXPECT_NEAR(angle(p), 250.0 - 90.0, 1e-3) << p[0] << "/" << p[1];
}

}  // namespace
