/*
 * Tests the seat-filling functions of the seating model on small synthetic cabins. Cabin builds a
 * compartment from seat counts per row. Recorder wraps ToggleSeat so a test sees which seats a
 * function touched and in what order. Occupied lists the occupied seats by row-major index. The
 * random tests replay a second LcgRandom from the same start state, so the expected seats come
 * from the same draws the function saw.
 */
#include "trimsheet/model/seating.h"

#include <gtest/gtest.h>

#include <set>

namespace trimsheet {
namespace {

// numberSeat defaults to the sum of the row sizes; a non-negative argument overrides it, so a test
// can declare more seats than the rows hold.
Compartment Cabin(std::initializer_list<int> seatsPerRow, int numberSeat = -1) {
    Compartment c;
    int total = 0;
    for (int n : seatsPerRow) {
        Row r;
        r.seatCount = n;
        r.seats.resize(static_cast<size_t>(n));
        c.rows.push_back(r);
        total += n;
    }
    c.rowCount = static_cast<int32_t>(c.rows.size());
    c.numberSeat = numberSeat < 0 ? total : numberSeat;
    return c;
}

// Records every toggle; applies it like a click on the seat.
struct Recorder {
    Compartment& c;
    std::vector<std::pair<int, int>> toggles;
    // The callback captures this, so the Recorder must outlive every use of it. Each toggle is
    // recorded before it is applied.
    SeatToggle Toggle() {
        return [this](int32_t r, int32_t s) {
            toggles.emplace_back(r, s);
            c.ToggleSeat(r, s);
        };
    }
};

// Indices run row by row: in Cabin({3, 4, 4}) seat (1, 2) is 3 + 2 = 5.
std::vector<int> Occupied(const Compartment& c) {
    std::vector<int> out;
    int flat = 0;
    for (const Row& r : c.rows)
        for (const Seat& s : r.seats) {
            if (s.occupied) out.push_back(flat);
            ++flat;
        }
    return out;
}

TEST(LcgRandom, ProducesThePlatformSequenceFromStateOne) {
    LcgRandom random;
    // state = state * 22695477 + 1 (mod 2^32), result = (state >> 16) & 0x7FFF
    for (int expected : {346, 130, 10982, 1090, 11656, 7117, 17595, 6415}) EXPECT_EQ(random.Next(), expected);
    EXPECT_EQ(random.State(), 420428313u);
}

TEST(Seating, FullAndEmptyTouchOnlySeatsThatChange) {
    Compartment c = Cabin({3, 4, 4});
    Recorder rec{c, {}};
    // One of the 11 seats is already taken, so filling needs 10 toggles.
    c.ToggleSeat(1, 2);
    FillAllSeats(c, rec.Toggle());
    EXPECT_EQ(rec.toggles.size(), 10u);  // the occupied seat is left alone
    // 243 kg for three seats and 324 kg for four give 81 kg per occupied seat.
    EXPECT_EQ(c.rows[0].weightKg, 243);
    EXPECT_EQ(c.rows[1].weightKg, 324);
    rec.toggles.clear();
    EmptyAllSeats(c, rec.Toggle());
    // All 11 seats are occupied now, so each one is toggled.
    EXPECT_EQ(rec.toggles.size(), 11u);
    EXPECT_TRUE(Occupied(c).empty());
    EXPECT_EQ(rec.toggles.front(), std::make_pair(0, 0));  // rows and seats in order
    EXPECT_EQ(rec.toggles.back(), std::make_pair(2, 3));
}

struct ShareCase {
    const char* name;
    RandomShare share;
    bool (*takes)(int draw);
};

class ShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareTest, OneDrawPerSeatInOrderAfterEmptying) {
    // 3 + 3 + 6 × 4 = 30 seats, matching the 30 reference draws below.
    Compartment c = Cabin({3, 3, 4, 4, 4, 4, 4, 4});
    // These two pre-occupied seats are emptied first, which accounts for the 2 extra toggles
    // checked at the end.
    c.ToggleSeat(0, 0);
    c.ToggleSeat(7, 3);
    Recorder rec{c, {}};
    LcgRandom random;
    SeatRandomShare(c, random, GetParam().share, rec.Toggle());
    LcgRandom reference;
    std::vector<int> expected;
    for (int seat = 0; seat < 30; ++seat)
        if (GetParam().takes(reference.Next())) expected.push_back(seat);
    EXPECT_EQ(Occupied(c), expected);
    // The states match only if each of the 30 seats consumed one draw.
    EXPECT_EQ(random.State(), reference.State());  // exactly one draw per seat
    EXPECT_EQ(rec.toggles.size(), 2 + expected.size());
}

// Quarter takes draws that are multiples of 4, Half takes even draws, and ThreeQuarters takes
// draws that are not multiples of 4.
INSTANTIATE_TEST_SUITE_P(Shares, ShareTest,
                         ::testing::Values(ShareCase{"Quarter", RandomShare::Quarter, [](int r) { return r % 4 == 0; }},
                                           ShareCase{"Half", RandomShare::Half, [](int r) { return r % 2 == 0; }},
                                           ShareCase{"ThreeQuarters", RandomShare::ThreeQuarters,
                                                     [](int r) { return r % 4 != 0; }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Seating, TheSameChoicesInEveryRun) {
    Compartment a = Cabin({4, 4, 4, 4, 4, 4});
    Compartment b = Cabin({4, 4, 4, 4, 4, 4});
    LcgRandom ra, rb;
    Recorder reca{a, {}}, recb{b, {}};
    SeatRandomShare(a, ra, RandomShare::Half, reca.Toggle());
    SeatRandomShare(b, rb, RandomShare::Half, recb.Toggle());
    EXPECT_EQ(Occupied(a), Occupied(b));
    // The generator goes on: a second "50%" picks differently.
    const std::vector<int> first = Occupied(a);
    // ra continues from its state after the first call, so its draws differ.
    SeatRandomShare(a, ra, RandomShare::Half, reca.Toggle());
    EXPECT_NE(Occupied(a), first);
}

TEST(Seating, RandomPassengersFillExactlyN) {
    // The counts cover no seat, one seat, a middle count, all but one, and all 30.
    for (int n : {0, 1, 17, 29, 30}) {
        Compartment c = Cabin({3, 3, 4, 4, 4, 4, 4, 4});
        // Starting from a full cabin shows that exactly n seats stay occupied afterwards.
        FillAllSeats(c, [&](int32_t r, int32_t s) { c.ToggleSeat(r, s); });
        LcgRandom random;
        Recorder rec{c, {}};
        EXPECT_EQ(SeatPassengersRandomly(c, random, n, rec.Toggle()), n);
        EXPECT_EQ(Occupied(c).size(), static_cast<size_t>(n)) << n;
    }
}

TEST(Seating, RandomPassengersFollowTheDraws) {
    // First pass over four seats with draws 346, 130, 10982, 1090: all even,
    // so n = 3 takes seats 0, 1, 2 and stops before drawing for seat 3.
    Compartment c = Cabin({4});
    LcgRandom random;
    Recorder rec{c, {}};
    EXPECT_EQ(SeatPassengersRandomly(c, random, 3, rec.Toggle()), 3);
    EXPECT_EQ(Occupied(c), (std::vector<int>{0, 1, 2}));
    // The fourth draw is still unused, which shows seat 3 drew nothing.
    EXPECT_EQ(random.Next(), 1090);
}

TEST(Seating, PassengerLoopsEndWhenTheRowsHaveNoEmptySeatLeft) {
    // numberSeat says 60, the rows define 8 seats.
    Compartment c = Cabin({4, 4}, 60);
    LcgRandom random;
    Recorder rec{c, {}};
    // The 8 defined seats limit the result, not numberSeat.
    EXPECT_EQ(SeatPassengersRandomly(c, random, 60, rec.Toggle()), 8);
    EXPECT_EQ(Occupied(c).size(), 8u);
    EXPECT_EQ(SeatPassengersInOrder(c, 60, rec.Toggle()), 8);
    // A cabin with no rows returns 0 instead of looping.
    EXPECT_EQ(SeatPassengersRandomly(Cabin({}, 5), random, 5, rec.Toggle()), 0);
}

TEST(Seating, InOrderTakesTheFirstSeats) {
    Compartment c = Cabin({3, 4, 4});
    // Seat (2, 3) is index 10; it ends up empty, because only indices 0 to 4 remain.
    c.ToggleSeat(2, 3);
    Recorder rec{c, {}};
    EXPECT_EQ(SeatPassengersInOrder(c, 5, rec.Toggle()), 5);
    EXPECT_EQ(Occupied(c), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c.rows[0].weightKg, 243);
    // Row 0 has three passengers (3 × 81 = 243 kg) and row 1 has two (2 × 81 = 162 kg).
    EXPECT_EQ(c.rows[1].weightKg, 162);
    EXPECT_EQ(c.rows[2].weightKg, 0);
}

}  // namespace
}  // namespace trimsheet
