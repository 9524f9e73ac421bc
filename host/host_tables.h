// The tables the host writes into a module's ImportTable: PANELS (0x0F), the
// platform services (0x50), hooks (0x01), simulator status (0x02), views (0x03)
// and aircraft internals (0x19); any other id gets an empty table. Every entry
// forwards to the active Host and answers neutrally when there is none.
#pragma once

#include "gauge_core/gauge_decl.h"

namespace vkhost {

// Fills every entry of a null-ended import table.
void fill_import_table(IMPORT_ENTRY* table);

}  // namespace vkhost
