/*
 * Implements SimState. Clock tokens are derived from frame counters plus offsets, so writing a
 * clock token re-bases its counter instead of storing the value. Named variables are kept in a
 * vector of name/value pairs with a name index. Published variables are read through their raw
 * address according to their type tag. A fixed table maps unit spellings to ids. Aircraft values
 * live in a map keyed by the packed id and index, and failures in a list kept free of duplicates.
 */
#include "host/sim_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gauge_core/host_interface.h"

namespace vkhost {

namespace {

// Unit names the modules ask for. Named variables keep values as given, so a
// units id only says which unit the caller means; a few spellings share an id.
struct UnitName {
    const char* name;
    int32_t id;
};
// units_id returns the id of the first spelling that matches regardless of case; units_name
// returns the first spelling listed for an id, e.g. 2 gives "degree", not "degrees".
constexpr UnitName UNITS[] = {
    {"bool", 0},
    {"number", 1},
    {"degree", 2},
    {"degrees", 2},
    {"radian", 3},
    {"radians", 3},
    {"knots", 4},
    {"knot", 4},
    {"feet per second", 5},
    {"kilometer per hour", 6},
    {"kilometers per hour", 6},
    {"kilometer", 7},
    {"kilometers", 7},
    {"meters per second", 8},
    {"meter per second", 8},
    {"meters", 9},
    {"meter", 9},
    {"Frequency BCD16", 10},
    {"part", 11},  // extanim reads its engine fractions in this unit
};

// Folds only ASCII A-Z, and compares lengths first, so a longer or shorter name never matches a
// prefix.
bool equal_ignoring_case(std::string_view a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// id fills the high 32 bits and index the low 32, each cast through uint32_t so a negative value
// cannot sign-extend into the other half; id 3, index -1 gives 0x00000003FFFFFFFF.
uint64_t aircraft_key(int32_t id, int32_t index) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | static_cast<uint32_t>(index);
}

}  // namespace

// Every token slot starts at 0 except the simulation rate, and the clock tokens are written at
// once so they are consistent before the first frame.
SimState::SimState() : tokens_(TOKEN_LIMIT, 0.0) {
    named_index_.reserve(64);
    aircraft_.reserve(64);
    tokens_[TOKEN_SIM_RATE] = 1.0;
    write_clock_tokens();
}

// frame_ always counts, so token 1 keeps moving while paused; tokens 557 and 604 stand still.
// sim_seconds_ is recomputed from its base as frames times 0.055 rather than summed, so rounding
// does not build up: base 10 and 20 frames give 11.1.
void SimState::advance_frame() {
    ++frame_;
    if (!paused_) {
        ++host_counter_;
        ++sim_frames_;
        sim_seconds_ = sim_seconds_base_ + static_cast<double>(sim_frames_) * FRAME_SECONDS;
    }
    write_clock_tokens();
}

void SimState::write_clock_tokens() {
    tokens_[TOKEN_TICK18] = static_cast<double>(static_cast<int64_t>(frame_) + tick_offset_);
    tokens_[TOKEN_HOST_COUNTER] = static_cast<double>(host_counter_);
    tokens_[TOKEN_SIM_TIME] = sim_seconds_;
    // fmod keeps the sign of its dividend, so a negative clock is shifted into 0..59: base -5 at
    // 2.3 s floors to -3, which gives 57.
    double clock = std::floor(clock_base_ + sim_seconds_);
    double second = std::fmod(clock, 60.0);
    if (second < 0) second += 60.0;
    tokens_[TOKEN_CLOCK_SECOND] = second;
}

void SimState::set_clock_token(uint32_t id, double value) {
    if (id >= TOKEN_LIMIT) return;
    switch (id) {
        case TOKEN_TICK18:
            // The offset makes token 1 read the written value now and count up from it: at frame
            // 100, writing 40 stores -60.
            tick_offset_ = static_cast<int64_t>(value) - static_cast<int64_t>(frame_);
            break;
        case TOKEN_HOST_COUNTER:
            // Zero, negative and NaN values all store 0.
            host_counter_ = value > 0 ? static_cast<uint64_t>(value) : 0;
            break;
        case TOKEN_SIM_TIME:
            sim_seconds_base_ = value;
            // Resetting the unpaused frame count makes simulation time continue from the written
            // value.
            sim_frames_ = 0;
            sim_seconds_ = value;
            break;
        case TOKEN_CLOCK_SECOND:
            // The base is chosen so that the clock second reads the value now: writing 30 at 12.4
            // s stores 18, and floor(18 + 12.4) = 30.
            clock_base_ = std::floor(value) - std::floor(sim_seconds_);
            break;
        default:
            // Plain tokens return early, without rewriting the clock tokens.
            tokens_[id] = value;
            return;
    }
    write_clock_tokens();
}

double* SimState::token_slot(uint32_t id) {
    if (id >= TOKEN_LIMIT) {
        // Every out-of-range id shares this one slot, and it is zeroed each time it is handed out.
        dummy_token_ = 0.0;
        return &dummy_token_;
    }
    return &tokens_[id];
}

int32_t SimState::check_named(std::string_view name) const {
    auto it = named_index_.find(name);
    return it == named_index_.end() ? -1 : it->second;
}

int32_t SimState::register_named(std::string_view name) {
    // A name already known keeps its id; new ids count up from 0 in registration order and start
    // at 0.0.
    if (int32_t id = check_named(name); id >= 0) return id;
    auto id = static_cast<int32_t>(named_.size());
    named_.push_back({std::string(name), 0.0});
    named_index_.emplace(std::string(name), id);
    return id;
}

bool SimState::set_named_value(int32_t id, double value) {
    if (!named_valid(id)) return false;
    double& slot = named_[static_cast<std::size_t>(id)].value;
    // compare bit patterns so that NaN written twice is no change and -0 is one
    bool changed = std::memcmp(&slot, &value, sizeof value) != 0;
    // The value is stored even when unchanged, so only the return value reports a change.
    slot = value;
    return changed;
}

const char* SimState::named_name(int32_t id) const {
    return named_valid(id) ? named_[static_cast<std::size_t>(id)].name.c_str() : nullptr;
}

void SimState::register_by_name(void* address, int32_t type, std::string_view name, const void* owner_base) {
    // A null address registers nothing; a name registered again replaces the earlier address, type
    // and owner.
    if (address == nullptr) return;
    auto it = registered_.find(name);
    if (it == registered_.end()) {
        registered_.emplace(std::string(name), Registered{address, type, owner_base});
    } else {
        it->second = Registered{address, type, owner_base};
    }
}

void SimState::unregister_by_name(std::string_view name) {
    auto it = registered_.find(name);
    if (it != registered_.end()) registered_.erase(it);
}

bool SimState::read_by_name(std::string_view name, double* value) const {
    auto it = registered_.find(name);
    // A missing name or a null output returns false and writes nothing.
    if (it == registered_.end() || value == nullptr) return false;
    const Registered& r = it->second;
    switch (r.type) {
        case TYPE_FLOAT64: {
            double v;
            // memcpy reads the module's memory without assuming the address is aligned for the
            // type.
            std::memcpy(&v, r.address, sizeof v);
            *value = v;
            return true;
        }
        case TYPE_BOOL:
        case TYPE_SINT32: {
            int32_t v;
            std::memcpy(&v, r.address, sizeof v);
            *value = r.type == TYPE_BOOL ? (v != 0 ? 1.0 : 0.0) : static_cast<double>(v);
            return true;
        }
        default:
            // Any other type tag reads as absent.
            return false;
    }
}

void SimState::forget_owner(const void* owner_base) {
    if (owner_base == nullptr) return;
    // Drops every entry that module published, so no address into it is left behind; entries
    // registered with a null owner are never dropped here.
    std::erase_if(registered_, [&](const auto& entry) { return entry.second.owner_base == owner_base; });
}

int32_t SimState::units_id(std::string_view name) {
    for (const UnitName& u : UNITS) {
        if (equal_ignoring_case(name, u.name)) return u.id;
    }
    return -1;
}

const char* SimState::units_name(int32_t id) {
    for (const UnitName& u : UNITS) {
        if (u.id == id) return u.name;
    }
    return nullptr;
}

double SimState::aircraft(int32_t id, int32_t index) const {
    auto it = aircraft_.find(aircraft_key(id, index));
    // An unset pair reads 0 without creating an entry.
    return it == aircraft_.end() ? 0.0 : it->second;
}

// operator[] creates the entry when the pair is new.
void SimState::set_aircraft(int32_t id, int32_t index, double value) { aircraft_[aircraft_key(id, index)] = value; }

double SimState::internal_value(uint32_t offset) const {
    auto it = internal_.find(offset);
    return it == internal_.end() ? 0.0 : it->second;
}

void SimState::set_internal_value(uint32_t offset, double value) { internal_[offset] = value; }

void SimState::set_failure(uint32_t key, bool failed_now) {
    auto it = std::find(failures_.begin(), failures_.end(), key);
    // Setting an already failed key, or clearing one that is not failed, leaves the list
    // unchanged.
    if (failed_now && it == failures_.end()) failures_.push_back(key);
    if (!failed_now && it != failures_.end()) failures_.erase(it);
}

bool SimState::failed(uint32_t key) const {
    return std::find(failures_.begin(), failures_.end(), key) != failures_.end();
}

}  // namespace vkhost
