// Pieces of the host that need no module: needle geometry, mouse lists,
// tooltip formatting and the simulator state.
#include <gtest/gtest.h>

#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "host/instance.h"
#include "host/mouse.h"
#include "host/readout.h"
#include "host/sim_state.h"

namespace vkhost {
namespace {

// ---------------------------------------------------------------- needle geometry

TEST(NeedleGeometry, DirectionIsClockwiseFromTheRight) {
    // Each point is measured from the centre (10,10). Screen y grows downward, so (10,20),
    // straight below, reads 90 degrees and (10,0), straight above, reads -90. Straight left reads
    // 180 rather than -180.
    struct Case {
        PIXPOINT point;
        double degrees;
    } cases[] = {
        {{20, 10}, 0.0}, {{10, 20}, 90.0}, {{0, 10}, 180.0}, {{10, 0}, -90.0}, {{20, 20}, 45.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(direction_degrees({10, 10}, c.point), c.degrees, 1e-9) << c.point.x << "," << c.point.y;
    }
}

// The difference is wrapped to the short way before the step limits it. From 10 to 350 the raw 340
// becomes -20, is cut to -15 and gives -5. From 170 to -170 the raw -340 becomes +20, is cut to 15
// and gives 185. A step of 0 jumps straight to the target.
TEST(NeedleGeometry, RateLimitTakesTheShortWayAndLandsOnTarget) {
    struct Case {
        double current, target, step, expected;
    } cases[] = {
        {0, 100, 0, 100},      // unlimited
        {0, 100, 10, 10},
        {95, 100, 10, 100},    // within one step: exactly on target
        {10, 350, 15, -5},     // across 0 the short way
        {-5, 350, 15, 350},    // arrives on the target's own number
        {170, -170, 15, 185},  // across 180
        {0, -5, 10, -5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(rate_limited_angle(c.current, c.target, c.step), c.expected)
            << c.current << " -> " << c.target << " by " << c.step;
    }
}

// With the wrap flag false the raw difference is used as it stands. So 149 to 389 moves +10 along
// the 240-degree arc to 159, and 10 to 350 climbs to 25 instead of stepping down through 0 as the
// wrapping version does.
TEST(NeedleGeometry, RateLimitOfANeedleThatDoesNotWrapMovesAlongTheScale) {
    struct Case {
        double current, target, step, expected;
    } cases[] = {
        {149, 389, 10, 159},   // a 240-degree dial: forward, not back through the gap
        {389, 149, 10, 379},
        {10, 350, 15, 25},
        {383, 389, 10, 389},   // within one step: exactly on target
        {0, 500, 0, 500},      // unlimited
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(rate_limited_angle(c.current, c.target, c.step, false), c.expected)
            << c.current << " -> " << c.target << " by " << c.step;
    }
}

// In `rising`, 20 lies halfway between the entries for 10 and 30, giving 90 + 0.5 x 180 = 180.
// Values past either end take the end entry's degrees. The table need not rise: in `falling` the
// values run from 100 down to 0, so 50 lands halfway between -90 and 90, at 0.
TEST(NeedleGeometry, TableInterpolatesBetweenBracketingEntriesAndClampsAtTheEnds) {
    const NONLINEARITY rising[] = {{{0, 0}, 0.0, 0}, {{0, 0}, 10.0, 90}, {{0, 0}, 30.0, 270}};
    const NONLINEARITY falling[] = {{{0, 0}, 100.0, -90}, {{0, 0}, 0.0, 90}};
    struct Case {
        const NONLINEARITY* table;
        uint32_t n;
        double value, degrees;
    } cases[] = {
        {rising, 3, 5.0, 45.0},   {rising, 3, 20.0, 180.0}, {rising, 3, -4.0, 0.0},
        {rising, 3, 99.0, 270.0}, {rising, 3, 10.0, 90.0},  {falling, 2, 50.0, 0.0},
        {falling, 2, 150.0, -90.0}, {falling, 2, -1.0, 90.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(nonlinear_angle(c.table, c.n, c.value), c.degrees) << c.value;
}

// ---------------------------------------------------------------- mouse lists

bool no_op(PIXPOINT*, uint32_t) { return true; }
// A single argument for the inner parent's tooltip, entry 4 of `nested`.
const MOUSE_ARG one_arg[] = {{MODULE_VAR{}, 1.0, nullptr}};

// Parents open and close a group. The outer one has no box or cursor, and the inner one's box
// reaches (45,45) but not (80,80). Child 6 lies outside the inner parent's box, so a left click at
// (105,105) skips it and lands on child 8.
MOUSERECT nested[] = {
    mouse_parent(),
    mouse_child({0, 0, 10, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, no_op),          // 1
    mouse_child({0, 0, 20, 20}, CURSOR_UPARROW, MOUSE_LEFT_RIGHT, no_op),       // 2
    mouse_parent({20, 20, 40, 40}, CURSOR_DOWNARROW),                           // 3
    mouse_tooltip("inner", one_arg),                                            // 4
    mouse_child({20, 20, 20, 20}, CURSOR_HAND, MOUSE_LEFT_RIGHT_REPEAT, no_op), // 5
    mouse_child({100, 100, 10, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, no_op),      // 6: outside its parent
    mouse_end_parent(),
    mouse_child({100, 100, 10, 10}, CURSOR_LEFTARROW, MOUSE_LEFTSINGLE, no_op), // 8
    mouse_end_parent(),
    mouse_end(),
};

// At (5,5) a left click finds child 1 first. A right click passes child 1, whose mask holds only
// the left button, and takes child 2. At (15,15) child 1's 10-pixel box no longer covers the
// point, so child 2 wins either way.
TEST(MouseList, FirstChildInDeclarationOrderWhoseMaskHasTheButtonWins) {
    struct Case {
        PIXPOINT point;
        uint32_t button;
        int expected;  // index in `nested`, -1 = none
    } cases[] = {
        {{5, 5}, MOUSE_LEFTSINGLE, 1},    {{5, 5}, MOUSE_RIGHTSINGLE, 2},  {{15, 15}, MOUSE_LEFTSINGLE, 2},
        {{25, 25}, MOUSE_RIGHTSINGLE, 5}, {{45, 45}, MOUSE_LEFTSINGLE, -1}, {{105, 105}, MOUSE_LEFTSINGLE, 8},
        {{105, 105}, MOUSE_RIGHTSINGLE, -1}, {{10, 10}, MOUSE_LEFTSINGLE, 2},  // boxes exclude their right/bottom edge
        {{-1, 5}, MOUSE_LEFTSINGLE, -1},
    };
    for (const Case& c : cases) {
        const MOUSERECT* hit = hit_test(nested, c.point, c.button);
        // `hit` points into `nested` itself, so the pointer difference is the entry's index.
        int index = hit ? static_cast<int>(hit - nested) : -1;
        EXPECT_EQ(index, c.expected) << c.point.x << "," << c.point.y << " button " << std::hex << c.button;
    }
}

// The cursor comes from the hit child, else from the innermost parent whose box holds the point.
// The tooltip entry belongs to the inner parent, so (5,5), under only the outer parent, has none.
// An empty list hits nothing.
TEST(MouseList, CursorAndTooltipComeFromChildOrInnermostParent) {
    EXPECT_EQ(cursor_at(nested, {5, 5}), CURSOR_HAND);
    EXPECT_EQ(cursor_at(nested, {45, 45}), CURSOR_DOWNARROW);  // inner parent, no child there
    EXPECT_EQ(cursor_at(nested, {80, 80}), CURSOR_NONE);       // outer parent has none
    EXPECT_EQ(tooltip_at(nested, {30, 30}), &nested[4]);
    EXPECT_EQ(tooltip_at(nested, {5, 5}), nullptr);
    EXPECT_EQ(hit_test(nullptr, {0, 0}, MOUSE_LEFTSINGLE), nullptr);
}

// `%N!spec!` prints argument N, counted from 1, with the printf specification between the marks,
// and %% gives a single percent sign. So -2.25 printed with +.1f shows -2.2. Anything that is not
// a complete, sensible numeric conversion is copied through unchanged.
TEST(Tooltip, NumberedFieldsArePrintedWithTheirSpecification) {
    const double args[] = {345.5, 7.0, -2.25};
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%1!4.1f!", "345.5"},
        {"%1!8.2f! kHz", "  345.50 kHz"},
        {"%2!d!/%1!.0f!", "7/346"},
        {"%3!+.1f!%%", "-2.2%"},
        {"%2!03d!", "007"},
        {"%4!d!", "0"},                   // no such argument
        {"%1!s!", "%1!s!"},               // not a number conversion: left as it is
        {"%1!n!", "%1!n!"},
        {"%1!999f!", "%1!999f!"},         // absurd width
        {"100%", "100%"},
        {"%1", "%1"},
        {"%1!4.1f", "%1!4.1f"},           // unterminated
    };
    for (const Case& c : cases) EXPECT_EQ(format_tooltip(c.format, args, 3), c.expected) << c.format;
}

// ---------------------------------------------------------------- simulator state

// The readout's numbers keep their magnitude however large they are.
TEST(Readout, NumbersShowTwoDecimalsOrTheirExponent) {
    // Up to 1e14 the digits are written out in full. From 1e15 the exponent form takes over, with
    // at most six significant digits. -0.001 rounds to a plain 0 without a sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {-0.001, "0"},         {1.5, "1.5"},           {-12.346, "-12.35"},
        {4660, "4660"},     {1e14, "100000000000000"}, {1e15, "1e+15"},   {1e300, "1e+300"},
        {-2.5e20, "-2.5e+20"}, {1.7976931348623157e308, "1.79769e+308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(short_number(value), text) << value;
}

TEST(SimState, ClockTokensFollowFramesAndFreezeWhilePaused) {
    SimState s;
    // the clock second turns with the first frame whose end reaches 2 s
    const int two_seconds = static_cast<int>(std::ceil(2.0 / FRAME_SECONDS));
    // two_seconds - 1 frames end just short of 2 s, so the clock second still reads its starting
    // 1. The next frame carries the sim time to 2 s or past it.
    for (int i = 0; i < two_seconds - 1; ++i) s.advance_frame();
    EXPECT_LT(s.token(TOKEN_SIM_TIME), 2.0);
    EXPECT_EQ(s.token(TOKEN_CLOCK_SECOND), 1);
    s.advance_frame();
    // TOKEN_TICK18 and TOKEN_HOST_COUNTER both count frames, and sim time is the frame count times
    // FRAME_SECONDS.
    EXPECT_EQ(s.token(TOKEN_TICK18), two_seconds);
    EXPECT_EQ(s.token(TOKEN_HOST_COUNTER), two_seconds);
    EXPECT_DOUBLE_EQ(s.token(TOKEN_SIM_TIME), two_seconds * FRAME_SECONDS);
    EXPECT_EQ(s.token(TOKEN_CLOCK_SECOND), 2);
    // While paused only TOKEN_TICK18 keeps counting. The host counter, sim time and clock second
    // hold, and on resuming they continue from where they stopped rather than catching up the 18
    // frames.
    s.set_paused(true);
    for (int i = 0; i < 18; ++i) s.advance_frame();
    EXPECT_EQ(s.token(TOKEN_TICK18), two_seconds + 18);  // the tick runs on
    EXPECT_EQ(s.token(TOKEN_HOST_COUNTER), two_seconds);  // frozen
    EXPECT_DOUBLE_EQ(s.token(TOKEN_SIM_TIME), two_seconds * FRAME_SECONDS);
    EXPECT_EQ(s.token(TOKEN_CLOCK_SECOND), 2);
    s.set_paused(false);
    s.advance_frame();
    EXPECT_EQ(s.token(TOKEN_HOST_COUNTER), two_seconds + 1);
    EXPECT_DOUBLE_EQ(s.token(TOKEN_SIM_TIME), (two_seconds + 1) * FRAME_SECONDS);
}

TEST(SimState, WritingAClockTokenMovesThatClock) {
    SimState s;
    s.set_token(TOKEN_SIM_TIME, 1000.0);
    // 58 plus the 3 seconds flown gives 61, which the clock second wraps to 1.
    s.set_token(TOKEN_CLOCK_SECOND, 58);
    s.set_token(TOKEN_TICK18, 500);
    const int frames = static_cast<int>(std::ceil(3.0 / FRAME_SECONDS));  // just past 3 s
    for (int i = 0; i < frames; ++i) s.advance_frame();
    EXPECT_DOUBLE_EQ(s.token(TOKEN_SIM_TIME), 1000.0 + frames * FRAME_SECONDS);
    EXPECT_EQ(s.token(TOKEN_CLOCK_SECOND), 1);  // 58 + 3 wraps
    EXPECT_EQ(s.token(TOKEN_TICK18), 500 + frames);
}

TEST(SimState, SimulationRateStartsAtOne) {
    EXPECT_EQ(SimState().token(TOKEN_SIM_RATE), 1.0);
}

// An out-of-range write is dropped and an out-of-range read gives 0. token_slot hands back a
// writable dummy whose contents never reach token reads. Token 700 is in range, so its slot and
// set_token share storage.
TEST(SimState, TokensOutOfRangeReadZeroAndBindToADummy) {
    SimState s;
    s.set_token(TOKEN_LIMIT + 5, 9.0);
    EXPECT_EQ(s.token(TOKEN_LIMIT + 5), 0.0);
    *s.token_slot(TOKEN_LIMIT + 5) = 3.0;
    EXPECT_EQ(s.token(TOKEN_LIMIT + 5), 0.0);
    s.set_token(700, -2.5);
    EXPECT_EQ(*s.token_slot(700), -2.5);
}

// Ids count from 0 in order of first registration, and a repeated name returns its first id.
// check_named only looks up, giving -1 for an unknown name.
TEST(SimState, NamedVariablesHaveStableIdsFromZeroAndReportChanges) {
    SimState s;
    EXPECT_EQ(s.check_named("bus27"), -1);
    EXPECT_EQ(s.register_named("bus27"), 0);
    EXPECT_EQ(s.register_named("RSBN power"), 1);
    EXPECT_EQ(s.register_named("bus27"), 0);
    const char* name = s.named_name(0);
    // A hundred more names must not move the stored strings, so pointers from named_name stay
    // valid.
    for (int i = 0; i < 100; ++i) s.register_named("v" + std::to_string(i));
    EXPECT_EQ(s.named_name(0), name);  // names keep their address
    EXPECT_STREQ(s.named_name(1), "RSBN power");
    // set_named_value reports true only when the value changes, so the second identical write
    // gives false. Ids outside the table return false, read 0 and have no name.
    EXPECT_TRUE(s.set_named_value(1, 1.0));
    EXPECT_FALSE(s.set_named_value(1, 1.0));
    EXPECT_FALSE(s.set_named_value(-1, 1.0));
    EXPECT_FALSE(s.set_named_value(5000, 1.0));
    EXPECT_EQ(s.named_value(5000), 0.0);
    EXPECT_EQ(s.named_name(-3), nullptr);
}

// Lookup ignores case, so "NUMBER" and "number" share an id. An unknown or empty name gives -1.
TEST(SimState, UnitsFromTheDocumentedNamesIgnoringCase) {
    for (const char* n : {"bool", "number", "degree", "radian", "knots", "feet per second", "kilometer per hour",
                          "kilometer", "meters per second", "meters", "Frequency BCD16"}) {
        EXPECT_GE(SimState::units_id(n), 0) << n;
    }
    EXPECT_EQ(SimState::units_id("NUMBER"), SimState::units_id("number"));
    EXPECT_NE(SimState::units_id("number"), SimState::units_id("bool"));
    EXPECT_EQ(SimState::units_id("furlongs"), -1);
    EXPECT_EQ(SimState::units_id(""), -1);
}

// Only the address, type and owner are stored, so reads see later changes to the variable. Values
// are converted by type: a bool holding 5 reads 1, and the unknown type 99 fails. forget_owner
// drops every entry of one owner; the owners are two locals used only for their distinct
// addresses.
TEST(SimState, RegisteredVariablesAreReadByTypeAndForgottenWithTheirModule) {
    SimState s;
    double d = 2.5;
    int32_t i = -7, b = 5;
    char owner_a = 0, owner_b = 0;
    s.register_by_name(&d, TYPE_FLOAT64, "d", &owner_a);
    s.register_by_name(&i, TYPE_SINT32, "i", &owner_a);
    s.register_by_name(&b, TYPE_BOOL, "b", &owner_b);
    s.register_by_name(&d, 99, "odd", &owner_b);
    double v = 0;
    ASSERT_TRUE(s.read_by_name("d", &v));
    EXPECT_EQ(v, 2.5);
    d = 3.5;  // read through the module's own address
    ASSERT_TRUE(s.read_by_name("d", &v));
    EXPECT_EQ(v, 3.5);
    ASSERT_TRUE(s.read_by_name("i", &v));
    EXPECT_EQ(v, -7);
    ASSERT_TRUE(s.read_by_name("b", &v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(s.read_by_name("odd", &v));
    EXPECT_FALSE(s.read_by_name("missing", &v));
    s.forget_owner(&owner_a);
    EXPECT_FALSE(s.read_by_name("d", &v));
    EXPECT_TRUE(s.read_by_name("b", &v));
    s.unregister_by_name("b");
    EXPECT_FALSE(s.read_by_name("b", &v));
}

// Aircraft variables are keyed by id and index, and an index never set reads 0. Setting a failure
// twice and clearing it once leaves it clear, so a failure is a flag, not a count. An internal
// value never set also reads 0.
TEST(SimState, AircraftVariablesByIdAndIndexFailuresAndInternals) {
    SimState s;
    s.set_aircraft(486, 1, 0.5);
    s.set_aircraft(486, 2, -0.5);
    EXPECT_EQ(s.aircraft(486, 1), 0.5);
    EXPECT_EQ(s.aircraft(486, 2), -0.5);
    EXPECT_EQ(s.aircraft(486, 0), 0.0);
    s.set_failure(3, true);
    s.set_failure(3, true);
    EXPECT_TRUE(s.failed(3));
    s.set_failure(3, false);
    EXPECT_FALSE(s.failed(3));
    s.set_internal_value(0x295, 0.33);
    EXPECT_EQ(s.internal_value(0x295), 0.33);
    EXPECT_EQ(s.internal_value(0x311), 0.0);
    EXPECT_EQ(s.status_word(), 1u);  // panels active by default
    EXPECT_EQ(s.view(), 1);          // the cockpit
}

}  // namespace
}  // namespace vkhost
