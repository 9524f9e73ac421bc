/*
 * Opens a gauge module with dlopen and refuses it unless it exports Linkage and ImportTable and
 * the Linkage carries the gauge-module id. It then fills the Module with the handle, the load base
 * and the gauge list from the Linkage, and gauge() and module_import_table() work from those
 * fields. close_module unloads it, clears the same fields and reports whether the library actually
 * left memory.
 */
#include "host/module_loader.h"

#include <dlfcn.h>

#include <cstring>

namespace vkhost {

namespace {
// Bounds for reading a module's lists: a list without its end marker must not
// lead the host through unrelated memory for long.
constexpr std::size_t MAX_GAUGES = 4096;
}  // namespace

// occurrence counts down over matching names, so occurrence 1 returns the second gauge of that
// name. Gauges without a name are skipped.
GAUGEHDR* Module::gauge(std::string_view gauge_name, int occurrence) const {
    for (GAUGEHDR* g : gauges) {
        if (g->gauge_name != nullptr && gauge_name == g->gauge_name) {
            if (occurrence-- == 0) return g;
        }
    }
    return nullptr;
}

const void* object_base_of(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
    return info.dli_fbase;
}

bool open_module(const std::string& path, Module& module, std::string& error) {
    // Clears any earlier error, so the message read after a failed dlopen belongs to this call.
    dlerror();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = why ? why : "cannot be loaded";
        return false;
    }
    auto* linkage = static_cast<LINKAGE_HEAD*>(dlsym(library, "Linkage"));
    auto* imports = static_cast<IMPORT_ENTRY*>(dlsym(library, "ImportTable"));
    if (linkage == nullptr || imports == nullptr) {
        error = linkage == nullptr ? "exports no Linkage" : "exports no ImportTable";
        // Every refusal closes the library, and the Module is written only after all checks pass.
        dlclose(library);
        return false;
    }
    if (linkage->module_id != LINKAGE_MODULE_ID) {
        error = "Linkage has module id " + std::to_string(linkage->module_id) + ", not a gauge module";
        dlclose(library);
        return false;
    }
    module.path = path;
    module.library = library;
    module.linkage = linkage;
    module.base = object_base_of(linkage);
    module.gauges.clear();
    // The gauge list lies at a fixed offset inside the Linkage and is read up to its null end or
    // MAX_GAUGES entries.
    auto* list = reinterpret_cast<GAUGEHDR**>(reinterpret_cast<char*>(linkage) + LINKAGE_GAUGES_OFFSET);
    for (std::size_t i = 0; i < MAX_GAUGES && list[i] != nullptr; ++i) module.gauges.push_back(list[i]);
    return true;
}

IMPORT_ENTRY* module_import_table(const Module& module) {
    if (module.library == nullptr) return nullptr;
    return static_cast<IMPORT_ENTRY*>(dlsym(module.library, "ImportTable"));
}

bool close_module(Module& module) {
    bool unloaded = true;
    if (module.library != nullptr) {
        dlclose(module.library);
        // a library with unique symbols (or one another library holds) stays mapped
        if (void* still = dlopen(module.path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(still);
            unloaded = false;
        }
    }
    module.library = nullptr;
    module.linkage = nullptr;
    module.gauges.clear();
    return unloaded;
}

}  // namespace vkhost
