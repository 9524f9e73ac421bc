// KeyboardSkan: the invisible gauge whose keyboard hook gives the autopilot its
// disconnect key. Z alone, pressed (not an auto-repeat) without Ctrl, Shift or Alt,
// drops an engaged autopilot to ready as the joystick's disengage button does. The
// key is always passed on, so the host sees it too.
//
// Owns: kbd_ctrl, kbd_lshift, kbd_rshift, kbd_hook.
// Images: 0x7280 KeyboardSkan face.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "mainpanel/autopilot/a_pilot.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"

int kbd_ctrl = 0;
int kbd_lshift = 0;
int kbd_rshift = 0;
uintptr_t kbd_hook = 0;

namespace {

constexpr uint32_t SCAN_CTRL = 0x1D;
constexpr uint32_t SCAN_LSHIFT = 0x2A;
constexpr uint32_t SCAN_RSHIFT = 0x36;
constexpr uint32_t SCAN_Z = 0x2C;

void keyboard_hook(uint32_t key_data) {
    const uint32_t repeat = key_data & 0xFFFFu;
    const uint32_t scan = (key_data >> 16) & 0xFFu;
    const bool alt = (key_data >> 29) & 1u;
    // A held key repeats with count 1 and the previous-state bit set: only the
    // first press of Z disconnects.
    const bool repeated = (key_data >> 30) & 1u;
    const bool released = (key_data >> 31) & 1u;
    if (released) {
        if (scan == SCAN_CTRL) kbd_ctrl = 0;
        if (scan == SCAN_LSHIFT) kbd_lshift = 0;
        if (scan == SCAN_RSHIFT) kbd_rshift = 0;
        return;
    }
    if (scan == SCAN_CTRL) kbd_ctrl = 1;
    if (scan == SCAN_LSHIFT) kbd_lshift = 1;
    if (scan == SCAN_RSHIFT) kbd_rshift = 1;
    if (scan != SCAN_Z || repeat > 1 || repeated || alt || kbd_ctrl + kbd_lshift + kbd_rshift != 0) return;
    if (ap_mode == 2 && dc_power * azs_autopilot == 1) autopilot_drop_to_ready();
}

// One hook per module load: a window reconnect must not install a second one
// (every key would then be seen twice).
void keyboard_skan_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr) return;
    if (service_id == PANEL_SERVICE_CONNECT_TO_WINDOW && kbd_hook == 0 && p->keyboard_hook_install != nullptr) {
        kbd_hook = p->keyboard_hook_install(keyboard_hook);
    } else if (service_id == PANEL_SERVICE_PRE_KILL && kbd_hook != 0) {
        if (p->keyboard_hook_remove != nullptr) p->keyboard_hook_remove(kbd_hook);
        kbd_hook = 0;
    }
}

// ---- KeyboardSkan
ELEMENT_STATIC_IMAGE keyboard_skan_face = static_image(0x7280, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_KeyboardSkan =
    gauge_header("KeyboardSkan", 20, &root<keyboard_skan_face>, nullptr, keyboard_skan_callback);
