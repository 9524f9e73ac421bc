// Three-needle engine indicators EMI_3RTI_Eng1 and EMI_3RTI_Eng2 (faces for now).
//
// Images: 0x9580 EMI_3RTI_Eng1 face, 0x9581 glass; 0x95C0 EMI_3RTI_Eng2 face, 0x95C1 glass.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- EMI_3RTI_Eng1
ELEMENT_STATIC_IMAGE emi_3_rti_eng1_glass = static_image(0x9581, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE emi_3_rti_eng1_face = static_image(0x9580, {0, 0}).next(children<emi_3_rti_eng1_glass>);

// ---- EMI_3RTI_Eng2
ELEMENT_STATIC_IMAGE emi_3_rti_eng2_glass = static_image(0x95C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE emi_3_rti_eng2_face = static_image(0x95C0, {0, 0}).next(children<emi_3_rti_eng2_glass>);

}  // namespace

constinit GAUGEHDR gauge_EMI_3RTI_Eng1 =
    gauge_header("EMI_3RTI_Eng1", 100, &root<emi_3_rti_eng1_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_EMI_3RTI_Eng2 =
    gauge_header("EMI_3RTI_Eng2", 100, &root<emi_3_rti_eng2_face>, nullptr, gauge_no_service);
