// IniPanel, the invisible start-up gauge of the main panel. After the panel is
// loaded it opens and closes each of the aircraft's panel windows once (so every
// gauge has been installed before the crew sees the cockpit), and from then on it
// publishes the DC bus state for the other modules as the named variable "bus27"
// (1 powered, 0 not, units "number"), which lampbox reads.
//
// Reads: dc_power (navigation core). Owns nothing shared: the sequence and
// publication counters below serve this gauge alone.
//
// The publication runs in this gauge's post-update: IniPanel sits in the
// always-open systems window, and since its pre-kill gives the name up, the bus
// state is published exactly while the gauge is live.
//
// Images: 0x7240 IniPanel face.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"

namespace {

constexpr const char* BUS27_NAME = "bus27";
constexpr int32_t NO_VARIABLE = -1;
constexpr int START_UP_POST_UPDATES = 18;  // post-updates that run the window sequence
constexpr int PUBLISH_AFTER = 18;          // "bus27" is written on every 19th post-update

// The window sequence of one start-up post-update; it ends with the main panel
// (ident 1) open and the others closed.
struct WindowStep {
    uint32_t event;
    uint32_t ident;
};
constexpr WindowStep START_UP_SEQUENCE[] = {
    {sim_events::PANEL_WINDOW_OPEN, 21000}, {sim_events::PANEL_WINDOW_CLOSE, 21000}, {sim_events::PANEL_WINDOW_CLOSE, 1},
    {sim_events::PANEL_WINDOW_OPEN, 34},    {sim_events::PANEL_WINDOW_OPEN, 36},     {sim_events::PANEL_WINDOW_CLOSE, 36},
    {sim_events::PANEL_WINDOW_OPEN, 37},    {sim_events::PANEL_WINDOW_CLOSE, 37},    {sim_events::PANEL_WINDOW_OPEN, 32},
    {sim_events::PANEL_WINDOW_CLOSE, 32},   {sim_events::PANEL_WINDOW_OPEN, 33},     {sim_events::PANEL_WINDOW_CLOSE, 33},
    {sim_events::PANEL_WINDOW_CLOSE, 34},   {sim_events::PANEL_WINDOW_OPEN, 1},
};

int32_t bus27_id = NO_VARIABLE;                // the named variable's id; -1 while the host has none
int panel_init_count = START_UP_POST_UPDATES;  // start-up post-updates still to run (once per module load)
int bus27_count = 0;                           // post-updates since the last publication

void find_bus27() {
    bus27_id = check_named_variable(BUS27_NAME);
    if (bus27_id == NO_VARIABLE) bus27_id = register_named_variable(BUS27_NAME);
}

void run_start_up_sequence() {
    if (panel_init_count <= 0) return;
    --panel_init_count;
    for (const WindowStep& s : START_UP_SEQUENCE) trigger_key_event(s.event, s.ident);
}

void publish_bus27() {
    const int old = bus27_count++;
    if (old < PUBLISH_AFTER) return;
    bus27_count = 0;
    // A host that could neither find nor make the variable gave -1: there is
    // nothing to write to, and -1 must never reach the host as an id.
    if (bus27_id == NO_VARIABLE) return;
    set_named_variable_typed_value(bus27_id, static_cast<double>(dc_power), get_units_enum("number"));
}

void ini_panel_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        find_bus27();
        break;
    case PANEL_SERVICE_POST_UPDATE:
        run_start_up_sequence();
        publish_bus27();
        break;
    case PANEL_SERVICE_PRE_KILL:
        unregister_var_by_name(BUS27_NAME);
        bus27_id = NO_VARIABLE;
        break;
    default:
        break;
    }
}

// ---- IniPanel
ELEMENT_STATIC_IMAGE ini_panel_face = static_image(0x7240, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_IniPanel = gauge_header("IniPanel", 10, &root<ini_panel_face>, nullptr, ini_panel_callback);
