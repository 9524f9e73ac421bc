/*
 * Gives loaded modules their import tables as C function-pointer structs: fill_import_table
 * matches each requested table id to one static table, and every entry reaches the live Host
 * through Host::active() on each call. When no host is active, entries answer neutrally with 0,
 * -1, false or null and change nothing. The PANELS entries hand element trees, window toggles, key
 * events and variables to the Host and its SimState. The platform entries route sound, joystick
 * and keyboard-hook calls to the host's Platform, and the remaining tables cover hooks, status,
 * views and internal values.
 */
#include "host/host_tables.h"

#include <cstring>

#include "host/host.h"

namespace vkhost {

namespace {

// Upper bound on entries scanned, so a table whose terminating zero id is missing still stops
// after 256 entries.
constexpr std::size_t MAX_IMPORTS = 256;

// Looked up on every call rather than cached, so a table stays usable across hosts and answers
// neutrally between them.
Host* host() { return Host::active(); }

// A null name becomes an empty view instead of constructing a string_view from null.
std::string_view name_of(const char* name) { return name ? std::string_view(name) : std::string_view(); }

// Copies at most size-1 bytes and always terminates when it writes. For example, "abcdef" into
// size 4 gives "abc" and returns 3. Empty text, a null buffer or size 0 return 0 and leave the
// buffer untouched.
uint32_t copy_cut(const std::string& text, char* buffer, uint32_t size) {
    if (buffer == nullptr || size == 0 || text.empty()) return 0;
    auto n = static_cast<uint32_t>(text.size() < size - 1 ? text.size() : size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// ---------------------------------------------------------------- PANELS

void list_query(ELEMENT_HEADER*) {}
// Only install and update walk the element tree through the host. Query, initialize, generate,
// plot and kill are accepted and do nothing.
void list_install(ELEMENT_HEADER* root, void*) {
    if (Host* h = host(); h && root) h->install_elements(root);
}
void list_initialize(ELEMENT_HEADER*) {}
void list_update(ELEMENT_HEADER* root) {
    if (Host* h = host(); h && root) h->update_elements(root);
}
void list_generate(ELEMENT_HEADER*, uint32_t) {}
void list_plot(ELEMENT_HEADER*) {}
void list_kill(ELEMENT_HEADER*) {}

// True only means the change was queued for a window the panel knows. The toggle itself is applied
// later, when the host works off its window queue.
bool window_toggle(uint32_t ident) {
    Host* h = host();
    if (h == nullptr || h->find_window(ident) == nullptr) return false;
    h->request_window_change(ident, Host::WindowChange::Toggle);
    return true;
}

// Queued, not delivered here, so handlers never run inside the calling module's code.
void key_event(uint32_t id, uint32_t value) {
    if (Host* h = host()) h->queue_key_event(id, value);
}

void add_key_handler(KeyEventHandler handler, void* user_data) {
    if (Host* h = host()) h->register_key_handler(handler, user_data);
}

void remove_key_handler(KeyEventHandler handler, void* user_data) {
    if (Host* h = host()) h->unregister_key_handler(handler, user_data);
}

void init_var(MODULE_VAR* var) {
    if (Host* h = host(); h && var) h->bind_var(*var);
}

void look_up_var(MODULE_VAR* var) {
    if (Host* h = host(); h && var) h->refresh_var(*var);
}

// A null variable or name is ignored before anything reaches SimState.
void register_by_name(void* var, int32_t type, const char* name) {
    if (Host* h = host(); h && var && name) h->state().register_by_name(var, type, name, object_base_of(var));
}

void unregister_by_name(const char* name) {
    // named variables stay: their ids are valid for the life of the host
    if (Host* h = host(); h && name) h->state().unregister_by_name(name);
}

bool read_by_name(const char* name, double* value) {
    Host* h = host();
    return h && name && h->state().read_by_name(name, value);
}

// -1 means no host or no name, the same answer as an unknown name.
int32_t check_named(const char* name) {
    Host* h = host();
    return h && name ? h->state().check_named(name_of(name)) : -1;
}

int32_t register_named(const char* name) {
    Host* h = host();
    return h && name ? h->state().register_named(name_of(name)) : -1;
}

double get_named(int32_t id, int32_t) {
    Host* h = host();
    if (h == nullptr) return 0.0;
    // An id the host never handed out names no variable: it reads 0, and never
    // some other kind of value that happens to carry the same number.
    return h->state().named_valid(id) ? h->state().named_value(id) : 0.0;
}

// The units argument is ignored. The write goes through the host so observers and bound variables
// hear of it, not straight into SimState.
void set_named(int32_t id, double value, int32_t) {
    if (Host* h = host()) h->named_value_set(id, value);
}

const char* named_name(int32_t id) {
    Host* h = host();
    return h ? h->state().named_name(id) : nullptr;
}

// Answers even with no active host, because units ids come from SimState's static table.
int32_t units(const char* name) { return name ? SimState::units_id(name) : -1; }

// The units argument is unused: the value comes back as SimState stores it.
double aircraft_var(int32_t id, int32_t, int32_t index) {
    Host* h = host();
    return h ? h->state().aircraft(id, index) : 0.0;
}

// Designated initializers tie each function to its slot by name, so slot order cannot be mixed up.
PANELS g_panels = {
    .version = 1,
    .element_list_query = list_query,
    .element_list_install = list_install,
    .element_list_initialize = list_initialize,
    .element_list_update = list_update,
    .element_list_generate = list_generate,
    .element_list_plot = list_plot,
    .element_list_kill = list_kill,
    .panel_window_toggle = window_toggle,
    .trigger_key_event = key_event,
    .register_key_event_handler = add_key_handler,
    .unregister_key_event_handler = remove_key_handler,
    .initialize_var = init_var,
    .lookup_var = look_up_var,
    .register_var_by_name = register_by_name,
    .unregister_var_by_name = unregister_by_name,
    .read_var_by_name = read_by_name,
    .check_named_variable = check_named,
    .register_named_variable = register_named,
    .get_named_variable_typed_value = get_named,
    .set_named_variable_typed_value = set_named,
    .get_name_of_named_variable = named_name,
    .get_units_enum = units,
    .aircraft_varget = aircraft_var,
};

// ---------------------------------------------------------------- other host tables

bool hook_register(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b) {
    Host* h = host();
    return h && h->register_hook(id, callback, a, b);
}

bool hook_unregister(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b) {
    Host* h = host();
    return h && h->unregister_hook(id, callback, a, b);
}

HOST_HOOKS g_hooks = {.version = 1, .register_hook = hook_register, .unregister_hook = hook_unregister};

// 0 with no host.
uint32_t status_word() {
    Host* h = host();
    return h ? h->state().status_word() : 0;
}

HOST_SIM_STATE g_sim_state = {.version = 1, .status_word = status_word};

// Only query kind 19 is answered, from SimState's view. Every other kind reads 0, whatever the
// second argument.
int32_t view_query(int32_t what, int32_t) {
    Host* h = host();
    return h && what == 19 ? h->state().view() : 0;
}

HOST_VIEWS g_views = {.version = 1, .query = view_query};

// Offsets are passed to SimState unchecked here.
void internal_set(uint32_t offset, double value) {
    if (Host* h = host()) h->state().set_internal_value(offset, value);
}

double internal_get(uint32_t offset) {
    Host* h = host();
    return h ? h->state().internal_value(offset) : 0.0;
}

HOST_AIRCRAFT g_aircraft = {.version = 1, .set_value = internal_set, .get_value = internal_get};

// Holds only the version. Unknown ids receive it so a module never finds a null pointer in an
// entry the host filled.
HOST_EMPTY_TABLE g_empty = {.version = 1};

// ---------------------------------------------------------------- platform services

uint32_t module_file_name(uintptr_t handle, char* buffer, uint32_t size) {
    // A handle the host does not know yields 0 and an untouched buffer, as for a missing host.
    Host* h = host();
    const Module* m = h ? h->module_by_handle(handle) : nullptr;
    return m ? copy_cut(m->path, buffer, size) : 0;
}

uint32_t program_path(char* buffer, uint32_t size) {
    Host* h = host();
    return h ? copy_cut(h->program_path(), buffer, size) : 0;
}

uintptr_t host_window() {
    Host* h = host();
    return h ? h->platform().host_window() : 0;
}

int64_t counter() {
    Host* h = host();
    return h ? h->performance_counter() : 0;
}

// Fixed at 1000000 counts per second, independent of the platform.
int64_t counter_frequency() { return 1000000; }

// Every sound and joystick entry below reaches the Platform through this, so each returns 0 or
// false when no host is active.
Platform* device() {
    Host* h = host();
    return h ? &h->platform() : nullptr;
}

uint32_t sound_open(uintptr_t window) {
    Platform* p = device();
    return p ? p->sound_open(window) : 0;
}
void sound_close(uint32_t d) {
    if (Platform* p = device()) p->sound_close(d);
}
uint32_t sound_create(uint32_t d, const SOUND_FORMAT* format, const uint8_t* data, uint32_t size) {
    Platform* p = device();
    // A null format returns 0 without calling the platform.
    return p && format ? p->sound_create_buffer(d, *format, data, size) : 0;
}
void sound_release(uint32_t b) {
    if (Platform* p = device()) p->sound_release(b);
}
bool sound_play(uint32_t b, bool looping) {
    Platform* p = device();
    return p && p->sound_play(b, looping);
}
bool sound_stop(uint32_t b) {
    Platform* p = device();
    return p && p->sound_stop(b);
}
bool sound_position(uint32_t b, uint32_t position) {
    Platform* p = device();
    return p && p->sound_set_position(b, position);
}
bool sound_volume(uint32_t b, int32_t v) {
    Platform* p = device();
    return p && p->sound_set_volume(b, v);
}
bool sound_get_volume(uint32_t b, int32_t* v) {
    Platform* p = device();
    // A null output pointer fails before the platform is asked.
    return p && v && p->sound_get_volume(b, v);
}
bool sound_pan(uint32_t b, int32_t pan) {
    Platform* p = device();
    return p && p->sound_set_pan(b, pan);
}
bool sound_frequency(uint32_t b, uint32_t hz) {
    Platform* p = device();
    return p && p->sound_set_frequency(b, hz);
}
bool sound_playing(uint32_t b) {
    Platform* p = device();
    return p && p->sound_is_playing(b);
}
bool joy_caps(uint32_t index, JOY_CAPS* caps) {
    Platform* p = device();
    return p && p->joystick_caps(index, caps);
}
bool joy_read(uint32_t index, JOY_STATE* state) {
    Platform* p = device();
    return p && p->joystick_read(index, state);
}
uintptr_t kbd_install(KeyboardHookProc proc) {
    Host* h = host();
    // 0 with no host, the same value install_keyboard_hook gives for a null procedure.
    return h ? h->install_keyboard_hook(proc) : 0;
}
bool kbd_remove(uintptr_t hook) {
    Host* h = host();
    return h && h->remove_keyboard_hook(hook);
}

// Entries for services the host provides itself, namely paths, window, counter and keyboard hooks,
// bypass the Platform.
PLATFORM_SERVICES g_platform = {
    .version = 1,
    .module_file_name = module_file_name,
    .host_program_path = program_path,
    .host_window = host_window,
    .performance_counter = counter,
    .performance_frequency = counter_frequency,
    .sound_open = sound_open,
    .sound_close = sound_close,
    .sound_create_buffer = sound_create,
    .sound_release = sound_release,
    .sound_play = sound_play,
    .sound_stop = sound_stop,
    .sound_set_position = sound_position,
    .sound_set_volume = sound_volume,
    .sound_get_volume = sound_get_volume,
    .sound_set_pan = sound_pan,
    .sound_set_frequency = sound_frequency,
    .sound_is_playing = sound_playing,
    .joystick_caps = joy_caps,
    .joystick_read = joy_read,
    .keyboard_hook_install = kbd_install,
    .keyboard_hook_remove = kbd_remove,
};

// Each id maps to a single shared static table, so all modules see the same function pointers.
void* table_for(uint32_t id) {
    switch (id) {
        case HOST_TABLE_PANELS: return &g_panels;
        case HOST_TABLE_PLATFORM: return &g_platform;
        case HOST_TABLE_HOOKS: return &g_hooks;
        case HOST_TABLE_SIM_STATE: return &g_sim_state;
        case HOST_TABLE_VIEWS: return &g_views;
        case HOST_TABLE_AIRCRAFT: return &g_aircraft;
        default: return &g_empty;
    }
}

}  // namespace

// Stops at the first zero id or after MAX_IMPORTS entries. Every entry passed gets a non-null
// pointer, because unknown ids get the empty table.
void fill_import_table(IMPORT_ENTRY* table) {
    if (table == nullptr) return;
    for (std::size_t i = 0; i < MAX_IMPORTS && table[i].fnID != 0; ++i) table[i].fnptr = table_for(table[i].fnID);
}

}  // namespace vkhost
