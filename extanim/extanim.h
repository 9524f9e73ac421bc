// extanim: the propeller stop switch, the twin RPM indicator and four exterior
// light switches. The light switches keep no state of their own (except the
// three-position landing/taxi switch): they show the host's light state and send
// the host the key event that changes it.
#pragma once

#include <cstdint>

#include "gauge_core/module.h"
#include "gauge_core/sim_tokens.h"

extern GAUGEHDR stopper;
extern GAUGEHDR rpmind;
extern GAUGEHDR strobetumb;
extern GAUGEHDR anotumb;
extern GAUGEHDR lgtouttumb;
extern GAUGEHDR lgttumb;

// Mouse areas of the switches take presses of both buttons plus the host's
// repeat and release bits; only a fresh press acts (see is_press).
constexpr uint32_t SWITCH_MOUSE_MASK = 0xA02A0000;
bool is_press(uint32_t event_flags);

// ---- token records: one per host token id, bound at the first pre-install of a
// token-reading gauge. The ones the gauges read (the light states) are refreshed
// at the start of each of their pre-updates.
constexpr uint32_t TOKEN_RECORD_COUNT = sim_tokens::TOKEN_ID_LAST;
void bind_tokens_once();
void refresh_tokens();
double token_now(uint32_t id);  // value of the last refresh (0 for ids never refreshed or outside the records)

// Shows or hides an element by the host's hidden bit.
void show_element(ELEMENT_HEADER* element, bool shown);
// The index-th child of an element of a placed gauge (null when there is none).
ELEMENT_HEADER* child_element(ELEMENT_HEADER* parent, int index);
ELEMENT_HEADER* root_element(GAUGEHDR* gauge);
