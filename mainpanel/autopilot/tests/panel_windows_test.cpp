// IniPanel and the window hot spots on the test bed: the start-up window
// sequence, the "bus27" publication and lampbox following it, and the events of
// the five hot spots. A direct-call case covers a host that gives out no id.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/inprocess_host.h"
#include "host/testbed.h"
#include "mainpanel/gauge_table.h"

namespace {

namespace T = sim_tokens;

// The three window event ids that window_events keeps; every other key event the bed records is
// dropped before comparison.
constexpr uint32_t WINDOW_TOGGLE = sim_events::PANEL_WINDOW_TOGGLE;
constexpr uint32_t WINDOW_OPEN = sim_events::PANEL_WINDOW_OPEN;
constexpr uint32_t WINDOW_CLOSE = sim_events::PANEL_WINDOW_CLOSE;
constexpr uint32_t SYSTEMS_WINDOW = 10;

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

// Collects the (id, value) pairs of the window events in the order the bed recorded them, so the
// equality checks compare both order and values.
Events window_events(const vkhost::TestBed& bed) {
    Events out;
    for (const auto& k : bed.key_events()) {
        if (k.id == WINDOW_TOGGLE || k.id == WINDOW_OPEN || k.id == WINDOW_CLOSE) out.emplace_back(k.id, k.value);
    }
    return out;
}

// The sequence one post-update sends while the start-up runs: fourteen events, closing window 1
// early and reopening it last, and ending with windows 21000, 32, 33, 34, 36 and 37 closed.
const Events START_UP_EVENTS = {
    {WINDOW_OPEN, 21000}, {WINDOW_CLOSE, 21000}, {WINDOW_CLOSE, 1},  {WINDOW_OPEN, 34},  {WINDOW_OPEN, 36},
    {WINDOW_CLOSE, 36},   {WINDOW_OPEN, 37},     {WINDOW_CLOSE, 37}, {WINDOW_OPEN, 32},  {WINDOW_CLOSE, 32},
    {WINDOW_OPEN, 33},    {WINDOW_CLOSE, 33},    {WINDOW_CLOSE, 34}, {WINDOW_OPEN, 1},
};

// The cockpit's windows, each with one gauge, and IniPanel in the systems window.
struct Cockpit {
    vkhost::TestBed bed;
    vkhost::GaugeInstance* ini = nullptr;
    // A GauSound_key goes into each window the sequence touches, so the host knows every one;
    // without a gauge in it, a window change is ignored (see
    // WindowsThePanelDoesNotDefineAreIgnoredAndTraced).
    Cockpit() {
        bed.place("mainpanel", "NAVGAU_System", "", SYSTEMS_WINDOW);
        ini = &bed.place("mainpanel", "IniPanel", "", SYSTEMS_WINDOW);
        for (uint32_t ident : {1u, 21000u, 32u, 33u, 34u, 36u, 37u}) bed.place("mainpanel", "GauSound_key", "", ident);
    }
    // set_token chains; generators are held at 0 and the bus voltage at 1, so only the battery
    // master decides the DC state between steps.
    void set_dc_power(bool on) { bed.set_token(T::BATTERY_MASTER, on ? 1 : 0).set_token(T::GENERATORS_ONLINE, 0).set_token(T::BUS_VOLTAGE, 1); }
};

// Events are cleared before each frame, so each update is checked on its own: updates 1 to 18 each
// repeat the whole sequence, and 19 and 20 send nothing.
TEST(IniPanel, RunsTheWindowSequenceOnTheFirst18PostUpdatesOnly) {
    Cockpit c;
    for (int update = 1; update <= 20; ++update) {
        c.bed.clear_key_events();
        c.bed.run_frames(1);
        const Events expected = update <= 18 ? START_UP_EVENTS : Events{};
        EXPECT_EQ(window_events(c.bed), expected) << "post-update " << update;
    }
    EXPECT_TRUE(c.bed.window_open(1));
    EXPECT_TRUE(c.bed.window_open(SYSTEMS_WINDOW));
    for (uint32_t ident : {21000u, 32u, 33u, 34u, 36u, 37u}) EXPECT_FALSE(c.bed.window_open(ident)) << ident;
}

// After 25 frames the sequence is over; closing and reopening its window reinstalls IniPanel, and
// the 20 further frames stay silent, so the count of updates is not reset by the reinstall.
TEST(IniPanel, ReopeningItsWindowDoesNotRestartTheSequence) {
    Cockpit c;
    c.bed.run_frames(25);
    c.bed.close_window(SYSTEMS_WINDOW);
    c.bed.open_window(SYSTEMS_WINDOW);
    c.bed.clear_key_events();
    c.bed.run_frames(20);
    EXPECT_TRUE(window_events(c.bed).empty());
}

// Cumulative counts run 18, 19, 20, 37, 38, 57, so publications fall on the 19th, 38th and 57th
// updates; each one carries whatever DC state was set before it.
TEST(IniPanel, PublishesTheBusOnEvery19thPostUpdate) {
    Cockpit c;
    c.set_dc_power(true);
    ASSERT_TRUE(c.bed.has_named("bus27")) << "made at install";
    // (post-updates run, bus state set before them, value expected after)
    struct Step {
        int frames;
        bool dc;
        double bus27;
    };
    const Step steps[] = {
        {18, true, 0},   // readers see the initial value until the first publication
        {1, true, 1},    // 19th post-update
        {1, false, 1},   // the bus drops: not published before the next 19th
        {17, false, 1},  // 37 post-updates
        {1, false, 0},   // 38th
        {19, true, 1},   // 57th
    };
    // Running total of frames, used only in the failure message.
    int total = 0;
    for (const Step& s : steps) {
        c.set_dc_power(s.dc);
        c.bed.run_frames(s.frames);
        total += s.frames;
        EXPECT_EQ(c.bed.named("bus27"), s.bus27) << "after " << total << " post-updates";
    }
}

// The host makes bus27 with 5 before the install; after 19 updates it reads 1, so IniPanel takes
// over the existing variable and publishes through it.
TEST(IniPanel, ReusesABus27ThatAnotherModuleMade) {
    vkhost::TestBed bed;
    bed.set_named("bus27", 5);  // made before IniPanel is installed
    bed.place("mainpanel", "NAVGAU_System", "", SYSTEMS_WINDOW);
    bed.place("mainpanel", "IniPanel", "", SYSTEMS_WINDOW);
    bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1);
    bed.run_frames(19);
    EXPECT_EQ(bed.named("bus27"), 1.0);
}

// Totals 18, 20, 30, 40, 59: the lamp shows 0 before the first publication, and 1 from the 19th.
// It still shows 1 at 30 although DC went off at 20, because the next publication is the 38th. By
// 40 that publication has made it 0, and it is 1 again after the 57th.
TEST(IniPanel, LampboxLampsFollowThePublishedBus) {
    Cockpit c;
    auto& lamps = c.bed.place("lampbox", "LSL_lamps", "", SYSTEMS_WINDOW);
    struct Step {
        int frames;
        bool dc;
        int image;
    };
    const Step steps[] = {{18, true, 0}, {2, true, 1}, {10, false, 1}, {10, false, 0}, {19, true, 1}};
    int total = 0;
    for (const Step& s : steps) {
        c.set_dc_power(s.dc);
        c.bed.run_frames(s.frames);
        total += s.frames;
        EXPECT_EQ(c.bed.element(lamps, 1)->state.image, s.image) << "after " << total << " frames";
    }
}

// Records the window changes the host could not make.
struct IgnoredWindows : vkhost::HostObserver {
    std::vector<uint32_t> idents;
    void window_ignored(double, uint32_t ident) override { idents.push_back(ident); }
};

// Only windows 1 and 34 (and IniPanel's own window) are defined, so the open and close of each of
// 21000, 36, 37, 32 and 33 are refused, two per window in sequence order. The close of window 34
// takes effect, which is why it ends closed.
TEST(IniPanel, WindowsThePanelDoesNotDefineAreIgnoredAndTraced) {
    vkhost::TestBed bed;
    IgnoredWindows seen;
    bed.host().set_observer(&seen);
    bed.place("mainpanel", "IniPanel", "", SYSTEMS_WINDOW);
    bed.place("mainpanel", "GauSound_key", "", 1);
    bed.place("mainpanel", "GauSound_key", "", 34);  // only the main and navigator windows exist
    bed.run_frames(1);
    const std::vector<uint32_t> expected = {21000, 21000, 36, 36, 37, 37, 32, 32, 33, 33};
    EXPECT_EQ(seen.idents, expected);
    EXPECT_TRUE(bed.window_open(1));
    EXPECT_FALSE(bed.window_open(34));
    // The observer is detached here; seen is declared after bed, so it is destroyed first.
    bed.host().set_observer(nullptr);
}

// ---------------------------------------------------------------- hot spots

struct HotSpot {
    // Registered name of the gauge that is placed.
    const char* gauge;
    // Window events expected from one accepted click.
    Events events;
};

// The hand cursor at (19,9) together with the refused clicks at x 20 and y 10 bound the active
// area. A right click is refused too, and nothing is sent before the accepted left click at (0,0).
TEST(PanelWindowHotSpots, EachSendsItsWindowEventsAndOnlyInItsArea) {
    const HotSpot cases[] = {
        {"Upper Panel Toggle", {{WINDOW_TOGGLE, 33}}},
        {"EUP_R Toggle", {{WINDOW_TOGGLE, 35}}},
        {"Nav Panel Open", {{WINDOW_OPEN, 34}, {WINDOW_CLOSE, 1}}},
        {"SPU Panel Toggle", {{WINDOW_TOGGLE, 37}}},
        {"NAV Panel Close", {{WINDOW_CLOSE, 34}, {WINDOW_OPEN, 1}}},
    };
    for (const HotSpot& h : cases) {
        SCOPED_TRACE(h.gauge);
        vkhost::TestBed bed;
        auto& g = bed.place("mainpanel", h.gauge, "", SYSTEMS_WINDOW);
        bed.run_frames(1);
        EXPECT_EQ(bed.cursor_at(g, 19, 9), CURSOR_HAND);
        EXPECT_FALSE(bed.click(g, 20, 5));
        EXPECT_FALSE(bed.click(g, 5, 10));
        EXPECT_FALSE(bed.click(g, 5, 5, MOUSE_RIGHTSINGLE));
        EXPECT_TRUE(window_events(bed).empty());
        ASSERT_TRUE(bed.click(g, 0, 0));
        EXPECT_EQ(window_events(bed), h.events);
    }
}

// A frame runs after each click before the windows are checked, so the window changes are seen
// only after the next update.
TEST(PanelWindowHotSpots, NavigatorPanelTakesTheMainPanelsPlaceAndBack) {
    vkhost::TestBed bed;
    auto& open = bed.place("mainpanel", "Nav Panel Open", "", 1);
    auto& close = bed.place("mainpanel", "NAV Panel Close", "", 34);
    bed.run_frames(1);
    ASSERT_TRUE(bed.click(open, 5, 5));
    bed.run_frames(1);
    EXPECT_TRUE(bed.window_open(34));
    EXPECT_FALSE(bed.window_open(1));
    ASSERT_TRUE(bed.click(close, 5, 5));
    bed.run_frames(1);
    EXPECT_FALSE(bed.window_open(34));
    EXPECT_TRUE(bed.window_open(1));
}

// ---------------------------------------------------------------- a host without the variable

TEST(IniPanel, NeverWritesThroughTheMissingId) {
    // With the named table full, the bus27 registration gets no id. The callbacks are driven
    // directly: install, then 60 post-updates, which span the publications at 19, 38 and 57, then
    // kill.
    vkhost::InProcessHost host(ImportTable);
    host.set_named_table_full(true);
    GAUGEHDR& g = gauge_IniPanel;
    g.gauge_callback(&g, PANEL_SERVICE_PRE_INSTALL, 0);
    for (int i = 0; i < 60; ++i) g.gauge_callback(&g, PANEL_SERVICE_POST_UPDATE, 0);
    g.gauge_callback(&g, PANEL_SERVICE_PRE_KILL, 0);
    // The request was made, yet no write was tried or refused.
    EXPECT_GT(host.named_registrations(), 0u) << "asked for \"bus27\"";
    EXPECT_EQ(host.refused_named_writes(), 0u);
    EXPECT_EQ(host.named_write_count(), 0u);
}

}  // namespace
