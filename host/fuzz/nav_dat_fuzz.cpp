// libFuzzer target: any bytes as a navaid file, then the stations built from
// whatever rows survived, asked for every receiver once.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/world/nav_dat.h"
#include "host/world/stations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vkhost::NavDat dat = vkhost::parse_nav_dat(text, "fuzz.dat");
    if (dat.navaids.empty()) return 0;
    vkhost::Stations stations;
    const vkhost::Navaid first = dat.navaids.front();
    stations.load(std::move(dat.navaids));
    vkhost::RadioTuning tuning;
    tuning.nav_frequency = {first.frequency, 11390};
    tuning.adf_khz10 = {first.frequency * 10, 4140};
    vkhost::RadioOutput out;
    stations.update(first.latitude, first.longitude, first.elevation + 500, 90, 0, tuning, out);
    stations.update(first.latitude + 0.01, first.longitude, first.elevation + 20, 270, 0, tuning, out);
    return 0;
}
