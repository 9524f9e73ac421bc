/*
 * Reads the volume file's five settings from section "Main" and builds file paths purely by text.
 * `components` splits a path on either separator, drops empty and "." parts and pops one part per
 * "..", failing only when ".." finds nothing to pop; `assemble` joins the parts with "/" and adds
 * a leading "/" for absolute paths. `join_path` and `volume_file_path` both run their text through
 * these two, and `volume_file_path` also checks that the result stays under the folder's parent.
 * `module_folder` finds the loaded module's file through `dladdr` on a function of this file.
 */
#include "cabinsound/sound_files.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "gauge_core/profile.h"

namespace {

constexpr const char* VOLUME_SECTION = "Main";

// The key is read as text with an empty default, so a missing key leaves nothing for strtod to
// consume and the default applies; infinity and NaN also fall back. A numeric prefix is kept:
// "12abc" gives 12.
double read_real(const char* key, double default_value, const char* file_name) {
    char text[64];
    profile::get_string(VOLUME_SECTION, key, "", text, sizeof text, file_name);
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) return default_value;
    return value;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Components of a path, "." dropped and ".." applied; false when ".." would
// climb above the first component of an absolute path.
bool components(std::string_view path, std::vector<std::string_view>& parts) {
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && is_separator(path[i])) ++i;
        std::size_t start = i;
        while (i < path.size() && !is_separator(path[i])) ++i;
        std::string_view part = path.substr(start, i - start);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // For "/sim" + "../../x" the parts go [sim], then [], and the second ".." fails the
            // whole path.
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    return true;
}

std::string assemble(bool absolute, const std::vector<std::string_view>& parts) {
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

// Gives `dladdr` an address inside this module; its body is never run.
void module_anchor() {}

}  // namespace

VolumeSettings read_volume_settings(const char* file_name) {
    VolumeSettings s;
    if (file_name == nullptr || *file_name == '\0') return s;
    s.thrust = read_real("Thrust", s.thrust, file_name);
    s.beta = read_real("Beta", s.beta, file_name);
    s.markers_vol = profile::get_int(VOLUME_SECTION, "MarkersVol", s.markers_vol, file_name);
    s.revers_vol = profile::get_int(VOLUME_SECTION, "ReversVol", s.revers_vol, file_name);
    s.revers_vol_from_tower = profile::get_int(VOLUME_SECTION, "ReversVolFromTower", s.revers_vol_from_tower, file_name);
    return s;
}

std::string module_folder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&module_anchor), &info) == 0 || info.dli_fname == nullptr) return "";
    std::string_view path(info.dli_fname);
    std::size_t cut = path.size();
    while (cut > 0 && !is_separator(path[cut - 1])) --cut;
    if (cut == 0) return "";
    return std::string(path.substr(0, cut - 1));
}

std::string join_path(std::string_view base, std::string_view relative) {
    std::string whole(base);
    whole += '/';
    whole += relative;
    std::vector<std::string_view> parts;
    if (!components(whole, parts)) return "";
    // Absoluteness comes from base alone; leading separators in relative only make empty parts, so
    // "/sim/gauges" + "\\..\\sound\\innermk.wav" gives "/sim/sound/innermk.wav".
    return assemble(!base.empty() && is_separator(base[0]), parts);
}

std::string volume_file_path(std::string_view folder, const char* parameters) {
    if (parameters == nullptr || folder.empty()) return "";
    std::string_view name(parameters);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    // Everything from the last space on is dropped: "vk42_sound.ini extra words" becomes
    // "vk42_sound.ini extra".
    if (std::size_t blank = name.rfind(' '); blank != std::string_view::npos) name = name.substr(0, blank);
    if (name.empty() || is_separator(name[0]) || (name.size() >= 2 && name[1] == ':')) return "";

    std::vector<std::string_view> root_parts;
    if (!components(folder, root_parts) || root_parts.empty()) return "";
    root_parts.pop_back();  // the simulator root: the module folder's parent
    std::string whole(folder);
    whole += '/';
    whole += name;
    std::vector<std::string_view> parts;
    // The result must be deeper than the root and match it part by part. With folder "/sim/gauges"
    // the root is [sim]: ".." resolves to [sim] and fails on size, "../../etc/passwd" resolves to
    // [etc, passwd] and fails the comparison.
    if (!components(whole, parts) || parts.size() <= root_parts.size()) return "";
    for (std::size_t i = 0; i < root_parts.size(); ++i) {
        if (parts[i] != root_parts[i]) return "";
    }
    return assemble(is_separator(folder[0]), parts);
}
