// Simulator state as modules see it: named variables shared across modules,
// variables registered by name, the clock, host tables, devices, scenarios.
#include <gtest/gtest.h>

#include <cmath>

#include "host/fake_platform.h"
#include "host/sim_state.h"
#include "host/host_tables.h"
#include "host/testbed.h"
#include "host/tests/fixture.h"

namespace vkhost {
namespace {

using testing::filtered;
using testing::trace;

// The loop places the writer before the reader and then after it, so whichever module registers
// "zz_shared" first, both must hold the same id. The writer copies token 102 into the variable on
// each pre-update and the reader reads it back. Two frames make sure the reader's read follows at
// least one whole writer update in either order.
TEST(NamedVariables, TwoModulesShareOneVariableWhicheverRegistersFirst) {
    for (bool writer_first : {true, false}) {
        TestBed bed;
        if (writer_first) bed.place("zz_testgauges", "Named Writer");
        bed.place("zz_testgauges2", "Named Reader");
        if (!writer_first) bed.place("zz_testgauges", "Named Writer");
        // Streaming writer_first into the failure message shows which placement order broke.
        EXPECT_EQ(bed.registered("zz_writer_id"), bed.registered("zz_reader_id")) << writer_first;
        bed.set_token(102, 7.5);
        bed.run_frames(2);
        EXPECT_EQ(bed.named("zz_shared"), 7.5);
        EXPECT_EQ(bed.registered("zz_readback"), 7.5);
        // filtered keeps only the reader's "name=" entries. trace() ends every entry with a space,
        // so "name=zz_shared " matches that exact name and not a longer one that starts with it.
        EXPECT_NE(filtered(trace(bed.host(), "zz_testgauges2"), {"name="}).find("name=zz_shared "), std::string::npos);
    }
}

// An untouched name reads 0 and does not exist. set_named creates it before any module is placed.
// The reader placed later finds it through check_named_variable instead of registering its own, so
// its readback is 3.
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

// Clock and Tables registers both "zz_tick" and "zz_second" at pre-install. It is placed in window
// 4, so closing that window is what triggers its pre-kill.
TEST(RegisteredVariables, ReadableByNameUntilTheModuleUnregistersThem) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables", "", 4);
    EXPECT_TRUE(bed.has_registered("zz_tick"));
    EXPECT_FALSE(bed.has_registered("zz_nothing"));
    bed.close_window(4);  // pre-kill unregisters "zz_tick" only
    EXPECT_FALSE(bed.has_registered("zz_tick"));
    EXPECT_TRUE(bed.has_registered("zz_second"));
}

TEST(Clock, TokensCountFramesOfFixedLengthAndPauseFreezesSimulationTime) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables");
    // The test expects run_seconds(2) to run exactly this rounded count of fixed-length frames.
    const auto frames = static_cast<uint64_t>(std::lround(2.0 / FRAME_SECONDS));
    bed.run_seconds(2);
    EXPECT_EQ(bed.frame(), frames);
    EXPECT_DOUBLE_EQ(bed.time(), frames * FRAME_SECONDS);
    EXPECT_EQ(bed.registered("zz_tick"), frames);
    // Token 1 and token 557 both count frames while the sim runs; token 604 follows bed.time().
    EXPECT_EQ(bed.registered("zz_557"), frames);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), bed.time());
    // Token 5 is expected to hold whole seconds of simulation time, so 1.99 s would read 1.
    EXPECT_EQ(bed.registered("zz_second"), std::floor(bed.time()));
    // The gauge divides the performance counter by its frequency, which must equal frames times
    // FRAME_MICROSECONDS, in seconds.
    EXPECT_DOUBLE_EQ(bed.registered("zz_perf"), static_cast<double>(frames * FRAME_MICROSECONDS) / 1e6);
    bed.set_paused(true);
    const auto paused = static_cast<uint64_t>(std::lround(1.0 / FRAME_SECONDS));
    bed.run_seconds(1);
    // While paused, token 1 keeps counting every frame. Tokens 557 and 604 keep the values they
    // had when the pause began.
    EXPECT_EQ(bed.registered("zz_tick"), frames + paused);
    EXPECT_EQ(bed.registered("zz_557"), frames);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), frames * FRAME_SECONDS);
    // the counter is the host's time
    EXPECT_DOUBLE_EQ(bed.registered("zz_perf"), static_cast<double>((frames + paused) * FRAME_MICROSECONDS) / 1e6);
    // set_paused returns the bed, so the frame call chains onto it; one unpaused frame moves 557
    // on by one.
    bed.set_paused(false).run_frames(1);
    EXPECT_EQ(bed.registered("zz_557"), frames + 1);
    // Writing token 604 restarts it at 100, and each later frame adds its length: 20 frames give
    // 100 + 20 * FRAME_SECONDS.
    bed.set_token(604, 100).run_frames(20);
    EXPECT_DOUBLE_EQ(bed.registered("zz_604"), 100.0 + 20 * FRAME_SECONDS);
}

// On the first frame the defaults give status word 1 and view 1. Table HOST_TABLE_UNUSED_14 is
// present with a nonzero version, which sets zz_empty_ok to 1.
TEST(HostTables, StatusViewAircraftInternalsAndEmptyTables) {
    TestBed bed;
    bed.place("zz_testgauges", "Clock and Tables");
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_status"), 1.0);
    EXPECT_EQ(bed.registered("zz_view"), 1.0);
    EXPECT_EQ(bed.registered("zz_empty_ok"), 1.0);
    // Index 2 of variable 486 gets a different value, so reading 0.7 proves the gauge reads index
    // 1. Token 103 is copied by the gauge into aircraft entry 0x295, and both the bed and the
    // gauge read it back.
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
    // With no joystick 0, joystick_read fails and the gauge publishes -1. Unplugging it later
    // restores that -1.
    EXPECT_EQ(bed.registered("zz_joy_x"), -1.0);
    JOY_STATE s{{1234, 0, 0, 0, 0, 0}, 0, 0};
    bed.set_joystick(0, true, s, JOY_CAPS{2, 4, false, false});
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_joy_x"), 1234.0);
    bed.set_joystick(0, false);
    bed.run_frames(1);
    EXPECT_EQ(bed.registered("zz_joy_x"), -1.0);
}

// The loop runs twice. With sound_frames 0 the one-shot lasts as long as its data. A nonzero
// sound_frames is expected to set its length to exactly that many frames.
TEST(Devices, SoundBuffersAreRecordedAndOneShotSoundsEndOnSimulatedTime) {
    for (uint32_t sound_frames : {0u, 3u}) {
        TestBed bed(TestBedOptions{"", sound_frames});
        GaugeInstance& g = bed.place("zz_testgauges", "Sound");
        // The Sound gauge's buffer is the only one of 900 bytes, so its size is enough to find it.
        const FakeSound* s = bed.sound_with_data_size(900);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->volume, -10000);  // clamped to the device's range
        EXPECT_EQ(s->pan, 5000);
        EXPECT_EQ(s->format.samples_per_sec, 1800u);
        // The gauge stores i in byte i as uint8_t, so byte 899 holds 899 mod 256 = 131.
        EXPECT_EQ(s->data[899], static_cast<uint8_t>(899));
        EXPECT_FALSE(s->playing);
        bed.click(g, 1, 1);
        EXPECT_TRUE(s->playing);
        EXPECT_EQ(s->play_count, 1u);
        // 900 bytes at 1800 bytes/s last 0.5 s: until the end of the frame that reaches it
        uint32_t frames = sound_frames ? sound_frames : static_cast<uint32_t>(std::ceil(0.5 / FRAME_SECONDS));
        // One frame short of the length the sound still plays, and the next frame stops it. The
        // gauge samples the state at pre-update, so zz_playing only shows the stop one frame
        // later.
        bed.run_frames(static_cast<int>(frames) - 1);
        EXPECT_TRUE(s->playing);
        EXPECT_EQ(bed.registered("zz_playing"), 1.0);
        bed.run_frames(1);
        EXPECT_FALSE(s->playing);
        bed.run_frames(1);
        EXPECT_EQ(bed.registered("zz_playing"), 0.0);
        // Closing window 1 runs pre-kill, which releases the buffer. The fake keeps the released
        // record in sounds() but no longer finds it by size.
        bed.close_window(1);
        EXPECT_TRUE(bed.sounds().at(0).released);
        EXPECT_EQ(bed.sound_with_data_size(900), nullptr);
    }
}

TEST(Devices, AOneShotSoundPlaysExactlyTheFramesItsDataFills) {
    struct Case {
        uint32_t bytes_per_second;
        uint32_t whole_frames;
        uint32_t extra_bytes;  // a byte past a whole frame takes one more frame
    } cases[] = {{1800, 1, 0}, {1800, 43, 0}, {1800, 43, 1}, {400, 43, 0}, {22000, 200, 0}, {22000, 200, 1}};
    for (const Case& c : cases) {
        // Bytes per frame are kept scaled by 1e6 as an integer, so that no floating rounding
        // enters the expected length.
        const int64_t frame_bytes_e6 = int64_t{c.bytes_per_second} * FRAME_MICROSECONDS;
        ASSERT_EQ(frame_bytes_e6 % 1000000, 0) << c.bytes_per_second;  // whole bytes per frame
        const auto size = static_cast<uint32_t>(c.whole_frames * (frame_bytes_e6 / 1000000) + c.extra_bytes);
        // One byte beyond whole frames costs a whole extra frame: 1800 bytes/s with 43 frames plus
        // 1 byte must play 44 frames.
        const uint32_t frames = c.whole_frames + (c.extra_bytes ? 1 : 0);
        FakePlatform platform;
        uint32_t device = platform.sound_open(0);
        std::vector<uint8_t> data(size, 0x80);
        SOUND_FORMAT format{1, 1, c.bytes_per_second, c.bytes_per_second, 1, 8};
        uint32_t buffer = platform.sound_create_buffer(device, format, data.data(), size);
        ASSERT_NE(buffer, 0u);
        ASSERT_TRUE(platform.sound_play(buffer, false));
        // The loop leaves the fake at frame frames - 1. The sound must still play there and must
        // stop at frame `frames`.
        for (uint32_t f = 1; f < frames; ++f) platform.frame(f);
        EXPECT_TRUE(platform.sound_is_playing(buffer)) << c.bytes_per_second << " " << size;
        platform.frame(frames);
        EXPECT_FALSE(platform.sound_is_playing(buffer)) << c.bytes_per_second << " " << size;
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
    // Commands at time 0 take effect at load, before any gauge exists. Only the malformed last
    // line is reported at load; the click on the missing gauge is only reported once its time
    // comes.
    ASSERT_EQ(bed.messages().size(), 1u);
    EXPECT_EQ(bed.messages()[0].rfind("scenario:15: ", 0), 0u) << bed.messages()[0];
    EXPECT_EQ(bed.token(100), 21);
    EXPECT_EQ(bed.named("zz_target"), 50);
    GaugeInstance& kinds = bed.place("zz_testgauges", "Element Kinds");
    bed.place("zz_testgauges", "Key Events");
    bed.place("zz_testgauges", "Clock and Tables");
    // a command at t runs once the clock shows t, before the next frame
    auto run_until = [&](double t) {
        while (bed.time() < t) bed.run_frames(1);
    };
    run_until(0.5);
    EXPECT_EQ(bed.token(100), 21);
    run_until(1.0);  // the ramp began with the frame after 0.5 s; the last frame saw the time before it
    // The ramp takes token 100 from 21 to 30 over 1 s, a slope of 9 per second. It began one frame
    // after 0.5 s, which gives 21 + 9 * (time - FRAME_SECONDS - 0.5).
    EXPECT_NEAR(bed.token(100), 21 + 9 * (bed.time() - FRAME_SECONDS - 0.5), 1e-9);
    // Element 1 of Element Kinds doubles source token 100, and its needle angle is expected to
    // equal that doubled value.
    EXPECT_NEAR(bed.element(kinds, 1)->state.angle, 2 * bed.token(100), 1e-9);
    run_until(2.0);
    EXPECT_EQ(bed.token(100), 30);
    EXPECT_EQ(bed.registered("zz_adf"), 0.25);
    // When the clock first shows 2, the commands for time 2 have not run yet. They run before the
    // next frame, so the key event carries that due time and window 1 closes then.
    EXPECT_TRUE(bed.key_events_with_id(0x12009).empty());
    EXPECT_TRUE(bed.window_open(1));
    const double due = bed.time();
    bed.run_frames(1);
    ASSERT_EQ(bed.key_events_with_id(0x12009).size(), 1u);
    EXPECT_DOUBLE_EQ(bed.key_events_with_id(0x12009)[0].time, due);
    EXPECT_FALSE(bed.window_open(1));
    run_until(3.0);
    const uint64_t counter_at_pause = bed.frame();
    bed.run_frames(18);
    // Token 557 stops at the frame count it had when the pause began at t = 3.
    EXPECT_EQ(bed.token(557), counter_at_pause);  // paused from t = 3 on
    run_until(4.0);
    EXPECT_FALSE(bed.window_open(1));
    bed.run_frames(1);
    EXPECT_TRUE(bed.window_open(1));
    EXPECT_EQ(bed.registered("zz_view"), 3.0);
    EXPECT_EQ(bed.registered("zz_status"), 0.0);
    EXPECT_EQ(bed.registered("zz_joy_x"), 777.0);
    // The click at t = 4 on Key Events sends 0x12000 exactly once.
    EXPECT_EQ(bed.key_events_with_id(0x12000).size(), 1u);  // the click on Key Events
    ASSERT_EQ(bed.messages().size(), 2u);
    EXPECT_EQ(bed.messages()[1], "scenario:14: no gauge \"No Such Gauge\" in window 1");
}

// Scripted commands that cannot act say so, one line each, instead of passing
// unnoticed.
TEST(Scenario, CommandsThatCannotActSayWhy) {
    // Mouse Areas gets parameters "4", and Key Events goes into window 2.
    TestBed bed;
    bed.place("zz_testgauges", "Mouse Areas", "4");
    bed.place("zz_testgauges", "Key Events", "", 2);
    bed.load_scenario(
        "0.1 window open 77\n"
        "0.2 click 1 \"Mouse Areas\" 80 80\n"
        "0.2 click 1 \"Mouse Areas\" 5 5\n"
        "0.3 window close 2\n"
        "0.5 click 2 \"Key Events\" 1 1\n");
    while (bed.time() < 1.0) bed.run_frames(1);
    const std::vector<std::string> expected = {
        "scenario:1: the panel has no window with ident 77",
        "scenario:2: the click at 80,80 hits no mouse area of \"Mouse Areas\"",
        "scenario:5: window 2 is closed; the click on \"Key Events\" does nothing",
    };
    // The exact match also requires that the click at 5,5, which hits areas A and D, and the close
    // of window 2 report nothing.
    EXPECT_EQ(bed.messages(), expected);
    // The click on the closed window must have sent no key event.
    EXPECT_TRUE(bed.key_events_with_id(0x12000).empty());
}

// A named-variable id is what the host handed out: any other number names no
// variable, and reads 0 rather than some other value of the same number.
TEST(NamedVariables, IdsTheHostNeverHandedOutReadZero) {
    TestBed bed;
    // These aircraft numbers carry nonzero values, so a lookup that confused them with
    // named-variable ids would read those values instead of 0.
    bed.host().state().set_aircraft(865, 0, -0.5);
    bed.host().state().set_aircraft(100000, 0, 7.0);
    // The {0, nullptr} entry ends the list. fill_import_table sets fnptr to the host's panels
    // table.
    IMPORT_ENTRY table[] = {{HOST_TABLE_PANELS, nullptr}, {0, nullptr}};
    fill_import_table(table);
    auto* panels = static_cast<PANELS*>(table[0].fnptr);
    ASSERT_NE(panels, nullptr);
    const int32_t units = panels->get_units_enum("number");
    EXPECT_EQ(panels->get_named_variable_typed_value(865, units), 0.0);
    EXPECT_EQ(panels->get_named_variable_typed_value(100000, units), 0.0);
    EXPECT_EQ(panels->get_named_variable_typed_value(-1, units), 0.0);
    const int32_t id = panels->register_named_variable("zz_handed_out");
    panels->set_named_variable_typed_value(id, 2.5, units);
    EXPECT_EQ(panels->get_named_variable_typed_value(id, units), 2.5);
}

}  // namespace
}  // namespace vkhost
