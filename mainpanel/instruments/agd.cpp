// Attitude indicator AGD: ATT_AGD_1 (the remote gyro horizon; face for now) and its
// breaker AZS_AGD.
//
// Owns: the attitude indicator state (agd_*). Reads: dc_power.
// Images: 0x9040 ATT_AGD_1 face, 0x9041 glass; AZS_AGD the shared breaker pictures.
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"

int agd_switch = 0;
int agd_cage_roll = 0;
int agd_cage_pitch = 0;
int agd_live = 0;
int agd_mode = 1;
double agd_roll = 0.0;
double agd_pitch = 0.0;
double agd_roll_offset = 0.0;
double agd_pitch_offset = 0.0;
int agd_roll_dir = 0;
int agd_pitch_dir = 0;
double agd_drift = 0.0;
double agd_pitch_adjust = 0.0;
double agd_roll_published = 0.0;
double agd_pitch_published = 0.0;

namespace {

// ---- ATT_AGD_1
ELEMENT_STATIC_IMAGE att_agd_glass = static_image(0x9041, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE att_agd_face = static_image(0x9040, {0, 0}).next(children<att_agd_glass>);

// ---- AZS_AGD: switching on with DC power cages the gyro (fast erection).
bool azs_agd_click(PIXPOINT*, uint32_t) {
    agd_switch = breaker::flipped(agd_switch);
    if (agd_switch == 1 && dc_power == 1) {
        agd_cage_roll = 1;
        agd_cage_pitch = 1;
    }
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_ATT_AGD_1 = gauge_header("ATT_AGD_1", 154, &root<att_agd_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_AGD = breaker::gauge<breaker::show<agd_switch>, azs_agd_click>("AZS_AGD", 12);
