// A minimal in-process host for driving the navigation core's gauge callbacks
// directly: token values by id, a log of key events and window toggles, a module
// file name for the root-folder lookup, and a frame clock (tokens 1, 5, 557).
// It plugs its tables into the module's ImportTable and takes them out again when
// it goes away. Nothing here allocates after construction, so the benchmark can
// count allocations of the gauge code alone.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/host_interface.h"

namespace navtest {

struct KeyEvent {
    uint32_t id;
    uint32_t value;
};

class FakeHost {
public:
    static constexpr uint32_t TOKEN_COUNT = 1024;
    static constexpr uint32_t LOG_CAPACITY = 1 << 16;
    static constexpr uint32_t TICKS_PER_SECOND = 18;

    FakeHost() {
        current_ = this;
        panels_.version = 1;
        panels_.initialize_var = &FakeHost::initialize_var_cb;
        panels_.lookup_var = &FakeHost::lookup_var_cb;
        panels_.trigger_key_event = &FakeHost::trigger_key_event_cb;
        panels_.panel_window_toggle = &FakeHost::panel_window_toggle_cb;
        platform_.version = 1;
        platform_.module_file_name = &FakeHost::module_file_name_cb;
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0 || e->fnptr != nullptr; ++e) {
            if (e->fnID == HOST_TABLE_PANELS) e->fnptr = &panels_;
            if (e->fnID == HOST_TABLE_PLATFORM) e->fnptr = &platform_;
        }
    }
    ~FakeHost() {
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0 || e->fnptr != nullptr; ++e) {
            if (e->fnptr == &panels_ || e->fnptr == &platform_) e->fnptr = nullptr;
        }
        if (current_ == this) current_ = nullptr;
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // ---- simulator state
    FakeHost& set(uint32_t id, double value) {
        if (id < TOKEN_COUNT) tokens_[id] = value;
        return *this;
    }
    double get(uint32_t id) const { return id < TOKEN_COUNT ? tokens_[id] : 0.0; }
    void set_paused(bool paused) { paused_ = paused; }
    void set_module_path(const char* path) {
        std::strncpy(module_path_, path, sizeof module_path_ - 1);
        module_path_[sizeof module_path_ - 1] = '\0';
    }

    // ---- clock: one host frame advances the tick counter (token 1), the clock
    // seconds (token 5) and, unless paused, the time counter (token 557).
    void advance_clock() {
        ++frames_;
        tokens_[1] = static_cast<double>(frames_);
        tokens_[5] = static_cast<double>((frames_ / TICKS_PER_SECOND) % 60);
        if (!paused_) tokens_[557] += 1.0;
    }
    // Puts the tick counter at `frame` (the next advance_clock goes to frame + 1).
    void set_frame(uint64_t frame) {
        frames_ = frame;
        tokens_[1] = static_cast<double>(frames_);
        tokens_[5] = static_cast<double>((frames_ / TICKS_PER_SECOND) % 60);
    }
    uint64_t frame() const { return frames_; }

    // ---- what the module did
    uint32_t event_count() const { return log_count_; }
    const KeyEvent& event(uint32_t i) const { return log_[i]; }
    uint32_t count_events(uint32_t id) const {
        uint32_t n = 0;
        for (uint32_t i = 0; i < log_count_; ++i) n += log_[i].id == id ? 1 : 0;
        return n;
    }
    // value of the last event with this id, or -1 when there was none
    int64_t last_value(uint32_t id) const {
        for (uint32_t i = log_count_; i > 0; --i)
            if (log_[i - 1].id == id) return log_[i - 1].value;
        return -1;
    }
    void clear_events() { log_count_ = 0; }
    uint32_t toggles() const { return toggle_count_; }
    uint32_t last_toggle() const { return last_toggle_; }

private:
    static void initialize_var_cb(MODULE_VAR* var) {
        if (current_ && var->id < TOKEN_COUNT) var->var_ptr = &current_->tokens_[var->id];
    }
    static void lookup_var_cb(MODULE_VAR* var) {
        var->var_old = var->var_value;
        var->var_value = current_ && var->id < TOKEN_COUNT ? current_->tokens_[var->id] : 0.0;
    }
    static void trigger_key_event_cb(uint32_t id, uint32_t value) {
        if (!current_) return;
        if (current_->log_count_ < LOG_CAPACITY) current_->log_[current_->log_count_++] = {id, value};
    }
    static bool panel_window_toggle_cb(uint32_t ident) {
        if (!current_) return false;
        ++current_->toggle_count_;
        current_->last_toggle_ = ident;
        return true;
    }
    static uint32_t module_file_name_cb(uintptr_t, char* buffer, uint32_t size) {
        if (!current_ || size == 0 || current_->module_path_[0] == '\0') return 0;
        const std::size_t n = std::strlen(current_->module_path_);
        if (n >= size) return 0;
        std::memcpy(buffer, current_->module_path_, n + 1);
        return static_cast<uint32_t>(n);
    }

    static inline FakeHost* current_ = nullptr;
    PANELS panels_{};
    PLATFORM_SERVICES platform_{};
    std::array<double, TOKEN_COUNT> tokens_{};
    std::array<KeyEvent, LOG_CAPACITY> log_{};
    uint32_t log_count_ = 0;
    uint32_t toggle_count_ = 0;
    uint32_t last_toggle_ = 0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    char module_path_[4096] = {};
};

// Degrees of longitude as the host's 48-bit angle (token 72).
inline double longitude_token(double degrees) { return degrees / 1.2789769243681803e-12; }
// Degrees of latitude as the host's metres north of the equator (token 71).
inline double latitude_token(double degrees) { return degrees / 8.998425275576774e-6; }

}  // namespace navtest
