/*
 * Turns the controls table text into rows and answers the host's lookups on them. read checks that
 * the file exists and hands its text to parse. parse walks the text line by line, splits each row
 * at '|', and uses parse_area_range and parse_state for the areas and state fields. It keeps the
 * good rows in file order and reports each bad line once. row, tooltip and caption then scan those
 * rows in that order, tooltip adding the live state read from the gauge's element, while area_at
 * and area_count give the area numbers the rows use.
 */
#include "host/controls/control_table.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/instance.h"
#include "host/mouse.h"
#include "host/text.h"

namespace vkcontrols {

namespace {

// The end of a mouse list that lost its end record.
constexpr std::size_t MAX_RECORDS = 4096;
constexpr const char* DASH = " \xE2\x80\x94 ";  // " — "

// Fills first_area and last_area, or for "*" sets every and leaves the range at 0. The text is
// split at its first '-', so "-1" becomes a range with an empty start, never a negative single
// area.
bool parse_area_range(std::string_view text, Row& row) {
    if (text == "*") {
        row.every = true;
        return true;
    }
    const auto dash = text.find('-');
    int32_t a = 0, b = 0;
    if (dash == std::string_view::npos) {
        if (!vkhost::parse_i32(vkhost::trim(text), &a)) return false;
        b = a;
    } else if (!vkhost::parse_i32(vkhost::trim(text.substr(0, dash)), &a) ||
               !vkhost::parse_i32(vkhost::trim(text.substr(dash + 1)), &b)) {
        return false;
    }
    // Refuses reversed or out-of-range bounds: "5-2" fails because 2 < 5, and "99999" fails
    // because it exceeds MAX_AREA.
    if (a < 0 || b < a || b > MAX_AREA) return false;
    row.first_area = a;
    row.last_area = b;
    return true;
}

// "icon 1: 0=off, 2=on" or "text 6"; false with the reason.
bool parse_state(std::string_view text, Row& row, std::string* why) {
    const auto colon = text.find(':');
    std::string_view head = vkhost::trim(text.substr(0, colon));
    // The kind is the head up to its first space and the element number is the rest, so a bare
    // "icon" has no space and is refused.
    const auto blank = head.find(' ');
    std::string_view kind = head.substr(0, blank);
    int32_t element = -1;
    if (blank == std::string_view::npos || !vkhost::parse_i32(vkhost::trim(head.substr(blank + 1)), &element) ||
        element < 0 || element > MAX_AREA) {
        *why = "state needs \"icon N\" or \"text N\" with an element number";
        return false;
    }
    row.element = element;
    if (kind == "text") {
        row.state = Row::State::Text;
        if (colon != std::string_view::npos) {
            *why = "a text state takes no labels";
            return false;
        }
        return true;
    }
    if (kind != "icon") {
        *why = "state \"" + std::string(kind) + "\" is neither icon nor text";
        return false;
    }
    row.state = Row::State::Icon;
    if (colon == std::string_view::npos) return true;
    // Each comma item needs an integer before '=' and a non-empty word after it; labels keep file
    // order and duplicates stay, so the last one wins in tooltip.
    for (std::string_view item : vkhost::split(text.substr(colon + 1), ',')) {
        item = vkhost::trim(item);
        const auto eq = item.find('=');
        int32_t image = 0;
        if (eq == std::string_view::npos || !vkhost::parse_i32(vkhost::trim(item.substr(0, eq)), &image) ||
            vkhost::trim(item.substr(eq + 1)).empty()) {
            *why = "icon labels are image=word, separated by commas";
            return false;
        }
        row.labels.emplace_back(image, std::string(vkhost::trim(item.substr(eq + 1))));
    }
    return true;
}

}  // namespace

// line_number counts every line, blank and comment lines too, so each message points at the real
// file line; every refusal continues to the next line, so a bad line gets exactly one message.
ControlTable ControlTable::parse(std::string_view text, std::string_view file_name, std::vector<std::string>* problems) {
    ControlTable table;
    int line_number = 0;
    auto say = [&](const std::string& what) {
        if (problems) problems->push_back(std::string(file_name) + ":" + std::to_string(line_number) + ": " + what);
    };
    for (std::string_view line : vkhost::split_lines(text)) {
        ++line_number;
        std::string_view body = vkhost::trim(line);
        if (body.empty() || body[0] == '#') continue;
        if (body.size() > MAX_LINE) {
            say("line longer than " + std::to_string(MAX_LINE) + " characters, skipped");
            continue;
        }
        // The row limit counts kept rows only and is checked before the line is parsed, so the
        // first row line after MAX_ROWS kept rows stops reading and carries the message.
        if (table.rows_.size() >= MAX_ROWS) {
            say("more than " + std::to_string(MAX_ROWS) + " rows; the rest is not read");
            break;
        }
        std::vector<std::string_view> fields = vkhost::split(body, '|');
        for (std::string_view& f : fields) f = vkhost::trim(f);
        Row row;
        row.line = line_number;
        const auto bang = fields[0].find('!');
        if (fields.size() < 3 || bang == std::string_view::npos || bang == 0 || bang + 1 == fields[0].size()) {
            say("expected module!Gauge Name | areas | name [| state]");
            continue;
        }
        row.module = std::string(vkhost::trim(fields[0].substr(0, bang)));
        row.gauge = std::string(vkhost::trim(fields[0].substr(bang + 1)));
        row.name = std::string(fields[2]);
        if (row.name.empty()) {
            say("the name is empty");
            continue;
        }
        // A caption row leaves first_area and last_area at 0; row() skips caption rows, so that
        // range is never matched.
        if (fields[1] == "caption") {
            row.caption = true;
            if (fields.size() > 3) {
                say("a caption row has no state");
                continue;
            }
        } else if (!parse_area_range(fields[1], row)) {
            say("areas \"" + std::string(fields[1]) + "\" are not N, N-M (0.." + std::to_string(MAX_AREA) +
                ") or *");
            continue;
        }
        if (fields.size() > 4) {
            say("too many fields");
            continue;
        }
        std::string why;
        if (fields.size() == 4 && !parse_state(fields[3], row, &why)) {
            say(why);
            continue;
        }
        table.rows_.push_back(std::move(row));
    }
    return table;
}

ControlTable ControlTable::read(const std::string& path, std::vector<std::string>* problems) {
    std::error_code ignored;
    // exists with an error_code never throws; a missing file gives an empty table and no message,
    // while a path that exists but read_text_file fails on gets one message and an empty table.
    if (!std::filesystem::exists(path, ignored)) return {};  // a simulator tree without the table
    std::string text, why;
    if (!vkhost::read_text_file(path, text, why)) {
        if (problems) problems->push_back(path + ": " + why + "; controls have no tooltips or captions");
        return {};
    }
    return parse(text, path, problems);
}

// A ranged row covering the area is returned at once, in file order; a "*" row is only remembered,
// the first one for the gauge, and returned when no ranged row of the gauge matches anywhere in
// the table. Caption rows never match.
const Row* ControlTable::row(std::string_view module, std::string_view gauge, int area) const {
    const Row* every = nullptr;
    for (const Row& r : rows_) {
        if (r.caption || r.module != module || r.gauge != gauge) continue;
        if (r.every) {
            if (every == nullptr) every = &r;
        } else if (area >= r.first_area && area <= r.last_area) {
            return &r;
        }
    }
    return every;
}

std::string ControlTable::tooltip(const vkhost::GaugeInstance& g, int area) const {
    const Row* r = area >= 0 ? row(g.module_name, g.gauge_name, area) : nullptr;
    if (r == nullptr) return {};
    if (r->state == Row::State::None) return r->name;
    if (r->element < 0 || static_cast<std::size_t>(r->element) >= g.elements.size()) return r->name;
    const ELEMENT_HEADER* e = g.elements[static_cast<std::size_t>(r->element)];
    std::string state;
    if (r->state == Row::State::Text) {
        if (e->element_type != ELEMENT_TYPE_STRING) return r->name;
        const auto* s = reinterpret_cast<const ELEMENT_STRING*>(e);
        // strnlen bounds the read at GAUGE_STRING_CAPACITY, so a string with no terminator inside
        // the buffer is cut there.
        state.assign(s->string, strnlen(s->string, GAUGE_STRING_CAPACITY));
        state = std::string(vkhost::trim(state));
    } else {
        if (e->element_type != ELEMENT_TYPE_ICON) return r->name;
        const int image = e->state.image;
        // Example: with labels 0=off, 2=on, image 2 gives "on", image 1 gives "1" and a negative
        // image gives "-"; the loop does not stop at a match, so with duplicate labels the last
        // one wins.
        state = image < 0 ? "-" : std::to_string(image);
        for (const auto& [value, word] : r->labels) {
            if (value == image) state = word;
        }
    }
    return state.empty() ? r->name : r->name + DASH + state;
}

std::string ControlTable::caption(std::string_view module, std::string_view gauge) const {
    for (const Row& r : rows_) {
        if (r.caption && r.module == module && r.gauge == gauge) return r.name;
    }
    return {};
}

int area_at(const MOUSERECT* list, PIXPOINT point) {
    const MOUSERECT* hit = vkhost::hit_test(list, point, 0xFFFFFFFFu);
    if (hit == nullptr) return -1;
    int index = 0;
    // The index is the number of child records before the hit record; parent and end-parent
    // records take no number.
    for (const MOUSERECT* r = list; r != hit; ++r) index += r->rect_flags == MOUSE_RECT_CHILD ? 1 : 0;
    return index;
}

int area_count(const MOUSERECT* list) {
    int n = 0;
    // Stops at the end record, at a null list, or after MAX_RECORDS records when the end record is
    // missing; only child records count.
    for (std::size_t i = 0; list != nullptr && i < MAX_RECORDS && list[i].rect_flags != MOUSE_RECT_EOL; ++i) {
        n += list[i].rect_flags == MOUSE_RECT_CHILD ? 1 : 0;
    }
    return n;
}

}  // namespace vkcontrols
