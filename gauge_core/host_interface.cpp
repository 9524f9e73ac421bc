/*
 * Thin wrappers that reach the host's function tables through the module's import table, which the
 * host fills before any other call. `host_table` searches the table by id, while `panels` takes
 * the first entry directly. Every wrapper checks both the table and the function pointer it needs.
 * When either is absent, the wrapper does nothing or returns a neutral value: false, -1, 0.0 or
 * null. `token_value` joins `initialize_var` and `lookup_var` so that a variable is bound on its
 * first read.
 */
#include "gauge_core/host_interface.h"

void* host_table(uint32_t table_id) {
    // The list ends only at an entry whose id and pointer are both zero, so an id-0 entry with a
    // pointer is stepped over. The first entry with a matching id wins, and a missing id gives
    // null.
    for (const IMPORT_ENTRY* e = ImportTable; e->fnID != 0 || e->fnptr != nullptr; ++e) {
        if (e->fnID == table_id) return e->fnptr;
    }
    return nullptr;
}

// Reads entry 0 without a search, so the panels table must come first in `ImportTable`.
PANELS* panels() { return static_cast<PANELS*>(ImportTable[0].fnptr); }

PLATFORM_SERVICES* platform() { return static_cast<PLATFORM_SERVICES*>(host_table(HOST_TABLE_PLATFORM)); }

void initialize_var(MODULE_VAR* var) {
    if (PANELS* p = panels(); p && p->initialize_var) p->initialize_var(var);
}

void lookup_var(MODULE_VAR* var) {
    if (PANELS* p = panels(); p && p->lookup_var) p->lookup_var(var);
}

void trigger_key_event(uint32_t event_id, uint32_t value) {
    if (PANELS* p = panels(); p && p->trigger_key_event) p->trigger_key_event(event_id, value);
}

bool panel_window_toggle(uint32_t ident) {
    PANELS* p = panels();
    return p && p->panel_window_toggle ? p->panel_window_toggle(ident) : false;
}

void register_var_by_name(void* var, int32_t type, const char* name) {
    if (PANELS* p = panels(); p && p->register_var_by_name) p->register_var_by_name(var, type, name);
}

void unregister_var_by_name(const char* name) {
    if (PANELS* p = panels(); p && p->unregister_var_by_name) p->unregister_var_by_name(name);
}

// Returns -1 when the host does not provide the function.
int32_t check_named_variable(const char* name) {
    PANELS* p = panels();
    return p && p->check_named_variable ? p->check_named_variable(name) : -1;
}

int32_t register_named_variable(const char* name) {
    PANELS* p = panels();
    return p && p->register_named_variable ? p->register_named_variable(name) : -1;
}

double get_named_variable_typed_value(int32_t id, int32_t units) {
    PANELS* p = panels();
    return p && p->get_named_variable_typed_value ? p->get_named_variable_typed_value(id, units) : 0.0;
}

void set_named_variable_typed_value(int32_t id, double value, int32_t units) {
    if (PANELS* p = panels(); p && p->set_named_variable_typed_value) p->set_named_variable_typed_value(id, value, units);
}

const char* get_name_of_named_variable(int32_t id) {
    PANELS* p = panels();
    return p && p->get_name_of_named_variable ? p->get_name_of_named_variable(id) : nullptr;
}

int32_t get_units_enum(const char* unit_name) {
    PANELS* p = panels();
    return p && p->get_units_enum ? p->get_units_enum(unit_name) : -1;
}

double aircraft_varget(int32_t var_id, int32_t units, int32_t index) {
    PANELS* p = panels();
    return p && p->aircraft_varget ? p->aircraft_varget(var_id, units, index) : 0.0;
}

void register_key_event_handler(KeyEventHandler handler, void* user_data) {
    if (PANELS* p = panels(); p && p->register_key_event_handler) p->register_key_event_handler(handler, user_data);
}

void unregister_key_event_handler(KeyEventHandler handler, void* user_data) {
    if (PANELS* p = panels(); p && p->unregister_key_event_handler) p->unregister_key_event_handler(handler, user_data);
}

// `var_ptr` is host-owned and null until bound, so the first call binds the variable. Every call
// then refreshes it, which moves the previous value into `var_old`.
double token_value(MODULE_VAR* var) {
    if (var->var_ptr == nullptr) initialize_var(var);
    lookup_var(var);
    return var->var_value;
}
