// Load-time values of panel inputs whose owning gauges are not written yet (see
// panel_inputs_pending.h and the subsystem state headers). The definitions are
// weak: the owning gauge's own definition replaces each of them at link time as
// soon as it exists, so the owners can add theirs before this file is trimmed.
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/nav_core/panel_inputs_pending.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

// declared here, owned by the radio navigation panels
[[gnu::weak]] int nav1_freq_set = 1050;
[[gnu::weak]] int nav2_freq_set = 1390;
[[gnu::weak]] int rsbn_channel_set = 1;
[[gnu::weak]] int rsbn_manual_bcd = 0x1390;
[[gnu::weak]] double dme_source = 0.0;
[[gnu::weak]] int gik_fast_align = 0;
[[gnu::weak]] double magvar_set = 0.0;

// declared by their owners, not defined there yet
[[gnu::weak]] int sound_on = 1;
[[gnu::weak]] int rsbn_on = 0;
[[gnu::weak]] int kursmp_power_sw = 0;
[[gnu::weak]] int kursmp1_on = 0;
[[gnu::weak]] int kursmp2_on = 0;
[[gnu::weak]] int gik_power_sw = 0;
