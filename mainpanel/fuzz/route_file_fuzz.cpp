// The route file reader on any bytes: parsing one line of any content, and
// reading legs by line number from a file of any content, must stay inside the
// buffers and give only legs whose values lie in their ranges.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mainpanel/autopilot/route_file.h"

namespace {

void check(const RouteLeg& leg) {
    const bool ok = std::isfinite(leg.map_angle) && leg.map_angle >= 0 && leg.map_angle <= 360 &&
                    std::fabs(leg.s) <= ROUTE_DISTANCE_LIMIT && std::fabs(leg.switch_dist) <= ROUTE_DISTANCE_LIMIT &&
                    leg.channel >= 0 && leg.channel <= 49 && leg.mode >= 0 && leg.mode <= 6 &&
                    std::memchr(leg.name, '\0', sizeof leg.name) != nullptr && leg.name[0] != '\0';
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // an exact-size copy, so that a read one byte too far hits the sanitizer
    std::vector<char> line(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    RouteLeg leg;
    if (parse_route_line(line.data(), line.size(), &leg)) check(leg);

    static char path[] = "/tmp/vk_route_fuzz_XXXXXX";
    static int fd = mkstemp(path);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    for (int number : {1, 2, 3, 7}) {
        RouteLeg from_file;
        if (read_route_leg(path, number, &from_file)) check(from_file);
    }
    return 0;
}
