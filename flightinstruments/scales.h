// Dial geometry of the flight instruments, worked out while compiling so that the
// needles' tables stay static data: a table entry is the point of a dial mark and
// the value it carries, and the face's scale is drawn from the same entries, so
// what a needle points at is what the face says there.
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"

namespace fi_scales {

inline constexpr double PI = 3.14159265358979323846;

// sin of any angle in radians, to double precision, at compile time.
constexpr double sin_rad(double x) {
    while (x > PI) x -= 2 * PI;
    while (x < -PI) x += 2 * PI;
    double term = x, sum = x;
    for (int n = 1; n < 15; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
constexpr double cos_rad(double x) { return sin_rad(x + PI / 2); }

constexpr int32_t round_px(double v) { return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5); }

// The point `radius` pixels from `pivot` at `clock` degrees, measured clockwise
// from twelve o'clock.
constexpr PIXPOINT dial_point(PIXPOINT pivot, double radius, double clock) {
    const double a = clock * PI / 180.0;
    return PIXPOINT{pivot.x + round_px(radius * sin_rad(a)), pivot.y - round_px(radius * cos_rad(a))};
}

// A mark of a dial: its value and where it stands (clockwise from twelve o'clock).
struct Mark {
    double value;
    double clock;
};

// The needle table of a list of marks on a dial of `radius` about `pivot`.
template <uint32_t N>
struct Table {
    NONLINEARITY entries[N];
};
template <uint32_t N>
constexpr Table<N> table(PIXPOINT pivot, double radius, const Mark (&marks)[N]) {
    Table<N> t{};
    for (uint32_t i = 0; i < N; ++i) t.entries[i] = NONLINEARITY{dial_point(pivot, radius, marks[i].clock), marks[i].value, 0};
    return t;
}

// A needle's angle for the host (0 = right, clockwise) of a position clockwise
// from twelve o'clock: for hands that turn without a table.
constexpr double hand_angle(double clock) { return clock - 90.0; }

}  // namespace fi_scales
