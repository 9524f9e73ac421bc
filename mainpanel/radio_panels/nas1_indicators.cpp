// NAS-1 Doppler navigation indicators and controls (faces for now): NAS_1_skor_snos
// (ground speed and drift), NAS_1_Ugol_Karty (map angle), NAS_1_S_koordinat, NAS_1_V_koordinat and
// NAS_1_S_V_koordinat (coordinate counters), NAS_1_LBU (lateral deviation and track-following switch),
// NAS_SK_Key (computation switch).
//
// Images: 0x8180 NAS_1_skor_snos face, 0x8181 glass; 0x81C0 NAS_1_Ugol_Karty face; 0x8200
// NAS_1_S_koordinat face; 0x8240 NAS_1_V_koordinat face; 0x8280 NAS_1_LBU face; 0x82C0 NAS_SK_Key
// face; 0x8300 NAS_1_S_V_koordinat face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int nas_on = 0;
double nas_map_angle = 0.0;
int nas_lbu_on = 0;

namespace {

// ---- NAS_1_skor_snos
ELEMENT_STATIC_IMAGE nas_1_skor_snos_glass = static_image(0x8181, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE nas_1_skor_snos_face = static_image(0x8180, {0, 0}).next(children<nas_1_skor_snos_glass>);

// ---- NAS_1_Ugol_Karty
ELEMENT_STATIC_IMAGE nas_1_ugol_karty_face = static_image(0x81C0, {0, 0});

// ---- NAS_1_S_koordinat
ELEMENT_STATIC_IMAGE nas_1_s_koordinat_face = static_image(0x8200, {0, 0});

// ---- NAS_1_V_koordinat
ELEMENT_STATIC_IMAGE nas_1_v_koordinat_face = static_image(0x8240, {0, 0});

// ---- NAS_1_LBU
ELEMENT_STATIC_IMAGE nas_1_lbu_face = static_image(0x8280, {0, 0});

// ---- NAS_SK_Key
ELEMENT_STATIC_IMAGE nas_sk_key_face = static_image(0x82C0, {0, 0});

// ---- NAS_1_S_V_koordinat
ELEMENT_STATIC_IMAGE nas_1_s_v_koordinat_face = static_image(0x8300, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_NAS_1_skor_snos =
    gauge_header("NAS_1_skor_snos", 150, &root<nas_1_skor_snos_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_Ugol_Karty =
    gauge_header("NAS_1_Ugol_Karty", 150, &root<nas_1_ugol_karty_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_S_koordinat =
    gauge_header("NAS_1_S_koordinat", 150, &root<nas_1_s_koordinat_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_V_koordinat =
    gauge_header("NAS_1_V_koordinat", 150, &root<nas_1_v_koordinat_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_LBU = gauge_header("NAS_1_LBU", 150, &root<nas_1_lbu_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_SK_Key = gauge_header("NAS_SK_Key", 17, &root<nas_sk_key_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_NAS_1_S_V_koordinat =
    gauge_header("NAS_1_S_V_koordinat", 150, &root<nas_1_s_v_koordinat_face>, nullptr, gauge_no_service);
