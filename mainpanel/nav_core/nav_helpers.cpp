/*
 * Implements the helpers declared in nav_helpers.h. Each works only on its arguments or on state
 * the caller owns: the saturating conversions guard every double-to-integer cast, the divider and
 * followers keep their state in caller structs between updates, and roll_drums reads the caller's
 * previous drums to compute the new ones.
 */
#include "mainpanel/nav_core/nav_helpers.h"

#include <cmath>
#include <limits>

int32_t trunc_i32(double value) {
    if (std::isnan(value)) return 0;
    // 2147483647.0 is INT32_MAX exactly, so anything at or above it saturates; the cast below sees
    // only in-range values and truncates toward zero (-1.9 gives -1).
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t trunc_i64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact in a double; everything below it converts.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The int64 step keeps negatives defined: -1.0 becomes 4294967295.
uint32_t trunc_u32(double value) { return static_cast<uint32_t>(trunc_i64(value)); }

// With the counter stepping by one, N=6, K=3: 6 arms, 12 runs and sets offset 3, 15 re-arms and
// clears it, 18 runs, so runs come every 6.
bool divider_due(TickDivider& divider, uint32_t counter, uint32_t period, uint32_t half_period) {
    if (period == 0) return false;
    const uint32_t c = (counter + divider.offset) % period;
    if (c != 0) return false;
    if (divider.toggle != 1) {
        divider.toggle = 1;
        divider.offset = 0;
        divider.armed_at = counter;
        return false;
    }
    if (counter == divider.armed_at) return false;
    divider.toggle = 0;
    divider.offset = half_period;
    return true;
}

void roll_drums(int64_t value, int& drum0, int& drum1, int& drum2, int& drum3) {
    const int64_t j = value < 0 ? 0 : value;
    auto carry = [](int lower) { return lower >= 901 ? lower - 900 : 0; };
    // Each higher drum adds the part of the previous lower drum past 900: 12345 with a previous
    // drum0 of 950 gives drum1 200 + 50 = 250.
    drum3 = static_cast<int>(((j % 1000000) - (j % 100000)) / 1000) + carry(drum2);
    drum2 = static_cast<int>(((j % 100000) - (j % 10000)) / 100) + carry(drum1);
    drum1 = static_cast<int>(((j % 10000) - (j % 1000)) / 10) + carry(drum0);
    drum0 = static_cast<int>(j % 1000);
}

namespace {

// The resample part common to both follower kinds.
bool host_stepped(double d, double forward_speed) { return d != 0.0 || forward_speed == 0.0; }

}  // namespace

void follow_distance(StepFollower& f, double host_value, double valid, double forward_speed, double gate,
                     const FollowerLimits& limits) {
    const double d = host_value - f.ref;
    if (host_stepped(d, forward_speed)) {
        // The step is spread over the updates since the last one: a step of 2 with n 4 gives a
        // rate of 0.5 per update, unless rate_max is lower.
        f.rate = limit_abs(valid * d / f.n, limits.rate_max);
        f.error = limit_abs(valid * (host_value - f.value) / f.n, limits.error_max);
        f.ref = host_value;
        f.n = 1.0;
    }
    f.value += gate * (limits.gain * f.error + f.rate);
    if (f.value < 1.0) f.value = 1.0;
    f.n += 1.0;
}

void follow_angle(StepFollower& f, double host_value, double valid, double forward_speed, double gate,
                  const FollowerLimits& limits) {
    const double d = wrap_180(host_value - f.ref);
    if (host_stepped(d, forward_speed)) {
        f.rate = limit_abs(valid * d / f.n, limits.rate_max);
        // Unlike the distance follower, the error is not divided by n.
        f.error = limit_abs(valid * wrap_180(host_value - f.value), limits.error_max);
        f.ref = host_value;
        f.n = 1.0;
    }
    f.value = wrap_360(f.value + gate * (limits.gain * f.error + f.rate));
    f.n += 1.0;
}

// 11605 gives 1, 6, 0, 5; digits above the thousands are dropped.
void decimal_digits(uint32_t f, int digits[4]) {
    digits[0] = static_cast<int>(((f % 10000) - (f % 1000)) / 1000);
    digits[1] = static_cast<int>(((f % 1000) - (f % 100)) / 100);
    digits[2] = static_cast<int>(((f % 100) - (f % 10)) / 10);
    digits[3] = static_cast<int>(f % 10);
}

int bcd16_from_digits(const int digits[4]) {
    return digits[0] * 4096 + digits[1] * 256 + digits[2] * 16 + digits[3];
}

// 11050 gives 0x1050.
int bcd16_from_hundredths(int64_t e) {
    return static_cast<int>(((e % 10000) / 1000) * 4096 + ((e % 1000) / 100) * 256 + ((e % 100) / 10) * 16 +
                            (e % 10));
}

int bcd16_from_mhz(double mhz) { return bcd16_from_hundredths(trunc_i64(mhz * 100.0)); }
