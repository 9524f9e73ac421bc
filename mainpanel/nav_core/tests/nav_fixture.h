// Test fixture that drives NAVGAU_System's gauge callback on the in-process host, with
// the panel inputs the navigation core reads put back to their load-time values
// before every test (module globals outlive a single test).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "host/inprocess_host.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace navtest {

using vkhost::InProcessHost;

class NavCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<InProcessHost>(ImportTable);
        host->set_module_path("/nonexistent/vk42/gauges/mainpanel.so");  // no settings file: defaults
        host->set_frame(1000);
        nav1_freq_set = 1050;
        nav2_freq_set = 1390;
        rsbn_channel_set = 1;
        rsbn_manual_bcd = 0x1390;
        dme_source = 0.0;
        gik_fast_align = 0;
        magvar_set = 0.0;
        sound_on = 1;
        azs_pt1000 = 0;
        rsbn_on = 0;
        kursmp_power_sw = 0;
        kursmp1_on = 0;
        kursmp2_on = 0;
        gik_power_sw = 0;
        rsbn_landing = 0;
    }
    void TearDown() override { host.reset(); }

    static void call(int32_t service, uintptr_t extra = 0) {
        gauge_NAVGAU_System.gauge_callback(&gauge_NAVGAU_System, service, extra);
    }
    void install() { call(PANEL_SERVICE_POST_INSTALL, 1); }
    // One host frame: the clock advances, then the pre-update service.
    void update(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->advance_clock();
            call(PANEL_SERVICE_PRE_UPDATE);
        }
    }
    // DC bus through the host's electrical tokens.
    void power(bool on) { host->set(sim_tokens::BATTERY_MASTER, on ? 1 : 0).set(sim_tokens::GENERATORS_ONLINE, 0).set(sim_tokens::BUS_VOLTAGE, on ? 1 : 0); }

    std::unique_ptr<InProcessHost> host;
};

}  // namespace navtest
