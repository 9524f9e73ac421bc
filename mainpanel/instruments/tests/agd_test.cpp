// The attitude indicator AGD: caging the short way (from exactly 180 too), slow
// erection and its cut-out, freezing without power, the failure flag, the pitch-trim
// knob's limits, and a start tilt seeded once per module load.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/tests/ap_bed.h"

namespace {

namespace T = sim_tokens;

using namespace apbed;

constexpr int AGD_PITCH_SCALE = 2;  // pre-order index of the pitch scale element
constexpr int AGD_HORIZON = 4;
constexpr int AGD_FLAG = 7;

class Agd : public ApBedTest {
public:
    vkhost::GaugeInstance& agd() {
        if (agd_ == nullptr) agd_ = &place(gauge_ATT_AGD_1);
        return *agd_;
    }
    // Powered and settled: DC, the inverter (AC one update later) and the breaker.
    void power_up() {
        power(true);
        run(3);
        level_attitude_indicator();
    }
    vkhost::GaugeInstance* agd_ = nullptr;
};

struct CageCase {
    double start;
    double direction;  // +1 toward 360, -1 toward 0
    friend void PrintTo(const CageCase& c, std::ostream* os) { *os << "from " << c.start; }
};

class Caging : public Agd, public ::testing::WithParamInterface<CageCase> {};

// 0.2 degree per update the short way to level; from exactly 180 as well (it would
// otherwise never end).
TEST_P(Caging, GoesTheShortWayToLevelAndEnds) {
    const CageCase c = GetParam();
    power_up();
    agd_roll = c.start;
    agd_cage_roll = 1;
    agd_mode = 0;
    run(1);
    EXPECT_NEAR(agd_roll, c.start + 0.2 * c.direction, 1e-9);
    int updates = 1;
    while (agd_cage_roll == 1 && updates < 2000) {
        run(1);
        ++updates;
    }
    EXPECT_EQ(agd_cage_roll, 0);
    EXPECT_EQ(agd_mode, 1);
    const double from_level = c.direction > 0 ? 360.0 - c.start : c.start;
    EXPECT_NEAR(updates, from_level / 0.2, 2.0);
    EXPECT_TRUE(agd_roll < 0.3 || agd_roll > 359.7) << agd_roll;
}

INSTANTIATE_TEST_SUITE_P(Cases, Caging,
                         ::testing::Values(CageCase{190.0, 1}, CageCase{180.0, 1}, CageCase{170.0, -1},
                                           CageCase{10.0, -1}, CageCase{350.0, 1}));

TEST_F(Agd, CageButtonLevelsTheDisplayWithTheFlagShowingMeanwhile) {
    auto& g = agd();
    power_up();
    agd_roll_offset = 8.0;
    agd_pitch_offset = -3.0;
    run(1);
    EXPECT_NEAR(agd_roll, 8.0, 0.01);
    EXPECT_EQ(bed->element(g, AGD_FLAG)->state.image, -1);
    ASSERT_TRUE(bed->click(g, 230, 20));
    run(1);
    EXPECT_EQ(agd_mode, 0);
    EXPECT_EQ(bed->element(g, AGD_FLAG)->state.image, 0);
    run(60);
    EXPECT_EQ(agd_mode, 1);
    EXPECT_TRUE(agd_roll < 0.3 || agd_roll > 359.7) << agd_roll;
    EXPECT_LT(std::fabs(agd_pitch), 0.3);
    EXPECT_EQ(bed->element(g, AGD_FLAG)->state.image, -1);
}

// The flag shows while a powered instrument is not ready; never without the breaker
// or DC power.
TEST_F(Agd, FailureFlag) {
    struct Case {
        int breaker;
        bool dc;
        int pt1000;
        int cage;
        int image;
    };
    const Case cases[] = {
        {1, true, 1, 0, -1}, {1, true, 1, 1, 0}, {1, true, 0, 0, 0},
        {0, true, 0, 1, -1}, {1, false, 0, 1, -1},
    };
    auto& g = agd();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.breaker << c.dc << c.pt1000 << c.cage);
        agd_switch = c.breaker;
        azs_pt1000 = c.pt1000;
        power(c.dc);
        run(3);
        agd_cage_roll = c.cage;
        agd_cage_pitch = 0;
        bed->host().update_elements(bed->element(g, 0));
        EXPECT_EQ(bed->element(g, AGD_FLAG)->state.image, c.image);
    }
}

TEST_F(Agd, BreakerWithoutDcCagesNothingAndPowerArrivingLaterDoes) {
    auto& g = agd();
    agd_switch = 0;
    power(false);
    run(2);
    agd_roll = 30.0;  // the frozen display tilted, so caging has work to do
    agd_pitch = 5.0;
    ASSERT_TRUE(bed->click(place(gauge_AZS_AGD), 8, 17));
    EXPECT_EQ(agd_switch, 1);
    EXPECT_EQ(agd_cage_roll + agd_cage_pitch, 0);
    power(true);
    run(3);  // AC follows DC one update later
    EXPECT_EQ(agd_cage_roll, 1);
    EXPECT_EQ(agd_cage_pitch, 1);
    (void)g;
}

TEST_F(Agd, UnpoweredDisplayFreezesAndResumesWithItsError) {
    power_up();
    bed->set_token(TOKEN_BANK, 10.0).set_token(TOKEN_PITCH, -4.0);
    run(1);
    agd_switch = 0;
    run(1);
    const double roll = agd_roll, pitch = agd_pitch;
    bed->set_token(TOKEN_BANK, 30.0).set_token(TOKEN_PITCH, 2.0);
    run(20);
    EXPECT_EQ(agd_roll, roll);
    EXPECT_EQ(agd_pitch, pitch);
    EXPECT_EQ(agd_roll_published, roll);
    EXPECT_EQ(agd_pitch_published, pitch);
}

// Erection pulls the display toward the apparent vertical; in a sustained turn the
// cut-out leaves only the constant drift.
TEST_F(Agd, ErectionAndItsCutOut) {
    power_up();
    agd_roll_offset = 5.0;  // the display 5 degrees right of the host's level
    agd_drift = 0.00035;
    run(1);
    double before = agd_roll_offset;
    run(20);
    const double erected = agd_roll_offset - before;
    EXPECT_LT(erected, -0.05);  // about ten steps of 0.006667 toward level
    EXPECT_GT(erected, -0.08);
    bed->set_token(T::TURN_RATE, 30.0);  // a sustained turn
    run(200);
    ASSERT_EQ(agd_erect_cutout, 1);
    before = agd_roll_offset;
    run(20);
    const double drifted = agd_roll_offset - before;
    EXPECT_GT(drifted, 0.0);
    EXPECT_LT(drifted, 0.005);  // drift only: 0.00035 per step
}

// In a coordinated turn the erection pendulum sees the aircraft level, so the
// erection pulls the shown bank toward less bank than the true one: the turn
// error shrinks the shown bank in a right turn and in a left one alike.
TEST_F(Agd, TurnErrorShowsLessBankInBothTurns) {
    constexpr double SPEED = 120.0;  // m/s
    const double omega = 9.80665 * std::tan(30.0 * 3.14159265358979 / 180.0) / SPEED;  // rad/s, coordinated
    for (int side : {+1, -1}) {
        SCOPED_TRACE(side > 0 ? "right turn" : "left turn");
        bed->set_token(T::TURN_RATE, 0.0).set_token(T::BANK, 0.0);
        run(200);  // straight and level: the sustained-turn counter empties
        power_up();
        agd_drift = 0.0;
        const double bank = 30.0 * side;
        bed->set_token(T::BANK, side > 0 ? bank : 360.0 + bank);
        bed->set_token(T::GROUND_SPEED_ALONG, SPEED / 0.3048).set_token(T::GROUND_SPEED_ACROSS, 0.0);
        bed->set_token(T::TURN_RATE, side * omega * 65536.0 / (2 * 3.14159265358979));
        run(100);  // about six seconds, before the sustained-turn cut-out
        ASSERT_EQ(agd_erect_cutout, 0);
        double shown = agd_roll_published;
        if (shown > 180.0) shown -= 360.0;
        const double error = shown - bank;
        EXPECT_LT(error * side, -0.1) << "shown " << shown << ", true " << bank;
    }
}

TEST_F(Agd, PitchTrimKnobStaysWithinItsRangeAndTheScaleWithin80) {
    auto& g = agd();
    power_up();
    ASSERT_TRUE(bed->hold(g, 30, 240, MOUSE_LEFTSINGLE, 100));  // up
    EXPECT_EQ(agd_pitch_adjust, 16.0);
    ASSERT_TRUE(bed->click(g, 30, 240));
    EXPECT_EQ(agd_pitch_adjust, 16.0);
    bed->set_token(TOKEN_PITCH, 75.0);
    run(1);
    EXPECT_EQ(bed->element(g, AGD_PITCH_SCALE)->state.value_y, 80.0);  // 75 + 12 limited
    ASSERT_TRUE(bed->hold(g, 10, 240, MOUSE_LEFTSINGLE, 200));  // down
    EXPECT_EQ(agd_pitch_adjust, -16.0);
    bed->set_token(TOKEN_PITCH, 3.0);
    run(1);
    EXPECT_NEAR(bed->element(g, AGD_PITCH_SCALE)->state.value_y, 3.0 - 12.0, 1e-9);
}

TEST_F(Agd, HorizonTurnsAgainstTheBank) {
    auto& g = agd();
    power_up();
    bed->set_token(TOKEN_BANK, 15.0);  // right wing down
    run(2);
    EXPECT_NEAR(bed->element(g, AGD_HORIZON)->state.value_x, -15.0, 0.05);
}

// The start tilt is seeded once per module load: reopening the window (which
// connects the indicator again) keeps the display and the autopilot where they are.
TEST(AgdModule, TiltIsSeededOncePerModuleLoadAndCagedTheShortWay) {
    vkhost::TestBed bed;
    bed.set_token(T::CLOCK_SECOND, 0);  // clock second 0: 19.5 degrees left and nose up
    bed.place("mainpanel", "NAVGAU_System", "", 10);
    auto& g = bed.place("mainpanel", "ATT_AGD_1");
    bed.run_frames(1);
    const double horizon = bed.element(g, AGD_HORIZON)->state.value_x;
    EXPECT_NEAR(horizon, -(360.0 - 19.5), 0.01);  // roll 340.5
    bed.set_token(T::CLOCK_SECOND, 45);
    bed.close_window(1);
    bed.open_window(1);
    bed.run_frames(1);
    EXPECT_NEAR(bed.element(g, AGD_HORIZON)->state.value_x, horizon, 0.01);
    // powered: the caging levels a left tilt through 360, not by slow erection
    bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1);
    ASSERT_TRUE(bed.click(bed.place("mainpanel", "AZS_PT1000", "", 10), 8, 17));
    ASSERT_TRUE(bed.click(bed.place("mainpanel", "AZS_AGD", "", 10), 8, 17));
    bed.run_frames(120);
    const double roll = -bed.element(g, AGD_HORIZON)->state.value_x;
    EXPECT_TRUE(roll > 359.5 || roll < 0.5) << roll;
}

}  // namespace

// The warning panel's bank lamps light from the bank the attitude indicator shows
// (right positive): beyond 30 degrees, or beyond 15 below 230 km/h.
TEST_F(Agd, WarningPanelBankLampsFollowTheIndicator) {
    constexpr uint32_t TOKEN_AIRSPEED = T::AIRSPEED;  // knots
    constexpr int POSITIVE_LAMP = 2, NEGATIVE_LAMP = 3;
    struct Case {
        double bank;   // host token, 0..360 right positive
        double knots;
        bool positive, negative;
    };
    const Case cases[] = {
        {0.0, 200.0, false, false},     {29.0, 200.0, false, false}, {31.0, 200.0, true, false},
        {329.0, 200.0, false, true},    {331.0, 200.0, false, false}, {16.0, 200.0, false, false},
        {16.0, 120.0, true, false},     {344.0, 120.0, false, true},  {14.0, 120.0, false, false},
        {346.0, 120.0, false, false},
    };
    agd();
    auto& tablo = place(gauge_Tablo_1);
    power_up();
    for (const Case& c : cases) {
        bed->set_token(TOKEN_BANK, c.bank).set_token(TOKEN_AIRSPEED, c.knots);
        run(3);
        SCOPED_TRACE(testing::Message() << "bank token " << c.bank << ", " << c.knots << " kn");
        ASSERT_NEAR(agd_bank_wrapped, c.bank > 180.0 ? c.bank - 360.0 : c.bank, 0.05);
        EXPECT_EQ(bed->element(tablo, POSITIVE_LAMP)->state.image, c.positive ? 0 : -1);
        EXPECT_EQ(bed->element(tablo, NEGATIVE_LAMP)->state.image, c.negative ? 0 : -1);
    }
}
