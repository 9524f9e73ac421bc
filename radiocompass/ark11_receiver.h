// ARK-11 automatic direction finder: one receiver with a ten-channel memory.
//
// The set covers 120.0 .. 1340.0 kHz in eight overlapping sub-bands, each
// reached by a band knob (0..7) and a fine knob (0 .. 160 kHz above the
// sub-band's lower edge, 0.5 kHz per click, 10 kHz with the right button).
// Channel 0 tunes directly: every knob change is kept in its memory. Channels
// 1..9 are presets: their knobs move only while unlocked, and locking stores the
// knob in the channel. A live receiver on a preset drives its knobs to the
// stored values at motor speed (memory follow-up).
//
// Inputs : the crew's clicks (operations below), the DC bus and the host's
//          relative bearing and signal of the matching host ADF radio.
// Outputs: the tuned frequency (sent to the host ADF radio by the logic gauge as
//          a BCD32 word) and the bearing pointer position `needle_deg`.
//
// These are plain procedures over one record; the logic gauge owns the two
// records (ark11_state.h) and calls them in the order of its update.
#pragma once

#include <cstdint>

constexpr int ARK11_CHANNELS = 10;
constexpr int ARK11_BANDS = 8;
constexpr int32_t ARK11_FINE_MAX_HZ = 160000;
constexpr int32_t ARK11_FINE_STEP_HZ = 500;          // left button
constexpr int32_t ARK11_FINE_COARSE_STEP_HZ = 10000;  // right button
constexpr int32_t ARK11_LOWEST_HZ = 120000;
constexpr int32_t ARK11_HIGHEST_HZ = 1340000;

// Lower edge of each sub-band, hertz.
inline constexpr int32_t ark11_band_edges_hz[ARK11_BANDS] = {
    120000, 280000, 420000, 580000, 720000, 880000, 1020000, 1180000,
};

struct Ark11Receiver {
    int32_t power_switch = 0;    // switched on by the crew
    int32_t bus_powered = 1;     // DC bus above 20 V at the last update
    int32_t live = 0;            // bus_powered * power_switch, latched at the start of an update
    int32_t channel = 0;         // 0 = direct tuning, 1..9 = presets
    int8_t band = 0;             // 0..7
    int32_t fine_hz = 0;         // 0..160000 above the band's lower edge
    int32_t band_unlocked = 0;
    int32_t fine_unlocked = 0;
    int32_t band_unlocked_latched = 0;  // the lock flags as the last tuning step saw them
    int32_t fine_unlocked_latched = 0;
    int32_t channel_band[ARK11_CHANNELS] = {};
    int32_t channel_fine_hz[ARK11_CHANNELS] = {};
    int32_t band_base_hz[ARK11_BANDS] = {};  // written on connect
    int32_t tuned_hz = 0;
    int32_t sent_hz = 0;         // last frequency the host radio was given
    int32_t reload_requested = 0;
    double needle_deg = 0.0;     // bearing pointer, degrees (published)
    double bearing_deg = 0.0;    // host relative bearing, [0, 360)
    double signal = 0.0;         // host signal strength
};

// ---------------------------------------------------------------- crew operations
// Each is what one mouse area of the receiver's control panel does.

void ark11_band_down(Ark11Receiver& rx);
void ark11_band_up(Ark11Receiver& rx);
// delta_hz: +-500 (left button) or +-10000 (right button).
void ark11_fine_step(Ark11Receiver& rx, int32_t delta_hz);
void ark11_toggle_band_lock(Ark11Receiver& rx);
void ark11_toggle_fine_lock(Ark11Receiver& rx);
void ark11_toggle_power(Ark11Receiver& rx);
void ark11_select_channel(Ark11Receiver& rx, int channel);  // 0..9, others ignored
void ark11_request_reload(Ark11Receiver& rx);

// ---------------------------------------------------------------- update steps
// In the order the logic gauge runs them for each receiver.

void ark11_write_band_table(Ark11Receiver& rx);
void ark11_latch_live(Ark11Receiver& rx);
void ark11_follow_memory(Ark11Receiver& rx);
// Sets tuned_hz; true (and *word) when the host radio must be told a new frequency.
bool ark11_retune(Ark11Receiver& rx, uint32_t* word);
void ark11_latch_locks(Ark11Receiver& rx);

// BCD32 form of a frequency for the host's ADF radios: tenths of a kilohertz as
// five packed decimal digits, shifted left by 12 (345500 Hz -> 0x03455000).
uint32_t ark11_bcd32(int32_t hz);

// The sub-band whose range holds a frequency in 120000 .. 1340000 Hz.
int ark11_band_of(int32_t hz);

// Pointer dynamics. receiver is 0 or 1 (the two sets swing differently).
// wander: slow creep while no station is received, from the 18 Hz tick count;
// jitter: tremble while one is, from the host's time base in seconds.
double ark11_wander(int receiver, double ticks);
double ark11_jitter(int receiver, double seconds);
// gate = bus powered and switched on; a dead pointer stays where it is.
void ark11_pointer_step(Ark11Receiver& rx, int32_t gate, double jitter, double wander);
void ark11_wrap_needle(Ark11Receiver& rx);
// Host bearing (radians) and signal of this receiver's radio, kept for the next update.
void ark11_take_host_reading(Ark11Receiver& rx, double bearing_rad, double signal);

// ---------------------------------------------------------------- read-outs

inline int32_t ark11_tuned_hz(const Ark11Receiver& rx) { return rx.band_base_hz[rx.band & 7] + rx.fine_hz; }
