// The RIFF chunk walker on any bytes: it must stay inside the image and give a
// data range that lies inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gauge_core/wav_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // an exact-size copy, so that a read one byte too far hits the sanitizer
    std::vector<uint8_t> image(data, data + size);
    WavImage wav{};
    if (parse_wav(image.data(), image.size(), &wav)) {
        const uint8_t* begin = image.data();
        if (wav.data < begin || wav.data + wav.data_size > begin + image.size()) std::abort();
        volatile uint32_t sum = 0;
        for (uint32_t i = 0; i < wav.data_size; ++i) sum = sum + wav.data[i];
    }
    return 0;
}
