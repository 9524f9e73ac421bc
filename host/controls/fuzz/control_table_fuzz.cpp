// Any text as a controls table: no crash, every message names the file and a line
// inside it, every row kept is complete.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/controls/control_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const vkcontrols::ControlTable table = vkcontrols::ControlTable::parse(text, "fuzz.txt", &problems);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    for (const std::string& p : problems) {
        if (p.rfind("fuzz.txt:", 0) != 0) std::abort();
        const long line = std::strtol(p.c_str() + 9, nullptr, 10);
        if (line < 1 || static_cast<std::size_t>(line) > lines) std::abort();
    }
    for (const vkcontrols::Row& r : table.rows()) {
        if (r.module.empty() || r.gauge.empty() || r.name.empty()) std::abort();
        if (!r.caption && !r.every && (r.first_area < 0 || r.last_area < r.first_area)) std::abort();
        (void)table.row(r.module, r.gauge, r.first_area);
        (void)table.caption(r.module, r.gauge);
    }
    return 0;
}
