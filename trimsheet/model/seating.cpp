/*
 * Changes seats in bulk by walking the compartment row by row through one visitor and calling
 * toggle for each seat to flip; no seat is written here directly. The share and passenger-count
 * routines first empty the cabin through EmptyAllSeats. The passenger-count routines then read
 * seat.occupied again, so they rely on toggle updating this same compartment. The random routines
 * draw from a caller-owned LcgRandom, so each call continues its sequence.
 */
#include "trimsheet/model/seating.h"

namespace trimsheet {

namespace {

// Ends the whole walk, not just the current row, as soon as f returns false. With no rows, nothing
// is visited.
template <typename F>
void ForEachSeat(const Compartment& compartment, F f) {
    for (size_t r = 0; r < compartment.rows.size(); ++r)
        for (size_t s = 0; s < compartment.rows[r].seats.size(); ++s)
            if (!f(static_cast<int32_t>(r), static_cast<int32_t>(s), compartment.rows[r].seats[s])) return;
}

// Ends the walk at the first seat whose occupied is false, leaving any true. With no seats, or all
// of them occupied, the result is false.
bool AnyEmptySeat(const Compartment& compartment) {
    bool any = false;
    ForEachSeat(compartment, [&](int32_t, int32_t, const Seat& seat) {
        any = !seat.occupied;
        return !any;
    });
    return any;
}

}  // namespace

void EmptyAllSeats(const Compartment& compartment, const SeatToggle& toggle) {
    ForEachSeat(compartment, [&](int32_t r, int32_t s, const Seat& seat) {
        if (seat.occupied) toggle(r, s);
        return true;
    });
}

void FillAllSeats(const Compartment& compartment, const SeatToggle& toggle) {
    ForEachSeat(compartment, [&](int32_t r, int32_t s, const Seat& seat) {
        if (!seat.occupied) toggle(r, s);
        return true;
    });
}

void SeatRandomShare(const Compartment& compartment, LcgRandom& random, RandomShare share, const SeatToggle& toggle) {
    EmptyAllSeats(compartment, toggle);
    ForEachSeat(compartment, [&](int32_t r, int32_t s, const Seat&) {
        // From a fresh generator the first draw is 346. Quarter therefore skips that seat, while
        // Half and ThreeQuarters take it.
        const int32_t draw = random.Next();
        bool take = false;
        switch (share) {
            case RandomShare::Quarter: take = draw % 4 == 0; break;
            case RandomShare::Half: take = draw % 2 == 0; break;
            case RandomShare::ThreeQuarters: take = draw % 4 != 0; break;
        }
        if (take) toggle(r, s);
        return true;
    });
}

int32_t SeatPassengersRandomly(const Compartment& compartment, LcgRandom& random, int32_t n, const SeatToggle& toggle) {
    EmptyAllSeats(compartment, toggle);
    int32_t seated = 0;
    // Passes repeat because each empty seat is taken only on a coin flip. Occupied seats are
    // tested first and use no draw. An n of zero or less seats nobody.
    while (seated < n && AnyEmptySeat(compartment)) {
        ForEachSeat(compartment, [&](int32_t r, int32_t s, const Seat& seat) {
            if (!seat.occupied && random.Next() % 2 == 0) {
                toggle(r, s);
                ++seated;
            }
            return seated < n;
        });
    }
    return seated;
}

int32_t SeatPassengersInOrder(const Compartment& compartment, int32_t n, const SeatToggle& toggle) {
    EmptyAllSeats(compartment, toggle);
    int32_t seated = 0;
    // After the emptying every seat is free, so these are simply the first n seats in row order.
    ForEachSeat(compartment, [&](int32_t r, int32_t s, const Seat& seat) {
        if (seated >= n) return false;
        if (!seat.occupied) {
            toggle(r, s);
            ++seated;
        }
        return true;
    });
    return seated;
}

}  // namespace trimsheet
