// Navigation receiver frequency panels NAV1_Pult and NAV2_Pult: a second way to set
// the frequencies of KURS_MP_Pult. The whole megahertz (108..117, kept as 8..17)
// and the hundredths (00..95 in steps of 5) step separately, stop at their ends
// and never carry into each other.
//
// Edits: nav1_freq_set, nav2_freq_set.
// Images: NAV1_Pult 0x8880 face, 0x8881 megahertz drum, 0x8882 hundredths drum;
// NAV2_Pult the same from 0x88C0.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

template <int& F>
double mhz_drum(ELEMENT_MOVING_IMAGE*) { return (F - F % 100) / 100; }
template <int& F>
double hundredths_drum(ELEMENT_MOVING_IMAGE*) { return F % 100; }

template <int& F>
bool mhz_up(PIXPOINT*, uint32_t) {
    if (F - F % 100 < 1700) F += 100;
    return true;
}
template <int& F>
bool mhz_down(PIXPOINT*, uint32_t) {
    if (F - F % 100 > 800) F -= 100;
    return true;
}
template <int& F>
bool hundredths_up(PIXPOINT*, uint32_t) {
    if (F % 100 < 95) F += 5;
    return true;
}
template <int& F>
bool hundredths_down(PIXPOINT*, uint32_t) {
    if (F % 100 > 4) F -= 5;
    return true;
}

template <int& F, uint32_t Base>
struct NavPult {
    static inline ELEMENT_MOVING_IMAGE mhz = moving_image(Base + 1, {120, 110}, 0, 0, nullptr, 8, 17, mhz_drum<F>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE hundredths =
        moving_image(Base + 2, {150, 110}, 0, 0, nullptr, 0, 95, hundredths_drum<F>, GLASS_FLAGS);
    static inline ELEMENT_HEADER* face_children[] = {&mhz.header, &hundredths.header, nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(Base, {0, 0}).next(face_children);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({167, 63, 38, 95}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, mhz_up<F>),
        mouse_child({167, 193, 38, 38}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, mhz_down<F>),
        mouse_child({211, 63, 38, 95}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, hundredths_up<F>),
        mouse_child({211, 193, 38, 38}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, hundredths_down<F>),
        mouse_end_parent(),
        mouse_end(),
    };
};
using Nav1 = NavPult<nav1_freq_set, 0x8880>;
using Nav2 = NavPult<nav2_freq_set, 0x88C0>;

}  // namespace

constinit GAUGEHDR gauge_NAV1_Pult = gauge_header("NAV1_Pult", 150, &root<Nav1::face>, Nav1::mouse, gauge_no_service);
constinit GAUGEHDR gauge_NAV2_Pult = gauge_header("NAV2_Pult", 150, &root<Nav2::face>, Nav2::mouse, gauge_no_service);
