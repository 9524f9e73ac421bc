// Paths below the simulator root. The root is the grandparent folder of a module
// file (modules sit in <root>/gauges), with a trailing separator. Names given in
// the simulator's own backslash form ("\panel\qmx_navgau.cfg") are turned into
// native paths; the doubled separator that plain concatenation gives is harmless.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest path the modules keep; longer results are cut (and then name no file).
constexpr std::size_t SIM_PATH_MAX = 4096;

// Fills root with the grandparent folder of the module file named by the host's
// module handle, ending in '/'. Leaves root empty when the host gives no name.
void sim_root_from_module(uintptr_t module_handle, char* root, std::size_t size);

// Grandparent folder of a module file path, ending in '/' ("" when the path has
// fewer than two separators).
void sim_root_from_path(const char* module_path, char* root, std::size_t size);

// Folder of a file path without the trailing separator ("" when there is none).
void folder_of_path(const char* path, char* folder, std::size_t size);

// out = root + relative with '\' turned into '/'; returns out. Cut to size - 1.
char* sim_file_name(const char* root, const char* relative, char* out, std::size_t size);
