// GIK induction compass system: the align button GIK_sogl_key and the dual heading
// tape GIK_Ext (faces for now), and the breaker AZS_GIK.
//
// Owns: gik_power_sw, gik_fast_align.
// Images: 0x87C0 GIK_sogl_key face; 0x8800 GIK_Ext face, 0x8801 glass; AZS_GIK the
// shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int gik_power_sw = 0;
int gik_fast_align = 0;

namespace {

// ---- GIK_sogl_key
ELEMENT_STATIC_IMAGE gik_sogl_key_face = static_image(0x87C0, {0, 0});

// ---- GIK_Ext
ELEMENT_STATIC_IMAGE gik_ext_glass = static_image(0x8801, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE gik_ext_face = static_image(0x8800, {0, 0}).next(children<gik_ext_glass>);

}  // namespace

constinit GAUGEHDR gauge_GIK_sogl_key =
    gauge_header("GIK_sogl_key", 35, &root<gik_sogl_key_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_GIK =
    breaker::gauge<breaker::show<gik_power_sw>, breaker::toggle<gik_power_sw>>("AZS_GIK", 12);
constinit GAUGEHDR gauge_GIK_Ext = gauge_header("GIK_Ext", 120, &root<gik_ext_face>, nullptr, gauge_no_service);
