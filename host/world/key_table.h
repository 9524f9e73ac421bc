// What the simulator itself does with the key events the modules send: a small
// table. Tuning events set the frequency tokens that the modules read back, light
// switches set the light tokens, course selectors the course tokens, and the
// window events open, close and toggle panel windows (those the host performs;
// the token effects belong to the world). Events not in the table only go to the
// log, the world and the handlers.
#pragma once

#include <cstdint>
#include <span>

namespace vkhost {

enum class KeyEffect {
    TokenValue,    // token := event value
    TokenOne,      // token := 1
    TokenZero,     // token := 0
    TokenToggle,   // token := token == 0 ? 1 : 0
    WindowOpen,    // window ident = event value
    WindowClose,
    WindowToggle,
};

struct KeyEffectEntry {
    uint32_t event;
    KeyEffect effect;
    uint32_t token;  // for the token effects
};

// Token ids this host gives to the ADF frequencies (BCD32 words).
enum : uint32_t { TOKEN_ADF1_FREQUENCY = 29, TOKEN_ADF2_FREQUENCY = 30 };

std::span<const KeyEffectEntry> key_effects();
// The first entry of an event, or null.
const KeyEffectEntry* key_effect(uint32_t event);
// Every entry of an event (one event may set several tokens), in table order.
std::span<const KeyEffectEntry> key_effects_of(uint32_t event);

}  // namespace vkhost
