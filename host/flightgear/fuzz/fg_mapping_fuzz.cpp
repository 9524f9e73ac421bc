// libFuzzer target: any bytes as a mapping file.
#include <cstddef>
#include <cstdint>

#include "host/flightgear/fg_mapping.h"
#include "tools/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vkfuzz::Scratch scratch("fg_mapping_fuzz");
    std::string path = scratch.folder + "/input.fgmap";
    vkfuzz::write_bytes(path, data, size);
    vkfg::Mapping m = vkfg::read_mapping(path);
    for (const vkfg::ReadEntry& e : m.reads) {
        if (e.path.empty() || e.path.find('\n') != std::string::npos || e.path.find(' ') != std::string::npos) {
            __builtin_trap();  // a path goes into the line protocol as it is
        }
    }
    return 0;
}
