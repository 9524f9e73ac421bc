// Module linkage of flightinstruments, and its invisible gauge: placed in the
// always-open Systems window, it steps the instruments every frame whether or not
// their own window is open.
#include "flightinstruments/flightinstruments.h"

extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {0, nullptr},
};
}

namespace {
ELEMENT_STATIC_IMAGE system_face = static_image(0xA000, {0, 0});
}  // namespace

GAUGEHDR gauge_Pribory_System = gauge_header("Pribory_System", 1, &root<system_face>, nullptr, fi_gauge_callback);

VK_LINKAGE(module_init_nothing, module_init_nothing, &gauge_Pribory_System, &gauge_KUS_Ind, &gauge_VD_10,
           &gauge_VAR_30, &gauge_ACHS_1, &gauge_KI_13);
