// Module linkage of cabinsound.
#include "cabinsound/snd.h"

extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},     // always first: the panel services
    {HOST_TABLE_PLATFORM, nullptr},   // sound through the host's platform services
    {HOST_TABLE_SIM_STATE, nullptr},  // status word: which view volumes apply
    {HOST_TABLE_HOOKS, nullptr},      // asked for, not used
    {HOST_TABLE_AIRCRAFT, nullptr},   // asked for, not used
    {HOST_TABLE_UNUSED_10, nullptr},  // asked for, not used
    {HOST_TABLE_VIEWS, nullptr},      // view query: inside or tower view
    {HOST_TABLE_UNUSED_14, nullptr},  // asked for, not used
    {HOST_TABLE_UNUSED_0A, nullptr},  // asked for, not used
    {0, nullptr},
};
}

VK_LINKAGE(cabinsound_init, cabinsound_deinit, &snd);
