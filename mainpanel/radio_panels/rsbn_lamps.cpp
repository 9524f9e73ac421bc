// RSBN lamp panels: RSBN_Lamp (range lamp steady, track lamp blinking with a
// period of 26 updates, each lit near the set arc and radial with live reception)
// and RSBN_Error_Lamp (range and azimuth failure lamps while the powered RSBN
// has no valid reception or has lost receiver 2).
//
// Reads: dc_power, rsbn_power_sw, rsbn_on, rsbn_range_valid, rsbn_az_valid,
// rsbn_range_lamp, rsbn_track_lamp.
// Images: RSBN_Lamp 0x8540 face, 0x8541 range lamp, 0x8542 track lamp;
// RSBN_Error_Lamp 0x8580 face, 0x8581 range error lamp, 0x8582 azimuth error lamp.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

// Blink phase of the track lamp and the updates spent in it.
int rsbn_lamp_blink = 0;
int rsbn_lamp_count = 0;
constexpr int BLINK_HALF_PERIOD = 12;  // the phase turns when the count exceeds it: 13 updates each

void rsbn_lamp_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_PRE_UPDATE) return;
    if (++rsbn_lamp_count > BLINK_HALF_PERIOD) {
        rsbn_lamp_blink = 1 - rsbn_lamp_blink;
        rsbn_lamp_count = 0;
    }
}

int live() { return rsbn_range_valid * rsbn_az_valid * dc_power * rsbn_on; }
double range_lamp(ELEMENT_ICON*) { return live() * rsbn_range_lamp == 1 ? 0 : -1; }
double track_lamp(ELEMENT_ICON*) { return live() * rsbn_lamp_blink * rsbn_track_lamp == 1 ? 0 : -1; }
double range_error(ELEMENT_ICON*) {
    return rsbn_power_sw * dc_power == 1 && (rsbn_on == 0 || rsbn_range_valid == 0) ? 0 : -1;
}
double azimuth_error(ELEMENT_ICON*) {
    return rsbn_power_sw * dc_power == 1 && (rsbn_on == 0 || rsbn_az_valid == 0) ? 0 : -1;
}

// ---- RSBN_Lamp
ELEMENT_ICON rsbn_range_lamp_el = icon(0x8541, {10, 10}, 1, range_lamp, LIT_FLAGS);
ELEMENT_ICON rsbn_track_lamp_el = icon(0x8542, {60, 10}, 1, track_lamp, LIT_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_lamp_face = static_image(0x8540, {0, 0}).next(children<rsbn_range_lamp_el, rsbn_track_lamp_el>);

// ---- RSBN_Error_Lamp
ELEMENT_ICON rsbn_range_error_el = icon(0x8581, {10, 10}, 1, range_error, LIT_FLAGS);
ELEMENT_ICON rsbn_azimuth_error_el = icon(0x8582, {60, 10}, 1, azimuth_error, LIT_FLAGS);
ELEMENT_STATIC_IMAGE rsbn_error_lamp_face =
    static_image(0x8580, {0, 0}).next(children<rsbn_range_error_el, rsbn_azimuth_error_el>);

}  // namespace

constinit GAUGEHDR gauge_RSBN_Lamp = gauge_header("RSBN_Lamp", 60, &root<rsbn_lamp_face>, nullptr, rsbn_lamp_callback);
constinit GAUGEHDR gauge_RSBN_Error_Lamp =
    gauge_header("RSBN_Error_Lamp", 60, &root<rsbn_error_lamp_face>, nullptr, gauge_no_service);
