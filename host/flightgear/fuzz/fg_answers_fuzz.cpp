// libFuzzer target: any bytes as what FlightGear's property server answers, in
// pieces as they might arrive, through the link, the c172p mapping, the token
// writer and the receivers. The input's first byte picks the piece size; a
// '\x00' byte in the input stands for the number the link awaits next, so the
// fuzzer reaches whole rounds as well as broken ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/flightgear/flightgear_world.h"
#include "host/sim_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const vkfg::Mapping c172p = vkfg::read_mapping(std::string(VK_SOURCE_DIR) + "/host/flightgear/data/c172p.fgmap");
    vkfg::FlightGearOptions options;
    options.preset = c172p;
    options.navaids = "-";
    vkfg::FlightGearWorld world(options);
    world.set_message_sink([](const std::string&) {});
    vkhost::SimState state;
    world.link().connect_offline(0);
    std::size_t piece = 1 + data[0] % 64;
    std::string chunk;
    for (std::size_t i = 1; i < size; i += piece) {
        chunk.clear();
        for (std::size_t j = i; j < size && j < i + piece; ++j) {
            if (data[j] == 0) {
                chunk += std::to_string(world.link().awaited_mark());
            } else {
                chunk += static_cast<char>(data[j]);
            }
        }
        world.link().feed(chunk);
        int due = world.pace(state, 0);
        for (int f = 0; f < due; ++f) {
            state.advance_frame();
            if (!state.paused()) world.step(state, 0.055);
        }
        world.key_event(65695, static_cast<uint32_t>(i * 977), state);
    }
    (void)world.summary();
    return 0;
}
