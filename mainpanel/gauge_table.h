// The gauges of the main panel module, in the order of its Linkage list (the host's
// panel configuration finds them by these names, blanks included). Each gauge is
// defined in the file of its subsystem folder that carries its name or its family's.
// The symbol is the name with blanks as underscores; the second gauge named
// USH_key_2 is gauge_USH_key_2_b.
#pragma once

#include <cstddef>

#include "gauge_core/gauge_decl.h"

inline constexpr std::size_t MAINPANEL_GAUGE_COUNT = 108;

// The type of this module's Linkage: the head, the gauges, the closing null entry.
using MainpanelLinkage = GAUGESLINKAGE<MAINPANEL_GAUGE_COUNT + 1>;

extern GAUGEHDR gauge_A_Pilot;               //   1 "A_Pilot", 20 mm
extern GAUGEHDR gauge_AP_Pult_X;             //   2 "AP_Pult_X", 100 mm
extern GAUGEHDR gauge_AP_YoySet;             //   3 "AP_YoySet", 150 mm
extern GAUGEHDR gauge_AP_YoyKeySet;          //   4 "AP_YoyKeySet", 150 mm
extern GAUGEHDR gauge_RV_UM;                 //   5 "RV_UM", 100 mm
extern GAUGEHDR gauge_RV_WarnKey;            //   6 "RV_WarnKey", 75 mm
extern GAUGEHDR gauge_RV_WarnLamp;           //   7 "RV_WarnLamp", 30 mm
extern GAUGEHDR gauge_DME_1_2_Key;           //   8 "DME_1_2_Key", 68 mm
extern GAUGEHDR gauge_AZS_RV;                //   9 "AZS_RV", 12 mm
extern GAUGEHDR gauge_MACH_Indicator;        //  10 "MACH_Indicator", 100 mm
extern GAUGEHDR gauge_ITE_2;                 //  11 "ITE_2", 100 mm
extern GAUGEHDR gauge_UPRT_2_12;             //  12 "UPRT_2_12", 100 mm
extern GAUGEHDR gauge_AUASP_Vk42;            //  13 "AUASP_Vk42", 100 mm
extern GAUGEHDR gauge_ITG_1_Eng1;            //  14 "ITG_1_Eng1", 100 mm
extern GAUGEHDR gauge_EUP_R;                 //  15 "EUP_R", 100 mm
extern GAUGEHDR gauge_RTMS_1;                //  16 "RTMS_1", 100 mm
extern GAUGEHDR gauge_GearInd;               //  17 "GearInd", 100 mm
extern GAUGEHDR gauge_RTMS_2;                //  18 "RTMS_2", 100 mm
extern GAUGEHDR gauge_Two_ADF_IND;           //  19 "Two_ADF_IND", 100 mm
extern GAUGEHDR gauge_Two_ADF_1_Pult;        //  20 "Two_ADF_1_Pult", 150 mm
extern GAUGEHDR gauge_Two_ADF_2_Pult;        //  21 "Two_ADF_2_Pult", 150 mm
extern GAUGEHDR gauge_AZS_ADF_1;             //  22 "AZS_ADF_1", 12 mm
extern GAUGEHDR gauge_AZS_ADF_2;             //  23 "AZS_ADF_2", 12 mm
extern GAUGEHDR gauge_IKU_1;                 //  24 "IKU_1", 120 mm
extern GAUGEHDR gauge_Upper_Panel_Toggle;    //  25 "Upper Panel Toggle", 20 mm
extern GAUGEHDR gauge_EUP_R_Toggle;          //  26 "EUP_R Toggle", 20 mm
extern GAUGEHDR gauge_Nav_Panel_Open;        //  27 "Nav Panel Open", 20 mm
extern GAUGEHDR gauge_SPU_Panel_Toggle;      //  28 "SPU Panel Toggle", 20 mm
extern GAUGEHDR gauge_NAV_Panel_Close;       //  29 "NAV Panel Close", 20 mm
extern GAUGEHDR gauge_NAS_1_skor_snos;       //  30 "NAS_1_skor_snos", 150 mm
extern GAUGEHDR gauge_NAS_1_Ugol_Karty;      //  31 "NAS_1_Ugol_Karty", 150 mm
extern GAUGEHDR gauge_NAS_1_S_koordinat;     //  32 "NAS_1_S_koordinat", 150 mm
extern GAUGEHDR gauge_NAS_1_V_koordinat;     //  33 "NAS_1_V_koordinat", 150 mm
extern GAUGEHDR gauge_NAS_1_LBU;             //  34 "NAS_1_LBU", 150 mm
extern GAUGEHDR gauge_NAS_SK_Key;            //  35 "NAS_SK_Key", 17 mm
extern GAUGEHDR gauge_RSBN_PPDA;             //  36 "RSBN_PPDA", 150 mm
extern GAUGEHDR gauge_RSBN_PPDA_P;           //  37 "RSBN_PPDA_P", 150 mm
extern GAUGEHDR gauge_RSBN_KPPM;             //  38 "RSBN_KPPM", 150 mm
extern GAUGEHDR gauge_RSBN_Pult;             //  39 "RSBN_Pult", 300 mm
extern GAUGEHDR gauge_AZS_RSBN;              //  40 "AZS_RSBN", 12 mm
extern GAUGEHDR gauge_NAS_1_S_V_koordinat;   //  41 "NAS_1_S_V_koordinat", 150 mm
extern GAUGEHDR gauge_RSBN_Lamp;             //  42 "RSBN_Lamp", 60 mm
extern GAUGEHDR gauge_KPPM_Key;              //  43 "KPPM_Key", 150 mm
extern GAUGEHDR gauge_RSBN_Error_Lamp;       //  44 "RSBN_Error_Lamp", 60 mm
extern GAUGEHDR gauge_NAVGAU_System;         //  45 "NAVGAU_System", 25 mm
extern GAUGEHDR gauge_Panel_75_Toggle;       //  46 "Panel_75_Toggle", 60 mm
extern GAUGEHDR gauge_AZS_KURS_MP;           //  47 "AZS_KURS_MP", 17 mm
extern GAUGEHDR gauge_KURS_MP_Pult;          //  48 "KURS_MP_Pult", 115 mm
extern GAUGEHDR gauge_KURS_MP_OBI_1;         //  49 "KURS_MP_OBI_1", 75 mm
extern GAUGEHDR gauge_KURS_MP_OBI_2;         //  50 "KURS_MP_OBI_2", 75 mm
extern GAUGEHDR gauge_GPK52_IND;             //  51 "GPK52_IND", 150 mm
extern GAUGEHDR gauge_GPK52_PULT;            //  52 "GPK52_PULT", 200 mm
extern GAUGEHDR gauge_Dalnomer;              //  53 "Dalnomer", 60 mm
extern GAUGEHDR gauge_Azimut;                //  54 "Azimut", 60 mm
extern GAUGEHDR gauge_GIK_sogl_key;          //  55 "GIK_sogl_key", 35 mm
extern GAUGEHDR gauge_AZS_GIK;               //  56 "AZS_GIK", 12 mm
extern GAUGEHDR gauge_GIK_Ext;               //  57 "GIK_Ext", 120 mm
extern GAUGEHDR gauge_USH;                   //  58 "USH", 284 mm
extern GAUGEHDR gauge_USH_key_2;             //  59 "USH_key_2", 12 mm
extern GAUGEHDR gauge_RSBN_Pult_1;           //  60 "RSBN_Pult_1", 300 mm
extern GAUGEHDR gauge_RSBN_Pult_SRP;         //  61 "RSBN_Pult_SRP", 300 mm
extern GAUGEHDR gauge_NAV1_Pult;             //  62 "NAV1_Pult", 150 mm
extern GAUGEHDR gauge_NAV2_Pult;             //  63 "NAV2_Pult", 150 mm
extern GAUGEHDR gauge_Transponder;           //  64 "Transponder", 150 mm
extern GAUGEHDR gauge_KPPM_Key_mini;         //  65 "KPPM_Key_mini", 150 mm
extern GAUGEHDR gauge_AZS_Autopilot;         //  66 "AZS_Autopilot", 12 mm
extern GAUGEHDR gauge_FuelInd_L;             //  67 "FuelInd_L", 80 mm
extern GAUGEHDR gauge_FuelInd_P;             //  68 "FuelInd_P", 80 mm
extern GAUGEHDR gauge_FuelIndKey;            //  69 "FuelIndKey", 96 mm
extern GAUGEHDR gauge_Fary_vypusk;           //  70 "Fary_vypusk", 12 mm
extern GAUGEHDR gauge_Fary;                  //  71 "Fary", 12 mm
extern GAUGEHDR gauge_AZS_ANO;               //  72 "AZS_ANO", 12 mm
extern GAUGEHDR gauge_AZS_Probl;             //  73 "AZS_Probl", 12 mm
extern GAUGEHDR gauge_AZS_PVD;               //  74 "AZS_PVD", 12 mm
extern GAUGEHDR gauge_IKM_Ind_12;            //  75 "IKM_Ind_12", 96 mm
extern GAUGEHDR gauge_FlapsInd;              //  76 "FlapsInd", 100 mm
extern GAUGEHDR gauge_Tablo_1;               //  77 "Tablo_1", 160 mm
extern GAUGEHDR gauge_TrimInd;               //  78 "TrimInd", 10 mm
extern GAUGEHDR gauge_AmbTemp;               //  79 "AmbTemp", 100 mm
extern GAUGEHDR gauge_AdfInd_1;              //  80 "AdfInd_1", 70 mm
extern GAUGEHDR gauge_AdfInd_2;              //  81 "AdfInd_2", 70 mm
extern GAUGEHDR gauge_DME;                   //  82 "DME", 60 mm
extern GAUGEHDR gauge_AZS_PT1000;            //  83 "AZS_PT1000", 12 mm
extern GAUGEHDR gauge_AZS_AGD;               //  84 "AZS_AGD", 12 mm
extern GAUGEHDR gauge_ATT_AGD_1;             //  85 "ATT_AGD_1", 154 mm
extern GAUGEHDR gauge_GauSound;              //  86 "GauSound", 20 mm
extern GAUGEHDR gauge_AZS_GearInd;           //  87 "AZS_GearInd", 12 mm
extern GAUGEHDR gauge_GauSound_key;          //  88 "GauSound_key", 12 mm
extern GAUGEHDR gauge_Gau_upr_key;           //  89 "Gau_upr_key", 12 mm
extern GAUGEHDR gauge_AZS_AKK;               //  90 "AZS_AKK", 12 mm
extern GAUGEHDR gauge_AZS_GEN_1;             //  91 "AZS_GEN_1", 12 mm
extern GAUGEHDR gauge_AZS_GEN_2;             //  92 "AZS_GEN_2", 12 mm
extern GAUGEHDR gauge_AZS_ANTIICE_KR;        //  93 "AZS_ANTIICE_KR", 12 mm
extern GAUGEHDR gauge_AZS_ANTIICE_ENG;       //  94 "AZS_ANTIICE_ENG", 12 mm
extern GAUGEHDR gauge_Antiice_Kr_Lamp;       //  95 "Antiice_Kr_Lamp", 30 mm
extern GAUGEHDR gauge_Antiice_Eng_Lamp;      //  96 "Antiice_Eng_Lamp", 30 mm
extern GAUGEHDR gauge_ITG_1_Eng2;            //  97 "ITG_1_Eng2", 100 mm
extern GAUGEHDR gauge_OmiLamp;               //  98 "OmiLamp", 30 mm
extern GAUGEHDR gauge_KeyboardSkan;          //  99 "KeyboardSkan", 20 mm
extern GAUGEHDR gauge_EMI_3RTI_Eng1;         // 100 "EMI_3RTI_Eng1", 100 mm
extern GAUGEHDR gauge_EMI_3RTI_Eng2;         // 101 "EMI_3RTI_Eng2", 100 mm
extern GAUGEHDR gauge_COM_Radio;             // 102 "COM_Radio", 200 mm
extern GAUGEHDR gauge_USH_key_1;             // 103 "USH_key_1", 12 mm
extern GAUGEHDR gauge_USH_key_2_b;           // 104 "USH_key_2", 12 mm
extern GAUGEHDR gauge_SPU_Pult;              // 105 "SPU_Pult", 153 mm
extern GAUGEHDR gauge_Auto_Navigator;        // 106 "Auto_Navigator", 400 mm
extern GAUGEHDR gauge_IniPanel;              // 107 "IniPanel", 10 mm
extern GAUGEHDR gauge_NAS_Counter_Reset;     // 108 "NAS_Counter_Reset", 70 mm
