// Heap allocations made by this program so far, counted by the replacement of the
// global operator new in allocation_counter.cpp. Every benchmark program links it,
// so "0 allocations per update" is measured the same way everywhere: take the
// count before the timed loop and after it.
#pragma once

#include <cstdint>

namespace vkbench {

uint64_t allocations();

}  // namespace vkbench
