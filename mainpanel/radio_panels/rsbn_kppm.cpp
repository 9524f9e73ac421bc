// Command flight instrument RSBN_KPPM and its source selectors KPPM_Key and KPPM_Key_mini
// (faces for now). The selector decides which receiver feeds the KPPM and whether receiver 2 serves
// the RSBN or the KURS-MP.
//
// Owns: kppm_rsbn_sel.
// Images: 0x8480 RSBN_KPPM face, 0x8481 glass; 0x84C0 KPPM_Key face; 0x8500 KPPM_Key_mini face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int kppm_rsbn_sel = 1;

namespace {

// ---- RSBN_KPPM
ELEMENT_STATIC_IMAGE rsbn_kppm_glass = static_image(0x8481, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_kppm_face = static_image(0x8480, {0, 0}).next(children<rsbn_kppm_glass>);

// ---- KPPM_Key
ELEMENT_STATIC_IMAGE kppm_key_face = static_image(0x84C0, {0, 0});

// ---- KPPM_Key_mini
ELEMENT_STATIC_IMAGE kppm_key_mini_face = static_image(0x8500, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_RSBN_KPPM = gauge_header("RSBN_KPPM", 150, &root<rsbn_kppm_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_KPPM_Key = gauge_header("KPPM_Key", 150, &root<kppm_key_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_KPPM_Key_mini =
    gauge_header("KPPM_Key_mini", 150, &root<kppm_key_mini_face>, nullptr, gauge_no_service);
