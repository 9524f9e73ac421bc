// Cockpit warning sounds: the invisible gauge GauSound plays the horn (gear and
// take-off warnings of the gear indicator) and the warning tone (the radio
// altimeter's warning height) on the host's sound service, each looping while
// its condition holds and the crew's sound switch GauSound_key is on. The same
// switch decides at install whether the host's own cockpit sounds are muted
// (navigation core).
//
// Reads: gear_warn_sound, takeoff_warn_sound (horn), rv_warn_sound (tone). The
// horn sounds while either gear request is set, the tone while the radio
// altimeter's is; no other cockpit system asks for either sound, so there are no
// further request words.
// Owns: sound_on (autopilot_state.h); the device and the two buffers below.
//
// GauSound sits in the always-open systems window; its pre-update starts and
// stops the sounds. A stopped warning that sounds again resumes where its buffer
// stands: it is not rewound.
//
// Images: 0x7380 GauSound face.
#include <cstdint>
#include <vector>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/wav_image.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/settings.h"

int sound_on = 1;

namespace {

constexpr const char* HORN_FILE = "\\sound\\horn.wav";
constexpr const char* TONE_FILE = "\\sound\\sound400.wav";

int snd_ok = 1;           // the sound service works; cleared by the first failing call, never set again
uint32_t snd_device = 0;  // 0 = none
uint32_t snd_horn = 0;    // buffers, 0 = none
uint32_t snd_tone = 0;

PLATFORM_SERVICES* sound_service() {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr || p->sound_open == nullptr || p->sound_create_buffer == nullptr || p->sound_play == nullptr ||
        p->sound_stop == nullptr || p->sound_is_playing == nullptr || p->sound_release == nullptr ||
        p->sound_close == nullptr) {
        return nullptr;
    }
    return p;
}

void open_device(PLATFORM_SERVICES* p) {
    snd_device = p->sound_open(p->host_window ? p->host_window() : 0);
    if (snd_device == 0) snd_ok = 0;
}

// A buffer holding the WAV file, or 0 (and the service marked failed).
uint32_t load_sound(PLATFORM_SERVICES* p, const char* relative) {
    if (snd_ok == 0) return 0;
    std::vector<uint8_t> image;
    WavImage wav{};
    uint32_t buffer = 0;
    if (load_wav_file(sim_file(relative), image, &wav) && wav.data_size > 0) {
        buffer = p->sound_create_buffer(snd_device, &wav.format, wav.data, wav.data_size);
        if (buffer != 0 && p->sound_set_position) p->sound_set_position(buffer, 0);
    }
    if (buffer == 0) snd_ok = 0;
    return buffer;
}

void install() {
    PLATFORM_SERVICES* p = sound_service();
    if (p == nullptr) {
        snd_ok = 0;
        return;
    }
    if (snd_ok == 0) return;
    open_device(p);
    snd_horn = load_sound(p, HORN_FILE);
    snd_tone = load_sound(p, TONE_FILE);
}

// Releases whatever was made, whether or not a later step failed.
void release() {
    PLATFORM_SERVICES* p = sound_service();
    if (p != nullptr) {
        if (snd_tone != 0) p->sound_release(snd_tone);
        if (snd_horn != 0) p->sound_release(snd_horn);
        if (snd_device != 0) p->sound_close(snd_device);
    }
    snd_tone = snd_horn = snd_device = 0;
}

// Starts or stops one warning. A failing call silences the module until it is
// loaded again; the buffer is still released at pre-kill.
void drive(PLATFORM_SERVICES* p, uint32_t buffer, int condition) {
    if (snd_ok == 0 || buffer == 0) return;
    const bool playing = p->sound_is_playing(buffer);
    bool ok = true;
    if (condition != 0 && sound_on == 1 && !playing) ok = p->sound_play(buffer, true);
    else if ((condition == 0 || sound_on == 0) && playing) ok = p->sound_stop(buffer);
    if (!ok) snd_ok = 0;
}

void update() {
    PLATFORM_SERVICES* p = sound_service();
    if (p == nullptr || snd_ok == 0) return;
    drive(p, snd_horn, gear_warn_sound + takeoff_warn_sound);
    drive(p, snd_tone, rv_warn_sound);
}

void gau_sound_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        install();
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        update();
        break;
    case PANEL_SERVICE_PRE_KILL:
        release();
        break;
    default:
        break;
    }
}

// ---- GauSound
ELEMENT_STATIC_IMAGE gau_sound_face = static_image(0x7380, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_GauSound = gauge_header("GauSound", 20, &root<gau_sound_face>, nullptr, gau_sound_callback);
constinit GAUGEHDR gauge_GauSound_key =
    breaker::switch_gauge<breaker::show<sound_on>, breaker::toggle<sound_on>>("GauSound_key", 12);
