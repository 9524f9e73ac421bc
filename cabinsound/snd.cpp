// "snd": the invisible gauge of cabinsound. Adds the sounds the host does not
// make for this aircraft: the three marker-beacon tones and, per engine, a
// propeller-reverse sound in three parts (start, loop, end) panned to that side.
//
// Reads: host table 0x02 status word (0 while the panels are inactive), host
// table 0x03 view (query 19: 1 and 2 cockpit views, 3 tower), the inner, middle
// and outer marker aircraft variables ("bool"), each engine's throttle lever
// (-1..1) and blade angle (radians), and the volume file named in the
// placement. Owns the sound manager, `rev_on_1`, `rev_on_2`.
#include "cabinsound/snd.h"

#include <iterator>
#include <string>

#include "cabinsound/sound_files.h"
#include "cabinsound/sound_manager.h"
#include "gauge_core/sim_tokens.h"

namespace {

namespace T = sim_tokens;
namespace A = sim_aircraft_vars;

// ---------------------------------------------------------------- sound table

struct SoundEntry {
    const char* name;
    const char* file;     // below the module's folder
    bool inside_only;     // heard only in the cockpit views
    int32_t pan;
    int32_t wanted_volume;
};

SoundEntry sound_table[] = {
    {"RingIM", "\\..\\sound\\innermk.wav", true, 0, 0},
    {"RingMM", "\\..\\sound\\middmk.wav", true, 0, 0},
    {"RingOM", "\\..\\sound\\outermk.wav", true, 0, 0},
    {"Rev1_1", "\\..\\sound\\rvr-1.wav", false, PAN_LEFT, 0},
    {"Rev2_1", "\\..\\sound\\rvr-2.wav", false, PAN_LEFT, 0},
    {"Rev3_1", "\\..\\sound\\rvr-3.wav", false, PAN_LEFT, 0},
    {"Rev1_2", "\\..\\sound\\rvr-1.wav", false, PAN_RIGHT, 0},
    {"Rev2_2", "\\..\\sound\\rvr-2.wav", false, PAN_RIGHT, 0},
    {"Rev3_2", "\\..\\sound\\rvr-3.wav", false, PAN_RIGHT, 0},
};
constexpr int MARKER_SOUNDS = 3;  // the first three entries

struct Marker {
    int32_t variable;  // aircraft variable, "bool"
    const char* sound;
};
constexpr Marker markers[] = {{A::INNER_MARKER, "RingIM"}, {A::MIDDLE_MARKER, "RingMM"}, {A::OUTER_MARKER, "RingOM"}};

struct Engine {
    uint32_t lever_token;  // -1..1, negative in the reverse range
    uint32_t blade_token;  // radians
    const char* start;
    const char* loop;
    const char* end;
};
constexpr Engine engines[] = {
    {T::ENG1_THROTTLE, T::ENG1_BLADE_ANGLE, "Rev1_1", "Rev2_1", "Rev3_1"},
    {T::ENG2_THROTTLE, T::ENG2_BLADE_ANGLE, "Rev1_2", "Rev2_2", "Rev3_2"},
};

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr int32_t VIEW_QUERY = 19;
constexpr int32_t VIEW_TOWER = 3;

// ---------------------------------------------------------------- module state

SoundManager sounds;
std::string folder;            // of this module's file
VolumeSettings settings;
int8_t rev_on_1 = 0;
int8_t rev_on_2 = 0;
int8_t settings_loaded = 0;

constexpr uint32_t TOKEN_RECORD_COUNT = T::TOKEN_ID_LAST;
MODULE_VAR token_records[TOKEN_RECORD_COUNT + 1];  // index = token id
bool tokens_bound = false;

double token_now(uint32_t id) {
    lookup_var(&token_records[id]);
    return token_records[id].var_value;
}

bool cockpit_view(int32_t view) { return view == 1 || view == 2; }

uint32_t status_word() {
    auto* t = static_cast<HOST_SIM_STATE*>(host_table(HOST_TABLE_SIM_STATE));
    return t && t->status_word ? t->status_word() : 1;  // no table: panels active
}

int32_t current_view() {
    auto* t = static_cast<HOST_VIEWS*>(host_table(HOST_TABLE_VIEWS));
    return t && t->query ? t->query(VIEW_QUERY, 0) : 1;  // no table: cockpit
}

// Silences a sound, keeping the volume it had as the one to return to.
void silence(SoundEntry& e) {
    int32_t current = sounds.get_volume(e.name);
    if (current == VOLUME_SILENT) return;
    if (current != -1) e.wanted_volume = current;  // -1: the query failed, nothing to keep
    sounds.set_volume(e.name, VOLUME_SILENT);
}

void restore(SoundEntry& e) {
    if (sounds.get_volume(e.name) != e.wanted_volume) sounds.set_volume(e.name, e.wanted_volume);
}

void apply_view_volumes() {
    uint32_t s = status_word();
    int32_t v = current_view();
    for (SoundEntry& e : sound_table) {
        if (!sounds.has(e.name)) continue;
        if (s == 0) {
            silence(e);
        } else if (!e.inside_only || cockpit_view(v)) {
            restore(e);
        }
        // inside-only sounds keep playing outside the cockpit, unheard
        if (e.inside_only && !cockpit_view(v)) silence(e);
    }
    if (s != 0) {
        int32_t reverse = v == VIEW_TOWER ? settings.revers_vol_from_tower : settings.revers_vol;
        for (int i = MARKER_SOUNDS; i < static_cast<int>(std::size(sound_table)); ++i) {
            sound_table[i].wanted_volume = reverse;
            sounds.set_volume(sound_table[i].name, reverse);
        }
    }
}

void update_markers() {
    int32_t units = get_units_enum("bool");
    for (const Marker& m : markers) {
        bool received = aircraft_varget(m.variable, units, 0) != 0;
        bool playing = sounds.is_playing(m.sound) != 0;
        if (received && !playing) {
            sounds.play(m.sound, true);
        } else if (!received && playing) {
            sounds.stop(m.sound);
        }
    }
}

// idle (0) -> reverse entered: start once (1) -> start done: loop -> reverse
// left: loop stops, end once -> idle. Leaving during the start keeps state 1 with
// nothing looping; the next reverse goes straight to the loop once the start is over.
void update_reverse(const Engine& engine, int8_t& state) {
    double lever = token_now(engine.lever_token);
    double blade_degrees = token_now(engine.blade_token) * DEGREES_PER_RADIAN;
    // "Thrust" is written in the throttle's axis units (every volume file has
    // -550 there), the lever token runs -1..1.
    bool reversing = lever < settings.thrust / T::THROTTLE_AXIS_UNITS && blade_degrees <= settings.beta;
    if (!reversing) {
        if (state == 1 && sounds.is_playing(engine.loop)) {
            sounds.stop(engine.loop);
            sounds.play(engine.end, false);
            state = 0;
        }
        return;
    }
    if (state == 0) {
        if (sounds.is_playing(engine.start)) return;
        sounds.play(engine.start, false);
        state = 1;
    }
    if (!sounds.is_playing(engine.start) && !sounds.is_playing(engine.loop)) sounds.play(engine.loop, true);
}

void load_settings_once(const GAUGEHDR* gauge) {
    if (settings_loaded) return;
    settings_loaded = 1;
    std::string file = volume_file_path(folder, gauge->parameters);
    settings = read_volume_settings(file.c_str());
    for (int i = 0; i < static_cast<int>(std::size(sound_table)); ++i) {
        SoundEntry& e = sound_table[i];
        e.wanted_volume = i < MARKER_SOUNDS ? settings.markers_vol : settings.revers_vol;
        sounds.set_volume(e.name, e.wanted_volume);
    }
}

void snd_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_PANEL_OPEN) {
        load_settings_once(gauge);
    } else if (service_id == PANEL_SERVICE_PRE_UPDATE) {
        apply_view_volumes();
        update_markers();
        update_reverse(engines[0], rev_on_1);
        update_reverse(engines[1], rev_on_2);
    }
}

ELEMENT_STATIC_IMAGE snd_face = static_image(0x4100, {0, 0});

}  // namespace

void cabinsound_init() {
    // A loader may keep the module's image between unload and reload: start over.
    settings_loaded = 0;
    rev_on_1 = 0;
    rev_on_2 = 0;
    settings = VolumeSettings{};
    for (SoundEntry& e : sound_table) e.wanted_volume = 0;
    folder = module_folder();
    if (!tokens_bound) {
        tokens_bound = true;
        for (uint32_t id = 1; id <= TOKEN_RECORD_COUNT; ++id) {
            token_records[id] = token(id);
            initialize_var(&token_records[id]);
        }
    }
    PLATFORM_SERVICES* p = platform();
    sounds.open(p && p->host_window ? p->host_window() : 0);
    for (const SoundEntry& e : sound_table) sounds.load(join_path(folder, e.file).c_str(), e.name);
    for (const SoundEntry& e : sound_table) {
        if (e.pan != 0) sounds.set_pan(e.name, e.pan);
    }
}

void cabinsound_deinit() { sounds.close(); }

GAUGEHDR snd = gauge_header("snd", 1, &root<snd_face>, nullptr, snd_callback);
