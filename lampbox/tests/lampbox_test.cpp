// lampbox through the test bed: the real module, the host's key-event path,
// the frame hook that reads "bus27" and the internal aircraft values.
#include <gtest/gtest.h>

#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"

namespace {

namespace E = sim_events;

// These are the slot-1 angles from the header's formula, with pi taken as 3.1415.
constexpr double ON_ANGLE = 0.3316027777777778;
constexpr double OFF_ANGLE = 0.13962222222222223;

// These read the image state of elements 1 and 2 of an LSL_AZS placement through the test bed.
int switch_image(vkhost::TestBed& bed, vkhost::GaugeInstance& g) { return bed.element(g, 1)->state.image; }
int lit_image(vkhost::TestBed& bed, vkhost::GaugeInstance& g) { return bed.element(g, 2)->state.image; }

TEST(Lampbox, ClickSendsTheSlotEventAndTheDeliveredValueMovesTheSwitch) {
    vkhost::TestBed bed;
    auto& azs = bed.place("lampbox", "LSL_AZS", "7");
    // One frame is run first so the images hold computed values before they are checked.
    bed.run_frames(1);
    EXPECT_EQ(switch_image(bed, azs), 0);
    EXPECT_EQ(lit_image(bed, azs), 0);

    ASSERT_TRUE(bed.click(azs, 8, 17));
    // The frame lets the host deliver the queued event, and the images only change after that,
    // once the delivered value is stored.
    bed.run_frames(1);
    auto events = bed.key_events_with_id(E::SWITCH_SLOT_BASE + 7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 1u);
    EXPECT_EQ(switch_image(bed, azs), 2);
    EXPECT_EQ(lit_image(bed, azs), 2);

    // A right click sends the opposite of the current state, here 0, exactly as a left click
    // would.
    ASSERT_TRUE(bed.click(azs, 8, 17, MOUSE_RIGHTSINGLE));  // right acts like left
    bed.run_frames(1);
    events = bed.key_events_with_id(E::SWITCH_SLOT_BASE + 7);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].value, 0u);
    EXPECT_EQ(switch_image(bed, azs), 0);
    // The point (20, 17) lies outside the 16 x 34 switch, so the click is not handled.
    EXPECT_FALSE(bed.click(azs, 20, 17));  // outside the 16 x 34 switch
}

// Each case uses a fresh bed so that key_events holds only this click. The chosen slot appears
// both in the event id and in the header's user_data; "-3" and "abc" fall back to slot 0, and " 12
// main" selects 12.
TEST(Lampbox, ParametersSelectTheSlot) {
    struct Case { const char* parameters; uint32_t slot; };
    const Case cases[] = {{"7", 7}, {"150", 0}, {"", 0}, {"99", 99}, {"abc", 0}, {"-3", 0}, {" 12 main", 12}};
    for (const Case& c : cases) {
        vkhost::TestBed bed;
        auto& azs = bed.place("lampbox", "LSL_AZS", c.parameters);
        bed.run_frames(1);
        ASSERT_TRUE(bed.click(azs, 2, 2));
        ASSERT_EQ(bed.key_events().size(), 1u) << c.parameters;
        EXPECT_EQ(bed.key_events()[0].id, E::SWITCH_SLOT_BASE + c.slot) << c.parameters;
        EXPECT_EQ(bed.header(azs)->user_data, c.slot) << c.parameters;
    }
}

// Placements of the same slot share azs_state[7], so an event from any source moves both, while
// slot 8 stays off.
TEST(Lampbox, EveryPlacementOfASlotFollowsEventsFromAnySource) {
    vkhost::TestBed bed;
    auto& first = bed.place("lampbox", "LSL_AZS", "7");
    auto& second = bed.place("lampbox", "LSL_AZS", "7");
    auto& other = bed.place("lampbox", "LSL_AZS", "8");
    bed.send_key_event(E::SWITCH_SLOT_BASE + 7, 1);
    bed.run_frames(1);
    EXPECT_EQ(switch_image(bed, first), 2);
    EXPECT_EQ(switch_image(bed, second), 2);
    EXPECT_EQ(switch_image(bed, other), 0);
    // a click on the second asks for "off" because the slot is on
    ASSERT_TRUE(bed.click(second, 8, 17));
    bed.run_frames(1);
    EXPECT_EQ(bed.key_events_with_id(E::SWITCH_SLOT_BASE + 7).back().value, 0u);
    EXPECT_EQ(switch_image(bed, first), 0);
}

// All the cases run in one bed and in sequence, so each one starts from the state the previous
// case left.
TEST(Lampbox, Slot1EventsWriteTheAngle) {
    struct Case { uint32_t id; uint32_t value; int image; double angle; };
    const Case cases[] = {
        {E::SWITCH_SLOT1_ON, 0, 2, ON_ANGLE},        // stock "on" event
        {E::SWITCH_SLOT1_OFF, 1, 0, OFF_ANGLE},      // stock "off" event
        {E::SWITCH_SLOT_BASE + 1, 5, 2, ON_ANGLE},   // any non-zero value is on
        {E::SWITCH_SLOT_BASE + 1, 0, 0, OFF_ANGLE},
    };
    vkhost::TestBed bed;
    auto& azs = bed.place("lampbox", "LSL_AZS", "1");
    for (const Case& c : cases) {
        bed.send_key_event(c.id, c.value);
        bed.run_frames(1);
        EXPECT_EQ(switch_image(bed, azs), c.image) << c.id << " " << c.value;
        EXPECT_DOUBLE_EQ(bed.internal_value(0x295), c.angle) << c.id << " " << c.value;
        EXPECT_DOUBLE_EQ(bed.internal_value(0x311), c.angle) << c.id << " " << c.value;
    }
}

// Events for slots 0, 2 and 99 must leave the angle from the earlier slot-1 "on" event in place.
TEST(Lampbox, OtherSlotsLeaveTheAngleAlone) {
    vkhost::TestBed bed;
    bed.place("lampbox", "LSL_lamps");
    bed.send_key_event(E::SWITCH_SLOT1_ON, 0);
    bed.run_frames(1);
    for (uint32_t id : {E::SWITCH_SLOT_BASE + 0, E::SWITCH_SLOT_BASE + 2, E::SWITCH_SLOT_BASE + 99}) {
        bed.send_key_event(id, 0);
    }
    bed.run_frames(1);
    EXPECT_DOUBLE_EQ(bed.internal_value(0x295), ON_ANGLE);
}

// Element image 1 means lit. The bus level is truncated before it is tested, so 0.6 is unpowered
// while -1 is powered. Without a published variable, the level stays at the 0 set by init.
TEST(Lampbox, LampsLightWithSlot1OffOnAPoweredBus) {
    struct Case { bool bus_exists; double bus27; uint32_t slot1; int image; };
    const Case cases[] = {
        {true, 1, 0, 1},
        {true, 0, 0, 0},     // unpowered bus: dark even with slot 1 off
        {true, 1, 1, 0},     // slot 1 on: dark
        {true, 0.6, 0, 0},   // truncated toward zero: not powered
        {true, -1, 0, 1},    // any non-zero level is powered
        {false, 0, 0, 0},    // nothing published
    };
    for (const Case& c : cases) {
        vkhost::TestBed bed;
        auto& lamps = bed.place("lampbox", "LSL_lamps");
        if (c.bus_exists) bed.set_named("bus27", c.bus27);
        bed.send_key_event(E::SWITCH_SLOT_BASE + 1, c.slot1);
        bed.run_frames(2);
        EXPECT_EQ(bed.element(lamps, 1)->state.image, c.image) << c.bus27 << " " << c.slot1;
        EXPECT_EQ(bed.element(lamps, 2)->state.image, c.image) << c.bus27 << " " << c.slot1;
    }
}

// Slot 1 stays off from init, so the bus level alone decides the lamp, and the test shows it is
// re-read on every frame.
TEST(Lampbox, BusLevelFollowsThePublishedVariableEveryFrame) {
    vkhost::TestBed bed;
    auto& lamps = bed.place("lampbox", "LSL_lamps");
    const double levels[] = {1, 0, 1};
    for (double level : levels) {
        bed.set_named("bus27", level);
        bed.run_frames(1);
        EXPECT_EQ(bed.element(lamps, 1)->state.image, level != 0 ? 1 : 0) << level;
    }
}

}  // namespace
