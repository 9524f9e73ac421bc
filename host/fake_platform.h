// A platform that records what the modules asked of it: sound buffers with their
// data, volume, pan, frequency and playing state; joysticks set by the test. Time
// is the host's: a one-shot sound plays for a number of frames and then reports
// that it stopped. (Keyboard hooks are the host's own, see Host::keyboard.)
#pragma once

#include <cstdint>
#include <vector>

#include "host/platform.h"
#include "host/testbed.h"

namespace vkhost {

class FakePlatform : public Platform {
public:
    // sound_frames: frames a one-shot sound plays (0 = its data's duration).
    explicit FakePlatform(uint32_t sound_frames = 0) : sound_frames_(sound_frames) {}

    uint32_t sound_open(uintptr_t window) override;
    void sound_close(uint32_t device) override;
    uint32_t sound_create_buffer(uint32_t device, const SOUND_FORMAT& format, const uint8_t* data,
                                 uint32_t size) override;
    void sound_release(uint32_t buffer) override;
    bool sound_play(uint32_t buffer, bool looping) override;
    bool sound_stop(uint32_t buffer) override;
    bool sound_set_position(uint32_t buffer, uint32_t byte_position) override;
    bool sound_set_volume(uint32_t buffer, int32_t hundredths_db) override;
    bool sound_get_volume(uint32_t buffer, int32_t* hundredths_db) override;
    bool sound_set_pan(uint32_t buffer, int32_t pan) override;
    bool sound_set_frequency(uint32_t buffer, uint32_t hz) override;
    bool sound_is_playing(uint32_t buffer) override;


    void frame(uint64_t frame_number) override;
    std::string summary() const override;

    // ---- for the test bed
    const std::vector<FakeSound>& sounds() const { return sounds_; }
    void set_sound_available(bool available) { sound_available_ = available; }
    uint32_t open_devices() const { return open_devices_; }
    void set_joystick(uint32_t index, bool present, const JOY_STATE& state, const JOY_CAPS& caps);

protected:
    bool device_joystick_caps(uint32_t index, JOY_CAPS* caps) override;
    bool device_joystick_read(uint32_t index, JOY_STATE* state) override;

private:
    FakeSound* find(uint32_t buffer);
    uint32_t play_frames(const FakeSound& s) const;

    struct Joystick {
        bool present = false;
        JOY_STATE state{};
        JOY_CAPS caps{};
    };

    uint32_t sound_frames_;
    bool sound_available_ = true;
    uint32_t open_devices_ = 0;
    uint32_t next_device_ = 1;
    std::vector<FakeSound> sounds_;
    std::vector<uint32_t> frames_left_;  // per sound, for one-shot play
    Joystick joysticks_[2];
};

}  // namespace vkhost
