// Module linkage: every gauge module exports exactly `Linkage` and `ImportTable`.
//
//   extern "C" {
//   VK_EXPORT IMPORT_ENTRY ImportTable[] = {
//       {HOST_TABLE_PANELS, nullptr},     // always first: the PANELS table
//       {HOST_TABLE_PLATFORM, nullptr},
//       {0, nullptr},
//   };
//   }
//   VK_LINKAGE(module_init_nothing, module_init_nothing, &gauge_a, &gauge_b);
#pragma once

#include <cstddef>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"

template <typename... G>
constexpr GAUGESLINKAGE<sizeof...(G) + 1> make_linkage(void (*init)(), void (*deinit)(), G... gauges) {
    return GAUGESLINKAGE<sizeof...(G) + 1>{
        LINKAGE_HEAD{LINKAGE_MODULE_ID, init, deinit, 0, 0, LINKAGE_LINK_VERSION}, {gauges..., nullptr}};
}

// Module init/deinit of modules that need none.
void module_init_nothing();

#define VK_LINKAGE(init, deinit, ...) \
    extern "C" {                       \
    VK_EXPORT auto Linkage = make_linkage(init, deinit, __VA_ARGS__); \
    }                                  \
    static_assert(true, "")
