// COM_Radio, the VHF communication set, placed once per radio: the placement's
// parameters text says which of the host's two COM radios it operates (2 or -2
// the second, anything else the first). The crew switches the set on and off and
// turns the megahertz and kilohertz knobs; the drums show the frequency, and the
// host's COM frequency is kept in step in both directions.
//
// Owns: com_radio[2] (autopilot_state.h). The intercom selector also switches a
// set on (com_radio[i].on).
//
// A radio's record is seeded at the first install of its index in the module's
// life, so the crew's frequency survives the start-up window sequence and every
// reopening of the window. The once-a-second exchange with the host runs as a
// step of the navigation core's update (com_radio_update), so a knob turned just
// before the window closes is still sent and a switched-off set keeps holding the
// host radio at 122.800 MHz.
//
// Images: 0x7340 COM_Radio face; 0x7341 glass; 0x7342..0x7345 digit drums (tens of
// megahertz .. tens of kilohertz); 0x7346..0x7347 power switch.
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/autopilot/com_radio.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"

ComRadio com_radio[2];

namespace {

constexpr uint32_t FREQ_MIN = 118000;  // kHz
constexpr uint32_t FREQ_MAX = 136975;
constexpr uint32_t FREQ_IDLE = 122800;  // held while a set is off
constexpr int16_t KNOB_DELAY = 2;       // acting ticks between a knob step and its send
constexpr uint32_t ACTING_PERIOD = 18;  // ticks: about once a second

constexpr uint32_t COM_RADIO_COUNT = 2;
constexpr uint32_t COM_TOKEN[COM_RADIO_COUNT] = {sim_tokens::COM1_FREQUENCY, sim_tokens::COM2_FREQUENCY};
constexpr uint32_t COM_EVENT[COM_RADIO_COUNT] = {sim_events::COM1_SET, sim_events::COM2_SET};

constexpr FAILURE_RECORD COM_FAILURES[] = {{20, FAIL_ACTION_FREEZE}, {0, 0}};

bool seeded[COM_RADIO_COUNT] = {};
MODULE_VAR frequency_token[COM_RADIO_COUNT] = {token(COM_TOKEN[0]), token(COM_TOKEN[1])};

// The instance index from the parameters text: its leading whole number (blanks
// and a sign allowed), 2 or -2 for the second radio; anything else, a missing
// text or a number too large for an int included, is the first.
uint32_t radio_index(const char* parameters) {
    if (parameters == nullptr) return 0;
    const char* p = parameters;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+' && p[1] != '-') ++p;
    long long n = 0;
    const char* end = p;
    while (*end != '\0' && end - p < 32) ++end;
    auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc() || next == p) return 0;
    const long long index = (n < 0 ? -n : n) - 1;
    return index == 1 ? 1u : 0u;
}

ComRadio& radio_of(GAUGEHDR* g) { return com_radio[g != nullptr && g->user_data == 1 ? 1 : 0]; }

void send_frequency(uint32_t radio, uint32_t khz) { trigger_key_event(COM_EVENT[radio], com_encode(khz)); }

void com_radio_callback(GAUGEHDR* g, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_POST_INSTALL || g == nullptr) return;
    const uint32_t i = radio_index(g->parameters);
    g->user_data = i;
    if (seeded[i]) return;
    seeded[i] = true;
    ComRadio& r = com_radio[i];
    r.on = 0;
    r.freq_khz = FREQ_IDLE;
    r.pending = 0;
    r.pending_delay = 0;
    send_frequency(i, r.freq_khz);
}

// ---------------------------------------------------------------- knobs

bool knob_step(PIXPOINT* point, int32_t left_step, int32_t right_step, uint32_t button) {
    ComRadio& r = radio_of(mouse_gauge(point));
    if (r.on != 1) return false;
    const int64_t step = (button & MOUSE_RIGHTSINGLE) != 0 ? right_step : left_step;
    int64_t f = static_cast<int64_t>(r.freq_khz) + step;
    if (f < FREQ_MIN) f = FREQ_MIN;
    if (f > FREQ_MAX) f = FREQ_MAX;
    r.freq_khz = static_cast<uint32_t>(f);
    r.pending = 1;
    r.pending_delay = KNOB_DELAY;
    return true;
}

bool mhz_down(PIXPOINT* p, uint32_t button) { return knob_step(p, -1000, -5000, button); }
bool mhz_up(PIXPOINT* p, uint32_t button) { return knob_step(p, 1000, 5000, button); }
bool khz_down(PIXPOINT* p, uint32_t button) { return knob_step(p, -25, -100, button); }
bool khz_up(PIXPOINT* p, uint32_t button) { return knob_step(p, 25, 100, button); }

bool power_switch(PIXPOINT* point, uint32_t) {
    ComRadio& r = radio_of(mouse_gauge(point));
    r.on = r.on == 0 ? 1 : 0;
    r.pending = 1;
    r.pending_delay = 0;
    return true;
}

// ---------------------------------------------------------------- drums

const ComRadio& radio_of(ELEMENT_MOVING_IMAGE* e) { return radio_of(e->header.gauge_header); }

// The strips are painted 9 at the top: the drum travels to 9 - digit.
double drum(ELEMENT_MOVING_IMAGE* e, uint32_t divisor) { return 9.0 - (radio_of(e).freq_khz / divisor) % 10; }
double drum_tens_mhz(ELEMENT_MOVING_IMAGE* e) { return drum(e, 10000); }
double drum_mhz(ELEMENT_MOVING_IMAGE* e) { return drum(e, 1000); }
double drum_hundreds_khz(ELEMENT_MOVING_IMAGE* e) { return drum(e, 100); }
double drum_tens_khz(ELEMENT_MOVING_IMAGE* e) { return drum(e, 10); }

double power_picture(ELEMENT_ICON* e) { return radio_of(e->header.gauge_header).on; }

constexpr MovingImageBuilder digit_drum(uint32_t resource, PIXPOINT position, MovingImageCallback cb) {
    return moving_image(resource, position, 0, 0, nullptr, 0, 9, cb, GLASS_FLAGS).failures(COM_FAILURES);
}

// ---- COM_Radio
ELEMENT_MOVING_IMAGE tens_mhz_drum = digit_drum(0x7342, {60, 40}, drum_tens_mhz);
ELEMENT_MOVING_IMAGE mhz_drum = digit_drum(0x7343, {80, 40}, drum_mhz);
ELEMENT_MOVING_IMAGE hundreds_khz_drum = digit_drum(0x7344, {110, 40}, drum_hundreds_khz);
ELEMENT_MOVING_IMAGE tens_khz_drum = digit_drum(0x7345, {130, 40}, drum_tens_khz);
ELEMENT_STATIC_IMAGE com_radio_glass = static_image(0x7341, {50, 30}, GLASS_FLAGS);
ELEMENT_ICON power_icon = icon(0x7346, {90, 160}, 2, power_picture);
ELEMENT_STATIC_IMAGE com_radio_face =
    static_image(0x7340, {0, 0})
        .next(children<tens_mhz_drum, mhz_drum, hundreds_khz_drum, tens_khz_drum, com_radio_glass, power_icon>);

MOUSERECT com_radio_mouse[] = {
    mouse_parent(),
    mouse_child({20, 110, 30, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_RIGHT_REPEAT, mhz_down),
    mouse_child({50, 110, 30, 30}, CURSOR_UPARROW, MOUSE_LEFT_RIGHT_REPEAT, mhz_up),
    mouse_child({120, 110, 30, 30}, CURSOR_DOWNARROW, MOUSE_LEFT_RIGHT_REPEAT, khz_down),
    mouse_child({150, 110, 30, 30}, CURSOR_UPARROW, MOUSE_LEFT_RIGHT_REPEAT, khz_up),
    mouse_child({90, 160, 20, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, power_switch),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_COM_Radio =
    gauge_header("COM_Radio", 200, &root<com_radio_face>, com_radio_mouse, com_radio_callback);

// ---------------------------------------------------------------- frequency words

uint32_t com_encode(uint32_t khz) {
    const uint32_t f = khz % 100000;
    return (f / 10000 % 10) << 12 | (f / 1000 % 10) << 8 | (f / 100 % 10) << 4 | (f / 10 % 10);
}

bool com_decode(uint32_t word, uint32_t* khz) {
    const uint32_t d3 = word >> 12 & 0xF, d2 = word >> 8 & 0xF, d1 = word >> 4 & 0xF, d0 = word & 0xF;
    if (word > 0xFFFF || d3 > 9 || d2 > 9 || d1 > 9 || d0 > 9) return false;  // not a BCD word
    static constexpr uint32_t LAST_DIGIT_KHZ[10] = {0, 0, 25, 0, 0, 50, 0, 75, 0, 0};
    *khz = 100000 + 10000 * d3 + 1000 * d2 + 100 * d1 + LAST_DIGIT_KHZ[d0];
    return true;
}

// ---------------------------------------------------------------- navigation core step

void com_radio_update() {
    if ((nav_tick % 65536) % ACTING_PERIOD != 0) return;
    for (uint32_t i = 0; i < COM_RADIO_COUNT; ++i) {
        if (!seeded[i]) continue;
        ComRadio& r = com_radio[i];
        if (r.pending == 1) {
            if (r.pending_delay == 0) {
                send_frequency(i, r.freq_khz);
                r.pending = 0;
            }
            --r.pending_delay;
        } else if (r.on == 1) {
            // A word that is no frequency (a nibble above 9) leaves the drums alone.
            const double word = token_value(&frequency_token[i]);
            uint32_t khz = 0;
            if (word >= 0 && word <= 0xFFFF && com_decode(static_cast<uint32_t>(word), &khz)) r.freq_khz = khz;
        } else {
            send_frequency(i, FREQ_IDLE);
        }
    }
}
