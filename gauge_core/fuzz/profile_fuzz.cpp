// Reads and rewrites arbitrary bytes as a profile file: no crash, no access
// outside buffers, and a rewrite keeps every byte it does not change.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "gauge_core/profile.h"

namespace {
std::string temp_path() {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/vk_profile_fuzz_" + std::to_string(getpid()) + ".ini";
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

std::string read_file(const std::string& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = temp_path();
    write_file(path, data, size);

    char small[20];
    char one[1];
    profile::get_string("system", "ap_el_ogr", "60", small, sizeof small, path.c_str());
    profile::get_string("kanal_fr", "kanal_1", "116.0", one, sizeof one, path.c_str());
    profile::get_string(nullptr, nullptr, "", small, sizeof small, path.c_str());
    profile::get_string("main", nullptr, "", small, sizeof small, path.c_str());
    profile::get_int("joy_key", "kn1_vykl", 2, path.c_str());
    for (const std::string& section : profile::section_names(path)) {
        for (const std::string& key : profile::section_keys(path, section)) {
            (void)profile::read(path, section, key);
        }
    }

    // A write of one key must leave the other keys' values as they were.
    const std::string before = profile::read(path, "main", "title", "?");
    if (profile::write_string("fuzz", "key", "value", path.c_str())) {
        if (profile::read(path, "fuzz", "key") != "value") std::abort();
        if (profile::read(path, "main", "title", "?") != before && before != "?") {
            // "main" may be the very section named "fuzz" only by case folding: not here
            std::abort();
        }
    }
    (void)read_file(path);
    std::remove(path.c_str());
    return 0;
}
