// Dial scales of the flight and engine instruments. A scale is written the way the
// dial is engraved: each mark's value and its angle in degrees clockwise from
// 12 o'clock. The host takes a needle's angle from the direction of the table
// points around the pivot, 0 at 3 o'clock and clockwise positive, and runs the
// angles on along the scale (a dial wider than half a turn keeps growing past
// 360). This is the one place that turns engraved angles into table points:
//
//   constexpr dial::Mark rv_marks[] = {{-3, 239}, {0, 246}, ..., {600, 119}};
//   constexpr auto rv_scale = dial::scale(RV_PIVOT, rv_marks);
//   ELEMENT_NEEDLE hand = needle(id, RV_PIVOT, {4, 60}, cb).table(rv_scale.entries);
//
// Needles without a table take their angle straight from the callback, in the
// host's measure: dial::host_degrees turns an engraved angle into it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_core/gauge_decl.h"

namespace dial {

// One engraved mark: the value and its angle clockwise from 12 o'clock.
struct Mark {
    double value;
    double clock_degrees;
};

// Distance of the table points from the pivot. Points further out give the
// host's angles more precision (at 100 pixels a point is within 0.3 degree).
inline constexpr int32_t POINT_RADIUS = 100;

// An engraved angle in the host's measure (0 at 3 o'clock, clockwise).
constexpr double host_degrees(double clock_degrees) { return clock_degrees - 90.0; }

namespace detail {

inline constexpr double PI = 3.14159265358979323846;

// sin of an angle in degrees; constexpr, so the tables stay static data.
constexpr double sin_degrees(double degrees) {
    double d = degrees;
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    if (d > 90.0) d = 180.0 - d;    // sin(180 - x) = sin x
    if (d < -90.0) d = -180.0 - d;
    const double x = d * PI / 180.0;
    double term = x;
    double sum = x;
    for (int n = 1; n < 12; ++n) {
        term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr int32_t rounded(double v) { return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5); }

}  // namespace detail

// The point of the face in the direction of an engraved angle, POINT_RADIUS from
// the pivot (screen y grows downward, so 12 o'clock is above the pivot).
constexpr PIXPOINT point(PIXPOINT pivot, double clock_degrees) {
    const double s = detail::sin_degrees(clock_degrees);
    const double c = detail::sin_degrees(clock_degrees + 90.0);
    return PIXPOINT{pivot.x + detail::rounded(POINT_RADIUS * s), pivot.y - detail::rounded(POINT_RADIUS * c)};
}

// A nonlinearity table in dial order; pass `entries` to the needle builder.
template <std::size_t N>
struct Scale {
    NONLINEARITY entries[N];
};

template <std::size_t N>
constexpr Scale<N> scale(PIXPOINT pivot, const Mark (&marks)[N]) {
    Scale<N> s{};
    for (std::size_t i = 0; i < N; ++i) s.entries[i] = NONLINEARITY{point(pivot, marks[i].clock_degrees), marks[i].value, 0};
    return s;
}

// A linear scale of `steps` equal parts from (v0, a0) to (v1, a1), engraved
// clockwise: a dial of more than half a turn needs the points in between so the
// host can follow it round.
template <std::size_t Steps>
constexpr Scale<Steps + 1> linear_scale(PIXPOINT pivot, double v0, double a0, double v1, double a1) {
    Scale<Steps + 1> s{};
    for (std::size_t i = 0; i <= Steps; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(Steps);
        s.entries[i] = NONLINEARITY{point(pivot, a0 + (a1 - a0) * f), v0 + (v1 - v0) * f, 0};
    }
    return s;
}

// Degrees to the radians a sprite's rotation takes.
constexpr double radians(double degrees) { return degrees * detail::PI / 180.0; }

}  // namespace dial
