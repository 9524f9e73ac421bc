// The lifecycle every module relies on: install phases across a window, the
// frame, kill, reopening, per-placement copies, window changes asked for inside
// callbacks, and unloading.
#include <gtest/gtest.h>

#include "host/sim_state.h"
#include "host/testbed.h"
#include "host/tests/fixture.h"

namespace vkhost {
namespace {

using testing::clear_trace;
using testing::filtered;
using testing::trace;

// Two hidden windows with idents 2 and 3: probes a and b in window 2, c in window 3. The last
// field of a gauge line is the name that begins the probe's trace lines.
const char* const TWO_WINDOWS =
    "[Window Titles]\n"
    "Window00=Two\n"
    "Window01=Three\n"
    "[Window00]\n"
    "ident=2\n"
    "visible=0\n"
    "gauge00=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, a\n"
    "gauge01=zz_testgauges!Lifecycle Probe, 20, 0, 20, 20, b\n"
    "[Window01]\n"
    "ident=3\n"
    "visible=0\n"
    "gauge00=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, c\n";

// Keeps the probes' own lines, which leaves out the separate "root=" lines the probes also trace.
std::string without_roots(const std::string& text) { return filtered(text, {"a:", "b:", "c:"}); }

TEST(Lifecycle, OpeningAWindowRunsEachPhaseForAllItsGaugesBeforeTheNext) {
    // A temporary root, so the root the probes trace can be compared with a known path.
    TempSimRoot root;
    TestBed bed(TestBedOptions{root.path(), 0});
    bed.place_panel(TWO_WINDOWS);
    EXPECT_TRUE(bed.messages().empty()) << bed.messages().front();
    EXPECT_FALSE(bed.window_open(2));
    clear_trace(bed.host());
    // Every gauge in the window finishes one phase before any gauge starts the next, a then b at
    // each step, from query to 16.
    bed.open_window(2);
    EXPECT_EQ(without_roots(trace(bed.host())),
              "a:query b:query a:2 b:2 a:install b:install a:14 b:14 a:3 b:3 a:4 b:4 a:init b:init a:5 b:5 "
              "a:16 b:16 ");
    // post-install's extra data is the module handle, which names the module file
    // and through it the simulator root
    EXPECT_EQ(filtered(trace(bed.host()), {"root="}), "root=" + root.path() + " root=" + root.path() + " ");
}

TEST(Lifecycle, FrameRunsHooksServicesAndUpdatesInWindowThenPlacementOrder) {
    TestBed bed;
    bed.place_panel(TWO_WINDOWS);
    bed.open_window(3);
    bed.open_window(2);  // window order is the panel's, not the opening order
    bed.set_named("zz_trace_hooks", 1);
    clear_trace(bed.host());
    bed.run_frames(1);
    // Within one frame the order is hook 2, phase 6 for every placement, hook 3, the updates,
    // phase 7, then hook 36. c, in window 3, comes after a and b although window 3 was opened
    // first.
    EXPECT_EQ(filtered(trace(bed.host()), {"a:", "b:", "c:", "hook"}),
              "hook2 a:6 b:6 c:6 hook3 a:update b:update c:update a:7 b:7 c:7 hook36 ");
}

TEST(Lifecycle, ClosingKillsPhaseByPhaseAndReopeningInstallsAgainWhileModuleStateLives) {
    TestBed bed;
    bed.place_panel(TWO_WINDOWS);
    bed.open_window(2);
    bed.run_frames(2);
    clear_trace(bed.host());
    bed.close_window(2);
    // Closing runs phases 12, 15, kill and 13, each across a and b before the next.
    EXPECT_EQ(without_roots(trace(bed.host())), "a:12 b:12 a:15 b:15 a:kill b:kill a:13 b:13 ");
    clear_trace(bed.host());
    bed.run_frames(3);  // closed windows get no services
    EXPECT_EQ(without_roots(trace(bed.host())), "");
    // Toggling reopens window 2. The install phases run again, but module init does not.
    bed.toggle_window(2);
    EXPECT_TRUE(bed.window_open(2));
    EXPECT_EQ(filtered(trace(bed.host()), {"a:query", "a:14", "a:3"}), "a:query a:14 a:3 ");
    EXPECT_EQ(filtered(trace(bed.host()), {"init"}), "");  // module init ran once, at load
}

TEST(Lifecycle, EachPlacementHasItsOwnHeaderElementsUserDataAndParameters) {
    TestBed bed;
    GaugeInstance& one = bed.place("zz_testgauges", "Lifecycle Probe", "1");
    GaugeInstance& two = bed.place("zz_testgauges", "Lifecycle Probe", "2");
    bed.run_frames(1);
    EXPECT_NE(bed.header(one), bed.header(two));
    EXPECT_STREQ(bed.header(one)->parameters, "1");
    EXPECT_STREQ(bed.header(two)->parameters, "2");
    EXPECT_EQ(bed.header(one)->user_data, 1u);
    EXPECT_EQ(bed.header(two)->user_data, 2u);
    // element(instance, i) follows the instance's own copied element list; index 2 is past its end
    // and gives null.
    ELEMENT_HEADER* hand_one = bed.element(one, 1);
    ELEMENT_HEADER* hand_two = bed.element(two, 1);
    ASSERT_NE(hand_one, nullptr);
    EXPECT_NE(hand_one, hand_two);
    // The copies' values differ, 1.0 and 2.0, as their user data does.
    EXPECT_EQ(hand_one->state.value_x, 1.0);
    EXPECT_EQ(hand_two->state.value_x, 2.0);
    // copies are wired to their own instance
    EXPECT_EQ(hand_one->gauge_header, bed.header(one));
    EXPECT_EQ(hand_one->previous_element, bed.element(one, 0));
    EXPECT_EQ(*bed.header(one)->elements_list, bed.element(one, 0));
    EXPECT_EQ(bed.element(one, 0)->next_element[0], hand_one);
    // the module's own declaration is never touched
    const ELEMENT_HEADER* declared = (*one.prototype->elements_list)->next_element[0];
    EXPECT_EQ(declared->state.updates, 0u);
    EXPECT_EQ(declared->gauge_header, nullptr);
    EXPECT_EQ(one.prototype->user_data, 0u);
    EXPECT_EQ(bed.element(one, 2), nullptr);
}

TEST(Lifecycle, OccurrencePicksAmongGaugesOfTheSameNameInLinkageOrder) {
    TestBed bed;
    // The last argument picks the nth gauge of that name in the module's linkage order: 0 gives
    // the 20 mm one and 1 the 21 mm one. 2 is beyond the two there are, so place throws.
    EXPECT_EQ(bed.header(bed.place("zz_testgauges", "Lifecycle Probe", "", 1, 0))->size_x_mm, 20u);
    EXPECT_EQ(bed.header(bed.place("zz_testgauges", "Lifecycle Probe", "", 1, 1))->size_x_mm, 21u);
    EXPECT_THROW(bed.place("zz_testgauges", "Lifecycle Probe", "", 1, 2), std::runtime_error);
    EXPECT_THROW(bed.place("zz_testgauges", "No Such Gauge"), std::runtime_error);
    EXPECT_THROW(bed.place("zz_no_such_module", "A"), std::runtime_error);
}

TEST(Lifecycle, WindowChangesFromCallbacksWaitUntilTheFrameEnds) {
    TestBed bed;
    bed.place_panel(
        "[Window00]\nident=5\n"
        "gauge00=zz_testgauges!Window Driver, 0, 0, 20, 10, 5\n"
        "gauge01=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, p\n"
        "[Window01]\nident=6\nvisible=0\n"
        "gauge00=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, q\n");
    bed.run_frames(1);
    // Setting zz_drive makes the driver act in the next frame.
    bed.set_named("zz_drive", 1);
    clear_trace(bed.host());
    bed.run_frames(1);
    // the driver closes its own window in post-update; the probe after it still
    // gets its post-update in that frame, then the window closes, then 6 opens
    EXPECT_EQ(filtered(trace(bed.host()), {"drv:", "p:", "q:2", "q:16"}),
              "drv:6 p:6 p:update drv:7 p:7 drv:12 p:12 drv:15 p:15 p:kill drv:13 p:13 q:2 q:16 ");
    EXPECT_FALSE(bed.window_open(5));
    EXPECT_TRUE(bed.window_open(6));
    // The close goes out as key event 66508 with ident 5, stamped with the time of the second
    // frame run.
    auto closes = bed.key_events_with_id(66508);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].value, 5u);
    EXPECT_DOUBLE_EQ(closes[0].time, 2 * vkhost::FRAME_SECONDS);
}

TEST(Lifecycle, CloseAndReopenInOneFrameKillsAndInstallsAgain) {
    TestBed bed;
    bed.place("zz_testgauges", "Lifecycle Probe", "p", 9);
    clear_trace(bed.host());
    // queued as a module queues them (IniPanel sends such pairs every frame)
    bed.host().queue_key_event(66508, 9);
    bed.host().queue_key_event(66507, 9);
    // Queued events wait for the frame, so nothing is traced yet.
    EXPECT_EQ(trace(bed.host()), "");
    bed.run_frames(1);
    EXPECT_TRUE(bed.window_open(9));
    // In the frame, phases 6 and 7 run, then the close's 12 and the reopen's 2, and window 9 ends
    // open.
    EXPECT_EQ(filtered(trace(bed.host()), {"p:6", "p:7", "p:12", "p:2"}), "p:6 p:7 p:12 p:2 ");
}

TEST(Lifecycle, UnloadingGivesTheNextTestBedFreshModuleState) {
    {
        TestBed first;
        first.place("zz_testgauges", "Lifecycle Probe", "old");
        first.run_frames(3);
        // The first bed's probe traced frames under the name "old".
        EXPECT_NE(trace(first.host()).find("old:6"), std::string::npos);
    }
    TestBed second;
    second.place("zz_testgauges", "Lifecycle Probe", "new");
    std::string t = trace(second.host());
    // The second bed's trace starts with init, so the module ran its init again and nothing of
    // "old" remains.
    EXPECT_EQ(t.rfind("init ", 0), 0u) << t;
    EXPECT_EQ(t.find("old:"), std::string::npos);
}

TEST(Lifecycle, GaugeWithoutCallbackOrMouseListStillUpdatesAndTakesNoClicks) {
    TestBed bed;
    GaugeInstance& g = bed.place("zz_testgauges", "No Callbacks");
    bed.run_frames(1);
    // Element 1 still updates, to angle 42, although the gauge has no callback.
    EXPECT_EQ(bed.element(g, 1)->state.angle, 42.0);
    EXPECT_FALSE(bed.click(g, 1, 1));
    EXPECT_EQ(bed.tooltip_at(g, 1, 1), "");
    EXPECT_EQ(bed.cursor_at(g, 1, 1), CURSOR_NONE);
}

}  // namespace
}  // namespace vkhost
