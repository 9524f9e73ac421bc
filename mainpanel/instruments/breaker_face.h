// The picture set of every circuit breaker (AZS_...) and two-position switch of the
// main panel, declared once and reused by each breaker gauge whatever subsystem
// owns its variable.
//
// A breaker is 12 mm wide: a background and two three-image switch pictures over
// it, both fed by the same image callback (image 0 "off", image 2 "on"; image 1,
// the switch half-way, is never shown), and one mouse area 16 x 34 pixels at the
// top left, hand cursor, left button, that toggles. The breaker set draws its
// second picture luminous (lit at night); the two-position switch set draws a
// glass overlay instead.
//
//   constinit GAUGEHDR gauge_AZS_RV =
//       breaker::gauge<breaker::show<rv_switch>, breaker::toggle<rv_switch>>("AZS_RV", 12);
//
// A breaker that shows a host token names it as the third argument; the host then
// refreshes the element's source variable before each image callback.
#pragma once

#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"

namespace breaker {

// Resource ids: background, then three plain and three luminous (or glass) images.
struct PictureSet {
    uint32_t background;
    uint32_t switch_images;   // switch_images .. switch_images + 2
    uint32_t second_images;   // second_images .. second_images + 2
    uint32_t second_flags;
};

inline constexpr PictureSet BREAKER_PICTURES{0x9000, 0x9001, 0x9004, LIT_FLAGS};
inline constexpr PictureSet SWITCH_PICTURES{0x9010, 0x9011, 0x9014, GLASS_FLAGS};

inline constexpr uint32_t SWITCH_IMAGE_COUNT = 3;
inline constexpr int IMAGE_OFF = 0;
inline constexpr int IMAGE_ON = 2;
inline constexpr PIXBOX TOGGLE_BOX{0, 0, 16, 34};

// A host value read as an integer (truncated toward zero); values beyond the int
// range or not a number stay inside it instead of overflowing the conversion.
constexpr int host_int(double value) {
    if (!(value > -2147483648.0)) return value < 0 ? -2147483647 - 1 : 0;  // very negative, or NaN
    if (value >= 2147483647.0) return 2147483647;
    return static_cast<int>(value);
}

// The picture of a 0/1 state; anything but 0 counts as on.
constexpr double picture(int state) { return state != 0 ? IMAGE_ON : IMAGE_OFF; }

// The flip of a 0/1 switch variable.
constexpr int flipped(int state) { return state != 0 ? 0 : 1; }

// Image callback of a breaker that shows a module variable.
template <int& State>
double show(ELEMENT_ICON*) {
    return picture(State);
}

// Image callback of a breaker that shows its element's host token (0 off, else on).
inline double show_source(ELEMENT_ICON* element) {
    return picture(host_int(element->source_var.var_value));
}

// Mouse callback of a breaker that only flips a module variable.
template <int& State>
bool toggle(PIXPOINT*, uint32_t) {
    State = flipped(State);
    return true;
}

// Mouse callback of a breaker whose state the host owns: the host toggles it on
// this event (value 0) and the picture follows the host's token.
template <uint32_t KeyEvent>
bool send(PIXPOINT*, uint32_t) {
    trigger_key_event(KeyEvent, 0);
    return true;
}

// The element tree and mouse list of one breaker kind. Each instantiation is its
// own static data; the host copies the tree for every placement.
template <IconCallback Image, MouseCallback Click, uint32_t SourceToken, const PictureSet& Set>
struct Face {
    // The child lists are spelled out: children<...> of a member of this template
    // crashes clang 14, which the fuzz build uses.
    static inline ELEMENT_ICON second = icon(Set.second_images, {0, 0}, SWITCH_IMAGE_COUNT, Image, Set.second_flags)
                                            .source(SourceToken);
    static inline ELEMENT_HEADER* plain_next[] = {&second.header, nullptr};
    static inline ELEMENT_ICON plain = icon(Set.switch_images, {0, 0}, SWITCH_IMAGE_COUNT, Image)
                                           .source(SourceToken)
                                           .next(plain_next);
    static inline ELEMENT_HEADER* background_next[] = {&plain.header, nullptr};
    static inline ELEMENT_STATIC_IMAGE background = static_image(Set.background, {0, 0}).next(background_next);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child(TOGGLE_BOX, CURSOR_HAND, MOUSE_LEFTSINGLE, Click),
        mouse_end_parent(),
        mouse_end(),
    };
};

// The gauge header of a breaker.
template <IconCallback Image, MouseCallback Click, uint32_t SourceToken = 0,
          const PictureSet& Set = BREAKER_PICTURES>
constexpr GAUGEHDR gauge(const char* name, uint32_t width_mm, GaugeCallback callback = gauge_no_service) {
    using F = Face<Image, Click, SourceToken, Set>;
    return gauge_header(name, width_mm, &root<F::background>, F::mouse, callback);
}

// The gauge header of a two-position switch (same behaviour, glass overlay instead
// of the luminous picture).
template <IconCallback Image, MouseCallback Click>
constexpr GAUGEHDR switch_gauge(const char* name, uint32_t width_mm, GaugeCallback callback = gauge_no_service) {
    return gauge<Image, Click, 0, SWITCH_PICTURES>(name, width_mm, callback);
}

}  // namespace breaker
