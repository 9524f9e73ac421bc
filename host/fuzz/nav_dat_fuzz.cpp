// libFuzzer target: any bytes as a navaid file, read both from memory and as
// a file (plain or gzip-compressed, as the magic bytes say), then the stations
// built from whatever rows survived, asked for every receiver once.
//
// Every input that once crashed this target is kept as a seed in
// corpus/nav_dat_fuzz, so the smoke run replays it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/world/nav_dat.h"
#include "host/world/stations.h"

namespace {

// A file of this process for the bytes, so the compressed path is read as a file is.
const std::string& scratch_file() {
    static const std::string path = "/tmp/vk_nav_dat_fuzz_" + std::to_string(::getpid()) + ".dat";
    return path;
}

void fly_through(vkhost::NavDat dat) {
    if (dat.navaids.empty()) return;
    vkhost::Stations stations;
    const vkhost::Navaid first = dat.navaids.front();
    stations.load(std::move(dat.navaids));
    vkhost::RadioTuning tuning;
    tuning.nav_frequency = {first.frequency, 11390};
    tuning.adf_khz10 = {first.frequency * 10, 4140};
    vkhost::RadioOutput out;
    stations.update(first.latitude, first.longitude, first.elevation + 500, 90, 0, tuning, out);
    stations.update(first.latitude + 0.01, first.longitude, first.elevation + 20, 270, 0, tuning, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fly_through(vkhost::parse_nav_dat(text, "fuzz.dat"));
    if (FILE* f = std::fopen(scratch_file().c_str(), "wb")) {
        bool written = std::fwrite(data, 1, size, f) == size;
        if (std::fclose(f) == 0 && written) fly_through(vkhost::read_nav_dat(scratch_file()));
        std::remove(scratch_file().c_str());
    }
    return 0;
}
