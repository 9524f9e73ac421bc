// The radiocompass gauge module: two ARK-11 radio compasses with ten-channel
// memories, their control panels and a two-pointer indicator.
#include "gauge_core/module.h"
#include "radiocompass/ark11_state.h"

// The panel services, and the platform for the folder of the channel files.
extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {0, nullptr},
};
}

VK_LINKAGE(module_init_nothing, module_init_nothing, &gauge_two_adf_logic, &gauge_two_adf_ind,
           &gauge_ark11_1_pult, &gauge_ark11_2_pult);
