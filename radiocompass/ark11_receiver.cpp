/*
 * Procedures over one Ark11Receiver record. Crew operations change knobs, locks, channel, power
 * and the reload flag; knob moves pass through knob_free, so a receiver that is not live ignores
 * them. Update steps copy the band edges, latch live, drive a preset's knobs toward memory,
 * compute and report the tuned frequency, and latch the lock flags that the next lock toggle
 * checks. Pointer functions store the host's bearing and signal, then either set needle_deg near
 * the bearing or let it creep, and keep it within one turn.
 */
#include "radiocompass/ark11_receiver.h"

#include <cmath>

namespace {

// 180/π to seven significant figures, used to convert the host's radians.
constexpr double RADIANS_TO_DEGREES = 57.29578;

// The knobs of a preset channel move only while unlocked, those of the direct
// channel only while locked: the lock is "programming mode" for a preset.
bool knob_free(const Ark11Receiver& rx, int32_t unlocked) {
    // Nothing moves while the receiver is not live. On channel 0 a knob needs unlocked 0; on
    // channels 1..9 it needs unlocked 1.
    return rx.live == 1 && unlocked == (rx.channel != 0 ? 1 : 0);
}

int32_t clamp_fine(int32_t hz) {
    if (hz < 0) return 0;
    if (hz > ARK11_FINE_MAX_HZ) return ARK11_FINE_MAX_HZ;
    return hz;
}

void set_band(Ark11Receiver& rx, int band) {
    // The band wraps: one below 0 gives 7, and one above 7 gives 0. On the direct channel the new
    // band is also written to channel 0's memory.
    if (band < 0) band = ARK11_BANDS - 1;
    if (band >= ARK11_BANDS) band = 0;
    rx.band = static_cast<int8_t>(band);
    if (rx.channel == 0) rx.channel_band[0] = rx.band;
}

}  // namespace

// ---------------------------------------------------------------- crew operations

void ark11_band_down(Ark11Receiver& rx) {
    if (knob_free(rx, rx.band_unlocked)) set_band(rx, rx.band - 1);
}

void ark11_band_up(Ark11Receiver& rx) {
    if (knob_free(rx, rx.band_unlocked)) set_band(rx, rx.band + 1);
}

void ark11_fine_step(Ark11Receiver& rx, int32_t delta_hz) {
    if (!knob_free(rx, rx.fine_unlocked)) return;
    // The fine knob stops at its ends instead of wrapping: 155000 plus a 10000 step gives 160000.
    rx.fine_hz = clamp_fine(rx.fine_hz + delta_hz);
    if (rx.channel == 0) rx.channel_fine_hz[0] = rx.fine_hz;
}

// Locking a preset stores the knob in the channel, but only when the lock was
// open at the last update: a double click between two updates stores nothing.
void ark11_toggle_band_lock(Ark11Receiver& rx) {
    rx.band_unlocked = rx.band_unlocked == 0 ? 1 : 0;
    // band_unlocked_latched is set by ark11_latch_locks during the update, so it shows whether the
    // lock was open at the last update.
    if (rx.channel != 0 && rx.band_unlocked == 0 && rx.band_unlocked_latched == 1)
        rx.channel_band[rx.channel] = rx.band;
}

void ark11_toggle_fine_lock(Ark11Receiver& rx) {
    rx.fine_unlocked = rx.fine_unlocked == 0 ? 1 : 0;
    if (rx.channel != 0 && rx.fine_unlocked == 0 && rx.fine_unlocked_latched == 1)
        rx.channel_fine_hz[rx.channel] = rx.fine_hz;
}

void ark11_toggle_power(Ark11Receiver& rx) { rx.power_switch = rx.power_switch == 0 ? 1 : 0; }

void ark11_select_channel(Ark11Receiver& rx, int channel) {
    // Any other number leaves the channel unchanged.
    if (channel >= 0 && channel < ARK11_CHANNELS) rx.channel = channel;
}

void ark11_request_reload(Ark11Receiver& rx) { rx.reload_requested = 1; }

// ---------------------------------------------------------------- update steps

void ark11_write_band_table(Ark11Receiver& rx) {
    // Copies the fixed edges into the record, where tuned_hz and the tooltip read them; until this
    // runs, band_base_hz is all zero.
    for (int k = 0; k < ARK11_BANDS; ++k) rx.band_base_hz[k] = ark11_band_edges_hz[k];
}

// With both flags 0 or 1, the product is 1 only when the bus is powered and the switch is on.
void ark11_latch_live(Ark11Receiver& rx) { rx.live = rx.bus_powered * rx.power_switch; }

// The retuning motor of the real set: 2 kHz per update while far off, 0.5 kHz
// when near, then a snap onto the stored value.
void ark11_follow_memory(Ark11Receiver& rx) {
    if (rx.live != 1) return;
    const int32_t stored_band = rx.channel_band[rx.channel];
    // The band jumps straight to the stored value; only the fine knob moves in steps.
    if (rx.band_unlocked == 0 && rx.band != stored_band) rx.band = static_cast<int8_t>(stored_band);
    const int32_t target = rx.channel_fine_hz[rx.channel];
    if (rx.fine_unlocked == 0 && rx.fine_hz != target) {
        const int32_t d = rx.fine_hz - target;
        // Example from fine 10000 toward 5000: d 5000 steps to 8000, d 3000 to 6000, d 1000 to
        // 5500, and d 500 to 5000.
        if (d > 2500) rx.fine_hz -= 2000;
        else if (d >= 500) rx.fine_hz -= 500;
        else if (d < -2500) rx.fine_hz += 2000;
        else if (d <= -500) rx.fine_hz += 500;
        else rx.fine_hz = target;
    }
}

bool ark11_retune(Ark11Receiver& rx, uint32_t* word) {
    rx.tuned_hz = ark11_tuned_hz(rx);
    // sent_hz starts at 0, so the first retune with a nonzero frequency sends; after that, only a
    // change does.
    if (rx.tuned_hz == rx.sent_hz) return false;
    *word = ark11_bcd32(rx.tuned_hz);
    rx.sent_hz = rx.tuned_hz;
    return true;
}

void ark11_latch_locks(Ark11Receiver& rx) {
    rx.band_unlocked_latched = rx.band_unlocked;
    rx.fine_unlocked_latched = rx.fine_unlocked;
}

uint32_t ark11_bcd32(int32_t hz) {
    // Zero or negative hz gives 0, and hertz below 100 are dropped. Five nibbles hold up to 99999
    // tenths: 1340000 Hz is 13400 tenths and gives 0x13400000.
    uint32_t tenths_khz = hz > 0 ? static_cast<uint32_t>(hz) / 100u : 0u;
    uint32_t packed = 0;
    for (int nibble = 0; nibble < 5; ++nibble) {
        packed |= (tenths_khz % 10u) << (4 * nibble);
        tenths_khz /= 10u;
    }
    return packed << 12;
}

int ark11_band_of(int32_t hz) {
    int band = 0;
    while (band + 1 < ARK11_BANDS && hz >= ark11_band_edges_hz[band + 1]) ++band;
    return band;
}

// ---------------------------------------------------------------- pointer

double ark11_wander(int receiver, double t) {
    // Any receiver other than 0 uses the second set of sines.
    if (receiver == 0) {
        return 0.5 * (0.3 * (std::sin(t * 0.009009009009009009) + std::sin(t * 0.006024096385542169)) +
                      0.5 * (std::sin(t * 0.2) + 0.05) + 0.8 * (std::sin(t * 0.043478260869565216) - 0.05));
    }
    return 0.5 * (0.3 * (std::sin(t * 0.007575757575757576) + std::sin(t * 0.0056179775280898875)) +
                  0.8 * (std::sin(t * 0.06666666666666667) - 0.05) + 0.5 * (std::sin(t * 0.16666666666666666) + 0.05));
}

double ark11_jitter(int receiver, double t) {
    if (receiver == 0) return std::sin(2.91 * t) + std::sin(2.0 * t);
    return std::sin(2.05 * t) + std::sin(2.96 * t);
}

void ark11_pointer_step(Ark11Receiver& rx, int32_t gate, double jitter, double wander) {
    if (gate != 1) return;
    // A signal above 1.0 puts the needle on the bearing plus half the jitter; otherwise it keeps
    // creeping by wander from where it was.
    if (rx.signal > 1.0) rx.needle_deg = rx.bearing_deg + 0.5 * jitter;
    else rx.needle_deg += wander;
}

void ark11_wrap_needle(Ark11Receiver& rx) {
    // One correction per call brings a value within one turn outside the range back into it;
    // exactly 360 is left as it is.
    if (rx.needle_deg < 0.0) rx.needle_deg += 360.0;
    else if (rx.needle_deg > 360.0) rx.needle_deg -= 360.0;
}

void ark11_take_host_reading(Ark11Receiver& rx, double bearing_rad, double signal) {
    double bearing = bearing_rad * RADIANS_TO_DEGREES;
    // a bearing that is no number would stick in the pointer for good
    if (!std::isfinite(bearing)) bearing = 0.0;
    // fmod keeps the dividend's sign, so a negative bearing comes out in (-360, 0] and needs one
    // turn added.
    bearing = std::fmod(bearing, 360.0);
    if (bearing < 0.0) bearing += 360.0;
    if (bearing < 0.0) bearing += 360.0;
    rx.bearing_deg = bearing;
    rx.signal = signal;
}
