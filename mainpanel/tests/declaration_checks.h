// Shape checks of a gauge's static declaration: element tree and mouse list. Each
// returns the problems found as readable lines (empty when the declaration is
// sound), so a failing test names the gauge and what is wrong with it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gauge_core/gauge_decl.h"

namespace mainpanel_test {

// The depth cap keeps a malformed or very deep tree from recursing without bound; the root is
// depth 0, and any element deeper than 64 is reported and not descended into.
inline constexpr int MAX_TREE_DEPTH = 64;
// The scan of a mouse list that never reaches MOUSE_RECT_EOL stops here, so record 512 is reported
// rather than read.
inline constexpr int MAX_MOUSE_RECORDS = 512;

namespace detail {

// Depth-first walk. on_path holds only the elements on the current path from the root, not every
// element seen, so a child shared by two branches is not taken for a cycle. count numbers the
// elements in visit order, and it also counts those rejected for depth or a cycle.
inline void check_element(const ELEMENT_HEADER* e, const GAUGEHDR& gauge, int depth,
                          std::set<const ELEMENT_HEADER*>& on_path, std::vector<std::string>& problems,
                          int& count) {
    // The label is built before the increment, so the root is reported as "element 0".
    const std::string where = std::string(gauge.gauge_name) + ", element " + std::to_string(count);
    ++count;
    // Depth is tested before the element joins on_path, so a too-deep element is neither recorded
    // on the path nor visited further.
    if (depth > MAX_TREE_DEPTH) {
        problems.push_back(where + ": tree deeper than " + std::to_string(MAX_TREE_DEPTH));
        return;
    }
    // insert fails only when e is already an ancestor on this path; return without erasing,
    // because the ancestor's own frame still owns that entry and erases it.
    if (!on_path.insert(e).second) {
        problems.push_back(where + ": element is its own ancestor (cycle)");
        return;
    }
    // Any element_type above ELEMENT_TYPE_SPRITE counts as unknown.
    if (e->element_type > ELEMENT_TYPE_SPRITE) problems.push_back(where + ": unknown kind " + std::to_string(e->element_type));
    // A null back-pointer passes; only one that names a different header is flagged.
    if (e->gauge_header != nullptr && e->gauge_header != &gauge)
        problems.push_back(where + ": back-pointer names another gauge");
    // The parent pointer and the update state must be zero in the static declaration.
    if (e->previous_element != nullptr) problems.push_back(where + ": host-owned parent pointer set in static data");
    if (e->state.updates != 0) problems.push_back(where + ": host-owned state set in static data");
    switch (e->element_type) {
        case ELEMENT_TYPE_ICON: {
            // The header is viewed as the full element type chosen by element_type.
            const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(e);
            if (icon->picture_count < 1) problems.push_back(where + ": icon without pictures");
            if (icon->update_cb == nullptr) problems.push_back(where + ": icon without callback");
            break;
        }
        case ELEMENT_TYPE_NEEDLE: {
            const auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
            // The table and its count must be both set or both empty; for example, a null table
            // with a count of 3 is flagged.
            if ((n->nonlinearity == nullptr) != (n->nonlinearity_count == 0))
                problems.push_back(where + ": nonlinearity table and count disagree");
            if (n->max_degrees_per_tick < 0) problems.push_back(where + ": negative rate limit");
            break;
        }
        case ELEMENT_TYPE_STRING: {
            const auto* s = reinterpret_cast<const ELEMENT_STRING*>(e);
            if (s->max_string_length > GAUGE_STRING_CAPACITY) problems.push_back(where + ": string longer than its buffer");
            if (s->update_cb == nullptr) problems.push_back(where + ": string without callback");
            break;
        }
        default:
            break;
    }
    // The failure list ends at a record whose key is 0; more than 64 records before that end are
    // reported once and the scan stops.
    if (e->failure_conditions != nullptr) {
        int n = 0;
        for (const FAILURE_RECORD* f = e->failure_conditions; f->key != 0; ++f) {
            if (++n > 64) {
                problems.push_back(where + ": failure list without end");
                break;
            }
        }
    }
    if (e->next_element != nullptr) {
        int n = 0;
        // The child list is a null-ended array; the first 256 children are checked, and the 257th
        // triggers the report and the break.
        for (ELEMENT_HEADER* const* child = e->next_element; *child != nullptr; ++child) {
            if (++n > 256) {
                problems.push_back(where + ": child list without end");
                break;
            }
            check_element(*child, gauge, depth + 1, on_path, problems, count);
        }
    }
    // Leaving the path on return lets a later sibling reach this element again without a false
    // cycle report.
    on_path.erase(e);
}

}  // namespace detail

// The element tree under the gauge header; `count` receives the number of elements.
inline std::vector<std::string> element_tree_problems(const GAUGEHDR& gauge, int* count = nullptr) {
    std::vector<std::string> problems;
    int n = 0;
    // Both a null list and a list whose first entry is null mean no root; count then stays 0.
    if (gauge.elements_list == nullptr || *gauge.elements_list == nullptr) {
        problems.push_back(std::string(gauge.gauge_name) + ": no root element");
    } else {
        std::set<const ELEMENT_HEADER*> on_path;
        // Only the first entry of elements_list is walked; any later entries in that array are not
        // visited.
        detail::check_element(*gauge.elements_list, gauge, 0, on_path, problems, n);
    }
    if (count) *count = n;
    return problems;
}

// A mouse list is one or more parents (which may nest), each closed, then the end
// record; children and tooltip records sit inside a parent.
inline std::vector<std::string> mouse_list_problems(const GAUGEHDR& gauge) {
    std::vector<std::string> problems;
    const MOUSERECT* list = gauge.mouse_rect;
    // A null list is the valid form for a gauge that takes no clicks, so it yields no problems.
    if (list == nullptr) return problems;
    const std::string name = gauge.gauge_name;
    int depth = 0;
    int i = 0;
    for (;; ++i) {
        if (i >= MAX_MOUSE_RECORDS) {
            problems.push_back(name + ": mouse list without end");
            return problems;
        }
        const MOUSERECT& r = list[i];
        const std::string where = name + ", mouse record " + std::to_string(i);
        // The end record is tested before the switch, so it never counts as an unknown kind; i
        // then equals the number of records before it.
        if (r.rect_flags == MOUSE_RECT_EOL) break;
        switch (r.rect_flags) {
            case MOUSE_RECT_PARENT:
                ++depth;
                if (r.mouse_function != nullptr) problems.push_back(where + ": parent with a callback");
                break;
            case MOUSE_RECT_END_PARENT:
                // The decrement happens even when it goes below zero, so the records after it are
                // judged with that negative depth.
                if (--depth < 0) problems.push_back(where + ": end of a parent that was never opened");
                break;
            case MOUSE_RECT_CHILD:
                if (depth < 1) problems.push_back(where + ": child outside any parent");
                if (r.mouse_function == nullptr) problems.push_back(where + ": child without callback");
                // A child must answer at least one single click of the left or right button.
                if ((r.event_type & (MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE)) == 0)
                    problems.push_back(where + ": child that no button reaches");
                if (r.relative_box.w <= 0 || r.relative_box.h <= 0) problems.push_back(where + ": empty box");
                // Cursor values outside the range from CURSOR_NONE to CURSOR_HAND are treated as
                // unknown.
                if (r.cursor < CURSOR_NONE || r.cursor > CURSOR_HAND) problems.push_back(where + ": unknown cursor");
                break;
            case MOUSE_RECT_USER:
                if (depth < 1) problems.push_back(where + ": tooltip outside any parent");
                if (r.tooltip_text == nullptr) problems.push_back(where + ": tooltip without text");
                break;
            default:
                problems.push_back(where + ": unknown record kind " + std::to_string(r.rect_flags));
        }
    }
    // i is 0 when the first record is already the end record.
    if (i == 0) problems.push_back(name + ": empty mouse list (use a null list for a gauge that takes no clicks)");
    // For example, {mouse_parent(), mouse_end()} leaves depth at 1, which gives "1 parent(s) left
    // open".
    if (depth != 0) problems.push_back(name + ": " + std::to_string(depth) + " parent(s) left open");
    return problems;
}

}  // namespace mainpanel_test
