// Fuel quantity indicators FuelInd_L, FuelInd_P and their selector FuelIndKey (faces for now).
//
// Images: 0x94C0 FuelInd_L face, 0x94C1 glass; 0x9500 FuelInd_P face, 0x9501 glass; 0x9540
// FuelIndKey face.
#include "gauge_core/gauge_builders.h"
#include "mainpanel/faces.h"
#include "mainpanel/gauge_table.h"

namespace {

// ---- FuelInd_L
ELEMENT_STATIC_IMAGE fuel_ind_l_glass = static_image(0x94C1, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE fuel_ind_l_face = static_image(0x94C0, {0, 0}).next(children<fuel_ind_l_glass>);

// ---- FuelInd_P
ELEMENT_STATIC_IMAGE fuel_ind_p_glass = static_image(0x9501, {0, 0}, GLASS_FLAGS);
ELEMENT_STATIC_IMAGE fuel_ind_p_face = static_image(0x9500, {0, 0}).next(children<fuel_ind_p_glass>);

// ---- FuelIndKey
ELEMENT_STATIC_IMAGE fuel_ind_key_face = static_image(0x9540, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_FuelInd_L = gauge_header("FuelInd_L", 80, &root<fuel_ind_l_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_FuelInd_P = gauge_header("FuelInd_P", 80, &root<fuel_ind_p_face>, nullptr, gauge_no_service);
constinit GAUGEHDR gauge_FuelIndKey =
    gauge_header("FuelIndKey", 96, &root<fuel_ind_key_face>, nullptr, gauge_no_service);
