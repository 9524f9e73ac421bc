// What the radio panels' element callbacks share: digit drums of set values,
// card rotations in the host's radians, full angle normalisation, the hide flag
// of an element and read-out text that never outgrows its element.
//
// Set values can come from route files as well as from the knobs, so nothing
// here assumes a value inside its panel's range.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gauge_core/gauge_decl.h"

namespace dials {

inline constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180.0;

// Cards are sprites: the host takes their rotation in radians and turns them
// clockwise for positive values times the element's rotation scale. Every card
// of these panels is declared with scale CARD_CCW, so a card carrying a heading,
// a course or a set value turns counter-clockwise as the value grows and brings
// the value under the fixed index at the top.
inline constexpr double CARD_CCW = -1.0;
inline double card(double degrees) { return degrees * RAD_PER_DEG; }

// Any angle, however far out (or not a number), brought into 0 <= a < 360.
inline double normalise_360(double a) {
    if (!std::isfinite(a)) return 0.0;
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

// One decimal digit of a set value: place 0 units, 1 tens, 2 hundreds, 3
// thousands. A negative value shows the digits of its magnitude.
inline int digit(int64_t value, int place) {
    uint64_t v = value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    for (int i = 0; i < place; ++i) v /= 10;
    return static_cast<int>(v % 10);
}

// Position of a digit drum (vertical travel 0..1000, 100 per digit).
inline double drum(int64_t value, int place) { return digit(value, place) * 100.0; }

// Hide or show one element (a hidden element's children are hidden with it, so
// elements that come and go hang directly under the face).
inline void show(ELEMENT_HEADER& e, bool shown) {
    if (shown)
        e.image_flags &= ~IMAGE_HIDDEN;
    else
        e.image_flags |= IMAGE_HIDDEN;
}

// Child `index` of the face of this placement (the host's copy of the element
// tree, which a gauge callback reaches through its gauge header), or null.
inline ELEMENT_HEADER* face_child(GAUGEHDR* gauge, int index) {
    if (gauge == nullptr || gauge->elements_list == nullptr || *gauge->elements_list == nullptr) return nullptr;
    ELEMENT_HEADER** list = (*gauge->elements_list)->next_element;
    if (list == nullptr) return nullptr;
    for (int i = 0; i < index; ++i) {
        if (list[i] == nullptr) return nullptr;
    }
    return list[index];
}

inline void show(ELEMENT_HEADER* e, bool shown) {
    if (e != nullptr) show(*e, shown);
}

// Writes a read-out with a printf format, cut to the element's declared length
// whatever the value.
template <typename... Args>
void text(ELEMENT_STRING* e, const char* format, Args... args) {
    const uint32_t cap = e->max_string_length < GAUGE_STRING_CAPACITY ? e->max_string_length : GAUGE_STRING_CAPACITY;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
    std::snprintf(e->string, cap + 1, format, args...);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// A value for an integer read-out: truncated, and held inside the int range.
inline int whole(double v) {
    if (!(v > -2147483648.0)) return v < 0 ? -2147483647 - 1 : 0;
    if (v >= 2147483647.0) return 2147483647;
    return static_cast<int>(v);
}

}  // namespace dials
