/*
 * Runs a module against a small host living in the same process, with every store held in
 * fixed-size arrays. The constructor makes the instance the file-scope current one and patches the
 * module's import table so its panel, platform, hook and aircraft entries point at this instance's
 * tables. The static functions of InProcessTables then serve every module call through `current`.
 * Module calls fill capped logs of key events, publications, hook calls, named writes and internal
 * writes. Its own methods set tokens, the clock, named and aircraft variables, read those logs
 * back, and run hooks and key handlers directly. Only the most recently constructed instance is
 * reachable; the destructor unpatches its own entries and clears `current` only if it still points
 * there.
 */
#include "host/inprocess_host.h"

#include <algorithm>
#include <cstring>

#include "host/sim_state.h"

namespace vkhost {

namespace {

// Set by the newest constructor and cleared by its destructor. Every table entry checks it, so
// calls after destruction answer 0, -1 or false.
InProcessHost* current = nullptr;

// The host's units ids, so a module sees the same numbers as under the full host.
int32_t number_units() {
    // Computed once, on first use. Named reads and writes are accepted only in exactly this units
    // id.
    static const int32_t id = SimState::units_id("number");
    return id;
}

// Copies `text` NUL-ended into `out`; false (and nothing copied) when it does not fit.
bool copy_name(std::string_view text, char* out, std::size_t size) {
    // The buffer must hold the text plus its NUL, so a 5-character name needs size 6 or more.
    if (text.size() >= size) return false;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

uint32_t tell_path(const char* path, char* buffer, uint32_t size) {
    // Truncates to size-1 and returns the count. For example, path "/a/b.so" into size 5 gives
    // "/a/b" and returns 4. An empty stored path returns 0 and leaves the buffer untouched.
    if (buffer == nullptr || size == 0 || path[0] == '\0') return 0;
    const std::size_t n = std::min<std::size_t>(std::strlen(path), size - 1);
    std::memcpy(buffer, path, n);
    buffer[n] = '\0';
    return static_cast<uint32_t>(n);
}

}  // namespace

// The tables' entries: plain functions that reach the current host.
struct InProcessTables {
    static void initialize_var(MODULE_VAR* var) {
        // Points the module variable straight at the token slot, so later set() calls show through
        // without a lookup. Ids at or past TOKEN_COUNT leave var_ptr as it was.
        if (current && var && var->id < InProcessHost::TOKEN_COUNT) var->var_ptr = &current->tokens_[var->id];
    }
    // The previous value moves into var_old before the refresh, so a module can compare the two.
    // With no current host the value becomes 0.
    static void lookup_var(MODULE_VAR* var) {
        if (var == nullptr) return;
        var->var_old = var->var_value;
        var->var_value = current ? current->get(var->id) : 0.0;
    }
    // Records only, without calling any handler. After EVENT_CAPACITY events, further ones are
    // dropped without notice.
    static void trigger_key_event(uint32_t id, uint32_t value) {
        if (current && current->event_count_ < InProcessHost::EVENT_CAPACITY)
            current->events_[current->event_count_++] = {id, value};
    }
    // No windows exist here. The call is counted, the ident is remembered, and the answer is
    // always true while a host is current.
    static bool panel_window_toggle(uint32_t ident) {
        if (!current) return false;
        ++current->toggle_count_;
        current->last_toggle_ = ident;
        return true;
    }
    // Takes the first free slot. The same handler and user data registered twice occupy two slots.
    // When every slot is active, the registration is lost without notice.
    static void register_key_event_handler(KeyEventHandler handler, void* user_data) {
        if (!current || handler == nullptr) return;
        for (auto& h : current->handlers_) {
            if (!h.active) {
                h = {handler, user_data, true};
                return;
            }
        }
    }
    // Clears only the first active slot matching both handler and user data.
    static void unregister_key_event_handler(KeyEventHandler handler, void* user_data) {
        if (!current) return;
        for (auto& h : current->handlers_) {
            if (h.active && h.handler == handler && h.user_data == user_data) {
                h.active = false;
                return;
            }
        }
    }
    // The name's earlier publication is dropped first, so registering again replaces it. A name
    // too long for a slot fails copy_name for every free slot, so it ends up published nowhere,
    // and so does a name registered when no slot is free.
    static void register_var_by_name(void* var, int32_t type, const char* name) {
        if (!current || var == nullptr || name == nullptr) return;
        log_publication(true, name);
        unregister_slot(name);
        for (auto& p : current->published_) {
            if (!p.active && copy_name(name, p.name, sizeof p.name)) {
                p.var = var;
                p.type = type;
                p.active = true;
                return;
            }
        }
    }
    static void unregister_var_by_name(const char* name) {
        if (!current || name == nullptr) return;
        log_publication(false, name);
        unregister_slot(name);
    }
    // Callers have already checked `current`. A full log or a name too long for an entry leaves
    // the count unchanged.
    static void log_publication(bool added, const char* name) {
        InProcessHost& host = *current;
        if (host.publication_count_ == InProcessHost::LOG_CAPACITY) return;
        auto& p = host.publications_[host.publication_count_];
        if (!copy_name(name, p.name, sizeof p.name)) return;
        p.added = added;
        ++host.publication_count_;
    }
    // Clears every active entry with the name, not just the first.
    static void unregister_slot(std::string_view name) {
        for (auto& p : current->published_)
            if (p.active && name == p.name) p.active = false;
    }
    static bool read_var_by_name(const char* name, double* value) {
        if (!current || name == nullptr || value == nullptr) return false;
        void* var = current->published(name);
        if (var == nullptr) return false;
        *value = *static_cast<const double*>(var);
        return true;
    }
    static int32_t check_named_variable(const char* name) {
        return current && name ? current->named_id(name) : -1;
    }
    // Every call is counted, including refused ones. With named_table_full_ set, a name not
    // already known gets -1 even when the table has room, while known names still return their id.
    static int32_t register_named_variable(const char* name) {
        if (!current || name == nullptr) return -1;
        ++current->registrations_;
        if (current->named_table_full_ && current->find_named(name) < 0) return -1;
        return current->make_named(name);
    }
    static double get_named_variable_typed_value(int32_t id, int32_t units) {
        // 0 unless the units id equals the "number" id and the id names a variable that has not
        // been forgotten.
        if (!current || units != number_units() || current->named_name(id) == nullptr) return 0.0;
        return current->named_[static_cast<uint32_t>(id)].value;
    }
    static void set_named_variable_typed_value(int32_t id, double value, int32_t units) {
        if (!current) return;
        // A refused write changes nothing and only bumps the refusal count. Accepted writes are
        // logged until LOG_CAPACITY is reached, while the value itself is always stored.
        if (units != number_units() || current->named_name(id) == nullptr) {
            ++current->refused_named_writes_;
            return;
        }
        InProcessHost& host = *current;
        host.named_[static_cast<uint32_t>(id)].value = value;
        if (host.named_write_count_ < InProcessHost::LOG_CAPACITY)
            host.named_writes_[host.named_write_count_++] = {id, value, units};
    }
    static const char* get_name_of_named_variable(int32_t id) { return current ? current->named_name(id) : nullptr; }
    static int32_t get_units_enum(const char* name) {
        // A static counter: it counts across instances and even when no host is current.
        ++InProcessHost::units_queries_;
        return name ? SimState::units_id(name) : -1;
    }
    static double aircraft_varget(int32_t id, int32_t units, int32_t index) {
        if (!current) return 0.0;
        for (uint32_t i = 0; i < current->aircraft_var_count_; ++i) {
            const auto& v = current->aircraft_vars_[i];
            // The value comes back only when the stored units match. A match on id and index with
            // other units returns WRONG_UNITS, which a caller can tell apart from the 0 given when
            // nothing matches.
            if (v.id == id && v.index == index) return v.units == units ? v.value : InProcessHost::WRONG_UNITS;
        }
        return 0.0;
    }

    static uint32_t module_file_name(uintptr_t handle, char* buffer, uint32_t size) {
        // A stored handle of 0 accepts any handle. Otherwise only that exact handle gets the path.
        if (!current || (current->module_handle_ != 0 && handle != current->module_handle_)) return 0;
        return tell_path(current->module_path_, buffer, size);
    }
    static uint32_t host_program_path(char* buffer, uint32_t size) {
        return current ? tell_path(current->program_path_, buffer, size) : 0;
    }

    static bool register_hook(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b) {
        if (!current || callback == nullptr) return false;
        // Logged before the slot search, so attempts refused because every slot is taken still
        // appear in the log.
        log_hook(true, id);
        for (auto& h : current->hooks_) {
            if (!h.active) {
                h = {id, callback, a, b, true};
                return true;
            }
        }
        return false;
    }
    // Matching uses only id and callback; the a and b values given are not compared.
    static bool unregister_hook(uint32_t id, HostHookCallback callback, uintptr_t, uintptr_t) {
        if (!current) return false;
        log_hook(false, id);
        for (auto& h : current->hooks_) {
            if (h.active && h.id == id && h.callback == callback) {
                h.active = false;
                return true;
            }
        }
        return false;
    }
    static void log_hook(bool registered, uint32_t id) {
        if (current->hook_call_count_ < InProcessHost::LOG_CAPACITY)
            current->hook_calls_[current->hook_call_count_++] = {registered, id};
    }

    static void set_value(uint32_t offset, double value) {
        if (!current) return;
        InProcessHost& host = *current;
        // Offsets outside the store are not kept but are still logged, so a caller can see the
        // attempted write.
        if (offset < InProcessHost::INTERNAL_VALUE_COUNT) host.internal_values_[offset] = value;
        if (host.internal_write_count_ < InProcessHost::LOG_CAPACITY)
            host.internal_writes_[host.internal_write_count_++] = {offset, value};
    }
    static double get_value(uint32_t offset) { return current ? current->internal_value(offset) : 0.0; }
};

// Becomes current before any table is filled. Only the four known ids are patched; entries for
// other ids keep whatever pointer they had. The scan ends at the first zero id and has no upper
// bound.
InProcessHost::InProcessHost(IMPORT_ENTRY* import_table) : import_table_(import_table) {
    current = this;
    panels_.version = 1;
    panels_.panel_window_toggle = &InProcessTables::panel_window_toggle;
    panels_.trigger_key_event = &InProcessTables::trigger_key_event;
    panels_.register_key_event_handler = &InProcessTables::register_key_event_handler;
    panels_.unregister_key_event_handler = &InProcessTables::unregister_key_event_handler;
    panels_.initialize_var = &InProcessTables::initialize_var;
    panels_.lookup_var = &InProcessTables::lookup_var;
    panels_.register_var_by_name = &InProcessTables::register_var_by_name;
    panels_.unregister_var_by_name = &InProcessTables::unregister_var_by_name;
    panels_.read_var_by_name = &InProcessTables::read_var_by_name;
    panels_.check_named_variable = &InProcessTables::check_named_variable;
    panels_.register_named_variable = &InProcessTables::register_named_variable;
    panels_.get_named_variable_typed_value = &InProcessTables::get_named_variable_typed_value;
    panels_.set_named_variable_typed_value = &InProcessTables::set_named_variable_typed_value;
    panels_.get_name_of_named_variable = &InProcessTables::get_name_of_named_variable;
    panels_.get_units_enum = &InProcessTables::get_units_enum;
    panels_.aircraft_varget = &InProcessTables::aircraft_varget;
    platform_.version = 1;
    platform_.module_file_name = &InProcessTables::module_file_name;
    platform_.host_program_path = &InProcessTables::host_program_path;
    hooks_table_.version = 1;
    hooks_table_.register_hook = &InProcessTables::register_hook;
    hooks_table_.unregister_hook = &InProcessTables::unregister_hook;
    aircraft_table_.version = 1;
    aircraft_table_.set_value = &InProcessTables::set_value;
    aircraft_table_.get_value = &InProcessTables::get_value;
    if (import_table_ == nullptr) return;
    for (IMPORT_ENTRY* e = import_table_; e->fnID != 0; ++e) {
        if (e->fnID == HOST_TABLE_PANELS) e->fnptr = &panels_;
        if (e->fnID == HOST_TABLE_PLATFORM) e->fnptr = &platform_;
        if (e->fnID == HOST_TABLE_HOOKS) e->fnptr = &hooks_table_;
        if (e->fnID == HOST_TABLE_AIRCRAFT) e->fnptr = &aircraft_table_;
    }
}

// Resets only entries that still point at this instance's tables, leaving anything patched by
// another host alone.
InProcessHost::~InProcessHost() {
    if (import_table_ != nullptr) {
        for (IMPORT_ENTRY* e = import_table_; e->fnID != 0; ++e) {
            if (e->fnptr == &panels_ || e->fnptr == &platform_ || e->fnptr == &hooks_table_ ||
                e->fnptr == &aircraft_table_)
                e->fnptr = nullptr;
        }
    }
    if (current == this) current = nullptr;
}

// ---------------------------------------------------------------- tokens and clock

InProcessHost& InProcessHost::set(uint32_t id, double value) {
    if (id < TOKEN_COUNT) tokens_[id] = value;
    return *this;
}

double InProcessHost::get(uint32_t id) const { return id < TOKEN_COUNT ? tokens_[id] : 0.0; }

// Converts degrees to token units by dividing by a fixed scale. The latitude below uses a
// different scale.
double InProcessHost::longitude_token(double degrees) { return degrees / 1.2789769243681803e-12; }
double InProcessHost::latitude_token(double degrees) { return degrees / 8.998425275576774e-6; }

InProcessHost& InProcessHost::place_aircraft(double longitude_deg, double latitude_deg, double altitude_m) {
    // Longitude goes to token 72 and latitude to 71, both scaled. The altitude goes to token 73
    // unchanged, in metres.
    return set(72, longitude_token(longitude_deg)).set(71, latitude_token(latitude_deg)).set(73, altitude_m);
}

// The frame count advances even while paused; only token 557 stops.
void InProcessHost::advance_clock() {
    set_frame(frames_ + 1);
    if (!paused_) tokens_[557] += 1.0;
}

// Token 1 mirrors the frame count. Token 5 counts whole TICKS_PER_SECOND steps of frames and wraps
// from 59 back to 0.
void InProcessHost::set_frame(uint64_t frame) {
    frames_ = frame;
    tokens_[1] = static_cast<double>(frames_);
    tokens_[5] = static_cast<double>((frames_ / TICKS_PER_SECOND) % 60);
}

// ---------------------------------------------------------------- files

void InProcessHost::set_module_path(std::string_view path, uintptr_t handle) {
    // A path too long for the buffer is stored as empty, so tell_path then reports nothing.
    if (!copy_name(path, module_path_, sizeof module_path_)) module_path_[0] = '\0';
    module_handle_ = handle;
}

void InProcessHost::set_program_path(std::string_view path) {
    if (!copy_name(path, program_path_, sizeof program_path_)) program_path_[0] = '\0';
}

// ---------------------------------------------------------------- named variables

int32_t InProcessHost::find_named(std::string_view name) const {
    // Forgotten entries keep their slot but are never found again.
    for (uint32_t i = 0; i < named_count_; ++i)
        if (!named_[i].forgotten && name == named_[i].name) return static_cast<int32_t>(i);
    return -1;
}

// Ids are slot indexes that are never reused. For example, "a" gets 0; after forget_named("a"),
// making "a" again gives 1. Once NAMED_CAPACITY slots have been used, including forgotten ones,
// new names get -1.
int32_t InProcessHost::make_named(std::string_view name) {
    if (int32_t id = find_named(name); id >= 0) return id;
    if (named_count_ == NAMED_CAPACITY) return -1;
    Named& n = named_[named_count_];
    if (!copy_name(name, n.name, sizeof n.name)) return -1;
    n.value = 0.0;
    n.forgotten = false;
    return static_cast<int32_t>(named_count_++);
}

InProcessHost& InProcessHost::set_named(std::string_view name, double value) {
    // Creates the name when missing. When creation fails, the value is dropped.
    if (int32_t id = make_named(name); id >= 0) named_[static_cast<uint32_t>(id)].value = value;
    return *this;
}

double InProcessHost::named(std::string_view name) const {
    // An unknown or forgotten name reads 0.
    const int32_t id = find_named(name);
    return id < 0 ? 0.0 : named_[static_cast<uint32_t>(id)].value;
}

int32_t InProcessHost::named_id(std::string_view name) const { return find_named(name); }

void InProcessHost::forget_named(std::string_view name) {
    // The id stays allocated but named_name now returns null for it, so table reads and writes on
    // it are refused.
    if (int32_t id = find_named(name); id >= 0) named_[static_cast<uint32_t>(id)].forgotten = true;
}

const char* InProcessHost::named_name(int32_t id) const {
    // Null for negative ids, ids never handed out, and forgotten ids. The table entries use this
    // as their validity check.
    if (id < 0 || static_cast<uint32_t>(id) >= named_count_ || named_[static_cast<uint32_t>(id)].forgotten)
        return nullptr;
    return named_[static_cast<uint32_t>(id)].name;
}

// ---------------------------------------------------------------- published, aircraft

void* InProcessHost::published(std::string_view name) const {
    for (const Published& p : published_)
        if (p.active && name == p.name) return p.var;
    return nullptr;
}

// -1 when the name is not currently published.
int32_t InProcessHost::published_type(std::string_view name) const {
    for (const Published& p : published_)
        if (p.active && name == p.name) return p.type;
    return -1;
}

InProcessHost& InProcessHost::set_aircraft_var(int32_t id, int32_t index, std::string_view units, double value) {
    // Units text is turned into the same ids get_units_enum gives. An existing id and index pair
    // is overwritten. Once AIRCRAFT_VAR_CAPACITY pairs are stored, new pairs are dropped.
    const int32_t units_id = SimState::units_id(units);
    for (uint32_t i = 0; i < aircraft_var_count_; ++i) {
        AircraftVar& v = aircraft_vars_[i];
        if (v.id == id && v.index == index) {
            v.units = units_id;
            v.value = value;
            return *this;
        }
    }
    if (aircraft_var_count_ < AIRCRAFT_VAR_CAPACITY) aircraft_vars_[aircraft_var_count_++] = {id, index, units_id, value};
    return *this;
}

double InProcessHost::internal_value(uint32_t offset) const {
    return offset < INTERNAL_VALUE_COUNT ? internal_values_[offset] : 0.0;
}

// ---------------------------------------------------------------- hooks and handlers

uint32_t InProcessHost::hooks_registered() const {
    return static_cast<uint32_t>(std::count_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.active; }));
}

// Each slot is copied before its call, so a callback that unregisters or reuses its own slot does
// not alter this call. Slots are scanned in order, so a hook a callback registers into a later
// free slot runs in the same pass. The frame count goes out as the second argument.
void InProcessHost::run_hooks(uint32_t hook_id) {
    for (uint32_t i = 0; i < HOOK_CAPACITY; ++i) {
        const Hook h = hooks_[i];
        if (h.active && h.id == hook_id) h.callback(hook_id, static_cast<uintptr_t>(frames_), h.a, h.b);
    }
}

uint32_t InProcessHost::key_handlers_registered() const {
    return static_cast<uint32_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.active; }));
}

// Calls handlers synchronously in slot order, unlike trigger_key_event, which only records. The
// same copy-before-call rule as run_hooks applies.
void InProcessHost::send_key_event(uint32_t id, uint32_t value) {
    for (uint32_t i = 0; i < HANDLER_CAPACITY; ++i) {
        const Handler h = handlers_[i];
        if (h.active) h.handler(id, value, h.user_data);
    }
}

// ---------------------------------------------------------------- key events

uint32_t InProcessHost::count_events(uint32_t id) const {
    // Counts only events recorded by trigger_key_event, so events dropped past EVENT_CAPACITY are
    // not seen.
    uint32_t n = 0;
    for (uint32_t i = 0; i < event_count_; ++i) n += events_[i].id == id ? 1 : 0;
    return n;
}

int64_t InProcessHost::last_value(uint32_t id) const {
    // Scans from the newest event backwards. The -1 for no event is distinguishable because any
    // uint32 value fits in the int64 result.
    for (uint32_t i = event_count_; i > 0; --i)
        if (events_[i - 1].id == id) return events_[i - 1].value;
    return -1;
}

}  // namespace vkhost
