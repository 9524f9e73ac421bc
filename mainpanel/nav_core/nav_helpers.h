// Small routines shared by the navigation core and the display gauges: the tick
// divider for periodic work, the rolling-drum decomposition of counters, the step
// follower that smooths the host's stepwise radio values, angle wrapping, BCD16
// frequency words and conversions of host values that never trap.
//
// All of them are plain functions over caller-owned state; nothing allocates.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- conversions

// Truncation toward zero that saturates at the type's limits; NaN gives 0. Host
// values are doubles of any size, and an out-of-range conversion must not trap.
int32_t trunc_i32(double value);
int64_t trunc_i64(double value);
// The host value as an unsigned counter: truncated, then taken modulo 2^32.
uint32_t trunc_u32(double value);

// ---------------------------------------------------------------- angles

// One correction of 360 degrees, the way the instruments wrap their angles:
// above 360 minus 360, below 0 plus 360 (360 itself stays).
inline double wrap_360(double a) {
    if (a > 360.0) return a - 360.0;
    if (a < 0.0) return a + 360.0;
    return a;
}

// One correction into -180..180: above 180 minus 360, below -180 plus 360.
inline double wrap_180(double a) {
    if (a > 180.0) return a - 360.0;
    if (a < -180.0) return a + 360.0;
    return a;
}

// value limited to -limit..limit
inline double limit_abs(double value, double limit) {
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

// ---------------------------------------------------------------- tick divider

// A periodic task of period N counter steps (ticks of token 1 or seconds of token
// 5) with half-period offset K. The task runs once every N steps and never twice
// on the same counter value however often the update comes; its first run comes
// at the second multiple of N after start (the first one only arms it).
struct TickDivider {
    int toggle = 0;
    uint32_t offset = 0;
    // Counter value that armed the divider. Arming clears the offset, so on a
    // multiple of N the same counter value would otherwise be due again at the
    // next update that still sees it.
    uint32_t armed_at = 0;
};

// True when the task's work is due now.
bool divider_due(TickDivider& divider, uint32_t counter, uint32_t period, uint32_t half_period);

// ---------------------------------------------------------------- rolling drums

// Four counter drums of a non-negative integer, each 0..999 for one revolution
// (100 per digit): drum0 turns continuously with the value's lowest three digits;
// each higher drum shows its digit and rolls on during the last tenth of the drum
// below it. The drums are computed highest first, each higher drum using the
// lower drum of the previous call (one update of lag per stage), so the caller
// passes in the drums of its previous update. Negative values count as 0.
void roll_drums(int64_t value, int& drum0, int& drum1, int& drum2, int& drum3);

// ---------------------------------------------------------------- step follower

// Turns a host value that changes in steps (radio bearing, DME distance) into a
// smoothly moving indication. On every host step (or while the aircraft stands
// still) it takes a rate that spreads the step over the time the previous step
// took, and an error term that pulls the output toward the host value.
struct StepFollower {
    double ref = 0.0;    // host value at the last step
    double n = 1.0;      // updates since the last step, plus one
    double rate = 0.0;   // per update
    double error = 0.0;  // pull toward the host value
    double value = 0.0;  // the smoothed output
};

struct FollowerLimits {
    double rate_max;   // |rate| limit per update
    double error_max;  // |error| limit
    double gain;       // error gain
};

// One update of a distance follower: the error is divided by the step count and
// the output is held at 1 or more. forward_speed is the aircraft's forward ground
// speed (a standing aircraft resamples every update); valid scales rate and error;
// gate (product of the enabling flags) scales the movement.
void follow_distance(StepFollower& f, double host_value, double valid, double forward_speed, double gate,
                     const FollowerLimits& limits);

// One update of an angle follower: differences are wrapped into -180..180 and the
// output into 0..360.
void follow_angle(StepFollower& f, double host_value, double valid, double forward_speed, double gate,
                  const FollowerLimits& limits);

// ---------------------------------------------------------------- BCD16 words

// Receivers are tuned with BCD16 words: the four decimal digits below the hundreds
// of MHz, one per nibble (110.50 MHz is 0x1050).

// Thousands, hundreds, tens and units of f (as unsigned).
void decimal_digits(uint32_t f, int digits[4]);
// thousands x 4096 + hundreds x 256 + tens x 16 + units
int bcd16_from_digits(const int digits[4]);
// BCD16 word of a frequency given in hundredths of a MHz (11605 for 116.05 MHz).
int bcd16_from_hundredths(int64_t hundredths);
// BCD16 word of a frequency in MHz: hundredths by truncation of mhz x 100 in
// double precision, as the channel table is read.
int bcd16_from_mhz(double mhz);
