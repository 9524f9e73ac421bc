// Our own cost per frame with FlightGear as the world: one round of the c172p
// mapping's answers read from the link's buffer, mapped, and one frame's step
// (the receivers on the sample navaids, the token writer). The socket and
// FlightGear itself are left out: the link runs without one and is handed the
// answers as FlightGear would send them. Goal: <= 50 us per frame and no heap
// allocation once connected (counted by tools/bench).
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/flightgear/flightgear_world.h"
#include "host/sim_state.h"
#include "tools/bench/allocation_counter.h"

namespace {

// What FlightGear answers to a round of `n` gets: plausible numbers and
// booleans, then the round's number.
std::string round_answers(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        // c172p.fgmap's order: time, freeze, latitude, longitude, altitude (near ZARECHYE's RSBN), the rest
        const char* fixed[] = {"1234.5678", "false", "55.9", "37.5", "3000"};
        text += i < 5 ? fixed[i] : std::to_string(10.0 + static_cast<double>(i) * 1.37);
        text += "\r\n";
    }
    return text;
}

void BM_FlightGearFrame(benchmark::State& st) {
    vkfg::FlightGearOptions options;
    options.mapping = std::string(VK_SOURCE_DIR) + "/host/flightgear/data/c172p.fgmap";
    options.navaids = std::string(VK_SOURCE_DIR) + "/host/data/nav.dat";
    vkfg::FlightGearWorld world(options);
    world.set_message_sink([](const std::string&) {});
    vkhost::SimState state;
    state.set_token(sim_tokens::NAV1_FREQUENCY, 0x1655);
    world.link().connect_offline(0);
    std::string hello = "c172p\r\n/nonexistent\r\n" + std::to_string(world.link().awaited_mark()) + "\r\n";
    world.link().feed(hello);
    world.pace(state, 0);
    // the sample navaids are read in the background: wait for them
    for (int i = 0; i < 1000 && world.stations().size() == 0; ++i) {
        world.pace(state, 0.01);
    }
    std::string body = round_answers(world.link().round_size());
    char mark[32];
    auto one_round = [&](double time) {
        world.link().feed(body);
        auto [end, ec] = std::to_chars(mark, mark + sizeof mark - 2, world.link().awaited_mark());
        (void)ec;
        *end++ = '\r';
        *end++ = '\n';
        world.link().feed({mark, static_cast<std::size_t>(end - mark)});
        (void)time;
        world.pace(state, 0);
        world.step(state, vkhost::FRAME_SECONDS);
    };
    for (int i = 0; i < 20; ++i) one_round(i);
    uint64_t before = vkbench::allocations();
    uint64_t rounds = world.link().rounds();
    for (auto _ : st) {
        one_round(0);
        benchmark::DoNotOptimize(state.token(sim_tokens::ALTITUDE));
    }
    uint64_t after = vkbench::allocations();
    st.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(st.iterations()));
    st.counters["rounds_taken"] = static_cast<double>(world.link().rounds() - rounds) / static_cast<double>(st.iterations());
    st.counters["paths"] = static_cast<double>(world.link().round_size());
}
BENCHMARK(BM_FlightGearFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
