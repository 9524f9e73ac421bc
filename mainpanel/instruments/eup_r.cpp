// Turn-and-slip indicator EUP_R: the slip ball (a sprite that slides and tilts
// with the ball token) and the turn needle.
//
// Reads: the slip ball and turn rate tokens.
// Images: 0x9240 EUP_R face, 0x9241 glass, 0x9242 ball, 0x9243 turn needle.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/eup_r_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/dial.h"
#include "mainpanel/nav_core/nav_helpers.h"

namespace {

constexpr double BALL_LIMIT = 80.0;
constexpr double BALL_SHIFT = 0.5;          // pixels per unit, right positive
constexpr double BALL_TILT = 0.151515;      // degrees per unit
constexpr double TURN_LIMIT = 35.0;

MODULE_VAR ball_token = token(sim_tokens::SLIP_BALL);
double ball = 0.0;  // read by the x axis, which the host updates before the rotation

double ball_shift(ELEMENT_SPRITE*) {
    ball = limit_abs(token_value(&ball_token), BALL_LIMIT);
    return BALL_SHIFT * ball;
}
double ball_tilt(ELEMENT_SPRITE*) { return dial::radians(BALL_TILT * ball); }

double turn_needle(ELEMENT_NEEDLE* n) {
    return limit_abs(n->source_var.var_value / EUP_TURN_UNITS_PER_DEGREE * EUP_TURN_NEEDLE.degrees_per_unit, TURN_LIMIT) + EUP_TURN_NEEDLE.angle;
}

ELEMENT_STATIC_IMAGE eup_r_glass = static_image(0x9241, {0, 0}, GLASS_FLAGS);
ELEMENT_NEEDLE eup_r_needle = needle(0x9243, {125, 125}, {6, 90}, turn_needle).source(sim_tokens::TURN_RATE);
// This host shifts a sprite by value x scale to the right, so the ball goes with
// scale +1: a positive token (ball right) draws it right, as on the attitude
// indicator.
ELEMENT_SPRITE eup_r_ball = sprite(0x9242, {125, 190}, {15, 15}, ball_tilt).x(ball_shift, 1.0);
ELEMENT_STATIC_IMAGE eup_r_face = static_image(0x9240, {0, 0}).next(children<eup_r_ball, eup_r_needle, eup_r_glass>);

}  // namespace

constinit GAUGEHDR gauge_EUP_R = gauge_header("EUP_R", 100, &root<eup_r_face>, nullptr, gauge_no_service);
