// Angle-of-attack and g-load indicator AUASP_Vk42: the fixed critical-angle
// marker, the angle-of-attack and g-load needles and the warning lamp.
//
// On the ground the angle of attack reads 0 whatever the host says, until the
// nose rises more than a degree (the take-off rotation). The lamp uses the unlimited values the needles stored in this
// update (the host updates the lamp after the needles).
//
// Reads: ap_on_ground, ap_pitch_deg (nose down positive); the angle-of-attack
// (radians) and g-load (g x 620) tokens.
// Images: 0x9200 AUASP_Vk42 face, 0x9201 glass, 0x9202 critical-angle marker,
// 0x9203 angle-of-attack needle, 0x9204 g needle, 0x9205 warning lamp.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29578;
constexpr double G_PER_UNIT = 0.0016129032258064516;  // 1 / 620
constexpr double CRITICAL_AOA = 9.5;
constexpr double DIAL_PER_AOA = 12.0;   // needle degrees per degree of angle of attack
constexpr double AOA_ZERO = 90.0;
constexpr double AOA_MIN = -1.0;
constexpr double AOA_MAX = 15.0;
constexpr double G_MIN = -1.0;
constexpr double G_MAX = 3.0;
constexpr double G_WARNING = 2.4;
constexpr double GROUND_PITCH_MIN = -1.0;  // degrees, nose down positive: a nose raised further counts as flying

double aoa = 0.0;     // degrees, unlimited
double g_load = 0.0;  // unlimited

double limited(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

double critical_marker(ELEMENT_SPRITE*) { return dial::radians(CRITICAL_AOA * DIAL_PER_AOA - 180.0); }

double aoa_needle(ELEMENT_NEEDLE* n) {
    aoa = n->source_var.var_value * DEGREES_PER_RADIAN;
    if (ap_on_ground != 0 && ap_pitch_deg >= GROUND_PITCH_MIN) {
        aoa = 0.0;
        return AOA_ZERO;
    }
    return AOA_ZERO + DIAL_PER_AOA * limited(aoa, AOA_MIN, AOA_MAX);
}

double g_needle(ELEMENT_NEEDLE* n) {
    g_load = n->source_var.var_value * G_PER_UNIT;
    return 45.0 - 45.0 * limited(g_load, G_MIN, G_MAX);
}

double warning_lamp(ELEMENT_ICON*) { return aoa > CRITICAL_AOA || g_load > G_WARNING ? 0 : -1; }

ELEMENT_STATIC_IMAGE auasp_glass = static_image(0x9201, {0, 0}, GLASS_FLAGS);
ELEMENT_ICON auasp_lamp = icon(0x9205, {100, 170}, 1, warning_lamp, LIT_FLAGS);
ELEMENT_NEEDLE auasp_g = needle(0x9204, {125, 125}, {6, 90}, g_needle).source(sim_tokens::G_LOAD);
ELEMENT_NEEDLE auasp_aoa = needle(0x9203, {125, 125}, {6, 90}, aoa_needle).source(sim_tokens::ANGLE_OF_ATTACK);
// The marker's picture points up from its pivot. The host turns sprites clockwise
// for positive values, so with rotation scale +1 the marker's -66 degrees put it
// where the angle-of-attack needle stands at the critical angle (90 + 12 x 9.5
// from the needle's rest to the right).
ELEMENT_SPRITE auasp_marker = sprite(0x9202, {125, 125}, {6, 90}, critical_marker, 1.0);
ELEMENT_STATIC_IMAGE auasp_face =
    static_image(0x9200, {0, 0}).next(children<auasp_marker, auasp_aoa, auasp_g, auasp_lamp, auasp_glass>);

}  // namespace

constinit GAUGEHDR gauge_AUASP_Vk42 = gauge_header("AUASP_Vk42", 100, &root<auasp_face>, nullptr, gauge_no_service);
