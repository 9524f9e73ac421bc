// Two ARK radio compasses on the host's one ADF receiver.
//
// With one compass powered the receiver stays on that compass's frequency and
// its needle shows the host's relative bearing. With both powered the receiver
// is time-shared: it serves one compass per slot, a slot ends 4 updates after a
// measurement was scheduled (10 updates with a steady signal) or after 64
// updates without one. Between measurements each locked needle is dead-reckoned
// from the aircraft's heading changes and the rates the measurements gave, so
// both needles move smoothly. A needle without a signal wanders slowly (a mix of
// slow sine waves of the tick counter).
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int adf1_live = 0;
int adf2_live = 0;
double adf1_bearing = 0.0;
double adf2_bearing = 0.0;
double adf1_signal = 0.0;
double adf2_signal = 0.0;
int adf_active = 0;
int adf_lock[2] = {0, 0};
double adf_needle[2] = {0.0, 0.0};

int adf_counter = 0;
int adf_captured = 0;
const int adf_period = 64;
double host_heading_prev = 0.0;
double adf_noise1 = 0.0;
double adf_noise2 = 0.0;
AdfTrack adf_track[2];

namespace {

constexpr double SIGNAL_PRESENT = 1.0;      // token 20 above this: a station is received
constexpr double SIGNAL_SCALE = 0.05;       // token 20 to the tuning indicator
constexpr double WANDER_SIGNAL_SCALE = 8.0; // wander to the tuning indicator
constexpr int CAPTURE_AFTER = 5;            // updates the signal needs to settle in a new slot
constexpr double CORRECTION_RATE_MAX = 5.0; // degrees per update
constexpr double ABSOLUTE_RATE_MAX = 0.5;   // degrees per update

MODULE_VAR signal_token = token(sim_tokens::ADF_SIGNAL);  // receiver signal strength
MODULE_VAR relative_token = token(sim_tokens::ADF_BEARING);  // relative bearing, degrees, may lie outside 0..360
MODULE_VAR heading_token = token(sim_tokens::HEADING);  // degrees

// The compass's own values, by index 0 (compass 1) and 1 (compass 2).
struct Compass {
    const int& freq;
    const int& key_alt;
    double& bearing;
    double& signal;
    const double& noise;
};
const Compass compasses[2] = {
    {adf1_freq, adf1_key_alt, adf1_bearing, adf1_signal, adf_noise1},
    {adf2_freq, adf2_key_alt, adf2_bearing, adf2_signal, adf_noise2},
};

void tune(const Compass& c) {
    trigger_key_event(c.key_alt == 0 ? sim_events::ADF_SET : sim_events::ADF_SET_HIGH, static_cast<uint32_t>(c.freq));
}

// Into (-180, 180] for differences of two angles in 0..360.
double wrap_half_open_180(double a) {
    if (a > 180.0) return a - 360.0;
    if (a <= -180.0) return a + 360.0;
    return a;
}

double normalised_relative(double rel) {
    if (rel < -360.0) return rel + 720.0;
    if (rel < 0.0) return rel + 360.0;
    if (rel > 360.0) return rel - 360.0;
    return rel;
}

void update_wander(uint32_t u) {
    // integer quotients of the tick counter, taken as radians
    auto s = [u](uint32_t divisor) { return std::sin(static_cast<double>(u / divisor)); };
    adf_noise1 = ((s(166) + s(111)) * 0.3 + (s(23) - 0.05) * 0.8 + (s(5) + 0.05) * 0.5) * 0.5;
    adf_noise2 = ((s(178) + s(132)) * 0.3 + (s(15) - 0.05) * 0.8 + (s(6) + 0.05) * 0.5) * 0.5;
}

// One compass on the receiver: tuned on every update, the needle shows the host.
void single(const Compass& c, bool present, double rel, double signal) {
    tune(c);
    if (present) {
        c.bearing = rel;
        c.signal = signal * SIGNAL_SCALE;
    } else {
        c.bearing += c.noise;
        c.signal = c.noise * WANDER_SIGNAL_SCALE;
    }
}

void shared(const int live[2], bool present, double rel, double signal, double heading) {
    const int x = adf_active == 1 ? 1 : 0;
    const int p = adf_period;
    ++adf_counter;
    if (present && adf_counter > CAPTURE_AFTER && adf_captured == 0) {
        adf_captured = 1;
        adf_counter = p - 4;
        adf_lock[x] = 1;
    }
    if (adf_counter == p - 6) adf_lock[x] = 0;  // the slot ran without a signal

    if (adf_counter == p - 2 && adf_captured == 1 && live[x] == 1) {
        AdfTrack& t = adf_track[x];
        t.signal = signal;
        t.relative = rel;
        const double difference = wrap_180(rel - adf_needle[x]);
        // At least 2 here: the capture and the update after it each count one.
        // The guard keeps a corrupted count from turning the needle into NaN.
        const double n = t.updates > 0 ? t.updates : 1;
        t.updates = 0;
        t.correction_rate = limit_abs(difference / n, CORRECTION_RATE_MAX);
        double absolute = heading + rel;
        if (absolute > 360.0) absolute -= 360.0;
        // A station crossing north (359.9 to 0.1) is a small step, not a turn the other way round.
        t.absolute_rate = limit_abs(wrap_half_open_180(absolute - t.absolute) / n, ABSOLUTE_RATE_MAX);
        t.absolute = absolute;
    }

    if (adf_counter == p) {
        adf_counter = 0;
        adf_captured = 0;
        adf_track[x].updates = 0;
        const int other = 1 - x;
        if (live[other] == 1) adf_active = other;
        tune(compasses[adf_active]);
    }

    const double dh = wrap_180(heading - host_heading_prev);
    host_heading_prev = heading;

    for (int i = 0; i < 2; ++i) {
        const Compass& c = compasses[i];
        if (adf_lock[i] == 1) {
            AdfTrack& t = adf_track[i];
            ++t.updates;
            adf_needle[i] = wrap_360(adf_needle[i] - dh + t.absolute_rate + t.correction_rate);
            c.bearing = adf_needle[i];
            c.signal = t.signal * SIGNAL_SCALE;
        } else {
            c.bearing += live[i] * c.noise;
            c.signal = live[i] * c.noise * WANDER_SIGNAL_SCALE;
        }
    }
}

}  // namespace

void dual_adf_update() {
    const double signal = token_value(&signal_token);
    const bool present = signal > SIGNAL_PRESENT;
    const double rel = normalised_relative(token_value(&relative_token));
    adf1_live = dc_power * adf1_power;
    adf2_live = dc_power * adf2_power;
    update_wander(nav_tick);

    const int live[2] = {adf1_live, adf2_live};
    if (live[0] == 1 && live[1] == 0) {
        single(compasses[0], present, rel, signal);
    } else if (live[0] == 0 && live[1] == 1) {
        single(compasses[1], present, rel, signal);
    } else if (live[0] == 1 && live[1] == 1) {
        shared(live, present, rel, signal, token_value(&heading_token));
    }
}
