// LSL_lamps: two lamps that light while switch slot 1 is off and the 27 V bus
// is powered.
//
// Reads: `azs_state[1]`, `bus27_level`. Owns nothing.
#include "lampbox/lampbox.h"
#include "lampbox/switch_slots.h"

namespace {

double lamp_image(ELEMENT_ICON*) { return (azs_state[1] == 0) * (bus27_level != 0); }

ELEMENT_ICON lamp_right = icon(0x2203, {90, 8}, 2, lamp_image);
ELEMENT_ICON lamp_left = icon(0x2201, {20, 8}, 2, lamp_image);
ELEMENT_STATIC_IMAGE lamps_face = static_image(0x2200, {0, 0}).next(children<lamp_left, lamp_right>);

}  // namespace

GAUGEHDR LSL_lamps = gauge_header("LSL_lamps", 160, &root<lamps_face>, nullptr, nullptr);
