// panelhost end to end: command line, readout, trace format, problem lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "host/sim_state.h"

namespace {

namespace fs = std::filesystem;

// A run's exit status (-1 when it did not exit normally) with what it wrote to standard output and
// standard error.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class Panelhost : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process id, so processes running these tests at the same time keep their
        // files apart.
        dir_ = fs::temp_directory_path() / ("panelhost_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the text under the test's folder and answers the full path for the command line.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Arguments are the test's own (no outside input), quoted for the shell.
    // No display is ever used: windows on a screen would wait for a person.
    // `env` is more of env's arguments ("DISPLAY=:99", "-u XDG_RUNTIME_DIR").
    Outcome run(const std::vector<std::string>& args, const std::string& env = "") {
        // The display variables are unset so panelhost finds no screen, and env's own extra
        // arguments go in before the program.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" +
                              std::string(VK_TEST_SIM_DIR) + "/panelhost'";
        for (const std::string& a : args) command += " '" + a + "'";
        // Output goes to two files in the test folder, overwritten on each run and read back
        // afterwards.
        command += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        Outcome r;
        int status = std::system(command.c_str());
        // WEXITSTATUS gives the program's own code; a run ended otherwise counts as -1.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir_ / "out");
        r.err = slurp(dir_ / "err");
        return r;
    }

    fs::path dir_;
};

TEST_F(Panelhost, HelpExplainsEveryOption) {
    Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each option must appear in the help text, and so must each key description below.
    for (const char* option : {"--list-gauges", "--panel", "--headless", "--seconds", "--scenario", "--trace", "--help",
                               "--screenshot", "--at", "--screen", "--lighting"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    for (const char* key : {"elevator", "ailerons", "throttle", "gear", "flaps", "autopilot disconnect", "Shift+1",
                            "cockpit lighting"}) {
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    }
}

TEST_F(Panelhost, ScreenshotsOfTheOpenWindowsNeedNoDisplay) {
    // Window00 is open, placed at 0.9,0.9, which brings the "off the screen" notice. Window01 is
    // not visible, and Window02 has shown=0.
    std::string panel = write("panel.cfg",
                              "[Window Titles]\nWindow00=Main\nWindow01=Hidden\nWindow02=Logic\n"
                              "[Window00]\nident=1\nsize_mm=300,200\nwindow_pos=0.9,0.9\n"
                              "gauge00=zz_testgauges!Element Kinds, 10, 10, 100\n"
                              "[Window01]\nident=2\nsize_mm=100,100\nvisible=0\n"
                              "gauge00=zz_testgauges!Mouse Areas, 0, 0\n"
                              "[Window02]\nident=3\nsize_mm=100,100\nshown=0\n"
                              "gauge00=zz_testgauges!Named Writer, 0, 0\n");
    fs::path shots = dir_ / "shots";
    Outcome r = run({"--panel", panel, "--screenshot", shots.string(), "--at", "0.5", "--screen", "800x600",
                     "--no-sound", "--no-joysticks"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << "no readout without --headless";
    // Only the open, shown window gets a picture, plus one of the whole screen.
    EXPECT_TRUE(fs::exists(shots / "window00.png"));
    EXPECT_FALSE(fs::exists(shots / "window01.png")) << "closed";
    EXPECT_FALSE(fs::exists(shots / "window02.png")) << "not shown";
    EXPECT_TRUE(fs::exists(shots / "screen.png"));
    EXPECT_NE(r.err.find("placeholder"), std::string::npos) << "the fixture has no pictures: " << r.err;
    EXPECT_NE(r.err.find("off the screen"), std::string::npos) << r.err;
    // The time reported is 0.495, not the 0.5 asked for.
    EXPECT_NE(r.err.find("panelhost: screenshots at t=0.495 s in " + shots.string() + ": window00.png screen.png\n"),
              std::string::npos)
        << "the run says where its pictures are: " << r.err;
    // Bad values for --screen, --at and --lighting are refused with status 2.
    EXPECT_EQ(run({"--screen", "wide", "--headless"}).status, 2);
    EXPECT_EQ(run({"--at", "-1", "--headless"}).status, 2);
    EXPECT_EQ(run({"--lighting", "dusk", "--headless"}).status, 2);
}

TEST_F(Panelhost, ListGaugesPrintsLinkageOrder) {
    Outcome r = run({"--list-gauges", std::string(VK_TEST_SIM_DIR) + "/gauges/zz_testgauges.so"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Lifecycle Probe appears twice, the order the lifecycle occurrence test relies on.
    EXPECT_EQ(r.out,
              "Lifecycle Probe\nElement Kinds\nMouse Areas\nWindow Driver\nKey Events\nClock and Tables\n"
              "Named Writer\nSound\nNo Callbacks\nMany Elements\nLifecycle Probe\n");
    // A missing module file ends the run with status 1, and the message names the file.
    Outcome missing = run({"--list-gauges", (dir_ / "nothing.so").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nothing.so"), std::string::npos);
}

// A plain module name that is no file of the current folder is the module of
// that name in the gauges folder.
TEST_F(Panelhost, ListGaugesFindsAModuleByNameInTheGaugesFolder) {
    // Both the bare name and the name with .so find the module in the gauges folder.
    for (const char* name : {"extanim", "extanim.so"}) {
        Outcome r = run({"--list-gauges", name});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "stopper\nrpmind\nstrobetumb\nanotumb\nlgtouttumb\nlgttumb\n") << name;
    }
}

// A folder given as a file ends the run with a message, as any unreadable file.
TEST_F(Panelhost, FolderAsPanelOrScenarioEndsTheRun) {
    const std::string panel = write("panel.cfg", "[Window00]\nident=1\n");
    // The test folder itself is given as the panel, then as the scenario with a valid panel.
    Outcome p = run({"--headless", "--seconds", "1", "--panel", dir_.string()});
    EXPECT_EQ(p.status, 1);
    EXPECT_NE(p.err.find("is a folder"), std::string::npos) << p.err;
    EXPECT_TRUE(p.out.empty()) << p.out;
    Outcome s = run({"--headless", "--seconds", "1", "--panel", panel, "--scenario", dir_.string()});
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.err.find("is a folder"), std::string::npos) << s.err;
    EXPECT_TRUE(s.out.empty()) << s.out;
}

TEST_F(Panelhost, BadCommandLinesAreRefused) {
    // An unknown option, a value that is no number and a missing value get 2; an unreadable panel
    // gets 1 and is named.
    EXPECT_EQ(run({"--bogus"}).status, 2);
    EXPECT_EQ(run({"--headless", "--seconds", "soon"}).status, 2);
    EXPECT_EQ(run({"--panel"}).status, 2);
    Outcome r = run({"--headless", "--panel", (dir_ / "none.cfg").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.cfg"), std::string::npos);
}

// A refused number is called by what is wrong with it: the limit, or no number.
TEST_F(Panelhost, MessagesNameTheLimitAndWhatAnOptionNeeds) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--seconds", "1e8"}, "--seconds takes 0 to 86400 simulated seconds (one day), not \"1e8\""},
        {{"--headless", "--seconds", "-1"}, "--seconds takes 0 to 86400"},
        {{"--headless", "--seconds", "soon"}, "--seconds needs a number of seconds, not \"soon\""},
        {{"--screenshot", dir_.string(), "--at", "1e9"}, "--at takes 0 to 86400"},
        {{"--headless", "--at", "3"}, "--at is the time of a screenshot and needs --screenshot DIR"},
    };
    // Each message must follow "panelhost: " on standard error, nothing may go to standard output,
    // and the status must be 2.
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_NE(r.err.find(std::string("panelhost: ") + c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Without a display to connect to (none named, or one named that does not
// answer, as over ssh), a run meant for the screen goes on headless after a
// one-line notice, and --check-display says no.
TEST_F(Panelhost, WithoutAUsableDisplayTheRunGoesOnHeadless) {
    const std::string panel = write("panel.cfg", "[Window00]\nident=1\ngauge00=zz_testgauges!Key Events, 0, 0\n");
    // Once with no display named, and once naming display :97, which does not answer.
    for (const char* env : {"", "DISPLAY=:97"}) {
        Outcome r = run({"--panel", panel, "--seconds", "0.5", "--no-sound", "--no-joysticks"}, env);
        EXPECT_EQ(r.status, 0) << env << ": " << r.err;
        // Having gone on headless, the run prints its readout at the last frame time, 0.495 for
        // 0.5 s.
        EXPECT_NE(r.out.find("readout at t=0.495 s"), std::string::npos) << env << ": " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": one line: " << r.err;
        EXPECT_NE(r.err.find("panelhost: no usable display"), std::string::npos) << r.err;
        EXPECT_EQ(run({"--check-display"}, env).status, 1) << env;
    }
    // Naming a Qt platform is taken as a usable display.
    EXPECT_EQ(run({"--check-display"}, "QT_QPA_PLATFORM=offscreen").status, 0) << "a platform named is taken";
}

// Qt's "XDG_RUNTIME_DIR not set" is no message of ours; it must not show on every run.
TEST_F(Panelhost, NoRuntimeFolderNoiseFromQt) {
    const std::string panel = write("panel.cfg", "[Window00]\nident=1\ngauge00=zz_testgauges!Key Events, 0, 0\n");
    // XDG_RUNTIME_DIR is unset for this run through env's -u.
    Outcome r = run({"--panel", panel, "--headless", "--seconds", "0.2", "--screenshot", (dir_ / "shots").string(),
                     "--no-sound", "--no-joysticks"},
                    "-u XDG_RUNTIME_DIR");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
}

TEST_F(Panelhost, HeadlessRunPrintsTraceAndReadoutAndNamesProblemLines) {
    std::string panel = write("panel.cfg",
                              "[Window Titles]\nWindow00=Main\n"
                              "[Window00]\nident=1\n"
                              "gauge00=zz_testgauges!Key Events, 0, 0\n"
                              "gauge01=zz_testgauges!Named Writer, 0, 0\n"
                              "gauge02=zz_testgauges!Missing Gauge, 0, 0\n"
                              "[Window01]\nident=2\nvisible=0\n"
                              "gauge00=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, 7\n");
    // A key event at 0.5 s, a token at 1 s, a window opened at 1.5 s, and an unknown command on
    // the fourth line.
    std::string scenario = write("run.scenario",
                                 "0.5 key 0x12003 9\n"
                                 "1 token 102 4\n"
                                 "1.5 window open 2\n"
                                 "1.5 frobnicate\n");
    Outcome r = run({"--panel", panel, "--headless", "--seconds", "2", "--scenario", scenario, "--trace", "--no-sound",
                 "--no-joysticks"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Problems are named with file path and line, and the run still ends with status 0.
    EXPECT_NE(r.err.find(panel + ":7: module \"zz_testgauges\" has no gauge \"Missing Gauge\""), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(scenario + ":4: unknown command \"frobnicate\""), std::string::npos) << r.err;

    // what is due at t happens before the frame after the first one that reaches t; the
    // named variable changes in the frame after the token does
    auto at_frame = [](const char* format, long long frame) {
        char text[80];
        std::snprintf(text, sizeof text, format, static_cast<double>(frame) * vkhost::FRAME_SECONDS, frame);
        return std::string(text);
    };
    // The first frame whose time is at or after t, by rounding the frame count up.
    auto first_frame_at = [](double t) { return static_cast<long long>(std::ceil(t / vkhost::FRAME_SECONDS)); };
    EXPECT_NE(r.out.find(at_frame("t=%.3f key 73731 9\n", first_frame_at(0.5))), std::string::npos) << r.out;
    // The token set at 1 s shows in the named variable one frame later.
    EXPECT_NE(r.out.find(at_frame("t=%.3f named zz_shared 4\n", first_frame_at(1) + 1)), std::string::npos) << r.out;
    std::regex trace_line(R"(t=\d+\.\d{3} (key \d+ \d+|named .+ \S+))");
    std::istringstream lines(r.out);
    std::string line;
    int traces = 0;
    // Stops at the first line starting with "readout" and leaves it in `line` for the check after
    // the loop.
    while (std::getline(lines, line) && line.rfind("readout", 0) != 0) {
        EXPECT_TRUE(std::regex_match(line, trace_line)) << line;
        ++traces;
    }
    EXPECT_GE(traces, 2);
    // The readout's frame number is 2 s divided by the frame time and rounded.
    EXPECT_EQ(line, at_frame("readout at t=%.3f s (frame %lld)", std::llround(2 / vkhost::FRAME_SECONDS)));
    // Window 2, opened by the scenario, shows open. The probe's needle is its parameter 7, and key
    // 73731 was sent once with last value 9.
    for (const char* expected : {"\nwindow 1 \"Main\": open\n", "\n  zz_testgauges!Key Events\n",
                                 "\nwindow 2 \"\": open\n", "\n  zz_testgauges!Lifecycle Probe: needle=7\n",
                                 "\nnamed variables:\n  zz_shared = 4\n", "\n  73731 x1 last=9\n",
                                 "\nregistered variables:\n  zz_writer_id = 0\n"}) {
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    }
}

TEST_F(Panelhost, TraceOfChangesLeavesOutKeyEventsThatRepeatTheirValue) {
    const std::string panel = write("panel.cfg", "[Window00]\nident=1\ngauge00=zz_testgauges!Key Events, 0, 0\n");
    // 73731 gets 9, 9 again, 10, then 9; 73732 gets 9 once.
    const std::string scenario = write("keys.scenario",
                                       "0.2 key 0x12003 9\n0.4 key 0x12003 9\n0.4 key 0x12004 9\n"
                                       "0.6 key 0x12003 10\n0.8 key 0x12003 9\n");
    // Collects the part from " key " onwards of each line that has it, each ended by ";".
    auto key_lines = [](const std::string& out) {
        std::string lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.find(" key ") != std::string::npos) lines += line.substr(line.find(" key ")) + ";";
        }
        return lines;
    };
    Outcome all = run({"--panel", panel, "--headless", "--seconds", "1", "--scenario", scenario, "--trace"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(key_lines(all.out), " key 73731 9; key 73731 9; key 73732 9; key 73731 10; key 73731 9;");
    Outcome changes =
        run({"--panel", panel, "--headless", "--seconds", "1", "--scenario", scenario, "--trace=changes"});
    ASSERT_EQ(changes.status, 0) << changes.err;
    // --trace=changes drops only the second 9 for 73731, which repeats its last value. The 9 after
    // 10 stays, and 73732's 9 is new for that id.
    EXPECT_EQ(key_lines(changes.out), " key 73731 9; key 73732 9; key 73731 10; key 73731 9;");
    EXPECT_NE(changes.out.find("\n  73731 x4 last=9\n"), std::string::npos) << "the readout counts them all";
}

// The default panel's start-up window sequence closes what a scenario opens in
// its first 18 frames; the scenario's author is told where.
TEST_F(Panelhost, AScenarioWindowTheStartUpSequenceClosesIsNamed) {
    const std::string scenario = write("windows.scenario",
                                       "0.935 window open 33\n"   // in the 18th frame's sequence
                                       "0.99 window open 34\n"    // the first time that stays
                                       "0.3 window open 37\n"
                                       "0.4 window close 37\n");  // the scenario's own business
    // No --panel, so the default panel runs with its start-up sequence.
    Outcome r = run({"--headless", "--seconds", "1.5", "--scenario", scenario, "--no-sound", "--no-joysticks"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the scenario's first line is reported, and the notice gives 0.99 s as the earliest time
    // that stays.
    EXPECT_NE(r.err.find(scenario + ":1: window 33 opened here is closed again by the panel's start-up window "
                                    "sequence (its first 0.99 s); open it at t=0.99 or later\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(scenario + ":2:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(scenario + ":3:"), std::string::npos) << r.err;
    // Window 33 ends closed, and 34 ends open.
    EXPECT_NE(r.out.find("\nwindow 33 \"Upper panel\": closed\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nwindow 34 \"Navigator panel\": open\n"), std::string::npos);
}

// The usage lines and the keys of --help stand in host/README.md word for word.
TEST_F(Panelhost, HelpAndTheHostReadmeListTheSameOptionsAndKeys) {
    Outcome help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string readme = slurp(fs::path(VK_SOURCE_DIR) / "host/README.md");
    // --help: the lines after "usage:" up to the blank line, and the key lines
    auto block = [](const std::string& text, const std::string& first, std::size_t indent) {
        std::string out;
        std::size_t at = text.find(first);
        if (at == std::string::npos) return out;
        std::istringstream in(text.substr(at + first.size()));
        // std::min keeps substr in range for lines shorter than the indent.
        for (std::string line; std::getline(in, line) && !line.empty();) out += line.substr(std::min(indent, line.size())) + "\n";
        return out;
    };
    const std::string usage = block(help.out, "usage:\n", 2);
    const std::string keys = block(help.out, "Keys (panel windows open):\n", 2);
    ASSERT_FALSE(usage.empty());
    ASSERT_FALSE(keys.empty());
    // host/README.md: indented code blocks, the usage block right after "## panelhost"
    // and the keys block after "Keys:"
    EXPECT_EQ(block(readme, "## panelhost\n\n", 4), usage);
    EXPECT_EQ(block(readme, "Keys with the panel windows open:\n\n", 4), keys);
}

// Without a scenario a run can start ready to fly: on the runway with the engines
// running, or in the air; on the screen the runway start is the default.
TEST_F(Panelhost, ReadyToFlyStartsOnTheRunwayOrInTheAir) {
    // The first text from "world: " to the end of its line, or empty when there is none.
    auto world_line = [](const std::string& out) {
        std::smatch m;
        return std::regex_search(out, m, std::regex("world: [^\n]*")) ? m.str() : std::string();
    };
    // The rpmind needle value from the readout; 1e9 when it is not found.
    auto tachometer = [](const std::string& out) {
        std::smatch m;
        return std::regex_search(out, m, std::regex(R"(extanim!rpmind: icon=\S+ needle=(-?[\d.]+))"))
                   ? std::stod(m[1])
                   : 1e9;
    };
    Outcome resting = run({"--headless", "--seconds", "8", "--no-sound", "--no-joysticks"});
    Outcome runway = run({"--headless", "--start", "runway", "--seconds", "8", "--no-sound", "--no-joysticks"});
    Outcome air = run({"--headless", "--start", "air", "--seconds", "8", "--no-sound", "--no-joysticks"});
    ASSERT_EQ(runway.status, 0) << runway.err;
    ASSERT_EQ(air.status, 0) << air.err;
    EXPECT_EQ(runway.err.find("ready_runway.scenario:"), std::string::npos) << "nothing refused: " << runway.err;
    EXPECT_EQ(air.err.find("ready_air.scenario:"), std::string::npos) << "nothing refused: " << air.err;
    // Without --start, the headless readout has no world line.
    EXPECT_TRUE(world_line(resting.out).empty()) << "without --start a headless run's world lies dormant";
    // lined up on runway 27, standing, engines running
    EXPECT_TRUE(std::regex_search(world_line(runway.out),
                                  std::regex(R"(55\.620\d\d N 37\.09\d\d\d E alt 180 m hdg 270\.0 TAS 0 km/h .* on ground)")))
        << world_line(runway.out);
    EXPECT_GT(tachometer(runway.out) - tachometer(resting.out), 90) << "the engines turn";
    EXPECT_TRUE(std::regex_search(world_line(air.out), std::regex(R"(alt (8\d\d|9\d\d) m hdg 270\.0 .* airborne)")))
        << world_line(air.out);
    // --start together with a scenario, and an unknown start, are refused with 2.
    EXPECT_EQ(run({"--start", "air", "--scenario", write("x.scenario", "")}).status, 2);
    EXPECT_EQ(run({"--start", "sky"}).status, 2);
}

// ---- stopping

// A run of the radio compass module in a simulator tree of its own: the module
// saves its channel memories when its window closes, which every clean end of a
// run does.
class PanelhostStop : public Panelhost {
protected:
    void SetUp() override {
        Panelhost::SetUp();
        // A simulator tree of its own under the test folder, with panelhost copied in and the
        // radio compass module linked.
        root_ = dir_ / "sim";
        fs::create_directories(root_ / "gauges");
        fs::create_directories(root_ / "panel");
        fs::copy_file(fs::path(VK_TEST_SIM_DIR) / "panelhost", root_ / "panelhost");
        // canonical gives an absolute target, so the link resolves from its new folder.
        fs::create_symlink(fs::canonical(fs::path(VK_TEST_SIM_DIR) / "gauges/radiocompass.so"),
                           root_ / "gauges/radiocompass.so");
        write("sim/panel/panel.cfg",
              "[Window Titles]\nWindow00=Radio compass\n"
              "[Window00]\nident=1\nsize_mm=100,100\ngauge00=radiocompass!Two_ADF_Logic, 0, 0, 20\n");
        // the world running reads joystick 0 from the first frame, so SDL is up by t=0.5
        write("run.scenario", "0 world start\n0.5 token 77 1\n");
    }

    // Starts panelhost; its output goes to files, its data folders into the test's folder.
    pid_t start(const std::vector<std::string>& args, bool on_screen) {
        // A fixed environment: home and data folders inside the test's folder and a plain PATH.
        // Because execve passes only this list, no display variable reaches the child unless
        // offscreen is added.
        std::vector<std::string> env = {"HOME=" + (dir_ / "home").string(), "XDG_DATA_HOME=" + (dir_ / "data").string(),
                                        "XDG_CONFIG_HOME=" + (dir_ / "config").string(), "PATH=/usr/bin:/bin"};
        if (on_screen) env.push_back("QT_QPA_PLATFORM=offscreen");  // windows nobody sees, at the host's pace
        std::vector<std::string> argv = {(root_ / "panelhost").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        fs::remove(dir_ / "out");  // what the last run said must not be taken for this one's
        fs::remove(dir_ / "err");
        pid_t pid = ::fork();
        if (pid == 0) {
            // In the child, the output files are opened afresh and put in place of standard output
            // and error before execve.
            int out = ::open((dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = ::open((dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            // execve takes null-terminated arrays of char*; these point into argv and env, which
            // live until execve replaces the child.
            std::vector<char*> a, e;
            for (std::string& s : argv) a.push_back(s.data());
            for (std::string& s : env) e.push_back(s.data());
            a.push_back(nullptr);
            e.push_back(nullptr);
            ::execve(a[0], a.data(), e.data());
            ::_exit(127);
        }
        // The parent gets the child's pid, or -1 when fork failed, which the tests' ASSERT_GT
        // catches.
        return pid;
    }

    // True once `text` shows on the child's standard error (within a minute).
    bool wait_for_err(const std::string& text) {
        // 600 tries 100 ms apart make the minute.
        for (int i = 0; i < 600; ++i) {
            if (slurp(dir_ / "err").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The child's exit status, -1 when it did not exit by itself (it is then killed),
    // 1000 + signal when a signal ended it.
    static int wait_for_exit(pid_t pid, int seconds) {
        int status = 0;
        // Polls without blocking, ten times a second. On timeout the child is killed and reaped,
        // so no process is left behind.
        for (int i = 0; i < seconds * 10; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                // 1000 + signal keeps signal endings apart from exit codes, which stay below 256.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }

    bool memories_saved() const {
        std::error_code ec;
        // Looks for ark11.dat at any depth in the sim tree, the data folder and home. The
        // iterator's error_code constructor reports a folder it cannot open instead of throwing.
        for (const fs::path& top : {root_, dir_ / "data", dir_ / "home"}) {
            if (!fs::exists(top)) continue;
            for (const auto& e : fs::recursive_directory_iterator(top, ec)) {
                if (e.path().filename() == "ark11.dat") return true;
            }
        }
        return false;
    }

    fs::path root_;
};

TEST_F(PanelhostStop, CtrlCAndSigtermEndARunCleanly) {
    struct Case {
        bool on_screen;
        int signal;
        int status;
    };
    // Headless and on the screen, each with SIGINT and SIGTERM. The statuses expected are 128 plus
    // the signal number: 130 and 143.
    for (const Case c : {Case{false, SIGINT, 130}, Case{false, SIGTERM, 143}, Case{true, SIGINT, 130},
                         Case{true, SIGTERM, 143}}) {
        SCOPED_TRACE(std::string(c.on_screen ? "on the screen, " : "headless, ") + strsignal(c.signal));
        // The last case's saved memories are removed first, so each case must save its own.
        fs::remove(root_ / "gauges/ark11.dat");
        fs::remove_all(dir_ / "data");
        std::vector<std::string> args = {"--scenario", (dir_ / "run.scenario").string(), "--no-sound"};
        // Headless runs get a day of simulated time, so only the signal ends them.
        if (!c.on_screen) args.insert(args.end(), {"--headless", "--seconds", "86400"});
        pid_t pid = start(args, c.on_screen);
        ASSERT_GT(pid, 0);
        // The signal is sent only once the world is reported running.
        ASSERT_TRUE(wait_for_err("simulated by the running world")) << slurp(dir_ / "err");
        ::kill(pid, c.signal);
        EXPECT_EQ(wait_for_exit(pid, 60), c.status) << slurp(dir_ / "err");
        EXPECT_TRUE(memories_saved()) << "the radio compass saved its channels on the way out";
        EXPECT_NE(slurp(dir_ / "err").find(std::string("panelhost: stopped by ") +
                                           (c.signal == SIGINT ? "SIGINT" : "SIGTERM") + " at t="),
                  std::string::npos);
        // A stopped headless run still prints its readout.
        if (!c.on_screen) {
            EXPECT_NE(slurp(dir_ / "out").find("readout at t="), std::string::npos);
        }
    }
}

TEST_F(PanelhostStop, ARunOnTheScreenEndsAfterItsSeconds) {
    // On the screen with --seconds 1, the run ends by itself with status 0 and saves the memories.
    pid_t pid = start({"--scenario", (dir_ / "run.scenario").string(), "--no-sound", "--seconds", "1"}, true);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for_exit(pid, 60), 0) << slurp(dir_ / "err");
    EXPECT_TRUE(memories_saved());
}

}  // namespace
