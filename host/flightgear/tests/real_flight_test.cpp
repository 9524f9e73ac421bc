// The real flight: FlightGear itself (fgfs under Xvfb in a D-Bus session, software
// GL) flies the c172p in the air near the San Francisco VOR (SFO, 115.80). The
// cockpit's world reads it; our heading, altitude, airspeed and VOR radial are
// compared with FlightGear's own instruments read at the same simulated time (and
// FlightGear's NAV 1 frequency, tuned from our side, is printed); the cockpit
// program (panelhost) flies along on a second connection. Then fgfs is stopped
// and the cockpit says so and ends by itself with status 0.
//
// Skipped, with the reason, where fgfs is not installed (tools/setup.sh
// --flightgear) or FlightGear does not answer within its start-up allowance (a
// machine too busy to start it). Every wait has a hard limit.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/flightgear/flightgear_world.h"
#include "host/flightgear/property_link.h"
#include "host/sim_state.h"

namespace {

namespace T = sim_tokens;
using vkhost::wrap180;

constexpr double START_ALLOWANCE = 360;  // s for FlightGear's first answer
constexpr double FLIGHT = 40;           // s of FlightGear's simulated time compared, at least
constexpr double FLIGHT_LIMIT = 120;    // s of simulated time to wait for enough samples with the VOR
constexpr double FLIGHT_WALL = 300;     // s of wall time the comparison may take
constexpr int ENOUGH = 10;              // samples of each kind

std::string find_program(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates) {
        if (c.find('/') != std::string::npos) {
            if (::access(c.c_str(), X_OK) == 0) return c;
            continue;
        }
        const char* path = std::getenv("PATH");
        std::string p = path ? path : "";
        std::size_t start = 0;
        while (start <= p.size()) {
            std::size_t end = p.find(':', start);
            std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string full = dir + "/" + c;
            if (!dir.empty() && ::access(full.c_str(), X_OK) == 0) return full;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return {};
}

uint16_t free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A child in a process group of its own, its output into a file.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out, const std::string& err,
            const std::map<std::string, std::string>& env) {
    // what this process has printed but not yet written would be written twice
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setpgid(0, 0);
    std::freopen("/dev/null", "r", stdin);
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
}

std::string read_file(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char b[4096];
        std::size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) text.append(b, n);
        std::fclose(f);
    }
    return text;
}

struct Ours {
    double magnetic_heading, altitude_ft, airspeed_kt, radial;
    int nav_flag;
};

TEST(FlightGearRealFlight, InstrumentsAgreeAndTheCockpitEndsWhenFlightGearStops) {
    std::string fgfs = find_program({"fgfs", "/usr/games/fgfs"});
    std::string xvfb = find_program({"xvfb-run"});
    std::string dbus = find_program({"dbus-run-session"});
    if (fgfs.empty()) GTEST_SKIP() << "fgfs is not installed (tools/setup.sh --flightgear installs it)";
    if (xvfb.empty() || dbus.empty()) GTEST_SKIP() << "xvfb-run or dbus-run-session missing (tools/setup.sh --flightgear)";

    const uint16_t port = free_port();
    char home_template[] = "/tmp/vk42_fg_home_XXXXXX";
    ASSERT_NE(::mkdtemp(home_template), nullptr);
    const std::string home = home_template;
    const std::string props = "--props=socket,bi,60,," + std::to_string(port) + ",tcp";
    pid_t fg = spawn({"timeout", "-k", "10", "900", dbus, "--", xvfb, "-a", "-s", "-screen 0 640x480x24", fgfs,
                      "--aircraft=c172p", "--lat=37.70", "--lon=-122.20", "--altitude=4000", "--heading=0",
                      "--vc=100", "--in-air", "--timeofday=noon", "--geometry=320x240", "--disable-sound",
                      "--disable-ai-traffic", "--disable-real-weather-fetch", "--disable-terrasync",
                      "--fog-fastest", "--disable-clouds3d",
                      // nobody looks outside: software GL draws nothing but the sky, so the
                      // machine's time goes to flying, and a stall is caught up after it
                      "--prop:/sim/rendering/draw-mask/terrain=false", "--prop:/sim/rendering/draw-mask/models=false",
                      "--prop:/sim/rendering/draw-mask/aircraft=false", "--prop:/sim/rendering/draw-mask/clouds=false",
                      "--prop:/sim/max-simtime-per-frame=4", props},
                     home + "/fgfs.out", home + "/fgfs.err", {{"FG_HOME", home}});
    ASSERT_GT(fg, 0);
    auto stop_fg = [&] {
        if (fg > 0) {
            ::kill(-fg, SIGTERM);
            for (int i = 0; i < 100 && ::waitpid(fg, nullptr, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::kill(-fg, SIGKILL);
            ::waitpid(fg, nullptr, 0);
            fg = -1;
        }
    };

    // our world, in this process
    vkfg::FlightGearOptions options;
    options.host = "127.0.0.1";
    options.port = port;
    options.mapping = std::string(VK_SOURCE_DIR) + "/host/flightgear/data/c172p.fgmap";
    options.give_up = 10;
    vkfg::FlightGearWorld world(options);
    std::vector<std::string> messages;
    world.set_message_sink([&](const std::string& line) {
        messages.push_back(line);
        std::printf("[ world    ] %s\n", line.c_str());
    });
    vkhost::SimState state;
    state.set_token(T::NAV1_FREQUENCY, 0x1580);  // SFO 115.80
    auto started = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    auto frame = [&](int due) {
        for (int i = 0; i < due; ++i) {
            state.advance_frame();
            if (!state.paused()) world.step(state, vkhost::FRAME_SECONDS);
        }
    };
    while (!(world.flown() && !state.paused() && world.stations().size() > 0) && since() < START_ALLOWANCE) {
        frame(world.pace(state, 0.25));
        if (::waitpid(fg, nullptr, WNOHANG) == fg) {
            fg = -1;
            break;
        }
    }
    if (!world.flown()) {
        std::string err = read_file(home + "/fgfs.err");
        stop_fg();
        GTEST_SKIP() << "FlightGear did not answer within " << START_ALLOWANCE << " s (a machine too busy?); its log: "
                     << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    }
    std::printf("[ measured ] FlightGear's first answer after %.0f s\n", since());

    // FlightGear's own instruments, read at the same simulated time as ours
    vkfg::PropertyLink instruments("127.0.0.1", port);
    instruments.set_message_sink([](const std::string&) {});
    instruments.set_hello({});
    instruments.set_round({"/sim/time/elapsed-sec", "/instrumentation/magnetic-compass/indicated-heading-deg",
                           "/orientation/heading-magnetic-deg", "/instrumentation/altimeter/indicated-altitude-ft",
                           "/instrumentation/airspeed-indicator/indicated-speed-kt",
                           "/instrumentation/nav[0]/radials/actual-deg", "/instrumentation/nav[0]/in-range",
                           "/instrumentation/nav[0]/frequencies/selected-mhz", "/position/altitude-ft"});
    std::map<long, Ours> ours;  // by FlightGear's time in milliseconds
    const double t0 = world.sim_time();
    int compared = 0, radials = 0;
    int fg_out_of_range = 0, ours_out_of_range = 0, fg_elsewhere = 0;
    double worst_heading = 0, worst_altitude = 0, worst_altimeter = 0, worst_airspeed = 0, worst_radial = 0;
    double fg_frequency = 0;
    const double flight_limit = since() + FLIGHT_WALL;
    while ((world.sim_time() - t0 < FLIGHT || radials < ENOUGH) && world.sim_time() - t0 < FLIGHT_LIMIT &&
           since() < flight_limit) {
        double before = world.sim_time();
        frame(world.pace(state, 0.05));
        // a round that came without a frame due: the tokens of its values, as the next frame will write them
        (void)before;
        if (state.paused()) continue;
        world.step(state, 0.0);
        const vkhost::AircraftState& a = world.aircraft();
        ours[std::lround(world.sim_time() * 1000)] = {
            a.magnetic_heading, a.altitude / 0.3048, state.token(T::AIRSPEED),
            state.token(T::NAV1_RADIAL) * 360.0 / 65536.0, static_cast<int>(state.token(T::NAV1_FLAG))};
        if (!instruments.pump(0.0, since())) continue;
        auto v = instruments.values();
        auto ok = instruments.valid();
        auto it = ours.find(std::lround(v[0] * 1000));
        // FlightGear's instruments come alive during its first seconds
        if (it == ours.end() || v[0] - t0 < 5.0 || !ok[4] || v[4] < 30.0) continue;
        const Ours& o = it->second;
        if (ok[2]) worst_heading = std::max(worst_heading, std::abs(wrap180(o.magnetic_heading - v[2])));
        if (ok[8]) worst_altitude = std::max(worst_altitude, std::abs(o.altitude_ft - v[8]));
        if (ok[3]) worst_altimeter = std::max(worst_altimeter, std::abs(o.altitude_ft - v[3]));
        if (ok[4]) worst_airspeed = std::max(worst_airspeed, std::abs(o.airspeed_kt - v[4]));
        if (ok[7] && std::abs(v[7] - 115.80) > 0.005) ++fg_elsewhere;
        if (ok[7] && v[7] != fg_frequency) std::printf("[ fg nav1 ] %.2f MHz at %.1f s\n", v[7], v[0] - t0);
        if (ok[6] && v[6] == 0) ++fg_out_of_range;
        if (o.nav_flag == 0) ++ours_out_of_range;
        if (ok[5] && ok[6] && v[6] != 0 && o.nav_flag != 0) {
            worst_radial = std::max(worst_radial, std::abs(wrap180(o.radial - v[5])));
            ++radials;
        }
        if (ok[7]) fg_frequency = v[7];
        ++compared;
    }
    std::printf("[ measured ] %d samples at equal simulated time, %d with the VOR: worst heading %.2f deg, "
                "altitude %.1f ft (%.1f ft from its altimeter), airspeed %.2f kt, radial %.2f deg; FlightGear's NAV 1 at "
                "%.2f MHz; FlightGear's NAV 1 tuned elsewhere in %d, out of range in %d, ours in %d\n",
                compared, radials, worst_heading, worst_altitude, worst_altimeter, worst_airspeed, worst_radial,
                fg_frequency, fg_elsewhere, fg_out_of_range, ours_out_of_range);
    const bool too_slow = since() >= flight_limit && world.sim_time() - t0 < FLIGHT_LIMIT;
    if (too_slow && (compared < ENOUGH || radials < ENOUGH)) {
        stop_fg();
        GTEST_SKIP() << "FlightGear flew only " << world.sim_time() - t0 << " s of its time in " << FLIGHT_WALL
                     << " s, too slow to compare (a machine too busy?)";
    }
    EXPECT_GE(compared, ENOUGH);
    EXPECT_GE(radials, ENOUGH) << "our NAV 1 and FlightGear's both receive SFO; of the samples, FlightGear's NAV 1 was "
                          << "tuned elsewhere in " << fg_elsewhere << ", out of range in " << fg_out_of_range
                          << ", ours out of range in " << ours_out_of_range;
    EXPECT_LE(worst_heading, 1.0);     // the compass card's resolution
    EXPECT_LE(worst_altitude, 20.0);   // the altimeter's 20 ft marks
    EXPECT_LE(worst_airspeed, 2.0);    // the airspeed indicator's 2 kt marks
    EXPECT_LE(worst_radial, 1.0);      // the OBS's 1-degree marks

    // The cockpit program joins on a second connection (only now: its own panels
    // would tune FlightGear's radios away from the comparison's), then FlightGear
    // stops: the cockpit says so and ends by itself.
    pid_t cockpit = spawn({std::string(VK_SIM_DIR) + "/panelhost", "--headless", "--no-sound", "--no-joysticks",
                           "--world", "flightgear:127.0.0.1:" + std::to_string(port), "--seconds", "86400",
                           "--fg-give-up", "10"},
                          home + "/panelhost.out", home + "/panelhost.err",
                          {{"QT_QPA_PLATFORM", "offscreen"},
                           {"HOME", home},
                           {"XDG_DATA_HOME", home + "/data"},
                           {"XDG_CONFIG_HOME", home + "/config"}});
    bool joined = false;
    const double join_limit = since() + 120;
    while (!joined && since() < join_limit) {  // our link keeps reading FlightGear's answers while we wait
        frame(world.pace(state, 0.1));
        joined = read_file(home + "/panelhost.err").find("flying with FlightGear") != std::string::npos;
        if (!joined) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(joined) << "the cockpit did not start flying with FlightGear within 120 s";
    stop_fg();
    int status = -1;
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i) {
        ended = ::waitpid(cockpit, &status, WNOHANG) == cockpit;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        ::kill(-cockpit, SIGKILL);
        ::waitpid(cockpit, &status, 0);
    }
    std::string said = read_file(home + "/panelhost.err");
    std::printf("[ cockpit  ] %s\n", said.c_str());
    EXPECT_TRUE(ended) << "the cockpit did not end within 60 s of FlightGear stopping";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // a FlightGear that stops closes its end or resets it, as its last moment goes
    EXPECT_TRUE(said.find("closed the connection") != std::string::npos ||
                said.find("lost FlightGear") != std::string::npos);
    EXPECT_NE(said.find("FlightGear has been away"), std::string::npos);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

}  // namespace
