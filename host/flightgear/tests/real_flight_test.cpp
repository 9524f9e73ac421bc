// The real flight: FlightGear itself (fgfs under Xvfb in a D-Bus session, software
// GL) flies the c172p in the air near the San Francisco VOR (SFO, 115.80), started
// once for the three tests. The cockpit's world reads it: our heading, altitude,
// airspeed and VOR radial are compared with FlightGear's own instruments read at the
// same simulated time. The whole cockpit in the test bed then flies it: its autopilot
// turns the aircraft 90 degrees and holds the new heading. Last, the cockpit program
// (panelhost) joins on a connection of its own, fgfs is stopped, and the cockpit
// says so and ends by itself with status 0.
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/flightgear/flightgear_world.h"
#include "host/flightgear/property_link.h"
#include "host/host.h"
#include "host/instance.h"
#include "host/testbed.h"
#include "host/sim_state.h"

namespace {

namespace T = sim_tokens;
using vkhost::wrap180;

constexpr double START_ALLOWANCE = 360;  // s for FlightGear's first answer
constexpr double FLIGHT = 40;           // s of FlightGear's simulated time compared, at least
constexpr double FLIGHT_LIMIT = 120;    // s of simulated time to wait for enough samples with the VOR
constexpr double FLIGHT_WALL = 300;     // s of wall time the comparison may take
constexpr int ENOUGH = 10;              // samples of each kind
constexpr double AUTOPILOT_WALL = 400;  // s of wall time the autopilot's flight may take
constexpr double TURN_AND_HOLD = 120;   // s of simulated time from setting the course to the end
constexpr double HOLD = 45;             // s the new heading is held within 5 degrees at the end, at least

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

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// One FlightGear for the whole suite: started once (its start takes a minute),
// stopped by the last test. VK42_FLIGHTGEAR_PORT names the property port of a
// FlightGear already running instead (started with the options below), for
// working on these tests; that one is left running.
class FlightGearRealFlight : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* p = std::getenv("VK42_FLIGHTGEAR_PORT")) {
            port_ = static_cast<uint16_t>(std::atoi(p));
            outside_ = true;
        } else {
            std::string fgfs = find_program({"fgfs", "/usr/games/fgfs"});
            std::string xvfb = find_program({"xvfb-run"});
            std::string dbus = find_program({"dbus-run-session"});
            if (fgfs.empty()) return skip("fgfs is not installed (tools/setup.sh --flightgear installs it)");
            if (xvfb.empty() || dbus.empty()) return skip("xvfb-run or dbus-run-session missing (tools/setup.sh --flightgear)");
            port_ = free_port();
            char home_template[] = "/tmp/vk42_fg_home_XXXXXX";
            if (::mkdtemp(home_template) == nullptr) return skip("no temporary folder for FlightGear's home");
            home_ = home_template;
            const std::string props = "--props=socket,bi,60,," + std::to_string(port_) + ",tcp";
            fg_ = spawn({"timeout", "-k", "10", "1200", dbus, "--", xvfb, "-a", "-s", "-screen 0 640x480x24", fgfs,
                         "--aircraft=c172p", "--lat=37.70", "--lon=-122.20", "--altitude=4000", "--heading=0",
                         "--vc=100", "--in-air", "--timeofday=noon", "--geometry=320x240", "--disable-sound",
                         "--disable-ai-traffic", "--disable-real-weather-fetch", "--disable-terrasync",
                         "--fog-fastest", "--disable-clouds3d",
                         // nobody looks outside: software GL draws nothing but the sky, so the
                         // machine's time goes to flying, and a stall is caught up after it
                         "--prop:/sim/rendering/draw-mask/terrain=false",
                         "--prop:/sim/rendering/draw-mask/models=false",
                         "--prop:/sim/rendering/draw-mask/aircraft=false",
                         "--prop:/sim/rendering/draw-mask/clouds=false", "--prop:/sim/max-simtime-per-frame=4", props},
                        home_ + "/fgfs.out", home_ + "/fgfs.err", {{"FG_HOME", home_}});
            if (fg_ <= 0) return skip("fgfs could not be started");
        }
        // its first answer
        auto started = std::chrono::steady_clock::now();
        vkfg::PropertyLink link("127.0.0.1", port_);
        link.set_message_sink([](const std::string&) {});
        link.set_hello({});
        link.set_round({"/sim/time/elapsed-sec"});
        bool answered = false;
        while (!answered && since(started) < START_ALLOWANCE) {
            answered = link.pump(0.25, since(started));
            if (fg_ > 0 && ::waitpid(fg_, nullptr, WNOHANG) == fg_) {
                fg_ = -1;
                break;
            }
        }
        if (!answered) {
            std::string err = read_file(home_ + "/fgfs.err");
            stop_flightgear();
            return skip("FlightGear did not answer within " + std::to_string(static_cast<int>(START_ALLOWANCE)) +
                        " s (a machine too busy?); its log: " + err.substr(err.size() > 2000 ? err.size() - 2000 : 0));
        }
        std::printf("[ measured ] FlightGear's first answer after %.0f s\n", since(started));
    }
    static void TearDownTestSuite() {
        stop_flightgear();
        if (!home_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(home_, ec);
        }
    }
    void SetUp() override {
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    }
    static void skip(const std::string& why) {
        skipped_ = why;
        // one line for CTest, which reports the whole run as skipped by it
        std::printf("[ skipped  ] the real flight with FlightGear: %s\n", why.c_str());
    }
    static void stop_flightgear() {
        if (fg_ > 0) {
            ::kill(-fg_, SIGTERM);
            for (int i = 0; i < 100 && ::waitpid(fg_, nullptr, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::kill(-fg_, SIGKILL);
            ::waitpid(fg_, nullptr, 0);
            fg_ = -1;
        }
    }
    static bool flightgear_alive() { return outside_ || (fg_ > 0 && ::waitpid(fg_, nullptr, WNOHANG) == 0); }
    static vkfg::FlightGearOptions world_options() {
        vkfg::FlightGearOptions options;
        options.host = "127.0.0.1";
        options.port = port_;
        options.mapping = std::string(VK_SOURCE_DIR) + "/host/flightgear/data/c172p.fgmap";
        options.give_up = 10;
        return options;
    }

    static inline pid_t fg_ = -1;
    static inline uint16_t port_ = 0;
    static inline bool outside_ = false;
    static inline std::string home_;
    static inline std::string skipped_;
};

// Our heading, altitude, airspeed and VOR radial against FlightGear's own
// instruments read at the same simulated time; FlightGear's NAV 1 tuned from our side.
TEST_F(FlightGearRealFlight, InstrumentsAgreeWithFlightGearsOwn) {
    vkfg::FlightGearWorld world(world_options());
    world.set_message_sink([&](const std::string& line) { std::printf("[ world    ] %s\n", line.c_str()); });
    vkhost::SimState state;
    state.set_token(T::NAV1_FREQUENCY, 0x1580);  // SFO 115.80
    auto started = std::chrono::steady_clock::now();
    auto frame = [&](int due) {
        for (int i = 0; i < due; ++i) {
            state.advance_frame();
            if (!state.paused()) world.step(state, vkhost::FRAME_SECONDS);
        }
    };
    while (!(world.flown() && !state.paused() && world.stations().size() > 0) && since(started) < START_ALLOWANCE &&
           flightgear_alive()) {
        frame(world.pace(state, 0.25));
    }
    ASSERT_TRUE(world.flown() && world.stations().size() > 0) << "FlightGear answered, then not our world";

    // FlightGear's own instruments, read at the same simulated time as ours
    vkfg::PropertyLink instruments("127.0.0.1", port_);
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
    const double flight_limit = since(started) + FLIGHT_WALL;
    while ((world.sim_time() - t0 < FLIGHT || radials < ENOUGH) && world.sim_time() - t0 < FLIGHT_LIMIT &&
           since(started) < flight_limit) {
        frame(world.pace(state, 0.05));
        if (state.paused()) continue;
        // a round that came without a frame due: the tokens of its values, as the next frame will write them
        world.step(state, 0.0);
        const vkhost::AircraftState& a = world.aircraft();
        ours[std::lround(world.sim_time() * 1000)] = {
            a.magnetic_heading, a.altitude / 0.3048, state.token(T::AIRSPEED),
            state.token(T::NAV1_RADIAL) * 360.0 / 65536.0, static_cast<int>(state.token(T::NAV1_FLAG))};
        if (!instruments.pump(0.0, since(started))) continue;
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
    const bool too_slow = since(started) >= flight_limit && world.sim_time() - t0 < FLIGHT_LIMIT;
    if (too_slow && (compared < ENOUGH || radials < ENOUGH)) {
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
}

// The whole cockpit (the default panel's modules in the test bed) flies FlightGear's
// aircraft: the crew powers the aircraft, the attitude indicator and the autopilot as
// in the built-in world's heading flight (autopilot_heading.scenario), a pilot
// holds the wings level by hand until the autopilot is engaged, then the course is
// set 90 degrees right on the GPK-52 and the autopilot turns onto it and holds it.
TEST_F(FlightGearRealFlight, TheAutopilotTurnsTheAircraft90DegreesAndHoldsIt) {
    vkfg::FlightGearWorld world(world_options());
    world.set_message_sink([&](const std::string& line) { std::printf("[ world    ] %s\n", line.c_str()); });
    vkhost::TestBedOptions bed_options;
    bed_options.world = &world;
    vkhost::TestBed bed(bed_options);
    auto started = std::chrono::steady_clock::now();
    const double wall_limit = AUTOPILOT_WALL;
    auto fly = [&](double until, const std::function<void()>& each_frame) {
        while (bed.time() < until && since(started) < wall_limit && flightgear_alive()) {
            int due = world.pace(bed.host().state(), 0.05);
            for (int i = 0; i < due; ++i) {
                each_frame();
                bed.run_frames(1);
            }
        }
        return bed.time() >= until;
    };
    while (!world.flown() && since(started) < START_ALLOWANCE && flightgear_alive()) {
        bed.run_frames(world.pace(bed.host().state(), 0.25));
    }
    ASSERT_TRUE(world.flown()) << "FlightGear answered, then not our world";

    const std::size_t before_panel = bed.messages().size();
    bed.place_panel(read_file(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
    for (std::size_t i = before_panel; i < bed.messages().size(); ++i) ADD_FAILURE() << bed.messages()[i];
    double t0 = bed.time();
    auto bank = [&] {
        double b = bed.token(T::BANK);
        return b > 180.0 ? b - 360.0 : b;
    };
    auto pitch_up = [&] { return -bed.token(T::PITCH); };
    auto trace = [&](const char* what) {
        std::printf("[ ap       ] %s t %.1f heading %.1f bank %.1f pitch %.1f altitude %.0f m airspeed %.0f kt "
                    "aileron %.0f elevator %.0f trim %.0f\n",
                    what, bed.time() - t0, bed.token(T::HEADING), bank(), pitch_up(), bed.token(T::ALTITUDE),
                    bed.token(T::AIRSPEED), bed.token(T::AILERON_POSITION), bed.token(T::ELEVATOR_POSITION),
                    bed.token(T::ELEVATOR_TRIM));
    };
    // The pilot (in the cockpit's travel): wings level and the height held, steadily, at full power,
    // so that the attitude indicator erects true before the autopilot takes over
    fly(bed.time() + 1, [] {});
    bed.send_key_event(sim_events::THROTTLE1_SET, 16384);  // full power
    const double hold_altitude = bed.token(T::ALTITUDE);
    double last_bank = bank(), last_pitch = pitch_up(), roll_trim = 0, next_trace = 0;
    double pitch_trim = bed.token(T::ELEVATOR_TRIM) / 16384.0;
    auto pilot = [&] {
        const double b = bank(), p = pitch_up();
        const double climb = bed.token(T::VERTICAL_SPEED) / 256.0;  // m/s
        const double wanted = std::clamp(1.0 + 0.05 * (hold_altitude - bed.token(T::ALTITUDE)) - 0.5 * climb, -3.0, 6.0);
        const double roll_rate = (b - last_bank) / vkhost::FRAME_SECONDS;
        const double pitch_rate = (p - last_pitch) / vkhost::FRAME_SECONDS;
        last_bank = b;
        last_pitch = p;
        roll_trim = std::clamp(roll_trim + 0.02 * b * vkhost::FRAME_SECONDS, -0.5, 0.5);
        const double aileron = std::clamp(-(0.08 * b + 0.03 * roll_rate + roll_trim), -0.8, 0.8);
        const double elevator = std::clamp(0.3 * (p - wanted) + 0.1 * pitch_rate, -1.0, 1.0);
        bed.send_key_event(sim_events::AILERON_SET, static_cast<uint32_t>(static_cast<int32_t>(aileron * 16384)));
        bed.send_key_event(sim_events::ELEVATOR_SET, static_cast<uint32_t>(static_cast<int32_t>(elevator * 16384)));
        // and trims the elevator's force away
        pitch_trim = std::clamp(pitch_trim + 0.1 * elevator * vkhost::FRAME_SECONDS, -1.0, 1.0);
        bed.send_key_event(sim_events::ELEVATOR_TRIM_SET,
                           static_cast<uint32_t>(static_cast<int32_t>(pitch_trim * 16384)));
        if (bed.time() >= next_trace) {
            trace("pilot");
            next_trace = bed.time() + 5;
        }
    };
    // level before the crew powers the attitude indicator, which cages level
    ASSERT_TRUE(fly(bed.time() + 10, pilot)) << "FlightGear too slow or gone";
    // the throttle FlightGear's engine runs on, read back (an aircraft's scripts may overwrite
    // another throttle property)
    EXPECT_NEAR(bed.token(T::ENG1_THROTTLE), 1.0, 0.01) << "the cockpit's throttle does not reach the engine";
    // the crew's part of the heading flight; FlightGear keeps the world
    std::string scenario;
    {
        std::istringstream lines(read_file(std::string(VK_SOURCE_DIR) + "/scenarios/autopilot_heading.scenario"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            double time = 0;
            std::string verb, rest;
            if (!(words >> time >> verb)) continue;
            std::getline(words, rest);
            // its times from now on
            if (verb != "world") scenario += std::to_string(bed.time() + time) + " " + verb + rest + "\n";
        }
    }
    t0 = bed.time();
    const std::size_t said = bed.messages().size();
    bed.load_scenario(scenario);
    for (std::size_t i = said; i < bed.messages().size(); ++i) ADD_FAILURE() << bed.messages()[i];

    ASSERT_TRUE(fly(t0 + 60.9, pilot)) << "FlightGear too slow or gone";
    // engaged at 61 s by the scenario's last click
    auto on_autopilot = [&] {
        if (bed.time() >= next_trace) {
            trace("autopilot");
            next_trace = bed.time() + 5;
        }
    };
    bed.clear_key_events();
    ASSERT_TRUE(fly(t0 + 75, on_autopilot));
    // the pilot has let go: the ailerons move by the autopilot alone
    ASSERT_FALSE(bed.key_events_with_id(sim_events::AILERON_SET).empty()) << "the autopilot is not engaged";
    const double start = bed.token(T::HEADING);

    // the set course 90 degrees right of the gyro's heading: the heading pointer
    // shows gyro heading - course - 90
    auto gauge = [&](uint32_t window, const char* name) -> vkhost::GaugeInstance& {
        for (vkhost::GaugeInstance* g : bed.host().find_window(window)->gauges)
            if (g->gauge_name == name) return *g;
        ADD_FAILURE() << name;
        return *bed.host().find_window(window)->gauges.front();
    };
    auto& gpk = gauge(1, "GPK52_IND");
    const double pointer = bed.element(gpk, 2)->state.value_x;
    const int steps = static_cast<int>(std::lround(std::fmod(pointer + 90.0 + 90.0 + 720.0, 360.0)));
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(bed.click(gpk, 15, 260));
    ASSERT_TRUE(bed.click(gauge(32, "AP_Pult_X"), 170, 35));  // selector 0: hold the set course
    const double course_set = bed.time();
    const double target = vkhost::wrap360(start + 90.0);
    struct Attitude {
        double t, bank, pitch, aileron, elevator;
    };
    std::vector<Attitude> flown;
    double max_bank = 0, within_since = -1, held = 0;
    auto turning = [&] {
        on_autopilot();
        flown.push_back({bed.time(), bank(), pitch_up(), bed.token(T::AILERON_POSITION),
                         bed.token(T::ELEVATOR_POSITION)});
        max_bank = std::max(max_bank, std::abs(bank()));
        const double off = std::abs(wrap180(bed.token(T::HEADING) - target));
        if (off > 5.0) within_since = -1;
        else if (within_since < 0) within_since = bed.time();
        if (within_since >= 0) held = bed.time() - within_since;
    };
    fly(course_set + TURN_AND_HOLD, turning);
    // the ride while the course is held: wings level, the nose steady (an autopilot
    // that hunts around the course or porpoises holds the heading too)
    double level_bank = 0, lowest = 1e9, highest = -1e9;
    double aileron[2] = {1e9, -1e9}, elevator[2] = {1e9, -1e9};
    for (const Attitude& a : flown) {
        if (a.t < bed.time() - HOLD) continue;
        level_bank = std::max(level_bank, std::abs(a.bank));
        lowest = std::min(lowest, a.pitch);
        highest = std::max(highest, a.pitch);
        aileron[0] = std::min(aileron[0], a.aileron);
        aileron[1] = std::max(aileron[1], a.aileron);
        elevator[0] = std::min(elevator[0], a.elevator);
        elevator[1] = std::max(elevator[1], a.elevator);
    }
    std::printf("[ measured ] autopilot on FlightGear: heading %.1f -> %.1f (target %.1f), within 5 degrees from "
                "%.1f s after the course was set and held %.0f s; max bank %.1f; over the last %.0f s bank within "
                "%.1f, pitch %.1f..%.1f, aileron %.0f..%.0f, elevator %.0f..%.0f; %.0f s of wall time\n",
                start, bed.token(T::HEADING), target, within_since < 0 ? -1.0 : within_since - course_set, held,
                max_bank, HOLD, level_bank, lowest, highest, aileron[0], aileron[1], elevator[0], elevator[1],
                since(started));
    if (bed.time() < course_set + TURN_AND_HOLD && flightgear_alive()) {
        GTEST_SKIP() << "FlightGear flew too slowly to finish the turn in " << AUTOPILOT_WALL << " s of wall time";
    }
    EXPECT_GE(held, HOLD) << "the autopilot did not turn onto the course 90 degrees right and hold it within 5 degrees";
    EXPECT_LE(max_bank, 30.0) << "the autopilot banks 25 degrees at most";
    EXPECT_LE(level_bank, 3.0) << "the wings hunt while the course is held";
    EXPECT_LE(highest - lowest, 2.0) << "the nose porpoises while the course is held";
    // a hunting channel swings its control between the autopilot's limits
    EXPECT_LE(aileron[1] - aileron[0], 8192.0) << "the ailerons hunt while the course is held";
    EXPECT_LE(elevator[1] - elevator[0], 8192.0) << "the elevator hunts while the course is held";
}

// The cockpit program joins on a connection of its own, then FlightGear stops: the
// cockpit says so and ends by itself with status 0.
TEST_F(FlightGearRealFlight, TheCockpitEndsWhenFlightGearStops) {
    if (outside_) GTEST_SKIP() << "a FlightGear this test did not start is left running";
    pid_t cockpit = spawn({std::string(VK_SIM_DIR) + "/panelhost", "--headless", "--no-sound", "--no-joysticks",
                           "--world", "flightgear:127.0.0.1:" + std::to_string(port_), "--seconds", "86400",
                           "--fg-give-up", "10"},
                          home_ + "/panelhost.out", home_ + "/panelhost.err",
                          {{"QT_QPA_PLATFORM", "offscreen"},
                           {"HOME", home_},
                           {"XDG_DATA_HOME", home_ + "/data"},
                           {"XDG_CONFIG_HOME", home_ + "/config"}});
    auto started = std::chrono::steady_clock::now();
    bool joined = false;
    while (!joined && since(started) < 120) {
        joined = read_file(home_ + "/panelhost.err").find("flying with FlightGear") != std::string::npos;
        if (!joined) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(joined) << "the cockpit did not start flying with FlightGear within 120 s";
    stop_flightgear();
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
    std::string said = read_file(home_ + "/panelhost.err");
    std::printf("[ cockpit  ] %s\n", said.c_str());
    EXPECT_TRUE(ended) << "the cockpit did not end within 60 s of FlightGear stopping";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // a FlightGear that stops closes its end or resets it, as its last moment goes
    EXPECT_TRUE(said.find("closed the connection") != std::string::npos ||
                said.find("lost FlightGear") != std::string::npos);
    EXPECT_NE(said.find("FlightGear has been away"), std::string::npos);
}

}  // namespace
