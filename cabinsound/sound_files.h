// Where cabinsound finds its files: the WAVs in the simulator's sound folder and
// the volume file named in the placement of "snd", both relative to the folder
// the module itself was loaded from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Settings of the volume file (section "Main").
struct VolumeSettings {
    double thrust = -550;  // "Thrust": a lever below this can reverse; in the throttle's axis units (+-16384)
    double beta = 19;                     // "Beta": blade angle (degrees) at or below this can reverse
    int32_t markers_vol = -500;           // "MarkersVol"
    int32_t revers_vol = 0;               // "ReversVol": reverse sounds, every view but the tower
    int32_t revers_vol_from_tower = -2000;  // "ReversVolFromTower"
};

// Reads the five settings; a missing file or key keeps the default. The two real
// values take their default as well when the text is not a finite number.
VolumeSettings read_volume_settings(const char* file_name);

// Folder of the file this module was loaded from, without a trailing separator
// ("" when the loader cannot tell).
std::string module_folder();

// base + "/" + relative, with either separator style, "." and ".." resolved by
// text the way the simulator's own platform resolves them (a link on the way
// does not change where ".." leads).
std::string join_path(std::string_view base, std::string_view relative);

// The volume file named by the placement's parameters: the text without leading
// blanks, cut at its last blank, below the module's folder. The name must stay inside the simulator
// root (the module folder's parent): an empty, absolute or escaping name gives
// "" and the defaults apply.
std::string volume_file_path(std::string_view module_folder, const char* parameters);
