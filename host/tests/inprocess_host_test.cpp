// The in-process host as module code sees it through its ImportTable: the tables
// it plugs in and takes out, the strict units, the hooks and handlers, and that a
// frame of module calls allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gauge_core/module.h"
#include "host/inprocess_host.h"
#include "tools/bench/allocation_counter.h"

extern "C" {
// The module's import table, which the host fills: each entry pairs a table id with a pointer, and
// the zero-id entry ends the list. SIM_STATE is listed although the host does not serve it, so the
// first test can check that it stays empty. That test also walks up to the zero-id entry to check
// that every pointer is null again.
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_HOOKS, nullptr},
    {HOST_TABLE_SIM_STATE, nullptr},
    {HOST_TABLE_AIRCRAFT, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {0, nullptr},
};
}

namespace {

using vkhost::InProcessHost;

// Typed views of two served tables, read through host_table; the first test expects both non-null
// while a host exists.
HOST_HOOKS* hooks() { return static_cast<HOST_HOOKS*>(host_table(HOST_TABLE_HOOKS)); }
HOST_AIRCRAFT* aircraft() { return static_cast<HOST_AIRCRAFT*>(host_table(HOST_TABLE_AIRCRAFT)); }

// Shared by the hook and the key handler, so one test can check the order in which both kinds of
// call arrive. The test that reads it clears it first.
std::vector<std::string> hook_log;
// Logs the first and third arguments. In the hooks test, the frame hook registered with 7 logs
// "hook 3 7", so the registration's value comes back in `a`.
void frame_hook(uintptr_t id, uintptr_t, uintptr_t a, uintptr_t) {
    hook_log.push_back("hook " + std::to_string(id) + " " + std::to_string(a));
}
// `user` is the pointer given at registration, read back as a C string ("lamp" in the hooks test).
void key_handler(uint32_t id, uint32_t value, void* user) {
    hook_log.push_back("key " + std::to_string(id) + "=" + std::to_string(value) + " " + static_cast<const char*>(user));
}

// Construction plugs the served tables into ImportTable, and destruction at the end of the inner
// scope takes every one of them out again.
TEST(InProcessHost, PlugsItsTablesInAndTakesThemOutAgain) {
    {
        auto host = std::make_unique<InProcessHost>(ImportTable);
        EXPECT_NE(panels(), nullptr);
        EXPECT_NE(platform(), nullptr);
        EXPECT_NE(hooks(), nullptr);
        EXPECT_NE(aircraft(), nullptr);
        EXPECT_EQ(host_table(HOST_TABLE_SIM_STATE), nullptr);  // a table it does not serve stays empty
    }
    // Walks to the zero-id terminator; with the host gone, each pointer must be null again.
    for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) EXPECT_EQ(e->fnptr, nullptr) << e->fnID;
    trigger_key_event(65708, 1);  // the module is back to running without a host
    // With no host, a named-variable lookup answers -1, the same answer an unknown name gets while
    // a host exists.
    EXPECT_EQ(check_named_variable("x"), -1);
}

// A named variable reads and writes only in the "number" unit. A read in another unit gives 0.0,
// and a write in another unit is dropped and left out of the write log.
TEST(InProcessHost, NamedVariablesPassOnlyInNumberUnits) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    const int32_t number = get_units_enum("number");
    const int32_t degree = get_units_enum("degree");
    ASSERT_GE(number, 0);
    ASSERT_GE(degree, 0);
    host->set_named("bus27", 27.5);
    // The variable made from the host side is the first one, so it gets id 0 and the next new name
    // gets 1.
    const int32_t bus = check_named_variable("bus27");
    ASSERT_EQ(bus, 0);
    EXPECT_EQ(get_named_variable_typed_value(bus, number), 27.5);
    EXPECT_EQ(get_named_variable_typed_value(bus, degree), 0.0);
    set_named_variable_typed_value(bus, 1.0, degree);  // not written, not logged
    EXPECT_EQ(host->named("bus27"), 27.5);
    const int32_t made = register_named_variable("made");
    EXPECT_EQ(made, 1);
    // Registering a name that already exists answers its existing id rather than making a second
    // variable.
    EXPECT_EQ(register_named_variable("bus27"), bus);
    set_named_variable_typed_value(made, 3.0, number);
    EXPECT_EQ(host->named("made"), 3.0);
    // Only the number-unit write to "made" was logged; the degree write to bus27 left no entry, so
    // the count is 1.
    ASSERT_EQ(host->named_write_count(), 1u);
    EXPECT_EQ(host->named_write(0).id, made);
    EXPECT_EQ(host->named_write(0).value, 3.0);
    EXPECT_EQ(host->named_registrations(), 2u);
    EXPECT_STREQ(get_name_of_named_variable(made), "made");
    // A forgotten variable is unknown and its id is not given again.
    host->forget_named("bus27");
    EXPECT_EQ(check_named_variable("bus27"), -1);
    EXPECT_EQ(get_named_variable_typed_value(bus, number), 0.0);
    // After bus27 is forgotten, registering it again gets the next fresh id, 2, not its old id 0.
    EXPECT_EQ(register_named_variable("bus27"), 2);
    // Ids it never gave and names too long for it are refused.
    for (int32_t id : {-1, 3, 1000}) EXPECT_EQ(get_named_variable_typed_value(id, number), 0.0) << id;
    // A name of exactly NAME_SIZE characters is refused with -1.
    EXPECT_EQ(register_named_variable(std::string(InProcessHost::NAME_SIZE, 'n').c_str()), -1);
}

// An aircraft variable is kept under its number, its index and the unit it was set in. A read must
// give the same index and a matching unit.
TEST(InProcessHost, AircraftVariablesAnswerInTheirOwnUnitsOnly) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    host->set_aircraft_var(486, 1, "radian", -0.5);
    // Set in "radian" and read in "radians": the two spellings are taken as the same unit.
    EXPECT_EQ(aircraft_varget(486, get_units_enum("radians"), 1), -0.5);
    // A mismatched unit answers the WRONG_UNITS marker, whereas an unset index (next line) answers
    // 0.0.
    EXPECT_EQ(aircraft_varget(486, get_units_enum("degree"), 1), InProcessHost::WRONG_UNITS);
    EXPECT_EQ(aircraft_varget(486, get_units_enum("radian"), 2), 0.0);  // another index: not set
    // Writes through the aircraft table go to offsets in an internal record and are logged in
    // order, including the write that lands beyond the record.
    aircraft()->set_value(0x295, 0.25);
    aircraft()->set_value(0x10000, 1.0);  // beyond the record: logged, not kept
    EXPECT_EQ(aircraft()->get_value(0x295), 0.25);
    EXPECT_EQ(host->internal_value(0x10000), 0.0);
    // Both writes are logged, and the one beyond the record is the second.
    ASSERT_EQ(host->internal_write_count(), 2u);
    EXPECT_EQ(host->internal_write(1).offset, 0x10000u);
}

TEST(InProcessHost, HooksAndHandlersAreLoggedAndCalled) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    hook_log.clear();
    // Static, so the pointer handed to the handler stays valid for the rest of the test.
    static char who[] = "lamp";
    // Two registrations under different hook ids with values 7 and 8. run_hooks(HOOK_FRAME) calls
    // only the first, so no entry with 8 shows up.
    EXPECT_TRUE(hooks()->register_hook(HOOK_FRAME, frame_hook, 7, 0));
    EXPECT_TRUE(hooks()->register_hook(HOOK_FRAME_END, frame_hook, 8, 0));
    register_key_event_handler(key_handler, who);
    host->set_frame(41);
    host->run_hooks(HOOK_FRAME);
    host->send_key_event(0x11001, 5);
    // The hook is logged before the key event. The key id 0x11001 appears as 69633, its decimal
    // form.
    EXPECT_EQ(hook_log, (std::vector<std::string>{"hook 3 7", "key 69633=5 lamp"}));
    // Unregistering matches on the hook id and the function, not on the value 7 given at
    // registration. A second try finds nothing and answers false.
    EXPECT_TRUE(hooks()->unregister_hook(HOOK_FRAME, frame_hook, 0, 0));
    EXPECT_FALSE(hooks()->unregister_hook(HOOK_FRAME, frame_hook, 0, 0));
    unregister_key_event_handler(key_handler, who);
    // The HOOK_FRAME_END hook is still registered, and the key handler is gone.
    EXPECT_EQ(host->hooks_registered(), 1u);
    EXPECT_EQ(host->key_handlers_registered(), 0u);
    // Four calls are logged: two registrations, then two unregistrations. Entry 1 is the
    // HOOK_FRAME_END registration, and entry 3, the failed second unregistration, is logged as
    // well.
    ASSERT_EQ(host->hook_call_count(), 4u);
    EXPECT_TRUE(host->hook_call(1).registered);
    EXPECT_EQ(host->hook_call(1).hook_id, HOOK_FRAME_END);
    EXPECT_FALSE(host->hook_call(3).registered);
}

TEST(InProcessHost, ModuleFileNameIsToldForItsHandleAndCut) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    char buffer[16];
    EXPECT_EQ(platform()->module_file_name(1, buffer, sizeof buffer), 0u);  // nothing set
    // A path set for handle 0x5A answers only that handle; handle 1 still gets 0.
    host->set_module_path("/sim/gauges/m.so", 0x5A);
    EXPECT_EQ(platform()->module_file_name(1, buffer, sizeof buffer), 0u);
    // The 16-character path must fit a 16-byte buffer, so 15 characters are copied plus the
    // terminator, and the answer is the 15 copied.
    EXPECT_EQ(platform()->module_file_name(0x5A, buffer, sizeof buffer), 15u);
    EXPECT_STREQ(buffer, "/sim/gauges/m.s");
    host->set_module_path("/sim/gauges/m.so");  // any handle
    char big[64];
    // Set without a handle, the path answers any handle, and with room all 16 characters come
    // back.
    EXPECT_EQ(platform()->module_file_name(3, big, sizeof big), 16u);
    EXPECT_STREQ(big, "/sim/gauges/m.so");
    // The test sets no program path, and the answer is 0.
    EXPECT_EQ(platform()->host_program_path(big, sizeof big), 0u);
}

TEST(InProcessHost, ClockAndPublishedVariables) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    // advance_clock moves the frame on by one, so variable 1 goes from 17 to 18.
    host->set_frame(17);
    host->advance_clock();
    EXPECT_EQ(host->get(1), 18.0);
    EXPECT_EQ(host->get(5), 1.0);
    EXPECT_EQ(host->get(557), 1.0);
    // While paused, variable 557 still reads 1.0 and the frame count still advances, to 19.
    host->set_paused(true);
    host->advance_clock();
    EXPECT_EQ(host->get(557), 1.0);
    EXPECT_EQ(host->get(1), 19.0);
    // Static, so the address handed to register_var_by_name stays valid for the rest of the test.
    static double needle = 12.5;
    register_var_by_name(&needle, TYPE_FLOAT64, "NEEDLE");
    double read = 0;
    EXPECT_TRUE(panels()->read_var_by_name("NEEDLE", &read));
    EXPECT_EQ(read, 12.5);
    unregister_var_by_name("NEEDLE");
    EXPECT_FALSE(panels()->read_var_by_name("NEEDLE", &read));
    // Publishing and withdrawing each leave an entry, the first marked added and the second not.
    ASSERT_EQ(host->publication_count(), 2u);
    EXPECT_TRUE(host->publication(0).added);
    EXPECT_FALSE(host->publication(1).added);
}

// Every kind of call a module makes in a frame is repeated 200 times between two readings of the
// allocation counter, and the difference must be zero.
TEST(InProcessHost, ModuleCallsAllocateNothingAfterConstruction) {
    auto host = std::make_unique<InProcessHost>(ImportTable);
    host->set_module_path("/sim/gauges/m.so");
    static double published_value = 0;
    const uint64_t before = vkbench::allocations();
    for (int frame = 0; frame < 200; ++frame) {
        host->advance_clock();
        MODULE_VAR v = token(1);
        token_value(&v);
        trigger_key_event(65708, static_cast<uint32_t>(frame));
        // The same name every frame, so only the first frame's registration makes a variable;
        // later ones answer its id.
        const int32_t id = register_named_variable("frame");
        set_named_variable_typed_value(id, frame, get_units_enum("number"));
        register_var_by_name(&published_value, TYPE_FLOAT64, "PUB");
        unregister_var_by_name("PUB");
        aircraft()->set_value(0x295, frame);
        hooks()->register_hook(HOOK_FRAME, frame_hook, 0, 0);
        hooks()->unregister_hook(HOOK_FRAME, frame_hook, 0, 0);
        char path[64];
        // Handle 0 is answered because the path was set for any handle.
        platform()->module_file_name(0, path, sizeof path);
    }
    EXPECT_EQ(vkbench::allocations() - before, 0u);
    // The trigger of each of the 200 frames is counted, and the last one carries 199, the final
    // loop index.
    EXPECT_EQ(host->count_events(65708), 200u);
    EXPECT_EQ(host->last_value(65708), 199);
}

}  // namespace
