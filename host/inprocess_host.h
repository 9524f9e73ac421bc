// A small host for driving a module's code linked straight into a test or a
// benchmark, without loading the built module: token values by id, named
// variables, variables published by name, aircraft variables and internal values,
// a log of key events, window toggles, host hooks and key-event handlers, the
// module's file name for root-folder lookups and a frame clock (tokens 1, 5, 557).
//
//   InProcessHost host(ImportTable);   // plugs its tables into the module's table
//   host.set(364, 1).set(753, 1);
//   host.advance_clock();
//   gauge.gauge_callback(&gauge, PANEL_SERVICE_PRE_UPDATE, 0);
//   EXPECT_EQ(host.count_events(65708), 1u);
//
// Its tables go back out of the ImportTable when it goes away. All storage is
// fixed arrays inside the object, so nothing allocates after construction and a
// benchmark counts the allocations of the gauge code alone. The object is large:
// make it static or on the heap. One lives at a time (the host tables are plain
// function pointers, so they reach the host through one current instance).
//
// It is stricter than the full host where that shows a module's mistakes:
// named variables pass values only in the "number" units, aircraft variables
// answer only in the units they were given in, and the module file name is
// told only for the module handle it was set for (when one was named).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/host_interface.h"

namespace vkhost {

class InProcessHost {
public:
    static constexpr uint32_t TOKEN_COUNT = 1024;
    static constexpr uint32_t EVENT_CAPACITY = 1 << 16;
    static constexpr uint32_t TICKS_PER_SECOND = 18;
    static constexpr uint32_t NAME_SIZE = 64;          // longest name + 1
    static constexpr uint32_t NAMED_CAPACITY = 256;
    static constexpr uint32_t PUBLISHED_CAPACITY = 64;
    static constexpr uint32_t LOG_CAPACITY = 4096;     // named writes, publications, hook calls, internal writes
    static constexpr uint32_t HOOK_CAPACITY = 32;
    static constexpr uint32_t HANDLER_CAPACITY = 16;
    static constexpr uint32_t AIRCRAFT_VAR_CAPACITY = 64;
    static constexpr uint32_t INTERNAL_VALUE_COUNT = 0x1000;  // offsets into the aircraft record
    static constexpr uint32_t PATH_SIZE = 4096;
    // What an aircraft variable reads in units other than its own: far outside
    // any real value, so a reader asking in the wrong units shows at once.
    static constexpr double WRONG_UNITS = -1e9;

    struct KeyEvent {
        uint32_t id;
        uint32_t value;
    };
    struct NamedWrite {
        int32_t id;
        double value;
        int32_t units;
    };
    struct Publication {  // register_var_by_name (added) or unregister_var_by_name
        bool added;
        char name[NAME_SIZE];
    };
    struct HookCall {  // register_hook (registered) or unregister_hook
        bool registered;
        uint32_t hook_id;
    };
    struct InternalWrite {
        uint32_t offset;
        double value;
    };

    explicit InProcessHost(IMPORT_ENTRY* import_table);
    ~InProcessHost();
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    // ---- tokens (chainable)
    InProcessHost& set(uint32_t id, double value);
    double get(uint32_t id) const;
    // Aircraft position in the host's token units: longitude as the 48-bit angle
    // (token 72), latitude as metres north of the equator (token 71), altitude in
    // metres (token 73).
    InProcessHost& place_aircraft(double longitude_deg, double latitude_deg, double altitude_m);
    static double longitude_token(double degrees);
    static double latitude_token(double degrees);

    // ---- frame clock: one host frame advances the tick counter (token 1), the
    // clock seconds (token 5) and, unless paused, the time counter (token 557).
    void advance_clock();
    // Puts the tick counter at `frame` (the next advance_clock goes to frame + 1).
    void set_frame(uint64_t frame);
    uint64_t frame() const { return frames_; }
    void set_paused(bool paused) { paused_ = paused; }

    // ---- files: the module's full path (told for `handle` only, or for any
    // handle when it is 0) and the host program's path; empty: not told.
    void set_module_path(std::string_view path, uintptr_t handle = 0);
    void set_program_path(std::string_view path);

    // ---- named variables: ids in creation order, values in "number" units
    InProcessHost& set_named(std::string_view name, double value);  // creates when missing
    double named(std::string_view name) const;                      // 0 when missing
    int32_t named_id(std::string_view name) const;                  // -1 when missing
    // The variable is gone as if never made (its id is not given again).
    void forget_named(std::string_view name);
    uint32_t named_count() const { return named_count_; }  // ever created, forgotten ones too
    const char* named_name(int32_t id) const;               // null when no such id
    uint32_t named_registrations() const { return registrations_; }  // register_named_variable calls
    // Writes of the module (set_named_variable_typed_value) that passed, in order.
    uint32_t named_write_count() const { return named_write_count_; }
    const NamedWrite& named_write(uint32_t i) const { return named_writes_[i]; }
    void clear_named_writes() { named_write_count_ = 0; }
    // A host whose named-variable table is full: registering a new name gives -1.
    void set_named_table_full(bool full) { named_table_full_ = full; }
    // Writes the host refused (an id it never handed out, or other units than "number").
    uint32_t refused_named_writes() const { return refused_named_writes_; }
    // get_units_enum calls of every in-process host in this program: modules keep
    // the ids they asked for over host lifetimes.
    static uint32_t total_units_queries() { return units_queries_; }

    // ---- variables the module published by name
    void* published(std::string_view name) const;  // null when not published
    int32_t published_type(std::string_view name) const;  // -1 when not published
    uint32_t publication_count() const { return publication_count_; }
    const Publication& publication(uint32_t i) const { return publications_[i]; }

    // ---- aircraft variables (aircraft_varget) by id, index and units name
    InProcessHost& set_aircraft_var(int32_t id, int32_t index, std::string_view units, double value);
    // ---- internal values (host table 0x19) by offset
    double internal_value(uint32_t offset) const;
    uint32_t internal_write_count() const { return internal_write_count_; }
    const InternalWrite& internal_write(uint32_t i) const { return internal_writes_[i]; }
    void clear_internal_writes() { internal_write_count_ = 0; }

    // ---- host hooks (host table 0x01) and key-event handlers
    uint32_t hook_call_count() const { return hook_call_count_; }
    const HookCall& hook_call(uint32_t i) const { return hook_calls_[i]; }
    uint32_t hooks_registered() const;
    // Calls every hook registered for `hook_id` as the host does in a frame.
    void run_hooks(uint32_t hook_id);
    uint32_t key_handlers_registered() const;
    // A key event as if sent by the simulator: every registered handler gets it.
    void send_key_event(uint32_t id, uint32_t value);

    // ---- what the module sent
    uint32_t event_count() const { return event_count_; }
    const KeyEvent& event(uint32_t i) const { return events_[i]; }
    uint32_t count_events(uint32_t id) const;
    // value of the last event with this id, or -1 when there was none
    int64_t last_value(uint32_t id) const;
    void clear_events() { event_count_ = 0; }
    uint32_t toggles() const { return toggle_count_; }
    uint32_t last_toggle() const { return last_toggle_; }

private:
    struct Named {
        char name[NAME_SIZE];
        double value;
        bool forgotten;
    };
    struct Published {
        char name[NAME_SIZE];
        void* var;
        int32_t type;
        bool active;
    };
    struct AircraftVar {
        int32_t id;
        int32_t index;
        int32_t units;
        double value;
    };
    struct Hook {
        uint32_t id;
        HostHookCallback callback;
        uintptr_t a, b;
        bool active;
    };
    struct Handler {
        KeyEventHandler handler;
        void* user_data;
        bool active;
    };

    int32_t find_named(std::string_view name) const;
    int32_t make_named(std::string_view name);
    friend struct InProcessTables;

    IMPORT_ENTRY* import_table_;
    PANELS panels_{};
    PLATFORM_SERVICES platform_{};
    HOST_HOOKS hooks_table_{};
    HOST_AIRCRAFT aircraft_table_{};

    std::array<double, TOKEN_COUNT> tokens_{};
    uint64_t frames_ = 0;
    bool paused_ = false;
    char module_path_[PATH_SIZE] = {};
    uintptr_t module_handle_ = 0;
    char program_path_[PATH_SIZE] = {};

    std::array<Named, NAMED_CAPACITY> named_{};
    uint32_t named_count_ = 0;
    uint32_t registrations_ = 0;
    bool named_table_full_ = false;
    uint32_t refused_named_writes_ = 0;
    std::array<NamedWrite, LOG_CAPACITY> named_writes_{};
    uint32_t named_write_count_ = 0;
    static inline uint32_t units_queries_ = 0;

    std::array<Published, PUBLISHED_CAPACITY> published_{};
    std::array<Publication, LOG_CAPACITY> publications_{};
    uint32_t publication_count_ = 0;

    std::array<AircraftVar, AIRCRAFT_VAR_CAPACITY> aircraft_vars_{};
    uint32_t aircraft_var_count_ = 0;
    std::array<double, INTERNAL_VALUE_COUNT> internal_values_{};
    std::array<InternalWrite, LOG_CAPACITY> internal_writes_{};
    uint32_t internal_write_count_ = 0;

    std::array<Hook, HOOK_CAPACITY> hooks_{};
    std::array<HookCall, LOG_CAPACITY> hook_calls_{};
    uint32_t hook_call_count_ = 0;
    std::array<Handler, HANDLER_CAPACITY> handlers_{};

    std::array<KeyEvent, EVENT_CAPACITY> events_{};
    uint32_t event_count_ = 0;
    uint32_t toggle_count_ = 0;
    uint32_t last_toggle_ = 0;
};

}  // namespace vkhost
