// Scenario files: initial values and timed changes of the simulator state, one
// command per line, '#' starts a comment, times in simulated seconds:
//
//   <t> token <id> <value>            set a token variable
//   <t> ramp <id> <value> <seconds>   move a token linearly to value over the given time
//   <t> named <name> <value>          names with blanks in double quotes
//   <t> aircraft <id> <index> <value>
//   <t> key <id> <value>              key event as if from the simulator
//   <t> window open|close|toggle <ident>
//   <t> click <window> <gauge> <x> <y> [left|right]   gauge: "Name" or "module!Name"
//   <t> press <window> <gauge> <x> <y> [left|right]   held until release (repeat areas repeat)
//   <t> release
//   <t> keyboard <scan code> down|up                   through the keyboard hooks
//   <t> pause on|off
//   <t> failure <key> 0|1
//   <t> view <n>
//   <t> status <n>
//   <t> joystick <index> axis <n> <value>      axis 0..5 (X Y Z R U V), value 0..65535
//   <t> joystick <index> button <n> 0|1        button 1..32
//   <t> world <command> ...                    start and steer the simulated world (world/world_command.h)
//
// Commands run between frames, as soon as the host clock shows their time (so a
// key event at t=0.5 is logged at 0.500 and the frame after it sees what it did);
// at time 0 the state commands run before any panel window opens.
// Malformed lines give one message naming file and line and are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/world/world_command.h"
#include "host/text.h"

namespace vkhost {

class Host;

struct ScenarioCommand {
    enum class Kind {
        Token, Ramp, Named, Aircraft, Key, Window, Click, Press, Release, Keyboard, Pause, Failure, View, Status,
        JoyAxis, JoyButton, World, Lighting
    };
    enum class WindowOp { Open, Close, Toggle };
    double time = 0;
    Kind kind = Kind::Token;
    uint32_t id = 0;        // token, key, window ident, failure key, joystick index, scan code
    int32_t index = 0;      // aircraft index, joystick axis or button
    double value = 0;
    double seconds = 0;     // ramp duration
    std::string name;       // named variable or gauge
    WindowOp window_op = WindowOp::Open;
    int x = 0, y = 0;
    bool right_button = false;
    bool key_released = false;  // Kind::Keyboard
    WorldCommand world;     // Kind::World
    int line = 0;

    bool is_state() const {
        return kind != Kind::Key && kind != Kind::Window && kind != Kind::Click && kind != Kind::Press &&
               kind != Kind::Release && kind != Kind::Keyboard;
    }
};

struct Scenario {
    std::string file_name;
    ReadStatus status = ReadStatus::Ok;  // Unreadable: the file could not be read at all
    std::vector<ScenarioCommand> commands;  // sorted by time, file order kept for equal times
    std::vector<std::string> warnings;      // "file:line: text"
};

Scenario parse_scenario(std::string_view text, std::string_view file_name);
// "day", "night" or "panel" as a SimState::Lighting value (the scenario command's
// and panelhost's --lighting words); false for any other word.
bool lighting_by_name(std::string_view name, double* out);
Scenario read_scenario(const std::string& path);

// Plays a scenario into a host (see Host::set_scenario).
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(Scenario scenario);
    const Scenario& scenario() const { return scenario_; }
    void apply_initial_state(Host& host);
    // Runs everything due at `now` and moves the ramps.
    void apply(Host& host, double now);

private:
    void run(Host& host, const ScenarioCommand& c, double now);

    struct Ramp {
        uint32_t token;
        double from, to, start, seconds;
    };
    Scenario scenario_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    std::vector<Ramp> ramps_;
};

}  // namespace vkhost
