// Transponder code panel Transponder (face for now).
//
// Images: 0x8980 Transponder face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- Transponder
ELEMENT_STATIC_IMAGE transponder_face = static_image(0x8980, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_Transponder =
    gauge_header("Transponder", 150, &root<transponder_face>, nullptr, gauge_no_service);
