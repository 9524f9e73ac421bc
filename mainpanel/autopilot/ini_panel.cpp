// IniPanel: the invisible start-up window sequence and the "bus27" publication (face for now).
// It takes no clicks: its mouse list stays null.
//
// Images: 0x7240 IniPanel face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- IniPanel
ELEMENT_STATIC_IMAGE ini_panel_face = static_image(0x7240, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_IniPanel = gauge_header("IniPanel", 10, &root<ini_panel_face>, nullptr, gauge_no_service);
