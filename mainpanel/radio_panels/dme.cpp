// DME distance counter DME and its receiver selector DME_1_2_Key (faces for now).
//
// Owns: dme_source.
// Images: 0x8900 DME_1_2_Key face; 0x8940 DME face, 0x8941 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double dme_source = 0.0;

namespace {

// ---- DME_1_2_Key
ELEMENT_STATIC_IMAGE dme_1_2_key_face = static_image(0x8900, {0, 0});

// ---- DME
ELEMENT_STATIC_IMAGE dme_glass = static_image(0x8941, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE dme_face = static_image(0x8940, {0, 0}).next(children<dme_glass>);

}  // namespace

constinit GAUGEHDR gauge_DME_1_2_Key =
    gauge_header("DME_1_2_Key", 68, &root<dme_1_2_key_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_DME = gauge_header("DME", 60, &root<dme_face>, nullptr, gauge_no_service);
