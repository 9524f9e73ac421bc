// RSBN range and azimuth counters Dalnomer and Azimut: four drums each, and a
// flag over them while the value they show is not live (unpowered, the RSBN off
// or not holding receiver 2, or no valid reception), so a frozen counter is
// never read as current.
//
// Reads: dc_power, rsbn_power_sw, rsbn_on, rsbn_range_valid, rsbn_az_valid,
// rsbn_range_drum0..3, rsbn_az_drum0..3.
// Images: Dalnomer 0x85C0 face, 0x85C1 glass, 0x85C2 drum, 0x85C3 flag; Azimut
// 0x8600 face, 0x8601 glass, 0x8602 drum, 0x8603 flag, 0x8604 the hundreds
// drum (0..3).
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/radio_panels/rsbn_counters_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

template <int& Drum>
double drum(ELEMENT_MOVING_IMAGE*) { return Drum; }
double range_flag(ELEMENT_ICON*) { return dc_power * rsbn_power_sw * rsbn_range_valid * rsbn_on == 1 ? -1 : 0; }
double azimuth_flag(ELEMENT_ICON*) { return dc_power * rsbn_power_sw * rsbn_az_valid * rsbn_on == 1 ? -1 : 0; }

// ---- Dalnomer
ELEMENT_MOVING_IMAGE dalnomer_d3 = moving_image(0x85C2, {20, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_range_drum3>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dalnomer_d2 = moving_image(0x85C2, {40, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_range_drum2>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dalnomer_d1 = moving_image(0x85C2, {60, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_range_drum1>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE dalnomer_d0 = moving_image(0x85C2, {80, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_range_drum0>, GLASS_FLAGS);
ELEMENT_ICON dalnomer_flag = icon(0x85C3, {20, 40}, 1, range_flag);
ELEMENT_STATIC_IMAGE dalnomer_glass = static_image(0x85C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE dalnomer_face =
    static_image(0x85C0, {0, 0})
        .next(children<dalnomer_d3, dalnomer_d2, dalnomer_d1, dalnomer_d0, dalnomer_flag, dalnomer_glass>);

// ---- Azimut: hundreds of degrees on the left drum, which carries 0..3 only
// (its own picture: the others carry 0..9 over a longer range).
ELEMENT_MOVING_IMAGE azimut_d3 = moving_image(0x8604, {20, 40}, 0, 0, nullptr, 0, 400, drum<rsbn_az_drum3>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE azimut_d2 = moving_image(0x8602, {40, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_az_drum2>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE azimut_d1 = moving_image(0x8602, {60, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_az_drum1>, GLASS_FLAGS);
ELEMENT_MOVING_IMAGE azimut_d0 = moving_image(0x8602, {80, 40}, 0, 0, nullptr, 0, 1000, drum<rsbn_az_drum0>, GLASS_FLAGS);
ELEMENT_ICON azimut_flag = icon(0x8603, {20, 40}, 1, azimuth_flag);
ELEMENT_STATIC_IMAGE azimut_glass = static_image(0x8601, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE azimut_face =
    static_image(0x8600, {0, 0})
        .next(children<azimut_d3, azimut_d2, azimut_d1, azimut_d0, azimut_flag, azimut_glass>);

}  // namespace

constinit GAUGEHDR gauge_Dalnomer = gauge_header("Dalnomer", 60, &root<dalnomer_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Azimut = gauge_header("Azimut", 60, &root<azimut_face>, nullptr, gauge_no_service);
