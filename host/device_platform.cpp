/*
 * Implements Platform on real hardware, OpenAL for sound and SDL2 for joysticks, opening each
 * lazily on first use. Sound has one device handle, 1, counted per sound_open and closed together
 * with every buffer when the last user calls sound_close. A buffer's handle is its slot in sounds_
 * plus one, and released slots stay as dead entries, so handles are not reused while the device is
 * open. Joystick calls start SDL's joystick subsystem on the first request and open at most two
 * devices, kept until destruction. A failed sound or SDL start is remembered and not retried.
 */
#include "host/device_platform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vkhost {

namespace {

class DevicePlatform : public Platform {
public:
    // The last argument 0 keeps any ALSOFT_LOGLEVEL already set in the environment.
    explicit DevicePlatform(const DeviceOptions& options) : options_(options) {
        // a machine without sound hardware is normal here; OpenAL need not say so
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    }

    // Sound is closed first; SDL's joystick subsystem is quit only if its start succeeded.
    ~DevicePlatform() override {
        close_all_sound();
        for (SDL_Joystick* j : joysticks_) {
            if (j) SDL_JoystickClose(j);
        }
        if (sdl_ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // ---------------------------------------------------------------- sound

    uint32_t sound_open(uintptr_t) override {
        // Returns 1 as the device handle, or 0 when sound is off or no device could be opened.
        if (!options_.sound) return 0;
        if (device_ == nullptr && !sound_failed_) {
            device_ = open_device_quietly();
            context_ = device_ ? alcCreateContext(device_, nullptr) : nullptr;
            // The context must be current because the al* calls below act on the current context;
            // any failure tears down whatever was made.
            if (context_ == nullptr || !alcMakeContextCurrent(context_)) {
                if (context_) alcDestroyContext(context_);
                if (device_) alcCloseDevice(device_);
                device_ = nullptr;
                context_ = nullptr;
                sound_failed_ = true;  // ask once; the answer will not change during a run
            }
        }
        if (device_ == nullptr) return 0;
        ++device_users_;
        return 1;
    }

    void sound_close(uint32_t device) override {
        if (device != 1 || device_users_ == 0) return;
        // The last close releases every buffer and the device, so buffer handles from before stop
        // working.
        if (--device_users_ == 0) close_all_sound();
    }

    uint32_t sound_create_buffer(uint32_t device, const SOUND_FORMAT& f, const uint8_t* data, uint32_t size) override {
        if (device != 1 || device_ == nullptr || data == nullptr || size == 0) return 0;
        ALenum format = 0;
        if (f.format_tag == 1 && f.channels == 1 && f.bits_per_sample == 8) format = AL_FORMAT_MONO8;
        if (f.format_tag == 1 && f.channels == 1 && f.bits_per_sample == 16) format = AL_FORMAT_MONO16;
        if (f.format_tag == 1 && f.channels == 2 && f.bits_per_sample == 8) format = AL_FORMAT_STEREO8;
        if (f.format_tag == 1 && f.channels == 2 && f.bits_per_sample == 16) format = AL_FORMAT_STEREO16;
        // Only format tag 1 in mono or stereo at 8 or 16 bits is accepted; anything else, or a
        // zero rate or block_align, gives handle 0.
        if (format == 0 || f.samples_per_sec == 0 || f.block_align == 0) return 0;
        // Example: 1001 bytes with block_align 4 become 1000.
        size -= size % f.block_align;  // OpenAL takes whole sample frames only
        if (size == 0) return 0;
        // Clears any earlier error so the check below sees only errors from these calls.
        alGetError();
        Sound s;
        alGenBuffers(1, &s.buffer);
        alBufferData(s.buffer, format, data, static_cast<ALsizei>(size), static_cast<ALsizei>(f.samples_per_sec));
        alGenSources(1, &s.source);
        alSourcei(s.source, AL_BUFFER, static_cast<ALint>(s.buffer));
        // A relative source at (0, 0, -1) sits straight ahead of the listener, the same place
        // sound_set_pan gives for pan 0.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, -1.0f);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &s.source);
            alDeleteBuffers(1, &s.buffer);
            return 0;
        }
        s.rate = f.samples_per_sec;
        s.live = true;
        sounds_.push_back(s);
        // The handle is the slot index plus one, keeping 0 free for failure.
        return static_cast<uint32_t>(sounds_.size());
    }

    void sound_release(uint32_t buffer) override {
        if (Sound* s = find(buffer)) {
            alSourceStop(s->source);
            alDeleteSources(1, &s->source);
            alDeleteBuffers(1, &s->buffer);
            // The slot stays in sounds_ marked dead so later handles keep their index; find then
            // refuses this one.
            s->live = false;
        }
    }

    bool sound_play(uint32_t buffer, bool looping) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        alSourcei(s->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(s->source);
        return true;
    }

    bool sound_stop(uint32_t buffer) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        alSourceStop(s->source);
        return true;
    }

    bool sound_set_position(uint32_t buffer, uint32_t byte_position) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        alSourcei(s->source, AL_BYTE_OFFSET, static_cast<ALint>(byte_position));
        return true;
    }

    bool sound_set_volume(uint32_t buffer, int32_t hundredths_db) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        s->volume = std::clamp(hundredths_db, -10000, 0);
        // The gain is 10 to the power hundredths_db/2000, that is decibels/20: -600 gives about
        // 0.50, 0 gives 1.0, and the floor -10000 gives 0.00001.
        alSourcef(s->source, AL_GAIN, static_cast<ALfloat>(std::pow(10.0, s->volume / 2000.0)));
        return true;
    }

    bool sound_get_volume(uint32_t buffer, int32_t* hundredths_db) override {
        Sound* s = find(buffer);
        if (s == nullptr || hundredths_db == nullptr) return false;
        *hundredths_db = s->volume;
        return true;
    }

    bool sound_set_pan(uint32_t buffer, int32_t pan) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        // a mono source placed on a unit circle in front of the listener
        double x = std::clamp(pan, -10000, 10000) / 10000.0;
        alSource3f(s->source, AL_POSITION, static_cast<ALfloat>(x), 0.0f,
                   static_cast<ALfloat>(-std::sqrt(1.0 - x * x)));
        return true;
    }

    bool sound_set_frequency(uint32_t buffer, uint32_t hz) override {
        Sound* s = find(buffer);
        if (s == nullptr || hz == 0 || s->rate == 0) return false;
        // Pitch is the ratio to the buffer's own rate: hz 44100 on a 22050 buffer plays at 2.0.
        alSourcef(s->source, AL_PITCH, static_cast<ALfloat>(static_cast<double>(hz) / s->rate));
        return true;
    }

    bool sound_is_playing(uint32_t buffer) override {
        Sound* s = find(buffer);
        if (s == nullptr) return false;
        ALint state = 0;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    std::string summary() const override {
        std::size_t live = 0;
        for (const Sound& s : sounds_) live += s.live ? 1 : 0;
        char line[160];
        std::snprintf(line, sizeof line, "sound (OpenAL): %s, %zu buffers; joysticks (SDL2): %d",
                      device_ ? "device open" : "no device", live, sdl_ready_ ? SDL_NumJoysticks() : 0);
        return line;
    }

protected:
    // ---------------------------------------------------------------- joysticks

    bool device_joystick_caps(uint32_t index, JOY_CAPS* caps) override {
        SDL_Joystick* j = joystick(index);
        if (j == nullptr) return false;
        int axes = SDL_JoystickNumAxes(j);
        int buttons = SDL_JoystickNumButtons(j);
        // Clamped to the 6 axes and 32 button bits JOY_STATE holds; has_z and has_r follow from a
        // third and a fourth axis.
        caps->num_axes = static_cast<uint32_t>(std::clamp(axes, 0, 6));
        caps->num_buttons = static_cast<uint32_t>(std::clamp(buttons, 0, 32));
        caps->has_z = axes >= 3;
        caps->has_r = axes >= 4;
        return true;
    }

    bool device_joystick_read(uint32_t index, JOY_STATE* state) override {
        SDL_Joystick* j = joystick(index);
        if (j == nullptr) return false;
        SDL_JoystickUpdate();
        *state = JOY_STATE{{32767, 32767, 32767, 32767, 32767, 32767}, 0, 0xFFFF};
        int axes = std::min(SDL_JoystickNumAxes(j), 6);
        // SDL axes run -32768..32767; adding 32768 shifts them to 0..65535, so a centred 0 reads
        // 32768.
        for (int a = 0; a < axes; ++a) state->axis[a] = static_cast<uint32_t>(SDL_JoystickGetAxis(j, a) + 32768);
        int buttons = std::min(SDL_JoystickNumButtons(j), 32);
        for (int b = 0; b < buttons; ++b) {
            if (SDL_JoystickGetButton(j, b)) state->buttons |= 1u << b;
        }
        if (SDL_JoystickNumHats(j) > 0) {
            // Only the first hat is read; a centred hat matches no entry, so pov keeps its
            // default.
            static constexpr struct { Uint8 hat; uint32_t pov; } HATS[] = {
                {SDL_HAT_UP, 0},        {SDL_HAT_RIGHTUP, 4500},    {SDL_HAT_RIGHT, 9000},
                {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500},
                {SDL_HAT_LEFT, 27000},  {SDL_HAT_LEFTUP, 31500},
            };
            Uint8 hat = SDL_JoystickGetHat(j, 0);
            for (const auto& h : HATS) {
                if (h.hat == hat) state->pov = h.pov;
            }
        }
        return true;
    }

private:
    // The sound libraries under OpenAL (ALSA above all) print their own
    // complaints on a machine without sound hardware; a missing device is normal
    // for a headless run and shows in the readout instead.
    static ALCdevice* open_device_quietly() {
        // The first flush sends output already buffered to the real stderr before the redirect;
        // the second sends anything buffered during the open to /dev/null before stderr is
        // restored. If dup or open fails, the device opens with stderr untouched.
        std::fflush(stderr);
        int saved = dup(STDERR_FILENO);
        int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
        ALCdevice* device = alcOpenDevice(nullptr);
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
        if (null_fd >= 0) close(null_fd);
        return device;
    }

    // volume keeps the last value set, in hundredths of a dB, which sound_get_volume returns; rate
    // is the buffer's sample rate for the pitch ratio.
    struct Sound {
        ALuint source = 0;
        ALuint buffer = 0;
        uint32_t rate = 0;
        int32_t volume = 0;
        bool live = false;
    };

    Sound* find(uint32_t handle) {
        // Handle 0, a handle past the list, a closed device or a released slot all give null.
        if (handle == 0 || handle > sounds_.size() || device_ == nullptr) return nullptr;
        Sound* s = &sounds_[handle - 1];
        return s->live ? s : nullptr;
    }

    void close_all_sound() {
        // Buffers are released while device_ is still set, since find refuses every handle once it
        // is null, and before the context is destroyed.
        for (uint32_t i = 1; i <= sounds_.size(); ++i) sound_release(i);
        sounds_.clear();
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        device_users_ = 0;
    }

    SDL_Joystick* joystick(uint32_t index) {
        if (!options_.joysticks || index >= 2) return nullptr;
        if (!sdl_ready_ && !sdl_failed_) {
            // SDL is started once for indexes 0 and 1; a failed start sets sdl_failed_ so it is
            // not tried again.
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
            // SDL would take over SIGINT and SIGTERM and turn them into a quit event
            // that nobody reads here; panelhost handles its signals itself.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            sdl_ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
            sdl_failed_ = !sdl_ready_;
        }
        if (!sdl_ready_) return nullptr;
        // A joystick is opened on its first request and kept; an index with no device stays null
        // and is tried again on the next call.
        if (joysticks_[index] == nullptr && static_cast<int>(index) < SDL_NumJoysticks()) {
            joysticks_[index] = SDL_JoystickOpen(static_cast<int>(index));
        }
        return joysticks_[index];
    }

    DeviceOptions options_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    uint32_t device_users_ = 0;
    bool sound_failed_ = false;
    std::vector<Sound> sounds_;
    bool sdl_ready_ = false;
    bool sdl_failed_ = false;
    SDL_Joystick* joysticks_[2] = {nullptr, nullptr};
};

}  // namespace

std::unique_ptr<Platform> make_device_platform(const DeviceOptions& options) {
    return std::make_unique<DevicePlatform>(options);
}

}  // namespace vkhost
