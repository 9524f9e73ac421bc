// The navigation settings file. NAVGAU_System reads every key once when it is
// installed; the joystick set-up gauges re-read and save their own section on the
// crew's request. Every value passes through a 20-character buffer and the plain
// number parse, so a file written by hand or by the original set-up gauges ("2.")
// reads the same way.
#include "mainpanel/nav_core/settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge_core/profile.h"
#include "gauge_core/sim_path.h"
#include "gauge_core/user_files.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"

// Load-time values are the install defaults, so a gauge reading them before the
// install of NAVGAU_System sees the same values as without a settings file.
double ap_el_ogr = 60.0;
int ruchn_upr_gau = 0;
int system_m = 1;
double m_ogr = 0.65;
double ap28_tang_skor = 0.05;
double ap28_tang_skor_joy = 0.05;

int8_t kren_kanal = 1;
int8_t tang_kanal = 2;
int8_t kurs_kanal = 0;
int8_t rud_kanal = 0;
int8_t ap_razv_kanal = 0;
int8_t ap_tang_kanal = 0;

int8_t kn1_vkl = 0, kn2_vkl = 0;
int8_t kn1_vys = 0, kn2_vys = 0;
int8_t kn1_vykl = 2, kn2_vykl = 0;
int8_t kn1_tang_up = 0, kn2_tang_up = 0;
int8_t kn1_tang_dn = 0, kn2_tang_dn = 0;
int8_t kn1_kurs = 0, kn2_kurs = 0;
int8_t kn1_sovm = 1, kn2_sovm = 0;

double kanal_fr[KANAL_FR_LAST + 1] = {
    0.0,                                                                       //
    116.0, 116.05, 116.1, 116.15, 116.2, 116.25, 116.3, 116.35, 116.4, 116.45,  //
    116.5, 116.55, 116.6, 116.65, 116.7, 116.75, 116.8, 116.85, 116.9, 116.95,  //
    117.0, 117.05, 117.1, 117.15, 117.2, 117.25, 117.3, 117.35, 117.4, 117.45,  //
    117.5, 117.55, 117.6, 117.65, 117.7, 117.75, 117.8, 117.85, 117.9, 117.95,
};

namespace {

char root_buffer[SIM_PATH_MAX];
char file_buffer[SIM_PATH_MAX];
char shipped_buffer[SIM_PATH_MAX];

// What the profile reader may copy: at most 19 characters are used.
constexpr uint32_t VALUE_BUFFER = 20;

// Default frequency texts of the channel table, shortest decimal form.
constexpr const char* KANAL_FR_DEFAULTS[KANAL_FR_LAST] = {
    "116.0", "116.05", "116.1", "116.15", "116.2", "116.25", "116.3", "116.35", "116.4", "116.45",
    "116.5", "116.55", "116.6", "116.65", "116.7", "116.75", "116.8", "116.85", "116.9", "116.95",
    "117.0", "117.05", "117.1", "117.15", "117.2", "117.25", "117.3", "117.35", "117.4", "117.45",
    "117.5", "117.55", "117.6", "117.65", "117.7", "117.75", "117.8", "117.85", "117.9", "117.95",
};

struct Assignment {
    const char* key;
    int8_t* value;
    const char* install_default;
    const char* reread_default;
};

// [joy_kanal], in file order
const Assignment JOY_KANAL[] = {
    {"kren_kanal", &kren_kanal, "1", "1"},       {"tang_kanal", &tang_kanal, "2", "2"},
    {"kurs_kanal", &kurs_kanal, "0", "0"},       {"rud_kanal", &rud_kanal, "0", "0"},
    {"ap_razv_kanal", &ap_razv_kanal, "0", "0"}, {"ap_tang_kanal", &ap_tang_kanal, "0", "0"},
};

// [joy_key], in file order; the two default sets differ for kn1_vykl and kn1_sovm.
const Assignment JOY_KEY[] = {
    {"kn1_vkl", &kn1_vkl, "0", "0"},         {"kn1_vys", &kn1_vys, "0", "0"},
    {"kn1_vykl", &kn1_vykl, "2", "1"},       {"kn1_tang_up", &kn1_tang_up, "0", "0"},
    {"kn1_tang_dn", &kn1_tang_dn, "0", "0"}, {"kn1_kurs", &kn1_kurs, "0", "0"},
    {"kn1_sovm", &kn1_sovm, "1", "0"},       {"kn2_vkl", &kn2_vkl, "0", "0"},
    {"kn2_vys", &kn2_vys, "0", "0"},         {"kn2_vykl", &kn2_vykl, "0", "0"},
    {"kn2_tang_up", &kn2_tang_up, "0", "0"}, {"kn2_tang_dn", &kn2_tang_dn, "0", "0"},
    {"kn2_kurs", &kn2_kurs, "0", "0"},       {"kn2_sovm", &kn2_sovm, "0", "0"},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The assignments are bytes: a number read from the file keeps its low 8 bits.
int8_t low_byte(double number) { return static_cast<int8_t>(static_cast<uint8_t>(trunc_i32(number) & 0xFF)); }

template <std::size_t N>
void read_assignments(const char* section, const Assignment (&list)[N], bool install) {
    for (const Assignment& a : list)
        *a.value = low_byte(settings_read_number(section, a.key, install ? a.install_default : a.reread_default));
}

// The set-up gauges wrote assignments as a general-format number of one (axes) or
// two (buttons) significant digits: the integer followed by a point ("2.", "12.").
// Every value the gauges' buttons can produce keeps that form; a value outside
// their range is written whole instead of rounded, so saving never changes it.
template <std::size_t N>
bool save_assignments(const char* section, const Assignment (&list)[N]) {
    std::vector<profile::Change> changes;
    changes.reserve(N);
    for (const Assignment& a : list) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.", static_cast<int>(*a.value));
        profile::Change c;
        c.section = section;
        c.key = a.key;
        c.value = text;
        changes.push_back(std::move(c));
    }
    // In a tree installed for all users the save goes to the user's own copy.
    char save_name[SIM_PATH_MAX];
    if (!user_save_name(sim_file(NAVGAU_SETTINGS_FILE), save_name, sizeof save_name)) return false;
    return profile::write_many(save_name, changes);
}

}  // namespace

void set_sim_root(uintptr_t module_handle) { sim_root_from_module(module_handle, root_buffer, sizeof root_buffer); }

const char* sim_root() { return root_buffer; }

const char* sim_file(const char* relative) {
    if (relative == nullptr) relative = "";
    if (root_buffer[0] == '\0') {
        // No root yet: relative to the current folder, never to the file-system root.
        while (*relative == '\\' || *relative == '/') ++relative;
    }
    sim_file_name(root_buffer, relative, shipped_buffer, sizeof shipped_buffer);
    // A user's own copy (what they saved from an installed tree) is read in place of the shipped file.
    return user_read_name(shipped_buffer, file_buffer, sizeof file_buffer);
}

double settings_parse_number(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* start = p;
    bool digits = false;
    while (is_digit(*p)) ++p, digits = true;
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) ++p, digits = true;
    }
    if (!digits) return 0.0;
    bool tiny_exponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        const bool minus = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        if (is_digit(*e)) {
            while (is_digit(*e)) ++e;
            p = e;
            tiny_exponent = minus;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) value = tiny_exponent ? 0.0 : HUGE_VAL;
    else if (result.ec != std::errc()) value = 0.0;
    return negative ? -value : value;
}

double settings_read_number(const char* section, const char* key, const char* default_text) {
    char buffer[VALUE_BUFFER];
    profile::get_string(section, key, default_text, buffer, VALUE_BUFFER, sim_file(NAVGAU_SETTINGS_FILE));
    return settings_parse_number(buffer);
}

void settings_load() {
    ap_el_ogr = settings_read_number("system", "ap_el_ogr", "60");
    if (ap_el_ogr > 100.0) ap_el_ogr = 100.0;
    if (ap_el_ogr < 50.0) ap_el_ogr = 50.0;
    ruchn_upr_gau = trunc_i32(settings_read_number("system", "ruchn_upr_gau", "0"));
    system_m = trunc_i32(settings_read_number("system", "system_m", "1"));
    m_ogr = settings_read_number("system", "m_ogr", "0.65");
    ap28_tang_skor_joy = settings_read_number("system", "ap28_tang_skor_joy", "0.05");
    ap28_tang_skor = settings_read_number("system", "ap28_tang_skor", "0.05");

    read_assignments("joy_kanal", JOY_KANAL, true);
    read_assignments("joy_key", JOY_KEY, true);

    for (int channel = 1; channel <= KANAL_FR_LAST; ++channel) {
        char key[24];
        std::snprintf(key, sizeof key, "kanal_%d", channel);
        kanal_fr[channel] = settings_read_number("kanal_fr", key, KANAL_FR_DEFAULTS[channel - 1]);
    }
}

void settings_reload_joy_kanal() { read_assignments("joy_kanal", JOY_KANAL, false); }
bool settings_save_joy_kanal() { return save_assignments("joy_kanal", JOY_KANAL); }
void settings_reload_joy_key() { read_assignments("joy_key", JOY_KEY, false); }
bool settings_save_joy_key() { return save_assignments("joy_key", JOY_KEY); }
