// KeyboardSkan: the invisible keyboard hook for the autopilot disconnect key (face for now).
//
// Images: 0x7280 KeyboardSkan face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"

int kbd_ctrl = 0;
int kbd_lshift = 0;
int kbd_rshift = 0;
uintptr_t kbd_hook = 0;

namespace {

// ---- KeyboardSkan
ELEMENT_STATIC_IMAGE keyboard_skan_face = static_image(0x7280, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_KeyboardSkan =
    gauge_header("KeyboardSkan", 20, &root<keyboard_skan_face>, nullptr, gauge_no_service);
