/*
 * Derives the simulator root from a module file path and joins that root with relative names,
 * writing into caller buffers cut to size-1 characters plus a NUL; an empty text means the path
 * gave no answer. sim_root_from_module fetches the module's file name from the host's platform
 * table and passes it to sim_root_from_path.
 */
#include "gauge_core/sim_path.h"

#include <cstring>
#include <initializer_list>

#include "gauge_core/host_interface.h"

namespace {
void copy_cut(char* out, std::size_t size, const char* text, std::size_t length) {
    if (size == 0) return;
    // Cuts the text to what fits beside the NUL; size 0 is refused above, so size - 1 cannot wrap.
    if (length > size - 1) length = size - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
}

bool is_separator(char c) { return c == '/' || c == '\\'; }
}  // namespace

void sim_root_from_path(const char* module_path, char* root, std::size_t size) {
    if (size == 0) return;
    root[0] = '\0';
    if (module_path == nullptr) return;
    std::size_t length = std::strlen(module_path);
    // cut at the last separator (drops the file name) ...
    std::size_t cut = length;
    while (cut > 0 && !is_separator(module_path[cut - 1])) --cut;
    if (cut == 0) return;
    --cut;  // now at the separator
    // ... then just behind the separator before it
    while (cut > 0 && !is_separator(module_path[cut - 1])) --cut;
    if (cut == 0) return;
    copy_cut(root, size, module_path, cut);
    // When the cut kept the trailing separator, it becomes '/': C:\Sim\Gauges\mod.gau gives
    // C:\Sim/, and a root cut short by a small buffer is left as copied.
    if (cut - 1 < size && is_separator(root[cut - 1])) root[cut - 1] = '/';
}

void folder_of_path(const char* path, char* folder, std::size_t size) {
    if (size == 0) return;
    folder[0] = '\0';
    if (path == nullptr) return;
    std::size_t cut = std::strlen(path);
    while (cut > 0 && !is_separator(path[cut - 1])) --cut;
    if (cut == 0) return;
    copy_cut(folder, size, path, cut - 1);
}

void sim_root_from_module(uintptr_t module_handle, char* root, std::size_t size) {
    if (size == 0) return;
    root[0] = '\0';
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr || p->module_file_name == nullptr) return;
    char path[SIM_PATH_MAX];
    uint32_t n = p->module_file_name(module_handle, path, sizeof path);
    // A name the host gave cut at the buffer, or no name at all, leaves root empty.
    if (n == 0 || n >= sizeof path) return;
    path[n] = '\0';
    sim_root_from_path(path, root, size);
}

char* sim_file_name(const char* root, const char* relative, char* out, std::size_t size) {
    if (size == 0) return out;
    std::size_t n = 0;
    for (const char* part : {root, relative}) {
        for (const char* c = part; c && *c && n + 1 < size; ++c) out[n++] = *c == '\\' ? '/' : *c;
    }
    out[n] = '\0';
    return out;
}
