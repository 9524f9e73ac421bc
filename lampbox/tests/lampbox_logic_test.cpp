// lampbox's logic linked into the test on the in-process host: the hook order of
// module init and deinit, the angle writes and the parameter rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/inprocess_host.h"
#include "lampbox/lampbox.h"
#include "lampbox/switch_slots.h"

// This is the module's exported linkage, which the fixture uses to run module_init and
// module_deinit directly.
extern "C" VK_EXPORT GAUGESLINKAGE<3> Linkage;

namespace {

namespace E = sim_events;

class LampboxLogic : public ::testing::Test {
protected:
    // The host must exist before module_init, because init reads the host's tables and registers
    // with it.
    void SetUp() override {
        host = std::make_unique<vkhost::InProcessHost>(ImportTable);
        Linkage.head.module_init();
    }
    // Deinit runs before the host is reset, so the unregister calls still reach a live host.
    void TearDown() override {
        Linkage.head.module_deinit();
        host.reset();
    }
    // ("reg"/"unreg", hook id) of every hook call the module made
    std::vector<std::pair<std::string, uint32_t>> hook_calls() const {
        // The pairs follow the host's call log in order, so the test compares both the order and
        // the direction of the calls.
        std::vector<std::pair<std::string, uint32_t>> calls;
        for (uint32_t i = 0; i < host->hook_call_count(); ++i)
            calls.emplace_back(host->hook_call(i).registered ? "reg" : "unreg", host->hook_call(i).hook_id);
        return calls;
    }
    std::unique_ptr<vkhost::InProcessHost> host;
};

// After init there is exactly one key handler. Deinit removes it, and the three hooks come back
// out in the reverse of their registration order.
TEST_F(LampboxLogic, HooksAreRegisteredInOrderAndRemovedInReverse) {
    EXPECT_EQ(host->key_handlers_registered(), 1u);
    Linkage.head.module_deinit();
    EXPECT_EQ(host->key_handlers_registered(), 0u);
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"reg", 2}, {"reg", 3}, {"reg", 0x24}, {"unreg", 0x24}, {"unreg", 3}, {"unreg", 2}};
    EXPECT_EQ(hook_calls(), expected);
    // Initialising again balances the deinit that TearDown performs.
    Linkage.head.module_init();  // TearDown deinitialises again
}

// The expected angles follow from the header's formula: 19*3.1415/180 = 0.33160277… and
// 8*3.1415/180 = 0.13962222…. The stock events ignore their values 0 and 7. A raw value of
// 0xFFFFFFFF stores -1, which is non-zero and therefore writes the on angle.
TEST_F(LampboxLogic, Slot1EventsWriteTheAngleIntoBothInternalValues) {
    struct Case { uint32_t event; uint32_t value; int32_t slot1; double angle; };
    const Case cases[] = {
        {E::SWITCH_SLOT1_ON, 0, 1, 0.3316027777777778},
        {E::SWITCH_SLOT1_OFF, 7, 0, 0.13962222222222223},
        {E::SWITCH_SLOT_BASE + 1, 5, 5, 0.3316027777777778},
        {E::SWITCH_SLOT_BASE + 1, 0, 0, 0.13962222222222223},
        {E::SWITCH_SLOT_BASE + 1, 0xFFFFFFFFu, -1, 0.3316027777777778},
    };
    for (const Case& c : cases) {
        // The writes are cleared for each case, so the count of two belongs to that one event.
        host->clear_internal_writes();
        host->send_key_event(c.event, c.value);
        EXPECT_EQ(azs_state[1], c.slot1) << c.event;
        ASSERT_EQ(host->internal_write_count(), 2u) << c.event;
        EXPECT_EQ(host->internal_write(0).offset, 0x295u);
        EXPECT_EQ(host->internal_write(1).offset, 0x311u);
        EXPECT_DOUBLE_EQ(host->internal_write(0).value, c.angle);
        EXPECT_DOUBLE_EQ(host->internal_write(1).value, c.angle);
    }
}

// Slots other than 1 store the raw value and make no aircraft writes.
TEST_F(LampboxLogic, OtherSlotsStoreTheValueWithoutAngleWrites) {
    struct Case { uint32_t event; uint32_t value; int slot; };
    const Case cases[] = {{E::SWITCH_SLOT_BASE + 0, 1, 0},
                          {E::SWITCH_SLOT_BASE + 2, 9, 2},
                          {E::SWITCH_SLOT_BASE + 99, 1, 99},
                          {E::SWITCH_SLOT_BASE + 99, 0, 99}};
    for (const Case& c : cases) {
        host->send_key_event(c.event, c.value);
        EXPECT_EQ(azs_state[c.slot], static_cast<int32_t>(c.value)) << c.event;
    }
    EXPECT_EQ(host->internal_write_count(), 0u);
    // ids next to the slot range change nothing
    int32_t before[AZS_SLOT_COUNT];
    // A snapshot of every slot, used to prove that the ids around the slot range change nothing.
    std::copy(std::begin(azs_state), std::end(azs_state), before);
    for (uint32_t id : {E::SWITCH_SLOT_BASE - 1, E::SWITCH_SLOT_BASE + 100, E::SWITCH_SLOT1_ON + 1, 0u}) {
        host->send_key_event(id, 3);
    }
    EXPECT_TRUE(std::equal(std::begin(azs_state), std::end(azs_state), before));
    EXPECT_EQ(host->internal_write_count(), 0u);
}

// Before "bus27" exists, the reader leaves the 0 that init set.
TEST_F(LampboxLogic, BusReaderTruncatesTowardZeroAndIgnoresAMissingVariable) {
    read_bus27(0, 0, 0, 0);
    EXPECT_EQ(bus27_level, 0);
    struct Case { double value; int32_t level; };
    // These cases truncate toward zero and clamp: 0.9 gives 0, -1.7 gives -1, and ±1e300 give the
    // int32 limits.
    const Case cases[] = {{1.0, 1}, {0.9, 0}, {-1.7, -1}, {28.5, 28}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}};
    for (const Case& c : cases) {
        host->set_named("bus27", c.value);
        read_bus27(0, 0, 0, 0);
        EXPECT_EQ(bus27_level, c.level) << c.value;
    }
    host->forget_named("bus27");
    read_bus27(0, 0, 0, 0);
    EXPECT_EQ(bus27_level, INT32_MIN);  // kept: a missing variable changes nothing
}

// The number is read atoi-style and any result of 100 or more is rejected: "12abc" gives 12,
// "0099" gives 99, "-0" gives 0 and nullptr gives 0.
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
