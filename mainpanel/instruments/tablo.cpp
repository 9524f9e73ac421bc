// Warning annunciator panel Tablo_1 with lamp check (face for now).
//
// Images: 0x9300 Tablo_1 face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"

int tablo_check = 0;

namespace {

// ---- Tablo_1
ELEMENT_STATIC_IMAGE tablo_1_face = static_image(0x9300, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_Tablo_1 = gauge_header("Tablo_1", 160, &root<tablo_1_face>, nullptr, gauge_no_service);
