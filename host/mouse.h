// Mouse areas of a gauge: hit test, cursor and tooltip. All boxes are relative to
// the gauge; a parent box of 0,0,0,0 is the whole gauge, and nested parents do
// not offset their children.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gauge_core/gauge_decl.h"

namespace vkhost {

// The first child area, in declaration order, that contains the point, lies in
// parents that contain it, and whose event mask has one of `button`'s bits.
// Null when none.
const MOUSERECT* hit_test(const MOUSERECT* list, PIXPOINT point, uint32_t button);

// Cursor at the point: the first child containing it, else the innermost parent
// with a cursor; CURSOR_NONE when nothing is there.
int32_t cursor_at(const MOUSERECT* list, PIXPOINT point);

// The tooltip record of the innermost parent containing the point, or null.
const MOUSERECT* tooltip_at(const MOUSERECT* list, PIXPOINT point);

// Formats a tooltip text: "%n!format!" is replaced by printf("%format", argument n),
// "%%" by "%". Only numeric conversions are honoured; anything else is copied.
std::string format_tooltip(std::string_view format, const double* args, std::size_t count);

}  // namespace vkhost
