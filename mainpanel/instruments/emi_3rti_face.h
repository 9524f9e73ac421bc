// The faces of the three-needle engine indicators EMI_3RTI_Eng1 and
// EMI_3RTI_Eng2: fuel pressure above, oil pressure lower left, oil temperature
// lower right, each on its own scale about its needle.
#pragma once

#include "gauge_core/gauge_face.h"

// Fuel pressure in kgf/cm2: 0 at -150 degrees, 1.2 degrees per unit.
inline constexpr face::Linear EMI_FUEL_NEEDLE{0, -150, 1.2};
// Oil pressure in kgf/cm2: 0 at 60 degrees, turning anticlockwise 15 degrees per unit.
inline constexpr face::Linear EMI_OIL_NEEDLE{0, 60, -15};
// Oil temperature in degrees Celsius: 0 at 150 degrees, 0.6 degrees per degree.
inline constexpr face::Linear EMI_TEMPERATURE_NEEDLE{0, 150, 0.6};

inline constexpr face::Dial EMI_1_DIALS[] = {
    {0x9582, 0, 0, 100, 20, 10, EMI_FUEL_NEEDLE, 1, 1, "кгс/см²", 0},
    {0x9583, 0, 0, 8, 2, 1, EMI_OIL_NEEDLE, 1, 1, "кгс/см²", 0},
    {0x9584, 0, -50, 150, 50, 10, EMI_TEMPERATURE_NEEDLE, 1, 1, "°C", 0},
};
inline constexpr face::Dial EMI_2_DIALS[] = {
    {0x95C2, 0, 0, 100, 20, 10, EMI_FUEL_NEEDLE, 1, 1, "кгс/см²", 0},
    {0x95C3, 0, 0, 8, 2, 1, EMI_OIL_NEEDLE, 1, 1, "кгс/см²", 0},
    {0x95C4, 0, -50, 150, 50, 10, EMI_TEMPERATURE_NEEDLE, 1, 1, "°C", 0},
};
inline constexpr face::Face EMI_3RTI_ENG1_FACE{"EMI_3RTI_Eng1", face::Look::Round, "ЭМИ-3РТИ 1", "EMI-3RTI 1", EMI_1_DIALS};
inline constexpr face::Face EMI_3RTI_ENG2_FACE{"EMI_3RTI_Eng2", face::Look::Round, "ЭМИ-3РТИ 2", "EMI-3RTI 2", EMI_2_DIALS};
