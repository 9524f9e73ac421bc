// Shared state owned by the autopilot and crew-control gauges of the main panel.
// Each variable is declared and described here once and defined in the file named
// beside it. Flags are ints holding 0 or 1; angles are degrees; control-axis values
// use the host's +-16384 scale. Values start at the initial value given and persist
// from module load to unload.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mainpanel/autopilot/route_file.h"

// ---------------------------------------------------------------- autopilot switches (ap_switches.cpp)

// Autopilot breaker (gauge AZS_Autopilot), initial 0. The autopilot works only while
// dc_power x azs_autopilot is 1.
extern int azs_autopilot;

// ---------------------------------------------------------------- cockpit warning sounds (gau_sound.cpp)

// Cockpit sound switch (gauge GauSound_key), initial 1. Warnings sound only while it
// is 1; at install the navigation core mutes the host's own cockpit sounds when it is 0.
extern int sound_on;

// ---------------------------------------------------------------- autopilot core (a_pilot.cpp)

// Mode: 0 off, 1 ready, 2 engaged; initial 0.
extern int ap_mode;
// The autopilot's channels are working (1 while engaged); initial 0. The navigation
// core switches track following (nas_lbu_on) off while it is 0.
extern int ap_on;
// Roll / pitch channel enabled: both set at engagement, both cleared at
// disengagement; initial 0.
extern int ap_roll_on;
extern int ap_pitch_on;
// Channel really flying, derived each update: ap_on x channel enabled x dc_power x
// azs_autopilot; initial 0.
extern int ap_roll_active;
extern int ap_pitch_active;
// Heading stabilisation working; initial 0. Its rise recaptures the heading reference.
extern int ap_heading_on;
// Altitude hold; initial 0.
extern int ap_alt_hold;
// One-shot requests (control panel, joystick buttons, disconnect key): start the
// ready countdown, engage, switch off. Initial 0.
extern int ap_prepare_req;
extern int ap_engage_req;
extern int ap_disengage_req;
// Ready countdown in updates; initial 0.
extern int ap_prepare_count;
// The joystick's alignment button dropped the autopilot to ready; its release
// re-engages. Initial 0.
extern int ap_sovm_latched;
// Requests to recapture the heading / pitch reference from the current values; initial 0.
extern int ap_heading_resync;
extern int ap_pitch_resync;
// Updates for which heading hold stays suspended after a turn or while track
// following; initial 0.
extern int ap_turn_hold_count;
// The turn handle has come back to zero since the last turn; initial 1.
extern int ap_turn_released;

// References and commands, degrees unless stated; initial 0.
extern double ap_bank_cmd;      // commanded bank, +-25
extern double ap_pitch_ref;     // pitch to hold, +-20
extern double ap_heading_ref;   // heading to hold, 0..360
extern double ap_heading_src;   // heading the autopilot flies on: gpk_heading or course_heading
extern double ap_turn_cmd;      // turn handle, +-25 from the panel, +-30 from the joystick
extern double ap_alt_ref;       // altitude to hold, metres
extern double ap_roll_offset;   // aileron trim captured at engagement and disengagement, axis units; washes out to (12, 37]
extern double ap_pitch_offset;  // elevator counterpart of ap_roll_offset

// Measured each update; initial 0.
extern int ap_on_ground;          // on the ground (host token 60 truncated)
extern double ap_elev_pos;        // elevator position, axis units (token 317)
extern double ap_ail_pos;         // aileron position, axis units (token 313)
extern double ap_vs;              // vertical speed, m/s
extern double ap_baro_alt;        // barometric altitude, metres; kept when the pressure reading is unusable
extern double ap_bank_deg;        // host bank (token 79), -180..180
extern double ap_pitch_deg;       // host pitch (token 77)
extern double agd_bank_wrapped;   // bank shown by the attitude indicator (agd_roll_published), -180..180
extern double ap_pitch_agd;       // pitch shown by the attitude indicator (agd_pitch_published)
extern double ap_trim_pos;        // elevator trim, axis units (token 318)

// Rates and integrators; initial 0.
extern double ap_bank_rate;       // bank rate x 2.5 per second, +-150
extern double ap_pitch_rate;      // pitch rate x 25 per second, +-50
extern double ap_vert_accel;      // vertical acceleration x 100 per second, +-50
extern double ap_roll_int;        // roll channel integrator, +-10
extern double ap_pitch_int;       // pitch channel integrator, +-8000
extern double ap_heading_int;     // heading hold integrator, +-5
extern double ap_elev_filt;       // slow filter of the elevator position for the automatic trim
extern double ap_joy_pitch_filt;  // slow filter of the joystick pitch for the automatic trim
extern double ap_lbu_bank;        // bank demanded by track following, +-20

// Joysticks, polled by the autopilot each update. Initial: absent, axes 0, buttons released.
extern int joy1_present;
extern int joy2_present;
// Raw axis positions 0..65535; axis number n (1..8: joystick 1 X, Y, Z, R, then
// joystick 2 X, Y, Z, R) is joy_axis[n - 1].
extern int joy_axis[8];
extern int joy1_buttons;  // button word of joystick 1, 16 bits
extern int joy2_buttons;  // button word of joystick 2, 16 bits
// Assigned axes centred to +-16384 in the host's control sense: joy_roll and
// joy_turn positive with the stick to the right, joy_pitch positive with the stick
// forward (nose down). 0 when unassigned, out of range or the axis is absent.
extern double joy_roll;
extern double joy_pitch;
extern double joy_turn;
// Assigned functions held this update (settings kn1_* / kn2_*).
extern int btn_vkl;      // engage
extern int btn_vykl;     // drop to ready
extern int btn_tang_up;  // pitch reference up
extern int btn_tang_dn;  // pitch reference down
extern int btn_vys;      // altitude hold
extern int btn_sovm;     // alignment: press drops to ready, release re-engages
extern int btn_kurs;     // turn handle from the joystick's turn axis
// Per-button lamps of the assignment panel: button n of joystick 1 / 2 is
// joy1_btn[n - 1] / joy2_btn[n - 1].
extern int joy1_btn[16];
extern int joy2_btn[16];

// ---------------------------------------------------------------- autopilot control panel (ap_pult.cpp)

// Power switch, initial 0; switching it on starts the ready countdown.
extern int ap_power_sw;
// Pitch channel switch, initial 1.
extern int ap_pitch_sw;
// Automatic trim switch, initial 1.
extern int ap_trim_sw;
// Heading source: 1 = gpk_heading, 0 = course_heading; initial 0.
extern int ap_heading_src_gpk;
// Course selector 0, 1 or 2, initial 1: 0 holds the GPK-52 set course, 1 the
// course-system heading, 2 the GPK-52 heading.
extern int8_t ap_sel_pos;
// Pitch-wheel animation of the left and right wheel: +12 or -12 after a step,
// moved one step toward 0 every update; initial 0.
extern int8_t ap_wheel_anim_l;
extern int8_t ap_wheel_anim_r;

// ---------------------------------------------------------------- disconnect key (keyboard_skan.cpp)

// Modifier keys held, tracked by the keyboard hook; initial 0.
extern int kbd_ctrl;
extern int kbd_lshift;
extern int kbd_rshift;
// Handle of the installed keyboard hook, 0 when none; initial 0.
extern uintptr_t kbd_hook;

// ---------------------------------------------------------------- joystick assignment panels (ap_yoy_set.cpp)

// Load / save requests of AP_YoySet (section "joy_kanal") and AP_YoyKeySet
// (section "joy_key"), served by their next update; initial 0.
extern int yoy_load_req;
extern int yoy_save_req;
extern int yoykey_load_req;
extern int yoykey_save_req;

// ---------------------------------------------------------------- VHF radios (com_radio.cpp)

// One VHF communication radio; instance 0 and 1 by the placement's parameters.
// Seeded (off, 122.800 MHz) at the first install of its instance in the module's
// life; the navigation core's update runs its once-a-second exchange with the host.
struct ComRadio {
    int on = 0;                  // switched on; also set by the intercom selector
    uint32_t freq_khz = 118000;  // selected frequency, 118000..136975 kHz
    int pending = 0;             // a frequency waits to be sent to the host
    int16_t pending_delay = 0;   // acting ticks to wait before sending
};
extern ComRadio com_radio[2];

// ---------------------------------------------------------------- intercom selector (spu_pult.cpp)

// Selector position 0..5: 0 second COM radio, 1 no selection, 2 first COM radio,
// 3 RSBN, 4 first navigation channel, 5 second navigation channel; 1 after the
// first connect.
extern int8_t spu_sel;
// The selector was stepped and the step is still to be applied; initial 0.
extern int spu_moved;
// Acting updates to wait before a stepped selector is applied (2 after a step); initial 0.
extern int16_t spu_settle;
// The panel's circular-call and radio/intercom switches; pictures only; 1 after the first connect.
extern int8_t spu_sw_left;
extern int8_t spu_sw_right;
// Host transmit selection last seen: 0 first COM radio, 1 second, -1 none yet.
extern int16_t spu_com_seen;

// ---------------------------------------------------------------- route loader (auto_navigator.cpp)

// Longest route file path kept (folder and name); longer ones are not selected.
constexpr std::size_t ROUTE_PATH_MAX = 4096;
// Folder path with the current route file's name; empty while no file is selected.
extern char route_path[ROUTE_PATH_MAX];
// Where the file name starts in route_path.
extern int route_name_pos;
// 0-based position of the current file among the folder's route files in name order.
extern int route_file_index;
// 1-based line number of the current leg; initial 1.
extern int route_leg_no;
// The current leg as read (not necessarily applied).
extern RouteLeg route_leg;
// S of the NAS-1 at which the next leg is loaded, metres.
extern double route_switch_dist;
// Automatic leg advance on; initial 0.
extern int route_auto;
// The automatic advance found no further leg; cleared by any change of leg or file.
extern int route_at_end;
// The file name is shown instead of the leg's point name, for route_name_timer updates.
extern int route_file_shown;
extern int route_name_timer;
