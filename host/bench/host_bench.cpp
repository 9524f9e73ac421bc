// Cost of the host: one full frame of the default panel with whatever modules
// are built, the host's cost per element (a synthetic gauge with 256 needles),
// and heap allocations per frame, counted by tools/bench.
// Goal: no allocation in the host's steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/fake_platform.h"
#include "host/host.h"
#include "tools/bench/allocation_counter.h"

namespace {

using vkhost::FakePlatform;
using vkhost::Host;
using vkhost::HostOptions;

HostOptions options(FakePlatform& platform) {
    // no key log: the readout's counts are kept instead, as panelhost does
    return HostOptions{std::string(VK_SIM_DIR) + "/", &platform, "", false, [](const std::string&) {}};
}

std::size_t live_elements(Host& host) {
    std::size_t n = 0;
    for (const auto& g : host.instances()) n += g->installed ? g->elements.size() : 0;
    return n;
}

// Runs frames, reporting allocations per frame and elements per frame.
void run(benchmark::State& state, Host& host) {
    for (int i = 0; i < 100; ++i) host.run_frame();  // past start-up sequences and first-time registrations
    std::size_t elements = live_elements(host);
    unsigned long long before = vkbench::allocations();
    for (auto _ : state) host.run_frame();
    unsigned long long allocations = vkbench::allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["elements"] = static_cast<double>(elements);
    if (elements > 0) {
        state.counters["per_element"] = benchmark::Counter(static_cast<double>(elements),
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    }
}

void BM_DefaultPanelFrame(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    int placed = host.load_panel(vkhost::read_panel_config(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
    state.counters["gauges"] = placed;
    run(state, host);
}
BENCHMARK(BM_DefaultPanelFrame);

// The default panel with every window open: every placed gauge live. The panel's
// start-up sequence opens and closes windows during its first frames, so the
// windows are opened once it is over; a counter shows how many of mainpanel's
// gauges are then live, and the run fails if any window closed meanwhile.
void BM_FullPanelFrame(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    int placed = host.load_panel(vkhost::read_panel_config(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
    for (int i = 0; i < 100; ++i) host.run_frame();
    std::vector<uint32_t> idents;
    for (const auto& w : host.windows()) idents.push_back(w->ident);
    for (uint32_t ident : idents) host.open_window(ident);
    state.counters["gauges"] = placed;
    run(state, host);
    std::vector<std::string> live_mainpanel;
    for (const auto& g : host.instances()) {
        if (!g->installed) {
            state.SkipWithError(("a window closed during the run: " + g->gauge_name + " is not live").c_str());
            return;
        }
        if (g->module_name == "mainpanel") live_mainpanel.push_back(g->gauge_name);
    }
    std::sort(live_mainpanel.begin(), live_mainpanel.end());
    live_mainpanel.erase(std::unique(live_mainpanel.begin(), live_mainpanel.end()), live_mainpanel.end());
    state.counters["mainpanel_gauges_live"] = static_cast<double>(live_mainpanel.size());
    if (const vkhost::Module* m = host.load_module("mainpanel")) {
        // distinct names: the module declares one name twice
        std::vector<std::string> names;
        for (const GAUGEHDR* g : m->gauges) names.emplace_back(g->gauge_name);
        std::sort(names.begin(), names.end());
        state.counters["mainpanel_gauges"] =
            static_cast<double>(std::unique(names.begin(), names.end()) - names.begin());
    }
}
BENCHMARK(BM_FullPanelFrame);

// The default panel with its upper panel open as well: breakers, light switches,
// the propeller stop switch and the switch slots.
constexpr uint32_t UPPER_PANEL_IDENT = 33;

void BM_DefaultPanelWithUpperPanelFrame(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    int placed = host.load_panel(vkhost::read_panel_config(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
    if (host.find_window(UPPER_PANEL_IDENT) == nullptr) {
        state.SkipWithError("the default panel has no upper panel");
        return;
    }
    for (int i = 0; i < 100; ++i) host.run_frame();  // the start-up sequence closes it
    host.open_window(UPPER_PANEL_IDENT);
    state.counters["gauges"] = placed;
    run(state, host);
}
BENCHMARK(BM_DefaultPanelWithUpperPanelFrame);

// The five extanim gauges that read host tokens, alone in a window.
void BM_ExtanimSwitchesFrame(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    vkhost::Module* m = host.load_module("extanim");
    if (m == nullptr) {
        state.SkipWithError("extanim is not built");
        return;
    }
    vkhost::Window& w = host.window(1);
    host.open_window(1);
    for (const char* name : {"stopper", "strobetumb", "anotumb", "lgtouttumb", "lgttumb"}) {
        if (m->gauge(name) == nullptr) {
            state.SkipWithError("extanim lacks a switch gauge");
            return;
        }
        host.place(w, *m, *m->gauge(name), "");
    }
    run(state, host);
}
BENCHMARK(BM_ExtanimSwitchesFrame);

// The host alone: 256 needles (half of them rate limited) per instance, with
// callbacks that do nothing but return a number.
void BM_ElementUpdate(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    vkhost::Module* m = host.load_module(VK_TEST_SIM_DIR "/gauges/zz_testgauges.so");
    if (m == nullptr || m->gauge("Many Elements") == nullptr) {
        state.SkipWithError("zz_testgauges is not built");
        return;
    }
    vkhost::Window& w = host.window(1);
    host.open_window(1);
    for (int i = 0; i < state.range(0); ++i) host.place(w, *m, *m->gauge("Many Elements"), "");
    run(state, host);
}
BENCHMARK(BM_ElementUpdate)->Arg(1)->Arg(16);

// Every element kind, tables, source variables, a hidden subtree, a failure list.
void BM_ElementKinds(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    vkhost::Module* m = host.load_module(VK_TEST_SIM_DIR "/gauges/zz_testgauges.so");
    if (m == nullptr || m->gauge("Element Kinds") == nullptr) {
        state.SkipWithError("zz_testgauges is not built");
        return;
    }
    vkhost::Window& w = host.window(1);
    host.open_window(1);
    for (int i = 0; i < 16; ++i) host.place(w, *m, *m->gauge("Element Kinds"), "abc");
    run(state, host);
}
BENCHMARK(BM_ElementKinds);

// A frame with nothing placed: clock, hooks, queues.
void BM_EmptyFrame(benchmark::State& state) {
    FakePlatform platform;
    Host host(options(platform));
    run(state, host);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
