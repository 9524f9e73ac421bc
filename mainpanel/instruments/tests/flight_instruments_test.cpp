// The simple flight instruments on the test bed: host token values in, needle
// angles, sprite positions and lamps out. Needle angles are the host's, degrees
// clockwise from 3 o'clock; dials are engraved clockwise from 12 o'clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::PanelBed;

constexpr double PI = 3.14159265358979323846;

double host_angle(double clock_degrees) { return clock_degrees - 90.0; }

const ELEMENT_STATE& state(PanelBed& p, vkhost::GaugeInstance& g, int element) {
    return p.bed.element(g, element)->state;
}

// One needle fed by one token: value in, angle out (after the first update,
// which puts the needle on its value).
struct NeedleCase {
    const char* gauge;
    int element;
    uint32_t token;
    double value;
    double shown;  // what the callback returned
    double angle;  // host degrees
};

void check_needles(const std::vector<NeedleCase>& cases) {
    for (const NeedleCase& c : cases) {
        PanelBed p;
        p.set_dc_power(true);
        auto& g = p.place(c.gauge);
        p.bed.set_token(c.token, c.value);
        p.bed.run_frames(1);
        EXPECT_NEAR(state(p, g, c.element).value_x, c.shown, 1e-3) << c.gauge << " token " << c.token << " = " << c.value;
        EXPECT_NEAR(state(p, g, c.element).angle, c.angle, 0.5) << c.gauge << " token " << c.token << " = " << c.value;
    }
}

// ---------------------------------------------------------------- Mach meter

constexpr uint32_t TOKEN_MACH = T::MACH;  // Mach x 20480

TEST(MachIndicator, MachNumberOnTheScaleWithinItsEnds) {
    check_needles({
        {"MACH_Indicator", 1, TOKEN_MACH, 1.1 * 20480, 1.04, host_angle(540)},  // a full turn round
        {"MACH_Indicator", 1, TOKEN_MACH, 0.3 * 20480, 0.44, host_angle(180)},
        {"MACH_Indicator", 1, TOKEN_MACH, 0.8 * 20480, 0.8, host_angle(387)},
        {"MACH_Indicator", 1, TOKEN_MACH, 0.725 * 20480, 0.725, host_angle(336)},
        {"MACH_Indicator", 1, TOKEN_MACH, 1.0 * 20480, 1.0, host_angle(521)},
    });
}

TEST(MachIndicator, LimitPointerShowsTheSettingAndBothFreezeWhenFailed) {
    PanelBed p;
    auto& g = p.place("MACH_Indicator");
    p.bed.set_token(TOKEN_MACH, 0.5 * 20480);
    p.bed.run_frames(1);
    EXPECT_NEAR(state(p, g, 2).value_x, 0.65, 1e-12) << "the settings file's default limit";
    EXPECT_NEAR(state(p, g, 2).angle, host_angle(290), 0.5);
    p.bed.set_failure(3, true);
    p.bed.set_token(TOKEN_MACH, 0.9 * 20480);
    p.bed.run_frames(3);
    EXPECT_NEAR(state(p, g, 1).value_x, 0.5, 1e-12);
    EXPECT_TRUE(state(p, g, 1).frozen);
    EXPECT_TRUE(state(p, g, 2).frozen);
    p.bed.set_failure(3, false);
    p.bed.run_frames(1);
    EXPECT_NEAR(state(p, g, 1).value_x, 0.9, 1e-12);
}

// ---------------------------------------------------------------- AUASP

constexpr uint32_t TOKEN_AOA = T::ANGLE_OF_ATTACK;  // radians
constexpr uint32_t TOKEN_G = T::G_LOAD;    // g x 620
enum { AUASP_MARKER = 1, AUASP_AOA = 2, AUASP_G = 3, AUASP_LAMP = 4 };

TEST(AngleOfAttackIndicator, NeedlesAndWarningLampInFlight) {
    struct Case {
        double aoa_deg, g;
        double aoa_angle, g_angle;
        bool lamp;
    } cases[] = {
        {5, 1, 150, 0, false},     {0, 1, 90, 0, false},      {9.4, 2.3, 202.8, -58.5, false},
        {9.6, 1, 205.2, 0, true},  {20, 1, 270, 0, true},     // limited to 15, lamp from the stored 20
        {-3, 1, 78, 0, false},     {2, 2.5, 114, -67.5, true}, {2, 4, 114, -90, true},
        {2, -2, 114, 90, false},
    };
    for (const Case& c : cases) {
        PanelBed p;
        auto& g = p.place("AUASP_Vk42");
        p.bed.set_token(TOKEN_AOA, c.aoa_deg / 57.29578).set_token(TOKEN_G, c.g * 620);
        p.bed.run_frames(1);
        EXPECT_NEAR(state(p, g, AUASP_AOA).angle, c.aoa_angle, 1e-6) << c.aoa_deg;
        EXPECT_NEAR(state(p, g, AUASP_G).angle, c.g_angle, 1e-6) << c.g;
        EXPECT_EQ(p.image(g, AUASP_LAMP), c.lamp ? 0 : -1) << c.aoa_deg << " deg, " << c.g << " g";
    }
}

TEST(AngleOfAttackIndicator, CriticalAngleMarkerIsASpriteTurnedInRadians) {
    PanelBed p;
    auto& g = p.place("AUASP_Vk42");
    p.bed.run_frames(1);
    EXPECT_NEAR(state(p, g, AUASP_MARKER).value_r, (9.5 * 12 - 180) * PI / 180, 1e-9);
    EXPECT_NEAR(state(p, g, AUASP_MARKER).angle, -66, 1e-6) << "rotation scale +1: the host turns sprites clockwise";
}

// ---------------------------------------------------------------- turn-and-slip

constexpr uint32_t TOKEN_BALL = T::SLIP_BALL;
constexpr uint32_t TOKEN_TURN = T::TURN_RATE;

TEST(TurnIndicator, BallSlidesAndTiltsNeedleShowsTheTurn) {
    struct Case {
        double ball, turn;
        double shift, tilt_deg, needle;
    } cases[] = {
        {0, 0, 0, 0, -90},
        {40, 546, 20, 6.0606, -76.623},   // standard-rate turn to the right
        {-40, -546, -20, -6.0606, -103.377},
        {127, 3000, 40, 12.1212, -55},    // both at their stops
        {-127, -3000, -40, -12.1212, -125},
    };
    for (const Case& c : cases) {
        PanelBed p;
        auto& g = p.place("EUP_R");
        p.bed.set_token(TOKEN_BALL, c.ball).set_token(TOKEN_TURN, c.turn);
        p.bed.run_frames(1);
        EXPECT_NEAR(state(p, g, 1).value_x, c.shift, 1e-9) << c.ball;
        EXPECT_NEAR(state(p, g, 1).shift_x, c.shift, 1e-9) << c.ball << ": pixels, right positive";
        EXPECT_NEAR(state(p, g, 1).value_r, c.tilt_deg * PI / 180, 1e-6) << c.ball;
        EXPECT_NEAR(state(p, g, 2).angle, c.needle, 1e-3) << c.turn;
    }
}

// A ball right of centre (positive token) is drawn right on both instruments that
// show it: the turn indicator's ball sprite shifts right, the attitude indicator's
// ball, which hangs below its pivot, swings right when turned counter-clockwise.
TEST(TurnIndicator, BallGoesTheSameWayAsTheAttitudeIndicatorsBall) {
    for (double ball : {60.0, -60.0}) {
        PanelBed p;
        auto& eup = p.place("EUP_R");
        auto& agd = p.place("ATT_AGD_1");
        p.bed.set_token(TOKEN_BALL, ball);
        p.bed.run_frames(1);
        const double eup_right = state(p, eup, 1).shift_x;
        const double agd_right = -state(p, agd, 1).angle;  // element 1: the ball, a needle below its pivot
        EXPECT_GT(eup_right * (ball > 0 ? 1 : -1), 0.0) << ball;
        EXPECT_GT(agd_right * (ball > 0 ? 1 : -1), 0.0) << ball;
    }
}

// ---------------------------------------------------------------- flaps, temperature, engine pointers

constexpr uint32_t TOKEN_FLAPS = T::FLAPS;
constexpr uint32_t TOKEN_OAT = T::OUTSIDE_TEMPERATURE;  // degrees Celsius x 256

TEST(FlapIndicator, FullFlapsNearThirtyDegreesAndRestsAtTwelveWithoutPower) {
    check_needles({
        {"FlapsInd", 1, TOKEN_FLAPS, 16383, 29.9891, 29.9891},
        {"FlapsInd", 1, TOKEN_FLAPS, 0, -90, -90},
        {"FlapsInd", 1, TOKEN_FLAPS, 8192, -30.0018, -30.0018},
    });
    PanelBed p;
    auto& g = p.place("FlapsInd");
    p.bed.set_token(TOKEN_FLAPS, 16383);
    p.bed.run_frames(1);
    EXPECT_EQ(state(p, g, 1).angle, -90) << "no DC power";
}

TEST(OutsideAirTemperature, FixedPointTokenOnTheScale) {
    check_needles({
        {"AmbTemp", 1, TOKEN_OAT, -56.5 * 256, -56.5, host_angle(259.8)},
        {"AmbTemp", 1, TOKEN_OAT, 15 * 256, 15, host_angle(323.75)},
        {"AmbTemp", 1, TOKEN_OAT, 60 * 256, 60, host_angle(389)},
        {"AmbTemp", 1, TOKEN_OAT, -80 * 256, -80, host_angle(257)},
        {"AmbTemp", 1, TOKEN_OAT, 200 * 256, 200, host_angle(464)},
    });
}

// The scale spans 207 degrees: from its cold end to its hot end the needle goes
// round through the marks, ten degrees an update.
TEST(OutsideAirTemperature, NeedleGoesRoundThroughTheMarks) {
    PanelBed p;
    auto& g = p.place("AmbTemp");
    p.bed.set_token(TOKEN_OAT, -60 * 256);
    p.bed.run_frames(1);
    double last = state(p, g, 1).angle;
    p.bed.set_token(TOKEN_OAT, 150 * 256);
    for (int i = 0; i < 20; ++i) {
        p.bed.run_frames(1);
        EXPECT_NEAR(state(p, g, 1).angle - last, 10, 1e-9) << i;
        last = state(p, g, 1).angle;
    }
    p.bed.run_frames(2);
    EXPECT_NEAR(state(p, g, 1).angle, host_angle(464), 0.5);
}

TEST(EnginePointers, LinearNeedles) {
    check_needles({
        {"ITE_2", 1, T::ENG2_RPM, 100, 270, 270},
        {"ITE_2", 2, T::ENG1_RPM, 50, 113.4, 113.4},
        {"UPRT_2_12", 1, T::ENG2_LEVER, 0.5, 250, 250},
        {"UPRT_2_12", 2, T::ENG1_LEVER, 1, 375, 375},
        {"IKM_Ind_12", 1, T::ENG1_TORQUE, 8192, 0, 0},        // 50 percent
        {"IKM_Ind_12", 2, T::ENG2_TORQUE, 8192, 180, 180},
        {"IKM_Ind_12", 1, T::ENG1_TORQUE, 20000, -60, -60},   // held at 100 percent
        {"IKM_Ind_12", 2, T::ENG2_TORQUE, -500, 120, 120},    // and at 0
    });
}

// Where the pointer is drawn on the face: the face is as high as the pointers'
// declared place plus 8 px (the panel artwork's face for these declarations), the
// pointer 12 px. Neutral trim sits in the middle of the scale, nose down below it,
// and the whole travel (and beyond, which the pointer's stop holds) on the face.
TEST(TrimIndicator, NeutralInTheMiddleNoseDownBelowWholeTravelOnTheFace) {
    constexpr double POINTER_HEIGHT = 12;
    PanelBed p;
    auto& g = p.place("TrimInd");
    const double face_height = p.bed.element(g, 1)->position.y + 8;
    double last_top = -1e9;
    for (double trim : {-1.5, -1.0, -0.5, 0.0, 0.04, 0.5, 1.0, 1.5}) {
        p.bed.set_token(T::TRIM_INDICATOR, trim);
        p.bed.run_frames(1);
        for (int element : {1, 2}) {  // plain and luminous pointer
            const ELEMENT_HEADER* pointer = p.bed.element(g, element);
            const double top = pointer->position.y + pointer->state.shift_y;
            EXPECT_GE(top, 0.0) << trim;
            EXPECT_LE(top + POINTER_HEIGHT, face_height) << trim;
            if (trim == 0.0) {
                EXPECT_NEAR(top + POINTER_HEIGHT / 2, face_height / 2, 1.0) << "neutral in the middle";
            }
            if (element == 1 && std::fabs(trim) <= 1.0) {
                EXPECT_GT(top, last_top + 1.0) << trim << ": nose down further down";
                last_top = top;
            }
        }
    }
}

// ---------------------------------------------------------------- Tablo_1

constexpr int TABLO_AUTOPILOT = 1, TABLO_POSITIVE_BANK = 2, TABLO_NEGATIVE_BANK = 3;
constexpr int TABLO_CHECK_X = 320, TABLO_CHECK_Y = 30;

TEST(WarningPanel, LampCheckLightsEveryLampForSeventeenUpdates) {
    PanelBed p;
    p.set_dc_power(true);
    auto& g = p.place("Tablo_1");
    p.bed.run_frames(1);
    const int lamps[] = {TABLO_AUTOPILOT, TABLO_POSITIVE_BANK, TABLO_NEGATIVE_BANK};
    int before[3];
    for (int i = 0; i < 3; ++i) before[i] = p.image(g, lamps[i]);
    EXPECT_EQ(before[0], -1) << "autopilot off";
    EXPECT_EQ(p.bed.cursor_at(g, TABLO_CHECK_X, TABLO_CHECK_Y), CURSOR_HAND);
    ASSERT_TRUE(p.bed.click(g, TABLO_CHECK_X, TABLO_CHECK_Y));
    for (int update = 1; update <= 17; ++update) {
        p.bed.run_frames(1);
        for (int lamp : lamps) EXPECT_EQ(p.image(g, lamp), 0) << "lamp " << lamp << ", update " << update;
    }
    p.bed.run_frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.image(g, lamps[i]), before[i]) << "lamp " << lamps[i];
}

TEST(WarningPanel, WithoutDcPowerTheCheckLightsOnlyTheAutopilotLamp) {
    PanelBed p;
    auto& g = p.place("Tablo_1");
    p.bed.click(g, TABLO_CHECK_X, TABLO_CHECK_Y);
    p.bed.run_frames(1);
    EXPECT_EQ(p.image(g, TABLO_AUTOPILOT), 0);
    EXPECT_EQ(p.image(g, TABLO_POSITIVE_BANK), -1);
    EXPECT_EQ(p.image(g, TABLO_NEGATIVE_BANK), -1);
}

}  // namespace
