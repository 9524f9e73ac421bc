// Cost of one autopilot update and one attitude-indicator update, each called
// directly on an in-process fake host: the autopilot engaged with heading hold,
// altitude hold and track following at work and the attitude changing every
// update, so every step has work to do. Heap allocations during the timed updates
// are counted by tools/bench; both are meant to allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "host/inprocess_host.h"
#include "mainpanel/radio_panels/radio_panels_state.h"
#include "tools/bench/allocation_counter.h"

namespace {

namespace T = sim_tokens;

// The high-resolution counter of the fake: 55 ms per host frame, in microseconds.
vkhost::InProcessHost* bench_host = nullptr;
int64_t counter() { return bench_host ? static_cast<int64_t>(bench_host->frame()) * 55000 : 0; }
int64_t frequency() { return 1000000; }

vkhost::InProcessHost& host() {
    static vkhost::InProcessHost h(ImportTable);  // large: keep it off the stack
    if (bench_host == nullptr) {
        bench_host = &h;
        platform()->performance_counter = counter;
        platform()->performance_frequency = frequency;
        h.set(T::BATTERY_MASTER, 1).set(T::BUS_VOLTAGE, 1).set(T::SIM_RATE, 1).set(T::STATIC_PRESSURE, 16212 * 0.9).set(T::VERTICAL_SPEED, 256);
        dc_power = ac_power = 1;
        sim_running = 1;
        azs_autopilot = ap_power_sw = 1;
        agd_switch = 1;
        ap_el_ogr = 100;
        ap_mode = 2;
        ap_on = ap_roll_on = ap_pitch_on = ap_heading_on = 1;
        ap_alt_hold = 1;
        ap_alt_ref = 900;
        ap_heading_src_gpk = 1;
        ap_sel_pos = 2;
        nas_lbu_on = 1;
        nas_lbu = 800;
        diss_vx = 380;
        ruchn_upr_gau = 1;
    }
    return h;
}

// An attitude that keeps changing, so the rates, the erection and the loops all act.
void move(vkhost::InProcessHost& h, uint64_t n) {
    const double t = static_cast<double>(n % 1000) * 0.055;
    h.set(T::BANK, std::fmod(360.0 + 10.0 * std::sin(t), 360.0)).set(T::PITCH, 2.0 * std::sin(0.7 * t));
    h.set(T::AILERON_POSITION, 3000.0 * std::sin(t)).set(T::ELEVATOR_POSITION, 1500.0 * std::cos(t)).set(T::VERTICAL_SPEED, 256.0 * std::sin(0.3 * t));
    gpk_heading = 90.0 + 5.0 * std::sin(0.2 * t);
}

template <void (*Update)()>
void BM_Update(benchmark::State& state) {
    vkhost::InProcessHost& h = host();
    for (int i = 0; i < 100; ++i) {
        h.advance_clock();
        move(h, h.frame());
        Update();
    }
    const uint64_t before = vkbench::allocations();
    uint64_t updates = 0;
    for (auto _ : state) {
        h.advance_clock();
        move(h, h.frame());
        Update();
        h.clear_events();
        ++updates;
    }
    const uint64_t allocated = vkbench::allocations() - before;
    benchmark::DoNotOptimize(ap_bank_cmd);
    benchmark::DoNotOptimize(agd_roll_published);
    state.counters["allocs_per_update"] =
        benchmark::Counter(updates ? static_cast<double>(allocated) / static_cast<double>(updates) : 0.0);
    if (allocated != 0) state.SkipWithError("the update allocated on the heap");
}

void autopilot_step() { autopilot_update(); }
void agd_step() { agd_update(); }

BENCHMARK(BM_Update<autopilot_step>)->Name("BM_AutopilotUpdate")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update<agd_step>)->Name("BM_AgdUpdate")->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
