// Mouse (hit test through nested parents, masks, repeat cadence, cursor,
// tooltips), keyboard hook, key events (queue, order, handlers, world model).
#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"
#include "host/sim_state.h"
#include "host/testbed.h"
#include "host/tests/fixture.h"
#include "host/world/key_table.h"

namespace vkhost {
namespace {

using testing::clear_trace;
using testing::filtered;
using testing::trace;

// Fixture that places the Mouse Areas gauge with parameter "4"; every expected click line ends in
// ":4".
class Mouse : public ::testing::Test {
protected:
    TestBed bed;
    // Declared after `bed`, so `bed` is constructed when place runs; putting this member first
    // would call place on an unconstructed bed.
    GaugeInstance& g = bed.place("zz_testgauges", "Mouse Areas", "4");
    // Keeps only the trace lines of areas A to E and drops everything else the gauge traces.
    std::string clicks() { return filtered(trace(bed.host()), {"A:", "B:", "C:", "D:", "E:"}); }
};

TEST_F(Mouse, ClickGoesToTheFirstChildWhoseMaskHasTheButton) {
    struct Case {
        int x, y;
        uint32_t button;
        const char* expected;  // "" = no area took it
    } cases[] = {
        {5, 5, MOUSE_LEFTSINGLE, "A:20000000:5,5:4 "},
        {5, 5, MOUSE_RIGHTSINGLE, "D:80000000:5,5:4 "},   // A takes left only
        {15, 15, MOUSE_LEFTSINGLE, "D:20000000:15,15:4 "},
        {25, 30, MOUSE_RIGHTSINGLE, "B:80000000:25,30:4 "},  // inside the nested parent
        {45, 45, MOUSE_LEFTSINGLE, ""},                    // nested parent, no child there
        {55, 55, MOUSE_LEFTSINGLE, ""},                    // C takes right only
        {55, 55, MOUSE_RIGHTSINGLE, "C:80000000:55,55:4 "},
        {105, 105, MOUSE_LEFTSINGLE, ""},                  // E lies outside its parent
        {-3, 5, MOUSE_LEFTSINGLE, ""},
    };
    for (const Case& c : cases) {
        clear_trace(bed.host());
        // click answers whether an area took the event, so an empty expectation must go with
        // false.
        EXPECT_EQ(bed.click(g, c.x, c.y, c.button), *c.expected != '\0') << c.x << "," << c.y;
        EXPECT_EQ(clicks(), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(Mouse, HoldingRepeatsNineFramesAfterThePressThenEveryTwoFrames) {
    struct Case {
        int x, y, frames;
        int repeats;
    } cases[] = {
        {25, 25, 8, 0}, {25, 25, 9, 1}, {25, 25, 10, 1}, {25, 25, 11, 2}, {25, 25, 19, 6},
        {5, 5, 30, 0},  // A has no repeat bit
    };
    // The first repeat comes 9 frames after the press, then one every 2 frames. For example, 8
    // frames give 0 repeats, 9 and 10 give 1, 11 gives 2, and 19 gives 1 + (19 - 9) / 2 = 6.
    for (const Case& c : cases) {
        clear_trace(bed.host());
        EXPECT_TRUE(bed.hold(g, c.x, c.y, MOUSE_LEFTSINGLE, c.frames));
        std::string t = clicks();
        std::string area = c.x == 25 ? "B" : "A";
        std::string expected = area + ":20000000:" + std::to_string(c.x) + "," + std::to_string(c.y) + ":4 ";
        // A repeat differs from the press line only in 20200000 against 20000000, and it keeps the
        // press position.
        for (int i = 0; i < c.repeats; ++i) expected += area + ":20200000:25,25:4 ";
        EXPECT_EQ(t, expected) << c.frames << " frames";
    }
    clear_trace(bed.host());
    bed.run_frames(20);  // released: no more repeats
    EXPECT_EQ(clicks(), "");
}

// A scenario's press holds the button until its release: the repeat area repeats
// at the host's cadence in between (first repeat 9 frames after the press).
TEST_F(Mouse, ScenarioPressHoldsUntilRelease) {
    clear_trace(bed.host());
    bed.load_scenario("0.055 press 1 \"Mouse Areas\" 25 25\n1.1 release\n");  // held 19 frames
    bed.run_frames(40);
    std::string expected = "B:20000000:25,25:4 ";
    for (int i = 0; i < 6; ++i) expected += "B:20200000:25,25:4 ";  // as a hold of 19 frames
    EXPECT_EQ(clicks(), expected);
    // Both scenario lines were accepted, so no messages.
    EXPECT_TRUE(bed.messages().empty());
}

TEST_F(Mouse, ClosingTheWindowEndsAHoldAndClosedWindowsTakeNoClicks) {
    // A right press at 25,25 starts a hold in B.
    EXPECT_TRUE(bed.host().mouse_press(g, {25, 25}, MOUSE_RIGHTSINGLE));
    bed.run_frames(5);
    // Closing window 1 ends the hold, and reopening does not resume it, so 20 frames bring no
    // repeats.
    bed.close_window(1);
    clear_trace(bed.host());
    bed.open_window(1);
    bed.run_frames(20);
    EXPECT_EQ(clicks(), "");
    bed.close_window(1);
    // While the window is closed, a left click that A would take is not taken.
    EXPECT_FALSE(bed.click(g, 5, 5));
}

TEST_F(Mouse, CursorComesFromTheChildOrTheInnermostParent) {
    struct Case {
        int x, y;
        int32_t cursor;
    } cases[] = {
        {5, 5, CURSOR_HAND}, {15, 15, CURSOR_UPARROW}, {45, 45, CURSOR_DOWNARROW},
        {55, 55, CURSOR_RIGHTARROW}, {80, 80, CURSOR_NONE},
    };
    // The cursor comes from the child under the point or, failing that, from the innermost parent
    // around it. At 80,80 neither gives one, so the answer is CURSOR_NONE.
    for (const Case& c : cases) EXPECT_EQ(bed.cursor_at(g, c.x, c.y), c.cursor) << c.x << "," << c.y;
}

TEST_F(Mouse, TooltipFormatsTheArgumentsOfItsParent) {
    // Token 101 at 345500 is shown as "345.5 kHz", and 120000 later as "120.0 kHz": the value
    // divided by 1000 with one decimal.
    bed.set_token(101, 345500);
    EXPECT_EQ(bed.tooltip_at(g, 30, 30), "345.5 kHz");
    // numeric callback (user data 4 -> 43), a scaled source, a literal %, and a
    // field that is no number conversion left as it is
    EXPECT_EQ(bed.tooltip_at(g, 80, 10), "43 of 345500.00% %3!s!");
    // Area A has no tooltip, so the answer is an empty string.
    EXPECT_EQ(bed.tooltip_at(g, 5, 5), "");
    bed.set_token(101, 120000);
    EXPECT_EQ(bed.tooltip_at(g, 30, 30), "120.0 kHz");
}

// ---------------------------------------------------------------- key events

TEST(KeyEvents, HandlersGetEveryEventInOrderAndEventsSentByHandlersFollow) {
    TestBed bed;
    GaugeInstance& keys = bed.place("zz_testgauges", "Key Events");
    // One frame runs first, and the trace and key log are cleared after it, so only the click's
    // events are checked.
    bed.run_frames(1);
    clear_trace(bed.host());
    bed.clear_key_events();
    EXPECT_TRUE(bed.click(keys, 5, 5));
    // The click sends one event ("sent"). Each event, including those the handlers send in turn,
    // goes to h1 and then h2 before the next is delivered. The handlers log the id less 0x12000,
    // so 0x12000 shows as 0.
    EXPECT_EQ(filtered(trace(bed.host()), {"sent", "h1:", "h2:"}),
              "sent h1:0:1 h2:0:1 h1:1:5 h2:1:5 h1:2:6 h2:2:6 ");
    // The log holds all three events, ids 0x12000 to 0x12002. The third carries the time of frame
    // 1, the frame run before the click.
    const auto& log = bed.key_events();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].id, 0x12000u);
    EXPECT_EQ(log[1].value, 5u);
    EXPECT_EQ(log[2].id, 0x12002u);
    EXPECT_EQ(log[2].value, 6u);
    EXPECT_DOUBLE_EQ(log[2].time, 1 * vkhost::FRAME_SECONDS);
    EXPECT_EQ(bed.key_events_with_id(0x12001).size(), 1u);
}

TEST(KeyEvents, EventsFromTheSimulatorAreDeliveredAtOnceWhenTheHostIsIdle) {
    TestBed bed;
    bed.place("zz_testgauges", "Key Events");
    clear_trace(bed.host());
    // No frame runs: with the host idle, both handlers get the event inside send_key_event itself,
    // logged as 5 for 0x12005.
    bed.send_key_event(0x12005, 77);
    EXPECT_EQ(filtered(trace(bed.host()), {"h1:", "h2:"}), "h1:5:77 h2:5:77 ");
}

TEST(KeyEvents, WorldModelTunesTheRadiosAndMovesWindows) {
    TestBed bed;
    // The fourth argument puts the probe in window 34, which the window events below close and
    // open.
    bed.place("zz_testgauges", "Lifecycle Probe", "", 34);
    bed.open_window(1);
    struct Case {
        uint32_t id, value, token;
    } tunes[] = {{65708, 0x1050, 24}, {65709, 0x1195, 27}, {65707, 0x2272, 23}, {66442, 0x3000, 870},
                 {66479, 0x03455000, TOKEN_ADF1_FREQUENCY}, {66556, 0x01200000, TOKEN_ADF2_FREQUENCY}};
    // Each of these events sets its token to the value sent, unchanged.
    for (const Case& c : tunes) {
        bed.send_key_event(c.id, c.value);
        EXPECT_EQ(bed.token(c.token), c.value) << c.id;
    }
    // 66052 sets token 11 and 66053 clears it, while each 66240 flips token 369.
    bed.send_key_event(66052, 1);
    EXPECT_EQ(bed.token(11), 1);
    bed.send_key_event(66053, 1);
    EXPECT_EQ(bed.token(11), 0);
    bed.send_key_event(66240, 0);
    EXPECT_EQ(bed.token(369), 1);
    bed.send_key_event(66240, 0);
    EXPECT_EQ(bed.token(369), 0);

    // With a window ident as value, 66508 closes that window, 66507 opens it and 66506 toggles it.
    bed.send_key_event(66508, 34);
    EXPECT_FALSE(bed.window_open(34));
    bed.send_key_event(66507, 34);
    EXPECT_TRUE(bed.window_open(34));
    bed.send_key_event(66506, 34);
    EXPECT_FALSE(bed.window_open(34));
    bed.send_key_event(66506, 34);
    EXPECT_TRUE(bed.window_open(34));
    bed.send_key_event(66507, 21000);  // a window the panel does not define: nothing happens
    EXPECT_FALSE(bed.window_open(21000));
    // Window 1 is untouched by all of this.
    EXPECT_TRUE(bed.window_open(1));
}

TEST(KeyEvents, PanelWindowToggleQueuesAToggleAndAnswersWhetherTheWindowExists) {
    TestBed bed;
    GaugeInstance& existing = bed.place("zz_testgauges", "Window Driver", "7");
    GaugeInstance& missing = bed.place("zz_testgauges", "Window Driver", "8");
    bed.host().window(7);  // made closed
    clear_trace(bed.host());
    // The Window Driver with parameter 7 toggles window 7, which exists, and the toggle is applied
    // right after the click. Parameter 8 names no window, and the module is answered false, as the
    // trace shows.
    EXPECT_TRUE(bed.click(existing, 1, 1));
    EXPECT_TRUE(bed.window_open(7));  // applied right after the input
    EXPECT_TRUE(bed.click(missing, 1, 1));
    EXPECT_EQ(filtered(trace(bed.host()), {"toggle:"}), "toggle:true toggle:false ");
}

TEST(Keyboard, HookLivesFromConnectToPreKillAndGetsKeyData) {
    TestBed bed;
    EXPECT_FALSE(bed.keyboard_hook_installed());
    bed.place("zz_testgauges", "Key Events");
    EXPECT_TRUE(bed.keyboard_hook_installed());
    clear_trace(bed.host());
    // The traced word carries the flags, the scan code and the repeat count. A down of 0x1E with
    // true and 1 gives 201E0001, its up gives C01E0001, and a down of 0x39 with false and 3 gives
    // 00390003.
    bed.key_down(0x1E, true, 1);
    bed.key_up(0x1E);
    bed.key_down(0x39, false, 3);
    EXPECT_EQ(filtered(trace(bed.host()), {"kbd:"}), "kbd:201E0001 kbd:C01E0001 kbd:00390003 ");
    // Closing the window removes the hook, keys then reach nothing, and reopening installs the
    // hook again.
    bed.close_window(1);
    EXPECT_FALSE(bed.keyboard_hook_installed());
    clear_trace(bed.host());
    bed.key_down(0x1E);
    EXPECT_EQ(filtered(trace(bed.host()), {"kbd:"}), "");
    bed.open_window(1);
    EXPECT_TRUE(bed.keyboard_hook_installed());
}

TEST(Keyboard, ScenarioKeysGoThroughTheHostsHooksAndLeaveWithTheModule) {
    auto bed = std::make_unique<TestBed>();
    bed->place("zz_testgauges", "Key Events");
    EXPECT_EQ(bed->host().keyboard_hook_count(), 1u);
    clear_trace(bed->host());
    // 0x2C and 44 are the same scan code, written in hex and in decimal; both keys pass through
    // the host's hooks.
    bed->load_scenario("0.1 keyboard 0x2C down\n0.2 keyboard 44 up\n");
    bed->run_frames(5);
    EXPECT_EQ(filtered(trace(bed->host()), {"kbd:"}), "kbd:002C0001 kbd:C02C0001 ");
    EXPECT_TRUE(bed->messages().empty());
}

TEST(Keyboard, HookHandlesAreDistinctAndRemovingAnUnknownOneFails) {
    TestBed bed;
    Host& host = bed.host();
    const KeyboardHookProc proc = [](uint32_t) {};
    // The same proc installed twice still gets two distinct handles. A null proc gets 0 and is not
    // counted.
    const uintptr_t a = host.install_keyboard_hook(proc);
    const uintptr_t b = host.install_keyboard_hook(proc);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(host.install_keyboard_hook(nullptr), 0u);
    EXPECT_EQ(host.keyboard_hook_count(), 2u);
    EXPECT_TRUE(host.remove_keyboard_hook(a));
    // A handle already removed and the 0 handle are both refused, and the count stays at 1.
    EXPECT_FALSE(host.remove_keyboard_hook(a));
    EXPECT_FALSE(host.remove_keyboard_hook(0));
    EXPECT_EQ(host.keyboard_hook_count(), 1u);
}

}  // namespace
}  // namespace vkhost
