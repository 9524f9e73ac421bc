// USH two-needle heading and bearing indicator: USH (face for now) and its pointer
// source switches USH_key_1 and USH_key_2. The module declares USH_key_2 twice, with
// the same behaviour; both switch the source of pointer 2.
//
// Owns: magvar_set, ush_src1, ush_src2.
// Images: 0x8840 USH face, 0x8841 glass; the switches the shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double magvar_set = 0.0;
int ush_src1 = 1;
int ush_src2 = 1;

namespace {

// ---- USH
ELEMENT_STATIC_IMAGE ush_glass = static_image(0x8841, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE ush_face = static_image(0x8840, {0, 0}).next(children<ush_glass>);

}  // namespace

constinit GAUGEHDR gauge_USH = gauge_header("USH", 284, &root<ush_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_USH_key_1 =
    breaker::gauge<breaker::show<ush_src1>, breaker::toggle<ush_src1>>("USH_key_1", 12);
constinit GAUGEHDR gauge_USH_key_2 =
    breaker::gauge<breaker::show<ush_src2>, breaker::toggle<ush_src2>>("USH_key_2", 12);
constinit GAUGEHDR gauge_USH_key_2_b =
    breaker::gauge<breaker::show<ush_src2>, breaker::toggle<ush_src2>>("USH_key_2", 12);
