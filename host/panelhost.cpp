// panelhost: runs the cockpit's gauge modules in the replacement host.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include "host/device_platform.h"
#include "host/display/display.h"
#include "host/display/fonts.h"
#include "host/display/pictures.h"
#include "host/flightgear/flightgear_world.h"
#include "host/display/runtime_dir.h"
#include "host/host.h"
#include "host/readout.h"
#include "host/scenario.h"
#include "host/stop_signals.h"
#include "host/text.h"
#include "host/world/builtin_world.h"

namespace {

// Bounds --seconds and --at alike, which keeps the frame counts main derives from them with
// llround small.
constexpr double MAX_SECONDS = 86400;  // one simulated day: about five minutes of CPU headless

// Printed in full to stdout on --help, followed by the flight keys. It also goes to stderr after
// an unknown option or a missing option value, both of which end with status 2.
const char* const USAGE =
    "usage:\n"
    "  panelhost [--panel FILE] [--scenario FILE | --start runway|air] [--seconds N]\n"
    "            [--trace[=changes]] [--world builtin|none|flightgear[:HOST:PORT]] [--screen WxH]\n"
    "            [--lighting day|night|panel] [--no-sound] [--no-joysticks]\n"
    "  panelhost [--panel FILE] --headless [--seconds N] [--scenario FILE | --start runway|air]\n"
    "            [--trace[=changes]] [--world builtin|none|flightgear[:HOST:PORT]] [--screenshot DIR [--at T]]\n"
    "            [--screen WxH] [--lighting day|night|panel] [--no-sound] [--no-joysticks]\n"
    "  panelhost [--panel FILE] --screenshot DIR [--at T] [--scenario FILE] [--world builtin|none|flightgear[:HOST:PORT]]\n"
    "            [--screen WxH] [--lighting day|night|panel] [--no-sound] [--no-joysticks]\n"
    "  panelhost --list-gauges MODULE\n"
    "  panelhost --check-display\n"
    "  panelhost --help\n"
    "\n"
    "Runs the cockpit's gauge modules. The simulator root is the folder holding\n"
    "panelhost: modules come from its gauges/ folder, the default panel is its\n"
    "panel/panel.cfg. Without --headless the panel windows the panel file opens\n"
    "appear on the screen and run at the host's pace (one frame every 0.055 s)\n"
    "until the last window is closed, Ctrl+C, or --seconds; without a usable\n"
    "display the run goes on headless (a one-line notice says so).\n"
    "Pictures come from gauges/<module>/<resource id in hex>.png and the panel\n"
    "folder; a missing one shows as a placeholder naming its id.\n"
    "\n"
    "  --panel FILE        panel configuration (simulator panel.cfg format)\n"
    "  --scenario FILE     timed simulator state and crew actions, one command per line:\n"
    "                        <t> token <id> <value>        <t> ramp <id> <value> <seconds>\n"
    "                        <t> named <name> <value>      <t> aircraft <id> <index> <value>\n"
    "                        <t> key <id> <value>          <t> window open|close|toggle <ident>\n"
    "                        <t> click <window> \"<gauge>\" <x> <y> [left|right]\n"
    "                        <t> pause on|off   <t> failure <key> 0|1   <t> view <n>   <t> status <n>\n"
    "                        <t> lighting day|night|panel\n"
    "                        <t> joystick <i> axis <n> <value>   <t> joystick <i> button <n> 0|1\n"
    "                        <t> world <command> ...  (start and steer the simulated world)\n"
    "  --start runway|air  without a scenario: the world ready to fly, lined up on runway 27\n"
    "                      of the sample airfield (runway, the default on the screen) or on\n"
    "                      its approach in the air (panel/ready_runway.scenario and\n"
    "                      panel/ready_air.scenario); headless runs start it only when asked\n"
    "  --headless          run without a display, as fast as the CPU allows\n"
    "  --seconds N         simulated seconds to run, at most 86400 (one day); default 10\n"
    "                      headless, no limit with the windows on the screen\n"
    "  --trace             print every key event and named-variable change as it happens:\n"
    "                        t=12.333 key 65708 4660\n"
    "                        t=12.333 named bus27 1      (the value is the last field)\n"
    "  --trace=changes     the same, without key events that repeat the value the same\n"
    "                      event carried last time (a module tuning a radio every frame)\n"
    "  --world builtin|none  the simulated world: builtin (default; flies once a scenario\n"
    "                      says \"world start\" or \"world ready\") or none (nothing moves,\n"
    "                      world commands refused)\n"
    "  --world flightgear[:HOST:PORT]  FlightGear flies the aircraft, through its property\n"
    "                      server (fgfs --props=socket,bi,60,,5401,tcp; default\n"
    "                      localhost:5401); frames follow FlightGear's simulated time\n"
    "                      and --seconds and --at count it (see tools/fly-flightgear.sh)\n"
    "  --fg-map FILE       the FlightGear mapping file (default: the simulator root's\n"
    "                      flightgear/<FlightGear's aircraft>.fgmap)\n"
    "  --fg-give-up S      end the run once FlightGear has been unreachable S seconds\n"
    "                      (default: wait and reconnect for ever)\n"
    "  --screenshot DIR    write a PNG of every open window (windowNN.png by the panel\n"
    "                      file's window number) and of the whole screen (screen.png)\n"
    "                      into DIR at simulated time T (--at), then stop, or go on\n"
    "                      with --headless to --seconds and the readout; needs no display\n"
    "  --at T              simulated seconds of the screenshot (default 0; needs --screenshot)\n"
    "  --screen WxH        screen size for window places and screenshots (default: the\n"
    "                      display's, or 1920x1080 without one)\n"
    "  --lighting L        cockpit lighting at the start: day (default), night (only lamps\n"
    "                      and luminous markings bright) or panel (night, panel lights on);\n"
    "                      the N key and the scenario's lighting command change it\n"
    "  --no-sound          do not open the sound device\n"
    "  --no-joysticks      do not look for joysticks\n"
    "  --list-gauges MODULE  print the gauge names of a module in Linkage order, one per\n"
    "                      line; MODULE is a file, or a module name of the gauges folder\n"
    "  --check-display     exit with status 0 when the panel windows can be shown on a\n"
    "                      display, 1 when not\n"
    "  --help              this text\n"
    "\n"
    "At the end of a headless run panelhost prints a readout: each window open or\n"
    "closed, each placed gauge with what its elements show, the named and registered\n"
    "variables, and the number of key events by id. Problems in the panel or scenario\n"
    "file go to standard error as \"file:line: text\"; the rest of the panel still runs.\n"
    "Exit status: 0 done, 1 an unreadable panel or scenario file or a screenshot not\n"
    "written, 2 a bad command line, 130 / 143 / 129 stopped by Ctrl+C (SIGINT), SIGTERM\n"
    "or SIGHUP; the modules save what they keep either way.\n"
    "\n";

// Prints key events, named-variable changes and ignored window commands as the host reports them,
// in the "t=..." lines the usage text shows. main installs it only with --trace.
class Trace : public vkhost::HostObserver {
public:
    explicit Trace(bool changes_only) : changes_only_(changes_only) {}
    void key_event(double time, uint32_t id, uint32_t value) override {
        if (changes_only_) {
            // With --trace=changes, a key event prints only when its id is new or its value
            // differs from the last one printed for that id. For one id with the values 4660,
            // 4660, 4661, the first and third print.
            auto [it, first] = last_value_.try_emplace(id, value);
            if (!first && it->second == value) return;
            it->second = value;
        }
        std::printf("t=%.3f key %u %u\n", time, id, value);
    }
    void named_changed(double time, const char* name, double value) override {
        // Every named change prints; a null name prints as an empty field rather than being
        // skipped.
        std::printf("t=%.3f named %s %s\n", time, name ? name : "", vkhost::number_text(value).c_str());
    }
    void window_ignored(double time, uint32_t ident) override {
        std::printf("t=%.3f window %u undefined, ignored\n", time, ident);
    }

private:
    bool changes_only_;
    // Holds the last value seen per key event id, which equals the last one printed, because only
    // equal values are suppressed.
    std::unordered_map<uint32_t, uint32_t> last_value_;  // by key event id
};

// The default panel's start-up window sequence (the main panel's IniPanel gauge)
// opens and closes the aircraft's windows in each of the first 18 frames and
// leaves only the main panel open, so a window a scenario opens before then is
// closed again. The watch tells the scenario's author, by file and line.
class StartUpWatch {
public:
    // Window commands at or after this time are never collected, so the watch speaks only about
    // opens within the sequence.
    static constexpr double END = 18 * vkhost::FRAME_SECONDS;  // the first time a scenario's window stays open

    // Opens go to opens_, closes and toggles to changes_. A null scenario leaves both lists empty,
    // so after_frame then does nothing.
    explicit StartUpWatch(const vkhost::Scenario* scenario) {
        if (scenario == nullptr) return;
        file_ = scenario->file_name;
        using K = vkhost::ScenarioCommand::Kind;
        for (const vkhost::ScenarioCommand& c : scenario->commands) {
            if (c.kind != K::Window || c.time >= END) continue;
            (c.window_op == vkhost::ScenarioCommand::WindowOp::Open ? opens_ : changes_).push_back({c.time, c.id, c.line});
        }
    }

    // Called after each frame. An open is checked once its time is no later than the start of that
    // frame, one FRAME_SECONDS before host.time(); 1e-9 absorbs floating-point rounding.
    void after_frame(vkhost::Host& host) {
        // what was due by the time before this frame has run
        const double ran_by = host.time() - vkhost::FRAME_SECONDS + 1e-9;
        // A line of 0 marks an open as settled, so each open produces at most one message.
        for (Entry& open : opens_) {
            if (open.line == 0 || open.time > ran_by) continue;
            for (const Entry& change : changes_) {
                // the scenario closes or toggles the window itself within the sequence
                if (change.ident == open.ident && change.time >= open.time) open.line = 0;
            }
            const vkhost::Window* w = host.find_window(open.ident);
            // An ident that no window has yet stays pending and is looked up again after the next
            // frame. A window that is still open draws no message.
            if (open.line == 0 || w == nullptr || w->open) continue;
            host.message(file_ + ":" + std::to_string(open.line) + ": window " + std::to_string(open.ident) +
                         " opened here is closed again by the panel's start-up window sequence (its first " +
                         vkhost::short_number(END) + " s); open it at t=" + vkhost::short_number(END) + " or later");
            open.line = 0;
        }
    }

private:
    // One scenario window command: due time, window ident and scenario line. For opens, line is
    // set to 0 once the entry is settled.
    struct Entry {
        double time;
        uint32_t ident;
        int line;
    };
    std::string file_;
    std::vector<Entry> opens_, changes_;
};

// Picks Qt's platform. `want_screen`: the windows should go on a display; Qt
// then tries the display's platforms and falls back to its offscreen one
// (the qt.qpa complaints of the failed tries are kept quiet), so an unset,
// unreachable or refused display is found by connecting to it. Without a screen
// the pictures still need Qt's image and font machinery: offscreen. A platform
// the user names in QT_QPA_PLATFORM is taken as it is (offscreen too: the
// windows then run at the host's pace on a screen nobody sees).
// True when the platform was chosen here and has to be checked (on_a_display).
bool choose_qt_platform(bool want_screen) {
    // An explicit QT_QPA_PLATFORM is used as it stands and is never checked, so on_a_display
    // counts any platform it names as a display.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
    if (!want_screen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return false;
    }
    // Offscreen comes last, so a failed Wayland or X connection still yields a working
    // application, which on_a_display then spots by name. Wayland is tried first only when
    // WAYLAND_DISPLAY is set.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen");
    // Silences the failed attempts' qt.qpa messages until on_a_display clears the rules again.
    QLoggingCategory::setFilterRules("qt.qpa.*=false");
    return true;
}

// After the QGuiApplication is made: false when the fallback had to be taken.
bool on_a_display(bool checked) {
    // An unchecked platform counts as a display. Otherwise the logging filter is restored first,
    // and only the offscreen fallback means no display.
    if (!checked) return true;
    QLoggingCategory::setFilterRules(QString());
    return QGuiApplication::platformName() != "offscreen";
}

// Mirrors choose_qt_platform's order: with WAYLAND_DISPLAY set, both Wayland and X were tried, so
// that case is tested before DISPLAY.
std::string why_no_display() {
    const QByteArray display = qgetenv("DISPLAY");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return "neither Wayland nor X answers";
    if (display.isEmpty()) return "DISPLAY is not set";
    return "DISPLAY \"" + display.toStdString() + "\" does not answer";
}

// Returns the folder of the running binary, ending in '/', so callers append "panel/panel.cfg" or
// "flightgear/" directly. /proc/self/exe resolves symlinks, so a link to panelhost placed
// elsewhere still finds the real tree. If that link cannot be read, argv0 is made absolute against
// the current folder.
std::string sim_root(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string() + "/";
}

// The binary's own path, falling back to argv0 unchanged when /proc/self/exe cannot be read.
std::string program_path(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : exe.string();
}

// How far a headless run is, on one line of a terminal; nothing when standard
// error goes to a file or a pipe, so logs and tests see only the messages.
class Progress {
public:
    // last_ starts at construction, so nothing prints in the first half second, and shorter runs
    // stay silent.
    explicit Progress(double total_seconds)
        : total_(total_seconds), shown_(::isatty(STDERR_FILENO) != 0), last_(std::chrono::steady_clock::now()) {}
    void show(double simulated) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(500)) return;  // short runs print nothing
        last_ = now;
        // The leading '\r' returns to the start of the line, so each update overwrites the one
        // before it.
        std::fprintf(stderr, "\rpanelhost: %.0f of %.0f simulated seconds", simulated, total_);
        std::fflush(stderr);
        written_ = true;
    }
    void done() {
        // Clears the progress line with a carriage return and an erase-to-end-of-line, but only if
        // one was written. The readout and any messages after it then start on a clean line.
        if (written_) std::fputs("\r\033[K", stderr);
    }

private:
    double total_;
    bool shown_;
    bool written_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Loads one module into a host built without sound or joysticks and prints its gauge names. If
// loading fails, it returns 1 with the loader's error. A null name prints an empty line, so each
// gauge still takes exactly one line.
int list_gauges(const std::string& path, const char* argv0) {
    auto platform = vkhost::make_device_platform({false, false});
    // A plain name is a file of the current folder when there is one, else the
    // module of that name in the gauges folder ("mainpanel" or "mainpanel.so").
    std::string module_path = path;
    std::error_code ec;
    // "mainpanel.so" that is present in the current folder becomes "./mainpanel.so". A name
    // holding '/', or one that is absent here, passes unchanged.
    if (path.find('/') == std::string::npos && std::filesystem::is_regular_file(path, ec)) module_path = "./" + path;
    vkhost::Host host({sim_root(argv0), platform.get(), program_path(argv0), false, {}});
    std::string error;
    vkhost::Module* m = host.load_module(module_path, &error);
    if (m == nullptr) {
        std::fprintf(stderr, "panelhost: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    for (const GAUGEHDR* g : m->gauges) std::printf("%s\n", g->gauge_name ? g->gauge_name : "");
    return 0;
}

// sscanf must match exactly three items: "1920x1080" does, "1920x1080p" also fills the fourth %c
// and is refused, and "1920*1080" fails on the separator. Each side must lie between 64 and 16384.
bool parse_screen(const std::string& text, int* w, int* h) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", w, &x, h, &rest) == 3 && (x == 'x' || x == 'X') && *w >= 64 &&
           *h >= 64 && *w <= 16384 && *h <= 16384;
}

// The modules' keyboard hooks get every key the panel windows see.
void deliver_keyboard(vkhost::Host& host, uint32_t key_data) { host.keyboard(key_data); }

// Writes the screenshots of the open windows at simulated time `t` and says which
// files went where. False (said on stderr) when they could not be written.
bool take_screenshots(vkhost::Host& host, vkdisplay::Pictures& pictures, QSize screen, const std::string& dir,
                      double t, const char* whose) {
    // `whose` is inserted after the time in the report, as " of FlightGear's flight" is. The
    // written file names follow, each preceded by a space.
    std::string error;
    std::vector<std::string> written;
    if (!vkdisplay::write_screenshots(host, pictures, screen, dir, &error, &written)) {
        std::fprintf(stderr, "panelhost: %s\n", error.c_str());
        return false;
    }
    std::string files;
    for (const std::string& name : written) files += " " + name;
    std::fprintf(stderr, "panelhost: screenshots at t=%.3f s%s in %s:%s\n", t, whose, dir.c_str(), files.c_str());
    return true;
}

// The end of a frame-by-frame run: what stopped it, the readout of a headless run,
// and the run's status (a stopping signal's own status replaces `status`).
int end_run(vkhost::Host& host, const vkhost::StopSignals& stop, bool headless, int status) {
    // A stopped headless run still prints its readout, after the stop line on stderr.
    if (int signal = stop.requested(); signal != 0) {
        std::fprintf(stderr, "panelhost: stopped by %s at t=%.3f s\n", vkhost::StopSignals::name(signal), host.time());
        status = vkhost::StopSignals::exit_status(signal);
    }
    if (headless) std::fputs(vkhost::readout(host).c_str(), stdout);
    std::fflush(stdout);
    return status;
}

}  // namespace

// Parses the command line, sets Qt up, builds the world, host and scenario, and loads the panel.
// It then runs one of three loops: windows under Qt's event loop, FlightGear-paced frames without
// windows, or a fixed count of frames. Command-line errors return 2 before anything is loaded.
int main(int argc, char** argv) {
    vkhost::StopSignals stop;  // first: Ctrl+C from here on ends the run the ordinary way
    std::string panel, scenario, list, world = "builtin", shots, start;
    vkfg::FlightGearOptions fg_options;
    double seconds = 10.0, shot_at = 0.0, lighting = 0.0;
    int screen_w = 0, screen_h = 0;
    bool headless = false, trace = false, trace_changes = false, sound = true, joysticks = true, help = false;
    bool seconds_given = false, at_given = false, check_display = false;
    // Options may come in any order. A repeated option keeps its last value, and combinations of
    // options are checked only after the loop.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and advances i past it. A missing value
        // exits with 2 from inside the loop.
        auto value = [&](const char* option) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "panelhost: %s needs a value\n%s", option, USAGE);
                std::exit(2);
            }
            return argv[++i];
        };
        // --help is only noted here, so an unknown or malformed option anywhere on the line still
        // ends with status 2 first.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--list-gauges") {
            list = value("--list-gauges");
        } else if (a == "--check-display") {
            check_display = true;
        } else if (a == "--panel") {
            panel = value("--panel");
        } else if (a == "--scenario") {
            scenario = value("--scenario");
        } else if (a == "--start") {
            start = value("--start");
            if (start != "runway" && start != "air") {
                std::fprintf(stderr, "panelhost: --start takes runway or air, not \"%s\"\n", start.c_str());
                return 2;
            }
        } else if (a == "--seconds") {
            std::string text = value("--seconds");
            if (!vkhost::parse_double(text, &seconds)) {
                std::fprintf(stderr, "panelhost: --seconds needs a number of seconds, not \"%s\"\n", text.c_str());
                return 2;
            }
            if (seconds < 0 || seconds > MAX_SECONDS) {
                std::fprintf(stderr, "panelhost: --seconds takes 0 to %.0f simulated seconds (one day), not \"%s\"\n",
                             MAX_SECONDS, text.c_str());
                return 2;
            }
            seconds_given = true;
        } else if (a == "--world") {
            world = value("--world");
            std::string why;
            // parse_world_option fills fg_options for the flightgear form, so host and port are
            // ready when the world is built.
            if (world != "builtin" && world != "none" && !vkfg::parse_world_option(world, &fg_options, &why)) {
                std::fprintf(stderr, "panelhost: --world takes builtin, none or flightgear[:HOST:PORT], not \"%s\"\n",
                             world.c_str());
                return 2;
            }
        } else if (a == "--fg-map") {
            fg_options.mapping = value("--fg-map");
        } else if (a == "--fg-give-up") {
            std::string text = value("--fg-give-up");
            // The give-up time must be above 0 and at most 1e7 seconds.
            if (!vkhost::parse_double(text, &fg_options.give_up) || fg_options.give_up <= 0 ||
                fg_options.give_up > 1e7) {
                std::fprintf(stderr, "panelhost: --fg-give-up needs a number of seconds, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (a == "--lighting") {
            std::string text = value("--lighting");
            if (!vkhost::lighting_by_name(text, &lighting)) {
                std::fprintf(stderr, "panelhost: --lighting takes day, night or panel, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (a == "--screenshot") {
            shots = value("--screenshot");
        } else if (a == "--at") {
            std::string text = value("--at");
            if (!vkhost::parse_double(text, &shot_at)) {
                std::fprintf(stderr, "panelhost: --at needs a number of seconds, not \"%s\"\n", text.c_str());
                return 2;
            }
            if (shot_at < 0 || shot_at > MAX_SECONDS) {
                std::fprintf(stderr, "panelhost: --at takes 0 to %.0f simulated seconds (one day), not \"%s\"\n",
                             MAX_SECONDS, text.c_str());
                return 2;
            }
            at_given = true;
        } else if (a == "--screen") {
            std::string text = value("--screen");
            if (!parse_screen(text, &screen_w, &screen_h)) {
                std::fprintf(stderr, "panelhost: --screen needs WIDTHxHEIGHT, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--trace") {
            trace = true;
            trace_changes = false;
        } else if (a == "--trace=changes") {
            trace = trace_changes = true;
        } else if (a == "--no-sound") {
            sound = false;
        } else if (a == "--no-joysticks") {
            joysticks = false;
        } else {
            std::fprintf(stderr, "panelhost: unknown option \"%s\"\n%s", a.c_str(), USAGE);
            return 2;
        }
    }
    if (help) {
        std::fputs(USAGE, stdout);
        std::fputs(vkdisplay::FLIGHT_KEYS_HELP, stdout);
        return 0;
    }
    // Checked after the loop, so "--at 5 --screenshot DIR" works as well as the other order.
    if (at_given && shots.empty()) {
        std::fprintf(stderr, "panelhost: --at is the time of a screenshot and needs --screenshot DIR\n");
        return 2;
    }
    if (!start.empty() && !scenario.empty()) {
        std::fprintf(stderr, "panelhost: --start is the start of a run without a scenario; a scenario sets its own\n");
        return 2;
    }
    // --list-gauges ignores every other option and runs before Qt, the panel or any device are
    // touched.
    if (!list.empty()) return list_gauges(list, argv[0]);

    vkdisplay::PrivateRuntimeDir runtime_dir;
    // Windows are wanted unless the run is headless or takes screenshots; --check-display always
    // probes the display.
    bool live = check_display || (!headless && shots.empty());
    // The platform has to be chosen before QGuiApplication exists, because Qt reads
    // QT_QPA_PLATFORM while constructing it.
    const bool probed = choose_qt_platform(live);
    QGuiApplication app(argc, argv);
    // When the probe ended on offscreen, --check-display answers 1 and any other run turns
    // headless. That run still goes to `seconds`, 10 by default, and prints the readout.
    if (live && !on_a_display(probed)) {
        if (check_display) return 1;
        // Over ssh or in a container DISPLAY is often set to a display that is not there.
        std::fprintf(stderr, "panelhost: no usable display (%s); running headless to t=%s s with the readout\n",
                     why_no_display().c_str(), vkhost::short_number(seconds).c_str());
        live = false;
        headless = true;
    }
    if (check_display) return 0;
    vkdisplay::load_fonts();
    QSize screen(screen_w, screen_h);
    // Without --screen, a live run uses the display's available size and any other run uses
    // 1920x1080. The default QSize(0, 0) is empty, and that is how a missing --screen is
    // recognised.
    if (screen.isEmpty()) {
        QScreen* primary = live ? QGuiApplication::primaryScreen() : nullptr;
        screen = primary ? primary->availableSize() : QSize(1920, 1080);
    }

    std::string root = sim_root(argv[0]);
    if (panel.empty()) panel = root + "panel/panel.cfg";
    // On the screen without a scenario the aircraft stands ready to fly, so the keys fly
    // it (in a simulator tree that has the start's file; a tree of one's own may not).
    auto start_file = [&root](const std::string& where) { return root + "panel/ready_" + where + ".scenario"; };
    std::error_code ec;
    // The runway start is chosen only on a live run with no scenario and no --start, a world other
    // than none, and the start file present.
    if (scenario.empty() && start.empty() && live && world != "none" &&
        std::filesystem::is_regular_file(start_file("runway"), ec)) {
        start = "runway";
    }
    // From here on, a start is an ordinary scenario file, read and checked exactly as --scenario
    // would be.
    if (!start.empty()) scenario = start_file(start);
    vkhost::PanelConfig config = vkhost::read_panel_config(panel);
    // An unreadable panel ends the run with status 1 before any device or world is opened.
    // Warnings from a readable panel do not stop the run.
    if (config.status != vkhost::ReadStatus::Ok) {
        for (const std::string& w : config.warnings) std::fprintf(stderr, "panelhost: %s\n", w.c_str());
        return 1;
    }

    auto platform = vkhost::make_device_platform({sound, joysticks});
    std::unique_ptr<vkhost::World> the_world;
    // A non-owning pointer into the_world, non-null only for FlightGear; it selects the paced
    // loops below.
    vkfg::FlightGearWorld* flightgear = nullptr;
    // A prefix test; parse_world_option has already validated the rest of the text.
    if (world.rfind("flightgear", 0) == 0) {
        fg_options.mapping_folder = root + "flightgear/";
        auto fg = std::make_unique<vkfg::FlightGearWorld>(fg_options);
        flightgear = fg.get();
        the_world = std::move(fg);
    } else if (world == "none") {
        the_world = std::make_unique<vkhost::BasicWorld>();
    } else {
        the_world = std::make_unique<vkhost::BuiltinWorld>(platform.get());
    }
    auto message = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // pictures, platform and the_world are declared before host, so they outlive it, as the
    // picture_size callback and the raw pointers in the options require.
    vkdisplay::Pictures pictures(root, message);
    vkhost::HostOptions options{root, platform.get(), program_path(argv[0]), false, message, the_world.get(), {}};
    options.picture_size = [&pictures](const std::string& module, uint32_t id, PIXPOINT* size) {
        return pictures.size(module, id, size);
    };
    vkhost::Host host(options);
    // lighting_by_name produced a double; its int value is used as the Lighting enumerator.
    host.state().set_lighting(static_cast<vkhost::SimState::Lighting>(static_cast<int>(lighting)));
    Trace tracer(trace_changes);
    if (trace) host.set_observer(&tracer);
    // A watch always exists, even without a scenario, so the loops call after_frame with no null
    // check.
    std::unique_ptr<StartUpWatch> watch;
    // An unreadable scenario ends the run with status 1. Warnings from a readable one go through
    // host.message and the run continues.
    if (!scenario.empty()) {
        vkhost::Scenario s = vkhost::read_scenario(scenario);
        if (s.status != vkhost::ReadStatus::Ok) {
            for (const std::string& w : s.warnings) std::fprintf(stderr, "panelhost: %s\n", w.c_str());
            return 1;
        }
        for (const std::string& w : s.warnings) host.message(w);
        // The watch copies what it needs from s here, because s is moved into the player on the
        // next line and must not be read afterwards.
        watch = std::make_unique<StartUpWatch>(&s);
        host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(std::move(s)));
        // Runs before load_panel, so the scenario's initial state is in place when the panel is
        // loaded.
        host.apply_initial_scenario_state();
    } else {
        watch = std::make_unique<StartUpWatch>(nullptr);
    }
    host.load_panel(config);
    // A signal that arrives during loading ends the run at once with that signal's status, without
    // a readout.
    if (stop.requested() != 0) return vkhost::StopSignals::exit_status(stop.requested());

    if (live) {
        vkdisplay::PanelDisplay display(host, pictures, screen,
                                        [&host](uint32_t data) { deliver_keyboard(host, data); });
        // After every displayed frame, the start-up watch runs, then the --seconds stop; 1e-9
        // absorbs floating-point rounding of host.time().
        display.set_after_frame([&] {
            watch->after_frame(host);
            if (seconds_given && host.time() >= seconds - 1e-9) QCoreApplication::exit(0);
        });
        // Closing the last panel window ends the run with status 0.
        display.set_last_window_closed([] { QCoreApplication::exit(0); });
        std::unique_ptr<QSocketNotifier> stop_notifier;
        // Readability of stop.fd() wakes the event loop, which then exits with the requested
        // signal's exit status. A negative fd means no notifier is made.
        if (stop.fd() >= 0) {
            stop_notifier = std::make_unique<QSocketNotifier>(stop.fd(), QSocketNotifier::Read);
            QObject::connect(stop_notifier.get(), &QSocketNotifier::activated, [&stop] {
                QCoreApplication::exit(vkhost::StopSignals::exit_status(stop.requested()));
            });
        }
        // With FlightGear, frames come as its simulated time advances, not on the display's clock.
        QTimer pacer;
        // Every 10 ms, pace reports how many frames FlightGear's simulated time has made due, and
        // that many are displayed; 0 runs none.
        if (flightgear) {
            display.sync();
            pacer.setTimerType(Qt::PreciseTimer);
            QObject::connect(&pacer, &QTimer::timeout, [&] {
                int due = flightgear->pace(host.state(), 0.0);
                for (int i = 0; i < due; ++i) display.frame();
                if (flightgear->gone()) {
                    std::fprintf(stderr, "panelhost: FlightGear has been away for %g s; ending\n", fg_options.give_up);
                    // The exit status is 1 when flightgear->flown() is false, otherwise 0.
                    QCoreApplication::exit(flightgear->flown() ? 0 : 1);
                }
            });
            pacer.start(10);
        } else {
            display.start();
        }
        // --seconds 0 on the screen returns right after loading, before the event loop starts.
        if (seconds_given && seconds <= 0) return 0;
        int status = app.exec();
        // A live run prints the stop line but no readout. Its status is whatever
        // QCoreApplication::exit was given, which is the signal's own status when the notifier
        // fired.
        if (int signal = stop.requested(); signal != 0) {
            std::fprintf(stderr, "panelhost: stopped by %s at t=%.3f s\n", vkhost::StopSignals::name(signal),
                         host.time());
        }
        std::fflush(stdout);
        return status;  // the host closes every window and unloads the modules on its way out
    }
    if (flightgear) {
        // FlightGear's clock: --seconds and --at count its simulated seconds (the paused
        // frames while it starts or pauses do not count); the run ends early, with the
        // readout, once FlightGear stays away for the give-up time.
        const double until = std::max(headless ? seconds : 0.0, shots.empty() ? 0.0 : shot_at);
        // With the 0.055 s frame the usage text gives, --seconds 10 becomes llround(181.8) = 182
        // counted frames.
        const auto total = static_cast<long long>(std::llround(until / vkhost::FRAME_SECONDS));
        const auto shot_frame = static_cast<long long>(std::llround(shot_at / vkhost::FRAME_SECONDS));
        long long flown = 0;
        int status = 0;
        // shot starts true when no screenshot was asked for, so the screenshot tests never fire.
        bool shot = shots.empty();
        Progress progress(until);
        // The time in the report counts flown frames, not host.time(), so paused frames are left
        // out.
        auto screenshot = [&] {
            if (!take_screenshots(host, pictures, screen, shots, static_cast<double>(flown) * vkhost::FRAME_SECONDS,
                                  " of FlightGear's flight"))
                status = 1;
            shot = true;
        };
        // The screenshot test comes before the end test, so a picture due at the last counted
        // frame is still taken.
        while (stop.requested() == 0) {
            if (!shot && flown >= shot_frame) screenshot();
            if (flown >= total) break;
            int due = flightgear->pace(host.state(), 0.25);
            // Runs the frames that are due, stopping early at the total, at a stop request, or
            // right at the shot frame. The picture then shows that frame and not a later one of
            // the same batch.
            for (int i = 0; i < due && flown < total && stop.requested() == 0; ++i) {
                // paused is read before the frame runs, so a frame that starts paused does not
                // count even if it unpauses.
                bool counts = !host.state().paused();
                host.run_frame();
                watch->after_frame(host);
                if (counts) ++flown;
                if (!shot && flown >= shot_frame) break;
            }
            progress.show(static_cast<double>(flown) * vkhost::FRAME_SECONDS);
            // Giving up is a normal end with the readout. Status becomes 1 only when FlightGear
            // never flew.
            if (flightgear->gone()) {
                progress.done();
                std::fprintf(stderr, "panelhost: FlightGear has been away for %g s; ending\n", fg_options.give_up);
                if (!flightgear->flown()) status = 1;
                break;
            }
        }
        // Clears the progress line before the readout and the stop line are written.
        progress.done();
        return end_run(host, stop, headless, status);
    }
    // Fixed-step run. Times round to the nearest frame, so --at 0 means before the first frame
    // runs.
    auto frames = static_cast<long long>(std::llround(seconds / vkhost::FRAME_SECONDS));
    auto shot_frame = static_cast<long long>(std::llround(shot_at / vkhost::FRAME_SECONDS));
    // Reaching here without --headless means a screenshot-only run, since a live run returned
    // above, so it stops at the picture.
    if (!headless) frames = shot_frame;
    // A headless run whose picture comes after --seconds keeps running until the picture.
    if (!shots.empty() && shot_frame > frames) frames = shot_frame;  // the run lasts until the picture
    int status = 0;
    Progress progress(static_cast<double>(frames) * vkhost::FRAME_SECONDS);
    // f runs up to frames inclusive. The last pass only takes a due screenshot and runs no frame,
    // so exactly `frames` frames run, and a shot at frame f sees the state after f frames.
    for (long long f = 0; f <= frames; ++f) {
        // A stop request ends the loop before the next frame; end_run then reports the signal and
        // sets its status.
        if (stop.requested() != 0) break;
        if (!shots.empty() && f == shot_frame) {
            if (!take_screenshots(host, pictures, screen, shots, host.time(), "")) status = 1;
        }
        if (f < frames) {
            host.run_frame();
            watch->after_frame(host);
            progress.show(static_cast<double>(f + 1) * vkhost::FRAME_SECONDS);
        }
    }
    progress.done();
    return end_run(host, stop, headless, status);
}
