// The faces of the ARK-11 control panels ARK11_1_Pult and ARK11_2_Pult: the
// fine-tuning scale strip, 0..160 kHz above the band's start, a mark every
// 10 kHz, numbered every 20.
#pragma once

#include "gauge_core/gauge_face.h"
#include "radiocompass/ark11_receiver.h"

inline constexpr face::Drum ARK11_PULT_STRIPS[] = {{0x5A20, 0, ARK11_FINE_MAX_HZ, 10000, 0, 1000, 0, 0, 0, 2}};
inline constexpr face::Face ARK11_1_PULT_FACE{"ARK11_1_Pult", face::Look::Panel, "АРК-11 1", "ARK-11 1", {}, ARK11_PULT_STRIPS};
inline constexpr face::Face ARK11_2_PULT_FACE{"ARK11_2_Pult", face::Look::Panel, "АРК-11 2", "ARK-11 2", {}, ARK11_PULT_STRIPS};
inline constexpr const face::Face* RADIOCOMPASS_FACES[] = {&ARK11_1_PULT_FACE, &ARK11_2_PULT_FACE};
