/*
 * Turns panel.cfg text into a PanelConfig. parse_panel_config reads the text line by line and
 * tracks the current section. It fills one PanelWindow per accepted [WindowNN] header with that
 * section's keys and gauge lines. Titles from [Window Titles] are held aside and joined to windows
 * by number only after the last line, together with the checks that need every window: a missing
 * ident, or an ident an earlier window already holds. No problem stops the parse; each becomes a
 * "file:line: text" warning and the offending line or value is dropped. read_panel_config reads
 * the file first and reports a failed read through status instead of parsing.
 */
#include "host/panel_config.h"

#include <charconv>

#include "host/text.h"

namespace vkhost {

namespace {

// Pairs an ident name with its window number; window_ident_by_name compares names with each entry
// ignoring case.
struct IdentName {
    const char* name;
    uint32_t ident;
};
// The aircraft's main panel is window 1: IniPanel closes and reopens it by that number.
constexpr IdentName IDENT_NAMES[] = {
    {"MAIN_PANEL", 1},
};

// Reads a whole signed decimal int from the trimmed text, allowing one leading '+', which
// from_chars itself does not accept. All of the text must be consumed and must fit an int: " +42 "
// gives 42, while "", "+", "12abc" and an out-of-range number give false. On "12abc" from_chars
// has already stored 12 before the end check fails, so *value may hold a partial result after
// false.
bool parse_int(std::string_view text, int* value) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WindowNN" -> NN
bool window_number(std::string_view name, int* number) {
    // Needs at least one character after "window", matched ignoring case, and a non-negative
    // number there: "Window05" and "WINDOW 5" give 5, while "Window" and "Window-1" give false.
    if (name.size() <= 6 || !iequals(name.substr(0, 6), "window")) return false;
    return parse_int(name.substr(6), number) && *number >= 0;
}

}  // namespace

// Known names are tried before numbers, so "main_panel" gives 1; any other text goes to parse_u32.
bool window_ident_by_name(std::string_view name, uint32_t* ident) {
    name = trim(name);
    for (const IdentName& n : IDENT_NAMES) {
        if (iequals(name, n.name)) {
            *ident = n.ident;
            return true;
        }
    }
    return parse_u32(name, ident);
}

// The result's status always stays Ok, whatever the text holds. Every rejected line or value adds
// exactly one warning.
PanelConfig parse_panel_config(std::string_view text, std::string_view file_name) {
    PanelConfig cfg;
    cfg.file_name = std::string(file_name);
    // Builds every warning as file name, line number and text, the form PanelConfig.warnings
    // holds.
    auto warn = [&](int line, const std::string& what) {
        cfg.warnings.push_back(cfg.file_name + ":" + std::to_string(line) + ": " + what);
    };

    // None holds until the first header. Other covers headers the host ignores, a header without
    // ']' and a rejected or repeated [WindowNN]; lines in Other are skipped without checks.
    enum class Section { None, Titles, Window, Other } section = Section::None;
    // Points at the PanelWindow of the current [WindowNN] section. It stays valid because
    // cfg.windows grows only at a header, and every well-formed header first resets it. It is
    // non-null whenever section is Window.
    PanelWindow* window = nullptr;
    // Titles wait here until every window is known, so [Window Titles] may come before or after
    // the sections it names.
    std::vector<std::pair<int, std::string>> titles;  // number, title

    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark of some editors
    int line_number = 0;
    for (std::string_view raw : split_lines(text)) {
        ++line_number;
        std::string_view line = trim(strip_comment(raw));
        if (line.empty()) continue;
        if (line.front() == '[') {
            // The section name is whatever lies between '[' and the first ']'; any text after ']'
            // is ignored.
            std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                warn(line_number, "section header without ']'");
                section = Section::Other;
                continue;
            }
            std::string_view name = trim(line.substr(1, close - 1));
            int number = 0;
            // Every well-formed header ends the previous window, so later keys can never reach an
            // earlier window.
            window = nullptr;
            if (iequals(name, "Window Titles")) {
                section = Section::Titles;
            } else if (window_number(name, &number)) {
                section = Section::Window;
                // Numbers are compared, not names, so [Window5] repeats [Window05]. The first
                // section keeps its keys and gauges; the repeat becomes an ignored section.
                for (const PanelWindow& w : cfg.windows) {
                    if (w.number == number) {
                        warn(line_number, "[" + std::string(name) + "] appears twice; the second is ignored");
                        section = Section::Other;
                    }
                }
                if (section == Section::Window) {
                    cfg.windows.push_back(PanelWindow{});
                    window = &cfg.windows.back();
                    window->number = number;
                    window->line = line_number;
                }
            } else if (name.size() >= 6 && iequals(name.substr(0, 6), "window")) {
                warn(line_number, "[" + std::string(name) + "] is no window: WindowNN needs a number from 0 to 2147483647");
                section = Section::Other;
            } else {
                section = Section::Other;  // views, colours, ...: not the host's business
            }
            continue;
        }
        std::size_t eq = line.find('=');
        // Outside any section, only lines without '=' draw a warning. Key=value lines there, and
        // every line of an ignored section, pass silently.
        if (section == Section::Other || section == Section::None) {
            if (eq == std::string_view::npos && section == Section::None) warn(line_number, "line outside any section");
            continue;
        }
        if (eq == std::string_view::npos) {
            warn(line_number, "expected key=value: \"" + std::string(line) + "\"");
            continue;
        }
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));

        if (section == Section::Titles) {
            int number = 0;
            // Title keys follow the same rule as headers, so "Window5=..." titles [Window05].
            if (window_number(key, &number)) {
                titles.emplace_back(number, std::string(value));
            } else {
                warn(line_number, "expected WindowNN=title");
            }
            continue;
        }

        // [WindowNN]
        if (iequals(key, "ident")) {
            // A rejected ident leaves has_ident false, and the checks after the last line then
            // leave the window's gauges unplaced.
            uint32_t ident = 0;
            if (window_ident_by_name(value, &ident)) {
                window->ident = ident;
                window->has_ident = true;
            } else {
                warn(line_number, "unknown window ident \"" + std::string(value) + "\"");
            }
        } else if (iequals(key, "size_mm")) {
            // Exactly two comma-separated integers are needed; parse_int trims each, so "1024,
            // 768" passes and "1024,768,0" is refused. If only the first parses, size_mm_x already
            // holds it.
            auto fields = split(value, ',');
            if (fields.size() != 2 || !parse_int(fields[0], &window->size_mm_x) ||
                !parse_int(fields[1], &window->size_mm_y)) {
                warn(line_number, "size_mm needs two whole numbers: \"" + std::string(value) + "\"");
            }
        } else if (iequals(key, "position")) {
            if (!parse_int(value, &window->position)) warn(line_number, "position needs a whole number");
        } else if (iequals(key, "visible")) {
            // Any whole number is accepted: zero means false and every other value true, so "2"
            // counts like "1".
            int v = 1;
            if (parse_int(value, &v)) {
                window->visible = v != 0;
            } else {
                warn(line_number, "visible needs 0 or 1");
            }
        } else if (iequals(key, "shown")) {
            int v = 1;
            if (parse_int(value, &v)) {
                window->shown = v != 0;
            } else {
                warn(line_number, "shown needs 0 or 1");
            }
        } else if (iequals(key, "file")) {
            // Only a plain file name is taken. Any '/' or '\\', and "." or "..", are refused, and
            // the background then stays as it was.
            if (value.find_first_of("/\\") != std::string_view::npos || value == "." || value == "..") {
                warn(line_number, "file must be a plain name from the panel folder: \"" + std::string(value) + "\"");
            } else {
                window->background = std::string(value);
            }
        } else if (iequals(key, "window_pos") || iequals(key, "window_size")) {
            bool size = iequals(key, "window_size");
            auto fields = split(value, ',');
            double a = 0, b = 0;
            // Both values must parse and be at least 0. A position may reach 0.99; a size may
            // reach 1.0 and must be above 0. So "0.5,0" passes as a position but not as a size,
            // and "1.0,0.2" passes as a size but not as a position. A rejected pair leaves -1,
            // meaning not given.
            bool ok = fields.size() == 2 && parse_double(trim(fields[0]), &a) && parse_double(trim(fields[1]), &b) &&
                      a >= 0 && b >= 0 && a <= (size ? 1.0 : 0.99) && b <= (size ? 1.0 : 0.99) &&
                      (!size || (a > 0 && b > 0));
            if (!ok) {
                warn(line_number, std::string(key) + " needs two fractions of the screen: \"" + std::string(value) + "\"");
            } else if (size) {
                window->size_x = a, window->size_y = b;
            } else {
                window->pos_x = a, window->pos_y = b;
            }
        } else if (key.size() > 5 && iequals(key.substr(0, 5), "gauge")) {
            PanelGauge g;
            g.line = line_number;
            // The module ends at the first '!'. Everything after it, further '!' included, belongs
            // to the gauge fields.
            std::size_t bang = value.find('!');
            if (bang == std::string_view::npos) {
                warn(line_number, "expected module!Gauge Name, x, y: \"" + std::string(value) + "\"");
                continue;
            }
            g.module = std::string(trim(value.substr(0, bang)));
            // Drops at most one known extension, ignoring case, and only when a name remains:
            // "mainpanel.GAU" becomes "mainpanel", while ".so" alone stays as it is.
            for (std::string_view ext : {".gau", ".dll", ".so"}) {
                if (g.module.size() > ext.size() && iequals(std::string_view(g.module).substr(g.module.size() - ext.size()), ext)) {
                    g.module.resize(g.module.size() - ext.size());
                    break;
                }
            }
            if (g.module.find_first_of("/\\") != std::string::npos || g.module == "." || g.module == "..") {
                // modules come from the gauges folder only
                warn(line_number, "module must be a plain name from the gauges folder: \"" + g.module + "\"");
                continue;
            }
            // The fields after the '!' are the gauge name, x and y, then optional w, h and
            // parameters. Parameters are taken only when split returns six fields.
            auto fields = split(value.substr(bang + 1), ',', 6);
            g.gauge = std::string(trim(fields[0]));
            bool ok = !g.module.empty() && !g.gauge.empty() && fields.size() >= 3 && parse_int(fields[1], &g.x) &&
                      parse_int(fields[2], &g.y);
            // An empty w or h field is allowed and keeps 0, meaning not given: "m!G, 1, 2, , 40"
            // sets only h.
            if (ok && fields.size() >= 4 && !trim(fields[3]).empty()) ok = parse_int(fields[3], &g.w);
            if (ok && fields.size() >= 5 && !trim(fields[4]).empty()) ok = parse_int(fields[4], &g.h);
            if (!ok) {
                warn(line_number, "expected module!Gauge Name, x, y[, w, h[, parameters]]: \"" + std::string(value) + "\"");
                continue;
            }
            // Both values are reset together: "m!G, 10, 20, -5, 60" places the gauge at (10, 20)
            // with w and h both 0.
            if (g.w < 0 || g.h < 0) {
                warn(line_number, "a gauge size cannot be negative; \"" + g.gauge + "\" is placed at its own size");
                g.w = g.h = 0;
            }
            if (fields.size() == 6) g.parameters = std::string(trim(fields[5]));
            window->gauges.push_back(std::move(g));
        }
        // other keys (background_color, window_size, sizeable, ...) belong to drawing
    }

    // This warning carries no line number, because no single line is at fault.
    if (cfg.windows.empty()) cfg.warnings.push_back(cfg.file_name + ": no [WindowNN] section; nothing is placed");
    // These checks need every window and every title, so they run only after the last line.
    for (PanelWindow& w : cfg.windows) {
        // Each title for this number is assigned in turn, so the last one in the file wins. Titles
        // that name no window are dropped without a warning.
        for (const auto& [number, title] : titles) {
            if (number == w.number) w.title = title;
        }
        if (!w.has_ident) {
            warn(w.line, "[Window" + two_digits(w.number) + "] has no ident; its gauges are not placed");
            continue;
        }
        // Only earlier windows are compared, stopping at w itself, and a window already stripped
        // of its ident no longer counts. With three windows of ident 1, the first keeps it and the
        // second and third both lose theirs.
        for (const PanelWindow& other : cfg.windows) {
            if (&other == &w) break;
            if (other.has_ident && other.ident == w.ident) {
                warn(w.line, "[Window" + two_digits(w.number) + "] repeats ident " + std::to_string(w.ident) +
                                 "; its gauges are not placed");
                w.has_ident = false;
                break;
            }
        }
    }
    return cfg;
}

// A readable file always goes to parse_panel_config, whose warnings leave status Ok. Only a failed
// read sets Unreadable, with no windows and read_text_file's reason as the single warning.
PanelConfig read_panel_config(const std::string& path) {
    std::string text, why;
    if (!read_text_file(path, text, why)) {
        PanelConfig cfg;
        cfg.file_name = path;
        cfg.status = ReadStatus::Unreadable;
        cfg.warnings.push_back(path + ": cannot be read: " + why);
        return cfg;
    }
    return parse_panel_config(text, path);
}

}  // namespace vkhost
