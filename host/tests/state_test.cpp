// Simulator state as modules see it: named variables shared across modules,
// variables registered by name, the clock, host tables, devices, scenarios.
#include <gtest/gtest.h>

#include "host/testbed.h"
#include "host/tests/fixture.h"

namespace vkhost {
namespace {

using testing::filtered;
using testing::trace;

TEST(NamedVariables, TwoModulesShareOneVariableWhicheverRegistersFirst) {
    for (bool writer_first : {true, false}) {
        TestBed bed;
        if (writer_first) bed.place("zz_testgauges", "Named Writer");
        bed.place("zz_testgauges2", "Named Reader");
        if (!writer_first) bed.place("zz_testgauges", "Named Writer");
        EXPECT_EQ(bed.registered("zz_writer_id"), bed.registered("zz_reader_id")) << writer_first;
        bed.set_token(102, 7.5);
        bed.run_frames(2);
        EXPECT_EQ(bed.named("zz_shared"), 7.5);
        EXPECT_EQ(bed.registered("zz_readback"), 7.5);
        EXPECT_NE(filtered(trace(bed.host(), "zz_testgauges2"), {"name="}).find("name=zz_shared "), std::string::npos);
    }
}

TEST(NamedVariables, TestBedAndModulesSeeTheSameVariables) {
    TestBed bed;
    EXPECT_FALSE(bed.has_named("zz_shared"));
    EXPECT_EQ(bed.named("zz_shared"), 0.0);
    bed.set_named("zz_shared", 3);
    bed.place("zz_testgauges2", "Named Reader");
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_readback"), 3.0);
    EXPECT_TRUE(bed.has_named("zz_shared"));
}

TEST(RegisteredVariables, ReadableByNameUntilTheModuleUnregistersThem) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables", "", 4);
    EXPECT_TRUE(bed.has_registered("zz_tick"));
    EXPECT_FALSE(bed.has_registered("zz_nothing"));
    bed.close_window(4);  // pre-kill unregisters "zz_tick" only
    EXPECT_FALSE(bed.has_registered("zz_tick"));
    EXPECT_TRUE(bed.has_registered("zz_second"));
}

TEST(Clock, TokensRunAt18PerSecondAndPauseFreezesSimulationTime) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables");
    bed.run_seconds(2);
    EXPECT_EQ(bed.frame(), 36u);
    EXPECT_DOUBLE_EQ(bed.time(), 2.0);
    EXPECT_EQ(bed.registered("zz_tick"), 36);
    EXPECT_EQ(bed.registered("zz_557"), 36);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), 2.0);
    EXPECT_EQ(bed.registered("zz_second"), 2);
    EXPECT_NEAR(bed.registered("zz_perf"), 2.0, 1e-6);
    bed.set_paused(true);
    bed.run_seconds(1);
    EXPECT_EQ(bed.registered("zz_tick"), 54);
    EXPECT_EQ(bed.registered("zz_557"), 36);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), 2.0);
    EXPECT_NEAR(bed.registered("zz_perf"), 3.0, 1e-6);  // the counter is the host's time
    bed.set_paused(false).run_frames(1);
    EXPECT_EQ(bed.registered("zz_557"), 37);
    bed.set_token(604, 100).run_frames(18);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), 101.0);
}

TEST(HostTables, StatusViewAircraftInternalsAndEmptyTables) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables");
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_status"), 1.0);
    EXPECT_EQ(bed.registered("zz_view"), 1.0);
    EXPECT_EQ(bed.registered("zz_empty_ok"), 1.0);
    bed.set_status_word(0).set_view(3).set_aircraft_var(486, 1, 0.7).set_aircraft_var(486, 2, 0.9).set_token(103, 0.33);
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_status"), 0.0);
    EXPECT_EQ(bed.registered("zz_view"), 3.0);
    EXPECT_EQ(bed.registered("zz_adf"), 0.7);
    EXPECT_EQ(bed.internal_value(0x295), 0.33);
    EXPECT_EQ(bed.registered("zz_internal"), 0.33);
}

TEST(Devices, JoystickReadsWhatTheTestSetsAndIsAbsentOtherwise) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables");
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_joy_x"), -1.0);
    JOY_STATE s{{1234, 0, 0, 0, 0, 0}, 0, 0};
    bed.set_joystick(0, true, s, JOY_CAPS{2, 4, false, false});
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_joy_x"), 1234.0);
    bed.set_joystick(0, false);
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_joy_x"), -1.0);
}

TEST(Devices, SoundBuffersAreRecordedAndOneShotSoundsEndOnSimulatedTime) {
    for (uint32_t sound_frames : {0u, 3u}) {
        TestBed bed(TestBedOptions{"", sound_frames});
        GaugeInstance& g = bed.place("zz_testgauges", "Sound");
        const FakeSound* s = bed.sound_with_data_size(900);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->volume, -10000);  // clamped to the device's range
        EXPECT_EQ(s->pan, 5000);
        EXPECT_EQ(s->format.samples_per_sec, 1800u);
        EXPECT_EQ(s->data[899], static_cast<uint8_t>(899));
        EXPECT_FALSE(s->playing);
        bed.click(g, 1, 1);
        EXPECT_TRUE(s->playing);
        EXPECT_EQ(s->play_count, 1u);
        uint32_t frames = sound_frames ? sound_frames : 9;  // 900 bytes at 1800 bytes/s = 0.5 s
        bed.run_frames(static_cast<int>(frames) - 1);
        EXPECT_TRUE(s->playing);
        EXPECT_EQ(bed.registered("zz_playing"), 1.0);
        bed.run_frames(1);
        EXPECT_FALSE(s->playing);
        bed.run_frames(1);
        EXPECT_EQ(bed.registered("zz_playing"), 0.0);
        bed.close_window(1);
        EXPECT_TRUE(bed.sounds().at(0).released);
        EXPECT_EQ(bed.sound_with_data_size(900), nullptr);
    }
}

TEST(Scenario, TimedCommandsRunBetweenFramesAndTime0StateComesFirst) {
    TestBed bed;
    bed.load_scenario(
        "0 token 100 21\n"
        "0 named zz_target 50\n"
        "0.5 ramp 100 30 1\n"
        "1 failure 7 1\n"
        "1 aircraft 486 1 0.25\n"
        "2 key 0x12009 4\n"
        "2 window close 1\n"
        "3 pause on\n"
        "3 view 3\n"
        "3 status 0\n"
        "3 joystick 0 axis 0 777\n"
        "4 window open 1\n"
        "4 click 1 zz_testgauges!\"Key Events\" 1 1\n"
        "4 click 1 \"No Such Gauge\" 1 1\n"
        "bad line\n");
    ASSERT_EQ(bed.messages().size(), 1u);
    EXPECT_EQ(bed.messages()[0].rfind("scenario:15: ", 0), 0u) << bed.messages()[0];
    EXPECT_EQ(bed.token(100), 21);
    EXPECT_EQ(bed.named("zz_target"), 50);
    GaugeInstance& kinds = bed.place("zz_testgauges", "Element Kinds");
    bed.place("zz_testgauges", "Key Events");
    bed.place("zz_testgauges", "Clock and Tables");
    // a command at t runs once the clock shows t, before the next frame
    bed.run_frames(9);
    EXPECT_EQ(bed.token(100), 21);
    bed.run_frames(9);  // the ramp began before frame 10; frame 18 sees 17/18 s
    EXPECT_NEAR(bed.token(100), 21 + 9 * (17.0 / 18 - 0.5), 1e-9);
    EXPECT_NEAR(bed.element(kinds, 1)->state.angle, 2 * bed.token(100), 1e-9);
    bed.run_frames(18);
    EXPECT_EQ(bed.token(100), 30);
    EXPECT_EQ(bed.registered("zz_adf"), 0.25);
    EXPECT_TRUE(bed.key_events_with_id(0x12009).empty());
    EXPECT_TRUE(bed.window_open(1));
    bed.run_frames(1);  // t = 2
    ASSERT_EQ(bed.key_events_with_id(0x12009).size(), 1u);
    EXPECT_DOUBLE_EQ(bed.key_events_with_id(0x12009)[0].time, 2.0);
    EXPECT_FALSE(bed.window_open(1));
    bed.run_frames(18);
    EXPECT_EQ(bed.token(557), 54);  // paused from t = 3 on
    bed.run_frames(18);
    EXPECT_TRUE(bed.window_open(1));
    EXPECT_EQ(bed.registered("zz_view"), 3.0);
    EXPECT_EQ(bed.registered("zz_status"), 0.0);
    EXPECT_EQ(bed.registered("zz_joy_x"), 777.0);
    EXPECT_EQ(bed.key_events_with_id(0x12000).size(), 1u);  // the click on Key Events
    ASSERT_EQ(bed.messages().size(), 2u);
    EXPECT_EQ(bed.messages()[1], "scenario:14: no gauge \"No Such Gauge\" in window 1");
}

}  // namespace
}  // namespace vkhost
