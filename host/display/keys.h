// The keyboard: Qt key events turned into the keyboard-message data the modules'
// keyboard hooks read, and the keys that fly the aircraft without a joystick.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <string>

namespace vkhost {
class Host;
}

namespace vkdisplay {

// PC scan code (set 1) of a Qt key, 0 when it has none.
uint32_t scan_code(int qt_key, quint32 native_scan_code);
// Keyboard-message data: bits 0..15 repeat count, 16..23 scan code, 29 Alt held,
// 30 key was down before, 31 key released.
uint32_t key_data(uint32_t scan, bool released, bool alt, bool repeated);

// The controls the flying keys hold (host axis scale -16384..16384, signs as
// the host's key events: elevator and trim positive nose down, ailerons positive
// roll right, throttle 0 idle .. 16384 full).
struct FlightControls {
    int elevator = 0;
    int ailerons = 0;
    int rudder = 0;  // positive yaws right
    int throttle = 0;
    bool brakes_held = false;  // the brakes key is down: the wheel brakes act every frame
};

// Acts on a flying key pressed (sends its key event, pauses, resets); false for other keys.
bool flight_key(vkhost::Host& host, FlightControls& controls, int qt_key, Qt::KeyboardModifiers modifiers);
// A flying key let go (the brakes key stops braking).
void flight_key_released(FlightControls& controls, int qt_key);
// Once per frame: what held keys do (the brakes event while the brakes key is down).
void held_flight_keys(vkhost::Host& host, const FlightControls& controls);

// The key list for --help.
extern const char* const FLIGHT_KEYS_HELP;

}  // namespace vkdisplay
