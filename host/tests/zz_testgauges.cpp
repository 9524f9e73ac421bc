// Test fixture module for the host's own tests (not part of the cockpit). Its
// gauges record what the host does to them into a trace text that the tests read
// through the extra export zz_trace(); everything else goes through the host's
// ordinary channels (named and registered variables, key events, element state).
// Built twice: zz_testgauges and, with ZZ_SECOND, zz_testgauges2, which shares a
// named variable with the first.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "gauge_core/module.h"
#include "gauge_core/sim_path.h"
#include "gauge_core/sim_tokens.h"

extern "C" {
// The host fills each entry's pointer with the table its id names; the {0, nullptr} entry ends the
// list.
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},     {HOST_TABLE_PLATFORM, nullptr}, {HOST_TABLE_HOOKS, nullptr},
    {HOST_TABLE_SIM_STATE, nullptr},  {HOST_TABLE_VIEWS, nullptr},    {HOST_TABLE_AIRCRAFT, nullptr},
    {HOST_TABLE_UNUSED_14, nullptr},  {0, nullptr},
};
}

namespace {

// One trace text is shared by every gauge and instance in this build. The ZZ_SECOND build holds
// its own copy.
std::string trace_text;

void trace(const std::string& entry) {
    trace_text += entry;
    // Every entry ends with one space, so a search for "entry " matches the whole entry and not a
    // prefix of a longer one.
    trace_text += ' ';
}

// A null header, null parameters or empty parameters all show as "-". atoi("-") then gives 0.
[[maybe_unused]] const char* params_of(const GAUGEHDR* g) { return g && g->parameters && *g->parameters ? g->parameters : "-"; }

int32_t number_units() { return get_units_enum("number"); }

[[maybe_unused]] double named(const char* name) {
    int32_t id = check_named_variable(name);
    // A name that no one has registered reads 0, and reading it does not register it.
    return id < 0 ? 0.0 : get_named_variable_typed_value(id, number_units());
}

[[maybe_unused]] void set_named(const char* name, double value) {
    int32_t id = check_named_variable(name);
    // Writing registers the name the first time, so set_named can create a variable.
    if (id < 0) id = register_named_variable(name);
    set_named_variable_typed_value(id, value, number_units());
}

[[maybe_unused]] double token_of(uint32_t id) {
    MODULE_VAR v = token(id);
    return token_value(&v);
}

}  // namespace

// The pointer stays valid only until the next trace() or zz_trace_clear(), since both change the
// string.
extern "C" VK_EXPORT const char* zz_trace() { return trace_text.c_str(); }
extern "C" VK_EXPORT void zz_trace_clear() { trace_text.clear(); }

#ifndef ZZ_SECOND

namespace {

// ---------------------------------------------------------------- Lifecycle Probe
// Records every service and routine as "<parameters>:<what>"; post-install makes
// the parameters number the instance's user data.

void probe_service(GAUGEHDR* g, int32_t service, uintptr_t extra) {
    // Each service is recorded by its number, for example "4:" followed by the service id.
    trace(std::string(params_of(g)) + ":" + std::to_string(service));
    if (service == PANEL_SERVICE_POST_INSTALL) {
        // With parameters "4" the user data becomes 4; with none, atoi("-") gives 0.
        g->user_data = static_cast<uint32_t>(std::atoi(params_of(g)));
        char root[SIM_PATH_MAX];
        // The root derived from the post-install extra argument is traced so that tests can check
        // it.
        sim_root_from_module(extra, root, sizeof root);
        trace(std::string("root=") + root);
    }
}
void probe_query(GAUGEHDR* g) {
    trace(std::string(params_of(g)) + ":query");
    gauge_std_query(g);
}
void probe_install(GAUGEHDR* g, void* r) {
    trace(std::string(params_of(g)) + ":install");
    gauge_std_install(g, r);
}
void probe_initialize(GAUGEHDR* g) {
    trace(std::string(params_of(g)) + ":init");
    gauge_std_initialize(g);
}
void probe_update(GAUGEHDR* g) {
    trace(std::string(params_of(g)) + ":update");
    gauge_std_update(g);
}
void probe_kill(GAUGEHDR* g) {
    trace(std::string(params_of(g)) + ":kill");
    gauge_std_kill(g);
}

// Shows the instance's user data: each placement has its own.
double probe_needle(ELEMENT_NEEDLE* n) { return n->header.gauge_header->user_data; }

// The hand's value is the instance's user data, so two placements with different parameters show
// different values.
ELEMENT_NEEDLE probe_hand = needle(0x100, {10, 10}, {0, 0}, probe_needle);
ELEMENT_STATIC_IMAGE probe_face = static_image(0x101, {0, 0}).next(children<probe_hand>);

GAUGEHDR make_probe() {
    GAUGEHDR g = gauge_header("Lifecycle Probe", 20, &root<probe_face>, nullptr, probe_service);
    g.query_routine = probe_query;
    g.install_routine = probe_install;
    g.initialize_routine = probe_initialize;
    g.update_routine = probe_update;
    g.kill_routine = probe_kill;
    return g;
}
GAUGEHDR gauge_probe = make_probe();
// a second gauge of the same name, told apart by its width
GAUGEHDR make_probe_2() {
    GAUGEHDR g = make_probe();
    g.size_x_mm = 21;
    return g;
}
GAUGEHDR gauge_probe_2 = make_probe_2();

// ---------------------------------------------------------------- Element Kinds
// Source variables, rate limit, nonlinearity table, hidden subtree, failure
// freeze, per-instance parameters. Pre-order index in the comments.

int32_t hidden_child_calls = 0;

// .source(100) makes source_var hold token 100, which the host fills before this call; the value
// is twice that.
double doubled_source(ELEMENT_NEEDLE* n) { return n->source_var.var_value * 2.0; }
double named_target(ELEMENT_NEEDLE*) { return named("zz_target"); }
double table_value(ELEMENT_NEEDLE*) { return named("zz_table"); }
double icon_index(ELEMENT_ICON*) { return named("zz_icon"); }
double failing_value(ELEMENT_NEEDLE*) { return named("zz_fail_src"); }
double text_value(ELEMENT_STRING* s) {
    // snprintf stops at sizeof s->string, so the host gets up to ten characters where five were
    // declared.
    std::snprintf(s->string, sizeof s->string, "%s", "ABCDEFGHIJ");  // longer than the 5 declared
    return 7.0;
}
double slider_x(ELEMENT_SLIDER*) { return 3.0; }
double slider_y(ELEMENT_SLIDER*) { return -4.0; }
double moving_x(ELEMENT_MOVING_IMAGE*) { return named("zz_move"); }
double sprite_rotation(ELEMENT_SPRITE*) { return 3.14159265358979323846 / 2; }
// The number of calls is published as "zz_hidden_calls", which shows whether the host still
// updates children of a hidden element.
double hidden_child(ELEMENT_ICON*) {
    ++hidden_child_calls;
    return 0;
}
// The value is the length of the parameters, or 1 when there are none, because params_of then
// returns "-".
double params_length(ELEMENT_ICON* i) { return static_cast<double>(std::strlen(params_of(i->header.gauge_header))); }

// Value 0 at the right of the pivot, 100 straight below it, 200 at its left.
const NONLINEARITY dial[] = {
    {{150, 100}, 0.0, 0},
    {{100, 150}, 100.0, 0},
    {{50, 100}, 200.0, 0},
};
// Failure 7 freezes the element; the {0, 0} entry ends the list.
const FAILURE_RECORD freeze_on_7[] = {{7, FAIL_ACTION_FREEZE}, {0, 0}};

ELEMENT_NEEDLE e_source = needle(0x201, {100, 100}, {0, 0}, doubled_source).source(100);   // 1
ELEMENT_NEEDLE e_rate = needle(0x202, {100, 100}, {0, 0}, named_target).rate(10);          // 2
ELEMENT_NEEDLE e_table = needle(0x203, {100, 100}, {0, 0}, table_value).table(dial);       // 3
ELEMENT_ICON e_icon = icon(0x204, {0, 0}, 3, icon_index);                                   // 4
ELEMENT_STRING e_text = string_box({0, 0}, {40, 10}, 5, text_value);                        // 5
ELEMENT_SLIDER e_slider = slider(0x206, {0, 0}, 1.0, slider_x, 1.0, slider_y);              // 6
ELEMENT_MOVING_IMAGE e_moving = moving_image(0x207, {0, 0}, 0, 10, moving_x, 0, 0, nullptr); // 7
ELEMENT_SPRITE e_sprite = sprite(0x208, {0, 0}, {5, 5}, sprite_rotation, -1.0);             // 8
// This child is defined before element 9 because children<> takes its address as a template
// argument.
ELEMENT_ICON e_hidden_child = icon(0x20A, {0, 0}, 1, hidden_child);                         // 10
ELEMENT_STATIC_IMAGE e_hidden = static_image(0x209, {0, 0}).next(children<e_hidden_child>).hidden();  // 9
ELEMENT_NEEDLE e_failing = needle(0x20B, {0, 0}, {0, 0}, failing_value).failures(freeze_on_7); // 11
ELEMENT_ICON e_params = icon(0x20C, {0, 0}, 100, params_length);                           // 12
// There is no callback, so the icon's value can only come from source token 104.
ELEMENT_ICON e_plain = icon(0x20D, {0, 0}, 10, nullptr).source(104);                       // 13
ELEMENT_STATIC_IMAGE e_face = static_image(0x200, {0, 0})
                                  .next(children<e_source, e_rate, e_table, e_icon, e_text, e_slider, e_moving,
                                                 e_sprite, e_hidden, e_failing, e_params, e_plain>);  // 0

// Shows or hides element 9 (and with it 10) on each pre-update, as gauges do.
void kinds_service(GAUGEHDR* g, int32_t service, uintptr_t) {
    // The counter is registered at pre-install, before any update can call the hidden child.
    if (service == PANEL_SERVICE_PRE_INSTALL) register_var_by_name(&hidden_child_calls, TYPE_SINT32, "zz_hidden_calls");
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Only the root's direct children are scanned; next_element is a null-terminated array, and
    // 0x209 is element 9.
    ELEMENT_HEADER* root_element = *g->elements_list;
    for (ELEMENT_HEADER** c = root_element->next_element; *c; ++c) {
        if ((*c)->resource_id != 0x209) continue;
        // The flag is set anew on each pre-update, so element 9 stays hidden whenever zz_show is
        // 0, whatever .hidden() set at build time.
        if (named("zz_show") != 0) {
            (*c)->image_flags &= ~IMAGE_HIDDEN;
        } else {
            (*c)->image_flags |= IMAGE_HIDDEN;
        }
    }
}

GAUGEHDR gauge_kinds = gauge_header("Element Kinds", 100, &root<e_face>, nullptr, kinds_service);

// ---------------------------------------------------------------- Mouse Areas
// Nested parents, masks, cursors, repeat and tooltips. Every callback records
// "<area>:<flags in hex>:<x>,<y>:<user data of the gauge>".

bool record(const char* area, PIXPOINT* p, uint32_t flags) {
    char text[96];
    // Flags print as eight hex digits. mouse_gauge(p) gives the gauge under the point, so its user
    // data tells instances apart.
    std::snprintf(text, sizeof text, "%s:%08X:%d,%d:%u", area, flags, p->x, p->y, mouse_gauge(p)->user_data);
    trace(text);
    // Every area returns true.
    return true;
}
bool click_a(PIXPOINT* p, uint32_t f) { return record("A", p, f); }
bool click_b(PIXPOINT* p, uint32_t f) { return record("B", p, f); }
bool click_c(PIXPOINT* p, uint32_t f) { return record("C", p, f); }
bool click_d(PIXPOINT* p, uint32_t f) { return record("D", p, f); }
bool click_e(PIXPOINT* p, uint32_t f) { return record("E", p, f); }

// This tooltip argument takes its value only from this callback: parameters "4" give 4 * 10 + 3 =
// 43.
double user_data_number(double, MODULE_VAR*, GAUGEHDR* g) { return g->user_data * 10.0 + 3.0; }

// Token 101 is scaled by 0.001 before formatting, so 118000 becomes 118.0.
const MOUSE_ARG khz_args[] = {{token(101), 0.001, nullptr}};
// NO_TOKEN leaves the first argument with no token, so its value comes only from user_data_number.
const MOUSE_ARG pair_args[] = {{token(sim_tokens::NO_TOKEN), 1.0, user_data_number}, {token(101), 1.0, nullptr}};

// Each mouse_parent opens a level that its mouse_end_parent closes; the outer parent covers the
// whole gauge, and mouse_end ends the list. C at 50,50 lies inside the 20..60 parent.
MOUSERECT mouse_areas[] = {
    mouse_parent(),                                                            // the whole gauge
    mouse_child({0, 0, 10, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, click_a),
    mouse_child({0, 0, 20, 20}, CURSOR_UPARROW, MOUSE_LEFT_RIGHT, click_d),    // under A where both are
    mouse_parent({20, 20, 40, 40}, CURSOR_DOWNARROW),
    mouse_tooltip("%1!4.1f! kHz", khz_args),
    mouse_child({20, 20, 20, 20}, CURSOR_HAND, MOUSE_LEFT_RIGHT_REPEAT, click_b),
    mouse_child({50, 50, 10, 10}, CURSOR_RIGHTARROW, MOUSE_RIGHTSINGLE, click_c),
    mouse_child({100, 100, 10, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, click_e),   // outside its parent
    mouse_end_parent(),
    mouse_parent({70, 0, 30, 30}),
    mouse_tooltip("%1!d! of %2!5.2f!%% %3!s!", pair_args),
    mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};

void mouse_service(GAUGEHDR* g, int32_t service, uintptr_t) {
    // The user data is the numeric parameter, which record() and user_data_number read back.
    if (service == PANEL_SERVICE_POST_INSTALL) g->user_data = static_cast<uint32_t>(std::atoi(params_of(g)));
}

ELEMENT_STATIC_IMAGE mouse_face = static_image(0x300, {0, 0});
GAUGEHDR gauge_mouse = gauge_header("Mouse Areas", 100, &root<mouse_face>, mouse_areas, mouse_service);

// ---------------------------------------------------------------- Window Driver
// Parameters: a window ident W. A click toggles W through panel_window_toggle;
// on the post-update after "zz_drive" becomes 1 it closes W and opens W + 1 by
// key events, as IniPanel's start-up sequence does.

bool toggle_click(PIXPOINT* p, uint32_t) {
    // The window ident comes from the clicked gauge's parameters, and panel_window_toggle's result
    // becomes the click's result.
    bool exists = panel_window_toggle(static_cast<uint32_t>(std::atoi(params_of(mouse_gauge(p)))));
    trace(exists ? "toggle:true" : "toggle:false");
    return exists;
}

MOUSERECT driver_areas[] = {
    mouse_parent(),
    mouse_child({0, 0, 20, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, toggle_click),
    mouse_end_parent(),
    mouse_end(),
};

void driver_service(GAUGEHDR* g, int32_t service, uintptr_t) {
    // Every service number is traced before any filtering, so tests see the whole sequence.
    trace(std::string("drv:") + std::to_string(service));
    // The action fires only at post-update with zz_drive exactly 1. Resetting zz_drive to 0 first
    // makes it fire once per set.
    if (service != PANEL_SERVICE_POST_UPDATE || named("zz_drive") != 1) return;
    set_named("zz_drive", 0);
    auto w = static_cast<uint32_t>(std::atoi(params_of(g)));
    trigger_key_event(66508, w);
    trigger_key_event(66507, w + 1);
}

ELEMENT_STATIC_IMAGE driver_face = static_image(0x400, {0, 0});
GAUGEHDR gauge_driver = gauge_header("Window Driver", 20, &root<driver_face>, driver_areas, driver_service);

// ---------------------------------------------------------------- Key Events
// Two handlers registered at module init, in this order. Event 0x12001 makes the
// first handler send 0x12002 with value + 1. A click sends 0x12000 (1), 0x12001 (5).

void handler_one(uint32_t id, uint32_t value, void*) {
    // Ids outside 0x12000..0x12FFF are ignored, and entries record the offset, so 0x12001 shows as
    // 1.
    if (id < 0x12000 || id > 0x12FFF) return;
    trace("h1:" + std::to_string(id - 0x12000) + ":" + std::to_string(value));
    // The handler sends a key event from inside key handling: 0x12001 with value 5 leads to
    // 0x12002 with value 6.
    if (id == 0x12001) trigger_key_event(0x12002, value + 1);
}
void handler_two(uint32_t id, uint32_t value, void* user) {
    if (id < 0x12000 || id > 0x12FFF) return;
    // The user pointer is handler_two_name, so these entries begin with "h2".
    trace(std::string(static_cast<const char*>(user)) + ":" + std::to_string(id - 0x12000) + ":" + std::to_string(value));
}
// The same address is passed to both register and unregister, so the two calls match.
char handler_two_name[] = "h2";

bool send_keys(PIXPOINT*, uint32_t) {
    trigger_key_event(0x12000, 1);
    trigger_key_event(0x12001, 5);
    trace("sent");
    return true;
}

MOUSERECT key_areas[] = {
    mouse_parent(),
    mouse_child({0, 0, 20, 20}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_keys),
    mouse_end_parent(),
    mouse_end(),
};

// The thread keyboard hook lives from connect to pre-kill, as KeyboardSkan's does.
uintptr_t keyboard_hook = 0;
// Keyboard data is traced as eight hex digits.
void keyboard_proc(uint32_t data) {
    char text[32];
    std::snprintf(text, sizeof text, "kbd:%08X", data);
    trace(text);
}

void keys_service(GAUGEHDR*, int32_t service, uintptr_t) {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr) return;
    // The zero check installs the hook only once, even when several instances connect.
    if (service == PANEL_SERVICE_CONNECT_TO_WINDOW && keyboard_hook == 0) keyboard_hook = p->keyboard_hook_install(keyboard_proc);
    if (service == PANEL_SERVICE_PRE_KILL && keyboard_hook != 0) {
        // Clearing the handle at pre-kill lets a later connect install the hook again.
        p->keyboard_hook_remove(keyboard_hook);
        keyboard_hook = 0;
    }
}

ELEMENT_STATIC_IMAGE keys_face = static_image(0x500, {0, 0});
GAUGEHDR gauge_keys = gauge_header("Key Events", 20, &root<keys_face>, key_areas, keys_service);

// ---------------------------------------------------------------- Clock and Tables
// Publishes the clock tokens, the counter, and what the other host tables say.

double clock_tick = 0, clock_second = 0, clock_557 = 0, clock_604 = 0, perf_seconds = 0;
// These values keep -1, or 0 for empty_ok, until a pre-update overwrites them, and they also keep
// them when a table is missing.
double status_value = -1, view_value = -1, adf_value = -1, internal_value = -1, empty_ok = 0, joy_x = -1;
double writer_id = -1;
MODULE_VAR token_tick = token(1), token_second = token(5), token_557 = token(557), token_604 = token(604);

void clock_service(GAUGEHDR*, int32_t service, uintptr_t) {
    if (service == PANEL_SERVICE_PRE_INSTALL) {
        register_var_by_name(&clock_tick, TYPE_FLOAT64, "zz_tick");
        register_var_by_name(&clock_second, TYPE_FLOAT64, "zz_second");
        register_var_by_name(&clock_557, TYPE_FLOAT64, "zz_557");
        register_var_by_name(&clock_604, TYPE_FLOAT64, "zz_604");
        register_var_by_name(&perf_seconds, TYPE_FLOAT64, "zz_perf");
        register_var_by_name(&status_value, TYPE_FLOAT64, "zz_status");
        register_var_by_name(&view_value, TYPE_FLOAT64, "zz_view");
        register_var_by_name(&adf_value, TYPE_FLOAT64, "zz_adf");
        register_var_by_name(&internal_value, TYPE_FLOAT64, "zz_internal");
        register_var_by_name(&empty_ok, TYPE_FLOAT64, "zz_empty_ok");
        register_var_by_name(&joy_x, TYPE_FLOAT64, "zz_joy_x");
        // Each token variable is initialized once at pre-install; lookup_var then refreshes
        // var_value on every pre-update.
        for (MODULE_VAR* v : {&token_tick, &token_second, &token_557, &token_604}) initialize_var(v);
    }
    // Only "zz_tick" is unregistered at pre-kill; the other names stay readable.
    if (service == PANEL_SERVICE_PRE_KILL) unregister_var_by_name("zz_tick");
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (MODULE_VAR* v : {&token_tick, &token_second, &token_557, &token_604}) lookup_var(v);
    clock_tick = token_tick.var_value;
    clock_second = token_second.var_value;
    clock_557 = token_557.var_value;
    clock_604 = token_604.var_value;
    if (PLATFORM_SERVICES* p = platform()) {
        // Counter divided by frequency gives host seconds, which go on while the sim is paused.
        perf_seconds = static_cast<double>(p->performance_counter()) / static_cast<double>(p->performance_frequency());
        JOY_STATE s{};
        // The joystick read fails when joystick 0 is absent, and -1 then marks it missing.
        joy_x = p->joystick_read(0, &s) ? s.axis[0] : -1.0;
    }
    if (auto* s = static_cast<HOST_SIM_STATE*>(host_table(HOST_TABLE_SIM_STATE))) status_value = s->status_word();
    if (auto* v = static_cast<HOST_VIEWS*>(host_table(HOST_TABLE_VIEWS))) view_value = v->query(19, 0);
    // This reads index 1 of aircraft variable 486 in radian units.
    adf_value = aircraft_varget(486, get_units_enum("radian"), 1);
    if (auto* a = static_cast<HOST_AIRCRAFT*>(host_table(HOST_TABLE_AIRCRAFT))) {
        // Token 103 is written into entry 0x295 and read straight back, so the round trip is what
        // gets published.
        a->set_value(0x295, token_of(103));
        internal_value = a->get_value(0x295);
    }
    auto* empty = static_cast<HOST_EMPTY_TABLE*>(host_table(HOST_TABLE_UNUSED_14));
    // The result is 1 only if the table exists and has a nonzero version.
    empty_ok = empty != nullptr && empty->version != 0 ? 1.0 : 0.0;
}

ELEMENT_STATIC_IMAGE clock_face = static_image(0x600, {0, 0});
GAUGEHDR gauge_clock = gauge_header("Clock and Tables", 20, &root<clock_face>, nullptr, clock_service);

// ---------------------------------------------------------------- Named Writer
// Writes token 102 to the shared "zz_shared" on every pre-update.

int32_t shared_id = -1;
void writer_service(GAUGEHDR*, int32_t service, uintptr_t) {
    if (service == PANEL_SERVICE_PRE_INSTALL) {
        shared_id = check_named_variable("zz_shared");
        // Checking before registering lets whichever of writer and reader installs first create
        // "zz_shared", and the other one reuse it.
        if (shared_id < 0) shared_id = register_named_variable("zz_shared");
        writer_id = shared_id;
        // The id is published as a double so that a test can compare it with the reader's
        // "zz_reader_id".
        register_var_by_name(&writer_id, TYPE_FLOAT64, "zz_writer_id");
    }
    // shared_id is only set at pre-install, so this write relies on that having run first.
    if (service == PANEL_SERVICE_PRE_UPDATE) set_named_variable_typed_value(shared_id, token_of(102), number_units());
}

ELEMENT_STATIC_IMAGE writer_face = static_image(0x700, {0, 0});
GAUGEHDR gauge_writer = gauge_header("Named Writer", 20, &root<writer_face>, nullptr, writer_service);

// ---------------------------------------------------------------- Sound
// One 0.5 s one-shot sound (900 bytes at 1800 bytes per second), played by a click.

uint32_t sound_device = 0, sound_buffer = 0;
double sound_playing = 0;
// 900 bytes at 1800 bytes per second last 0.5 s.
uint8_t sound_data[900];

bool play_click(PIXPOINT*, uint32_t) {
    // false plays the buffer once, as the one-shot tests expect.
    if (PLATFORM_SERVICES* p = platform()) p->sound_play(sound_buffer, false);
    return true;
}

MOUSERECT sound_areas[] = {
    mouse_parent(),
    mouse_child({0, 0, 20, 20}, CURSOR_HAND, MOUSE_LEFTSINGLE, play_click),
    mouse_end_parent(),
    mouse_end(),
};

void sound_service(GAUGEHDR*, int32_t service, uintptr_t) {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr) return;
    if (service == PANEL_SERVICE_PRE_INSTALL) {
        register_var_by_name(&sound_playing, TYPE_FLOAT64, "zz_playing");
        sound_device = p->sound_open(p->host_window());
        SOUND_FORMAT format{1, 1, 1800, 1800, 1, 8};
        // Byte i holds i mod 256, which tests use to check that the data was copied.
        for (std::size_t i = 0; i < sizeof sound_data; ++i) sound_data[i] = static_cast<uint8_t>(i);
        sound_buffer = p->sound_create_buffer(sound_device, &format, sound_data, sizeof sound_data);
        p->sound_set_volume(sound_buffer, -20000);  // below the device's range
        p->sound_set_pan(sound_buffer, 5000);
    }
    // The playing state is sampled at pre-update, so a stop during a frame shows one frame later.
    if (service == PANEL_SERVICE_PRE_UPDATE) sound_playing = p->sound_is_playing(sound_buffer) ? 1 : 0;
    if (service == PANEL_SERVICE_PRE_KILL) {
        p->sound_release(sound_buffer);
        p->sound_close(sound_device);
        // Both handles are zeroed after release.
        sound_buffer = sound_device = 0;
    }
}

ELEMENT_STATIC_IMAGE sound_face = static_image(0x800, {0, 0});
GAUGEHDR gauge_sound = gauge_header("Sound", 20, &root<sound_face>, sound_areas, sound_service);

// ---------------------------------------------------------------- No Callbacks
// No mouse list and no gauge callback: takes no clicks and still updates.

double counter_value(ELEMENT_NEEDLE*) { return 42.0; }
ELEMENT_NEEDLE plain_needle = needle(0x900, {0, 0}, {0, 0}, counter_value);
ELEMENT_STATIC_IMAGE plain_face = static_image(0x901, {0, 0}).next(children<plain_needle>);
// Both the mouse list and the service callback are null, so only the element callbacks run.
GAUGEHDR gauge_plain = gauge_header("No Callbacks", 20, &root<plain_face>, nullptr, nullptr);

// ---------------------------------------------------------------- Many Elements
// 256 needles under one face: the host's cost per element.

constexpr std::size_t MANY = 256;
// The value is the low byte of the resource id, so 0xA05 reads 5.
double many_value(ELEMENT_NEEDLE* n) { return static_cast<double>(n->header.resource_id & 0xFF); }

template <std::size_t... I>
constexpr auto make_needles(std::index_sequence<I...>) {
    return std::array<ELEMENT_NEEDLE, sizeof...(I)>{
        ELEMENT_NEEDLE(needle(0xA00 + I, {50, 50}, {0, 0}, many_value).rate(I % 2 ? 5.0 : 0.0))...};
}
std::array<ELEMENT_NEEDLE, MANY> many = make_needles(std::make_index_sequence<MANY>());

template <std::size_t... I>
constexpr auto make_many_list(std::index_sequence<I...>) {
    // The list holds MANY headers plus a closing nullptr, so it needs MANY + 1 slots and must come
    // after `many` is built.
    return std::array<ELEMENT_HEADER*, sizeof...(I) + 1>{&many[I].header..., nullptr};
}
std::array<ELEMENT_HEADER*, MANY + 1> many_list = make_many_list(std::make_index_sequence<MANY>());
ELEMENT_STATIC_IMAGE many_face = static_image(0xB00, {0, 0}).next(many_list.data());
GAUGEHDR gauge_many = gauge_header("Many Elements", 100, &root<many_face>, nullptr, gauge_no_service);

// ---------------------------------------------------------------- module

void zz_init() {
    trace("init");
    // handler_one is registered before handler_two.
    register_key_event_handler(handler_one, nullptr);
    register_key_event_handler(handler_two, handler_two_name);
    if (auto* hooks = static_cast<HOST_HOOKS*>(host_table(HOST_TABLE_HOOKS))) {
        // Captureless lambdas convert to the hook's function-pointer type. Each hook traces only
        // while "zz_trace_hooks" is nonzero.
        hooks->register_hook(HOOK_FRAME_START, [](uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
            if (named("zz_trace_hooks") != 0) trace("hook2");
        }, 0, 0);
        hooks->register_hook(HOOK_FRAME, [](uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
            if (named("zz_trace_hooks") != 0) trace("hook3");
        }, 0, 0);
        hooks->register_hook(HOOK_FRAME_END, [](uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
            if (named("zz_trace_hooks") != 0) trace("hook36");
        }, 0, 0);
    }
}

void zz_deinit() {
    // The same function and user pointers as at registration are passed, so each call matches its
    // handler.
    unregister_key_event_handler(handler_one, nullptr);
    unregister_key_event_handler(handler_two, handler_two_name);
    // the hooks are left registered on purpose: the host must drop them itself
}

}  // namespace

// gauge_probe_2 shares the name "Lifecycle Probe" with gauge_probe and differs only in width.
VK_LINKAGE(zz_init, zz_deinit, &gauge_probe, &gauge_kinds, &gauge_mouse, &gauge_driver, &gauge_keys, &gauge_clock,
           &gauge_writer, &gauge_sound, &gauge_plain, &gauge_many, &gauge_probe_2);

#else  // ZZ_SECOND

namespace {

// ---------------------------------------------------------------- Named Reader
// Reads "zz_shared" (whoever made it) and publishes it as "zz_readback" from
// pre-install to pre-kill.

int32_t shared_id = -1;
double readback = 0, reader_id = -1;

void reader_service(GAUGEHDR*, int32_t service, uintptr_t) {
    if (service == PANEL_SERVICE_PRE_INSTALL) {
        // The same check-then-register as the writer lets either module come first.
        shared_id = check_named_variable("zz_shared");
        if (shared_id < 0) shared_id = register_named_variable("zz_shared");
        reader_id = shared_id;
        register_var_by_name(&readback, TYPE_FLOAT64, "zz_readback");
        register_var_by_name(&reader_id, TYPE_FLOAT64, "zz_reader_id");
    }
    if (service == PANEL_SERVICE_PRE_UPDATE) {
        readback = get_named_variable_typed_value(shared_id, number_units());
        // "?" stands in if the host returns no name for the id.
        trace(std::string("name=") + (get_name_of_named_variable(shared_id) ? get_name_of_named_variable(shared_id) : "?"));
    }
    // Only "zz_readback" is unregistered at pre-kill; "zz_reader_id" stays.
    if (service == PANEL_SERVICE_PRE_KILL) unregister_var_by_name("zz_readback");
}

ELEMENT_STATIC_IMAGE reader_face = static_image(0x100, {0, 0});
GAUGEHDR gauge_reader = gauge_header("Named Reader", 20, &root<reader_face>, nullptr, reader_service);

}  // namespace

// This module has no init or deinit work of its own.
VK_LINKAGE(module_init_nothing, module_init_nothing, &gauge_reader);

#endif
