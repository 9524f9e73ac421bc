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
    int throttle = 0;
};

// Acts on a flying key (sends its key event); false for other keys.
bool flight_key(vkhost::Host& host, FlightControls& controls, int qt_key, Qt::KeyboardModifiers modifiers);

// The key list for --help.
extern const char* const FLIGHT_KEYS_HELP;

}  // namespace vkdisplay
