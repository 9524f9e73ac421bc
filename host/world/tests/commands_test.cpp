// World commands from scenario files and the simulator's own key effects: bad
// values are refused with the file and line, a scenario writing a token the
// running world owns is told so, and the basic world's key effects.
#include <gtest/gtest.h>

#include <limits>

#include "gauge_core/sim_tokens.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/scenario.h"
#include "host/testbed.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

namespace T = sim_tokens;

TEST(WorldCommands, BadNumbersAndWordsAreRefusedWithTheLine) {
    const char* bad[] = {
        "world position 91 37 1000",   "world position 55 37 nan",    "world position 55 37 inf",
        "world position 55 37",        "world speed -5",              "world speed 1e308",
        "world throttle 1.5",          "world throttle 0.5 3",        "world bank 90",
        "world state flying",          "world gust roll 5",           "world fail engine 0",
        "world wind 270",              "world fly",                   "world",
        "world stations",              "world start now",             "world pitch 0x7ff0000000000000",
        "world ready",                 "world ready sky",             "world reset now",
    };
    for (const char* line : bad) {
        vkhost::Scenario s = vkhost::parse_scenario(std::string("0 ") + line + "\n", "demo.scenario");
        ASSERT_EQ(s.warnings.size(), 1u) << line;
        // rfind at position 0 is a starts-with test.
        EXPECT_EQ(s.warnings[0].rfind("demo.scenario:1: ", 0), 0u) << s.warnings[0];
        EXPECT_TRUE(s.commands.empty()) << line;
    }
    // Five good lines give five commands in file order, so commands[3] is the ready line and
    // commands[4] is the reset.
    vkhost::Scenario good = vkhost::parse_scenario(
        "0 world position 55.7 37.6 1200\n0 world stations ../navdata/nav.dat\n5 world gust bank -10\n"
        "6 world ready air\n7 world reset\n",
        "/sim/panel/demo.scenario");
    ASSERT_TRUE(good.warnings.empty()) << good.warnings.front();
    ASSERT_EQ(good.commands.size(), 5u);
    EXPECT_EQ(good.commands[3].world.verb, vkhost::WorldCommand::Verb::Ready);
    EXPECT_TRUE(good.commands[3].world.flag) << "in the air";
    EXPECT_EQ(good.commands[4].world.verb, vkhost::WorldCommand::Verb::Reset);
    // A relative stations path is joined to the scenario's directory as written, without
    // collapsing the "..".
    EXPECT_EQ(good.commands[1].world.path, "/sim/panel/../navdata/nav.dat") << "relative to the scenario";
    EXPECT_EQ(good.commands[2].world.a, -10);
    EXPECT_TRUE(good.commands[2].world.flag);
}

TEST(WorldCommands, AScenarioTokenOnASimulatedTokenIsReportedAndTheWorldWins) {
    vkhost::FakePlatform platform;
    std::vector<std::string> messages;
    vkhost::Host host({"", &platform, "", true, [&](const std::string& m) { messages.push_back(m); }});
    host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(vkhost::parse_scenario(
        "0 token 77 5\n"  // before the start: the scenario's value holds
        "0 world position 55 37 1000\n0 world speed 350\n0 world state air\n0 world start\n"
        "1 token 77 5\n"      // the world flies: reported, overridden
        "1 token 364 1\n"     // a switch: the world reads it, no report
        "2 world stations /nonexistent/nav.dat\n",
        "s.scenario")));
    host.apply_initial_scenario_state();
    EXPECT_TRUE(messages.empty()) << messages.front();
    // Sixty frames are enough for the lines at times 1 and 2 to play, and exactly two messages
    // come out.
    for (int i = 0; i < 60; ++i) host.run_frame();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("s.scenario:6: token 77 is simulated by the running world", 0), 0u) << messages[0];
    EXPECT_NE(messages[1].find("s.scenario:8: /nonexistent/nav.dat: cannot be read"), std::string::npos)
        << messages[1];
    // These tokens show the running world writing its own state after the scenario's lines.
    EXPECT_LT(host.state().token(T::PITCH), 0.0) << "the world's level attitude, nose up";
    EXPECT_EQ(host.state().token(T::BATTERY_MASTER), 1);
    EXPECT_EQ(host.state().token(T::BUS_VOLTAGE), 24);
}

// With a BasicWorld in place of a simulated one, world start is refused with its line number. The
// key on the next line still takes effect.
TEST(WorldCommands, WithoutASimulatedWorldCommandsAreRefused) {
    vkhost::FakePlatform platform;
    vkhost::BasicWorld none;
    std::vector<std::string> messages;
    vkhost::Host host({"", &platform, "", true, [&](const std::string& m) { messages.push_back(m); }, &none});
    host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(
        vkhost::parse_scenario("0 world start\n0 key 65708 4176\n", "s.scenario")));
    host.apply_initial_scenario_state();
    host.run_frame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("s.scenario:1: no simulated world"), std::string::npos) << messages[0];
    EXPECT_EQ(host.state().token(T::NAV1_FREQUENCY), 4176) << "the key effects stay";
}

// Transponder digits step within 0–7 without carrying. From 0x1277, +1 wraps the units to 0x1270
// and +10 wraps the tens to 0x1200. A thousands decrement from 0x0100 wraps to 0x7100.
TEST(WorldKeys, CourseTransponderAndTransmitSelection) {
    WorldBed bed;  // dormant: only the simulator's own key effects
    bed.key(sim_events::NAV1_OBS_SET, 275);
    bed.key(sim_events::NAV2_OBS_SET, 360);
    EXPECT_EQ(bed.token(T::NAV1_OBS), 275);
    // An OBS of 360 reads back as 0.
    EXPECT_EQ(bed.token(T::NAV2_OBS), 0);
    bed.state.set_token(T::TRANSPONDER, 0x1277);
    struct Case {
        uint32_t event, code;
    } steps[] = {{sim_events::XPNDR_1_INC, 0x1270},  {sim_events::XPNDR_10_INC, 0x1200}, {sim_events::XPNDR_100_DEC, 0x1100},
                 {sim_events::XPNDR_1000_DEC, 0x0100}, {sim_events::XPNDR_1000_DEC, 0x7100}, {sim_events::XPNDR_1_DEC, 0x7107}};
    for (const Case& c : steps) {
        bed.key(c.event, 0);
        EXPECT_EQ(bed.token(T::TRANSPONDER), c.code) << std::hex << c.code;
    }
    bed.key(sim_events::COM1_TRANSMIT_SELECT, 0);
    EXPECT_EQ(bed.token(T::COM_TRANSMIT), 1);
    bed.key(sim_events::COM2_TRANSMIT_SELECT, 0);
    EXPECT_EQ(bed.token(T::COM_TRANSMIT), 0);
    bed.run(1);
    EXPECT_EQ(bed.token(T::LATITUDE), 0) << "a dormant world writes no flight tokens";
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

// Heading 0 at 360 km/h is 100 m/s north. The latitude token reads in metres here, so ten seconds
// should move it about 1000 m.
TEST(WorldInTheHost, TheTestBedStartsItAndEveryUnpausedFrameStepsIt) {
    vkhost::TestBed bed;
    bed.load_scenario(
        "0 world position 55 37 1000\n0 world heading 0\n0 world speed 360\n0 world state air\n"
        "0 world throttle 0.5\n0 world start\n");
    double north0 = bed.token(T::LATITUDE);
    bed.run_seconds(10);
    double moved = bed.token(T::LATITUDE) - north0;  // metres along a 111130 m degree, about
    EXPECT_NEAR(moved, 1000.0, 15.0) << "100 m/s for 10 s";
    // While paused, the position token must not change at all. After unpausing, an aileron of 4096
    // must bank the aircraft past 2 within a second and show up in its position token.
    bed.set_paused(true);
    double held = bed.token(T::LATITUDE);
    bed.run_seconds(2);
    EXPECT_EQ(bed.token(T::LATITUDE), held) << "paused: the world stands still";
    bed.set_paused(false);
    bed.send_key_event(sim_events::AILERON_SET, 4096);
    bed.run_seconds(1);
    EXPECT_GT(bed.token(T::BANK), 2.0);
    EXPECT_EQ(bed.token(T::AILERON_POSITION), 4096);
}

}  // namespace
}  // namespace worldtest
