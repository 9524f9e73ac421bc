// ARK signal-strength indicators AdfInd_1 and AdfInd_2: one needle each, on the
// tuning-indicator value the navigation core computes for its compass, while the
// compass's breaker is on.
//
// Reads: adf1_power, adf2_power, adf1_signal, adf2_signal.
// Images: 0x80C0 AdfInd_1 face, 0x80C1 glass, 0x80C2 needle; 0x8100 AdfInd_2 face,
// 0x8101 glass, 0x8102 needle.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/radio_panels/adf_ind_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

// The needle stops at -9 and 90 (the scale: adf_ind_face.h).
double needle_angle(int breaker, double signal) {
    double v = breaker * signal;
    if (v > 90.0) v = 90.0;
    if (v < -9.0) v = -9.0;
    return ADF_TUNING_NEEDLE.angle_of(v);
}

double adf_ind_1_needle(ELEMENT_NEEDLE*) { return needle_angle(adf1_power, adf1_signal); }
double adf_ind_2_needle(ELEMENT_NEEDLE*) { return needle_angle(adf2_power, adf2_signal); }

// ---- AdfInd_1
ELEMENT_NEEDLE adf_ind_1_needle_el = needle(0x80C2, {70, 70}, {4, 50}, adf_ind_1_needle).rate(10);
ELEMENT_STATIC_IMAGE adf_ind_1_glass = static_image(0x80C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE adf_ind_1_face = static_image(0x80C0, {0, 0}).next(children<adf_ind_1_needle_el, adf_ind_1_glass>);

// ---- AdfInd_2
ELEMENT_NEEDLE adf_ind_2_needle_el = needle(0x8102, {70, 70}, {4, 50}, adf_ind_2_needle).rate(10);
ELEMENT_STATIC_IMAGE adf_ind_2_glass = static_image(0x8101, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE adf_ind_2_face = static_image(0x8100, {0, 0}).next(children<adf_ind_2_needle_el, adf_ind_2_glass>);

}  // namespace

constinit GAUGEHDR gauge_AdfInd_1 = gauge_header("AdfInd_1", 70, &root<adf_ind_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AdfInd_2 = gauge_header("AdfInd_2", 70, &root<adf_ind_2_face>, nullptr, gauge_no_service);
