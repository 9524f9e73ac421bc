// Auto_Navigator, the route loader: it reads the legs of the route files that the
// route-planning utility writes and programs the NAS-1 (map angle, coordinates,
// lateral deviation) and the RSBN (channel, mode, set values) from them, by hand
// or by automatic advance when the NAS-1 S coordinate reaches the leg's switching
// distance. Switching automatic advance on also asks the autopilot to follow the
// NAS-1 track (nas_lbu_on).
//
// Reads: nas_s. Owns: the loader state route_* (autopilot_state.h). Writes on
// apply: nas_map_angle, nas_s, nas_s2, nas_z, nas_z2, nas_lbu, nas_on, nas_lbu_on
// and the RSBN set values rsbn_channel_set, rsbn_channel_units,
// rsbn_channel_tens, rsbn_channel_lamp, rsbn_mode_set, rsbn_set_*.
//
// The automatic advance is a step of the navigation core's update
// (route_update_advance, right after the NAS-1 integration), so a route is
// flown with the navigator's panel window closed. The loader's seeds (first file,
// first leg, advance off) are made at the first connect of the module's life
// only; reopening the window keeps the route where it stands.
//
// Images: 0x7300 Auto_Navigator face; 0x7301..0x7302 automatic-advance lamp.
#include <cstdio>
#include <cstring>

#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/autopilot/route_file.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/nav_core/settings.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

char route_path[ROUTE_PATH_MAX] = {};
int route_name_pos = 0;
int route_file_index = 0;
int route_leg_no = 1;
RouteLeg route_leg;
double route_switch_dist = 0.0;
int route_auto = 0;
int route_at_end = 0;
int route_file_shown = 0;
int route_name_timer = 0;

namespace {

constexpr const char* ROUTE_FOLDER = "\\utils\\Wayplot\\data\\";
constexpr double WINDOW_BEFORE = 50.0;   // the advance window opens 50 m before the switching distance
constexpr double WINDOW_AFTER = 1000.0;  // and closes 1000 m after it
constexpr int FILE_NAME_UPDATES = 36;    // updates the file name is shown after a file is selected

constexpr uint32_t TEXT_COLOUR = 0xA00000;
constexpr uint32_t HIGHLIGHT_COLOUR = 0x0000FF;
constexpr uint32_t BACKGROUND = 0xFFFFFF;
constexpr uint32_t WEIGHT_NORMAL = 400;
constexpr uint32_t WEIGHT_BOLD = 700;

enum ApplyWhat { APPLY_RSBN = 1, APPLY_NAV = 2, APPLY_ALL = 3 };

bool seeded = false;  // the first connect of this module load has run

// ---------------------------------------------------------------- loader

// Selects route file route_file_index + delta (name order). Before the first
// file nothing changes; past the last one the last file is selected.
void select_file(int delta) {
    route_file_shown = 0;
    const int target = route_file_index + delta;
    if (target < 0) return;
    char folder[ROUTE_PATH_MAX];
    const int folder_length = std::snprintf(folder, sizeof folder, "%s", sim_file(ROUTE_FOLDER));
    if (folder_length <= 0 || static_cast<std::size_t>(folder_length) >= sizeof folder) return;
    char name[ROUTE_PATH_MAX];
    const int count = route_file_at(folder, target, name, sizeof name);
    if (count == 0) {
        route_path[0] = '\0';  // an empty folder leaves nothing to open
        route_name_pos = 0;
        route_file_index = 0;
        return;
    }
    const int chosen = target < count ? target : count - 1;
    if (chosen != target) route_file_at(folder, chosen, name, sizeof name);
    if (name[0] == '\0') return;
    const int n = std::snprintf(route_path, sizeof route_path, "%s%s", folder, name);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof route_path) {
        route_path[0] = '\0';
        return;
    }
    route_name_pos = folder_length;
    route_at_end = 0;
    if (chosen == target) {
        route_file_index = target;
        route_file_shown = 1;
        route_name_timer = 0;
    }
}

// Reads leg route_leg_no + delta; the leg is taken whole or not at all.
bool read_leg(int delta) {
    const int target = route_leg_no + delta;
    if (target < 1) return false;
    RouteLeg leg;
    if (!read_route_leg(route_path, target, &leg)) return false;
    route_leg = leg;
    route_leg_no = target;
    route_switch_dist = leg.switch_dist;
    return true;
}

void apply(int what) {
    const RouteLeg& l = route_leg;
    if (what == APPLY_NAV || what == APPLY_ALL) {
        nas_map_angle = l.map_angle;
        nas_s = nas_s2 = l.s;
        nas_z = nas_z2 = l.z;
        nas_lbu = l.lbu;
        route_switch_dist = l.switch_dist;
    }
    if (what == APPLY_RSBN || what == APPLY_ALL) {
        rsbn_channel_set = l.channel;
        rsbn_channel_units = l.channel % 10;
        rsbn_channel_tens = l.channel / 10;
        rsbn_channel_lamp = l.channel == 0 ? -1 : 0;
        rsbn_mode_set = l.mode;
        rsbn_set_track = l.set_track;
        rsbn_set_arc_range = l.set_arc_range;
        rsbn_set_pt_track = l.set_pt_track;
        rsbn_set_pt_azimuth = l.set_pt_azimuth;
        rsbn_set_pt_range = l.set_pt_range;
    }
}

void connect() {
    if (seeded) return;
    seeded = true;
    route_auto = 0;
    route_file_index = 0;
    select_file(0);
    route_leg_no = 1;
    read_leg(0);
}

void auto_navigator_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id == PANEL_SERVICE_CONNECT_TO_WINDOW) connect();
}

// ---------------------------------------------------------------- mouse

bool previous_leg(PIXPOINT*, uint32_t) {
    route_auto = 0;
    route_at_end = 0;
    read_leg(-1);
    return true;
}

bool next_leg(PIXPOINT*, uint32_t) {
    route_auto = 0;
    route_at_end = 0;
    read_leg(+1);
    return true;
}

void change_file(int delta) {
    route_auto = 0;
    select_file(delta);
    route_leg_no = 1;
    read_leg(0);
}

bool previous_file(PIXPOINT*, uint32_t) {
    change_file(-1);
    return true;
}

bool next_file(PIXPOINT*, uint32_t) {
    change_file(+1);
    return true;
}

bool apply_nav(PIXPOINT*, uint32_t) {
    apply(APPLY_NAV);
    return true;
}

bool apply_rsbn(PIXPOINT*, uint32_t) {
    apply(APPLY_RSBN);
    return true;
}

bool apply_all(PIXPOINT*, uint32_t) {
    apply(APPLY_ALL);
    return true;
}

bool toggle_auto(PIXPOINT*, uint32_t) {
    route_auto = route_auto == 0 ? 1 : 0;
    route_at_end = 0;
    if (route_auto == 1) nas_lbu_on = 1;
    nas_on = 1;
    return true;
}

// ---------------------------------------------------------------- displays

double show_leg_no(ELEMENT_STRING* e) {
    std::snprintf(e->string, sizeof e->string, "%d", route_leg_no);
    return route_leg_no;
}

double show_name(ELEMENT_STRING* e) {
    if (route_file_shown == 1) {
        if (++route_name_timer <= FILE_NAME_UPDATES) {
            std::snprintf(e->string, sizeof e->string, "%s", route_path + route_name_pos);
            e->fg_color = HIGHLIGHT_COLOUR;
            e->font_weight = WEIGHT_BOLD;
        } else {
            route_name_timer = 0;
            route_file_shown = 0;  // the last text stays for this update
        }
        return 0;
    }
    std::snprintf(e->string, sizeof e->string, "%s", route_leg.name);
    e->fg_color = TEXT_COLOUR;
    e->font_weight = WEIGHT_NORMAL;
    return 0;
}

double show_number(ELEMENT_STRING* e, const char* format, double value) {
    std::snprintf(e->string, sizeof e->string, format, value);
    return value;
}

double show_map_angle(ELEMENT_STRING* e) { return show_number(e, "%5.1f", route_leg.map_angle); }
double show_z(ELEMENT_STRING* e) { return show_number(e, "%4.1f", route_leg.z * 0.001); }
double show_s(ELEMENT_STRING* e) { return show_number(e, "%5.1f", route_leg.s * 0.001); }
double show_switch_dist(ELEMENT_STRING* e) { return show_number(e, "%5.1f", route_leg.switch_dist * 0.001); }
double show_set_track(ELEMENT_STRING* e) { return show_number(e, "%5.1f", route_leg.set_track * 0.1); }
double show_arc_range(ELEMENT_STRING* e) { return show_number(e, "%5.1f", route_leg.set_arc_range * 0.1); }

double show_point_track(ELEMENT_STRING* e) {
    if (route_leg.mode == 5) return show_number(e, "%5.1f", route_leg.set_pt_track * 0.1);
    std::snprintf(e->string, sizeof e->string, "-");
    return 0;
}

double show_mode(ELEMENT_STRING* e) {
    static const char* const MODE_NAMES[] = {"OFF", "TO", "FROM", "LEFT", "RIGHT", "SRP"};
    const int m = route_leg.mode;
    std::snprintf(e->string, sizeof e->string, "%s", m >= 0 && m <= 5 ? MODE_NAMES[m] : "");
    return m;
}

double show_channel(ELEMENT_STRING* e) {
    std::snprintf(e->string, sizeof e->string, "%02d", route_leg.channel);
    return route_leg.channel;
}

double auto_lamp(ELEMENT_ICON*) { return route_auto; }

constexpr StringBuilder text(PIXPOINT position, PIXPOINT box, uint32_t chars, StringCallback cb) {
    return string_box(position, box, chars, cb).colors(TEXT_COLOUR, BACKGROUND).font("Arial", WEIGHT_NORMAL);
}

// ---- Auto_Navigator
ELEMENT_STRING leg_no_text = text({10, 10}, {40, 20}, 3, show_leg_no);
ELEMENT_STRING name_text = text({60, 10}, {200, 20}, 16, show_name);
ELEMENT_ICON auto_icon = icon(0x7301, {300, 10}, 2, auto_lamp);
ELEMENT_STRING map_angle_text = text({10, 40}, {60, 20}, 5, show_map_angle);
ELEMENT_STRING s_text = text({80, 40}, {60, 20}, 6, show_s);
ELEMENT_STRING z_text = text({150, 40}, {60, 20}, 6, show_z);
ELEMENT_STRING switch_dist_text = text({220, 40}, {60, 20}, 6, show_switch_dist);
ELEMENT_STRING mode_text = text({10, 70}, {60, 20}, 5, show_mode);
ELEMENT_STRING channel_text = text({80, 70}, {40, 20}, 2, show_channel);
ELEMENT_STRING point_track_text = text({130, 70}, {60, 20}, 6, show_point_track);
ELEMENT_STRING set_track_text = text({200, 70}, {60, 20}, 6, show_set_track);
ELEMENT_STRING arc_range_text = text({270, 70}, {60, 20}, 6, show_arc_range);
ELEMENT_STATIC_IMAGE auto_navigator_face =
    static_image(0x7300, {0, 0})
        .next(children<leg_no_text, name_text, auto_icon, map_angle_text, s_text, z_text, switch_dist_text,
                       mode_text, channel_text, point_track_text, set_track_text, arc_range_text>);

MOUSERECT auto_navigator_mouse[] = {
    mouse_parent(),
    mouse_child({10, 110, 30, 30}, CURSOR_LEFTARROW, MOUSE_LEFTSINGLE, previous_leg),
    mouse_child({45, 110, 30, 30}, CURSOR_RIGHTARROW, MOUSE_LEFTSINGLE, next_leg),
    mouse_child({90, 110, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, previous_file),
    mouse_child({125, 110, 30, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, next_file),
    mouse_child({180, 110, 50, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, apply_nav),
    mouse_child({235, 110, 50, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, apply_rsbn),
    mouse_child({290, 110, 50, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, apply_all),
    mouse_child({345, 110, 45, 30}, CURSOR_HAND, MOUSE_LEFTSINGLE, toggle_auto),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

constinit GAUGEHDR gauge_Auto_Navigator =
    gauge_header("Auto_Navigator", 400, &root<auto_navigator_face>, auto_navigator_mouse, auto_navigator_callback);

// ---------------------------------------------------------------- navigation core step

void route_update_advance() {
    if (route_auto != 1 || route_at_end == 1) return;
    if (!(route_switch_dist - WINDOW_BEFORE < nas_s && nas_s < route_switch_dist + WINDOW_AFTER)) return;
    // At the end of the route the last leg stays as it is: applying it again
    // would throw the S counter back to the leg's start.
    if (!read_leg(+1)) {
        route_at_end = 1;
        return;
    }
    apply(APPLY_ALL);
    nas_on = 1;
}
