// KURS-MP VOR/ILS receivers: the frequency panel KURS_MP_Pult, the course selectors
// KURS_MP_OBI_1 and KURS_MP_OBI_2, the marker lamp OmiLamp (faces for now) and the
// system's breaker AZS_KURS_MP.
//
// Owns: nav1_freq_set, nav2_freq_set, kursmp_power_sw, kursmp1_on, kursmp2_on, obs1_set, obs2_set.
// Reads: rsbn_on.
// Images: 0x8640 KURS_MP_Pult face; 0x8680 KURS_MP_OBI_1 face, 0x8681 glass; 0x86C0
// KURS_MP_OBI_2 face, 0x86C1 glass; 0x8700 OmiLamp face; AZS_KURS_MP the shared
// breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int nav1_freq_set = 1050;
int nav2_freq_set = 1390;
int kursmp_power_sw = 0;
int kursmp1_on = 0;
int kursmp2_on = 0;
int obs1_set = 0;
int obs2_set = 0;

namespace {

// ---- KURS_MP_Pult
ELEMENT_STATIC_IMAGE kurs_mp_pult_face = static_image(0x8640, {0, 0});

// ---- KURS_MP_OBI_1
ELEMENT_STATIC_IMAGE kurs_mp_obi_1_glass = static_image(0x8681, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE kurs_mp_obi_1_face = static_image(0x8680, {0, 0}).next(children<kurs_mp_obi_1_glass>);

// ---- KURS_MP_OBI_2
ELEMENT_STATIC_IMAGE kurs_mp_obi_2_glass = static_image(0x86C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE kurs_mp_obi_2_face = static_image(0x86C0, {0, 0}).next(children<kurs_mp_obi_2_glass>);

// ---- OmiLamp
ELEMENT_STATIC_IMAGE omi_lamp_face = static_image(0x8700, {0, 0});

// ---- AZS_KURS_MP: receiver 1 follows the breaker; receiver 2 only while the RSBN
// does not hold it.
bool azs_kurs_mp_click(PIXPOINT*, uint32_t) {
    kursmp_power_sw = breaker::flipped(kursmp_power_sw);
    kursmp1_on = kursmp_power_sw;
    kursmp2_on = kursmp_power_sw * (rsbn_on == 0 ? 1 : 0);
    return true;
}

}  // namespace

constinit GAUGEHDR gauge_AZS_KURS_MP =
    breaker::gauge<breaker::show<kursmp_power_sw>, azs_kurs_mp_click>("AZS_KURS_MP", 17);
constinit GAUGEHDR gauge_KURS_MP_Pult =
    gauge_header("KURS_MP_Pult", 115, &root<kurs_mp_pult_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_KURS_MP_OBI_1 =
    gauge_header("KURS_MP_OBI_1", 75, &root<kurs_mp_obi_1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_KURS_MP_OBI_2 =
    gauge_header("KURS_MP_OBI_2", 75, &root<kurs_mp_obi_2_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_OmiLamp = gauge_header("OmiLamp", 30, &root<omi_lamp_face>, nullptr, gauge_no_service);
