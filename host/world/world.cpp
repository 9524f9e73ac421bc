/*
 * Holds the behaviour every World shares and BasicWorld, which performs only the simulator's key
 * effects. run_command splits a scenario line into words and hands them to parse_world_command and
 * then to the virtual command, so a refusal from either fills error. reset, start_ready and
 * BasicWorld::command refuse with a reason, and message sends text to the sink when one is set,
 * else to stderr.
 */
#include "host/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/sim_state.h"
#include "host/world/key_table.h"

namespace vkhost {

namespace {

// Transponder digit events: one BCD digit of the code, 0..7, wrapping.
void step_transponder_digit(SimState& state, int shift, int delta) {
    double current = state.token(sim_tokens::TRANSPONDER);
    // A token that is not finite or falls outside 16 bits restarts the whole code from 0.
    uint32_t code = std::isfinite(current) && current >= 0 && current <= 0xFFFF ? static_cast<uint32_t>(current) : 0;
    uint32_t digit = (code >> shift) & 0xF;
    // A nibble outside 0..7 is taken as 0 before stepping.
    if (digit > 7) digit = 0;
    // Adding 8 keeps the sum non-negative for delta -1: digit 0 stepped down gives 7, and digit 7
    // stepped up gives 0. Code 0x1200 with shift 8 and delta -1 becomes 0x1100.
    digit = (digit + 8 + static_cast<uint32_t>(delta)) % 8;
    code = (code & ~(0xFu << shift)) | (digit << shift);
    state.set_token(sim_tokens::TRANSPONDER, code);
}

}  // namespace

bool World::run_command(std::string_view text, SimState& state, std::string* error) {
    std::vector<std::string> words;
    // Runs of spaces and tabs separate words. Blank text yields no words, which the parser reports
    // as an unknown command "".
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    WorldCommand c;
    // An empty base folder leaves a relative stations path as written.
    return parse_world_command(words, "", &c, error) && command(c, state, error);
}

bool World::reset(SimState&, std::string* error) {
    if (error) *error = "no simulated world here (panelhost --world none): nothing to reset";
    return false;
}

bool World::start_ready(SimState&, bool, std::string* error) {
    if (error) *error = "no simulated world here (panelhost --world none): nothing to start";
    return false;
}

void World::message(const std::string& line) const {
    if (message_) {
        message_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void BasicWorld::key_event(uint32_t id, uint32_t value, SimState& state) {
    // The table's effects for this id run before the id-specific cases below. An id can therefore
    // both set tokens and reach the switch.
    for (const KeyEffectEntry& e : key_effects_of(id)) {
        switch (e.effect) {
            case KeyEffect::TokenValue: state.set_token(e.token, value); break;
            case KeyEffect::TokenOne: state.set_token(e.token, 1.0); break;
            case KeyEffect::TokenZero: state.set_token(e.token, 0.0); break;
            // Any non-zero value, not just 1, toggles to 0.
            case KeyEffect::TokenToggle: state.set_token(e.token, state.token(e.token) == 0.0 ? 1.0 : 0.0); break;
            default: break;  // window effects are the host's
        }
    }
    using namespace sim_events;
    switch (id) {
        case NAV1_OBS_SET:
        case NAV2_OBS_SET: {
            // a course of 360 or more is the same course
            uint32_t token = id == NAV1_OBS_SET ? sim_tokens::NAV1_OBS : sim_tokens::NAV2_OBS;
            // 370 becomes 10.
            state.set_token(token, value % 360);
            break;
        }
        case XPNDR_1000_INC: step_transponder_digit(state, 12, 1); break;
        case XPNDR_100_INC: step_transponder_digit(state, 8, 1); break;
        case XPNDR_10_INC: step_transponder_digit(state, 4, 1); break;
        case XPNDR_1_INC: step_transponder_digit(state, 0, 1); break;
        case XPNDR_1000_DEC: step_transponder_digit(state, 12, -1); break;
        case XPNDR_100_DEC: step_transponder_digit(state, 8, -1); break;
        case XPNDR_10_DEC: step_transponder_digit(state, 4, -1); break;
        case XPNDR_1_DEC: step_transponder_digit(state, 0, -1); break;
        default: break;
    }
}

bool BasicWorld::command(const WorldCommand&, SimState&, std::string* error) {
    if (error) *error = "no simulated world here (panelhost --world none): the command is ignored";
    return false;
}

}  // namespace vkhost
