// The host as a gauge module sees it: the panel-services table `PANELS`, the
// further host tables a module may request through `ImportTable`, and the
// platform table through which sound, joysticks, the keyboard, the clock and the
// host's files reach the modules (so no module holds device code and the host
// controls time).
//
// Gauge code calls the free functions at the end (lookup_var(&var),
// trigger_key_event(id, value), ...). They go through this module's ImportTable
// and do nothing (returning a neutral value) when the host did not fill it.
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"

// ---------------------------------------------------------------- table ids

enum : uint32_t {
    HOST_TABLE_HOOKS = 0x01,      // host hooks: register/unregister callbacks by hook id
    HOST_TABLE_SIM_STATE = 0x02,  // simulator status word
    HOST_TABLE_VIEWS = 0x03,      // view query
    HOST_TABLE_UNUSED_0A = 0x0A,
    HOST_TABLE_PANELS = 0x0F,     // PANELS
    HOST_TABLE_UNUSED_10 = 0x10,
    HOST_TABLE_UNUSED_14 = 0x14,
    HOST_TABLE_AIRCRAFT = 0x19,   // internal values of the user aircraft
    HOST_TABLE_PLATFORM = 0x50,   // PLATFORM_SERVICES of this host
};

// Variable type codes of register_var_by_name.
enum : int32_t {
    TYPE_BOOL = 1,
    TYPE_SINT32 = 11,
    TYPE_FLOAT64 = 33,
};

using KeyEventHandler = void (*)(uint32_t event_id, uint32_t value, void* user_data);

// ---------------------------------------------------------------- PANELS

struct PANELS {
    uint32_t version;
    // element-tree operations behind the gauge header's seven standard routines
    void (*element_list_query)(ELEMENT_HEADER* root);
    void (*element_list_install)(ELEMENT_HEADER* root, void* resource);
    void (*element_list_initialize)(ELEMENT_HEADER* root);
    void (*element_list_update)(ELEMENT_HEADER* root);
    void (*element_list_generate)(ELEMENT_HEADER* root, uint32_t phase);
    void (*element_list_plot)(ELEMENT_HEADER* root);
    void (*element_list_kill)(ELEMENT_HEADER* root);
    // windows and commands
    bool (*panel_window_toggle)(uint32_t ident);
    void (*trigger_key_event)(uint32_t event_id, uint32_t value);
    void (*register_key_event_handler)(KeyEventHandler handler, void* user_data);
    void (*unregister_key_event_handler)(KeyEventHandler handler, void* user_data);
    // token variables
    void (*initialize_var)(MODULE_VAR* var);
    void (*lookup_var)(MODULE_VAR* var);
    // module variables published by name (address stays the module's)
    void (*register_var_by_name)(void* var, int32_t type, const char* name);
    void (*unregister_var_by_name)(const char* name);
    // reads a variable published with register_var_by_name as f64; false when unknown
    bool (*read_var_by_name)(const char* name, double* value);
    // named variables: one f64 each, shared by all modules
    int32_t (*check_named_variable)(const char* name);     // -1 when unknown
    int32_t (*register_named_variable)(const char* name);  // creates when unknown
    double (*get_named_variable_typed_value)(int32_t id, int32_t units);
    void (*set_named_variable_typed_value)(int32_t id, double value, int32_t units);
    const char* (*get_name_of_named_variable)(int32_t id);
    int32_t (*get_units_enum)(const char* unit_name);      // -1 when unknown
    double (*aircraft_varget)(int32_t var_id, int32_t units, int32_t index);
};

// ---------------------------------------------------------------- other host tables

using HostHookCallback = void (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t);

// Hook ids the host calls: HOOK_FRAME_START before the gauges of a frame, HOOK_FRAME
// after the pre-update services of a frame, HOOK_FRAME_END after the post-update services.
enum : uint32_t { HOOK_FRAME_START = 2, HOOK_FRAME = 3, HOOK_FRAME_END = 0x24 };

struct HOST_HOOKS {
    uint32_t version;
    bool (*register_hook)(uint32_t hook_id, HostHookCallback callback, uintptr_t, uintptr_t);
    bool (*unregister_hook)(uint32_t hook_id, HostHookCallback callback, uintptr_t, uintptr_t);
};

struct HOST_SIM_STATE {
    uint32_t version;
    // 0 while the simulator's panels are inactive (menus, dialogs, paused window), else non-zero
    uint32_t (*status_word)();
};

struct HOST_VIEWS {
    uint32_t version;
    // query(19, 0) gives the active view: 1 and 2 are cockpit views, 3 the tower view
    int32_t (*query)(int32_t what, int32_t arg);
};

// Internal values of the user aircraft, addressed by the byte offset they have
// inside the host's aircraft record.
struct HOST_AIRCRAFT {
    uint32_t version;
    void (*set_value)(uint32_t offset, double value);
    double (*get_value)(uint32_t offset);
};

// Tables the host fills for ids it gives no meaning to.
struct HOST_EMPTY_TABLE {
    uint32_t version;
};

// ---------------------------------------------------------------- platform services

struct SOUND_FORMAT {
    uint16_t format_tag;       // 1 = PCM
    uint16_t channels;
    uint32_t samples_per_sec;
    uint32_t avg_bytes_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
};

struct JOY_CAPS {
    uint32_t num_axes;
    uint32_t num_buttons;
    bool has_z;
    bool has_r;
};

// Axis positions 0..65535, centre 32767, in the order X, Y, Z, R, U, V.
struct JOY_STATE {
    uint32_t axis[6];
    uint32_t buttons;      // bit n = button n + 1
    uint32_t pov;
};

// Key data in the layout of a keyboard message: bits 0-15 repeat count, 16-23
// scan code, 29 Alt held, 31 key released. The host always passes the key on.
using KeyboardHookProc = void (*)(uint32_t key_data);

struct PLATFORM_SERVICES {
    uint32_t version;
    // files: full path of a loaded module by the handle the host gave it (service 3
    // extra data) and of the host program; both return the length copied (cut to
    // size - 1, NUL-ended) or 0
    uint32_t (*module_file_name)(uintptr_t module_handle, char* buffer, uint32_t size);
    uint32_t (*host_program_path)(char* buffer, uint32_t size);
    uintptr_t (*host_window)();   // 0 when headless
    // high-resolution counter; runs on simulated time
    int64_t (*performance_counter)();
    int64_t (*performance_frequency)();
    // sound: handles are > 0; 0 means failure
    uint32_t (*sound_open)(uintptr_t window);
    void (*sound_close)(uint32_t device);
    uint32_t (*sound_create_buffer)(uint32_t device, const SOUND_FORMAT* format,
                                    const uint8_t* data, uint32_t size);
    void (*sound_release)(uint32_t buffer);
    bool (*sound_play)(uint32_t buffer, bool looping);
    bool (*sound_stop)(uint32_t buffer);
    bool (*sound_set_position)(uint32_t buffer, uint32_t byte_position);
    bool (*sound_set_volume)(uint32_t buffer, int32_t hundredths_db);   // -10000 .. 0
    bool (*sound_get_volume)(uint32_t buffer, int32_t* hundredths_db);
    bool (*sound_set_pan)(uint32_t buffer, int32_t pan);                // -10000 .. 10000
    bool (*sound_set_frequency)(uint32_t buffer, uint32_t hz);
    bool (*sound_is_playing)(uint32_t buffer);
    // joysticks 0 and 1: false when absent
    bool (*joystick_caps)(uint32_t index, JOY_CAPS* caps);
    bool (*joystick_read)(uint32_t index, JOY_STATE* state);
    // thread keyboard hook: handle > 0, 0 on failure
    uintptr_t (*keyboard_hook_install)(KeyboardHookProc proc);
    bool (*keyboard_hook_remove)(uintptr_t hook);
};

// ---------------------------------------------------------------- module side

#define VK_EXPORT __attribute__((visibility("default")))

// Each module defines ImportTable (see gauge_core/module.h); entry 0 is PANELS.
extern "C" VK_EXPORT IMPORT_ENTRY ImportTable[];

// The host tables of this module, or null when the host did not fill them.
PANELS* panels();
PLATFORM_SERVICES* platform();
void* host_table(uint32_t table_id);

// Gauge-facing operations (neutral results without a host).
void initialize_var(MODULE_VAR* var);
void lookup_var(MODULE_VAR* var);
void trigger_key_event(uint32_t event_id, uint32_t value);
bool panel_window_toggle(uint32_t ident);
void register_var_by_name(void* var, int32_t type, const char* name);
void unregister_var_by_name(const char* name);
int32_t check_named_variable(const char* name);
int32_t register_named_variable(const char* name);
double get_named_variable_typed_value(int32_t id, int32_t units);
void set_named_variable_typed_value(int32_t id, double value, int32_t units);
const char* get_name_of_named_variable(int32_t id);
int32_t get_units_enum(const char* unit_name);
double aircraft_varget(int32_t var_id, int32_t units, int32_t index);
void register_key_event_handler(KeyEventHandler handler, void* user_data);
void unregister_key_event_handler(KeyEventHandler handler, void* user_data);

// Refreshes a token record and returns its value; binds it on first use.
double token_value(MODULE_VAR* var);
