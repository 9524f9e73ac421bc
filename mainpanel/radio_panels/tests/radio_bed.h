// Radio panel gauges of this test program on the test bed's host.
//
// Gauges placed here are the ones compiled into this program, placed as an
// in-process module whose ImportTable holds the host's tables, so a test can
// script tokens, click, run frames and read the module variables directly. The
// navigation core is placed only by tests that want it; the others set its
// outputs themselves. Module variables outlive a test: the fixture puts the
// ones these tests touch back to their load-time values first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/host_tables.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace radiobed {

inline void reset_radio_state() {
    navbed::reset_navigation_state();
    dc_power = ac_power = 0;
    kppm_selector = 0;
    kppm_rsbn_sel = 1;
    kppm_kursmp1_sel = kppm_kursmp2_sel = 0;
    kppm_dev_lat = kppm_dev_vert = kppm_set_course = 0.0;
    kppm_fine = 0;
    kppm_course_flag = kppm_glide_flag = 1;
    nav1_rsbn_ok = nav2_rsbn_ok = nav1_kursmp_ok = nav2_kursmp_ok = 0;
    nav1_loc_flag = nav2_signal = nav1_gs_flag = nav2_gs_flag = 0;
    kursmp1_loc_dev = kursmp1_gs_dev = kursmp2_loc_dev = kursmp2_gs_dev = 0.0;
    gik_align_count = gik_fast_align = 0;
    gik_power_sw = 0;
    true_heading = course_heading = 0.0;
}

class RadioBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_radio_state();
        bed = std::make_unique<vkhost::TestBed>();
        vkhost::fill_import_table(ImportTable);
        module.name = "mainpanel-in-process";
        bed->host().window(1);
        bed->open_window(1);
        bed->set_token(sim_tokens::SIM_RATE, 1.0);
    }
    void TearDown() override {
        bed.reset();
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }

    // Places a gauge of this program in a window (made and opened when missing).
    vkhost::GaugeInstance& place(GAUGEHDR& gauge, uint32_t window = 1) {
        vkhost::Host& host = bed->host();
        if (host.find_window(window) == nullptr) {
            host.window(window);
            bed->open_window(window);
        }
        module.gauges.push_back(&gauge);
        const int32_t size = static_cast<int32_t>(gauge.size_x_mm);
        return host.place(*host.find_window(window), module, gauge, "", PIXBOX{0, 0, size, size});
    }

    void run(int frames = 1) { bed->run_frames(frames); }
    bool click(vkhost::GaugeInstance& g, int x, int y) { return bed->click(g, x, y); }
    const ELEMENT_STATE& state(vkhost::GaugeInstance& g, int preorder) { return bed->element(g, preorder)->state; }
    bool hidden(vkhost::GaugeInstance& g, int preorder) {
        return (bed->element(g, preorder)->image_flags & IMAGE_HIDDEN) != 0;
    }
    std::string text(vkhost::GaugeInstance& g, int preorder) {
        return reinterpret_cast<ELEMENT_STRING*>(bed->element(g, preorder))->string;
    }

    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::Module module;
};

}  // namespace radiobed
