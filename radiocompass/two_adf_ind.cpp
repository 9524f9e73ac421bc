// Two_ADF_IND: the two-pointer bearing indicator of the ARK-11 receivers.
//
// Reads: needle_deg of both receivers (ark11_state.h); other modules' gauges read
// the same values as ARK11_STR1_POS / ARK11_STR2_POS.
// A pointer value of 0 (station dead ahead) points to the top of the dial.
#include "gauge_core/module.h"
#include "radiocompass/ark11_state.h"

namespace {

constexpr double DIAL_TOP_DEG = 90.0;

double pointer_1(ELEMENT_NEEDLE*) { return ark11_receivers[0].needle_deg - DIAL_TOP_DEG; }
double pointer_2(ELEMENT_NEEDLE*) { return ark11_receivers[1].needle_deg - DIAL_TOP_DEG; }

constexpr uint32_t POINTER_FLAGS = DEFAULT_NEEDLE_FLAGS | IMAGE_OVERLAY_LAYER;

ELEMENT_STATIC_IMAGE overlay = static_image(0x5A31, {0, 0}, DEFAULT_IMAGE_FLAGS | IMAGE_OVERLAY_LAYER);
ELEMENT_NEEDLE needle_1 = needle(0x5A32, {100, 100}, {8, 80}, pointer_1, POINTER_FLAGS).rate(12);
ELEMENT_NEEDLE needle_2 = needle(0x5A33, {100, 100}, {8, 80}, pointer_2, POINTER_FLAGS).rate(12);
ELEMENT_STATIC_IMAGE dial = static_image(0x5A30, {0, 0}).next(children<overlay, needle_1, needle_2>);

}  // namespace

GAUGEHDR gauge_two_adf_ind = gauge_header("Two_ADF_IND", 100, &root<dial>, nullptr, gauge_no_service);
