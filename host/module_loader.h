// A loaded gauge module: the shared library, its Linkage and its gauge list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge_core/gauge_decl.h"

namespace vkhost {

struct Module {
    std::string name;        // "mainpanel"
    std::string path;        // the file as loaded (not resolved: symlinks keep their folder)
    uintptr_t handle = 0;    // what the modules get as extra data of service 3
    void* library = nullptr; // dlopen handle
    const void* base = nullptr;  // load address, to recognise pointers into the module
    LINKAGE_HEAD* linkage = nullptr;
    std::vector<GAUGEHDR*> gauges;  // Linkage order

    // The gauge of that name; occurrence picks among equal names in Linkage order.
    GAUGEHDR* gauge(std::string_view gauge_name, int occurrence = 0) const;
};

// Opens the library and reads its linkage; fills nothing and calls nothing.
// Returns false with a one-line reason.
bool open_module(const std::string& path, Module& module, std::string& error);

// The import table of an opened module (null-ended), or null.
IMPORT_ENTRY* module_import_table(const Module& module);

// False when the library stayed in memory (GCC's unique symbols keep a library
// loaded): its globals then carry over to the next load.
bool close_module(Module& module);

// Load address of the shared object holding `address`, or null.
const void* object_base_of(const void* address);

}  // namespace vkhost
