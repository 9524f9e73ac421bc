// The volume file reader on any file content: no crash, and the settings are
// finite numbers.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cabinsound/sound_files.h"

namespace {
std::string file_name() {
    static const std::string name = "/tmp/cabinsound_volume_fuzz_" + std::to_string(getpid()) + ".ini";
    return name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string name = file_name();
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    VolumeSettings s = read_volume_settings(name.c_str());
    std::remove(name.c_str());
    if (!std::isfinite(s.thrust) || !std::isfinite(s.beta)) std::abort();
    return 0;
}
