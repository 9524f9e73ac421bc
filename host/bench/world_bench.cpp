// Cost of the simulated world: one step with the sample navaids and with a
// worldwide-sized file of 30,000 stations (generated here), loading such a file,
// and one simulated hour of the whole cockpit flying with the world, headless.
// Goals: a step <= 2 us without heap allocation, loading <= 200 ms, the hour
// <= 2 s of wall time. Heap allocations are counted by tools/bench.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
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
#include "host/world/nav_dat.h"
#include "host/world/stations.h"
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

// ---- Navaid files and station lookups at the size of a worldwide file ----

// A navaid file shaped like a worldwide one, deterministic: `rows` rows of
// which about 28 % NDBs, 14 % VORs, 13 % localizers, 10 % glide slopes, 11 %
// markers and 24 % DMEs; airports clustered where traffic is (Europe, North
// America, East Asia, ...) with a thinner spread everywhere else, poles
// included; VORs and ILS on the frequencies the band plan gives each, reused
// all over the world; most ILS runways with a localizer at each end on one
// frequency, each with its glide slope, DME and markers.
std::string worldwide_navaids(int rows) {
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> unit(0, 1);
    struct Region {
        double latitude, longitude, spread, weight;
    } const regions[] = {{50, 10, 6, 0.22},  {40, -90, 10, 0.24}, {35, 120, 8, 0.12}, {-25, 135, 10, 0.04},
                         {-15, -55, 10, 0.06}, {55, 60, 15, 0.06}, {20, 78, 7, 0.05},   {5, 20, 15, 0.04},
                         {60, -150, 8, 0.03}};
    auto place = [&](double* latitude, double* longitude) {
        double pick = unit(random), sum = 0;
        for (const Region& r : regions) {
            sum += r.weight;
            if (pick < sum) {
                std::normal_distribution<double> d(0, r.spread);
                *latitude = std::clamp(r.latitude + d(random), -89.9, 89.9);
                *longitude = std::remainder(r.longitude + d(random) / std::max(0.2, std::cos(*latitude * 0.01745)), 360.0);
                return;
            }
        }
        *latitude = std::asin(2 * unit(random) - 1) * 57.29578;  // uniform over the sphere
        *longitude = unit(random) * 360 - 180;
    };
    // 108.10 .. 111.95 with an odd tenth: ILS; 108.00 .. 111.85 with an even tenth and 112 .. 117.95: VOR
    auto ils_frequency = [&] { int n = static_cast<int>(unit(random) * 40); return 10810 + n / 2 * 20 + (n % 2) * 5; };
    auto vor_frequency = [&] {
        int n = static_cast<int>(unit(random) * 200);
        return n < 80 ? 10800 + n / 2 * 20 + (n % 2) * 5 : 11200 + (n - 80) * 5;
    };
    std::string text = "I\n810 Version - generated for the benchmark\n";
    char line[256];
    int written = 0;
    auto add = [&](int count) { written += count; text += line; };
    while (written < rows) {
        double lat = 0, lon = 0;
        place(&lat, &lon);
        int elevation = static_cast<int>(unit(random) * 2000);
        double kind = unit(random);
        int id = written;
        if (kind < 0.45) {  // NDB
            std::snprintf(line, sizeof line, "2 %12.8f %13.8f %d %d 25 0.0 N%d NDB %d NDB\n", lat, lon, elevation,
                          190 + static_cast<int>(unit(random) * 1560), id, id);
            add(1);
        } else if (kind < 0.68) {  // VOR, most with a DME
            int f = vor_frequency();
            double variation = std::remainder(lat * 0.3 + lon * 0.1, 40.0);
            std::snprintf(line, sizeof line, "3 %12.8f %13.8f %d %d 130 %.1f V%d VOR %d VOR-DME\n", lat, lon, elevation,
                          f, variation < 0 ? variation + 360 : variation, id, id);  // west written as 0..360 in part
            add(1);
            if (unit(random) < 0.75) {
                std::snprintf(line, sizeof line, "12 %12.8f %13.8f %d %d 130 0.0 V%d VOR %d VOR-DME\n", lat, lon,
                              elevation, f, id, id);
                add(1);
            }
        } else if (kind < 0.72) {  // standalone DME
            std::snprintf(line, sizeof line, "13 %12.8f %13.8f %d %d 60 0.0 D%d DME %d\n", lat, lon, elevation,
                          vor_frequency(), id, id);
            add(1);
        } else {  // an airport runway with an ILS at one or both ends
            int f = ils_frequency();
            double course = unit(random) * 360, length = 1800 + unit(random) * 2200;
            bool pair = unit(random) < 0.6;
            // ends of the runway, metres east and north of the first threshold
            double e = std::sin(course * 0.01745329) * length, n = std::cos(course * 0.01745329) * length;
            for (int end = 0; end < (pair ? 2 : 1); ++end) {
                double c = end == 0 ? course : std::fmod(course + 180, 360);
                double sign = end == 0 ? 1 : -1;
                double te = end == 0 ? 0 : e, tn = end == 0 ? 0 : n;  // this end's threshold
                auto at = [&](double east, double north, double* la, double* lo) {
                    *la = lat + north / 111320.0;
                    *lo = lon + east / (111320.0 * std::max(0.05, std::cos(lat * 0.01745329)));
                };
                double la = 0, lo = 0;
                const char* rwy = end == 0 ? "09" : "27";
                at(te + sign * (e + e * 300 / length), tn + sign * (n + n * 300 / length), &la, &lo);  // beyond the far end
                std::snprintf(line, sizeof line, "4 %12.8f %13.8f %d %d 18 %.3f I%d%c A%d %s ILS-cat-I\n", la, lo,
                              elevation, f, c, id, 'A' + end, id, rwy);
                add(1);
                at(te + sign * e * 300 / length, tn + sign * n * 300 / length, &la, &lo);
                std::snprintf(line, sizeof line, "6 %12.8f %13.8f %d %d 10 %.3f I%d%c A%d %s GS\n", la, lo, elevation,
                              f, 300000 + c, id, 'A' + end, id, rwy);
                add(1);
                if (unit(random) < 0.7) {
                    std::snprintf(line, sizeof line, "12 %12.8f %13.8f %d %d 18 0.2 I%d%c A%d %s DME-ILS\n", la, lo,
                                  elevation, f, id, 'A' + end, id, rwy);
                    add(1);
                }
                if (unit(random) < 0.6) {
                    at(te - sign * e * 7400 / length, tn - sign * n * 7400 / length, &la, &lo);
                    std::snprintf(line, sizeof line, "7 %12.8f %13.8f %d 0 0 %.3f ---- A%d %s OM\n", la, lo, elevation, c,
                                  id, rwy);
                    add(1);
                    at(te - sign * e * 1000 / length, tn - sign * n * 1000 / length, &la, &lo);
                    std::snprintf(line, sizeof line, "8 %12.8f %13.8f %d 0 0 %.3f ---- A%d %s MM\n", la, lo, elevation, c,
                                  id, rwy);
                    add(1);
                }
            }
        }
    }
    return text + "99\n";
}

std::string gzip_file(const std::string& text, const std::string& name) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    gzFile f = gzopen(path.c_str(), "wb9");
    if (f == nullptr || gzwrite(f, text.data(), static_cast<unsigned>(text.size())) != static_cast<int>(text.size()) ||
        gzclose(f) != Z_OK) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

// Reading a worldwide-sized gzip navaid file and building its stations, as the
// world's "stations" command does.
void BM_LoadNavDatGzip27000Rows(benchmark::State& st) {
    static const std::string path = gzip_file(worldwide_navaids(27000), "vk_world_bench_nav27000.dat.gz");
    std::size_t stations = 0;
    for (auto _ : st) {
        vkhost::BuiltinWorld world;
        std::string error;
        if (!world.load_stations(path, &error, nullptr)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        stations = world.stations().size();
        benchmark::DoNotOptimize(stations);
    }
    st.counters["stations"] = static_cast<double>(stations);
}
BENCHMARK(BM_LoadNavDatGzip27000Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The station lookups of world steps among 27,000 rows: an aircraft on an ILS
// approach to a runway whose other end has a localizer on the same frequency,
// both NAV receivers and both ADFs tuned, a new choice every 18 steps as in the
// world. Goal: a small part of the 2 us of a whole step, no heap allocation.
void BM_StationLookups27000Rows(benchmark::State& st) {
    static const vkhost::NavDat dat = vkhost::parse_nav_dat(worldwide_navaids(27000), "generated");
    vkhost::Stations stations;
    stations.load(dat.navaids);
    // the first localizer of a pair, and the aircraft 15 km out on its approach at 900 m
    std::size_t loc = 0;
    for (std::size_t i = 0; i + 1 < dat.navaids.size(); ++i) {
        if (dat.navaids[i].kind == vkhost::Navaid::Kind::Localizer && dat.navaids[i].ident.back() == 'A') {
            bool paired = false;
            for (std::size_t j = i + 1; j < std::min(dat.navaids.size(), i + 8); ++j) {
                paired = paired || (dat.navaids[j].kind == vkhost::Navaid::Kind::Localizer &&
                                    dat.navaids[j].frequency == dat.navaids[i].frequency);
            }
            if (paired && std::abs(dat.navaids[i].latitude) < 60) {
                loc = i;
                break;
            }
        }
    }
    const vkhost::Navaid& l = dat.navaids[loc];
    double back = (l.course + 180) * 0.01745329, lat0 = l.latitude, lon0 = l.longitude;
    double north = std::cos(back) * 15000, east = std::sin(back) * 15000;
    double lat = lat0 + north / 111320.0, lon = lon0 + east / (111320.0 * std::cos(lat0 * 0.01745329));
    vkhost::RadioTuning tuning;
    tuning.nav_frequency = {l.frequency, 11390};
    tuning.adf_khz10 = {3500, 4140};
    vkhost::RadioOutput out;
    // toward the localizer at 75 m/s, 18 steps a second
    double step_north = -std::cos(back) * 75 / 18 / 111320.0, step_east = -std::sin(back) * 75 / 18 / 111320.0 /
                                                                        std::cos(lat0 * 0.01745329);
    int steps = 0;
    unsigned long long before = vkbench::allocations();
    for (auto _ : st) {
        stations.update(lat + step_north * steps, lon + step_east * steps, 900, l.course, l.elevation, tuning, out);
        benchmark::DoNotOptimize(out);
        if (++steps == 18 * 120) steps = 0;  // two minutes on the approach, then again
    }
    st.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(vkbench::allocations() - before), benchmark::Counter::kAvgIterations);
    st.counters["stations"] = static_cast<double>(stations.size());
    st.counters["own_localizer"] = out.nav[0].station == static_cast<int>(loc) ? 1 : 0;
    st.counters["loc_flag"] = out.nav[0].flag;
}
BENCHMARK(BM_StationLookups27000Rows)->Repetitions(5)->ReportAggregatesOnly(true);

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
