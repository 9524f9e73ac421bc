// ARK11_1_Pult and ARK11_2_Pult: the control panels of the two ARK-11 receivers.
//
// Reads : its receiver's record (ark11_state.h): fine_hz, band, the two lock
//         flags, power_switch, channel, live, tuned_hz, band_base_hz.
// Writes: the same record, only through the crew operations of ark11_receiver.h.
// Both panels share one layout; the template parameter is the receiver (0, 1).
//
// Each knob is a pair of needles on one pivot: image A while its lock is
// closed, image B while it is open. The panel's pre-update shows one and hides
// the other, so a lock click shows on the next update. The knob images are
// siblings under the face because a hidden element hides its children too.
#include "gauge_core/module.h"
#include "gauge_core/sim_tokens.h"
#include "radiocompass/ark11_state.h"

namespace {

constexpr double BAND_KNOB_DEG_PER_BAND = -45.0;
constexpr double FINE_KNOB_DEG_PER_HZ = -0.006875;  // about three turns over the fine range

// Position of the knob images in the face's child list (drawing order).
enum PultChild : int {
    CHILD_SCALE_STRIP = 0,
    CHILD_BAND_A = 1,
    CHILD_BAND_B = 2,
    CHILD_FINE_A = 3,
    CHILD_FINE_B = 4,
    CHILD_POWER = 5,
    CHILD_CHANNEL = 6,
};

template <int R>
Ark11Receiver& rx() {
    return ark11_receivers[R];
}

// ---------------------------------------------------------------- element values

template <int R>
double scale_strip(ELEMENT_MOVING_IMAGE*) { return rx<R>().fine_hz; }
template <int R>
double band_knob(ELEMENT_NEEDLE*) { return BAND_KNOB_DEG_PER_BAND * rx<R>().band; }
template <int R>
double fine_knob(ELEMENT_NEEDLE*) { return FINE_KNOB_DEG_PER_HZ * rx<R>().fine_hz; }
template <int R>
double power_switch(ELEMENT_ICON*) { return rx<R>().power_switch; }
template <int R>
double channel_indicator(ELEMENT_ICON*) { return rx<R>().live == 1 ? rx<R>().channel : -1; }

// ---------------------------------------------------------------- tooltips (kHz)

template <int R>
double band_edge_khz(double, MODULE_VAR*, GAUGEHDR*) { return rx<R>().band_base_hz[rx<R>().band & 7] * 0.001; }
template <int R>
double tuned_khz(double, MODULE_VAR*, GAUGEHDR*) { return rx<R>().tuned_hz * 0.001; }

// ---------------------------------------------------------------- mouse

int32_t fine_step(uint32_t flags) {
    return (flags & MOUSE_LEFTSINGLE) != 0 ? ARK11_FINE_STEP_HZ : ARK11_FINE_COARSE_STEP_HZ;
}

template <int R>
bool band_up(PIXPOINT*, uint32_t) { ark11_band_up(rx<R>()); return true; }
template <int R>
bool band_down(PIXPOINT*, uint32_t) { ark11_band_down(rx<R>()); return true; }
template <int R>
bool band_lock(PIXPOINT*, uint32_t) { ark11_toggle_band_lock(rx<R>()); return true; }
template <int R>
bool fine_up(PIXPOINT*, uint32_t flags) { ark11_fine_step(rx<R>(), fine_step(flags)); return true; }
template <int R>
bool fine_down(PIXPOINT*, uint32_t flags) { ark11_fine_step(rx<R>(), -fine_step(flags)); return true; }
template <int R>
bool fine_lock(PIXPOINT*, uint32_t) { ark11_toggle_fine_lock(rx<R>()); return true; }
template <int R>
bool power(PIXPOINT*, uint32_t) { ark11_toggle_power(rx<R>()); return true; }
template <int R, int K>
bool select_channel(PIXPOINT*, uint32_t) { ark11_select_channel(rx<R>(), K); return true; }
template <int R>
bool reload(PIXPOINT*, uint32_t) { ark11_request_reload(rx<R>()); return true; }

// ---------------------------------------------------------------- lock images

void show(ELEMENT_HEADER* element, bool visible) {
    if (element == nullptr) return;
    if (visible) element->image_flags &= ~IMAGE_HIDDEN;
    else element->image_flags |= IMAGE_HIDDEN;
}

// The knob images of this placement (the host's copy of the tree), or null.
ELEMENT_HEADER* face_child(GAUGEHDR* gauge, int index) {
    if (gauge == nullptr || gauge->elements_list == nullptr || *gauge->elements_list == nullptr) return nullptr;
    ELEMENT_HEADER** list = (*gauge->elements_list)->next_element;
    if (list == nullptr) return nullptr;
    for (int i = 0; i < index; ++i) {
        if (list[i] == nullptr) return nullptr;
    }
    return list[index];
}

template <int R>
void pult_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const bool band_open = rx<R>().band_unlocked != 0;
    const bool fine_open = rx<R>().fine_unlocked != 0;
    show(face_child(gauge, CHILD_BAND_A), !band_open);
    show(face_child(gauge, CHILD_BAND_B), band_open);
    show(face_child(gauge, CHILD_FINE_A), !fine_open);
    show(face_child(gauge, CHILD_FINE_B), fine_open);
}

// ---------------------------------------------------------------- declarations

constexpr uint32_t KNOB_FLAGS = DEFAULT_NEEDLE_FLAGS | IMAGE_OVERLAY_LAYER;

template <int R>
struct Pult {
    static inline ELEMENT_MOVING_IMAGE scale = moving_image(0x5A20, {90, 150}, 0, ARK11_FINE_MAX_HZ, scale_strip<R>, 0, 0, nullptr);
    static inline ELEMENT_NEEDLE band_a = needle(0x5A21, {122, 300}, {20, 20}, band_knob<R>, KNOB_FLAGS).rate(12);
    static inline ELEMENT_NEEDLE band_b = needle(0x5A22, {122, 300}, {20, 20}, band_knob<R>, KNOB_FLAGS).rate(12).hidden();
    static inline ELEMENT_NEEDLE fine_a = needle(0x5A23, {225, 179}, {20, 20}, fine_knob<R>, KNOB_FLAGS).rate(20);
    static inline ELEMENT_NEEDLE fine_b = needle(0x5A24, {225, 179}, {20, 20}, fine_knob<R>, KNOB_FLAGS).rate(20).hidden();
    static inline ELEMENT_ICON power_image = icon(0x5A25, {34, 35}, 2, power_switch<R>);
    static inline ELEMENT_ICON channel_image = icon(0x5A40, {60, 90}, 10, channel_indicator<R>, DEFAULT_IMAGE_FLAGS | IMAGE_USE_BRIGHT);
    // Spelled out rather than children<...>: that form inside a class template crashes clang 14.
    static inline ELEMENT_HEADER* face_next[] = {&scale.header,  &band_a.header,      &band_b.header,        &fine_a.header,
                                                 &fine_b.header, &power_image.header, &channel_image.header, nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(0x5A10 + R, {0, 0}).next(face_next);

    static inline const MOUSE_ARG band_tooltip[] = {{token(sim_tokens::NO_TOKEN), 1.0, band_edge_khz<R>}};
    static inline const MOUSE_ARG fine_tooltip[] = {{token(sim_tokens::NO_TOKEN), 1.0, tuned_khz<R>}};

    static inline MOUSERECT mouse[] = {
        mouse_parent(),
          mouse_parent({72, 255, 100, 91}),
            mouse_tooltip("%1!4.1f!", band_tooltip),
            mouse_child({72, 255, 33, 91},  CURSOR_UPARROW,   MOUSE_LEFT_RIGHT, band_up<R>),
            mouse_child({107, 255, 29, 91}, CURSOR_HAND,      MOUSE_LEFT_RIGHT, band_lock<R>),
            mouse_child({139, 255, 33, 91}, CURSOR_DOWNARROW, MOUSE_LEFT_RIGHT, band_down<R>),
          mouse_end_parent(),
          mouse_parent({175, 134, 100, 91}),
            mouse_tooltip("%1!4.1f!", fine_tooltip),
            mouse_child({175, 134, 33, 91}, CURSOR_UPARROW,   MOUSE_LEFT_RIGHT_REPEAT, fine_up<R>),
            mouse_child({210, 134, 29, 91}, CURSOR_HAND,      MOUSE_LEFT_RIGHT,        fine_lock<R>),
            mouse_child({242, 134, 33, 91}, CURSOR_DOWNARROW, MOUSE_LEFT_RIGHT_REPEAT, fine_down<R>),
          mouse_end_parent(),
          mouse_child({34, 35, 44, 44},   CURSOR_HAND, MOUSE_LEFTSINGLE, power<R>),
          mouse_child({33, 136, 24, 24},  CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 0>),
          mouse_child({6, 158, 24, 24},   CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 1>),
          mouse_child({6, 199, 24, 24},   CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 2>),
          mouse_child({6, 240, 24, 24},   CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 3>),
          mouse_child({6, 281, 24, 24},   CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 4>),
          mouse_child({6, 322, 24, 24},   CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 5>),
          mouse_child({33, 300, 24, 24},  CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 6>),
          mouse_child({33, 259, 24, 24},  CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 7>),
          mouse_child({33, 218, 24, 24},  CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 8>),
          mouse_child({33, 177, 24, 24},  CURSOR_HAND, MOUSE_LEFTSINGLE, select_channel<R, 9>),
          mouse_child({278, 0, 40, 40},   CURSOR_HAND, MOUSE_LEFTSINGLE, reload<R>),
        mouse_end_parent(),
        mouse_end(),
    };
};

}  // namespace

GAUGEHDR gauge_ark11_1_pult = gauge_header("ARK11_1_Pult", 200, &root<Pult<0>::face>, Pult<0>::mouse, pult_callback<0>);
GAUGEHDR gauge_ark11_2_pult = gauge_header("ARK11_2_Pult", 200, &root<Pult<1>::face>, Pult<1>::mouse, pult_callback<1>);
