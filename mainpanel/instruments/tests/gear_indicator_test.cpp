// Landing gear indication on the test bed: leg lamps from the gear tokens, the
// lamp check, the breaker, and the gear and take-off configuration warnings.
#include <gtest/gtest.h>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::PanelBed;

constexpr uint32_t TOKEN_ON_GROUND = T::ON_GROUND;
constexpr uint32_t TOKEN_FLAPS = T::FLAPS;        // 0..16383 for 0..30 degrees
constexpr uint32_t TOKEN_GEAR_NOSE = T::GEAR_NOSE;
constexpr uint32_t TOKEN_GEAR_LEFT = T::GEAR_LEFT;
constexpr uint32_t TOKEN_GEAR_RIGHT = T::GEAR_RIGHT;
constexpr uint32_t TOKEN_LEVER = T::ENG1_LEVER;        // 0..1
constexpr double GEAR_DOWN = 16383;
constexpr double IN_TRANSIT = 8000;

// GearInd: face, glass, then the nine lamps.
enum {
    GREEN_LEFT = 2, GREEN_NOSE, GREEN_RIGHT, RED_LEFT, RED_NOSE, RED_RIGHT, GEAR_WARNING, TAKEOFF_WARNING, SPARE
};
constexpr int CHECK_X = 85, CHECK_Y = 75;

double flap_token(double degrees) { return degrees / 0.001831; }

struct GearPanel {
    PanelBed p;
    vkhost::GaugeInstance& ind;
    vkhost::GaugeInstance& breaker = p.place("AZS_GearInd");

    explicit GearPanel(uint32_t window = 1) : ind(p.bed.place("mainpanel", "GearInd", "", window)) {
        p.set_dc_power(true);
    }
    void gear(double left, double nose, double right) {
        p.bed.set_token(TOKEN_GEAR_LEFT, left).set_token(TOKEN_GEAR_NOSE, nose).set_token(TOKEN_GEAR_RIGHT, right);
    }
    void config(double lever_pct, double flaps_deg) {
        p.bed.set_token(TOKEN_LEVER, lever_pct / 100).set_token(TOKEN_FLAPS, flap_token(flaps_deg));
    }
    bool lit(int lamp) { return p.image(ind, lamp) == 0; }
};

TEST(GearIndicator, LegLampsShowDownLockedUpLockedOrNothingInTransit) {
    struct Case {
        double token;
        bool green, red;
    } cases[] = {{16383, true, false}, {16381, true, false}, {16380, false, false}, {8000, false, false},
                 {3, false, false},    {2, false, true},     {0, false, true}};
    for (const Case& c : cases) {
        GearPanel g;
        g.config(50, 0);
        g.gear(c.token, c.token, c.token);
        g.p.bed.run_frames(1);
        for (int leg : {GREEN_LEFT, GREEN_NOSE, GREEN_RIGHT}) EXPECT_EQ(g.lit(leg), c.green) << c.token << " lamp " << leg;
        for (int leg : {RED_LEFT, RED_NOSE, RED_RIGHT}) EXPECT_EQ(g.lit(leg), c.red) << c.token << " lamp " << leg;
    }
}

TEST(GearIndicator, EachLegHasItsOwnLamps) {
    GearPanel g;
    g.config(50, 0);
    g.gear(GEAR_DOWN, 0, IN_TRANSIT);
    g.p.bed.run_frames(1);
    EXPECT_TRUE(g.lit(GREEN_LEFT));
    EXPECT_FALSE(g.lit(RED_LEFT));
    EXPECT_FALSE(g.lit(GREEN_NOSE));
    EXPECT_TRUE(g.lit(RED_NOSE));
    EXPECT_FALSE(g.lit(GREEN_RIGHT));
    EXPECT_FALSE(g.lit(RED_RIGHT));
}

TEST(GearIndicator, CheckLightsEveryLampForOneSecondAfterTheLastPress) {
    GearPanel g;
    g.config(50, 0);
    g.gear(IN_TRANSIT, IN_TRANSIT, GEAR_DOWN);
    g.p.bed.run_frames(1);
    EXPECT_EQ(g.p.bed.cursor_at(g.ind, CHECK_X, CHECK_Y), CURSOR_HAND);
    ASSERT_TRUE(g.p.bed.click(g.ind, CHECK_X, CHECK_Y));
    g.p.bed.run_frames(18);
    for (int lamp = GREEN_LEFT; lamp <= SPARE; ++lamp) EXPECT_TRUE(g.lit(lamp)) << lamp;
    g.p.bed.run_frames(2);
    for (int lamp = GREEN_LEFT; lamp <= SPARE; ++lamp) EXPECT_EQ(g.lit(lamp), lamp == GREEN_RIGHT) << lamp;
}

TEST(GearIndicator, BreakerOffOrNoDcPowerDarkensEveryLampEvenInTheCheck) {
    GearPanel g;
    g.config(20, 0);  // gear warning condition
    g.gear(GEAR_DOWN, 0, IN_TRANSIT);
    g.p.click_breaker(g.breaker);
    g.p.bed.click(g.ind, CHECK_X, CHECK_Y);
    g.p.bed.run_frames(1);
    EXPECT_EQ(g.p.breaker_image(g.breaker), 0);
    for (int lamp = GREEN_LEFT; lamp <= SPARE; ++lamp) EXPECT_EQ(g.p.image(g.ind, lamp), -1) << lamp;
    g.p.click_breaker(g.breaker);
    g.p.set_dc_power(false);
    g.p.bed.run_frames(1);
    for (int lamp = GREEN_LEFT; lamp <= SPARE; ++lamp) EXPECT_EQ(g.p.image(g.ind, lamp), -1) << lamp;
}

// Levers near idle or flaps out with the right leg not locked down. The flap
// angle and lever position are published by the system update: the flap and
// lever indicators are not on the panel here.
TEST(GearIndicator, GearWarningFromLeversOrFlapsWithTheRightLegNotDown) {
    struct Case {
        double lever_pct, flaps_deg;
        double left, nose, right;
        bool warning;
    } cases[] = {
        {30, 0, GEAR_DOWN, IN_TRANSIT, GEAR_DOWN, false},  // only the right leg counts
        {30, 0, GEAR_DOWN, GEAR_DOWN, IN_TRANSIT, true},
        {30, 0, 0, 0, 0, true},
        {50, 5, 0, 0, 0, false},
        {50, 20, 0, 0, 0, true},                          // flaps out
        {35.9, 0, 0, 0, 0, true},
        {36.1, 0, 0, 0, 0, false},
        {50, 20, 0, 0, GEAR_DOWN, false},
    };
    for (const Case& c : cases) {
        GearPanel g;
        g.config(c.lever_pct, c.flaps_deg);
        g.gear(c.left, c.nose, c.right);
        g.p.bed.run_frames(1);
        EXPECT_EQ(g.lit(GEAR_WARNING), c.warning) << c.lever_pct << " %, flaps " << c.flaps_deg << ", right leg " << c.right;
        EXPECT_FALSE(g.lit(TAKEOFF_WARNING));
    }
}

// The leg flags come from this update's tokens: loading a panel with the gear
// down and the levers at idle never flashes the gear warning.
TEST(GearIndicator, NoWarningFlashOnLoadWithTheGearDown) {
    GearPanel g;
    g.config(0, 0);
    g.gear(GEAR_DOWN, GEAR_DOWN, GEAR_DOWN);
    for (int i = 0; i < 5; ++i) {
        g.p.bed.run_frames(1);
        EXPECT_FALSE(g.lit(GEAR_WARNING)) << "update " << i;
        EXPECT_TRUE(g.lit(GREEN_RIGHT));
    }
}

}  // namespace
