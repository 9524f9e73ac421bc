// Module linkage of extanim.
#include "extanim/extanim.h"

extern "C" {
// Asks for the host's panels table; the zero entry ends the list.
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {0, nullptr},
};
}

// Exports the six gauges declared in extanim.h.
VK_LINKAGE(module_init_nothing, module_init_nothing, &stopper, &rpmind, &strobetumb, &anotumb, &lgtouttumb,
           &lgttumb);
