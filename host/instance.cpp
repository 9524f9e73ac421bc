/*
 * Copies a gauge's prototype element tree into one buffer owned by each instance, then binds and
 * updates those copies every frame. `build` walks the prototype with `CopyPlan`, which merges
 * shared children, drops links back to an ancestor and caps depth and element count. It then lays
 * out the element copies, their null-terminated child lists and the needle nonlinearity tables in
 * a single arena and links the copies to each other and to the instance's header.
 * `elements_install` resets each element's state and binds its source variables; `elements_update`
 * then turns those variables into angles, shifts and images. Small helpers map panel coordinates
 * to gauge pixels and find the topmost gauge under a point.
 */
#include "host/instance.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "host/angles.h"

namespace vkhost {

namespace {

// Limits for walking module data: a list without its end marker or a tree deeper
// than any panel needs is cut there instead of leading the host astray.
constexpr std::size_t MAX_CHILDREN = 1024;
// `MAX_TABLE` clamps a needle's nonlinearity count, so the copy, its layout and its updates all
// use the clamped length.
constexpr std::size_t MAX_TABLE = 1024;
constexpr int MAX_DEPTH = 512;
// Once this many elements are planned, `visit` returns npos and later children are dropped without
// a report.
constexpr std::size_t MAX_ELEMENTS = 65536;

// Marks element copies made by this host: their nonlinearity tables carry the
// angles in full precision right behind the entries.
constexpr uint32_t HOST_COPY_MARK = 0x564B4843;  // "VKHC"

// Rounds up to a multiple of the strictest fundamental alignment, so every block in the arena
// starts aligned; with an alignment of 16, 20 bytes become 32.
constexpr std::size_t ALIGN = alignof(std::max_align_t);
std::size_t aligned(std::size_t n) { return (n + ALIGN - 1) / ALIGN * ALIGN; }

// Only a needle with a non-null, non-empty table has one; the count written back is already
// clamped to `MAX_TABLE`.
const NONLINEARITY* table_of(const ELEMENT_HEADER* e, uint32_t* count) {
    if (e->element_type != ELEMENT_TYPE_NEEDLE) return nullptr;
    auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
    if (n->nonlinearity == nullptr || n->nonlinearity_count == 0) return nullptr;
    *count = n->nonlinearity_count > MAX_TABLE ? static_cast<uint32_t>(MAX_TABLE) : n->nonlinearity_count;
    return n->nonlinearity;
}

// Flattens the element tree into items in visit order, so item 0 is the root; `build` fills in the
// offsets afterwards.
struct CopyPlan {
    struct Item {
        const ELEMENT_HEADER* original;
        std::size_t parent;          // index, or npos for the root
        std::vector<std::size_t> children;
        std::size_t offset = 0;      // element copy
        std::size_t list_offset = 0; // child pointer list
        std::size_t table_offset = 0;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<Item> items;
    // Maps each original element to its item, so an element reached through two parents is copied
    // once and keeps the first parent as its `parent`.
    std::unordered_map<const ELEMENT_HEADER*, std::size_t> index;
    std::vector<const ELEMENT_HEADER*> path;  // ancestors of the element being visited
    std::vector<std::string>* problems;
    std::string gauge;

    // Returns the item index for `e`, or npos when the element cap is hit. Past `MAX_DEPTH` the
    // element is kept but its children are not followed.
    std::size_t visit(const ELEMENT_HEADER* e, std::size_t parent, int depth) {
        // A repeat visit adds no new item; the second parent still lists the existing index among
        // its children.
        if (auto it = index.find(e); it != index.end()) return it->second;  // shared child
        if (items.size() >= MAX_ELEMENTS) return npos;
        std::size_t me = items.size();
        items.push_back({e, parent, {}});
        index.emplace(e, me);
        // A zero size marks an unknown kind; `build` copies only its header and retypes it as a
        // static image.
        if (element_size(e->element_type) == 0) {
            problems->push_back("gauge \"" + gauge + "\": element of unknown kind " +
                                std::to_string(e->element_type) + " is left as a plain image");
        }
        if (e->next_element == nullptr) return me;
        if (depth >= MAX_DEPTH) {
            problems->push_back("gauge \"" + gauge + "\": element tree deeper than " + std::to_string(MAX_DEPTH) +
                                " levels is cut");
            return me;
        }
        path.push_back(e);
        // The child list ends at a null pointer; at most `MAX_CHILDREN` entries are read when that
        // end marker is missing.
        for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) {
            const ELEMENT_HEADER* child = e->next_element[i];
            bool cycle = false;
            // Only true ancestors count as a loop; a child already copied under another branch is
            // shared instead.
            for (const ELEMENT_HEADER* a : path) cycle = cycle || a == child;
            if (cycle) {
                problems->push_back("gauge \"" + gauge + "\": element tree loops back to an ancestor; link dropped");
                continue;
            }
            std::size_t c = visit(child, me, depth + 1);
            // A child cut by the element cap leaves no entry in its parent's list.
            if (c != npos) items[me].children.push_back(c);
        }
        path.pop_back();
        return me;
    }
};

}  // namespace

// Uses the face size when both sides are positive, otherwise the box size with any non-positive
// side replaced by 1.
PIXPOINT gauge_pixels(const GaugeInstance& g) {
    if (g.face.x > 0 && g.face.y > 0) return g.face;
    return {g.box.w > 0 ? g.box.w : 1, g.box.h > 0 ? g.box.h : 1};
}

// Scales the offset from the box corner into gauge pixels: a box at x 100, width 200, with a face
// width of 400, maps panel x 150 to pixel 100. The floor takes an offset of -0.5 to -1, not 0.
PIXPOINT gauge_point(const GaugeInstance& g, double panel_x, double panel_y) {
    PIXPOINT px = gauge_pixels(g);
    double sx = g.box.w > 0 ? px.x / static_cast<double>(g.box.w) : 1.0;
    double sy = g.box.h > 0 ? px.y / static_cast<double>(g.box.h) : 1.0;
    return {static_cast<int32_t>(std::floor((panel_x - g.box.x) * sx)),
            static_cast<int32_t>(std::floor((panel_y - g.box.y) * sy))};
}

// Walks from the last gauge back so the one drawn on top wins; boxes are half-open, so a point on
// the right or bottom edge is outside.
GaugeInstance* gauge_at(const std::vector<GaugeInstance*>& gauges, double panel_x, double panel_y) {
    // later placements are drawn over earlier ones
    for (auto it = gauges.rbegin(); it != gauges.rend(); ++it) {
        const PIXBOX& b = (*it)->box;
        if (panel_x >= b.x && panel_y >= b.y && panel_x < b.x + b.w && panel_y < b.y + b.h) return *it;
    }
    return nullptr;
}

// Returns 0 for any kind not listed, and callers take 0 to mean an unknown element.
std::size_t element_size(uint32_t kind) {
    switch (kind) {
        case ELEMENT_TYPE_STATIC_IMAGE: return sizeof(ELEMENT_STATIC_IMAGE);
        case ELEMENT_TYPE_NEEDLE: return sizeof(ELEMENT_NEEDLE);
        case ELEMENT_TYPE_STRING: return sizeof(ELEMENT_STRING);
        case ELEMENT_TYPE_SLIDER: return sizeof(ELEMENT_SLIDER);
        case ELEMENT_TYPE_ICON: return sizeof(ELEMENT_ICON);
        case ELEMENT_TYPE_MOVING_IMAGE: return sizeof(ELEMENT_MOVING_IMAGE);
        case ELEMENT_TYPE_SPRITE: return sizeof(ELEMENT_SPRITE);
        default: return 0;
    }
}

// Angle of the pivot-to-point direction, in -180 to 180 degrees, measured from the +x axis toward
// +y.
double direction_degrees(PIXPOINT pivot, PIXPOINT point) {
    return std::atan2(static_cast<double>(point.y - pivot.y), static_cast<double>(point.x - pivot.x)) * 180.0 /
           3.14159265358979323846;
}

// A non-positive step means no limit. With `wraps` set, the difference passes through `wrap180`.
// Example: current 10, target 50, step 15 gives 25.
double rate_limited_angle(double current, double target, double max_step, bool wraps) {
    if (max_step <= 0.0) return target;
    double diff = wraps ? wrap180(target - current) : target - current;
    if (std::fabs(diff) <= max_step) return target;
    return current + (diff > 0 ? max_step : -max_step);
}

namespace {
// Piecewise-linear lookup in a table that may rise or fall. `precise` angles replace the integer
// degrees when given. Example: entries 0→0° and 10→90° give 45° for value 5. Values past either
// end clamp to that end's angle. In a non-monotonic table, the first segment holding the value
// wins.
double table_angle(const NONLINEARITY* t, uint32_t n, double value, const double* precise) {
    auto deg = [&](uint32_t i) { return precise ? precise[i] : static_cast<double>(t[i].degrees); };
    if (n == 1) return deg(0);
    bool rising = t[n - 1].value >= t[0].value;
    // clamp to the ends of the dial
    if (rising ? value <= t[0].value : value >= t[0].value) return deg(0);
    if (rising ? value >= t[n - 1].value : value <= t[n - 1].value) return deg(n - 1);
    for (uint32_t i = 0; i + 1 < n; ++i) {
        double a = t[i].value, b = t[i + 1].value;
        bool inside = a <= b ? (value >= a && value <= b) : (value <= a && value >= b);
        if (!inside) continue;
        if (a == b) return deg(i);
        return deg(i) + (deg(i + 1) - deg(i)) * (value - a) / (b - a);
    }
    return deg(n - 1);
}
}  // namespace

// With no table the value itself is the angle; the precise angles of host copies are not used
// here.
double nonlinear_angle(const NONLINEARITY* table, uint32_t count, double value) {
    if (table == nullptr || count == 0) return value;
    return table_angle(table, count, value, nullptr);
}

// Rebuilds all copies from the prototype on each call, and releases the previous arena. The
// header's `elements_list` points at the `root` member, which stays null when the prototype has no
// elements.
void GaugeInstance::build(std::vector<std::string>& problems) {
    header = *prototype;
    header.host_instance = this;
    header.parameters = parameters.c_str();
    header.position = {box.x, box.y};
    header.size = {box.w, box.h};
    elements.clear();
    root = nullptr;
    arena_.reset();
    header.elements_list = &root;

    const ELEMENT_HEADER* proto_root = prototype->elements_list ? *prototype->elements_list : nullptr;
    if (proto_root == nullptr) return;

    CopyPlan plan;
    plan.problems = &problems;
    plan.gauge = gauge_name;
    plan.visit(proto_root, CopyPlan::npos, 0);

    // lay out the arena: element copies, child lists, nonlinearity tables
    std::size_t size = 0;
    // Three layout passes: element copies first, then child lists, then tables. An unknown kind
    // still gets a header-sized slot.
    for (auto& item : plan.items) {
        std::size_t bytes = element_size(item.original->element_type);
        item.offset = size;
        size += aligned(bytes ? bytes : sizeof(ELEMENT_HEADER));
    }
    for (auto& item : plan.items) {
        if (item.children.empty()) continue;
        item.list_offset = size;
        // One extra slot holds the null end marker.
        size += aligned((item.children.size() + 1) * sizeof(ELEMENT_HEADER*));
    }
    for (auto& item : plan.items) {
        uint32_t n = 0;
        if (table_of(item.original, &n) == nullptr) continue;
        item.table_offset = size;
        // Each table is followed by its array of precise angles at the next aligned offset;
        // `update_one` finds that array with the same `aligned` arithmetic.
        size += aligned(n * sizeof(NONLINEARITY)) + aligned(n * sizeof(double));
    }
    // The extra `max_align_t` covers a size that is zero or not a multiple of
    // `sizeof(max_align_t)`.
    arena_.reset(new std::max_align_t[size / sizeof(std::max_align_t) + 1]);
    auto* bytes = reinterpret_cast<unsigned char*>(arena_.get());
    std::memset(bytes, 0, size);

    auto copy_of = [&](std::size_t i) { return reinterpret_cast<ELEMENT_HEADER*>(bytes + plan.items[i].offset); };
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const auto& item = plan.items[i];
        std::size_t n = element_size(item.original->element_type);
        // The raw copy still carries the prototype's child-list and table pointers; the next pass
        // replaces both for every copy that has children or a table.
        std::memcpy(copy_of(i), item.original, n ? n : sizeof(ELEMENT_HEADER));
        if (n == 0) copy_of(i)->element_type = ELEMENT_TYPE_STATIC_IMAGE;
    }
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const auto& item = plan.items[i];
        ELEMENT_HEADER* e = copy_of(i);
        e->gauge_header = &header;
        e->previous_element = item.parent == CopyPlan::npos ? nullptr : copy_of(item.parent);
        // The mark in `reserved` tells `update_one` that a precise angle array follows this
        // needle's table.
        e->reserved = HOST_COPY_MARK;
        e->state = ELEMENT_STATE{};
        e->state.image = -1;
        if (item.children.empty()) {
            e->next_element = nullptr;
        } else {
            auto** list = reinterpret_cast<ELEMENT_HEADER**>(bytes + item.list_offset);
            // Child pointers lead to the copies, so the copied tree never points back into the
            // prototype.
            for (std::size_t c = 0; c < item.children.size(); ++c) list[c] = copy_of(item.children[c]);
            list[item.children.size()] = nullptr;
            e->next_element = list;
        }
        uint32_t count = 0;
        if (const NONLINEARITY* t = table_of(item.original, &count)) {
            auto* table = reinterpret_cast<NONLINEARITY*>(bytes + item.table_offset);
            auto* precise = reinterpret_cast<double*>(bytes + item.table_offset + aligned(count * sizeof(NONLINEARITY)));
            std::memcpy(table, t, count * sizeof(NONLINEARITY));
            // angles from the points' directions around the pivot, unwrapped
            // along the dial so interpolation never jumps across +-180
            PIXPOINT pivot = e->position;
            // Each step adds the wrapped change in direction, so directions 170 and -170 become
            // 170 and 190 when `wrap180(-340)` is 20.
            double previous = direction_degrees(pivot, table[0].pt);
            precise[0] = previous;
            for (uint32_t k = 1; k < count; ++k) {
                double direction = direction_degrees(pivot, table[k].pt);
                precise[k] = precise[k - 1] + wrap180(direction - previous);
                previous = direction;
            }
            // The integer degrees are rounded from the unwrapped angles, for any reader that lacks
            // the precise array.
            for (uint32_t k = 0; k < count; ++k) table[k].degrees = static_cast<int32_t>(std::lround(precise[k]));
            auto* needle = reinterpret_cast<ELEMENT_NEEDLE*>(e);
            // The copy now owns its table, with the clamped count.
            needle->nonlinearity = table;
            needle->nonlinearity_count = count;
        }
        elements.push_back(e);
    }
    // Item 0 is the root, because `visit` records it first.
    root = copy_of(0);
}

// ---------------------------------------------------------------- element update

namespace {

// Reads at most 64 failure records and stops at a zero key. Only freeze actions on failed keys
// count.
bool frozen_by_failure(const ELEMENT_HEADER* e, const ElementContext& host) {
    const FAILURE_RECORD* f = e->failure_conditions;
    if (f == nullptr) return false;
    for (std::size_t i = 0; i < 64 && f[i].key != 0; ++i) {
        if (f[i].action == FAIL_ACTION_FREEZE && host.failed(f[i].key)) return true;
    }
    return false;
}

// A value outside its range stops the picture at the end of its travel; an
// empty range (or a NaN) leaves it at the start.
double travel_fraction(double value, double min, double max) {
    // `!(max != min)` also catches a NaN bound. Example: min 0, max 200 gives 0.25 for value 50
    // and 1 for value 300.
    if (!(max != min) || !std::isfinite(max - min)) return 0.0;
    double t = (value - min) / (max - min);
    // A NaN fraction lands here, as well as values below the range.
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

// An id of 0 means no variable is bound: the result is 0 and the context is not asked.
double refreshed(MODULE_VAR& var, ElementContext& host) {
    if (var.id == 0) return 0.0;
    host.refresh(var);
    return var.var_value;
}

template <typename E, typename CB>
double axis_value(E* e, MODULE_VAR& var, CB cb, ElementContext& host) {
    double source = refreshed(var, host);
    return cb ? cb(e) : source;
}

void bind(MODULE_VAR& var, ElementContext& host) {
    if (var.id != 0) host.bind(var);
}

void update_one(ELEMENT_HEADER* e, ElementContext& host) {
    ELEMENT_STATE& s = e->state;
    s.frozen = frozen_by_failure(e, host);
    if (s.frozen) return;
    switch (e->element_type) {
        case ELEMENT_TYPE_NEEDLE: {
            auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(e);
            double value = axis_value(n, n->source_var, n->update_cb, host);
            double target = value;
            const bool table = n->nonlinearity != nullptr && n->nonlinearity_count > 0;
            if (table) {
                const double* precise = nullptr;
                // Only copies carrying the host mark have precise angles; any other needle
                // interpolates its integer degrees.
                if (e->reserved == HOST_COPY_MARK) {
                    precise = reinterpret_cast<const double*>(reinterpret_cast<const unsigned char*>(n->nonlinearity) +
                                                              aligned(n->nonlinearity_count * sizeof(NONLINEARITY)));
                }
                target = table_angle(n->nonlinearity, n->nonlinearity_count, value, precise);
            }
            s.value_x = value;
            // the first update after install puts the needle on its value
            s.angle = s.updates == 0 ? target
                                     : rate_limited_angle(s.angle, target, n->max_degrees_per_tick, !table);
            break;
        }
        case ELEMENT_TYPE_STRING: {
            auto* t = reinterpret_cast<ELEMENT_STRING*>(e);
            // Every source variable is refreshed; the shown value comes from the callback, or else
            // from the first variable.
            for (MODULE_VAR& v : t->source_var) refreshed(v, host);
            double value = t->update_cb ? t->update_cb(t) : t->source_var[0].var_value;
            // The buffer is terminated at its capacity, and also at `max_string_length` when that
            // is shorter.
            t->string[GAUGE_STRING_CAPACITY] = '\0';
            if (t->max_string_length < GAUGE_STRING_CAPACITY) t->string[t->max_string_length] = '\0';
            s.value_x = value;
            break;
        }
        case ELEMENT_TYPE_SLIDER: {
            auto* l = reinterpret_cast<ELEMENT_SLIDER*>(e);
            s.value_x = axis_value(l, l->source_var_x, l->update_x_cb, host);
            s.value_y = axis_value(l, l->source_var_y, l->update_y_cb, host);
            s.shift_x = s.value_x * l->scale_x;
            s.shift_y = s.value_y * l->scale_y;
            break;
        }
        case ELEMENT_TYPE_ICON: {
            auto* i = reinterpret_cast<ELEMENT_ICON*>(e);
            double value = axis_value(i, i->source_var, i->update_cb, host);
            s.value_x = value;
            // The value is truncated to a picture index: 2.7 with 3 pictures shows picture 2. A
            // value outside 0 to `picture_count` hides the icon with -1.
            bool shown = value >= 0.0 && value < static_cast<double>(i->picture_count);
            s.image = shown ? static_cast<int32_t>(value) : -1;
            break;
        }
        case ELEMENT_TYPE_MOVING_IMAGE: {
            auto* m = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e);
            s.value_x = axis_value(m, m->source_var_x, m->update_x_cb, host);
            s.value_y = axis_value(m, m->source_var_y, m->update_y_cb, host);
            s.shift_x = travel_fraction(s.value_x, m->min_x, m->max_x);
            s.shift_y = travel_fraction(s.value_y, m->min_y, m->max_y);
            break;
        }
        case ELEMENT_TYPE_SPRITE: {
            auto* p = reinterpret_cast<ELEMENT_SPRITE*>(e);
            s.value_x = axis_value(p, p->source_var_x, p->update_x_cb, host);
            s.value_y = axis_value(p, p->source_var_y, p->update_y_cb, host);
            s.value_r = axis_value(p, p->source_var_0, p->update_0_cb, host);
            // The rotation variable, times its scale, is taken as radians and stored in degrees.
            s.angle = s.value_r * p->scale_0 * 180.0 / 3.14159265358979323846;
            s.shift_x = s.value_x * p->scale_x;
            s.shift_y = s.value_y * p->scale_y;
            break;
        }
        default:
            break;
    }
    // Frozen updates return before this count, so a needle frozen from install snaps straight to
    // its target on its first unfrozen update.
    ++s.updates;
}

// A hidden element is neither updated nor descended into, and its state keeps its last values.
void update_tree(ELEMENT_HEADER* e, ElementContext& host, int depth) {
    if (e == nullptr || depth > MAX_DEPTH) return;
    if (e->image_flags & IMAGE_HIDDEN) return;  // hides its children too
    update_one(e, host);
    if (e->next_element == nullptr) return;
    for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) {
        update_tree(e->next_element[i], host, depth + 1);
    }
}

// Install resets state and binds variables for every element, hidden ones included; binding skips
// variables with id 0.
void install_tree(ELEMENT_HEADER* e, ElementContext& host, int depth) {
    if (e == nullptr || depth > MAX_DEPTH) return;
    e->state = ELEMENT_STATE{};
    e->state.image = -1;
    switch (e->element_type) {
        case ELEMENT_TYPE_NEEDLE: bind(reinterpret_cast<ELEMENT_NEEDLE*>(e)->source_var, host); break;
        case ELEMENT_TYPE_STRING:
            for (MODULE_VAR& v : reinterpret_cast<ELEMENT_STRING*>(e)->source_var) bind(v, host);
            break;
        case ELEMENT_TYPE_SLIDER:
            bind(reinterpret_cast<ELEMENT_SLIDER*>(e)->source_var_x, host);
            bind(reinterpret_cast<ELEMENT_SLIDER*>(e)->source_var_y, host);
            break;
        case ELEMENT_TYPE_ICON: bind(reinterpret_cast<ELEMENT_ICON*>(e)->source_var, host); break;
        case ELEMENT_TYPE_MOVING_IMAGE:
            bind(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->source_var_x, host);
            bind(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->source_var_y, host);
            break;
        case ELEMENT_TYPE_SPRITE:
            bind(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_x, host);
            bind(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_y, host);
            bind(reinterpret_cast<ELEMENT_SPRITE*>(e)->source_var_0, host);
            break;
        default: break;
    }
    if (e->next_element == nullptr) return;
    for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) {
        install_tree(e->next_element[i], host, depth + 1);
    }
}

}  // namespace

// Must run before `elements_update`, since it clears `updates` so that needles snap to their first
// value.
void elements_install(ELEMENT_HEADER* root, ElementContext& host) { install_tree(root, host, 0); }

// Each call updates the whole visible tree once, parents before their children.
void elements_update(ELEMENT_HEADER* root, ElementContext& host) { update_tree(root, host, 0); }

}  // namespace vkhost
