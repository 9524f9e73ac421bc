/*
 * Builds the plain-text readout of a Host. It prints a header with time and frame, the world
 * summary, and each window with its gauges and what their live elements show. Then come the named
 * variables sorted by name, the registered variables, the key events sorted by id and the platform
 * summary. short_number gives every number the same compact form, so two outputs differ only where
 * values differ.
 */
#include "host/readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/host.h"

namespace vkhost {

std::string short_number(double value) {
    // Non-finite values get fixed words instead of whatever snprintf would print for them.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char text[64];
    // Two decimals while the digits fit; beyond that the exponent keeps the
    // magnitude (1e+300 would otherwise be cut to its first 63 digits).
    if (std::fabs(value) >= 1e15) {
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }
    // %.2f rounds first and the trimming below drops zeros, so 12.499 becomes "12.50" and then
    // "12.5", and 3.0 becomes "3.00" and then "3".
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // Values between -0.005 and 0 round to "-0.00", which trims to "-0"; they are shown as plain
    // "0".
    if (s == "-0") s = "0";
    return s;
}

namespace {

std::string pair(double x, double y) { return "(" + short_number(x) + "," + short_number(y) + ")"; }

bool hidden_in_tree(const ELEMENT_HEADER* e) {
    // Follows previous_element starting from the element itself, so its own flag counts; the
    // 1024-step cap ends the walk on a chain that loops back on itself.
    for (int depth = 0; e != nullptr && depth < 1024; e = e->previous_element, ++depth) {
        if (e->image_flags & IMAGE_HIDDEN) return true;
    }
    return false;
}

}  // namespace

std::string element_summary(const GaugeInstance& gauge) {
    std::string out;
    for (const ELEMENT_HEADER* e : gauge.elements) {
        const ELEMENT_STATE& s = e->state;
        std::string item;
        switch (e->element_type) {
            case ELEMENT_TYPE_NEEDLE: item = "needle=" + short_number(s.angle); break;
            case ELEMENT_TYPE_ICON: item = "icon=" + (s.image < 0 ? std::string("-") : std::to_string(s.image)); break;
            case ELEMENT_TYPE_STRING:
                // A string element is shown through its ELEMENT_STRING view, quoted so that blanks
                // inside the text stay visible.
                item = "text=\"" + std::string(reinterpret_cast<const ELEMENT_STRING*>(e)->string) + "\"";
                break;
            case ELEMENT_TYPE_SLIDER: item = "slider=" + pair(s.value_x, s.value_y); break;
            case ELEMENT_TYPE_MOVING_IMAGE: item = "moving=" + pair(s.value_x, s.value_y); break;
            case ELEMENT_TYPE_SPRITE: item = "sprite=" + short_number(s.angle); break;
            default: continue;  // static images show nothing that changes
        }
        // Hidden is judged on the whole chain, so an element below a hidden one is marked even
        // when its own flag is clear.
        if (hidden_in_tree(e)) item += "(hidden)";
        if (s.frozen) item += "(frozen)";
        if (!out.empty()) out += ' ';
        out += item;
    }
    return out;
}

std::string readout(Host& host) {
    char line[128];
    std::snprintf(line, sizeof line, "readout at t=%.3f s (frame %llu)\n", host.time(),
                  static_cast<unsigned long long>(host.frame()));
    std::string out = line;
    // A world whose summary is empty adds no line at all.
    if (std::string world = host.world().summary(); !world.empty()) out += world + "\n";
    for (const auto& w : host.windows()) {
        out += "window " + std::to_string(w->ident) + " \"" + w->title + "\": " + (w->open ? "open" : "closed") + "\n";
        for (const GaugeInstance* g : w->gauges) {
            // a killed gauge's elements keep stale values: show only live ones
            std::string summary = g->installed ? element_summary(*g) : std::string();
            out += "  " + g->module_name + "!" + g->gauge_name + (summary.empty() ? "" : ": " + summary) + "\n";
        }
    }
    const SimState& s = host.state();
    std::vector<std::pair<std::string, double>> named;
    // Named variables are read by id and then sorted, so the output does not follow id order.
    for (std::size_t i = 0; i < s.named_count(); ++i) {
        auto id = static_cast<int32_t>(i);
        named.emplace_back(s.named_name(id), s.named_value(id));
    }
    // The pairs sort by name first; the value only breaks ties between equal names.
    std::sort(named.begin(), named.end());
    out += "named variables:\n";
    for (const auto& [name, value] : named) out += "  " + name + " = " + short_number(value) + "\n";
    out += "registered variables:\n";
    for (const auto& [name, r] : s.registered()) {
        double v = 0;
        // A registered name whose value cannot be read is shown as "?" rather than 0.
        out += "  " + name + " = " + (s.read_by_name(name, &v) ? short_number(v) : std::string("?")) + "\n";
    }
    // The key counts are copied into a vector and sorted by id, so the lines come out in the same
    // order on every run.
    std::vector<std::pair<uint32_t, KeyEventCount>> keys(host.key_counts().begin(), host.key_counts().end());
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += "key events:\n";
    for (const auto& [id, count] : keys) {
        out += "  " + std::to_string(id) + " x" + std::to_string(count.count) + " last=" +
               std::to_string(count.last_value) + "\n";
    }
    // As with the world, an empty platform summary adds no line.
    std::string devices = host.platform().summary();
    if (!devices.empty()) out += devices + "\n";
    return out;
}

}  // namespace vkhost
