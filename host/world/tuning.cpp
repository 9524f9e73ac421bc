#include "host/world/tuning.h"

#include <cmath>

#include "gauge_core/sim_tokens.h"

namespace vkhost {

namespace {

// `digits` BCD digits of word from the lowest up; -1 when a nibble is not a decimal digit.
int32_t bcd(uint32_t word, int digits) {
    int32_t result = 0;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        const uint32_t digit = (word >> shift) & 0xF;
        if (digit > 9) return -1;
        result = result * 10 + static_cast<int32_t>(digit);
    }
    return result;
}

}  // namespace

int32_t nav_frequency(double token) {
    if (!std::isfinite(token) || token < 0 || token > 0xFFFF) return 0;
    const int32_t digits = bcd(static_cast<uint32_t>(token), 4);
    return digits < 0 ? 0 : 10000 + digits;
}

int apply_adf_tuning(uint32_t event, uint32_t value, RadioTuning& tuning) {
    namespace E = sim_events;
    switch (event) {
        case E::ADF_SET:
        case E::ADF_SET_HIGH: {
            // The panel's BCD16 of kHz x 10; the high event adds 1000 kHz.
            const int32_t khz10 = value > 0xFFFF ? -1 : bcd(value, 4);
            if (khz10 < 0) return -1;
            tuning.adf_khz10[0] = khz10 + (event == E::ADF_SET_HIGH ? 10000 : 0);
            return 0;
        }
        case E::ADF1_SET_BCD32:
        case E::ADF2_SET_BCD32: {
            // Tenths of kHz, five digits shifted left by 12.
            const int32_t khz10 = bcd(value >> 12, 5);
            if (khz10 < 0) return -1;
            const int r = event == E::ADF1_SET_BCD32 ? 0 : 1;
            tuning.adf_khz10[static_cast<std::size_t>(r)] = khz10;
            return r;
        }
        default: return -1;
    }
}

}  // namespace vkhost
