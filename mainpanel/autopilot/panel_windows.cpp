// Panel-window hot spots (faces for now): Upper Panel Toggle, EUP_R Toggle, Nav Panel Open,
// SPU Panel Toggle, NAV Panel Close. The names contain blanks; the panel configuration uses them so.
//
// Images: 0x7100 Upper Panel Toggle face; 0x7140 EUP_R Toggle face; 0x7180 Nav Panel Open face;
// 0x71C0 SPU Panel Toggle face; 0x7200 NAV Panel Close face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- Upper Panel Toggle
ELEMENT_STATIC_IMAGE upper_panel_toggle_face = static_image(0x7100, {0, 0});

// ---- EUP_R Toggle
ELEMENT_STATIC_IMAGE eup_r_toggle_face = static_image(0x7140, {0, 0});

// ---- Nav Panel Open
ELEMENT_STATIC_IMAGE nav_panel_open_face = static_image(0x7180, {0, 0});

// ---- SPU Panel Toggle
ELEMENT_STATIC_IMAGE spu_panel_toggle_face = static_image(0x71C0, {0, 0});

// ---- NAV Panel Close
ELEMENT_STATIC_IMAGE nav_panel_close_face = static_image(0x7200, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_Upper_Panel_Toggle =
    gauge_header("Upper Panel Toggle", 20, &root<upper_panel_toggle_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_EUP_R_Toggle =
    gauge_header("EUP_R Toggle", 20, &root<eup_r_toggle_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Nav_Panel_Open =
    gauge_header("Nav Panel Open", 20, &root<nav_panel_open_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_SPU_Panel_Toggle =
    gauge_header("SPU Panel Toggle", 20, &root<spu_panel_toggle_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAV_Panel_Close =
    gauge_header("NAV Panel Close", 20, &root<nav_panel_close_face>, nullptr, gauge_no_service);
