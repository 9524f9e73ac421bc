// Cockpit warning sounds: the invisible gauge GauSound (face for now) and the crew's
// sound switch GauSound_key (two-position switch, shared switch pictures).
//
// Owns: sound_on.
// Images: 0x7380 GauSound face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/instruments/breaker_face.h"

int sound_on = 1;

namespace {

// ---- GauSound
ELEMENT_STATIC_IMAGE gau_sound_face = static_image(0x7380, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_GauSound = gauge_header("GauSound", 20, &root<gau_sound_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_GauSound_key =
    breaker::switch_gauge<breaker::show<sound_on>, breaker::toggle<sound_on>>("GauSound_key", 12);
