// A folder of one fuzzing run (in memory where the machine has it), removed at
// exit, and a helper that writes the input bytes into a file of it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vkfuzz {

struct Scratch {
    std::string folder;
    explicit Scratch(const char* tag) {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(base) + "/" + tag + "_XXXXXX";
            if (::mkdtemp(name.data()) != nullptr) {
                folder = name;
                return;
            }
        }
        std::abort();
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string file(const std::string& relative) const { return folder + "/" + relative; }
};

inline void write_bytes(const std::string& path, const void* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace vkfuzz
