/*
 * Wraps the platform's sound entries in named buffers. `open` gets one device, `load` reads a WAV
 * through `load_wav_file` and stores its buffer with the name, and every other call finds the
 * buffer by name and forwards it to the matching platform entry. Those calls return 0
 * (`get_volume` -1) when there is no platform, the entry is null, the device is not ready or the
 * name is unknown. `close` releases each listed buffer, then the device, and clears the list so
 * `open` can run again.
 */
#include "cabinsound/sound_manager.h"

#include "gauge_core/host_interface.h"
#include "gauge_core/wav_image.h"

bool SoundManager::open(uintptr_t window) {
    PLATFORM_SERVICES* p = platform();
    // An open device returns true without reopening; a device handle of 0 counts as failure.
    if (ready_ || p == nullptr || p->sound_open == nullptr) return ready_;
    device_ = p->sound_open(window);
    ready_ = device_ != 0;
    return ready_;
}

void SoundManager::close() {
    PLATFORM_SERVICES* p = platform();
    if (p != nullptr) {
        for (const Entry& e : sounds_) {
            if (p->sound_release) p->sound_release(e.buffer);
        }
        if (ready_ && p->sound_close) p->sound_close(device_);
    }
    sounds_.clear();
    device_ = 0;
    ready_ = false;
}

int SoundManager::load(const char* path, const char* name) {
    PLATFORM_SERVICES* p = platform();
    if (!ready_ || p == nullptr || p->sound_create_buffer == nullptr || path == nullptr || name == nullptr) return 0;
    // At SOUND_LIST_CAPACITY entries further loads are refused.
    if (sounds_.size() >= SOUND_LIST_CAPACITY) return 0;
    std::vector<uint8_t> image;
    WavImage wav{};
    if (!load_wav_file(path, image, &wav)) return 0;
    uint32_t buffer = p->sound_create_buffer(device_, &wav.format, wav.data, wav.data_size);
    if (buffer == 0) return 0;
    // Duplicate names are appended too; `find` returns the first, so a later buffer of the same
    // name is never reached.
    sounds_.push_back({name, buffer});
    return 1;
}

uint32_t SoundManager::find(const char* name) const {
    if (!ready_ || name == nullptr) return 0;
    for (const Entry& e : sounds_) {
        // std::string compared with a const char* compares the text, not the pointer.
        if (e.name == name) return e.buffer;
    }
    return 0;
}

int SoundManager::play(const char* name, bool loop) {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    if (b == 0 || p == nullptr || p->sound_play == nullptr) return 0;
    // Rewinding first makes every play start at the beginning, even on a buffer that is already
    // playing.
    if (p->sound_set_position) p->sound_set_position(b, 0);
    return p->sound_play(b, loop) ? 1 : 0;
}

int SoundManager::stop(const char* name) {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    if (b == 0 || p == nullptr || p->sound_stop == nullptr) return 0;
    bool stopped = p->sound_stop(b);
    // The rewind happens whether or not the stop succeeded.
    if (p->sound_set_position) p->sound_set_position(b, 0);
    return stopped ? 1 : 0;
}

int SoundManager::set_volume(const char* name, int32_t volume) {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    if (b == 0 || p == nullptr || p->sound_set_volume == nullptr) return 0;
    // Out-of-range volumes are clamped rather than refused: -12000 is sent as -10000.
    if (volume < VOLUME_SILENT) volume = VOLUME_SILENT;
    if (volume > VOLUME_FULL) volume = VOLUME_FULL;
    return p->sound_set_volume(b, volume) ? 1 : 0;
}

int32_t SoundManager::get_volume(const char* name) const {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    int32_t volume = 0;
    // `volume` is only returned when the platform query reports success.
    if (b == 0 || p == nullptr || p->sound_get_volume == nullptr || !p->sound_get_volume(b, &volume)) return -1;
    return volume;
}

int SoundManager::set_pan(const char* name, int32_t pan) {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    if (b == 0 || p == nullptr || p->sound_set_pan == nullptr) return 0;
    if (pan < PAN_LEFT) pan = PAN_LEFT;
    if (pan > PAN_RIGHT) pan = PAN_RIGHT;
    return p->sound_set_pan(b, pan) ? 1 : 0;
}

int SoundManager::is_playing(const char* name) const {
    PLATFORM_SERVICES* p = platform();
    uint32_t b = find(name);
    if (b == 0 || p == nullptr || p->sound_is_playing == nullptr) return 0;
    return p->sound_is_playing(b) ? 1 : 0;
}
