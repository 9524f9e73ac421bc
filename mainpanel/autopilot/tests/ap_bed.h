// The autopilot of this test program on the test bed's host.
//
// As for the navigation core's tests, the gauges compiled into this program are
// placed as an in-process module (the built mainpanel.so keeps its state to
// itself), so the tests read and set the module variables directly. The system
// gauge NAVGAU_System runs in the always-open "Systems" window 10 and with it the
// attitude indicator's gyro and the autopilot; A_Pilot and the attitude indicator
// sit in the main panel (window 1), the control panel and KeyboardSkan where a test
// places them.
//
// Module variables outlive a single test: the fixture puts the autopilot, the
// attitude indicator and their inputs back to a known state before anything runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/host_tables.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace apbed {

constexpr uint32_t EVENT_ELEVATOR = sim_events::ELEVATOR_SET;
constexpr uint32_t EVENT_AILERON = sim_events::AILERON_SET;
constexpr uint32_t EVENT_TRIM = sim_events::ELEVATOR_TRIM_SET;
constexpr uint32_t TOKEN_ON_GROUND = sim_tokens::ON_GROUND;
constexpr uint32_t TOKEN_VS = sim_tokens::VERTICAL_SPEED;
constexpr uint32_t TOKEN_PITCH = sim_tokens::PITCH;
constexpr uint32_t TOKEN_BANK = sim_tokens::BANK;
constexpr uint32_t TOKEN_AILERON = sim_tokens::AILERON_POSITION;
constexpr uint32_t TOKEN_ELEVATOR = sim_tokens::ELEVATOR_POSITION;
constexpr uint32_t TOKEN_TRIM = sim_tokens::ELEVATOR_TRIM;
constexpr uint32_t TOKEN_PRESSURE = sim_tokens::STATIC_PRESSURE;
constexpr uint32_t SCAN_Z = 0x2C, SCAN_CTRL = 0x1D, SCAN_LSHIFT = 0x2A, SCAN_RSHIFT = 0x36;
constexpr uint32_t SYSTEMS_WINDOW = 10;
constexpr uint32_t MAIN_WINDOW = 1;

// Points inside the control panel's mouse areas.
struct Point {
    int x, y;
};
constexpr Point PULT_TURN_LEFT{115, 80};
constexpr Point PULT_TURN_RIGHT{170, 80};
constexpr Point PULT_TURN_CENTRE{150, 80};
constexpr Point PULT_LEFT_WHEEL_UP{20, 50};
constexpr Point PULT_LEFT_WHEEL_DOWN{20, 80};
constexpr Point PULT_ENGAGE{260, 160};
constexpr Point PULT_POWER{120, 20};
constexpr Point PULT_PITCH{220, 20};
constexpr Point PULT_TRIM{70, 20};
constexpr Point PULT_SELECTOR_2{170, 5};
constexpr Point PULT_SELECTOR_1{170, 20};
constexpr Point PULT_SELECTOR_0{170, 35};
constexpr Point PULT_ALT_HOLD{20, 160};

inline void reset_autopilot_state() {
    ap_mode = ap_on = ap_roll_on = ap_pitch_on = ap_roll_active = ap_pitch_active = 0;
    ap_heading_on = ap_alt_hold = ap_prepare_req = ap_engage_req = ap_disengage_req = 0;
    ap_prepare_count = ap_sovm_latched = ap_heading_resync = ap_pitch_resync = ap_turn_hold_count = 0;
    ap_turn_released = 1;
    ap_bank_cmd = ap_pitch_ref = ap_heading_ref = ap_heading_src = ap_turn_cmd = ap_alt_ref = 0.0;
    ap_roll_offset = ap_pitch_offset = 0.0;
    ap_bank_rate = ap_pitch_rate = ap_vert_accel = ap_roll_int = ap_pitch_int = ap_heading_int = 0.0;
    ap_elev_filt = ap_joy_pitch_filt = ap_lbu_bank = 0.0;
    ap_power_sw = 0;
    ap_pitch_sw = ap_trim_sw = 1;
    ap_heading_src_gpk = 0;
    ap_sel_pos = 1;
    ap_wheel_anim_l = ap_wheel_anim_r = 0;
    azs_autopilot = 0;
    kbd_ctrl = kbd_lshift = kbd_rshift = 0;
    joy1_present = joy2_present = 0;
    for (int& a : joy_axis) a = 0;
    joy1_buttons = joy2_buttons = 0;
    // attitude indicator: powered, level, following the host exactly
    agd_switch = 1;
    agd_cage_roll = agd_cage_pitch = 0;
    agd_mode = 1;
    agd_roll = agd_pitch = agd_roll_offset = agd_pitch_offset = 0.0;
    agd_roll_dir = agd_pitch_dir = 0;
    agd_drift = 0.0;
    agd_pitch_adjust = 0.0;
    // inputs
    ruchn_upr_gau = 0;
    kren_kanal = 1;
    tang_kanal = 2;
    ap_razv_kanal = 0;
    kn1_vkl = kn1_vys = kn1_vykl = kn1_tang_up = kn1_tang_dn = kn1_kurs = kn1_sovm = 0;
    kn2_vkl = kn2_vys = kn2_vykl = kn2_tang_up = kn2_tang_dn = kn2_kurs = kn2_sovm = 0;
    ap_el_ogr = 100.0;
    ap28_tang_skor = 0.5;
    ap28_tang_skor_joy = 0.05;
    gpk_heading = gpk_course_set = 0.0;
    gpk_switch = 0;  // the tests set gpk_heading themselves; a running gyro would overwrite it
    nas_lbu = 0.0;
    nas_lbu_on = 0;
    nas_map_angle = 0.0;
    diss_vx = diss_vz = 0.0;
    azs_pt1000 = 1;
}

class ApBedTest : public ::testing::Test {
public:
    void SetUp() override {
        bed = std::make_unique<vkhost::TestBed>();
        vkhost::fill_import_table(ImportTable);
        module.name = "mainpanel-in-process";
        module.gauges = {&gauge_NAVGAU_System, &gauge_A_Pilot, &gauge_AP_Pult_X, &gauge_KeyboardSkan,
                         &gauge_ATT_AGD_1, &gauge_AP_YoySet, &gauge_AP_YoyKeySet};
        vkhost::Host& host = bed->host();
        host.window(SYSTEMS_WINDOW);
        host.window(MAIN_WINDOW);
        bed->open_window(SYSTEMS_WINDOW);
        bed->open_window(MAIN_WINDOW);
        bed->set_token(sim_tokens::SIM_RATE, 1.0);  // simulation rate 1
        bed->set_token(TOKEN_PRESSURE, 16212.0 * 0.9);
        clock_base += 1e6;  // the core's paused check must see the host's counter move
        bed->set_token(sim_tokens::HOST_COUNTER, clock_base);
        nav = &place(gauge_NAVGAU_System, SYSTEMS_WINDOW);
        // after the core's install, which loads the settings defaults, and after the
        // first update, which seeds the attitude indicator once per module load
        reset_autopilot_state();
        run(1);
        reset_autopilot_state();
    }
    void TearDown() override {
        bed.reset();
        // switches other tests of this program expect at their load-time values
        reset_autopilot_state();
        azs_pt1000 = agd_switch = azs_autopilot = 0;
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }

    vkhost::GaugeInstance& place(GAUGEHDR& gauge, uint32_t window = MAIN_WINDOW) {
        vkhost::Host& host = bed->host();
        return host.place(*host.find_window(window), module, gauge, "");
    }
    vkhost::GaugeInstance& pult() {
        if (pult_ == nullptr) pult_ = &place(gauge_AP_Pult_X);
        return *pult_;
    }
    bool click(vkhost::GaugeInstance& g, Point p) { return bed->click(g, p.x, p.y); }
    void run(int frames) { bed->run_frames(frames); }
    void power(bool on) { bed->set_token(sim_tokens::BATTERY_MASTER, on ? 1 : 0).set_token(sim_tokens::GENERATORS_ONLINE, 0).set_token(sim_tokens::BUS_VOLTAGE, on ? 1 : 0); }

    // Power, breaker and the power switch, then the countdown to ready.
    void make_ready() {
        power(true);
        azs_autopilot = 1;
        run(1);
        ASSERT_TRUE(click(pult(), PULT_POWER));
        run(48);
        ASSERT_EQ(ap_mode, 1);
        level_attitude_indicator();
    }
    // The gyro's power-on caging leaves a fraction of a degree; tests that look at
    // exact commands start from a display that follows the host exactly.
    void level_attitude_indicator() {
        agd_cage_roll = agd_cage_pitch = 0;
        agd_mode = 1;
        agd_roll_offset = agd_pitch_offset = 0.0;
        agd_roll_dir = agd_pitch_dir = 0;
    }
    void engage() {
        make_ready();
        ASSERT_TRUE(click(pult(), PULT_ENGAGE));
        run(1);
        ASSERT_EQ(ap_mode, 2);
    }

    // Values of the logged events with this id, in order (as signed axis values).
    std::vector<int32_t> events(uint32_t id) const {
        std::vector<int32_t> out;
        for (const vkhost::KeyEventRecord& k : bed->key_events_with_id(id)) out.push_back(static_cast<int32_t>(k.value));
        return out;
    }
    int32_t last_event(uint32_t id) const {
        const std::vector<int32_t> e = events(id);
        return e.empty() ? INT32_MIN : e.back();
    }

    static inline double clock_base = 0.0;
    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::Module module;
    vkhost::GaugeInstance* nav = nullptr;
    vkhost::GaugeInstance* pult_ = nullptr;
};

}  // namespace apbed
