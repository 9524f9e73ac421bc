// The navigation settings file "\panel\qmx_navgau.cfg" below the simulator root,
// and the root-folder and file-name routines that other gauges use for their own
// files (route files, warning sounds). The values land in the settings variables
// of navgau_state.h.
#pragma once

#include <cstddef>
#include <cstdint>

// Relative name of the settings file, in the simulator's own form.
inline constexpr const char* NAVGAU_SETTINGS_FILE = "\\panel\\qmx_navgau.cfg";

// Determines the simulator root (grandparent folder of the module file named by
// the host's module handle, with a trailing separator) and keeps it module-wide.
void set_sim_root(uintptr_t module_handle);
// The root kept by set_sim_root ("" before the install of NAVGAU_System).
const char* sim_root();
// root + relative in one module-wide buffer, which the next call overwrites. While
// the root is still unknown the name is taken relative to the current folder.
const char* sim_file(const char* relative);

// Install-time load: [system], [joy_kanal], [joy_key] and [kanal_fr], key by key
// with the install defaults (NAVGAU_System calls it once the root is known).
void settings_load();

// The set-up gauges' reload and save of their own section. Reload uses the
// re-read defaults (which differ from the install defaults for kn1_vykl and
// kn1_sovm); save writes every key of the section from the current assignments in
// one atomic change of the file and keeps all other lines. Save returns whether
// the file now holds the values (callers may ignore it).
void settings_reload_joy_kanal();
bool settings_save_joy_kanal();
void settings_reload_joy_key();
bool settings_save_joy_key();

// The settings reader's number parse: the leading decimal number of the text
// (optional blanks and sign, digits with an optional fraction and exponent, as
// "12." or "116.3 MHz"); anything else gives 0. Independent of the C locale.
double settings_parse_number(const char* text);

// Reads one key as the settings reader does: at most 19 characters of the value
// (or of the default text) are used, then parsed.
double settings_read_number(const char* section, const char* key, const char* default_text);
