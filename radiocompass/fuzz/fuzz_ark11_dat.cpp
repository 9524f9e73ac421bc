// The channel memory file of any content and length: read from disk like the
// module reads it, every value ends up tunable, and the memory written back
// reads as the same memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "radiocompass/ark11_channels.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

void check_tunable(const Ark11Receiver rx[2]) {
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < ARK11_CHANNELS; ++k) {
            if (rx[r].channel_band[k] < 0 || rx[r].channel_band[k] >= ARK11_BANDS) std::abort();
            if (rx[r].channel_fine_hz[k] < 0 || rx[r].channel_fine_hz[k] > ARK11_FINE_MAX_HZ) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vkfuzz::Scratch scratch("fuzz_ark11_dat");
    const std::string path = scratch.file("ark11.dat");
    vkfuzz::write_bytes(path, data, size);
    Ark11Receiver loaded[2];
    if (!ark11_load_memory(path.c_str(), loaded)) std::abort();
    check_tunable(loaded);

    Ark11Receiver direct[2];
    ark11_decode_memory(data, size, direct);
    for (int r = 0; r < 2; ++r) {
        if (std::memcmp(direct[r].channel_band, loaded[r].channel_band, sizeof direct[r].channel_band) != 0 ||
            std::memcmp(direct[r].channel_fine_hz, loaded[r].channel_fine_hz, sizeof direct[r].channel_fine_hz) != 0)
            std::abort();
    }

    // what would be saved reads back as the same memory (the atomic write itself
    // is exercised by the tests: its fsync would slow the fuzzer a hundredfold)
    uint8_t image[ARK11_DAT_SIZE];
    ark11_encode_memory(loaded, image);
    Ark11Receiver again[2];
    ark11_decode_memory(image, sizeof image, again);
    for (int r = 0; r < 2; ++r) {
        if (std::memcmp(again[r].channel_band, loaded[r].channel_band, sizeof again[r].channel_band) != 0 ||
            std::memcmp(again[r].channel_fine_hz, loaded[r].channel_fine_hz, sizeof again[r].channel_fine_hz) != 0)
            std::abort();
    }
    return 0;
}
