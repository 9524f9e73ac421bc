// The demo flight through panelhost: the world flies, the cockpit's receivers
// tune the stations, and the readout's world lines show the navigation suite
// capturing the VOR radial, the outer marker and the ILS at the right times.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/display/panel_painter.h"
#include "host/host.h"
#include "host/panel_config.h"
#include "host/scenario.h"

namespace {

namespace fs = std::filesystem;

struct Receiver {
    std::string ident;
    int flag = -1;
    double cdi = 0, gs = 0;
    bool gs_on = false;
    double dme = -1;
};

struct Readout {
    int status = -1;
    std::string out, err;
    double altitude = 0;
    int marker = -1;
    Receiver nav[2];
    std::string adf2;
    double adf2_signal = 0;
    double attitude_roll = 1e9;  // the roll the attitude indicator's horizon bar shows, degrees
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo scenario for `seconds`; only fixed arguments of the test reach the shell.
Readout fly(double seconds, const std::string& world = "builtin") {
    fs::path dir = fs::temp_directory_path() / ("vk_demo_flight_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string sim = VK_SIM_DIR;
    std::string command = "'" + sim + "/panelhost' --headless --no-sound --no-joysticks --world " + world +
                          " --seconds " + std::to_string(seconds) + " --scenario '" + sim +
                          "/panel/demo.scenario' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    Readout r;
    int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    fs::remove_all(dir);
    std::smatch m;
    if (std::regex_search(r.out, m, std::regex(R"(world: .* alt (-?\d+) m .* marker (\d))"))) {
        r.altitude = std::stod(m[1]);
        r.marker = std::stoi(m[2]);
    }
    for (int i = 0; i < 2; ++i) {
        std::regex nav("  nav" + std::to_string(i + 1) +
                       R"(: (\S+)(?: \(loc\))? flag (\d) radial \S+ cdi (-?\d+) gs (off )?(-?\d+) dme (-?[\d.]+) nm)");
        if (std::regex_search(r.out, m, nav)) {
            r.nav[i] = {m[1], std::stoi(m[2]), std::stod(m[3]), std::stod(m[5]), !m[4].matched, std::stod(m[6])};
        }
    }
    // slip ball, pitch scale, trim index, horizon bar: the bar's angle is the roll shown
    if (std::regex_search(r.out, m, std::regex(R"(  mainpanel!ATT_AGD_1: needle=\S+ moving=\S+ slider=\S+ needle=(-?[\d.]+))"))) {
        r.attitude_roll = std::remainder(std::stod(m[1]), 360.0);
    }
    if (std::regex_search(r.out, m, std::regex(R"(  adf2: (\S+) signal (\d+))"))) {
        r.adf2 = m[1];
        r.adf2_signal = std::stod(m[2]);
    }
    return r;
}

TEST(DemoFlight, TheCrewPowersTheReceiversAndNav2HearsTheVor) {
    Readout r = fly(20);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n  65709 x"), std::string::npos) << "the KURS-MP tunes receiver 2";
    EXPECT_EQ(r.nav[1].ident, "VKW");
    EXPECT_EQ(r.nav[1].flag, 1) << "TO the station on course 260";
    EXPECT_GT(r.nav[1].dme, 5);
    EXPECT_EQ(r.adf2, "VR") << "the radio compass module's receiver on 120 kHz";
    EXPECT_GT(r.adf2_signal, 1);
}

TEST(DemoFlight, AfterTheScriptedTurnTheAircraftIsOnTheRadial) {
    Readout r = fly(200);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.nav[1].flag, 1);
    EXPECT_LT(std::abs(r.nav[1].cdi), 20) << "within a sixth of full scale of the 080 radial";
}

TEST(DemoFlight, TheOuterMarkerLightsOverItAndNotBefore) {
    EXPECT_EQ(fly(440).marker, 0);
    EXPECT_EQ(fly(468).marker, 1);
}

TEST(DemoFlight, OnTheGlideSlopeBothNeedlesStayNearTheCentre) {
    Readout r = fly(530);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.nav[0].ident, "IVKA");
    EXPECT_EQ(r.nav[0].flag, 1);
    EXPECT_LT(std::abs(r.nav[0].cdi), 60) << "localizer within half scale";
    EXPECT_TRUE(r.nav[0].gs_on);
    EXPECT_LT(std::abs(r.nav[0].gs), 40) << "glide slope within a third of full scale";
    EXPECT_GT(r.altitude, 250);
    EXPECT_LT(r.altitude, 450);
}

// The flight ends on runway 27 (between its glide-slope site and its far-end
// localizer, within 25 m of the centre line), stopped, not crashed.
TEST(DemoFlight, TheFlightEndsStoppedOnTheRunway) {
    Readout r = fly(620);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("crash"), std::string::npos) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(world: ([\d.]+) N ([\d.]+) E alt \S+ m hdg \S+ TAS (\d+) km/h .* (on ground))")))
        << r.out.substr(0, 2000);
    const double lat = std::stod(m[1]), lon = std::stod(m[2]);
    EXPECT_EQ(std::stoi(m[3]), 0) << "stopped";
    EXPECT_LT(std::abs(lat - 55.62) * 111130.0, 25.0) << "on the centre line: " << lat;
    EXPECT_GT(lon, 37.0523) << "before the localizer at the far end";
    EXPECT_LT(lon, 37.0952) << "past the glide-slope site";
}

TEST(DemoFlight, WithoutAWorldTheCommandsAreRefusedAndNothingFlies) {
    Readout r = fly(2, "none");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("world: "), std::string::npos);
    EXPECT_NE(r.err.find("demo.scenario:"), std::string::npos);
    EXPECT_NE(r.err.find("no simulated world"), std::string::npos);
}

// The crew switches on every system the main panel shows: the attitude
// indicator's gyro too, so in level flight it stands level.
TEST(DemoFlight, TheAttitudeIndicatorIsPoweredAndLevelInLevelFlight) {
    Readout r = fly(60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("bank 0.0"), std::string::npos) << "the world flies wings level at 60 s";
    EXPECT_LT(std::abs(r.attitude_roll), 1.0) << r.attitude_roll;
}

// Every window the demo opens after the start-up window sequence stands beside
// the main panel on a 1920x1080 screen, none over it; and the demo opens none
// that the start-up sequence would close again.
TEST(DemoFlight, TheDemosWindowsNeverCoverTheMainPanel) {
    const std::string sim = VK_SIM_DIR;
    vkhost::PanelConfig panel = vkhost::read_panel_config(sim + "/panel/panel.cfg");
    vkhost::Scenario demo = vkhost::read_scenario(sim + "/panel/demo.scenario");
    ASSERT_EQ(panel.status, vkhost::ReadStatus::Ok);
    ASSERT_EQ(demo.status, vkhost::ReadStatus::Ok);
    auto rect = [&](uint32_t ident) {
        for (const vkhost::PanelWindow& pw : panel.windows) {
            if (!pw.has_ident || pw.ident != ident) continue;
            vkhost::Window w;
            w.ident = pw.ident, w.size_mm_x = pw.size_mm_x, w.size_mm_y = pw.size_mm_y, w.position = pw.position;
            w.pos_x = pw.pos_x, w.pos_y = pw.pos_y, w.size_x = pw.size_x, w.size_y = pw.size_y;
            return vkdisplay::place_on_screen(w, QSize(1920, 1080), nullptr).rect;
        }
        ADD_FAILURE() << "no window " << ident;
        return QRect();
    };
    const QRect main_panel = rect(1);
    int opened = 0;
    for (const vkhost::ScenarioCommand& c : demo.commands) {
        if (c.kind != vkhost::ScenarioCommand::Kind::Window || c.window_op == vkhost::ScenarioCommand::WindowOp::Close) {
            continue;
        }
        ++opened;
        EXPECT_GE(c.time, 0.99) << "line " << c.line << ": the start-up window sequence would close it";
        EXPECT_FALSE(rect(c.id).intersects(main_panel)) << "line " << c.line << ": window " << c.id;
    }
    EXPECT_GT(opened, 0) << "the demo shows the crew at the upper panel";
}

}  // namespace
