// Module linkage of cabinsound.
#include "cabinsound/snd.h"

extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {HOST_TABLE_SIM_STATE, nullptr},
    {HOST_TABLE_VIEWS, nullptr},
    {0, nullptr},
};
}

VK_LINKAGE(cabinsound_init, cabinsound_deinit, &snd);
