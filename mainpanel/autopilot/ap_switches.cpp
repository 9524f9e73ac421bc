// Autopilot switches: the breaker AZS_Autopilot and Gau_upr_key, the switch that lets
// the module fly the host's controls from its own joystick reading. Both are
// two-position switches (shared switch pictures with a glass overlay).
//
// Owns: azs_autopilot. Toggles: ruchn_upr_gau (a setting of the navigation core,
// loaded from the settings file at install).
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/navgau_state.h"

int azs_autopilot = 0;

constinit GAUGEHDR gauge_AZS_Autopilot =
    breaker::switch_gauge<breaker::show<azs_autopilot>, breaker::toggle<azs_autopilot>>("AZS_Autopilot", 12);
constinit GAUGEHDR gauge_Gau_upr_key =
    breaker::switch_gauge<breaker::show<ruchn_upr_gau>, breaker::toggle<ruchn_upr_gau>>("Gau_upr_key", 12);
