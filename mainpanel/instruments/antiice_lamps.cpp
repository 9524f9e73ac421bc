// Anti-ice lamps: Antiice_Kr_Lamp (wing) and Antiice_Eng_Lamp (engine). Each is one
// lamp image on the host's anti-ice state, lit while the host has it on and hidden
// otherwise, over a face that shows the dark lens meanwhile; no mouse areas.
//
// Owns and reads no module state. Images: 0x9030 wing lamp, 0x9031 engine lamp,
// 0x9032 and 0x9033 their faces.
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"

namespace {

// The host state minus one: image 0 when on, nothing when off. Held to -1..0, as a
// state above 1 would name an image the lamp does not have.
double antiice_lamp_image(ELEMENT_ICON* lamp) {
    return breaker::host_int(lamp->source_var.var_value) >= 1 ? 0.0 : -1.0;
}

ELEMENT_ICON wing_lamp = icon(0x9030, {0, 0}, 1, antiice_lamp_image, LIT_FLAGS).source(sim_tokens::WING_ANTI_ICE);
ELEMENT_ICON engine_lamp = icon(0x9031, {0, 0}, 1, antiice_lamp_image, LIT_FLAGS).source(sim_tokens::ENGINE_ANTI_ICE);
ELEMENT_STATIC_IMAGE wing_face = static_image(0x9032, {0, 0}).next(children<wing_lamp>);
ELEMENT_STATIC_IMAGE engine_face = static_image(0x9033, {0, 0}).next(children<engine_lamp>);

}  // namespace

constinit GAUGEHDR gauge_Antiice_Kr_Lamp =
    gauge_header("Antiice_Kr_Lamp", 30, &root<wing_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Antiice_Eng_Lamp =
    gauge_header("Antiice_Eng_Lamp", 30, &root<engine_face>, nullptr, gauge_no_service);
