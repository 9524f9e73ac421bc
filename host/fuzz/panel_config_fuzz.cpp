// Any text as a panel configuration: no crash, every warning names the file (and
// a line inside it when about a line), window numbers are unique, and every placement is complete.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "host/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vkhost::PanelConfig cfg = vkhost::parse_panel_config(text, "fuzz.cfg");
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    for (const std::string& w : cfg.warnings) {
        if (w.rfind("fuzz.cfg:", 0) != 0) std::abort();
        if (w[9] == ' ') continue;  // about the whole file
        const long line = std::strtol(w.c_str() + 9, nullptr, 10);
        if (line < 1 || static_cast<std::size_t>(line) > lines) std::abort();
    }
    std::set<int> numbers;
    for (const vkhost::PanelWindow& w : cfg.windows) {
        if (!numbers.insert(w.number).second) std::abort();
        for (const vkhost::PanelGauge& g : w.gauges) {
            if (g.module.empty() || g.gauge.empty()) std::abort();
            if (g.line < 1 || static_cast<std::size_t>(g.line) > lines) std::abort();
        }
    }
    return 0;
}
