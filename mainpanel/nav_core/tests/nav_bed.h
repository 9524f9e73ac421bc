// NAVGAU_System of this test program on the test bed's host.
//
// The built mainpanel.so keeps its navigation state to itself (hidden symbols,
// -Bsymbolic), so tests that look at NAS-1, RSBN and radio-compass variables
// place the gauge compiled into this program instead: its ImportTable is filled
// with the host's tables and its gauge header placed in window 1 as an
// in-process module. The host then drives it exactly as it drives a loaded
// module (clock tokens, install and update services, scenarios, key-event log
// with the world model's effects), and the test reads the module variables
// directly.
//
// Module variables outlive a single test; the fixture puts the state of the
// NAS-1, RSBN and radio-compass computers and the panel inputs they read back to
// their load-time values before the gauge is installed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/host_tables.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace navbed {

constexpr double FPS_PER_KMH = 1.0 / 1.09728;       // token 551/552 feet per second for 1 km/h
constexpr double UNITS_PER_DEGREE = 65536.0 / 360;  // 16-bit angles of tokens 28 and 57
constexpr double METRES_PER_NM = 1852.0;

inline void reset_navigation_state() {
    // NAS-1
    diss_vx = diss_vz = diss_ground_speed = diss_drift = 0.0;
    nas_speed_x100 = 0;
    diss_valid = 0;
    nas_s = nas_z = nas_s2 = nas_z2 = nas_lbu = 0.0;
    nas_on = 0;
    nas_map_angle = 0.0;
    nas_lbu_on = 0;
    // RSBN computer
    rsbn_azimuth = rsbn_range = 0.0;
    rsbn_az_drum0 = rsbn_az_drum1 = rsbn_az_drum2 = rsbn_az_drum3 = 0;
    rsbn_range_drum0 = rsbn_range_drum1 = rsbn_range_drum2 = rsbn_range_drum3 = 0;
    rsbn_az_valid = rsbn_range_valid = rsbn_steer_on = rsbn_landing = 0;
    rsbn_dev_lat = rsbn_dev_vert = 0.0;
    rsbn_track_lamp = rsbn_range_lamp = 0;
    rsbn_mode = 0;
    rsbn_sign = 1;
    rsbn_channel_ok = 1;
    rsbn_azimuth_x1000 = rsbn_range_int = 0;
    rsbn_bearing = rsbn_declination = rsbn_distance = rsbn_forward_speed = 0.0;
    rsbn_az_follower = StepFollower{};
    rsbn_az_step = 0.0;
    rsbn_range_follower = StepFollower{};
    rsbn_track = rsbn_point_azimuth = rsbn_point_range = 0.0;
    // dual radio compass
    adf1_live = adf2_live = 0;
    adf1_bearing = adf2_bearing = adf1_signal = adf2_signal = 0.0;
    adf_active = 0;
    adf_lock[0] = adf_lock[1] = 0;
    adf_needle[0] = adf_needle[1] = 0.0;
    adf_counter = adf_captured = 0;
    host_heading_prev = adf_noise1 = adf_noise2 = 0.0;
    adf_track[0] = adf_track[1] = AdfTrack{};
    // what the three read from other parts of the core
    sim_running = 1;
    rsbn_channel = 0;
    nav2_rsbn_ok = nav2_signal = 0;
    // panel inputs, at their load-time values; the autopilot off
    ap_on = 0;
    ap_mode = 0;
    ap_roll_on = ap_pitch_on = 0;
    ap_power_sw = 0;
    azs_autopilot = 0;
    gpk_heading = 0.0;
    rsbn_on = 0;
    rsbn_power_sw = 0;
    kursmp1_on = kursmp2_on = kursmp_power_sw = 0;
    rsbn_channel_set = 1;
    rsbn_mode_set = 0;
    rsbn_set_track = rsbn_set_arc_range = rsbn_set_pt_track = rsbn_set_pt_azimuth = rsbn_set_pt_range = 0;
    kppm_rsbn_sel = 1;
    adf1_power = adf2_power = 0;
    adf1_freq = 0x4140;  // the panels' initial sets: 414.0 and 364.0 kHz
    adf2_freq = 0x3640;
    adf1_key_alt = adf2_key_alt = 0;
    azs_pt1000 = 0;
}

class NavBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_navigation_state();
        bed = std::make_unique<vkhost::TestBed>();
        vkhost::fill_import_table(ImportTable);
        module.name = "mainpanel-in-process";
        module.gauges = {&gauge_NAVGAU_System};
        vkhost::Host& host = bed->host();
        host.window(1);
        bed->open_window(1);
        nav = &host.place(*host.find_window(1), module, gauge_NAVGAU_System, "");
        system_m = 1;              // the settings' default receiver rule
        bed->set_token(sim_tokens::SIM_RATE, 1.0);  // simulation rate 1
        // The core remembers the host's time counter between its checks; a fresh
        // host counting from 0 again would repeat the previous test's values and
        // look paused. Every test's counter starts far from the others'.
        clock_base += 1e6;
        bed->set_token(sim_tokens::HOST_COUNTER, clock_base);
    }
    void TearDown() override {
        bed.reset();
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }

    void run(int frames) { bed->run_frames(frames); }
    void power(bool on) { bed->set_token(sim_tokens::BATTERY_MASTER, on ? 1 : 0).set_token(sim_tokens::GENERATORS_ONLINE, 0).set_token(sim_tokens::BUS_VOLTAGE, on ? 1 : 0); }
    // Ground velocity along and across the aircraft axis in km/h.
    void ground_velocity(double along_kmh, double across_kmh) {
        bed->set_token(sim_tokens::GROUND_SPEED_ALONG, along_kmh * FPS_PER_KMH).set_token(sim_tokens::GROUND_SPEED_ACROSS, across_kmh * FPS_PER_KMH);
    }
    // Receiver 2 as the host reports a beacon: bearing in degrees, distance in metres.
    void beacon(double bearing_deg, double distance_m) {
        bed->set_token(sim_tokens::NAV2_RADIAL, bearing_deg * UNITS_PER_DEGREE).set_token(sim_tokens::NAV2_DME, distance_m / METRES_PER_NM);
    }

    static inline double clock_base = 0.0;
    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::Module module;
    vkhost::GaugeInstance* nav = nullptr;
};

}  // namespace navbed
