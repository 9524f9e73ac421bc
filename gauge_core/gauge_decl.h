// Gauge declaration records: the data a gauge module hands to the host.
//
// A module declares its gauges as static data: a gauge header per gauge, a tree
// of drawing elements under it, and a list of mouse areas. The host makes its own
// copy of header and element tree for every placement of a gauge in a panel
// window, so element callbacks always see the element of their own instance and
// reach the gauge (user data, parameters text) through `gauge_header`.
//
// Fields marked "host-owned" are zero in the module and written by the host only.
// The builder helpers at the end keep one element or one mouse area per line:
//
//   static ELEMENT_NEEDLE       hand = needle(0x4611, {75, 75}, {4, 60}, hand_cb).rate(10);
//   static ELEMENT_ICON         lamp = icon(0x4620, {10, 10}, 2, lamp_cb);
//   static ELEMENT_STATIC_IMAGE face = static_image(0x4600, {0, 0}).next(children<hand, lamp>);
//   static MOUSERECT mouse[] = {
//       mouse_parent(),
//       mouse_child({0, 0, 60, 60}, CURSOR_HAND, MOUSE_LEFTSINGLE, toggle_cb),
//       mouse_end_parent(),
//       mouse_end(),
//   };
//   GAUGEHDR gauge_x = gauge_header("X", 60, &root<face>, mouse, x_callback);
#pragma once

#include <cstddef>
#include <cstdint>

struct GAUGEHDR;
struct ELEMENT_HEADER;
struct ELEMENT_NEEDLE;
struct ELEMENT_STRING;
struct ELEMENT_SLIDER;
struct ELEMENT_ICON;
struct ELEMENT_MOVING_IMAGE;
struct ELEMENT_SPRITE;

// ---------------------------------------------------------------- constants

// Gauge services (the host's service codes; the modules handle the ones listed
// with their owners, all others are ignored).
enum : int32_t {
    PANEL_SERVICE_PRE_QUERY = 0,
    PANEL_SERVICE_POST_QUERY = 1,
    PANEL_SERVICE_PRE_INSTALL = 2,
    PANEL_SERVICE_POST_INSTALL = 3,
    PANEL_SERVICE_PRE_INITIALIZE = 4,
    PANEL_SERVICE_POST_INITIALIZE = 5,
    PANEL_SERVICE_PRE_UPDATE = 6,
    PANEL_SERVICE_POST_UPDATE = 7,
    PANEL_SERVICE_PRE_GENERATE = 8,
    PANEL_SERVICE_POST_GENERATE = 9,
    PANEL_SERVICE_PRE_DRAW = 10,
    PANEL_SERVICE_POST_DRAW = 11,
    PANEL_SERVICE_PRE_KILL = 12,
    PANEL_SERVICE_POST_KILL = 13,
    PANEL_SERVICE_CONNECT_TO_WINDOW = 14,
    PANEL_SERVICE_DISCONNECT = 15,
    PANEL_SERVICE_PANEL_OPEN = 16,
    PANEL_SERVICE_PANEL_CLOSE = 17,
};

enum : uint32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

// Image flags. The module declares them; their effect on drawing is the host's.
enum : uint32_t {
    IMAGE_USE_TRANSPARENCY = 0x00000001,
    IMAGE_USE_ERASE = 0x00000002,
    IMAGE_USE_BRIGHT = 0x00000004,        // drawn lit, not darkened at night
    IMAGE_BILINEAR_COLOR = 0x00000080,    // filtered (needles, sprites)
    IMAGE_OVERLAY_LAYER = 0x00004000,     // glass overlays, digit drums, many lamps and needles
    IMAGE_HIDDEN = 0x40000000,            // set by gauge code to hide an element
};

// Mouse-rectangle record kinds.
enum : uint32_t {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
    MOUSE_RECT_USER = 4,  // tooltip record
};

enum : int32_t {
    CURSOR_NONE = -1,
    CURSOR_NORMAL = 0,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_LEFTARROW = 3,
    CURSOR_RIGHTARROW = 4,
    CURSOR_HAND = 5,
};

// Mouse event mask bits. A callback gets the bits of the event that fired.
enum : uint32_t {
    MOUSE_LEFTSINGLE = 0x20000000,
    MOUSE_RIGHTSINGLE = 0x80000000,
    MOUSE_DOWN_REPEAT = 0x00200000,
    MOUSE_LEFT_REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT,            // 0x20200000
    MOUSE_LEFT_RIGHT = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE,            // 0xA0000000
    MOUSE_LEFT_RIGHT_REPEAT = MOUSE_LEFT_RIGHT | MOUSE_DOWN_REPEAT,     // 0xA0200000
};

// Tooltip record event id.
enum : uint32_t { MOUSE_TOOLTIP_EVENT = 1 };

// Failure actions of an element's failure list.
enum : uint32_t {
    FAIL_ACTION_NONE = 0,
    FAIL_ACTION_FREEZE = 1,  // the element keeps its last value while the failure is active
};

constexpr uint32_t GAUGE_HEADER_VERSION = 800;
constexpr uint32_t GAUGE_STRING_CAPACITY = 63;  // most characters a string element can hold

// ---------------------------------------------------------------- records

struct PIXPOINT {
    int32_t x;
    int32_t y;
};

struct PIXBOX {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// A host value bound by token id. `initialize_var` binds it, `lookup_var`
// refreshes `var_value` (and moves the old value to `var_old`).
struct MODULE_VAR {
    uint32_t id;          // token id, 0 = none
    void* var_ptr;        // host-owned
    uint32_t var_type;    // host-owned
    double var_value;     // current value
    double var_old;       // value before the last refresh
};

struct FAILURE_RECORD {
    uint32_t key;     // host failure key, 0 ends the list
    uint32_t action;  // FAIL_ACTION_...
};

struct NONLINEARITY {
    PIXPOINT pt;      // point on the dial face
    double value;
    int32_t degrees;  // computed by the host
};

// What the host last made of an element (host-owned, per instance). Tests and the
// display read it; gauge code never does.
struct ELEMENT_STATE {
    double value_x;      // last value (needle, icon, string; slider/moving image/sprite x)
    double value_y;      // y axis of sliders, moving images, sprites
    double value_r;      // sprite rotation
    double angle;        // needle: shown angle in degrees after rate limit and table; sprite: rotation
    // Where the picture moves: slider and sprite offsets in gauge pixels (value x
    // scale per axis); moving image: the travel used on each axis, 0..1 from the
    // minimum to the maximum (the display knows the picture and mask sizes).
    double shift_x;
    double shift_y;
    int32_t image;       // icon: shown image index, -1 none
    uint32_t updates;    // number of updates this element has seen
    bool frozen;         // a failure froze the element in the last update
};

struct ELEMENT_HEADER {
    uint32_t element_type;
    uint32_t resource_id;
    PIXPOINT position;
    PIXPOINT previous_position;                 // host-owned
    PIXPOINT ofs;                               // needle pivot, sprite texture centre
    GAUGEHDR* gauge_header;                     // back-pointer, set by the host
    ELEMENT_HEADER* previous_element;           // host-owned: parent in the tree
    ELEMENT_HEADER** next_element;              // null-ended children, drawn over this one
    const FAILURE_RECORD* failure_conditions;   // key 0 ends, or null
    uint32_t image_flags;
    uint32_t aircraft_special_instrumentation;
    uint32_t reserved;
    ELEMENT_STATE state;                        // host-owned
};

using NeedleCallback = double (*)(ELEMENT_NEEDLE*);
using StringCallback = double (*)(ELEMENT_STRING*);
using SliderCallback = double (*)(ELEMENT_SLIDER*);
using IconCallback = double (*)(ELEMENT_ICON*);
using MovingImageCallback = double (*)(ELEMENT_MOVING_IMAGE*);
using SpriteCallback = double (*)(ELEMENT_SPRITE*);

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    NeedleCallback update_cb;
    const NONLINEARITY* nonlinearity;
    uint32_t nonlinearity_count;
    double max_degrees_per_tick;  // 0 = unlimited
};

struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR source_var[3];
    PIXPOINT box;                 // box size in pixels
    uint32_t max_string_length;   // at most GAUGE_STRING_CAPACITY
    uint32_t fg_color;            // 0x00BBGGRR
    uint32_t bg_color;
    uint32_t hilite_color;
    const char* font_face;
    uint32_t font_weight;
    uint32_t char_set;
    uint32_t draw_text_flags;
    StringCallback update_cb;
    char string[GAUGE_STRING_CAPACITY + 1];  // written by the callback, NUL-ended
};

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    double scale_x;               // pixels per unit
    SliderCallback update_x_cb;
    MODULE_VAR source_var_y;
    double scale_y;
    SliderCallback update_y_cb;
};

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    IconCallback update_cb;
    uint32_t picture_count;       // images are resource_id .. resource_id + count - 1
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    double min_x;
    double max_x;
    MovingImageCallback update_x_cb;
    MODULE_VAR source_var_y;
    double min_y;
    double max_y;
    MovingImageCallback update_y_cb;
};

struct ELEMENT_SPRITE {
    ELEMENT_HEADER header;
    float texture_scale_x;
    float texture_scale_y;
    MODULE_VAR source_var_x;
    double scale_x;
    SpriteCallback update_x_cb;
    MODULE_VAR source_var_y;
    double scale_y;
    SpriteCallback update_y_cb;
    MODULE_VAR source_var_0;
    double scale_0;               // +1 or -1: direction of rotation
    SpriteCallback update_0_cb;   // rotation in radians
};

// ---------------------------------------------------------------- mouse

// A mouse callback gets a pointer to the click point relative to the gauge; the
// record the point sits in also names the owning gauge (see mouse_gauge()).
using MouseCallback = bool (*)(PIXPOINT* point, uint32_t event_flags);

struct MOUSE_POINT {
    PIXPOINT point;
    GAUGEHDR* gauge;
};

// The gauge a mouse callback was called for.
inline GAUGEHDR* mouse_gauge(PIXPOINT* point) {
    return reinterpret_cast<MOUSE_POINT*>(point)->gauge;
}

using TooltipNumberCallback = double (*)(double number, MODULE_VAR* source_var, GAUGEHDR* gauge);

struct MOUSE_ARG {
    MODULE_VAR source_var;
    double scale;
    TooltipNumberCallback numeric_callback;  // may be null: the scaled source value is printed
};

struct MOUSERECT {
    uint32_t rect_flags;         // MOUSE_RECT_...
    PIXBOX relative_box;         // 0,0,0,0 on a parent = whole gauge
    int32_t cursor;
    uint32_t help_id;
    uint32_t event_type;         // event mask
    uint32_t event_id;           // MOUSE_TOOLTIP_EVENT on tooltip records
    MouseCallback mouse_function;
    const char* tooltip_text;    // tooltip records: format with %1!4.1f! style fields
    const MOUSE_ARG* tooltip_args;  // tooltip records: one argument per numbered field
    uint32_t tooltip_arg_count;
};

// ---------------------------------------------------------------- gauge header

using GaugeCallback = void (*)(GAUGEHDR* gauge, int32_t service_id, uintptr_t extra_data);

struct GAUGEHDR {
    uint32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;     // points at a single pointer to the root element
    void (*query_routine)(GAUGEHDR*);
    void (*install_routine)(GAUGEHDR*, void* resource);
    void (*initialize_routine)(GAUGEHDR*);
    void (*update_routine)(GAUGEHDR*);
    void (*generate_routine)(GAUGEHDR*, uint32_t phase);
    void (*draw_routine)(GAUGEHDR*);
    void (*kill_routine)(GAUGEHDR*);
    void* reserved1;
    uint32_t size_x_mm;
    uint32_t size_y_mm;
    // host-owned: placement in its panel window
    float x_adjust;
    float y_adjust;
    PIXPOINT position;
    PIXPOINT size;
    void* host_instance;
    MOUSERECT* mouse_rect;
    GaugeCallback gauge_callback;
    uint32_t user_data;
    const char* parameters;             // written by the host: text after the placement
};

// ---------------------------------------------------------------- module linkage

struct LINKAGE_HEAD {
    uint32_t module_id;             // 0x13
    void (*module_init)();
    void (*module_deinit)();
    uint32_t module_status;         // 0
    uint32_t module_version;        // 0
    uint32_t link_version;          // 0x900
};

// `Linkage` is a head followed by the module's gauge headers, null-ended.
template <std::size_t N>
struct GAUGESLINKAGE {
    LINKAGE_HEAD head;
    GAUGEHDR* gauges[N];
};

// Where the gauge list starts inside any GAUGESLINKAGE<N>; the host reads the
// list through this offset because it cannot know N.
constexpr std::size_t LINKAGE_GAUGES_OFFSET = offsetof(GAUGESLINKAGE<1>, gauges);

struct IMPORT_ENTRY {
    uint32_t fnID;
    void* fnptr;  // written by the host before any other call
};

constexpr uint32_t LINKAGE_MODULE_ID = 0x13;
constexpr uint32_t LINKAGE_LINK_VERSION = 0x900;
