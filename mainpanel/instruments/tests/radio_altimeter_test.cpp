// Radio altimeter RV-UM on the test bed: the height along the aircraft's vertical
// axis on the dial, the danger-height knob and lamp, and the needle's way round
// a dial of 240 degrees.
#include <gtest/gtest.h>

#include <vector>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::PanelBed;

constexpr uint32_t TOKEN_PITCH = T::PITCH;
constexpr uint32_t TOKEN_BANK = T::BANK;
constexpr uint32_t TOKEN_RADIO_HEIGHT = T::RADIO_HEIGHT;

// RV_UM: face, needle, luminous needle, glass.
constexpr int RV_NEEDLE = 1;
constexpr int RV_LIT_NEEDLE = 2;
// RV_WarnKey: face, knob, luminous knob, glass. RV_WarnLamp: face, lamp.
constexpr int KNOB = 1;
constexpr int LAMP = 1;
// Points inside the knob's two areas.
constexpr int KNOB_DOWN_X = 30, KNOB_UP_X = 100, KNOB_Y = 60;

// Host needle angles are clockwise from 3 o'clock; the dial is engraved from 12.
double host_angle(double clock_degrees) { return clock_degrees - 90.0; }

struct Altimeter {
    PanelBed p;
    vkhost::GaugeInstance& indicator = p.place("RV_UM");
    vkhost::GaugeInstance& knob = p.place("RV_WarnKey");
    vkhost::GaugeInstance& lamp = p.place("RV_WarnLamp");
    vkhost::GaugeInstance& breaker = p.place("AZS_RV");

    Altimeter() {
        p.set_dc_power(true);
        p.click_breaker(breaker);
    }
    void fly(double height, double bank, double pitch = 0.0) {
        p.bed.set_token(TOKEN_RADIO_HEIGHT, height).set_token(TOKEN_BANK, bank).set_token(TOKEN_PITCH, pitch);
    }
    // Knob position in steps of 30 from the initial -30.
    void set_knob(int setting) {
        for (int i = 0; i < 10; ++i) p.bed.click(knob, KNOB_DOWN_X, KNOB_Y);
        for (int s = -30; s < setting; s += 30) p.bed.click(knob, KNOB_UP_X, KNOB_Y);
    }
    const ELEMENT_STATE& needle() { return p.bed.element(indicator, RV_NEEDLE)->state; }
    bool lamp_lit() { return p.image(lamp, LAMP) == 0; }
};

TEST(RadioAltimeter, HeightAlongTheVerticalAxisOnTheDial) {
    struct Case {
        double height, bank, pitch;
        double shown;          // metres
        double clock_degrees;  // on the dial, unwrapped past 12 o'clock
    } cases[] = {
        {0, 0, 0, 0, 246},
        {300, 0, 0, 300, 442},
        {300, 30, 0, 346.41, 448.96},      // grows in bank
        // left bank the same (the gauge's 57.3 degrees a radian shows at 330)
        {300, 330, 0, 346.50, 448.97},
        {300, -30, 0, 346.50, 448.97},     // left bank given as negative
        {100, 0, 20, 106.42, 377.47},      // and in pitch
        {590, 20, 0, 600, 479},            // 628 m along the axis: end of the scale
        {300, 90, 0, 600, 479},            // beyond 89 degrees of bank: 600
        {300, -100, 0, 600, 479},
        {-20, 0, 0, -3, 239},              // below the scale
        {45, 0, 0, 45, 325},
    };
    for (const Case& c : cases) {
        Altimeter a;
        a.fly(c.height, c.bank, c.pitch);
        a.p.bed.run_frames(1);  // the first update puts the needle on its value
        EXPECT_NEAR(a.needle().value_x, c.shown, 0.05) << c.height << " m, bank " << c.bank;
        EXPECT_NEAR(a.needle().angle, host_angle(c.clock_degrees), 0.5) << c.height << " m, bank " << c.bank;
        EXPECT_EQ(a.p.bed.element(a.indicator, RV_LIT_NEEDLE)->state.angle, a.needle().angle);
    }
}

TEST(RadioAltimeter, WithoutPowerOrBreakerTheNeedleRestsBelowZero) {
    Altimeter a;
    a.fly(200, 0);
    a.p.bed.run_frames(1);
    EXPECT_NEAR(a.needle().value_x, 200, 1e-9);
    a.p.click_breaker(a.breaker);
    a.p.bed.run_frames(30);
    EXPECT_EQ(a.needle().value_x, -3);
    EXPECT_NEAR(a.needle().angle, host_angle(239), 0.5);
    a.p.click_breaker(a.breaker);
    a.p.set_dc_power(false);
    a.p.bed.run_frames(1);
    EXPECT_EQ(a.needle().value_x, -3);
}

// The scale covers 240 degrees; the needle must climb through the marks, not
// turn back through the blank sector below the 600 mark.
TEST(RadioAltimeter, NeedleClimbsAlongTheScaleAtTenDegreesAnUpdate) {
    Altimeter a;
    a.p.click_breaker(a.breaker);  // off: -3
    a.fly(600, 0);
    a.p.bed.run_frames(1);
    ASSERT_NEAR(a.needle().angle, host_angle(239), 0.5);
    a.p.click_breaker(a.breaker);
    std::vector<double> steps;
    double last = a.needle().angle;
    for (int i = 0; i < 30; ++i) {
        a.p.bed.run_frames(1);
        steps.push_back(a.needle().angle - last);
        last = a.needle().angle;
    }
    for (int i = 0; i < 23; ++i) EXPECT_NEAR(steps[i], 10.0, 1e-9) << "update " << i;
    EXPECT_NEAR(last, host_angle(479), 0.5);
    // and back down the same way
    a.fly(0, 0);
    a.p.bed.run_frames(1);
    EXPECT_NEAR(a.needle().angle, last - 10.0, 1e-9);
}

TEST(RadioAltimeter, KnobStepsByThirtyAndStopsAtItsEnds) {
    Altimeter a;
    a.p.bed.run_frames(1);
    EXPECT_EQ(a.p.bed.element(a.knob, KNOB)->state.angle, 0) << "initial -30, drawn at setting + 30";
    EXPECT_EQ(a.p.bed.cursor_at(a.knob, KNOB_DOWN_X, KNOB_Y), CURSOR_DOWNARROW);
    EXPECT_EQ(a.p.bed.cursor_at(a.knob, KNOB_UP_X, KNOB_Y), CURSOR_UPARROW);
    a.p.bed.click(a.knob, KNOB_DOWN_X, KNOB_Y);
    a.p.bed.run_frames(1);
    EXPECT_EQ(a.p.bed.element(a.knob, KNOB)->state.angle, 0);
    for (int i = 0; i < 12; ++i) a.p.bed.click(a.knob, KNOB_UP_X, KNOB_Y);
    a.p.bed.run_frames(1);
    EXPECT_EQ(a.p.bed.element(a.knob, KNOB)->state.angle, 240);
    a.p.bed.click(a.knob, KNOB_DOWN_X, KNOB_Y);
    a.p.bed.run_frames(1);
    EXPECT_EQ(a.p.bed.element(a.knob, KNOB)->state.angle, 210);
}

// Danger height of each knob position: the lamp lights just below it and not
// just above it; 0 is the lamp check, -30 never warns.
TEST(RadioAltimeter, DangerHeightOfEachKnobPosition) {
    struct Case {
        int setting;
        double below, above;  // heights
        bool lit_below, lit_above;
    } cases[] = {
        {-30, -3, 10, false, false}, {0, 0, 500, true, true},    {30, 49, 51, true, false},
        {60, 99, 101, true, false},  {90, 149, 151, true, false}, {120, 199, 201, true, false},
        {150, 249, 251, true, false}, {180, 299, 301, true, false},
        {210, 399, 401, true, false},  // the formula's 350 reads 400
    };
    for (const Case& c : cases) {
        Altimeter a;
        a.set_knob(c.setting);
        a.fly(c.below, 0);
        a.p.bed.run_frames(1);
        EXPECT_EQ(a.lamp_lit(), c.lit_below) << "knob " << c.setting << " at " << c.below;
        a.fly(c.above, 0);
        a.p.bed.run_frames(1);
        EXPECT_EQ(a.lamp_lit(), c.lit_above) << "knob " << c.setting << " at " << c.above;
    }
}

TEST(RadioAltimeter, WarningNeedsTheBreakerAndDcPower) {
    Altimeter a;
    a.set_knob(0);
    a.p.bed.run_frames(1);
    EXPECT_TRUE(a.lamp_lit());
    a.p.click_breaker(a.breaker);
    a.p.bed.run_frames(1);
    EXPECT_FALSE(a.lamp_lit());
    a.p.click_breaker(a.breaker);
    a.p.set_dc_power(false);
    a.p.bed.run_frames(1);
    EXPECT_FALSE(a.lamp_lit());
}

// Beyond 89 degrees of bank the height keeps its last value, whichever way the
// host gives a left bank; a negative bank must not be computed through its
// cosine into a height of 600.
TEST(RadioAltimeter, SteepLeftBankKeepsTheLastHeightForTheWarning) {
    for (double bank : {-120.0, 240.0, -91.0}) {
        Altimeter a;
        a.set_knob(210);  // danger height 400
        a.fly(300, 0);
        a.p.bed.run_frames(1);
        ASSERT_TRUE(a.lamp_lit());
        a.fly(300, bank);
        a.p.bed.run_frames(1);
        EXPECT_EQ(a.needle().value_x, 600) << bank;
        EXPECT_TRUE(a.lamp_lit()) << "bank " << bank << ": the stored height is still 300";
    }
}

// The height and the warning are computed in the system update: the warning
// follows the height with the indicator not on any panel.
TEST(RadioAltimeter, WarningFollowsTheHeightWithoutTheIndicator) {
    PanelBed p;
    auto& breaker = p.place("AZS_RV");
    auto& knob = p.place("RV_WarnKey");
    auto& lamp = p.place("RV_WarnLamp");
    p.set_dc_power(true);
    p.click_breaker(breaker);
    for (int i = 0; i < 3; ++i) p.bed.click(knob, KNOB_UP_X, KNOB_Y);  // 60: danger height 100
    p.bed.set_token(TOKEN_RADIO_HEIGHT, 50);
    p.bed.run_frames(1);
    EXPECT_EQ(p.image(lamp, LAMP), 0);
    p.bed.set_token(TOKEN_RADIO_HEIGHT, 150);
    p.bed.run_frames(1);
    EXPECT_EQ(p.image(lamp, LAMP), -1);
}

}  // namespace
