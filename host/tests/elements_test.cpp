// The element update: source variables refreshed before each callback, values
// turned into angles and images, rate limits, tables, hidden subtrees, failure
// freeze, every element kind.
#include <gtest/gtest.h>

#include <cmath>

#include "host/testbed.h"

namespace vkhost {
namespace {

// pre-order indices of "Element Kinds"
enum {
    FACE = 0, SOURCE = 1, RATE = 2, TABLE = 3, ICON = 4, TEXT = 5, SLIDER = 6, MOVING = 7, SPRITE = 8,
    HIDDEN = 9, HIDDEN_CHILD = 10, FAILING = 11, PARAMS = 12, PLAIN = 13
};

class Elements : public ::testing::Test {
protected:
    TestBed bed;
    GaugeInstance& g = bed.place("zz_testgauges", "Element Kinds", "abc");
    const ELEMENT_STATE& state(int i) { return bed.element(g, i)->state; }
};

TEST_F(Elements, CopyHoldsTheWholeTreeInPreorder) {
    for (int i = 0; i <= PLAIN; ++i) ASSERT_NE(bed.element(g, i), nullptr) << i;
    EXPECT_EQ(bed.element(g, PLAIN + 1), nullptr);
    EXPECT_EQ(bed.element(g, -1), nullptr);
    EXPECT_EQ(bed.element(g, HIDDEN_CHILD)->previous_element, bed.element(g, HIDDEN));
    EXPECT_EQ(bed.element_by_resource(g, 0x203), bed.element(g, TABLE));
    EXPECT_EQ(bed.element_by_resource(g, 0x999), nullptr);
}

TEST_F(Elements, SourceVariableIsFreshBeforeTheCallback) {
    bed.set_token(100, 21);
    bed.run_frames(1);
    EXPECT_EQ(state(SOURCE).value_x, 42.0);
    EXPECT_EQ(state(SOURCE).angle, 42.0);
    bed.set_token(100, -5);
    bed.run_frames(1);
    EXPECT_EQ(state(SOURCE).angle, -10.0);
    auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(bed.element(g, SOURCE));
    EXPECT_EQ(n->source_var.var_value, -5.0);
    EXPECT_EQ(n->source_var.var_old, 21.0);
    // an element without callback shows its source variable
    bed.set_token(104, 4);
    bed.run_frames(1);
    EXPECT_EQ(state(PLAIN).image, 4);
}

TEST_F(Elements, RateLimitMovesAtMostTheDeclaredDegreesPerUpdateTheShortWay) {
    bed.run_frames(1);  // the first update puts the needle on its value (0)
    EXPECT_EQ(state(RATE).angle, 0.0);
    bed.set_named("zz_target", 35);
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        bed.run_frames(1);
        seen.push_back(state(RATE).angle);
    }
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 30, 35, 35}));
    bed.set_named("zz_target", -15);  // 50 degrees back
    bed.run_frames(2);
    EXPECT_EQ(state(RATE).angle, 15.0);
    bed.set_named("zz_target", 340);  // short way is down through 0
    bed.run_frames(3);
    EXPECT_EQ(state(RATE).angle, -15.0);
    bed.run_frames(1);
    EXPECT_EQ(state(RATE).angle, 340.0);
}

TEST_F(Elements, TableAnglesComeFromThePointsAroundThePivot) {
    struct Case {
        double value, degrees;
    } cases[] = {{0, 0}, {100, 90}, {50, 45}, {150, 135}, {200, 180}, {-20, 0}, {900, 180}};
    for (const Case& c : cases) {
        bed.set_named("zz_table", c.value);
        bed.run_frames(1);
        EXPECT_NEAR(state(TABLE).angle, c.degrees, 1e-9) << c.value;
        EXPECT_EQ(state(TABLE).value_x, c.value);
    }
    auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(bed.element(g, TABLE));
    ASSERT_EQ(n->nonlinearity_count, 3u);
    EXPECT_EQ(n->nonlinearity[1].degrees, 90);  // computed into the instance's copy of the table
}

TEST_F(Elements, IconShowsTheIndexOrNothing) {
    struct Case {
        double value;
        int32_t image;
    } cases[] = {{0, 0}, {2, 2}, {1.9, 1}, {3, -1}, {-1, -1}, {-0.5, -1}};
    for (const Case& c : cases) {
        bed.set_named("zz_icon", c.value);
        bed.run_frames(1);
        EXPECT_EQ(state(ICON).image, c.image) << c.value;
    }
}

TEST_F(Elements, OtherKindsKeepWhatTheirCallbacksReturn) {
    bed.set_named("zz_move", 7.5);
    bed.run_frames(1);
    auto* text = reinterpret_cast<ELEMENT_STRING*>(bed.element(g, TEXT));
    EXPECT_STREQ(text->string, "ABCDE");  // cut to the declared five characters
    EXPECT_EQ(state(TEXT).value_x, 7.0);
    EXPECT_EQ(state(SLIDER).value_x, 3.0);
    EXPECT_EQ(state(SLIDER).value_y, -4.0);
    EXPECT_EQ(state(MOVING).value_x, 7.5);
    EXPECT_NEAR(state(SPRITE).value_r, 3.14159265358979323846 / 2, 1e-12);
    EXPECT_NEAR(state(SPRITE).angle, -90.0, 1e-9);  // scale -1 turns the other way
    EXPECT_EQ(state(PARAMS).image, 3);              // strlen("abc") read through the instance
    EXPECT_EQ(state(FACE).updates, 1u);
}

TEST_F(Elements, SliderOffsetAndMovingImageTravelAreWorkedOut) {
    bed.run_frames(1);
    EXPECT_EQ(state(SLIDER).shift_x, 3.0);  // value x scale, scale 1
    EXPECT_EQ(state(SLIDER).shift_y, -4.0);
    // the moving image's x range is 0..10; y has an empty range and stays at its start
    struct Case {
        double value, travel;
    } cases[] = {{0, 0}, {2.5, 0.25}, {10, 1}, {-4, 0}, {1e9, 1}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        bed.set_named("zz_move", c.value);
        bed.run_frames(1);
        EXPECT_DOUBLE_EQ(state(MOVING).shift_x, c.travel) << c.value;
        EXPECT_EQ(state(MOVING).shift_y, 0.0) << c.value;
    }
    EXPECT_EQ(state(SPRITE).shift_x, 0.0);  // no x or y callbacks: the sprite stays put
}

TEST_F(Elements, HiddenElementSkipsItselfAndItsChildren) {
    bed.run_frames(3);
    EXPECT_EQ(state(HIDDEN).updates, 0u);
    EXPECT_EQ(state(HIDDEN_CHILD).updates, 0u);
    EXPECT_EQ(bed.registered("zz_hidden_calls"), 0.0);
    bed.set_named("zz_show", 1);  // the gauge clears the flag in pre-update
    bed.run_frames(2);
    EXPECT_EQ(state(HIDDEN_CHILD).updates, 2u);
    EXPECT_EQ(bed.registered("zz_hidden_calls"), 2.0);
    EXPECT_EQ(state(FAILING).updates, 5u);  // the elements after the hidden one always ran
}

TEST_F(Elements, FailureRecordFreezesTheElementWhileTheFailureIsActive) {
    bed.set_named("zz_fail_src", 5);
    bed.run_frames(1);
    EXPECT_EQ(state(FAILING).angle, 5.0);
    bed.set_failure(7, true).set_named("zz_fail_src", 9);
    bed.run_frames(2);
    EXPECT_EQ(state(FAILING).angle, 5.0);
    EXPECT_TRUE(state(FAILING).frozen);
    bed.set_failure(3, true);  // other keys do not matter
    bed.set_failure(7, false);
    bed.run_frames(1);
    EXPECT_EQ(state(FAILING).angle, 9.0);
    EXPECT_FALSE(state(FAILING).frozen);
}

TEST_F(Elements, ClosedWindowIsNotUpdatedAndReopeningStartsAgain) {
    bed.set_named("zz_target", 100);
    bed.run_frames(2);
    EXPECT_EQ(state(RATE).angle, 100.0);  // the first update snaps, the second holds
    bed.close_window(1);
    bed.run_frames(2);
    EXPECT_EQ(state(RATE).updates, 2u);
    bed.open_window(1);
    EXPECT_EQ(state(RATE).updates, 0u);  // install resets the host's element state
}

TEST(ManyElements, EveryElementOfALargeTreeIsUpdated) {
    TestBed bed;
    GaugeInstance& g = bed.place("zz_testgauges", "Many Elements");
    bed.run_frames(2);
    ASSERT_NE(bed.element(g, 256), nullptr);
    EXPECT_EQ(bed.element(g, 257), nullptr);
    for (int i = 1; i <= 256; ++i) {
        EXPECT_EQ(bed.element(g, i)->state.angle, (i - 1) & 0xFF) << i;
        EXPECT_EQ(bed.element(g, i)->state.updates, 2u);
    }
}

}  // namespace
}  // namespace vkhost
