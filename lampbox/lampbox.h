// lampbox: switch slots and lamps on the 27 V DC bus that mainpanel publishes.
#pragma once

#include "gauge_core/module.h"

extern GAUGEHDR LSL_AZS;
extern GAUGEHDR LSL_lamps;
