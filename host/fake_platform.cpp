/*
 * Stands in for the sound and joystick platform in tests by recording each call instead of playing
 * anything. Each created buffer becomes a FakeSound in sounds_, whose handle is its index plus
 * one. A parallel frames_left_ entry holds the frames a one-shot play has left: sound_play and
 * sound_set_position reload it through play_frames, and frame() counts it down once per host frame
 * and clears playing at zero. Released buffers stay in the vector, so handles are not reused, and
 * find() hides them from the other calls. Joysticks are two slots that the test fills with
 * set_joystick.
 */
#include "host/fake_platform.h"

#include <algorithm>
#include <cstdio>

#include "host/sim_state.h"

namespace vkhost {

// Device ids start at 1 and only grow, so 0 is left free to mean that no sound is available.
uint32_t FakePlatform::sound_open(uintptr_t) {
    if (!sound_available_) return 0;
    ++open_devices_;
    return next_device_++;
}

void FakePlatform::sound_close(uint32_t device) {
    // Closing device 0, or closing more devices than were opened, leaves the count alone, so it
    // cannot wrap below zero.
    if (device != 0 && open_devices_ > 0) --open_devices_;
}

uint32_t FakePlatform::sound_create_buffer(uint32_t device, const SOUND_FORMAT& format, const uint8_t* data,
                                           uint32_t size) {
    if (device == 0 || !sound_available_) return 0;
    // Null data with a nonzero size is refused, but null data with size 0 gives an empty buffer.
    if (format.channels == 0 || format.avg_bytes_per_sec == 0 || (data == nullptr && size != 0)) return 0;
    FakeSound s;
    // The handle is the new index plus one, so the first buffer is 1 and find() maps a handle back
    // by subtracting one.
    s.handle = static_cast<uint32_t>(sounds_.size() + 1);
    s.format = format;
    s.frequency = format.samples_per_sec;
    if (size != 0) s.data.assign(data, data + size);
    sounds_.push_back(std::move(s));
    // frames_left_ grows in step with sounds_, so both are indexed by handle minus one.
    frames_left_.push_back(0);
    return sounds_.back().handle;
}

FakeSound* FakePlatform::find(uint32_t buffer) {
    // Handle 0, handles past the end and released buffers all give null, which makes every sound_*
    // call on them fail.
    if (buffer == 0 || buffer > sounds_.size()) return nullptr;
    FakeSound* s = &sounds_[buffer - 1];
    return s->released ? nullptr : s;
}

void FakePlatform::sound_release(uint32_t buffer) {
    if (FakeSound* s = find(buffer)) {
        s->released = true;
        s->playing = false;
    }
}

// Unless a fixed count was given, the count is the data's duration rounded up to whole frames:
// data lasting 2.5 frames plays 3.
uint32_t FakePlatform::play_frames(const FakeSound& s) const {
    if (sound_frames_ != 0) return sound_frames_;
    if (s.format.avg_bytes_per_sec == 0) return 1;  // a format without a byte rate plays "at once"
    // whole frames covering the data, counted in microseconds: a sound exactly n frames
    // long plays n frames, which a quotient of binary fractions does not always give
    constexpr uint64_t MICROSECONDS_PER_SECOND = 1000000;
    const uint64_t data_us = static_cast<uint64_t>(s.data.size()) * MICROSECONDS_PER_SECOND;
    const uint64_t frame_us = static_cast<uint64_t>(s.format.avg_bytes_per_sec) * FRAME_MICROSECONDS;
    const uint64_t frames = (data_us + frame_us - 1) / frame_us;
    // Empty data gives 0 frames, raised to 1 so a one-shot play still reports playing until the
    // next frame().
    return frames == 0 ? 1 : static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX));
}

bool FakePlatform::sound_play(uint32_t buffer, bool looping) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    s->playing = true;
    s->looping = looping;
    ++s->play_count;
    // Each play restarts the countdown from the full length and drops whatever was left of an
    // earlier play.
    frames_left_[buffer - 1] = play_frames(*s);
    return true;
}

bool FakePlatform::sound_stop(uint32_t buffer) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    s->playing = false;
    return true;
}

bool FakePlatform::sound_set_position(uint32_t buffer, uint32_t) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    ++s->position_sets;
    // The byte position itself is ignored. A playing one-shot restarts its countdown, while
    // looping or stopped sounds only count the call.
    if (s->playing && !s->looping) frames_left_[buffer - 1] = play_frames(*s);
    return true;
}

bool FakePlatform::sound_set_volume(uint32_t buffer, int32_t hundredths_db) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    // Volume is kept in hundredths of a decibel, from -10000 (silent) to 0 (full). Pan below is
    // clamped the same way to ±10000.
    s->volume = std::clamp(hundredths_db, -10000, 0);
    return true;
}

bool FakePlatform::sound_get_volume(uint32_t buffer, int32_t* hundredths_db) {
    FakeSound* s = find(buffer);
    if (s == nullptr || hundredths_db == nullptr) return false;
    *hundredths_db = s->volume;
    return true;
}

bool FakePlatform::sound_set_pan(uint32_t buffer, int32_t pan) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    s->pan = std::clamp(pan, -10000, 10000);
    return true;
}

bool FakePlatform::sound_set_frequency(uint32_t buffer, uint32_t hz) {
    FakeSound* s = find(buffer);
    if (s == nullptr) return false;
    s->frequency = hz;
    return true;
}

bool FakePlatform::sound_is_playing(uint32_t buffer) {
    FakeSound* s = find(buffer);
    return s != nullptr && s->playing;
}

void FakePlatform::frame(uint64_t) {
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        FakeSound& s = sounds_[i];
        // Looping sounds never stop here, and the frame number is not used.
        if (!s.playing || s.looping) continue;
        // The guard keeps a count that is already 0 from wrapping. A sound played with 1 frame
        // left stops at the first frame() after the play.
        if (frames_left_[i] > 0) --frames_left_[i];
        if (frames_left_[i] == 0) s.playing = false;
    }
}

std::string FakePlatform::summary() const {
    std::size_t live = 0, playing = 0;
    for (const FakeSound& s : sounds_) {
        // Release also clears playing, so a released buffer is never counted as playing.
        live += s.released ? 0 : 1;
        playing += s.playing ? 1 : 0;
    }
    char line[96];
    // snprintf cuts the text to fit the 96-byte buffer rather than overrunning it.
    std::snprintf(line, sizeof line, "sound (recording): %zu buffers, %zu playing", live, playing);
    return line;
}

void FakePlatform::set_joystick(uint32_t index, bool present, const JOY_STATE& state, const JOY_CAPS& caps) {
    // Only slots 0 and 1 exist; any other index is ignored.
    if (index >= 2) return;
    joysticks_[index] = Joystick{present, state, caps};
}

bool FakePlatform::device_joystick_caps(uint32_t index, JOY_CAPS* caps) {
    // An absent or out-of-range joystick returns false and leaves *caps as it was.
    if (index >= 2 || !joysticks_[index].present) return false;
    *caps = joysticks_[index].caps;
    return true;
}

bool FakePlatform::device_joystick_read(uint32_t index, JOY_STATE* state) {
    if (index >= 2 || !joysticks_[index].present) return false;
    *state = joysticks_[index].state;
    return true;
}

}  // namespace vkhost
