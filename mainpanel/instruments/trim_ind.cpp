// Trim position indicator TrimInd: a pointer (plain and luminous) that slides
// along the vertical scale with the elevator trim: neutral trim in the middle of
// the scale, nose-down trim below it, the whole travel on the face.
//
// Reads: the trim indicator token (elevator trim as a fraction -1..1, nose down
// positive).
// Images: 0x9340 TrimInd face, 0x9341 glass, 0x9342 pointer, 0x9343 luminous pointer.
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/nav_helpers.h"

namespace {

// The face is a vertical scale as high as the pointers' declared place, the foot
// of the face, plus 8 px (what the panel artwork draws for it); the pointer is
// 12 px high. Neutral trim puts the pointer's middle on the face's middle, full
// trim either way its end 2 px inside the face.
constexpr int FOOT = 90;
constexpr double FACE_HEIGHT = FOOT + 8;
constexpr double POINTER_HEIGHT = 12;
constexpr double TRAVEL = FACE_HEIGHT / 2 - POINTER_HEIGHT / 2 - 2;  // pixels per unit of trim
constexpr double NEUTRAL_TOP = FACE_HEIGHT / 2 - POINTER_HEIGHT / 2;

MODULE_VAR trim_token = token(sim_tokens::TRIM_INDICATOR);

// Pixels from the pointers' declared place (the foot of the face) to where the
// trim puts them; the slider's scale is 1.
double trim(ELEMENT_SLIDER*) { return NEUTRAL_TOP + TRAVEL * limit_abs(token_value(&trim_token), 1.0) - FOOT; }

ELEMENT_STATIC_IMAGE trim_ind_glass = static_image(0x9341, {0, 0}, GLASS_FLAGS);
ELEMENT_SLIDER trim_ind_lit_pointer = slider(0x9343, {0, FOOT}, 0, nullptr, 1.0, trim, LIT_FLAGS);
ELEMENT_SLIDER trim_ind_pointer = slider(0x9342, {0, FOOT}, 0, nullptr, 1.0, trim);
ELEMENT_STATIC_IMAGE trim_ind_face =
    static_image(0x9340, {0, 0}).next(children<trim_ind_pointer, trim_ind_lit_pointer, trim_ind_glass>);

}  // namespace

constinit GAUGEHDR gauge_TrimInd = gauge_header("TrimInd", 10, &root<trim_ind_face>, nullptr, gauge_no_service);
