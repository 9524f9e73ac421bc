// DME distance counter DME and its receiver selector DME_1_2_Key. The navigation
// core smooths the selected receiver's distance and rolls it onto four drums
// (metres within the kilometre, kilometres, tens, hundreds); a flag covers them
// while the distance is not live.
//
// Owns: dme_source.
// Reads: dme_drum0..3, dme_valid, dc_power, kursmp_power_sw.
// Images: DME_1_2_Key 0x8900 face, 0x8901 selector (3 images); DME 0x8940 face,
// 0x8941 glass, 0x8942 drum, 0x8943 flag.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double dme_source = 0.0;

namespace {

// ---- DME_1_2_Key
double selector_image(ELEMENT_ICON*) { return dme_source != 0.0 ? 2 : 0; }
bool selector_click(PIXPOINT*, uint32_t) {
    dme_source = dme_source == 0.0 ? 1.0 : 0.0;
    return true;
}

ELEMENT_ICON dme_selector = icon(0x8901, {0, 0}, 3, selector_image);
ELEMENT_STATIC_IMAGE dme_1_2_key_face = static_image(0x8900, {0, 0}).next(children<dme_selector>);
MOUSERECT dme_1_2_key_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 68, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, selector_click),
    mouse_end_parent(),
    mouse_end(),
};

// ---- DME
template <int& Drum>
double drum(ELEMENT_MOVING_IMAGE*) { return Drum; }
double flag(ELEMENT_ICON*) { return dc_power * kursmp_power_sw * dme_valid == 1.0 ? -1 : 0; }

ELEMENT_MOVING_IMAGE dme_d3 = moving_image(0x8942, {20, 40}, 0, 0, nullptr, 0, 1000, drum<dme_drum3>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dme_d2 = moving_image(0x8942, {40, 40}, 0, 0, nullptr, 0, 1000, drum<dme_drum2>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dme_d1 = moving_image(0x8942, {60, 40}, 0, 0, nullptr, 0, 1000, drum<dme_drum1>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dme_d0 = moving_image(0x8942, {80, 40}, 0, 0, nullptr, 0, 1000, drum<dme_drum0>, GLASS_FLAGS);
ELEMENT_ICON dme_flag = icon(0x8943, {20, 40}, 1, flag);
ELEMENT_STATIC_IMAGE dme_glass = static_image(0x8941, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE dme_face = static_image(0x8940, {0, 0}).next(children<dme_d3, dme_d2, dme_d1, dme_d0, dme_flag, dme_glass>);

}  // namespace

constinit GAUGEHDR gauge_DME_1_2_Key =
    gauge_header("DME_1_2_Key", 68, &root<dme_1_2_key_face>, dme_1_2_key_mouse, gauge_no_service);
constinit GAUGEHDR gauge_DME = gauge_header("DME", 60, &root<dme_face>, nullptr, gauge_no_service);
