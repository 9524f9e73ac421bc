// Module linkage of lampbox: the host tables it asks for and its two gauges.
#include "lampbox/lampbox.h"
#include "lampbox/switch_slots.h"

extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_HOOKS, nullptr},
    {HOST_TABLE_AIRCRAFT, nullptr},
    {0, nullptr},
};
}

VK_LINKAGE(switch_slots_init, switch_slots_deinit, &LSL_AZS, &LSL_lamps);
