// GIK induction compass system: the align button GIK_sogl_key, the breaker AZS_GIK
// and the dual heading tape GIK_Ext (course-system heading over GPK-52 heading).
//
// The align button runs a short countdown during which the course system slaves
// fast. The countdown lives in the button's gauge; when the gauge goes away
// (its window closes) fast alignment ends with it instead of staying on.
//
// Owns: gik_power_sw, gik_fast_align, gik_align_count; sets ap_turn_hold_count.
// Reads: course_heading, gpk_heading.
// Images: GIK_sogl_key 0x87C0 face, 0x87C1 align lamp; GIK_Ext 0x8800 face, 0x8801
// glass, 0x8802 course-system tape, 0x8803 GPK tape; AZS_GIK the shared breaker
// pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/dials.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int gik_power_sw = 0;
int gik_fast_align = 0;
int gik_align_count = 0;

namespace {

constexpr int ALIGN_UPDATES = 9;

// ---- GIK_sogl_key
void gik_sogl_key_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    switch (service_id) {
    case PANEL_SERVICE_PRE_UPDATE:
        if (gik_align_count != 0) {
            --gik_align_count;
            gik_fast_align = 1;
        } else {
            gik_fast_align = 0;
        }
        break;
    case PANEL_SERVICE_PRE_KILL:
    case PANEL_SERVICE_DISCONNECT:
        gik_align_count = 0;
        gik_fast_align = 0;
        break;
    default:
        break;
    }
}

double align_lamp(ELEMENT_ICON*) { return gik_align_count > 0 ? 0 : -1; }

bool align_press(PIXPOINT*, uint32_t) {
    gik_align_count = ALIGN_UPDATES;
    ap_turn_hold_count = ALIGN_UPDATES;
    return true;
}

ELEMENT_ICON gik_align_lamp = icon(0x87C1, {11, 14}, 1, align_lamp, LIT_FLAGS);
ELEMENT_STATIC_IMAGE gik_sogl_key_face = static_image(0x87C0, {0, 0}).next(children<gik_align_lamp>);
MOUSERECT gik_sogl_key_mouse[] = {
    mouse_parent(),
    mouse_child({11, 14, 40, 40}, CURSOR_HAND, MOUSE_LEFT_REPEAT, align_press),
    mouse_end_parent(),
    mouse_end(),
};

// ---- GIK_Ext: tapes travel 0..360 across; their height is fixed.
double course_tape(ELEMENT_MOVING_IMAGE*) { return dials::normalise_360(course_heading); }
double gpk_tape(ELEMENT_MOVING_IMAGE*) { return dials::normalise_360(gpk_heading); }
double tape_height(ELEMENT_MOVING_IMAGE*) { return 1.0; }

ELEMENT_MOVING_IMAGE gik_course_tape = moving_image(0x8802, {20, 40}, 0, 360, course_tape, 0, 1, tape_height);
ELEMENT_MOVING_IMAGE gik_gpk_tape = moving_image(0x8803, {20, 100}, 0, 360, gpk_tape, 0, 1, tape_height);
ELEMENT_STATIC_IMAGE gik_ext_glass = static_image(0x8801, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE gik_ext_face = static_image(0x8800, {0, 0}).next(children<gik_course_tape, gik_gpk_tape, gik_ext_glass>);

}  // namespace

constinit GAUGEHDR gauge_GIK_sogl_key =
    gauge_header("GIK_sogl_key", 35, &root<gik_sogl_key_face>, gik_sogl_key_mouse, gik_sogl_key_callback);
constinit GAUGEHDR gauge_AZS_GIK =
    breaker::gauge<breaker::show<gik_power_sw>, breaker::toggle<gik_power_sw>>("AZS_GIK", 12);
constinit GAUGEHDR gauge_GIK_Ext = gauge_header("GIK_Ext", 120, &root<gik_ext_face>, nullptr, gauge_no_service);
