// libFuzzer target for the beacon file reader: any bytes, any line or section
// name length. Checks that the table stays within its channels and limits and
// that every stored beacon has a usable position.
//
// Build and run (from the repository root):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVK_FUZZ=ON -DVK_TRIMSHEET=OFF \
//     -DVK_BENCHMARKS=OFF -DBUILD_TESTING=OFF
//   cmake --build build-fuzz --target rsbn_dat_fuzz
//   build-fuzz/fuzz/rsbn_dat_fuzz -max_total_time=300 -dict=rsbnstation/fuzz/rsbn_dat_fuzz.dict \
//     rsbnstation/fuzz/corpus/rsbn_dat_fuzz
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rsbnstation/rsbn_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RsbnStationTable table;
    table.Clear();
    int stored = ReadStations(std::string_view(reinterpret_cast<const char*>(data), size), table);
    if (stored != table.Total()) std::abort();
    for (int32_t c = 1; c <= RsbnStationTable::channels; ++c) {
        int32_t n = table.Count(c);
        if (n < 0 || n > RsbnStationTable::stations_per_channel) std::abort();
        for (int32_t i = 0; i < n; ++i) {
            const GeoPoint& p = table.Station(c, i).point;
            if (!std::isfinite(p.X()) || !std::isfinite(p.Y()) || !std::isfinite(p.Z()) || p.H() < 0) std::abort();
        }
    }
    if (table.Count(0) != 0 || table.Count(41) != 0) std::abort();
    return 0;
}
