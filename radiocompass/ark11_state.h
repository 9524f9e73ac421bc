// State shared by the gauges of the radio compass module.
//
// Owner: the logic gauge Two_ADF_Logic (two_adf_logic.cpp) runs both receivers
// on every update, loads and saves their channel memories and publishes the
// pointers by name:
//   ARK11_STR1_POS  receiver 1 needle_deg (f64, degrees)
//   ARK11_STR2_POS  receiver 2 needle_deg
// The control panels (ark11_pult.cpp) change the records only through the crew
// operations of ark11_receiver.h; the indicator (two_adf_ind.cpp) only reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/sim_tokens.h"
#include "radiocompass/ark11_receiver.h"

// Receiver 1 and receiver 2.
extern Ark11Receiver ark11_receivers[2];

// Host ADF radio frequency events ("set ADF n frequency completely").
constexpr uint32_t ARK11_KEY_ADF1_SET = sim_events::ADF1_SET_BCD32;
constexpr uint32_t ARK11_KEY_ADF2_SET = sim_events::ADF2_SET_BCD32;

// Full path of one of the module's files ("ark11.dat", "ark11.cfg"): they sit in
// the simulator's gauges folder, found from the host program's folder, or from
// this module's own file when the host does not name its program. Empty when
// neither is known.
void ark11_file_path(const char* file_name, char* out, std::size_t size);

// Back to the state of a fresh load (tests that drive the module directly).
void ark11_reset_module_state();

extern GAUGEHDR gauge_two_adf_logic;
extern GAUGEHDR gauge_two_adf_ind;
extern GAUGEHDR gauge_ark11_1_pult;
extern GAUGEHDR gauge_ark11_2_pult;
