// Cost of the simulated world: one step with the sample navaids and with a
// worldwide-sized file of 30,000 stations (generated here), loading such a file,
// and one simulated hour of the whole cockpit flying with the world, headless.
// Goals: a step <= 2 us without heap allocation, loading <= 200 ms, the hour
// <= 2 s of wall time. Heap allocations are counted by tools/bench.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/scenario.h"
#include "host/world/builtin_world.h"
#include "tools/bench/allocation_counter.h"

namespace {

namespace T = sim_tokens;

// 30,000 rows of every kind spread over the globe, the sample region's stations
// among them; deterministic.
std::string worldwide_file(int rows) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> lat(-60, 70), lon(-180, 180), unit(0, 1);
    std::string text = "I\n810 Version - generated\n";
    char line[200];
    for (int i = 0; i < rows; ++i) {
        int kind = i % 10;
        double a = lat(random), o = lon(random);
        if (kind < 3) {
            std::snprintf(line, sizeof line, "2 %.8f %.8f 0 %d 50 0.0 N%d NDB %d\n", a, o, 190 + static_cast<int>(unit(random) * 1500), i, i);
        } else if (kind < 6) {
            std::snprintf(line, sizeof line, "3 %.8f %.8f 500 %d 130 5.0 V%d VOR %d\n", a, o, 10800 + 5 * static_cast<int>(unit(random) * 200), i, i);
        } else if (kind < 8) {
            std::snprintf(line, sizeof line, "12 %.8f %.8f 500 %d 130 0.0 D%d DME %d\n", a, o, 10800 + 5 * static_cast<int>(unit(random) * 200), i, i);
        } else if (kind == 8) {
            std::snprintf(line, sizeof line, "4 %.8f %.8f 500 %d 18 %.3f I%d APT 27 ILS\n", a, o, 10810 + 10 * static_cast<int>(unit(random) * 20), unit(random) * 360, i);
        } else {
            std::snprintf(line, sizeof line, "%d %.8f %.8f 500 0 0 %.3f ---- APT 27 MK\n", 7 + i % 3, a, o, unit(random) * 360);
        }
        text += line;
    }
    std::ifstream sample(std::string(VK_SOURCE_DIR) + "/host/data/nav.dat");
    for (std::string l; std::getline(sample, l);) {
        if (l.size() > 2 && l[0] != 'I' && l.rfind("810", 0) != 0 && l != "99") text += l + "\n";
    }
    return text + "99\n";
}

std::string write_temp(const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() / "vk_world_bench_nav.dat").string();
    std::ofstream(path) << text;
    return path;
}

void command(vkhost::BuiltinWorld& world, vkhost::SimState& state, const std::string& text) {
    std::string error;
    if (!world.run_command(text, state, &error)) {
        std::fprintf(stderr, "world: %s\n", error.c_str());
        std::abort();
    }
}

void step_with(benchmark::State& st, const std::string& path) {
    vkhost::SimState state;
    vkhost::BuiltinWorld world;
    command(world, state, "stations " + path);
    command(world, state, "elevation 180");
    // circling east of the field: VOR, localizer, glide slope and both NDBs stay in reception
    command(world, state, "position 55.622 37.24 900");
    command(world, state, "heading 270");
    command(world, state, "speed 360");
    command(world, state, "state air");
    command(world, state, "throttle 0.5");
    command(world, state, "start");
    command(world, state, "bank 25");
    command(world, state, "pitch 5");
    state.set_token(T::NAV1_FREQUENCY, 0x1050);
    state.set_token(T::NAV2_FREQUENCY, 0x1390);
    world.key_event(sim_events::ADF_SET, 0x4140, state);
    world.key_event(sim_events::ADF2_SET_BCD32, 0x03640000, state);
    for (int i = 0; i < 100; ++i) world.step(state, vkhost::FRAME_SECONDS);
    unsigned long long before = vkbench::allocations(), commands = 0;
    int steps = 0;
    for (auto _ : st) {
        state.advance_frame();
        world.step(state, vkhost::FRAME_SECONDS);
        if (++steps == 20000) {  // back over the field every 18 simulated minutes, so every receiver keeps working
            st.PauseTiming();
            unsigned long long mark = vkbench::allocations();
            command(world, state, "position 55.622 37.24 900");
            command(world, state, "speed 360");
            command(world, state, "fuel 600");
            commands += vkbench::allocations() - mark;
            steps = 0;
            st.ResumeTiming();
        }
    }
    st.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(vkbench::allocations() - before - commands), benchmark::Counter::kAvgIterations);
    st.counters["stations"] = static_cast<double>(world.stations().size());
    // what the receivers hear at the end: each 1 when it still has its station
    st.counters["nav1_loc"] = state.token(T::NAV1_FLAG);
    st.counters["nav2_vor"] = state.token(T::NAV2_FLAG) != 0 ? 1 : 0;
    st.counters["adf1"] = state.token(T::ADF_SIGNAL) > 1 ? 1 : 0;
}

void BM_WorldStepSampleStations(benchmark::State& st) {
    step_with(st, std::string(VK_SOURCE_DIR) + "/host/data/nav.dat");
}
BENCHMARK(BM_WorldStepSampleStations);

void BM_WorldStep30000Stations(benchmark::State& st) {
    static const std::string path = write_temp(worldwide_file(30000));
    step_with(st, path);
}
BENCHMARK(BM_WorldStep30000Stations);

void BM_LoadNavDat30000Rows(benchmark::State& st) {
    static const std::string path = write_temp(worldwide_file(30000));
    for (auto _ : st) {
        vkhost::BuiltinWorld world;
        std::string error;
        if (!world.load_stations(path, &error, nullptr)) std::abort();
        benchmark::DoNotOptimize(world.stations().size());
    }
}
BENCHMARK(BM_LoadNavDat30000Rows)->Unit(benchmark::kMillisecond);

// The default panel with every built module, the demo scenario's world and
// crew, for one simulated hour.
void BM_CockpitHourWithWorld(benchmark::State& st) {
    for (auto _ : st) {
        vkhost::FakePlatform platform;
        vkhost::Host host({std::string(VK_SIM_DIR) + "/", &platform, "", false, [](const std::string&) {}});
        host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(
            vkhost::read_scenario(std::string(VK_SIM_DIR) + "/panel/demo.scenario")));
        host.apply_initial_scenario_state();
        host.load_panel(vkhost::read_panel_config(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
        const long frames = std::lround(3600 / vkhost::FRAME_SECONDS);
        for (long f = 0; f < frames; ++f) host.run_frame();
        benchmark::DoNotOptimize(host.state().token(T::LATITUDE));
    }
}
BENCHMARK(BM_CockpitHourWithWorld)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
