// The devices behind the modules' platform table: sound buffers, two joysticks
// and the host window. The host core talks to one
// Platform; the test bed gives it a recording fake (fake_platform.h), panelhost
// the real devices (device_platform.h). Files and the high-resolution counter are
// the host's own (the counter runs on simulated time), so they are not here.
//
// Every device fails softly: no device means handle 0 or false, and the modules
// keep their defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gauge_core/host_interface.h"

namespace vkhost {

class Platform {
public:
    virtual ~Platform() = default;

    virtual uintptr_t host_window() { return 0; }

    // sound: handles > 0, 0 = failure
    virtual uint32_t sound_open(uintptr_t window) = 0;
    virtual void sound_close(uint32_t device) = 0;
    virtual uint32_t sound_create_buffer(uint32_t device, const SOUND_FORMAT& format, const uint8_t* data,
                                         uint32_t size) = 0;
    virtual void sound_release(uint32_t buffer) = 0;
    virtual bool sound_play(uint32_t buffer, bool looping) = 0;
    virtual bool sound_stop(uint32_t buffer) = 0;
    virtual bool sound_set_position(uint32_t buffer, uint32_t byte_position) = 0;
    virtual bool sound_set_volume(uint32_t buffer, int32_t hundredths_db) = 0;
    virtual bool sound_get_volume(uint32_t buffer, int32_t* hundredths_db) = 0;
    virtual bool sound_set_pan(uint32_t buffer, int32_t pan) = 0;
    virtual bool sound_set_frequency(uint32_t buffer, uint32_t hz) = 0;
    virtual bool sound_is_playing(uint32_t buffer) = 0;

    // Called by the host once per frame, after the clock advanced.
    virtual void frame(uint64_t frame_number) { (void)frame_number; }

    // A one-line account of the devices for a readout ("sound: 9 buffers, 2 playing").
    virtual std::string summary() const { return {}; }

    // Joysticks 0 and 1. A scripted joystick (scenario files) takes the place of
    // the device with the same index.
    bool joystick_caps(uint32_t index, JOY_CAPS* caps);
    bool joystick_read(uint32_t index, JOY_STATE* state);
    void script_joystick_axis(uint32_t index, uint32_t axis, uint32_t value);
    void script_joystick_button(uint32_t index, uint32_t button, bool pressed);

protected:
    virtual bool device_joystick_caps(uint32_t index, JOY_CAPS* caps) = 0;
    virtual bool device_joystick_read(uint32_t index, JOY_STATE* state) = 0;

private:
    struct Scripted {
        bool present = false;
        JOY_STATE state{{32767, 32767, 32767, 32767, 32767, 32767}, 0, 0xFFFF};
    };
    std::array<Scripted, 2> scripted_{};
};

}  // namespace vkhost
