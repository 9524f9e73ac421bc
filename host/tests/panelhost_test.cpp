// panelhost end to end: command line, readout, trace format, problem lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/sim_state.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

class Panelhost : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("panelhost_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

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
    Outcome run(const std::vector<std::string>& args) {
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + std::string(VK_TEST_SIM_DIR) + "/panelhost'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        Outcome r;
        int status = std::system(command.c_str());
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
    EXPECT_TRUE(fs::exists(shots / "window00.png"));
    EXPECT_FALSE(fs::exists(shots / "window01.png")) << "closed";
    EXPECT_FALSE(fs::exists(shots / "window02.png")) << "not shown";
    EXPECT_TRUE(fs::exists(shots / "screen.png"));
    EXPECT_NE(r.err.find("placeholder"), std::string::npos) << "the fixture has no pictures: " << r.err;
    EXPECT_NE(r.err.find("off the screen"), std::string::npos) << r.err;
    EXPECT_EQ(run({"--screen", "wide", "--headless"}).status, 2);
    EXPECT_EQ(run({"--at", "-1", "--headless"}).status, 2);
    EXPECT_EQ(run({"--lighting", "dusk", "--headless"}).status, 2);
}

TEST_F(Panelhost, ListGaugesPrintsLinkageOrder) {
    Outcome r = run({"--list-gauges", std::string(VK_TEST_SIM_DIR) + "/gauges/zz_testgauges.so"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Lifecycle Probe\nElement Kinds\nMouse Areas\nWindow Driver\nKey Events\nClock and Tables\n"
              "Named Writer\nSound\nNo Callbacks\nMany Elements\nLifecycle Probe\n");
    Outcome missing = run({"--list-gauges", (dir_ / "nothing.so").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nothing.so"), std::string::npos);
}

// A plain module name that is no file of the current folder is the module of
// that name in the gauges folder.
TEST_F(Panelhost, ListGaugesFindsAModuleByNameInTheGaugesFolder) {
    for (const char* name : {"extanim", "extanim.so"}) {
        Outcome r = run({"--list-gauges", name});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "stopper\nrpmind\nstrobetumb\nanotumb\nlgtouttumb\nlgttumb\n") << name;
    }
}

// A folder given as a file ends the run with a message, as any unreadable file.
TEST_F(Panelhost, FolderAsPanelOrScenarioEndsTheRun) {
    const std::string panel = write("panel.cfg", "[Window00]\nident=1\n");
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
    EXPECT_EQ(run({"--bogus"}).status, 2);
    EXPECT_EQ(run({"--headless", "--seconds", "soon"}).status, 2);
    EXPECT_EQ(run({"--panel"}).status, 2);
    Outcome no_display = run({"--seconds", "1"});
    EXPECT_EQ(no_display.status, 2);
    EXPECT_NE(no_display.err.find("no display"), std::string::npos) << no_display.err;
    Outcome r = run({"--headless", "--panel", (dir_ / "none.cfg").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.cfg"), std::string::npos);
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
    std::string scenario = write("run.scenario",
                                 "0.5 key 0x12003 9\n"
                                 "1 token 102 4\n"
                                 "1.5 window open 2\n"
                                 "1.5 frobnicate\n");
    Outcome r = run({"--panel", panel, "--headless", "--seconds", "2", "--scenario", scenario, "--trace", "--no-sound",
                 "--no-joysticks"});
    ASSERT_EQ(r.status, 0) << r.err;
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
    auto first_frame_at = [](double t) { return static_cast<long long>(std::ceil(t / vkhost::FRAME_SECONDS)); };
    EXPECT_NE(r.out.find(at_frame("t=%.3f key 73731 9\n", first_frame_at(0.5))), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(at_frame("t=%.3f named zz_shared 4\n", first_frame_at(1) + 1)), std::string::npos) << r.out;
    std::regex trace_line(R"(t=\d+\.\d{3} (key \d+ \d+|named .+ \S+))");
    std::istringstream lines(r.out);
    std::string line;
    int traces = 0;
    while (std::getline(lines, line) && line.rfind("readout", 0) != 0) {
        EXPECT_TRUE(std::regex_match(line, trace_line)) << line;
        ++traces;
    }
    EXPECT_GE(traces, 2);
    EXPECT_EQ(line, at_frame("readout at t=%.3f s (frame %lld)", std::llround(2 / vkhost::FRAME_SECONDS)));
    for (const char* expected : {"\nwindow 1 \"Main\": open\n", "\n  zz_testgauges!Key Events\n",
                                 "\nwindow 2 \"\": open\n", "\n  zz_testgauges!Lifecycle Probe: needle=7\n",
                                 "\nnamed variables:\n  zz_shared = 4\n", "\n  73731 x1 last=9\n",
                                 "\nregistered variables:\n  zz_writer_id = 0\n"}) {
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    }
}

}  // namespace
