// Circuit breakers of the electrical system and the outside lights:
//   AZS_PT1000      AC inverter; internal switch azs_pt1000
//   AZS_PVD         pitot heating; switch pvd_switch, the click switches the host's heater
//   AZS_ANO         navigation lights; switch ano_switch, the host's lights follow it
//   AZS_AKK         battery      } host-state breakers: the picture shows the host's
//   AZS_GEN_1/2     generators   } token, a click sends the host's toggle event and
//   AZS_Probl       beacon light } changes nothing here, so the host owns the state
//   AZS_ANTIICE_KR/ENG  wing and engine anti-ice
// All use the shared breaker pictures (breaker_face.h).
//
// Owns: azs_pt1000, pvd_switch, ano_switch. Reads: dc_power.
#include "gauge_core/sim_tokens.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

int azs_pt1000 = 0;
int pvd_switch = 0;
int ano_switch = 0;

namespace {

// ---- AZS_PVD: the heater goes on only when switched on with DC power; any other
// click (switching off, or on without power) sends "off".
bool pvd_click(PIXPOINT*, uint32_t) {
    pvd_switch = breaker::flipped(pvd_switch);
    trigger_key_event(pvd_switch * dc_power == 1 ? sim_events::PITOT_HEAT_ON : sim_events::PITOT_HEAT_OFF, 0);
    return true;
}

// ---- AZS_ANO: one correction per update brings the host's lights to
// dc_power x ano_switch, so they go out with the DC bus and come back with it.
MODULE_VAR nav_lights_state = token(sim_tokens::NAV_LIGHT_STATE);

void ano_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const int lights = breaker::host_int(token_value(&nav_lights_state));
    const int wanted = dc_power * ano_switch;
    if (lights == 0 && wanted == 1) {
        trigger_key_event(sim_events::NAV_LIGHTS_LEAD, 0);
        trigger_key_event(sim_events::NAV_LIGHTS_ON, 0);
    } else if (lights == 1 && wanted == 0) {
        trigger_key_event(sim_events::NAV_LIGHTS_LEAD, 0);
        trigger_key_event(sim_events::NAV_LIGHTS_OFF, 0);
    }
}

using breaker::send;
using breaker::show;
using breaker::show_source;
using breaker::toggle;

}  // namespace

// ---- internal switches
constinit GAUGEHDR gauge_AZS_PT1000 = breaker::gauge<show<azs_pt1000>, toggle<azs_pt1000>>("AZS_PT1000", 12);
constinit GAUGEHDR gauge_AZS_PVD = breaker::gauge<show<pvd_switch>, pvd_click>("AZS_PVD", 12);
constinit GAUGEHDR gauge_AZS_ANO = breaker::gauge<show<ano_switch>, toggle<ano_switch>>("AZS_ANO", 12, ano_callback);

// ---- host-state breakers
constinit GAUGEHDR gauge_AZS_AKK =
    breaker::gauge<show_source, send<sim_events::BATTERY_MASTER_TOGGLE>, sim_tokens::BATTERY_MASTER>("AZS_AKK", 12);
constinit GAUGEHDR gauge_AZS_GEN_1 =
    breaker::gauge<show_source, send<sim_events::GENERATOR1_TOGGLE>, sim_tokens::GENERATOR1_SWITCH>("AZS_GEN_1", 12);
constinit GAUGEHDR gauge_AZS_GEN_2 =
    breaker::gauge<show_source, send<sim_events::GENERATOR2_TOGGLE>, sim_tokens::GENERATOR2_SWITCH>("AZS_GEN_2", 12);
constinit GAUGEHDR gauge_AZS_Probl =
    breaker::gauge<show_source, send<sim_events::BEACON_LIGHTS_TOGGLE>, sim_tokens::BEACON_LIGHTS>("AZS_Probl", 12);
constinit GAUGEHDR gauge_AZS_ANTIICE_KR =
    breaker::gauge<show_source, send<sim_events::WING_ANTI_ICE_TOGGLE>, sim_tokens::WING_ANTI_ICE>("AZS_ANTIICE_KR", 12);
constinit GAUGEHDR gauge_AZS_ANTIICE_ENG =
    breaker::gauge<show_source, send<sim_events::ENGINE_ANTI_ICE_TOGGLE>, sim_tokens::ENGINE_ANTI_ICE>("AZS_ANTIICE_ENG", 12);
