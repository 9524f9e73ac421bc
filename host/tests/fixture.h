// Reading the trace of the fixture modules (zz_testgauges, zz_testgauges2).
#pragma once

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "host/host.h"

namespace vkhost::testing {

inline const Module* find_module(Host& host, std::string_view name) {
    for (const auto& m : host.modules()) {
        if (m->name == name) return m.get();
    }
    return nullptr;
}

// The module's trace text; "" when the module is not loaded.
inline std::string trace(Host& host, std::string_view module = "zz_testgauges") {
    const Module* m = find_module(host, module);
    if (m == nullptr) return {};
    auto* f = reinterpret_cast<const char* (*)()>(dlsym(m->library, "zz_trace"));
    return f ? f() : "";
}

inline void clear_trace(Host& host, std::string_view module = "zz_testgauges") {
    if (const Module* m = find_module(host, module)) {
        if (auto* f = reinterpret_cast<void (*)()>(dlsym(m->library, "zz_trace_clear"))) f();
    }
}

// Only the entries that start with one of the prefixes, in order.
inline std::string filtered(const std::string& text, std::initializer_list<std::string_view> prefixes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string_view entry(text.data() + i, end - i);
        for (std::string_view p : prefixes) {
            if (entry.substr(0, p.size()) == p) {
                out += entry;
                out += ' ';
                break;
            }
        }
        i = end + 1;
    }
    return out;
}

}  // namespace vkhost::testing
