// Every face written as data beside its gauge, found by module and gauge name:
// the artwork tool draws from them, the gallery and the label tests read them.
#pragma once

#include <span>
#include <string>

#include "gauge_core/gauge_face.h"
#include "mainpanel/face_table.h"
#include "radiocompass/ark11_pult_face.h"

namespace vkartwork {

inline const face::Face* face_of(const std::string& module, const std::string& gauge) {
    std::span<const face::Face* const> faces;
    if (module == "mainpanel") faces = MAINPANEL_FACES;
    if (module == "radiocompass") faces = RADIOCOMPASS_FACES;
    for (const face::Face* f : faces) {
        if (gauge == f->gauge) return f;
    }
    return nullptr;
}

}  // namespace vkartwork
