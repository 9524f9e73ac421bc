// cabinsound: marker-beacon tones and propeller-reverse sounds.
#pragma once

#include "gauge_core/module.h"

extern GAUGEHDR snd;

// Module init: the token records, the device and the nine sounds; deinit
// releases them.
void cabinsound_init();
void cabinsound_deinit();
