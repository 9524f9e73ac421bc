// The preset file of any content: imported like the reload button imports it,
// every imported channel is tunable and on the 500 Hz grid, channel 0 is never
// touched; and any text read as one kanal value behaves the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "radiocompass/ark11_channels.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

constexpr int32_t UNTOUCHED = -7;

void check(const Ark11Receiver& rx) {
    if (rx.channel_band[0] != UNTOUCHED || rx.channel_fine_hz[0] != UNTOUCHED) std::abort();
    for (int k = 1; k < ARK11_CHANNELS; ++k) {
        const bool untouched = rx.channel_band[k] == UNTOUCHED;
        if (untouched != (rx.channel_fine_hz[k] == UNTOUCHED)) std::abort();
        if (untouched) continue;
        if (rx.channel_band[k] < 0 || rx.channel_band[k] >= ARK11_BANDS) std::abort();
        if (rx.channel_fine_hz[k] < 0 || rx.channel_fine_hz[k] > ARK11_FINE_MAX_HZ) std::abort();
        const int32_t hz = ark11_band_edges_hz[rx.channel_band[k]] + rx.channel_fine_hz[k];
        if (hz % 500 != 0 || ark11_band_of(hz) != rx.channel_band[k]) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vkfuzz::Scratch scratch("fuzz_ark11_cfg");
    const std::string path = scratch.file("ark11.cfg");
    vkfuzz::write_bytes(path, data, size);
    for (int receiver = 1; receiver <= 2; ++receiver) {
        Ark11Receiver rx;
        for (int k = 0; k < ARK11_CHANNELS; ++k) rx.channel_band[k] = rx.channel_fine_hz[k] = UNTOUCHED;
        ark11_import_channels(path.c_str(), receiver, rx);
        check(rx);
    }

    // the whole input as one value
    const std::string text(reinterpret_cast<const char*>(data), size);
    int32_t band = UNTOUCHED;
    int32_t fine = UNTOUCHED;
    Ark11Receiver one;
    for (int k = 0; k < ARK11_CHANNELS; ++k) one.channel_band[k] = one.channel_fine_hz[k] = UNTOUCHED;
    if (ark11_channel_from_text(text.c_str(), &band, &fine)) {
        one.channel_band[1] = band;
        one.channel_fine_hz[1] = fine;
    }
    check(one);
    return 0;
}
