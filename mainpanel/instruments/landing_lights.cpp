// Landing and taxi lights:
//   Fary         three-position selector: landing light, off, taxi light
//   Fary_vypusk  extension breaker; its gauge extends and retracts the lights over
//                90 updates and keeps the host's landing and taxi lights in step
//                with the selector while they are out
//
// Owns: fary_position, fary_extend_switch, fary_extension. Reads: nothing else.
// Images: Fary 0x9020 background, 0x9021..0x9023 switch, 0x9024..0x9026 luminous;
// Fary_vypusk the shared breaker pictures.
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"

uint8_t fary_position = 1;
int fary_extend_switch = 0;
int fary_extension = 0;

namespace {

constexpr uint8_t FARY_LANDING = 2;
constexpr uint8_t FARY_OFF = 1;
constexpr uint8_t FARY_TAXI = 0;
constexpr int FARY_EXTENDED = 90;  // updates from retracted to extended

// ---- Fary
double fary_image(ELEMENT_ICON*) { return fary_position; }

template <uint8_t Position>
bool fary_set(PIXPOINT*, uint32_t) {
    fary_position = Position;
    return true;
}

ELEMENT_ICON fary_luminous = icon(0x9024, {0, 0}, 3, fary_image, LIT_FLAGS);
ELEMENT_ICON fary_switch = icon(0x9021, {0, 0}, 3, fary_image).next(children<fary_luminous>);
ELEMENT_STATIC_IMAGE fary_background = static_image(0x9020, {0, 0}).next(children<fary_switch>);
MOUSERECT fary_mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 16, 12}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, fary_set<FARY_LANDING>),
    mouse_child({0, 12, 16, 10}, CURSOR_HAND, MOUSE_LEFTSINGLE, fary_set<FARY_OFF>),
    mouse_child({0, 22, 16, 12}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, fary_set<FARY_TAXI>),
    mouse_end_parent(),
    mouse_end(),
};

// ---- Fary_vypusk
MODULE_VAR landing_light_state = token(sim_tokens::LANDING_LIGHTS);
MODULE_VAR taxi_light_state = token(sim_tokens::TAXI_LIGHT);

// One step of extension or retraction, then one correction of each host light:
// a light is wanted only while the lights are fully out and the selector stands on
// it, so retracting turns both off at once.
void fary_vypusk_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (fary_extend_switch == 1 && fary_extension < FARY_EXTENDED) ++fary_extension;
    if (fary_extend_switch == 0 && fary_extension > 0) --fary_extension;
    const bool extended = fary_extension > FARY_EXTENDED - 1;

    const int landing = breaker::host_int(token_value(&landing_light_state));
    const int taxi = breaker::host_int(token_value(&taxi_light_state));
    const bool landing_wanted = extended && fary_position == FARY_LANDING;
    const bool taxi_wanted = extended && fary_position == FARY_TAXI;

    if (landing_wanted && landing == 0) trigger_key_event(sim_events::LANDING_LIGHTS_ON, 0);
    if (!landing_wanted && landing == 1) trigger_key_event(sim_events::LANDING_LIGHTS_OFF, 0);
    if ((taxi_wanted && taxi == 0) || (!taxi_wanted && taxi == 1)) trigger_key_event(sim_events::TAXI_LIGHT_TOGGLE, 0);
}

}  // namespace

constinit GAUGEHDR gauge_Fary = gauge_header("Fary", 12, &root<fary_background>, fary_mouse, gauge_no_service);
constinit GAUGEHDR gauge_Fary_vypusk =
    breaker::gauge<breaker::show<fary_extend_switch>, breaker::toggle<fary_extend_switch>>("Fary_vypusk", 12,
                                                                                           fary_vypusk_callback);
