// The read-back helpers on hand-made elements: a dial read back through its
// table, rolling drums read as the crew reads them, the error table's verdicts.
#include <gtest/gtest.h>

#include <cmath>

#include "host/instrument_readback.h"

namespace {

namespace R = vkhost::readback;

// Points right, down and left of the pivot (0, 90 and 180 host degrees), a dial
// that runs on past half a turn to 270 (up).
constexpr NONLINEARITY TABLE[] = {
    {{200, 100}, 0, 0}, {{100, 200}, 10, 0}, {{0, 100}, 30, 0}, {{100, 0}, 40, 0}};

ELEMENT_NEEDLE needle_at(double angle, const NONLINEARITY* table = TABLE, uint32_t count = 4) {
    ELEMENT_NEEDLE n{};
    n.header.element_type = ELEMENT_TYPE_NEEDLE;
    n.header.position = {100, 100};
    n.header.state.angle = angle;
    n.header.state.updates = 1;
    n.nonlinearity = table;
    n.nonlinearity_count = count;
    return n;
}

TEST(Readback, ANeedleReadsBackThroughItsTableAlongTheDial) {
    struct Case {
        double angle, value;
    } cases[] = {{0, 0}, {45, 5}, {90, 10}, {135, 20}, {180, 30}, {225, 35}, {270, 40}, {-30, 0}, {300, 40}};
    for (const Case& c : cases) {
        ELEMENT_NEEDLE n = needle_at(c.angle);
        EXPECT_NEAR(R::dial(&n.header), c.value, 1e-9) << c.angle;
    }
    ELEMENT_NEEDLE unread = needle_at(45);
    unread.header.state.updates = 0;
    EXPECT_TRUE(std::isnan(R::dial(&unread.header))) << "no update yet";
    ELEMENT_NEEDLE bare = needle_at(45, nullptr, 0);
    EXPECT_TRUE(std::isnan(R::dial(&bare.header))) << "no table";
    EXPECT_NEAR(R::dial(&bare.header, {0, -90, 2}), 67.5, 1e-9) << "a linear dial: upright at 0, 2 degrees a unit";
    EXPECT_NEAR(R::bearing(&bare.header), 135, 1e-9);
}

ELEMENT_MOVING_IMAGE drum_at(double value) {
    ELEMENT_MOVING_IMAGE m{};
    m.header.element_type = ELEMENT_TYPE_MOVING_IMAGE;
    m.min_y = 0;
    m.max_y = 1000;
    m.header.state.shift_y = value / 1000;
    m.header.state.updates = 1;
    return m;
}

TEST(Readback, RollingDrumsReadWholeDigitsAboveAndTheLastDrumOnwards) {
    // 12.37: drums 100, 200, 370 (values of a 0..999 drum, 100 a digit).
    ELEMENT_MOVING_IMAGE d2 = drum_at(100), d1 = drum_at(200), d0 = drum_at(370);
    EXPECT_NEAR(R::counter({&d2.header, &d1.header, &d0.header}, 0.1), 12.37, 1e-9);
    // 19.95: the units drum rolls with the last one's final tenth and the tens
    // drum with it, both half way to the next digit; they still show 9 and 1.
    ELEMENT_MOVING_IMAGE r2 = drum_at(150), r1 = drum_at(950), r0 = drum_at(950);
    EXPECT_NEAR(R::counter({&r2.header, &r1.header, &r0.header}, 0.1), 19.95, 1e-9);
    ELEMENT_MOVING_IMAGE wrapped = drum_at(1000);
    EXPECT_NEAR(R::drum_digit(&wrapped.header), 0.0, 1e-9) << "past 9 the drum shows 0 again";
}

TEST(Readback, TheTableFailsARowBeyondItsToleranceOrWithoutAReading) {
    R::Table t;
    const int good = t.row("A", "x", "m", 1.0), bad = t.row("B", "y", "m", 1.0), unread = t.row("C", "z", "m", 1.0),
              never = t.row("D", "w", "m", 1.0);
    t.check(good, 1, 10.5, 10);
    t.check(bad, 1, 10.5, 10);
    t.check(bad, 2, 12.5, 10);
    t.check(unread, 1, std::nan(""), 10);
    EXPECT_TRUE(t.passes(good));
    EXPECT_FALSE(t.passes(bad));
    EXPECT_FALSE(t.passes(unread));
    EXPECT_FALSE(t.passes(never)) << "a row never read proves nothing";
    EXPECT_NE(t.misses(bad).find("t=2.0 shows 12.5, world 10 m"), std::string::npos) << t.misses(bad);
    EXPECT_NE(t.report().find("FAILS"), std::string::npos);
}

}  // namespace
