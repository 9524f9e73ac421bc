// The gauge header's standard routines and the shared do-nothing callbacks.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/module.h"

namespace {
// Returns the root of the gauge's element tree. `elements_list` points at a single pointer to the
// root, so one dereference gives it; a null gauge or a null list gives null.
ELEMENT_HEADER* root_element(GAUGEHDR* gauge) {
    return gauge && gauge->elements_list ? *gauge->elements_list : nullptr;
}
}  // namespace

// Each standard routine passes the root element to the host's matching element-list routine, and
// does nothing when the panels table or that entry is missing.
void gauge_std_query(GAUGEHDR* gauge) {
    if (PANELS* p = panels(); p && p->element_list_query) p->element_list_query(root_element(gauge));
}
void gauge_std_install(GAUGEHDR* gauge, void* resource) {
    if (PANELS* p = panels(); p && p->element_list_install) p->element_list_install(root_element(gauge), resource);
}
void gauge_std_initialize(GAUGEHDR* gauge) {
    if (PANELS* p = panels(); p && p->element_list_initialize) p->element_list_initialize(root_element(gauge));
}
void gauge_std_update(GAUGEHDR* gauge) {
    if (PANELS* p = panels(); p && p->element_list_update) p->element_list_update(root_element(gauge));
}
void gauge_std_generate(GAUGEHDR* gauge, uint32_t phase) {
    if (PANELS* p = panels(); p && p->element_list_generate) p->element_list_generate(root_element(gauge), phase);
}
// Drawing goes to the host's `element_list_plot`.
void gauge_std_draw(GAUGEHDR* gauge) {
    if (PANELS* p = panels(); p && p->element_list_plot) p->element_list_plot(root_element(gauge));
}
void gauge_std_kill(GAUGEHDR* gauge) {
    if (PANELS* p = panels(); p && p->element_list_kill) p->element_list_kill(root_element(gauge));
}

// A gauge callback that ignores every service code.
void gauge_no_service(GAUGEHDR*, int32_t, uintptr_t) {}

// An init or deinit routine for modules that need no setup.
void module_init_nothing() {}
