// The module's own small sound manager on the host's sound service: a device,
// and a list of named buffers made from WAV files. Every operation does nothing
// (and returns 0) while no device is open or when the name is not in the list,
// so a missing device or a missing file simply leaves those sounds silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t VOLUME_SILENT = -10000;  // hundredths of a decibel
constexpr int32_t VOLUME_FULL = 0;
constexpr int32_t PAN_LEFT = -10000;
constexpr int32_t PAN_RIGHT = 10000;
constexpr std::size_t SOUND_LIST_CAPACITY = 65000;

class SoundManager {
public:
    // Opens the device on the given window; true when sounds can be made.
    bool open(uintptr_t window);
    // Releases every buffer and the device.
    void close();
    bool ready() const { return ready_; }

    // Reads the WAV file at `path` and adds its buffer under `name`; 0 when the
    // file is missing or malformed or the device refuses it.
    int load(const char* path, const char* name);
    // Rewinds and plays once (loop false) or looping.
    int play(const char* name, bool loop);
    // Stops and rewinds.
    int stop(const char* name);
    // Volume in hundredths of a decibel, clamped to -10000 .. 0.
    int set_volume(const char* name, int32_t volume);
    // Current volume; -1 when the name is unknown or the query fails.
    int32_t get_volume(const char* name) const;
    int set_pan(const char* name, int32_t pan);
    int is_playing(const char* name) const;
    bool has(const char* name) const { return find(name) != 0; }

private:
    struct Entry {
        std::string name;
        uint32_t buffer;
    };
    uint32_t find(const char* name) const;  // first entry of that exact name, 0 if none

    uint32_t device_ = 0;
    bool ready_ = false;
    std::vector<Entry> sounds_;
};
