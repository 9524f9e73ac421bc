// Helpers that keep gauge declarations to one readable line per element or mouse
// area. Builders are constexpr and convert to the plain declaration records, so
// declarations stay static data, complete before the host loads the module:
//
//   static ELEMENT_NEEDLE hand = needle(0x4611, {75, 75}, {4, 60}, hand_cb).rate(10);
//   static ELEMENT_STATIC_IMAGE face = static_image(0x4600, {0, 0}).next(children<hand>);
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/host_interface.h"

namespace gauge_detail {

template <typename E>
constexpr ELEMENT_HEADER* header_of(E& element) {
    return &element.header;
}

// A builder holds the element it builds; the modifiers every kind shares.
template <typename Element, typename Self>
struct Builder {
    Element e{};
    constexpr operator Element() const { return e; }  // NOLINT: implicit by design
    constexpr Self next(ELEMENT_HEADER** list) const { Self s = self(); s.e.header.next_element = list; return s; }
    constexpr Self flags(uint32_t image_flags) const { Self s = self(); s.e.header.image_flags = image_flags; return s; }
    constexpr Self failures(const FAILURE_RECORD* list) const { Self s = self(); s.e.header.failure_conditions = list; return s; }
    constexpr Self hidden() const { Self s = self(); s.e.header.image_flags |= IMAGE_HIDDEN; return s; }

protected:
    constexpr const Self& self() const { return static_cast<const Self&>(*this); }
};

constexpr ELEMENT_HEADER header(uint32_t kind, uint32_t resource, PIXPOINT position, PIXPOINT ofs,
                                uint32_t flags) {
    ELEMENT_HEADER h{};
    h.element_type = kind;
    h.resource_id = resource;
    h.position = position;
    h.ofs = ofs;
    h.image_flags = flags;
    return h;
}

}  // namespace gauge_detail

// The null-ended child list of an element: .next(children<a, b, c>). Children are
// drawn over their parent in list order. (Inside a class template, spell the list
// out as a static array instead: clang 14 crashes on children<> of its members.)
template <auto&... E>
inline ELEMENT_HEADER* children[sizeof...(E) + 1] = {gauge_detail::header_of(E)..., nullptr};

// The single root pointer a gauge header's element list points at: &root<face>.
template <auto& E>
inline ELEMENT_HEADER* root = gauge_detail::header_of(E);

constexpr MODULE_VAR token(uint32_t id) { return MODULE_VAR{id, nullptr, 0, 0.0, 0.0}; }

constexpr uint32_t DEFAULT_IMAGE_FLAGS = IMAGE_USE_TRANSPARENCY;
constexpr uint32_t DEFAULT_NEEDLE_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_BILINEAR_COLOR;

// ---------------------------------------------------------------- element builders

struct StaticImageBuilder : gauge_detail::Builder<ELEMENT_STATIC_IMAGE, StaticImageBuilder> {};

constexpr StaticImageBuilder static_image(uint32_t resource, PIXPOINT position,
                                          uint32_t flags = DEFAULT_IMAGE_FLAGS) {
    StaticImageBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_STATIC_IMAGE, resource, position, {0, 0}, flags);
    return b;
}

struct NeedleBuilder : gauge_detail::Builder<ELEMENT_NEEDLE, NeedleBuilder> {
    constexpr NeedleBuilder rate(double max_degrees) const { NeedleBuilder s = *this; s.e.max_degrees_per_tick = max_degrees; return s; }
    constexpr NeedleBuilder source(uint32_t token_id) const { NeedleBuilder s = *this; s.e.source_var = token(token_id); return s; }
    template <uint32_t N>
    constexpr NeedleBuilder table(const NONLINEARITY (&t)[N]) const {
        NeedleBuilder s = *this;
        s.e.nonlinearity = t;
        s.e.nonlinearity_count = N;
        return s;
    }
};

// position: pivot on the gauge; pivot: pivot inside the needle bitmap.
constexpr NeedleBuilder needle(uint32_t resource, PIXPOINT position, PIXPOINT pivot, NeedleCallback cb,
                               uint32_t flags = DEFAULT_NEEDLE_FLAGS) {
    NeedleBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_NEEDLE, resource, position, pivot, flags);
    b.e.update_cb = cb;
    return b;
}

struct StringBuilder : gauge_detail::Builder<ELEMENT_STRING, StringBuilder> {
    constexpr StringBuilder colors(uint32_t fg, uint32_t bg, uint32_t hilite = 0) const {
        StringBuilder s = *this;
        s.e.fg_color = fg;
        s.e.bg_color = bg;
        s.e.hilite_color = hilite;
        return s;
    }
    constexpr StringBuilder font(const char* face, uint32_t weight) const {
        StringBuilder s = *this;
        s.e.font_face = face;
        s.e.font_weight = weight;
        return s;
    }
};

// Strings are fed by their callback; the text format is centred, single line.
constexpr StringBuilder string_box(PIXPOINT position, PIXPOINT box, uint32_t max_chars, StringCallback cb,
                                   uint32_t flags = DEFAULT_IMAGE_FLAGS) {
    StringBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_STRING, 0xFFFFFFFFu, position, {0, 0}, flags);
    b.e.box = box;
    b.e.max_string_length = max_chars < GAUGE_STRING_CAPACITY ? max_chars : GAUGE_STRING_CAPACITY;
    b.e.fg_color = 0x00FFFFFF;
    b.e.font_face = "Courier New";
    b.e.font_weight = 400;
    b.e.char_set = 1;
    b.e.draw_text_flags = 0x25;
    b.e.update_cb = cb;
    return b;
}

struct SliderBuilder : gauge_detail::Builder<ELEMENT_SLIDER, SliderBuilder> {};

// x and y: pixels per unit and callback of each axis (scale 0 and no callback: fixed).
constexpr SliderBuilder slider(uint32_t resource, PIXPOINT position, double scale_x, SliderCallback cb_x,
                               double scale_y, SliderCallback cb_y, uint32_t flags = DEFAULT_IMAGE_FLAGS) {
    SliderBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_SLIDER, resource, position, {0, 0}, flags);
    b.e.scale_x = scale_x;
    b.e.update_x_cb = cb_x;
    b.e.scale_y = scale_y;
    b.e.update_y_cb = cb_y;
    return b;
}

struct IconBuilder : gauge_detail::Builder<ELEMENT_ICON, IconBuilder> {
    constexpr IconBuilder source(uint32_t token_id) const { IconBuilder s = *this; s.e.source_var = token(token_id); return s; }
};

// images: the bitmaps resource .. resource + images - 1; the callback returns the index or -1.
constexpr IconBuilder icon(uint32_t resource, PIXPOINT position, uint32_t images, IconCallback cb,
                           uint32_t flags = DEFAULT_IMAGE_FLAGS) {
    IconBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_ICON, resource, position, {0, 0}, flags);
    b.e.update_cb = cb;
    b.e.picture_count = images;
    return b;
}

struct MovingImageBuilder : gauge_detail::Builder<ELEMENT_MOVING_IMAGE, MovingImageBuilder> {};

constexpr MovingImageBuilder moving_image(uint32_t resource, PIXPOINT position, double min_x, double max_x,
                                          MovingImageCallback cb_x, double min_y, double max_y,
                                          MovingImageCallback cb_y, uint32_t flags = DEFAULT_IMAGE_FLAGS) {
    MovingImageBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_MOVING_IMAGE, resource, position, {0, 0}, flags);
    b.e.min_x = min_x;
    b.e.max_x = max_x;
    b.e.update_x_cb = cb_x;
    b.e.min_y = min_y;
    b.e.max_y = max_y;
    b.e.update_y_cb = cb_y;
    return b;
}

struct SpriteBuilder : gauge_detail::Builder<ELEMENT_SPRITE, SpriteBuilder> {
    constexpr SpriteBuilder texture_scale(float sx, float sy) const { SpriteBuilder s = *this; s.e.texture_scale_x = sx; s.e.texture_scale_y = sy; return s; }
    constexpr SpriteBuilder x(SpriteCallback cb, double scale = 1.0) const { SpriteBuilder s = *this; s.e.update_x_cb = cb; s.e.scale_x = scale; return s; }
    constexpr SpriteBuilder y(SpriteCallback cb, double scale = 1.0) const { SpriteBuilder s = *this; s.e.update_y_cb = cb; s.e.scale_y = scale; return s; }
};

// A rotating sprite: centre is the texture centre, rotation in radians x scale.
constexpr SpriteBuilder sprite(uint32_t resource, PIXPOINT position, PIXPOINT centre, SpriteCallback rotation,
                               double scale = 1.0, uint32_t flags = DEFAULT_NEEDLE_FLAGS) {
    SpriteBuilder b;
    b.e.header = gauge_detail::header(ELEMENT_TYPE_SPRITE, resource, position, centre, flags);
    b.e.texture_scale_x = 1.0f;
    b.e.texture_scale_y = 1.0f;
    b.e.update_0_cb = rotation;
    b.e.scale_0 = scale;
    return b;
}

// ---------------------------------------------------------------- mouse areas

// A parent area; {0, 0, 0, 0} is the whole gauge.
constexpr MOUSERECT mouse_parent(PIXBOX box = {0, 0, 0, 0}, int32_t cursor = CURSOR_NONE) {
    MOUSERECT r{};
    r.rect_flags = MOUSE_RECT_PARENT;
    r.relative_box = box;
    r.cursor = cursor;
    return r;
}

constexpr MOUSERECT mouse_child(PIXBOX box, int32_t cursor, uint32_t event_mask, MouseCallback cb) {
    MOUSERECT r{};
    r.rect_flags = MOUSE_RECT_CHILD;
    r.relative_box = box;
    r.cursor = cursor;
    r.event_type = event_mask;
    r.mouse_function = cb;
    return r;
}

// A tooltip for the enclosing parent: format with numbered fields ("%1!4.1f!").
template <uint32_t N>
constexpr MOUSERECT mouse_tooltip(const char* format, const MOUSE_ARG (&args)[N]) {
    MOUSERECT r{};
    r.rect_flags = MOUSE_RECT_USER;
    r.event_id = MOUSE_TOOLTIP_EVENT;
    r.tooltip_text = format;
    r.tooltip_args = args;
    r.tooltip_arg_count = N;
    return r;
}

constexpr MOUSERECT mouse_end_parent() {
    MOUSERECT r{};
    r.rect_flags = MOUSE_RECT_END_PARENT;
    return r;
}

constexpr MOUSERECT mouse_end() { return MOUSERECT{}; }

// ---------------------------------------------------------------- gauge header

// The seven standard routines: forward to the host's element-list operations.
void gauge_std_query(GAUGEHDR* gauge);
void gauge_std_install(GAUGEHDR* gauge, void* resource);
void gauge_std_initialize(GAUGEHDR* gauge);
void gauge_std_update(GAUGEHDR* gauge);
void gauge_std_generate(GAUGEHDR* gauge, uint32_t phase);
void gauge_std_draw(GAUGEHDR* gauge);
void gauge_std_kill(GAUGEHDR* gauge);

// The callback of gauges that need none of the services.
void gauge_no_service(GAUGEHDR* gauge, int32_t service_id, uintptr_t extra_data);

constexpr GAUGEHDR gauge_header(const char* name, uint32_t width_mm, ELEMENT_HEADER** elements,
                                MOUSERECT* mouse, GaugeCallback callback) {
    GAUGEHDR g{};
    g.gauge_header_version = GAUGE_HEADER_VERSION;
    g.gauge_name = name;
    g.elements_list = elements;
    g.query_routine = gauge_std_query;
    g.install_routine = gauge_std_install;
    g.initialize_routine = gauge_std_initialize;
    g.update_routine = gauge_std_update;
    g.generate_routine = gauge_std_generate;
    g.draw_routine = gauge_std_draw;
    g.kill_routine = gauge_std_kill;
    g.size_x_mm = width_mm;
    g.mouse_rect = mouse;
    g.gauge_callback = callback;
    return g;
}
