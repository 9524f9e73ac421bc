/*
 * Turns Qt keys into scan codes and keyboard-message data for the modules' hooks, and into the
 * flying keys' simulator events. FlightControls carries the stick, rudder, throttle and brake
 * state between presses: flight_key moves it and sends the events, flight_key_released ends the
 * held brakes, and held_flight_keys, called each frame, keeps sending the brakes while they are
 * held. Axis values are clamped to -16384..16384 and the throttle to 0..16384.
 */
#include "host/display/keys.h"

#include <algorithm>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"

namespace vkdisplay {

namespace {

// One Qt key and the scan code it stands for.
struct ScanEntry {
    int key;
    uint32_t scan;
};
// Set-1 scan codes of a PC keyboard, by the key's place on the keyboard.
constexpr ScanEntry SCAN_CODES[] = {
    {Qt::Key_Escape, 0x01}, {Qt::Key_1, 0x02}, {Qt::Key_2, 0x03}, {Qt::Key_3, 0x04}, {Qt::Key_4, 0x05},
    {Qt::Key_5, 0x06}, {Qt::Key_6, 0x07}, {Qt::Key_7, 0x08}, {Qt::Key_8, 0x09}, {Qt::Key_9, 0x0A},
    {Qt::Key_0, 0x0B}, {Qt::Key_Minus, 0x0C}, {Qt::Key_Equal, 0x0D}, {Qt::Key_Backspace, 0x0E},
    {Qt::Key_Tab, 0x0F}, {Qt::Key_Q, 0x10}, {Qt::Key_W, 0x11}, {Qt::Key_E, 0x12}, {Qt::Key_R, 0x13},
    {Qt::Key_T, 0x14}, {Qt::Key_Y, 0x15}, {Qt::Key_U, 0x16}, {Qt::Key_I, 0x17}, {Qt::Key_O, 0x18},
    {Qt::Key_P, 0x19}, {Qt::Key_BracketLeft, 0x1A}, {Qt::Key_BracketRight, 0x1B}, {Qt::Key_Return, 0x1C},
    {Qt::Key_Control, 0x1D}, {Qt::Key_A, 0x1E}, {Qt::Key_S, 0x1F}, {Qt::Key_D, 0x20}, {Qt::Key_F, 0x21},
    {Qt::Key_G, 0x22}, {Qt::Key_H, 0x23}, {Qt::Key_J, 0x24}, {Qt::Key_K, 0x25}, {Qt::Key_L, 0x26},
    {Qt::Key_Semicolon, 0x27}, {Qt::Key_Apostrophe, 0x28}, {Qt::Key_QuoteLeft, 0x29}, {Qt::Key_Shift, 0x2A},
    {Qt::Key_Backslash, 0x2B}, {Qt::Key_Z, 0x2C}, {Qt::Key_X, 0x2D}, {Qt::Key_C, 0x2E}, {Qt::Key_V, 0x2F},
    {Qt::Key_B, 0x30}, {Qt::Key_N, 0x31}, {Qt::Key_M, 0x32}, {Qt::Key_Comma, 0x33}, {Qt::Key_Period, 0x34},
    {Qt::Key_Slash, 0x35}, {Qt::Key_Asterisk, 0x37}, {Qt::Key_Alt, 0x38}, {Qt::Key_Space, 0x39},
    {Qt::Key_CapsLock, 0x3A}, {Qt::Key_F1, 0x3B}, {Qt::Key_F2, 0x3C}, {Qt::Key_F3, 0x3D}, {Qt::Key_F4, 0x3E},
    {Qt::Key_F5, 0x3F}, {Qt::Key_F6, 0x40}, {Qt::Key_F7, 0x41}, {Qt::Key_F8, 0x42}, {Qt::Key_F9, 0x43},
    {Qt::Key_F10, 0x44}, {Qt::Key_Home, 0x47}, {Qt::Key_Up, 0x48}, {Qt::Key_PageUp, 0x49},
    {Qt::Key_Left, 0x4B}, {Qt::Key_Right, 0x4D}, {Qt::Key_Plus, 0x4E}, {Qt::Key_End, 0x4F},
    {Qt::Key_Down, 0x50}, {Qt::Key_PageDown, 0x51}, {Qt::Key_Insert, 0x52}, {Qt::Key_Delete, 0x53},
    {Qt::Key_F11, 0x57}, {Qt::Key_F12, 0x58},
    // shifted keys keep their key's code
    {Qt::Key_Exclam, 0x02}, {Qt::Key_At, 0x03}, {Qt::Key_NumberSign, 0x04}, {Qt::Key_Dollar, 0x05},
    {Qt::Key_Percent, 0x06}, {Qt::Key_AsciiCircum, 0x07}, {Qt::Key_Ampersand, 0x08}, {Qt::Key_ParenLeft, 0x0A},
    {Qt::Key_ParenRight, 0x0B},
};

// 1024 per press takes the stick from centre to a stop in 16 presses.
constexpr int STICK_STEP = 1024;
// 1638 per press takes the throttle from idle to full in ten presses; the last one is clamped to
// 16384.
constexpr int THROTTLE_STEP = 1638;
constexpr int TRIM_STEP = 256;

// -1024 goes out as 0xFFFFFC00.
uint32_t as_value(int v) { return static_cast<uint32_t>(v); }  // key values carry negatives as two's complement

}  // namespace

// Describes the bindings of flight_key and PanelDisplay::key; a changed binding leaves this text
// out of step unless it is edited too.
const char* const FLIGHT_KEYS_HELP =
    "Keys (panel windows open):\n"
    "  Up / Down             elevator: nose down / nose up, in steps\n"
    "  Left / Right          ailerons: roll left / right, in steps\n"
    "  , / /                 rudder: yaw left / right, in steps\n"
    "  C                     centre elevator, ailerons and rudder\n"
    "  F1 / F2 / F3 / F4     throttles idle / less / more / full\n"
    "  . (held)              wheel brakes, for as long as the key is down\n"
    "  Ctrl+.                parking brake on or off\n"
    "  G                     gear up or down\n"
    "  F6 / F7               flaps up / down one step\n"
    "  Home / End            elevator trim nose down / nose up\n"
    "  P                     pause on or off\n"
    "  Ctrl+R                back to the start of the flight (the world's reset)\n"
    "  Z                     autopilot disconnect (the panel's keyboard hook)\n"
    "  N                     cockpit lighting: day, night, night with the panel lights\n"
    "  Shift+1 ... Shift+9   open or close the panel's first nine windows (Shift+1 the main panel)\n"
    "  Closing the last window on the screen ends the run, as Ctrl+C in the terminal does.\n"
    "  Every key also goes to the modules' keyboard hooks, as in the simulator.\n";

uint32_t scan_code(int qt_key, quint32 native_scan_code) {
    // X11 key codes are scan codes + 8 for the keys of a PC keyboard
    if (native_scan_code > 8 && native_scan_code < 8 + 0x59) return native_scan_code - 8;
    for (const ScanEntry& e : SCAN_CODES) {
        if (e.key == qt_key) return e.scan;
    }
    return 0;
}

uint32_t key_data(uint32_t scan, bool released, bool alt, bool repeated) {
    // The low bits hold a count of 1 and bits 16 to 23 hold the scan. Bit 29 marks Alt, bit 30
    // marks a repeat or a release, and bit 31 a release. Scan 0x1E pressed gives 0x001E0001;
    // released gives 0xC01E0001.
    uint32_t data = 1u | ((scan & 0xFFu) << 16);
    if (alt) data |= 1u << 29;
    if (repeated || released) data |= 1u << 30;
    if (released) data |= 1u << 31;
    return data;
}

bool flight_key(vkhost::Host& host, FlightControls& c, int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;  // the keypad's keys fly as the main keyboard's
    // Ctrl+. and Ctrl+R match only with Control alone; Ctrl+Shift+R falls through to the modifier
    // check and is not handled.
    if (modifiers == Qt::ControlModifier && key == Qt::Key_Period) {
        host.send_key_event(sim_events::PARKING_BRAKES, 0);
        return true;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_R) {
        std::string error;
        if (!host.world().run_command("reset", host.state(), &error)) {
            host.message("panelhost: Ctrl+R: the world cannot go back to the start: " + error);
        }
        c = FlightControls{};  // the world's start has the controls centred
        return true;
    }
    // Any other key held with Control, Alt or Shift is left unhandled, so Shift+digit and shifted
    // letters never move the controls.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    auto stick = [&](int& axis, int step, uint32_t event) {
        // Two presses of Down from centre send -2048; at -16384 further presses keep sending
        // -16384.
        axis = std::clamp(axis + step, -16384, 16384);
        host.send_key_event(event, as_value(axis));
    };
    auto throttle = [&](int value) {
        c.throttle = std::clamp(value, 0, 16384);
        host.send_key_event(sim_events::THROTTLE1_SET, as_value(c.throttle));
        host.send_key_event(sim_events::THROTTLE2_SET, as_value(c.throttle));
    };
    switch (key) {
        case Qt::Key_Up: stick(c.elevator, STICK_STEP, sim_events::ELEVATOR_SET); break;
        case Qt::Key_Down: stick(c.elevator, -STICK_STEP, sim_events::ELEVATOR_SET); break;
        case Qt::Key_Left: stick(c.ailerons, -STICK_STEP, sim_events::AILERON_SET); break;
        case Qt::Key_Right: stick(c.ailerons, STICK_STEP, sim_events::AILERON_SET); break;
        case Qt::Key_Comma: stick(c.rudder, -STICK_STEP, sim_events::RUDDER_SET); break;
        case Qt::Key_Slash: stick(c.rudder, STICK_STEP, sim_events::RUDDER_SET); break;
        case Qt::Key_C:
            c.elevator = c.ailerons = c.rudder = 0;
            host.send_key_event(sim_events::ELEVATOR_SET, 0);
            host.send_key_event(sim_events::RUDDER_SET, 0);
            host.send_key_event(sim_events::AILERON_SET, 0);
            break;
        case Qt::Key_Period:
            // Auto-repeat presses find brakes_held already set and send nothing more;
            // held_flight_keys sends the brakes each frame instead.
            if (!c.brakes_held) host.send_key_event(sim_events::BRAKES, 0);  // at once; then every frame
            c.brakes_held = true;
            break;
        case Qt::Key_P: host.state().set_paused(!host.state().paused()); break;
        case Qt::Key_F1: throttle(0); break;
        // From idle, F2 stays at 0 after clamping.
        case Qt::Key_F2: throttle(c.throttle - THROTTLE_STEP); break;
        case Qt::Key_F3: throttle(c.throttle + THROTTLE_STEP); break;
        case Qt::Key_F4: throttle(16384); break;
        case Qt::Key_G: host.send_key_event(sim_events::GEAR_TOGGLE, 0); break;
        case Qt::Key_F6: host.send_key_event(sim_events::FLAPS_DECR, 0); break;
        case Qt::Key_F7: host.send_key_event(sim_events::FLAPS_INCR, 0); break;
        case Qt::Key_Home:
        case Qt::Key_End: {
            // from where the trim is now, which the autopilot may have moved
            auto trim = static_cast<int>(host.state().token(sim_tokens::ELEVATOR_TRIM));
            // One Home press from a trim of 1000 sends 1256; one End press sends 744.
            trim = std::clamp(trim + (key == Qt::Key_Home ? TRIM_STEP : -TRIM_STEP), -16384, 16384);
            host.send_key_event(sim_events::ELEVATOR_TRIM_SET, as_value(trim));
            break;
        }
        // Unhandled keys return false, and the controls are left as they were.
        default: return false;
    }
    return true;
}

void flight_key_released(FlightControls& c, int key) {
    if (key == Qt::Key_Period) c.brakes_held = false;
}

void held_flight_keys(vkhost::Host& host, const FlightControls& c) {
    // Sends the brakes once per call for as long as the key is down; release or lost focus clears
    // brakes_held and stops it.
    if (c.brakes_held) host.send_key_event(sim_events::BRAKES, 0);
}

}  // namespace vkdisplay
