// The autopilot on the test bed: the off / ready / engaged state machine through
// the control panel, the joystick buttons and the disconnect key; bumpless
// engagement and the offset wash-out; the turn handle, heading recapture and
// track following; the joystick's axes and buttons with absent sticks and
// out-of-range assignments; rates and altitude from unusable host readings; and
// the autopilot flying on while the main panel's window is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <ostream>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/tests/ap_bed.h"
#include "mainpanel/nav_core/nav_steps.h"

namespace {

namespace T = sim_tokens;

using namespace apbed;

class Autopilot : public ApBedTest {};

// ---------------------------------------------------------------- state machine

TEST_F(Autopilot, PowerSwitchCountsDownToReadyAndIgnoresTheEngageButtonMeanwhile) {
    power(true);
    azs_autopilot = 1;
    run(1);
    ASSERT_TRUE(click(pult(), PULT_POWER));
    run(10);
    EXPECT_EQ(ap_mode, 0);
    EXPECT_TRUE(click(pult(), PULT_ENGAGE));  // not ready yet: no effect
    run(35);
    EXPECT_EQ(ap_mode, 0);  // 45 updates, counting the one that saw the request
    run(1);
    EXPECT_EQ(ap_mode, 1);  // ready on the 46th
    run(5);
    EXPECT_EQ(ap_mode, 1);
    EXPECT_EQ(ap_on, 0);
}

// Engaging on the update that reached ready must not be undone by the countdown's
// last two updates: the autopilot would fly while lamps and disconnect inputs take
// it for ready.
TEST_F(Autopilot, CountdownDoesNotDemoteAnEngagedAutopilot) {
    place(gauge_KeyboardSkan, SYSTEMS_WINDOW);
    power(true);
    azs_autopilot = 1;
    run(1);
    ASSERT_TRUE(click(pult(), PULT_POWER));
    run(46);
    ASSERT_EQ(ap_mode, 1);
    ASSERT_EQ(ap_prepare_count, 2);
    ASSERT_TRUE(click(pult(), PULT_ENGAGE));
    run(1);
    ASSERT_EQ(ap_mode, 2);
    run(3);  // the countdown runs out
    EXPECT_EQ(ap_mode, 2);
    EXPECT_EQ(ap_on, 1);
    bed->key_down(SCAN_Z);
    bed->key_up(SCAN_Z);
    EXPECT_EQ(ap_mode, 1);
    EXPECT_EQ(ap_on, 0);
}

TEST_F(Autopilot, LosingPowerBreakerOrSwitchTurnsItOff) {
    struct Case {
        const char* what;
        void (*cut)(Autopilot&);
    };
    const Case cases[] = {
        {"dc power", [](Autopilot& t) { t.power(false); }},
        {"breaker", [](Autopilot&) { azs_autopilot = 0; }},
        {"power switch", [](Autopilot& t) { ASSERT_TRUE(t.click(t.pult(), PULT_POWER)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_autopilot_state();
        engage();
        nas_lbu_on = 1;
        ap_alt_hold = 1;
        c.cut(*this);
        run(2);
        EXPECT_EQ(ap_mode, 0);
        EXPECT_EQ(ap_on + ap_roll_on + ap_pitch_on + ap_heading_on + ap_alt_hold + nas_lbu_on, 0);
        EXPECT_EQ(ap_roll_int, 0.0);
        EXPECT_EQ(ap_pitch_int, 0.0);
    }
}

// ---------------------------------------------------------------- engagement

struct Deflection {
    double aileron, elevator;
    friend void PrintTo(const Deflection& d, std::ostream* os) { *os << d.aileron << "/" << d.elevator; }
};

class Engagement : public ApBedTest, public ::testing::WithParamInterface<Deflection> {};

// The first commands repeat the control positions (same sign as the host's events),
// then the offsets walk 25 units per update into [12, 37].
TEST_P(Engagement, IsBumplessAndTheOffsetsWashOut) {
    const Deflection d = GetParam();
    bed->set_token(TOKEN_AILERON, d.aileron).set_token(TOKEN_ELEVATOR, d.elevator);
    make_ready();
    bed->clear_key_events();
    ASSERT_TRUE(click(pult(), PULT_ENGAGE));
    run(1);
    ASSERT_EQ(ap_mode, 2);
    run(1);
    ASSERT_FALSE(events(EVENT_AILERON).empty());
    // engagement update: offsets captured, then washed once
    EXPECT_NEAR(events(EVENT_AILERON).front(), d.aileron, 26.0);
    EXPECT_NEAR(events(EVENT_ELEVATOR).front(), d.elevator, 26.0);
    run(400);
    // 12 itself is a resting point of the wash-out (neither above nor below 12)
    EXPECT_GE(ap_roll_offset, 12.0);
    EXPECT_LE(ap_roll_offset, 37.0);
    EXPECT_GE(ap_pitch_offset, 12.0);
    EXPECT_LE(ap_pitch_offset, 37.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Engagement,
                         ::testing::Values(Deflection{0, 0}, Deflection{3000, -2000}, Deflection{-4000, 1500},
                                           Deflection{12, 37}, Deflection{-37, -12}));

TEST_F(Autopilot, EngagementCapturesHeadingAndPitch) {
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = 123.0;
    bed->set_token(TOKEN_PITCH, -3.0);  // 3 degrees nose up
    make_ready();
    ASSERT_TRUE(click(pult(), PULT_ENGAGE));
    run(2);
    EXPECT_NEAR(ap_heading_ref, 123.0, 1e-9);
    EXPECT_NEAR(ap_pitch_ref, -3.0, 1e-9);
}

// ---------------------------------------------------------------- joystick buttons

TEST_F(Autopilot, AlignmentButtonDropsToReadyAndItsReleaseReEngages) {
    kn1_sovm = 3;
    bed->set_joystick(0, true);
    place(gauge_A_Pilot);  // its connect finds the joystick
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = 10.0;
    engage();
    JOY_STATE held{{32767, 32767, 32767, 32767, 32767, 32767}, 1u << 2, 0};
    bed->set_joystick(0, true, held);
    run(1);
    EXPECT_EQ(ap_mode, 1);
    EXPECT_EQ(ap_sovm_latched, 1);
    gpk_heading = 40.0;  // turned by hand meanwhile
    run(5);
    EXPECT_EQ(ap_mode, 1);
    bed->set_joystick(0, true);  // released
    run(1);
    EXPECT_EQ(ap_mode, 2);
    EXPECT_EQ(ap_sovm_latched, 0);
    run(1);
    EXPECT_NEAR(ap_heading_ref, 40.0, 1e-9);  // recaptured
}

// Off ends what the alignment button started: switched off while the button is
// held and back on to ready, a later single press and release does not engage.
TEST_F(Autopilot, OffWhileTheAlignmentButtonIsHeldForgetsItsDrop) {
    kn1_sovm = 3;
    bed->set_joystick(0, true);
    place(gauge_A_Pilot);
    const JOY_STATE held{{32767, 32767, 32767, 32767, 32767, 32767}, 1u << 2, 0};
    engage();
    bed->set_joystick(0, true, held);
    run(1);
    ASSERT_EQ(ap_mode, 1);
    ASSERT_TRUE(click(pult(), PULT_POWER));  // off, the button still held
    run(2);
    ASSERT_EQ(ap_mode, 0);
    bed->set_joystick(0, true);  // released
    run(2);
    ASSERT_TRUE(click(pult(), PULT_POWER));  // on again: the countdown to ready
    run(48);
    ASSERT_EQ(ap_mode, 1);
    bed->set_joystick(0, true, held);  // one press and release
    run(1);
    bed->set_joystick(0, true);
    run(2);
    EXPECT_EQ(ap_mode, 1) << "a press and release from ready engages only after a drop by this button";
    EXPECT_EQ(ap_on, 0);
}

struct Assignment {
    int8_t kren, kn_vykl;
    bool stick_present;
    double joy_roll_expected;
    friend void PrintTo(const Assignment& c, std::ostream* os) {
        *os << int(c.kren) << "/" << int(c.kn_vykl) << (c.stick_present ? " stick" : " no stick");
    }
};

class Assignments : public ApBedTest, public ::testing::WithParamInterface<Assignment> {};

// Every button of the stick is held; none is the disengage button.
TEST_P(Assignments, OutOfRangeNumbersMeanNoneAndAbsentAxesReadCentred) {
    const Assignment c = GetParam();
    bed->set_joystick(0, c.stick_present, JOY_STATE{{65535, 32767, 32767, 32767, 0, 0}, 0xFFFFFFFFu, 0});
    place(gauge_A_Pilot);  // its connect finds the joystick
    engage();
    kren_kanal = c.kren;
    kn1_vykl = c.kn_vykl;
    run(2);
    EXPECT_NEAR(joy_roll, c.joy_roll_expected, 1e-9);
    EXPECT_EQ(ap_mode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Assignments,
    ::testing::Values(Assignment{1, 0, false, 0.0},   // assigned axis on an absent stick: centred, not full deflection
                      Assignment{0, 0, true, 0.0},    // unassigned
                      Assignment{9, 17, true, 0.0},   // out of range: none
                      Assignment{-1, -3, true, 0.0},  // negative: none
                      Assignment{1, 0, true, 65535 / 2.0 - 16384}));  // stick fully right: right roll

TEST_F(Autopilot, JoystickPitchButtonsStepThePitchReferenceAndEndAltitudeHold) {
    kn1_tang_up = 5;
    kn1_tang_dn = 6;
    bed->set_joystick(0, true);
    place(gauge_A_Pilot);
    engage();
    run(1);
    const double ref = ap_pitch_ref;
    ap_alt_hold = 1;
    bed->set_joystick(0, true, JOY_STATE{{32767, 32767, 32767, 32767, 0, 0}, 1u << 4, 0});
    run(10);
    EXPECT_NEAR(ap_pitch_ref, ref - 10 * ap28_tang_skor_joy, 1e-9);  // nose up is negative
    EXPECT_EQ(ap_alt_hold, 0);
    bed->set_joystick(0, true, JOY_STATE{{32767, 32767, 32767, 32767, 0, 0}, 1u << 5, 0});
    run(4);
    EXPECT_NEAR(ap_pitch_ref, ref - 6 * ap28_tang_skor_joy, 1e-9);
}

// ---------------------------------------------------------------- disconnect key

struct KeyCase {
    const char* what;
    uint32_t modifier;  // scan code held before Z, 0 none
    bool alt;
    bool repeated;      // an auto-repeat of a held Z
    bool disconnects;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }
};

class DisconnectKey : public ApBedTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DisconnectKey, WorksOnlyAsAPlainFirstPressOfZ) {
    const KeyCase c = GetParam();
    place(gauge_KeyboardSkan, SYSTEMS_WINDOW);
    ASSERT_TRUE(bed->keyboard_hook_installed());
    engage();
    if (c.modifier != 0) bed->key_down(c.modifier);
    if (c.repeated) {
        // What the display sends for a held key: repeat count 1, previous key
        // state (bit 30) down.
        bed->host().keyboard(1u | (SCAN_Z << 16) | (1u << 30));
    } else {
        bed->key_down(SCAN_Z, c.alt);
    }
    EXPECT_EQ(ap_mode, c.disconnects ? 1 : 2);
    EXPECT_EQ(ap_on, c.disconnects ? 0 : 1);
    bed->key_up(SCAN_Z);
    if (c.modifier != 0) {
        bed->key_up(c.modifier);
        bed->key_down(SCAN_Z);  // modifier released: Z works again
        EXPECT_EQ(ap_mode, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisconnectKey,
                         ::testing::Values(KeyCase{"plain Z", 0, false, false, true},
                                           KeyCase{"Ctrl+Z", SCAN_CTRL, false, false, false},
                                           KeyCase{"left Shift+Z", SCAN_LSHIFT, false, false, false},
                                           KeyCase{"right Shift+Z", SCAN_RSHIFT, false, false, false},
                                           KeyCase{"Alt+Z", 0, true, false, false},
                                           KeyCase{"auto-repeat", 0, false, true, false}));

// A second connect (two placements, or a reconnect without pre-kill) installs no
// second hook; pre-kill removes it.
TEST_F(Autopilot, KeyboardHookIsInstalledOnceAndRemovedAtPreKill) {
    place(gauge_KeyboardSkan, SYSTEMS_WINDOW);
    place(gauge_KeyboardSkan, MAIN_WINDOW);
    EXPECT_EQ(bed->host().keyboard_hook_count(), 1u);
    bed->close_window(MAIN_WINDOW);
    EXPECT_EQ(bed->host().keyboard_hook_count(), 0u);
    EXPECT_EQ(kbd_hook, 0u);
}

// ---------------------------------------------------------------- control panel

TEST_F(Autopilot, PitchSwitchOffGivesPitchBackToTheJoystickAndKeepsRoll) {
    ruchn_upr_gau = 1;
    bed->set_joystick(0, true, JOY_STATE{{32767, 20000, 32767, 32767, 0, 0}, 0, 0});
    place(gauge_A_Pilot);
    engage();
    run(2);
    const double stick_pitch = 16384 - 20000 / 2.0;  // forward of centre: nose down
    EXPECT_NEAR(joy_pitch, stick_pitch, 1e-9);
    ASSERT_TRUE(click(pult(), PULT_PITCH));
    bed->clear_key_events();
    run(1);
    EXPECT_EQ(ap_pitch_sw, 0);
    EXPECT_EQ(events(EVENT_ELEVATOR), std::vector<int32_t>{static_cast<int32_t>(stick_pitch)});
    // roll: the autopilot's command only, the stick's is not forwarded
    EXPECT_EQ(events(EVENT_AILERON).size(), 1u);
    // switched on again: the pitch reference is recaptured, the autopilot flies pitch
    bed->set_token(TOKEN_PITCH, 2.0);
    ASSERT_TRUE(click(pult(), PULT_PITCH));
    run(1);
    EXPECT_NEAR(ap_pitch_ref, 2.0, 1e-9);
}

TEST_F(Autopilot, TurnHandleSaturatesAndItsCentreResetsIt) {
    engage();
    auto& p = pult();
    ASSERT_TRUE(bed->hold(p, PULT_TURN_RIGHT.x, PULT_TURN_RIGHT.y, MOUSE_LEFTSINGLE, 200));
    EXPECT_EQ(ap_turn_cmd, 25.0);
    ASSERT_TRUE(bed->hold(p, PULT_TURN_LEFT.x, PULT_TURN_LEFT.y, MOUSE_LEFTSINGLE, 300));
    EXPECT_EQ(ap_turn_cmd, -25.0);
    ASSERT_TRUE(click(p, PULT_TURN_CENTRE));
    EXPECT_EQ(ap_turn_cmd, 0.0);
}

// A turn from the handle cancels track following; five updates after the handle is
// back at zero the heading reference is taken from the heading then.
TEST_F(Autopilot, TurnCancelsTrackingAndHeadingIsRecapturedFiveUpdatesAfterRelease) {
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = 90.0;
    engage();
    nas_lbu_on = 1;
    run(1);
    ASSERT_TRUE(click(pult(), PULT_TURN_RIGHT));
    run(1);
    EXPECT_EQ(nas_lbu_on, 0);
    EXPECT_EQ(ap_bank_cmd, 0.5);
    gpk_heading = 130.0;
    ASSERT_TRUE(click(pult(), PULT_TURN_CENTRE));
    run(1);  // the update that sees the handle at zero
    for (int i = 2; i < 5; ++i) {
        run(1);
        EXPECT_NEAR(ap_heading_ref, 90.0, 1e-9) << i;
    }
    run(1);  // the fifth
    EXPECT_NEAR(ap_heading_ref, 130.0, 1e-9);
}

TEST_F(Autopilot, CourseSelectorChoosesTheHeadingSource) {
    gpk_heading = 20.0;
    gpk_course_set = 200.0;
    bed->set_token(T::HEADING, 75.0).set_token(T::MAGNETIC_HEADING, 75.0);  // the course system's heading, away from both
    engage();
    struct Case {
        Point at;
        int pos, src_gpk;
        double ref_after;
    };
    const Case cases[] = {
        {PULT_SELECTOR_2, 2, 1, 20.0},
        {PULT_SELECTOR_0, 0, 1, 200.0},  // follows the GPK-52 set-course knob
        {PULT_SELECTOR_1, 1, 0, 0.0},
    };
    for (const Case& c : cases) {
        nas_lbu_on = 1;
        ASSERT_TRUE(click(pult(), c.at));
        run(2);
        EXPECT_EQ(ap_sel_pos, c.pos);
        EXPECT_EQ(ap_heading_src_gpk, c.src_gpk);
        if (c.pos == 1) {
            // the course system's heading of the moment, not the GPK-52's nor its course mark
            ASSERT_GT(std::fabs(course_heading - gpk_heading), 5.0);
            ASSERT_GT(std::fabs(course_heading - gpk_course_set), 5.0);
            EXPECT_NEAR(ap_heading_ref, course_heading, 0.05);
        } else {
            EXPECT_NEAR(ap_heading_ref, c.ref_after, 1e-9);
        }
        EXPECT_EQ(nas_lbu_on, c.pos == 0 ? 0 : 1);
    }
    gpk_course_set = 210.0;
    ASSERT_TRUE(click(pult(), PULT_SELECTOR_0));
    run(2);
    gpk_course_set = 215.0;
    run(1);
    EXPECT_NEAR(ap_heading_ref, 215.0, 1e-9);
}

TEST_F(Autopilot, AltitudeHoldButtonTakesThePresentAltitudeAndPitchWheelsEndIt) {
    engage();
    run(2);
    ASSERT_TRUE(click(pult(), PULT_ALT_HOLD));
    EXPECT_EQ(ap_alt_hold, 1);
    EXPECT_NEAR(ap_alt_ref, ap_baro_alt, 1e-9);
    EXPECT_GT(ap_alt_ref, 800.0);  // 0.9 of sea-level pressure
    const double ref = ap_pitch_ref;
    ASSERT_TRUE(click(pult(), PULT_LEFT_WHEEL_DOWN));
    EXPECT_EQ(ap_alt_hold, 0);
    EXPECT_NEAR(ap_pitch_ref, ref + ap28_tang_skor, 1e-9);
    EXPECT_EQ(ap_wheel_anim_l, 12);
    ASSERT_TRUE(click(pult(), PULT_LEFT_WHEEL_UP));
    EXPECT_NEAR(ap_pitch_ref, ref, 1e-9);
    EXPECT_EQ(ap_wheel_anim_l, -12);
    run(30);
    EXPECT_EQ(ap_wheel_anim_l, 0);
}

TEST_F(Autopilot, APilotButtonStopsAndRestartsTheChannelsWithItsLamp) {
    auto& a = place(gauge_A_Pilot);
    engage();
    run(1);
    EXPECT_EQ(bed->element(a, 1)->state.image, 0);
    ASSERT_TRUE(bed->click(a, 5, 5));
    bed->clear_key_events();
    run(1);
    EXPECT_EQ(ap_on, 0);
    EXPECT_EQ(ap_mode, 2);
    EXPECT_TRUE(events(EVENT_AILERON).empty());
    EXPECT_EQ(bed->element(a, 1)->state.image, -1);
    ASSERT_TRUE(bed->click(a, 5, 5));
    run(1);
    EXPECT_EQ(events(EVENT_AILERON).size(), 1u);
}

// ---------------------------------------------------------------- control laws

// With the host's conventions (bank and aileron positive right, heading clockwise)
// the commands must oppose the error.
TEST_F(Autopilot, CommandsOpposeBankPitchAndHeadingErrors) {
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = 100.0;
    engage();
    run(30);
    bed->clear_key_events();
    bed->set_token(TOKEN_BANK, 5.0);  // right wing down
    run(1);
    EXPECT_LT(last_event(EVENT_AILERON), -5000);  // roll left
    bed->set_token(TOKEN_BANK, 0.0).set_token(TOKEN_PITCH, 1.0);  // nose 1 degree down
    run(2);
    EXPECT_LT(last_event(EVENT_ELEVATOR), -5000);  // nose up
    bed->set_token(TOKEN_PITCH, 0.0);
    ap_bank_rate = 0.0;  // a rate keeps its last value while its input stands still
    gpk_heading = 90.0;  // 10 degrees left of the reference
    run(2);
    EXPECT_GT(ap_bank_cmd, 5.0);  // bank right toward it
    gpk_heading = 110.0;
    run(2);
    EXPECT_LT(ap_bank_cmd, -5.0);
    gpk_heading = 100.0 + 180.0 - 1.0;  // the short way round
    run(2);
    EXPECT_EQ(ap_bank_cmd, -25.0);
}

struct TrackCase {
    double lbu_first, lbu_then, heading_then;
    double bank_first, bank_then;  // map angle and first heading 50
    friend void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.lbu_first << " then " << c.lbu_then; }
};

class TrackFollowing : public ApBedTest, public ::testing::WithParamInterface<TrackCase> {};

// Outside the band the aircraft intercepts at 30 degrees toward the line (positive
// deviation = right of it); exactly at the band's edge the previous demand stays.
TEST_P(TrackFollowing, InterceptsTowardTheLineAndKeepsItsDemandAtTheBandEdge) {
    const TrackCase c = GetParam();
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = nas_map_angle = 50.0;
    engage();
    nas_lbu_on = 1;
    nas_lbu = c.lbu_first;
    run(1);
    EXPECT_EQ(ap_lbu_bank, c.bank_first);
    EXPECT_EQ(ap_bank_cmd, c.bank_first);
    nas_lbu = c.lbu_then;
    gpk_heading = c.heading_then;
    run(1);
    EXPECT_NEAR(ap_lbu_bank, c.bank_then, 1e-9);
    EXPECT_NEAR(ap_bank_cmd, c.bank_then, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackFollowing,
                         ::testing::Values(TrackCase{2000, 1500, 70, -20, -20},   // edge: kept
                                           TrackCase{-2000, -1500, 30, 20, 20},   // edge: kept
                                           TrackCase{2000, 2000, 30, -20, -10},   // 20 left of the line: 10 to go
                                           TrackCase{-2000, -2000, 70, 20, 10}));

TEST_F(Autopilot, TrackFollowingInsideTheBandBanksOnDeviationAndLateralSpeed) {
    ap_sel_pos = 2;
    ap_heading_src_gpk = 1;
    gpk_heading = nas_map_angle = 50.0;
    engage();
    nas_lbu_on = 1;
    nas_lbu = 200.0;
    run(1);
    EXPECT_NEAR(ap_lbu_bank, -(20.0 * 200.0) * 0.001, 1e-9);
    bed->set_token(T::GROUND_SPEED_ALONG, 300.0 / 1.09728);  // 300 km/h along the axis
    gpk_heading = 60.0;  // 10 degrees right of the line: drifting further right
    run(1);
    const double u = std::sin(10.0 * 0.017452006980802792) * 300.0;  // km/h away from the line
    EXPECT_NEAR(ap_lbu_bank, -(20.0 * nas_lbu + 200.0 * u) * 0.001, 1e-6);
    EXPECT_LT(ap_lbu_bank, -14.0);
}

TEST_F(Autopilot, AutomaticTrimFollowsAHeldElevatorAndStopsOnTheGround) {
    engage();
    run(1);
    bed->set_token(TOKEN_ELEVATOR, 3000.0);  // the autopilot holds the nose down
    run(400);  // the filter builds up
    bed->set_token(TOKEN_TRIM, 1000.0);
    bed->clear_key_events();
    run(1);
    ASSERT_EQ(events(EVENT_TRIM).size(), 1u);
    EXPECT_EQ(events(EVENT_TRIM).front(), 1004);  // 1000 + 4.5, truncated
    bed->set_token(TOKEN_ON_GROUND, 1.0);
    bed->clear_key_events();
    run(5);
    EXPECT_TRUE(events(EVENT_TRIM).empty());
    bed->set_token(TOKEN_ON_GROUND, 0.0);
    ASSERT_TRUE(click(pult(), PULT_TRIM));  // trim switch off
    run(5);
    EXPECT_TRUE(events(EVENT_TRIM).empty());
}

// ---------------------------------------------------------------- unusable host readings

// Two updates within one reading of the counter must not divide by zero.
TEST_F(Autopilot, SameCounterReadingKeepsTheRates) {
    engage();
    run(2);
    bed->set_token(TOKEN_BANK, 2.0).set_token(TOKEN_PITCH, 1.0).set_token(TOKEN_VS, 256.0);
    autopilot_update();  // same simulated time as the frame before
    EXPECT_TRUE(std::isfinite(ap_bank_rate));
    EXPECT_TRUE(std::isfinite(ap_pitch_rate));
    EXPECT_TRUE(std::isfinite(ap_vert_accel));
    EXPECT_EQ(ap_bank_rate, 0.0);
    run(1);  // the next reading measures over the whole interval
    EXPECT_NEAR(ap_bank_rate, 2.5 * 2.0 / 0.055, 1e-6);
    EXPECT_NEAR(ap_vert_accel, std::min(100.0 * 1.0 / 0.055, 50.0), 1e-6);
}

TEST_F(Autopilot, UnusablePressureKeepsTheLastAltitude) {
    run(2);
    const double alt = ap_baro_alt;
    ASSERT_NEAR(alt, 888.0, 10.0);
    for (double p : {0.0, -16.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(p);
        bed->set_token(TOKEN_PRESSURE, p);
        run(1);
        EXPECT_EQ(ap_baro_alt, alt);
    }
}

// ---------------------------------------------------------------- windows

// The crew switching views closes the main panel; the autopilot flies on.
TEST_F(Autopilot, KeepsFlyingWhileTheMainPanelIsClosed) {
    place(gauge_A_Pilot);
    place(gauge_ATT_AGD_1);
    engage();
    bed->close_window(MAIN_WINDOW);
    bed->clear_key_events();
    bed->set_token(TOKEN_BANK, 350.0);  // 10 degrees left
    run(3);
    EXPECT_EQ(events(EVENT_AILERON).size(), 3u);
    EXPECT_GT(last_event(EVENT_AILERON), 5000);  // rolls right
    EXPECT_NEAR(agd_roll_published, 350.0, 0.05);  // plus the gyro's slow erection
    bed->open_window(MAIN_WINDOW);
    run(1);
    EXPECT_EQ(ap_mode, 2);
}

}  // namespace
