// Every face of the main panel's gauges that is written as data (each lives
// beside its gauge). The artwork generator draws from this list; a gauge listed
// here gets no face from any other rule.
#pragma once

#include "gauge_core/gauge_face.h"
#include "mainpanel/autopilot/ap_pult_face.h"
#include "mainpanel/autopilot/com_radio_face.h"
#include "mainpanel/autopilot/spu_pult_face.h"
#include "mainpanel/instruments/emi_3rti_face.h"
#include "mainpanel/instruments/eup_r_face.h"
#include "mainpanel/instruments/flaps_ind_face.h"
#include "mainpanel/instruments/ikm_ind_face.h"
#include "mainpanel/instruments/ite_2_face.h"
#include "mainpanel/instruments/rtms_face.h"
#include "mainpanel/instruments/uprt_2_12_face.h"
#include "mainpanel/radio_panels/adf_ind_face.h"
#include "mainpanel/radio_panels/dme_face.h"
#include "mainpanel/radio_panels/gik_face.h"
#include "mainpanel/radio_panels/nas1_indicators_face.h"
#include "mainpanel/radio_panels/nav_pult_face.h"
#include "mainpanel/radio_panels/rsbn_counters_face.h"
#include "mainpanel/radio_panels/rsbn_pult_face.h"
#include "mainpanel/radio_panels/transponder_face.h"
#include "mainpanel/radio_panels/two_adf_face.h"

inline constexpr const face::Face* MAINPANEL_FACES[] = {
    &AP_PULT_X_FACE,     &COM_RADIO_FACE,       &EMI_3RTI_ENG1_FACE,  &EMI_3RTI_ENG2_FACE,    &EUP_R_FACE,
    &FLAPS_IND_FACE,     &IKM_IND_12_FACE,      &ITE_2_FACE,          &RTMS_1_FACE,           &RTMS_2_FACE,
    &UPRT_2_12_FACE,     &ADF_IND_1_FACE,       &ADF_IND_2_FACE,      &DME_FACE,              &GIK_EXT_FACE,
    &NAS_1_UGOL_KARTY_FACE, &NAS_1_S_FACE,      &NAS_1_Z_FACE,        &NAS_1_SZ_FACE,         &NAS_1_LBU_FACE,
    &NAS_1_SKOR_SNOS_FACE, &NAV1_PULT_FACE,     &NAV2_PULT_FACE,      &DALNOMER_FACE,         &AZIMUT_FACE,
    &TWO_ADF_1_PULT_FACE, &TWO_ADF_2_PULT_FACE, &SPU_PULT_FACE,       &RSBN_PULT_1_FACE,      &RSBN_PULT_SRP_FACE,
    &TRANSPONDER_FACE,
};
