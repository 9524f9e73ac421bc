// NAVGAU_System and its two small gauges on the test bed's host.
//
// Two ways in: the built mainpanel.so, whose state is hidden and seen only
// through what it sends the host (key events, window changes); and the gauges
// compiled into this program, placed as an in-process module whose ImportTable
// holds the host's tables, so a test can script the host's tokens and clock and
// read the navigation variables directly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/host_tables.h"
#include "host/sim_state.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

namespace {

namespace T = sim_tokens;

constexpr uint32_t TUNE_NAV1 = sim_events::NAV1_SET;
constexpr uint32_t TUNE_NAV2 = sim_events::NAV2_SET;
constexpr uint32_t COCKPIT_SOUND = sim_events::COCKPIT_SOUND_MUTE;

// ---------------------------------------------------------------- the built module

TEST(NavgauModule, InstallSendsTheCockpitSoundEventOncePerInstall) {
    vkhost::TestBed bed;
    bed.place("mainpanel", "NAVGAU_System");
    bed.run_frames(2);
    auto events = bed.key_events_with_id(COCKPIT_SOUND);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 0u);  // the sound switch starts on: the host keeps its sounds
    bed.close_window(1);
    bed.open_window(1);  // reopening installs again
    bed.run_frames(2);
    EXPECT_EQ(bed.key_events_with_id(COCKPIT_SOUND).size(), 2u);
}

TEST(NavgauModule, KursMpReceiversAreTunedEveryPoweredUpdate) {
    vkhost::TestBed bed;
    bed.place("mainpanel", "NAVGAU_System");
    auto& breaker = bed.place("mainpanel", "AZS_KURS_MP");
    bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1);
    bed.run_frames(5);
    EXPECT_TRUE(bed.key_events_with_id(TUNE_NAV1).empty());  // breaker off
    ASSERT_TRUE(bed.click(breaker, 8, 17));
    bed.clear_key_events();
    bed.run_frames(10);
    const auto nav1 = bed.key_events_with_id(TUNE_NAV1);
    const auto nav2 = bed.key_events_with_id(TUNE_NAV2);
    ASSERT_EQ(nav1.size(), 10u);
    ASSERT_EQ(nav2.size(), 10u);
    for (const auto& e : nav1) EXPECT_EQ(e.value, 0x1050u);  // 110.50 MHz, the panel's initial frequency
    for (const auto& e : nav2) EXPECT_EQ(e.value, 0x1390u);
    // the DC bus goes: no more tuning
    bed.set_token(T::BUS_VOLTAGE, 0);
    bed.run_frames(1);
    bed.clear_key_events();
    bed.run_frames(10);
    EXPECT_TRUE(bed.key_events_with_id(TUNE_NAV1).empty());
    EXPECT_TRUE(bed.key_events_with_id(TUNE_NAV2).empty());
}

TEST(NavgauModule, RsbnChannelTableComesFromTheSettingsFile) {
    vkhost::TempSimRoot root;
    root.write_file("panel/qmx_navgau.cfg", "[kanal_fr]\nkanal_1=117.30 MHz\n");
    vkhost::TestBedOptions options;
    options.sim_root = root.path();
    vkhost::TestBed bed(options);
    bed.place("mainpanel", "NAVGAU_System");
    auto& breaker = bed.place("mainpanel", "AZS_RSBN");
    bed.set_token(T::BATTERY_MASTER, 1).set_token(T::BUS_VOLTAGE, 1);
    ASSERT_TRUE(bed.click(breaker, 8, 17));  // the RSBN takes receiver 2 on channel 1
    bed.run_frames(3);
    bed.clear_key_events();
    bed.run_frames(5);
    const auto nav2 = bed.key_events_with_id(TUNE_NAV2);
    ASSERT_EQ(nav2.size(), 5u);
    for (const auto& e : nav2) EXPECT_EQ(e.value, 0x1730u);
}

TEST(NavgauModule, Panel75ToggleTogglesWindow75) {
    vkhost::TestBed bed;
    auto& toggle = bed.place("mainpanel", "Panel_75_Toggle");
    bed.host().window(75);
    ASSERT_FALSE(bed.window_open(75));
    EXPECT_EQ(bed.cursor_at(toggle, 30, 30), CURSOR_HAND);
    EXPECT_TRUE(bed.click(toggle, 30, 30));
    bed.run_frames(1);
    EXPECT_TRUE(bed.window_open(75));
    EXPECT_TRUE(bed.click(toggle, 59, 59));
    bed.run_frames(1);
    EXPECT_FALSE(bed.window_open(75));
    EXPECT_FALSE(bed.click(toggle, 30, 30, MOUSE_RIGHTSINGLE));  // left button only
    bed.run_frames(1);
    EXPECT_FALSE(bed.window_open(75));
}

TEST(NavgauModule, NasCounterResetTakesLeftClicksInsideItsArea) {
    vkhost::TestBed bed;
    auto& reset = bed.place("mainpanel", "NAS_Counter_Reset");
    EXPECT_EQ(bed.cursor_at(reset, 35, 25), CURSOR_HAND);
    EXPECT_TRUE(bed.click(reset, 35, 25));
    EXPECT_TRUE(bed.click(reset, 69, 49));
    EXPECT_FALSE(bed.click(reset, 35, 55));  // below the 70 x 50 area
    EXPECT_FALSE(bed.click(reset, 35, 25, MOUSE_RIGHTSINGLE));
}

// ---------------------------------------------------------------- in-process

class NavgauInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        sound_on = 1;
        azs_pt1000 = 0;
        kursmp_power_sw = kursmp1_on = kursmp2_on = rsbn_on = gik_power_sw = gik_fast_align = 0;
        nav1_freq_set = 1050;
        nav2_freq_set = 1390;
        bed = std::make_unique<vkhost::TestBed>();
        vkhost::fill_import_table(ImportTable);
        module.name = "mainpanel-in-process";
        module.gauges = {&gauge_NAVGAU_System, &gauge_NAS_Counter_Reset};
        vkhost::Host& host = bed->host();
        host.window(1);
        bed->open_window(1);
        nav = &host.place(*host.find_window(1), module, gauge_NAVGAU_System, "");
        bed->set_token(T::SIM_RATE, 1.0);
    }
    void TearDown() override {
        bed.reset();
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }
    void power(bool on) { bed->set_token(T::BATTERY_MASTER, on ? 1 : 0).set_token(T::GENERATORS_ONLINE, 0).set_token(T::BUS_VOLTAGE, on ? 1 : 0); }

    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::Module module;
    vkhost::GaugeInstance* nav = nullptr;
};

TEST_F(NavgauInProcess, PowerFlagsFollowTheScriptedBus) {
    azs_pt1000 = 1;
    bed->run_frames(3);
    EXPECT_EQ(dc_power, 0);
    EXPECT_EQ(ac_power, 0);
    power(true);
    bed->run_frames(1);
    EXPECT_EQ(dc_power, 1);
    EXPECT_EQ(dc_power_2, 1);
    EXPECT_EQ(ac_power, 0);  // one update behind the DC bus
    bed->run_frames(1);
    EXPECT_EQ(ac_power, 1);
    bed->set_token(T::GENERATORS_ONLINE, 1).set_token(T::BATTERY_MASTER, -1);  // the sum of the two bus tokens counts
    bed->run_frames(1);
    EXPECT_EQ(dc_power, 0);
    bed->set_token(T::GENERATORS_ONLINE, 2);
    bed->run_frames(1);
    EXPECT_EQ(dc_power, 1);
    bed->set_token(T::BUS_VOLTAGE, 0);
    bed->run_frames(1);
    EXPECT_EQ(dc_power, 0);
    EXPECT_EQ(ac_power, 1);
    bed->run_frames(1);
    EXPECT_EQ(ac_power, 0);
}

TEST_F(NavgauInProcess, TuningKeyEventsReachTheHostsReceivers) {
    power(true);
    kursmp1_on = 1;
    nav1_freq_set = 1115;
    bed->run_frames(3);
    bed->clear_key_events();
    bed->run_frames(4);
    const auto nav1 = bed->key_events_with_id(TUNE_NAV1);
    ASSERT_EQ(nav1.size(), 4u);
    EXPECT_EQ(nav1.back().value, 0x1115u);
}

TEST_F(NavgauInProcess, SimRunningFollowsThePause) {
    bed->run_frames(60);
    EXPECT_EQ(sim_running, 1);
    bed->set_paused(true);
    int frames = 0;
    while (sim_running == 1 && frames < 100) bed->run_frames(1), ++frames;
    EXPECT_LE(frames, 40);  // within two 20-tick windows
    bed->run_frames(200);
    EXPECT_EQ(sim_running, 0);
    bed->set_paused(false);
    frames = 0;
    while (sim_running == 0 && frames < 100) bed->run_frames(1), ++frames;
    EXPECT_LE(frames, 20);
    for (int i = 0; i < 200; ++i) {
        bed->run_frames(1);
        ASSERT_EQ(sim_running, 1);
    }
}

TEST_F(NavgauInProcess, AirspeedAndTurnErrorFromTheHostsFlightState) {
    bed->set_token(T::AIRSPEED, 200).set_token(T::BANK, 350).set_token(T::TURN_RATE, 0).set_token(T::GROUND_SPEED_ALONG, 300);
    bed->run_frames(1);
    EXPECT_DOUBLE_EQ(airspeed_kmh, 370.4);
    EXPECT_NEAR(agd_turn_error, -10.0, 1e-9);  // 10 degrees of left bank, no turn
    for (double bank = 0; bank < 360; bank += 5) {
        bed->set_token(T::BANK, bank).set_token(T::TURN_RATE, bank < 180 ? 400 : -400);
        bed->run_frames(1);
        EXPECT_LE(std::fabs(agd_turn_error), 80.0) << bank;
    }
}

TEST_F(NavgauInProcess, ErectionCutsOutAfter17StepsOfSustainedTurn) {
    bed->set_token(T::TURN_RATE, 0);
    bed->run_frames(7 * 25);
    ASSERT_EQ(agd_erect_cutout, 0);
    bed->set_token(T::TURN_RATE, -26);  // 676 > 655, either direction
    int frames = 0;
    while (agd_erect_cutout == 0 && frames < 300) bed->run_frames(1), ++frames;
    EXPECT_GT(frames, 16 * 7);
    EXPECT_LE(frames, 17 * 7);
    bed->set_token(T::TURN_RATE, 5);
    frames = 0;
    while (agd_erect_cutout == 1 && frames < 300) bed->run_frames(1), ++frames;
    EXPECT_LE(frames, 7);  // back to 16 at the next step
}

TEST_F(NavgauInProcess, CourseSystemSlavesFiveDegreesAMinute) {
    // Gyro 20 degrees right of the magnetic heading, at the compensated latitude,
    // without random drift: 0.5 degree per 6 seconds of simulated time.
    bed->set_token(T::LATITUDE, 55.0 / 8.998425275576774e-6).set_token(T::HEADING, 90).set_token(T::MAGNETIC_HEADING, 90);
    power(true);
    azs_pt1000 = 1;
    gik_power_sw = 1;
    bed->run_seconds(12);  // the 6-second pacing settles on the host's clock
    // start half-way between two steps, so that runs of whole minutes (to within a
    // frame) hold a fixed number of 6-second steps
    while (static_cast<int>(bed->token(vkhost::TOKEN_CLOCK_SECOND)) % 6 != 3) bed->run_frames(1);
    gyro1_drift = 0.0;
    gyro_convergence = 0.0;
    gyro1_offset = 20.0;
    bed->run_frames(1);
    ASSERT_NEAR(gik_error, 20.0, 1e-9);
    bed->run_seconds(60);
    EXPECT_NEAR(gik_error, 15.0, 1e-9);
    bed->run_seconds(120);
    EXPECT_NEAR(gik_error, 5.0, 1e-9);
    // paused, the clock seconds stand still and so does the slaving
    bed->set_paused(true);
    bed->run_seconds(60);
    EXPECT_NEAR(gik_error, 5.0, 1e-9);
    bed->set_paused(false);
    bed->run_seconds(120);
    EXPECT_LE(std::fabs(gik_error), 0.15 + 1e-9);  // 1.5 degrees a minute near agreement, then hunting
    EXPECT_NEAR(course_heading, 90.0, 0.15 + 1e-9);
}

TEST_F(NavgauInProcess, NasCounterResetClickZeroesTheCounters) {
    auto& reset = bed->host().place(*bed->host().find_window(1), module, gauge_NAS_Counter_Reset, "",
                                    PIXBOX{0, 0, 70, 70});
    nas_s = 500;
    nas_z = -20;
    nas_s2 = 7;
    nas_z2 = 8;
    ASSERT_TRUE(bed->click(reset, 10, 10));
    EXPECT_EQ(nas_s + nas_z + nas_s2 + nas_z2, 0.0);
}

}  // namespace
