// The face of the autopilot control panel AP_Pult_X: a panel, not a dial. The
// turn handle in the middle over its scale of commanded bank (5 degrees of handle
// per degree), the engage and altitude-hold buttons, the six lamps each with its
// own legend, the switches' legends.
#pragma once

#include "gauge_core/gauge_face.h"

// Commanded bank in degrees: the handle stands at 0 degrees (3 o'clock) when
// neutral and turns 5 degrees per degree of bank.
inline constexpr face::Linear AP_TURN_HANDLE{0, 0, 5.0};
inline constexpr face::Dial AP_PULT_DIALS[] = {{0x7059, 0, -20, 20, 10, 5, AP_TURN_HANDLE, 1, 1, "КРЕН", 0}};
inline constexpr face::Legend AP_PULT_LEGENDS[] = {
    // lamps: the legend rides on the lamp at the same place
    {{70, 150, 27, 30}, "КАБР"},
    {{100, 150, 27, 30}, "ПИКИР"},
    {{130, 150, 27, 30}, "ВЫС"},
    {{160, 150, 27, 30}, "ГОТОВ", face::Lens::Green},  // ready, apart from engaged at a glance
    {{190, 150, 27, 30}, "ВКЛ"},
    {{220, 150, 27, 30}, "НЕЙТР"},
    // buttons, their legends under them
    {{10, 184, 40, 10}, "ВЫСОТА"},
    {{250, 184, 40, 10}, "АП ВКЛ"},
    // switches and wheels, under their places
    {{60, 42, 40, 10}, "ТРИМ"},
    {{110, 42, 40, 10}, "ПИТАН"},
    {{160, 42, 40, 10}, "КУРС"},
    {{204, 42, 34, 10}, "ТАНГ"},
    {{5, 102, 50, 10}, "ТАНГАЖ"},
    {{235, 102, 50, 10}, "КРЕН"},
};
inline constexpr face::Face AP_PULT_X_FACE{"AP_Pult_X", face::Look::Panel, "АВТОПИЛОТ", "AP", AP_PULT_DIALS, {},
                                           AP_PULT_LEGENDS};
