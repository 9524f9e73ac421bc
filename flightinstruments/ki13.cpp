// "KI_13": the magnetic compass, its card read against the lubber line at the top.
#include "flightinstruments/flightinstruments.h"
#include "flightinstruments/scales.h"

namespace {

// The card turns counter-clockwise as the heading grows, bringing the heading
// under the lubber line (a sprite's rotation is radians, clockwise x scale).
constexpr double CARD_CCW = -1.0;

double card(ELEMENT_SPRITE*) { return fi_compass_card * fi_scales::PI / 180.0; }

ELEMENT_SPRITE ki_card = sprite(0xA502, {80, 80}, {64, 64}, card, CARD_CCW);
ELEMENT_STATIC_IMAGE ki_lubber = static_image(0xA501, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_STATIC_IMAGE ki_face = static_image(0xA500, {0, 0}).next(children<ki_card, ki_lubber>);

}  // namespace

GAUGEHDR gauge_KI_13 = gauge_header("KI_13", 80, &root<ki_face>, nullptr, fi_gauge_callback);
