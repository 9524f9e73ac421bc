// The gauge of the module, for code that drives it without a host (tests).
#pragma once

#include "gauge_core/gauge_decl.h"

class RsbnLogic;

extern GAUGEHDR gauge_rsbn_logic;

// The RSBN set of the module; null while the gauge's window is disconnected.
RsbnLogic* rsbn_logic_instance();
