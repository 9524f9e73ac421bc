#include "host/world/key_table.h"

#include <iterator>

namespace vkhost {

namespace {

constexpr KeyEffectEntry EFFECTS[] = {
    // radios: frequency words go where the modules read them back
    {65707, KeyEffect::TokenValue, 23},    // COM 1, BCD16
    {66442, KeyEffect::TokenValue, 870},   // COM 2, BCD16
    {65708, KeyEffect::TokenValue, 24},    // NAV 1, BCD16
    {65709, KeyEffect::TokenValue, 27},    // NAV 2, BCD16
    {66122, KeyEffect::TokenValue, TOKEN_ADF1_FREQUENCY},  // ADF, lower range
    {66123, KeyEffect::TokenValue, TOKEN_ADF1_FREQUENCY},  // ADF, upper range
    {66479, KeyEffect::TokenValue, TOKEN_ADF1_FREQUENCY},  // ADF 1 complete, BCD32
    {66556, KeyEffect::TokenValue, TOKEN_ADF2_FREQUENCY},  // ADF 2 complete, BCD32
    // course selectors (degrees) and the transmit selection
    {65716, KeyEffect::TokenValue, 45},    // course of receiver 1
    {65717, KeyEffect::TokenValue, 54},    // course of receiver 2
    {66463, KeyEffect::TokenOne, 874},     // transmit on COM 1
    {66464, KeyEffect::TokenZero, 874},    // transmit on COM 2
    // lights the exterior switches show
    {66052, KeyEffect::TokenOne, 11},     // strobe on
    {66053, KeyEffect::TokenZero, 11},    // strobe off
    {66056, KeyEffect::TokenOne, 10},     // navigation lights on
    {66056, KeyEffect::TokenOne, 619},    // ... and the light state the panel's breaker compares with
    {66057, KeyEffect::TokenZero, 10},    // navigation lights off
    {66057, KeyEffect::TokenZero, 619},
    {66059, KeyEffect::TokenOne, 14},     // landing lights on
    {66060, KeyEffect::TokenZero, 14},    // landing lights off
    {66383, KeyEffect::TokenOne, 805},
    {66384, KeyEffect::TokenZero, 805},
    {66240, KeyEffect::TokenToggle, 369}, // taxi light
    // electrical and anti-ice switches the breakers toggle
    {66241, KeyEffect::TokenToggle, 364}, // battery master
    {66363, KeyEffect::TokenToggle, 565}, // generator 1
    {66364, KeyEffect::TokenToggle, 575}, // generator 2
    {66239, KeyEffect::TokenToggle, 368}, // beacon lights
    {66337, KeyEffect::TokenToggle, 905}, // wing anti-ice
    {66338, KeyEffect::TokenToggle, 904}, // engine anti-ice
    {66072, KeyEffect::TokenOne, 906},    // pitot heating on
    {66073, KeyEffect::TokenZero, 906},   // pitot heating off
    // panel windows (value = ident)
    {66506, KeyEffect::WindowToggle, 0},
    {66507, KeyEffect::WindowOpen, 0},
    {66508, KeyEffect::WindowClose, 0},
};

}  // namespace

std::span<const KeyEffectEntry> key_effects() { return EFFECTS; }

const KeyEffectEntry* key_effect(uint32_t event) {
    for (const KeyEffectEntry& e : EFFECTS) {
        if (e.event == event) return &e;
    }
    return nullptr;
}

std::span<const KeyEffectEntry> key_effects_of(uint32_t event) {
    // entries of one event sit next to each other in the table
    const KeyEffectEntry* first = key_effect(event);
    if (first == nullptr) return {};
    const KeyEffectEntry* last = first;
    while (last + 1 < std::end(EFFECTS) && last[1].event == event) ++last;
    return {first, static_cast<std::size_t>(last - first + 1)};
}

}  // namespace vkhost
