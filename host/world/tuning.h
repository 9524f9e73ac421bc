// Radio tuning as the cockpit sends it (BCD words by key event, BCD frequency
// tokens), decoded into what the receivers tune. Every world that runs our
// receivers decodes through here.
#pragma once

#include <cstdint>

#include "host/world/stations.h"

namespace vkhost {

// A navigation receiver's frequency token (BCD16 of MHz x 100 - 10000) as MHz x 100;
// 0 (off) for a value that is no such word.
int32_t nav_frequency(double token);

// An ADF tuning event (ADF_SET, ADF_SET_HIGH, ADF1_SET_BCD32, ADF2_SET_BCD32)
// applied to `tuning`: the receiver it tuned (0 or 1), or -1 when the event is
// no ADF tuning or its word holds a digit that is not decimal.
int apply_adf_tuning(uint32_t event, uint32_t value, RadioTuning& tuning);

}  // namespace vkhost
