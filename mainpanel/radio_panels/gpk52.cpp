// GPK-52 directional gyro: indicator GPK52_IND (which computes the gyro heading) and control
// panel GPK52_PULT (faces for now).
//
// Owns: gpk_heading, gpk_course_set.
// Images: 0x8740 GPK52_IND face, 0x8741 glass; 0x8780 GPK52_PULT face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double gpk_heading = 0.0;
double gpk_course_set = 0.0;

namespace {

// ---- GPK52_IND
ELEMENT_STATIC_IMAGE gpk52_ind_glass = static_image(0x8741, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE gpk52_ind_face = static_image(0x8740, {0, 0}).next(children<gpk52_ind_glass>);

// ---- GPK52_PULT
ELEMENT_STATIC_IMAGE gpk52_pult_face = static_image(0x8780, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_GPK52_IND = gauge_header("GPK52_IND", 150, &root<gpk52_ind_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_GPK52_PULT =
    gauge_header("GPK52_PULT", 200, &root<gpk52_pult_face>, nullptr, gauge_no_service);
