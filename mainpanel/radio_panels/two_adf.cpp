// ARK radio compasses of the main panel: the dual bearing indicator Two_ADF_IND, the
// control panels Two_ADF_1_Pult and Two_ADF_2_Pult (faces for now) and the breakers
// AZS_ADF_1 and AZS_ADF_2.
//
// Owns: adf1_power, adf2_power, adf1_freq, adf2_freq, adf1_key_alt, adf2_key_alt.
// Images: 0x8000 Two_ADF_IND face, 0x8001 glass; 0x8040 Two_ADF_1_Pult face; 0x8080
// Two_ADF_2_Pult face; the breakers the shared breaker pictures.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/breaker_face.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

int adf1_power = 0;
int adf2_power = 0;
int adf1_freq = 1044;
int adf2_freq = 872;
int adf1_key_alt = 0;
int adf2_key_alt = 0;

namespace {

// ---- Two_ADF_IND
ELEMENT_STATIC_IMAGE two_adf_ind_glass = static_image(0x8001, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE two_adf_ind_face = static_image(0x8000, {0, 0}).next(children<two_adf_ind_glass>);

// ---- Two_ADF_1_Pult
ELEMENT_STATIC_IMAGE two_adf_1_pult_face = static_image(0x8040, {0, 0});

// ---- Two_ADF_2_Pult
ELEMENT_STATIC_IMAGE two_adf_2_pult_face = static_image(0x8080, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_Two_ADF_IND =
    gauge_header("Two_ADF_IND", 100, &root<two_adf_ind_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Two_ADF_1_Pult =
    gauge_header("Two_ADF_1_Pult", 150, &root<two_adf_1_pult_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_Two_ADF_2_Pult =
    gauge_header("Two_ADF_2_Pult", 150, &root<two_adf_2_pult_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_AZS_ADF_1 =
    breaker::gauge<breaker::show<adf1_power>, breaker::toggle<adf1_power>>("AZS_ADF_1", 12);
constinit GAUGEHDR gauge_AZS_ADF_2 =
    breaker::gauge<breaker::show<adf2_power>, breaker::toggle<adf2_power>>("AZS_ADF_2", 12);
