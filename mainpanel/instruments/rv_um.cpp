// Radio altimeter RV-UM: RV_UM (height indicator), RV_WarnKey (danger-height knob),
// RV_WarnLamp (danger-height lamp) — faces for now — and the breaker AZS_RV.
//
// Owns: rv_switch, rv_warn_sound.
// Images: 0x9080 RV_UM face, 0x9081 glass; 0x90C0 RV_WarnKey face, 0x90C1 glass;
// 0x9100 RV_WarnLamp face; AZS_RV the shared breaker pictures.
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"

int rv_switch = 0;
int rv_warn_sound = 0;

namespace {

// ---- RV_UM
ELEMENT_STATIC_IMAGE rv_um_glass = static_image(0x9081, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rv_um_face = static_image(0x9080, {0, 0}).next(children<rv_um_glass>);

// ---- RV_WarnKey
ELEMENT_STATIC_IMAGE rv_warn_key_glass = static_image(0x90C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rv_warn_key_face = static_image(0x90C0, {0, 0}).next(children<rv_warn_key_glass>);

// ---- RV_WarnLamp
ELEMENT_STATIC_IMAGE rv_warn_lamp_face = static_image(0x9100, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_RV_UM = gauge_header("RV_UM", 100, &root<rv_um_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RV_WarnKey =
    gauge_header("RV_WarnKey", 75, &root<rv_warn_key_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_RV_WarnLamp =
    gauge_header("RV_WarnLamp", 30, &root<rv_warn_lamp_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_RV = breaker::gauge<breaker::show<rv_switch>, breaker::toggle<rv_switch>>("AZS_RV", 12);
