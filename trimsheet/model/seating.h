// Bulk seating of the cabin: the percentage buttons and the two
// passenger-count buttons. Every seat change goes through `toggle`, which the
// window implements as a left click on that seat (so the totals follow each
// seat as it is taken).
#pragma once

#include "trimsheet/model/load_model.h"

#include <cstdint>
#include <functional>

namespace trimsheet {

// The linear congruential generator of the original platform library. It
// starts at state 1 and is never reseeded, so every run makes the same
// choices: load planners compare sheets between runs.
class LcgRandom {
public:
    int32_t Next() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
    }
    uint32_t State() const { return state_; }

private:
    uint32_t state_ = 1;
};

using SeatToggle = std::function<void(int32_t row, int32_t seat)>;

enum class RandomShare { Quarter, Half, ThreeQuarters };

// "0%": every occupied seat is toggled.
void EmptyAllSeats(const Compartment& compartment, const SeatToggle& toggle);
// "100%": every empty seat is toggled.
void FillAllSeats(const Compartment& compartment, const SeatToggle& toggle);
// "25%", "50%", "75%": all seats emptied, then one draw per seat in order.
void SeatRandomShare(const Compartment& compartment, LcgRandom& random, RandomShare share, const SeatToggle& toggle);

// Passenger-count buttons; `n` has been checked against numberSeat. Both stop
// once no empty seat is left (numberSeat may exceed the seats the rows define)
// and return the number of passengers seated.
int32_t SeatPassengersRandomly(const Compartment& compartment, LcgRandom& random, int32_t n, const SeatToggle& toggle);
int32_t SeatPassengersInOrder(const Compartment& compartment, int32_t n, const SeatToggle& toggle);

}  // namespace trimsheet
