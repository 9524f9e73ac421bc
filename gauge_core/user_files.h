// Where the cockpit and the load planner keep what they save.
//
// A simulator tree laid out by `cmake --install` is shared by every user of the
// machine and may be read-only, so it carries a marker file, "vk42-installed",
// at its root. In such a tree nothing is ever written: every file the programs
// save (channel memories, settings, joystick assignments, load.ini, aircraft.cfg
// edits) goes to the user's own data folder, laid out like the tree:
//   $VK42_USER_DATA, else $XDG_DATA_HOME/vk42, else $HOME/.local/share/vk42.
// A file found there is read in place of the shipped one; until the user saves,
// the shipped file is read. A tree without the marker (the build tree, a copy a
// user made for themselves) is read and written in place, as the simulator's
// own folder always was.
//
// Plain character buffers, so gauge modules can call these on their own paths;
// no call allocates except the first save of a file (which copies it).
#pragma once

#include <cstddef>

// File name of the marker at the root of an installed tree.
inline constexpr const char* INSTALLED_TREE_MARKER = "vk42-installed";

// How many folders above a file the marker is looked for (the deepest saved
// file, aircraft/Vk42/aircraft.cfg, is three below the root).
inline constexpr int INSTALLED_TREE_DEPTH = 4;

// The user's data folder (no trailing separator) into out; false (out empty)
// when neither variable nor a home folder names one, or it does not fit.
bool user_data_folder(char* out, std::size_t size);

// The user's copy of a file of an installed tree (it may not exist yet); false
// (out empty) when the file does not lie in an installed tree.
bool user_copy_name(const char* shipped_path, char* out, std::size_t size);

// The name to read: the user's copy when the tree is installed and the copy
// exists, else the shipped path itself. Returns out.
char* user_read_name(const char* shipped_path, char* out, std::size_t size);

// The name to save to: in an installed tree the user's copy, with its folders
// made and, on the first save, the shipped file copied there first (so that a
// writer that keeps the lines it does not change keeps the shipped ones);
// otherwise the shipped path itself. Returns false (out empty) when the user's
// copy cannot be prepared; the caller then saves nothing.
bool user_save_name(const char* shipped_path, char* out, std::size_t size);
