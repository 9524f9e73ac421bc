/*
 * Walks a gauge's mouse records, a list ended by MOUSE_RECT_EOL in which PARENT and END_PARENT
 * records bracket nested groups, and answers three questions about a point: which child takes a
 * click, which cursor shows, and which tooltip record applies. walk tracks, per nesting level,
 * whether every enclosing parent holds the point and hands each record to a visitor, which stops
 * the walk by returning false. format_tooltip expands the %n!spec! placeholders of a tooltip text
 * with numeric arguments and copies whatever it cannot honour.
 */
#include "host/mouse.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace vkhost {

namespace {

// A list without its end record is cut here.
constexpr std::size_t MAX_RECORDS = 4096;
constexpr int MAX_NESTING = 32;

// Boxes are half-open: x 10 with w 5 holds x 10..14. The all-zero box means the whole gauge only
// when the caller asks for it, as parents do.
bool contains(const PIXBOX& b, PIXPOINT p, bool zero_is_everything) {
    if (zero_is_everything && b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0) return true;
    return p.x >= b.x && p.y >= b.y && p.x < b.x + b.w && p.y < b.y + b.h;
}

// Walks the list keeping track of which enclosing parents contain the point.
template <typename Visit>
void walk(const MOUSERECT* list, PIXPOINT point, Visit visit) {
    if (list == nullptr) return;
    bool inside[MAX_NESTING + 1];
    const MOUSERECT* parents[MAX_NESTING + 1];
    int depth = 0;
    // Level 0 stands for records outside any parent, which are never excluded by a parent box.
    inside[0] = true;
    parents[0] = nullptr;
    for (std::size_t i = 0; i < MAX_RECORDS; ++i) {
        const MOUSERECT& r = list[i];
        switch (r.rect_flags) {
            case MOUSE_RECT_EOL:
                return;
            case MOUSE_RECT_PARENT:
                // A parent deeper than MAX_NESTING gets no level of its own and is visited with
                // the deepest tracked one.
                if (depth < MAX_NESTING) {
                    ++depth;
                    // A level holds the point only if every outer level does too, so a point
                    // outside an outer parent leaves all nested levels false.
                    inside[depth] = inside[depth - 1] && contains(r.relative_box, point, true);
                    parents[depth] = &r;
                }
                if (!visit(r, inside[depth], parents[depth])) return;
                break;
            case MOUSE_RECT_END_PARENT:
                // An END_PARENT at the top level is ignored.
                if (depth > 0) --depth;
                break;
            default:
                if (!visit(r, inside[depth], parents[depth])) return;
                break;
        }
    }
}

}  // namespace

const MOUSERECT* hit_test(const MOUSERECT* list, PIXPOINT point, uint32_t button) {
    const MOUSERECT* found = nullptr;
    // Stopping at the first match makes declaration order decide between overlapping children. The
    // button must share a bit with the child's event mask.
    walk(list, point, [&](const MOUSERECT& r, bool in_parents, const MOUSERECT*) {
        if (r.rect_flags != MOUSE_RECT_CHILD || !in_parents) return true;
        if (!contains(r.relative_box, point, false) || (r.event_type & button) == 0) return true;
        found = &r;
        return false;
    });
    return found;
}

int32_t cursor_at(const MOUSERECT* list, PIXPOINT point) {
    int32_t cursor = CURSOR_NONE;
    bool child_found = false;
    // Parents met before the child overwrite the cursor in order, so the latest parent with a
    // cursor wins. A child holding the point ends the walk, and its cursor is used even when it is
    // CURSOR_NONE.
    walk(list, point, [&](const MOUSERECT& r, bool in_parents, const MOUSERECT*) {
        if (!in_parents) return true;
        if (r.rect_flags == MOUSE_RECT_CHILD && contains(r.relative_box, point, false)) {
            cursor = r.cursor;
            child_found = true;
            return false;
        }
        if (r.rect_flags == MOUSE_RECT_PARENT && r.cursor != CURSOR_NONE) cursor = r.cursor;
        return true;
    });
    (void)child_found;
    return cursor;
}

const MOUSERECT* tooltip_at(const MOUSERECT* list, PIXPOINT point) {
    const MOUSERECT* found = nullptr;
    // Only USER records inside some parent whose chain holds the point count. The walk never
    // stops, so the last such record wins.
    walk(list, point, [&](const MOUSERECT& r, bool in_parents, const MOUSERECT* parent) {
        // a later (inner) parent's tooltip replaces an outer one
        if (r.rect_flags == MOUSE_RECT_USER && in_parents && parent != nullptr && r.tooltip_text != nullptr) found = &r;
        return true;
    });
    return found;
}

std::string format_tooltip(std::string_view format, const double* args, std::size_t count) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A '%' that ends the text is copied as it is.
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %n!format!
        std::size_t j = i + 1;
        std::size_t n = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && n < 1000) n = n * 10 + (format[j++] - '0');
        std::size_t format_end = j < format.size() && format[j] == '!' ? format.find('!', j + 1) : std::string_view::npos;
        // With number 0 or no closing '!', only the '%' is copied and scanning goes on from the
        // next character as plain text.
        if (n == 0 || format_end == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        std::string_view format_spec = format.substr(j + 1, format_end - j - 1);
        // flags, width, precision and one numeric conversion; nothing else reaches printf
        std::size_t k = 0;
        while (k < format_spec.size() && std::strchr("-+ #0", format_spec[k]) != nullptr) ++k;
        auto digits = [&] {
            std::size_t d = 0;
            while (k < format_spec.size() && format_spec[k] >= '0' && format_spec[k] <= '9') ++k, ++d;
            return d;
        };
        // Width and precision may have at most two digits each.
        bool valid = digits() <= 2;  // width
        if (k < format_spec.size() && format_spec[k] == '.') {
            ++k;
            valid = digits() <= 2 && valid;  // precision
        }
        // Exactly one conversion letter must end the spec: "5.1f" is honoured, while "5.1lf" is
        // copied verbatim together with its %n! and closing '!'.
        valid = valid && k + 1 == format_spec.size() && std::strchr("diuxXeEfFgG", format_spec[k]) != nullptr;
        if (!valid) {
            out.append(format.substr(i, format_end + 1 - i));
            i = format_end + 1;
            continue;
        }
        // Argument numbers count from 1, and one beyond `count` formats 0. "%2!5.1f!" with
        // arguments {3, 12.34} gives " 12.3".
        double value = n <= count ? args[n - 1] : 0.0;
        char conversion = format_spec[k];
        std::string pattern = "%";
        pattern.append(format_spec.substr(0, k));
        char text[128];
        if (std::strchr("diuxX", conversion) != nullptr) {
            pattern += "ll";
            pattern += conversion;
            // Integer conversions get the value truncated toward zero as a long long. A non-finite
            // value, or one beyond about 9.2e18, prints 0.
            long long whole = std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<long long>(value) : 0;
            std::snprintf(text, sizeof text, pattern.c_str(), whole);
        } else {
            pattern += conversion;
            std::snprintf(text, sizeof text, pattern.c_str(), value);
        }
        out += text;
        i = format_end + 1;
    }
    return out;
}

}  // namespace vkhost
