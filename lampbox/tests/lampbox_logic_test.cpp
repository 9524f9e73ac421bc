// lampbox's logic against fake host tables, without the host: the hook order of
// module init and deinit, the angle writes and the parameter rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lampbox/lampbox.h"
#include "lampbox/switch_slots.h"

extern "C" VK_EXPORT GAUGESLINKAGE<3> Linkage;

namespace {

struct FakeHost {
    static inline std::vector<std::pair<std::string, uint32_t>> calls;  // ("reg"/"unreg", hook id)
    static inline std::vector<std::pair<uint32_t, double>> writes;      // (offset, value)
    static inline KeyEventHandler handler;
    static inline std::map<std::string, double> named;

    static bool reg(uint32_t id, HostHookCallback, uintptr_t, uintptr_t) { calls.emplace_back("reg", id); return true; }
    static bool unreg(uint32_t id, HostHookCallback, uintptr_t, uintptr_t) { calls.emplace_back("unreg", id); return true; }
    static void set_value(uint32_t offset, double v) { writes.emplace_back(offset, v); }
    static void reg_key(KeyEventHandler h, void*) { handler = h; }
    static void unreg_key(KeyEventHandler h, void*) { if (handler == h) handler = nullptr; }
    static int32_t check(const char* name) {
        auto it = named.find(name);
        return it == named.end() ? -1 : static_cast<int32_t>(std::distance(named.begin(), it));
    }
    static double get(int32_t id, int32_t) { return std::next(named.begin(), id)->second; }
    static int32_t units(const char* name) { return std::string(name) == "number" ? 1 : -1; }
};

class LampboxLogic : public ::testing::Test {
protected:
    void SetUp() override {
        FakeHost::calls.clear();
        FakeHost::writes.clear();
        FakeHost::named.clear();
        panels_table.register_key_event_handler = FakeHost::reg_key;
        panels_table.unregister_key_event_handler = FakeHost::unreg_key;
        panels_table.check_named_variable = FakeHost::check;
        panels_table.get_named_variable_typed_value = FakeHost::get;
        panels_table.get_units_enum = FakeHost::units;
        hooks_table.register_hook = FakeHost::reg;
        hooks_table.unregister_hook = FakeHost::unreg;
        aircraft_table.set_value = FakeHost::set_value;
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) {
            if (e->fnID == HOST_TABLE_PANELS) e->fnptr = &panels_table;
            if (e->fnID == HOST_TABLE_HOOKS) e->fnptr = &hooks_table;
            if (e->fnID == HOST_TABLE_AIRCRAFT) e->fnptr = &aircraft_table;
        }
        Linkage.head.module_init();
    }
    void TearDown() override {
        Linkage.head.module_deinit();
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }
    PANELS panels_table{};
    HOST_HOOKS hooks_table{};
    HOST_AIRCRAFT aircraft_table{};
};

TEST_F(LampboxLogic, HooksAreRegisteredInOrderAndRemovedInReverse) {
    EXPECT_NE(FakeHost::handler, nullptr);
    Linkage.head.module_deinit();
    EXPECT_EQ(FakeHost::handler, nullptr);
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"reg", 2}, {"reg", 3}, {"reg", 0x24}, {"unreg", 0x24}, {"unreg", 3}, {"unreg", 2}};
    EXPECT_EQ(FakeHost::calls, expected);
    Linkage.head.module_init();  // TearDown deinitialises again
}

TEST_F(LampboxLogic, Slot1EventsWriteTheAngleIntoBothInternalValues) {
    struct Case { uint32_t event; uint32_t value; int32_t slot1; double angle; };
    const Case cases[] = {
        {65768, 0, 1, 0.3316027777777778},
        {65772, 7, 0, 0.13962222222222223},
        {0x11001, 5, 5, 0.3316027777777778},
        {0x11001, 0, 0, 0.13962222222222223},
        {0x11001, 0xFFFFFFFFu, -1, 0.3316027777777778},
    };
    for (const Case& c : cases) {
        FakeHost::writes.clear();
        FakeHost::handler(c.event, c.value, nullptr);
        EXPECT_EQ(azs_state[1], c.slot1) << c.event;
        ASSERT_EQ(FakeHost::writes.size(), 2u) << c.event;
        EXPECT_EQ(FakeHost::writes[0].first, 0x295u);
        EXPECT_EQ(FakeHost::writes[1].first, 0x311u);
        EXPECT_DOUBLE_EQ(FakeHost::writes[0].second, c.angle);
        EXPECT_DOUBLE_EQ(FakeHost::writes[1].second, c.angle);
    }
}

TEST_F(LampboxLogic, OtherSlotsStoreTheValueWithoutAngleWrites) {
    struct Case { uint32_t event; uint32_t value; int slot; };
    const Case cases[] = {{0x11000, 1, 0}, {0x11002, 9, 2}, {0x11063, 1, 99}, {0x11063, 0, 99}};
    for (const Case& c : cases) {
        FakeHost::handler(c.event, c.value, nullptr);
        EXPECT_EQ(azs_state[c.slot], static_cast<int32_t>(c.value)) << c.event;
    }
    EXPECT_TRUE(FakeHost::writes.empty());
    // ids next to the slot range change nothing
    int32_t before[AZS_SLOT_COUNT];
    std::copy(std::begin(azs_state), std::end(azs_state), before);
    for (uint32_t id : {0x10FFFu, 0x11064u, 65769u, 0u}) FakeHost::handler(id, 3, nullptr);
    EXPECT_TRUE(std::equal(std::begin(azs_state), std::end(azs_state), before));
    EXPECT_TRUE(FakeHost::writes.empty());
}

TEST_F(LampboxLogic, BusReaderTruncatesTowardZeroAndIgnoresAMissingVariable) {
    read_bus27(0, 0, 0, 0);
    EXPECT_EQ(bus27_level, 0);
    struct Case { double value; int32_t level; };
    const Case cases[] = {{1.0, 1}, {0.9, 0}, {-1.7, -1}, {28.5, 28}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}};
    for (const Case& c : cases) {
        FakeHost::named["bus27"] = c.value;
        read_bus27(0, 0, 0, 0);
        EXPECT_EQ(bus27_level, c.level) << c.value;
    }
    FakeHost::named.erase("bus27");
    read_bus27(0, 0, 0, 0);
    EXPECT_EQ(bus27_level, INT32_MIN);  // kept: a missing variable changes nothing
}

TEST(LampboxParameters, SlotIsTheLeadingNumberOrZero) {
    struct Case { const char* text; uint32_t slot; };
    const Case cases[] = {
        {"7", 7}, {" 42", 42}, {"+3", 3}, {"99", 99}, {"100", 0}, {"150", 0}, {"-5", 0}, {"-0", 0},
        {"", 0}, {nullptr, 0}, {"abc", 0}, {"12abc", 12}, {"5 lamps", 5}, {"0099", 99},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(slot_of_parameters(c.text), c.slot) << (c.text ? c.text : "(null)");
}

}  // namespace
