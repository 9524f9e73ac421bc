// Landing gear indication: GearInd (gear lamps and configuration warnings; face for
// now) and its breaker AZS_GearInd.
//
// Owns: gear_ind_switch, gear_warn_sound, takeoff_warn_sound.
// Images: 0x9600 GearInd face, 0x9601 glass; AZS_GearInd the shared breaker pictures.
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"

int gear_ind_switch = 1;
int gear_warn_sound = 0;
int takeoff_warn_sound = 0;

namespace {

// ---- GearInd
ELEMENT_STATIC_IMAGE gear_ind_glass = static_image(0x9601, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE gear_ind_face = static_image(0x9600, {0, 0}).next(children<gear_ind_glass>);

}  // namespace

constinit GAUGEHDR gauge_GearInd = gauge_header("GearInd", 100, &root<gear_ind_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_GearInd =
    breaker::gauge<breaker::show<gear_ind_switch>, breaker::toggle<gear_ind_switch>>("AZS_GearInd", 12);
