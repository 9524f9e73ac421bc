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
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

int azs_pt1000 = 0;
int pvd_switch = 0;
int ano_switch = 0;

namespace {

// ---- host tokens and key events
constexpr uint32_t TOKEN_BATTERY = 364;
constexpr uint32_t TOKEN_GENERATOR_1 = 565;
constexpr uint32_t TOKEN_GENERATOR_2 = 575;
constexpr uint32_t TOKEN_BEACON_LIGHT = 368;
constexpr uint32_t TOKEN_WING_ANTI_ICE = 905;
constexpr uint32_t TOKEN_ENGINE_ANTI_ICE = 904;
constexpr uint32_t TOKEN_NAV_LIGHTS = 619;

constexpr uint32_t KEY_BATTERY_TOGGLE = 66241;          // 0x102C1
constexpr uint32_t KEY_GENERATOR_1_TOGGLE = 66363;      // 0x1033B
constexpr uint32_t KEY_GENERATOR_2_TOGGLE = 66364;      // 0x1033C
constexpr uint32_t KEY_BEACON_LIGHT_TOGGLE = 66239;     // 0x102BF
constexpr uint32_t KEY_WING_ANTI_ICE_TOGGLE = 66337;    // 0x10321
constexpr uint32_t KEY_ENGINE_ANTI_ICE_TOGGLE = 66338;  // 0x10322
constexpr uint32_t KEY_PITOT_HEAT_ON = 66072;           // 0x10218
constexpr uint32_t KEY_PITOT_HEAT_OFF = 66073;          // 0x10219
// The host switches its navigation lights with a pair of events: this one first,
// then the "on" or "off" event.
constexpr uint32_t KEY_NAV_LIGHTS_LEAD = 66379;         // 0x1034B
constexpr uint32_t KEY_NAV_LIGHTS_ON = 66056;           // 0x10208
constexpr uint32_t KEY_NAV_LIGHTS_OFF = 66057;          // 0x10209

// ---- AZS_PVD: the heater goes on only when switched on with DC power; any other
// click (switching off, or on without power) sends "off".
bool pvd_click(PIXPOINT*, uint32_t) {
    pvd_switch = breaker::flipped(pvd_switch);
    trigger_key_event(pvd_switch * dc_power == 1 ? KEY_PITOT_HEAT_ON : KEY_PITOT_HEAT_OFF, 0);
    return true;
}

// ---- AZS_ANO: one correction per update brings the host's lights to
// dc_power x ano_switch, so they go out with the DC bus and come back with it.
MODULE_VAR nav_lights_state = token(TOKEN_NAV_LIGHTS);

void ano_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    const int lights = breaker::host_int(token_value(&nav_lights_state));
    const int wanted = dc_power * ano_switch;
    if (lights == 0 && wanted == 1) {
        trigger_key_event(KEY_NAV_LIGHTS_LEAD, 0);
        trigger_key_event(KEY_NAV_LIGHTS_ON, 0);
    } else if (lights == 1 && wanted == 0) {
        trigger_key_event(KEY_NAV_LIGHTS_LEAD, 0);
        trigger_key_event(KEY_NAV_LIGHTS_OFF, 0);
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
    breaker::gauge<show_source, send<KEY_BATTERY_TOGGLE>, TOKEN_BATTERY>("AZS_AKK", 12);
constinit GAUGEHDR gauge_AZS_GEN_1 =
    breaker::gauge<show_source, send<KEY_GENERATOR_1_TOGGLE>, TOKEN_GENERATOR_1>("AZS_GEN_1", 12);
constinit GAUGEHDR gauge_AZS_GEN_2 =
    breaker::gauge<show_source, send<KEY_GENERATOR_2_TOGGLE>, TOKEN_GENERATOR_2>("AZS_GEN_2", 12);
constinit GAUGEHDR gauge_AZS_Probl =
    breaker::gauge<show_source, send<KEY_BEACON_LIGHT_TOGGLE>, TOKEN_BEACON_LIGHT>("AZS_Probl", 12);
constinit GAUGEHDR gauge_AZS_ANTIICE_KR =
    breaker::gauge<show_source, send<KEY_WING_ANTI_ICE_TOGGLE>, TOKEN_WING_ANTI_ICE>("AZS_ANTIICE_KR", 12);
constinit GAUGEHDR gauge_AZS_ANTIICE_ENG =
    breaker::gauge<show_source, send<KEY_ENGINE_ANTI_ICE_TOGGLE>, TOKEN_ENGINE_ANTI_ICE>("AZS_ANTIICE_ENG", 12);
