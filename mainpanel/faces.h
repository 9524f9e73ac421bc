// Image flags shared by the element trees of the main panel's gauges.
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"

// Glass overlays, digit drums and many lamps: drawn on the overlay layer, erased
// behind before each redraw.
inline constexpr uint32_t GLASS_FLAGS = IMAGE_OVERLAY_LAYER | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;
// Lamps and luminous pictures: drawn lit, not darkened at night.
inline constexpr uint32_t LIT_FLAGS = IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;
