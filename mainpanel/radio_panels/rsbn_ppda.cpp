// RSBN range and azimuth indicators RSBN_PPDA and RSBN_PPDA_P (the second without
// the fine azimuth needle): the range counter's four drums and the azimuth of the
// aircraft from the beacon, as the navigation core's RSBN computer smooths them.
//
// Reads: rsbn_range_drum0..3, rsbn_azimuth, rsbn_azimuth_x1000.
// Images: RSBN_PPDA 0x8400 face, 0x8401 glass, 0x8402 range drum, 0x8403 azimuth
// needle, 0x8404 fine azimuth needle; RSBN_PPDA_P the same from 0x8440.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"

namespace {

template <int& Drum>
double range_drum(ELEMENT_MOVING_IMAGE*) { return Drum; }
double azimuth_needle(ELEMENT_NEEDLE*) { return rsbn_azimuth - 90.0; }
// One turn per 10 degrees of azimuth.
double fine_azimuth_needle(ELEMENT_NEEDLE*) { return (rsbn_azimuth_x1000 % 10000) * 0.036 - 90.0; }

template <uint32_t Base>
struct Drums {
    static inline ELEMENT_MOVING_IMAGE d3 = moving_image(Base + 2, {100, 200}, 0, 0, nullptr, 0, 1000, range_drum<rsbn_range_drum3>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d2 = moving_image(Base + 2, {125, 200}, 0, 0, nullptr, 0, 1000, range_drum<rsbn_range_drum2>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d1 = moving_image(Base + 2, {150, 200}, 0, 0, nullptr, 0, 1000, range_drum<rsbn_range_drum1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE d0 = moving_image(Base + 2, {175, 200}, 0, 0, nullptr, 0, 1000, range_drum<rsbn_range_drum0>, GLASS_FLAGS);
    static inline ELEMENT_NEEDLE azimuth = needle(Base + 3, {150, 150}, {6, 100}, azimuth_needle);
    static inline ELEMENT_STATIC_IMAGE glass = static_image(Base + 1, {0, 0}, GLASS_FLAGS);
};

// ---- RSBN_PPDA
using Ppda = Drums<0x8400>;
ELEMENT_NEEDLE ppda_fine = needle(0x8404, {150, 150}, {4, 70}, fine_azimuth_needle);
ELEMENT_HEADER* ppda_children[] = {&Ppda::d3.header, &Ppda::d2.header, &Ppda::d1.header, &Ppda::d0.header,
                                   &ppda_fine.header, &Ppda::azimuth.header, &Ppda::glass.header, nullptr};
ELEMENT_STATIC_IMAGE rsbn_ppda_face = static_image(0x8400, {0, 0}).next(ppda_children);

// ---- RSBN_PPDA_P
using PpdaP = Drums<0x8440>;
ELEMENT_HEADER* ppda_p_children[] = {&PpdaP::d3.header, &PpdaP::d2.header, &PpdaP::d1.header, &PpdaP::d0.header,
                                     &PpdaP::azimuth.header, &PpdaP::glass.header, nullptr};
ELEMENT_STATIC_IMAGE rsbn_ppda_p_face = static_image(0x8440, {0, 0}).next(ppda_p_children);

}  // namespace

constinit GAUGEHDR gauge_RSBN_PPDA = gauge_header("RSBN_PPDA", 150, &root<rsbn_ppda_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RSBN_PPDA_P =
    gauge_header("RSBN_PPDA_P", 150, &root<rsbn_ppda_p_face>, nullptr, gauge_no_service);
