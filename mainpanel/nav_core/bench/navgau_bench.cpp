// Cost of one NAVGAU_System update: the pre-update service called directly on the
// test bed's in-process host, with the equipment powered so every step has work to do
// (tuning events, DME follower, course system). Heap allocations during the timed
// updates are counted by tools/bench and reported per update;
// the navigation core is meant to allocate nothing.
#include <benchmark/benchmark.h>

#include "gauge_core/sim_tokens.h"
#include "host/inprocess_host.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"
#include "tools/bench/allocation_counter.h"

namespace {

namespace T = sim_tokens;

void call(int32_t service, uintptr_t extra = 0) {
    gauge_NAVGAU_System.gauge_callback(&gauge_NAVGAU_System, service, extra);
}

void BM_NavgauUpdate(benchmark::State& state) {
    static vkhost::InProcessHost host(ImportTable);  // large: keep it off the stack
    host.set_module_path("/nonexistent/vk42/gauges/mainpanel.so");
    host.set(T::BATTERY_MASTER, 1).set(T::BUS_VOLTAGE, 1).set(T::AIRSPEED, 250).set(T::SIM_RATE, 1);
    host.set(T::LATITUDE, vkhost::InProcessHost::latitude_token(55.7)).set(T::LONGITUDE, vkhost::InProcessHost::longitude_token(37.6));
    host.set(T::HEADING, 120).set(T::MAGNETIC_HEADING, 118).set(T::BANK, 15).set(T::TURN_RATE, 20).set(T::GROUND_SPEED_ALONG, 300).set(T::GROUND_SPEED_ACROSS, 12);
    host.set(T::NAV1_FREQUENCY, 0x1050).set(T::NAV1_DECLINATION, 500).set(T::NAV2_FREQUENCY, 0x1600).set(T::NAV2_DECLINATION, 0);
    host.set(T::NAV1_DME, 12.5).set(T::NAV2_DME, 40.2).set(T::NAV1_CDI, 30).set(T::NAV1_GSI, -20).set(T::NAV1_FLAG, 1).set(T::NAV2_FLAG, 1);
    call(PANEL_SERVICE_POST_INSTALL, 1);
    azs_pt1000 = 1;
    gik_power_sw = 1;
    kursmp_power_sw = 1;
    kursmp1_on = 1;
    rsbn_on = 1;
    for (int i = 0; i < 100; ++i) {
        host.advance_clock();
        call(PANEL_SERVICE_PRE_UPDATE);
    }

    const uint64_t before = vkbench::allocations();
    uint64_t updates = 0;
    for (auto _ : state) {
        host.advance_clock();
        host.set(T::LONGITUDE, vkhost::InProcessHost::longitude_token(37.6 + 1e-4 * static_cast<double>(updates % 10000)));
        call(PANEL_SERVICE_PRE_UPDATE);
        host.clear_events();
        ++updates;
    }
    const uint64_t allocated = vkbench::allocations() - before;
    benchmark::DoNotOptimize(dc_power);
    state.counters["allocs_per_update"] =
        benchmark::Counter(updates ? static_cast<double>(allocated) / static_cast<double>(updates) : 0.0);
    if (allocated != 0) state.SkipWithError("the navigation update allocated on the heap");
}
BENCHMARK(BM_NavgauUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
