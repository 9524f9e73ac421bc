/*
 * Turns scenario text into time-stamped commands and plays them against a Host. parse_scenario
 * splits each line into words and checks the time and the command's arguments. It records a
 * warning with file and line for each refused line and stable-sorts the accepted commands by time.
 * ScenarioPlayer walks that sorted list: apply_initial_state runs state commands due at time 0,
 * and apply runs every command whose time has come, at most once each through done_, and then
 * advances the running ramps. run dispatches one command to SimState, the Host, its world or its
 * platform.
 */
#include "host/scenario.h"

#include <algorithm>
#include <cmath>

#include "host/host.h"
#include "host/text.h"

namespace vkhost {

namespace {

// Words of a line; double quotes group blanks into one word; '#' outside quotes
// ends the line. False when a quote is not closed.
bool words_of(std::string_view line, std::vector<std::string>& words) {
    // The same vector is reused for every line, so it is emptied first.
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' also stops the unquoted inner loop, so "5#x" yields the word "5" and the line then
        // ends here.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            // A quoted word runs to the next quote; a pair of quotes with nothing between them
            // gives an empty word, which commands needing a name refuse.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                // A quote inside a word removes the quote marks and joins the quoted text, blanks
                // and all, so module!"Gauge Name" becomes the single word module!Gauge Name.
                if (line[i] == '"') {  // module!"Gauge Name"
                    std::size_t close = line.find('"', i + 1);
                    if (close == std::string_view::npos) return false;
                    word += line.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    word += line[i++];
                }
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

constexpr double COUNTER_MAX = 9007199254740992.0;  // 2^53

}  // namespace

bool lighting_by_name(std::string_view name, double* out) {
    using L = SimState::Lighting;
    // Unknown names return false and leave out untouched.
    L l;
    if (name == "day") l = L::Day;
    else if (name == "night") l = L::Night;
    else if (name == "panel") l = L::PanelLights;
    else return false;
    *out = static_cast<double>(static_cast<int>(l));
    return true;
}

namespace {

bool whole(std::string_view text, int64_t low, int64_t high, int64_t* out) {
    double v = 0;
    // Only integral values inside [low, high] pass: 2.5 fails the floor check, and 300 fails when
    // high is 255.
    if (!parse_double(text, &v) || v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high)) {
        return false;
    }
    *out = static_cast<int64_t>(v);
    return true;
}

}  // namespace

Scenario parse_scenario(std::string_view text, std::string_view file_name) {
    using Kind = ScenarioCommand::Kind;
    Scenario s;
    s.file_name = std::string(file_name);
    std::vector<std::string> w;
    // The mark is skipped only at the very start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark of some editors
    int line_number = 0;
    for (std::string_view line : split_lines(text)) {
        // Blank and comment lines are counted too, so warnings point at the file's own line
        // numbers.
        ++line_number;
        auto fail = [&](const std::string& what) {
            s.warnings.push_back(s.file_name + ":" + std::to_string(line_number) + ": " + what);
        };
        if (!words_of(line, w)) {
            fail("unclosed quote");
            continue;
        }
        if (w.empty()) continue;
        ScenarioCommand c;
        c.line = line_number;
        // A time that does not parse or is negative refuses the whole line.
        if (!parse_double(w[0], &c.time) || c.time < 0) {
            fail("expected a time in seconds (0 or more), not \"" + w[0] + "\"");
            continue;
        }
        if (w.size() < 2) {
            fail("a command must follow the time");
            continue;
        }
        const std::string& cmd = w[1];
        std::size_t n = w.size();
        // A word the line does not have reads empty, so a short line is refused by
        // its command's own check and never reads past the words it has.
        auto word = [&w](std::size_t k) -> const std::string& {
            // The static empty string outlives the call, so the reference returned for a missing
            // word stays valid.
            static const std::string none;
            return k < w.size() ? w[k] : none;
        };
        // a and b start at 0, so the casts below read defined values even when a check fails
        // early; such a command is dropped anyway once ok is false.
        int64_t a = 0, b = 0;
        bool ok = false;
        std::string usage;
        if (cmd == "token") {
            c.kind = Kind::Token;
            usage = "token <id> <value>";
            // Token ids run from 0 to TOKEN_LIMIT - 1.
            ok = n == 4 && whole(word(2), 0, TOKEN_LIMIT - 1, &a) && parse_double(word(3), &c.value);
            c.id = static_cast<uint32_t>(a);
        } else if (cmd == "ramp") {
            c.kind = Kind::Ramp;
            usage = "ramp <id> <value> <seconds>";
            ok = n == 5 && whole(word(2), 0, TOKEN_LIMIT - 1, &a) && parse_double(word(3), &c.value) &&
                 parse_double(word(4), &c.seconds) && c.seconds >= 0;
            c.id = static_cast<uint32_t>(a);
        } else if (cmd == "named") {
            c.kind = Kind::Named;
            usage = "named <name> <value>";
            ok = n == 4 && !word(2).empty() && parse_double(word(3), &c.value);
            c.name = word(2);
        } else if (cmd == "aircraft") {
            c.kind = Kind::Aircraft;
            usage = "aircraft <id> <index> <value>";
            ok = n == 5 && whole(word(2), INT32_MIN, INT32_MAX, &a) && whole(word(3), INT32_MIN, INT32_MAX, &b) &&
                 parse_double(word(4), &c.value);
            // The id is parsed as a signed 32-bit number and kept by bit pattern, so -1 is stored
            // as 4294967295; run casts it back to int32_t.
            c.id = static_cast<uint32_t>(static_cast<int32_t>(a));
            c.index = static_cast<int32_t>(b);
        } else if (cmd == "key") {
            c.kind = Kind::Key;
            usage = "key <id> <value>";
            ok = n == 4 && whole(word(2), 0, UINT32_MAX, &a) && whole(word(3), INT32_MIN, UINT32_MAX, &b);
            c.id = static_cast<uint32_t>(a);
            // The value accepts INT32_MIN..UINT32_MAX and keeps its 32-bit pattern, so -1 and
            // 4294967295 send the same value.
            c.value = static_cast<double>(static_cast<uint32_t>(b));
        } else if (cmd == "window") {
            c.kind = Kind::Window;
            usage = "window open|close|toggle <ident>";
            ok = n == 4 && (word(2) == "open" || word(2) == "close" || word(2) == "toggle") && window_ident_by_name(word(3), &c.id);
            // Any other word maps to Toggle, but ok has already refused everything except the
            // three words.
            c.window_op = word(2) == "open" ? ScenarioCommand::WindowOp::Open
                          : word(2) == "close" ? ScenarioCommand::WindowOp::Close
                                            : ScenarioCommand::WindowOp::Toggle;
        } else if (cmd == "click" || cmd == "press") {
            c.kind = cmd == "click" ? Kind::Click : Kind::Press;
            usage = cmd + " <window> <gauge> <x> <y> [left|right]";
            int64_t x = 0, y = 0;
            // The optional seventh word picks the button; without it the left button is used.
            ok = (n == 6 || n == 7) && window_ident_by_name(word(2), &c.id) && !word(3).empty() &&
                 whole(word(4), INT32_MIN, INT32_MAX, &x) && whole(word(5), INT32_MIN, INT32_MAX, &y) &&
                 (n == 6 || word(6) == "left" || word(6) == "right");
            // The gauge word may be module!gauge; run splits it at the '!'.
            c.name = word(3);
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
            c.right_button = n == 7 && word(6) == "right";
        } else if (cmd == "release") {
            c.kind = Kind::Release;
            usage = "release";
            ok = n == 2;
        } else if (cmd == "keyboard") {
            c.kind = Kind::Keyboard;
            usage = "keyboard <scan code 0..255> down|up";
            ok = n == 4 && whole(word(2), 0, 255, &a) && (word(3) == "down" || word(3) == "up");
            c.id = static_cast<uint32_t>(a);
            c.key_released = n == 4 && word(3) == "up";
        } else if (cmd == "pause") {
            c.kind = Kind::Pause;
            usage = "pause on|off";
            ok = n == 3 && (word(2) == "on" || word(2) == "off");
            c.value = n == 3 && word(2) == "on" ? 1 : 0;
        } else if (cmd == "lighting") {
            c.kind = Kind::Lighting;
            usage = "lighting day|night|panel";
            ok = n == 3 && lighting_by_name(word(2), &c.value);
        } else if (cmd == "failure") {
            c.kind = Kind::Failure;
            usage = "failure <key> 0|1";
            // Failure keys start at 1.
            ok = n == 4 && whole(word(2), 1, UINT32_MAX, &a) && (word(3) == "0" || word(3) == "1");
            c.id = static_cast<uint32_t>(a);
            c.value = n == 4 && word(3) == "1" ? 1 : 0;
        } else if (cmd == "view" || cmd == "status") {
            c.kind = cmd == "view" ? Kind::View : Kind::Status;
            usage = cmd + " <n>";
            // views are signed numbers; the status word is 32 bits, written either way
            const int64_t low = INT32_MIN;
            const int64_t high = c.kind == Kind::View ? INT32_MAX : UINT32_MAX;
            double v = 0;
            // A whole number that is out of range gets a message naming the range instead of the
            // usage text; for example, 3000000000 is refused for view but accepted for status.
            if (n == 3 && parse_double(word(2), &v) && v == std::floor(v) && !whole(word(2), low, high, &a)) {
                fail(cmd + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high));
                continue;
            }
            ok = n == 3 && whole(word(2), low, high, &a);
            c.value = static_cast<double>(a);
        } else if (cmd == "joystick") {
            usage = "joystick <index> axis <n> <value> | joystick <index> button <n> 0|1";
            // Only joysticks 0 and 1 are accepted, the two slots Platform can script.
            ok = n == 6 && whole(word(2), 0, 1, &a);
            c.id = static_cast<uint32_t>(a);
            if (ok && word(3) == "axis") {
                c.kind = Kind::JoyAxis;
                // Axes run 0..5 and values 0..65535, so Platform's own clamp never changes an
                // accepted value.
                ok = whole(word(4), 0, 5, &b) && parse_double(word(5), &c.value) && c.value >= 0 && c.value <= 65535;
            } else if (ok && word(3) == "button") {
                c.kind = Kind::JoyButton;
                ok = whole(word(4), 1, 32, &b) && (word(5) == "0" || word(5) == "1");
                c.value = word(5) == "1" ? 1 : 0;
            } else {
                ok = false;
            }
            // index carries the axis or button number for both joystick forms.
            c.index = static_cast<int32_t>(b);
        } else if (cmd == "world") {
            c.kind = Kind::World;
            std::vector<std::string> rest(w.begin() + 2, w.end());
            std::string_view folder = s.file_name;
            auto slash = folder.find_last_of('/');
            // The folder is the part of the file name before the last '/', or "." when there is
            // none, so "runs/a.txt" gives "runs".
            folder = slash == std::string_view::npos ? std::string_view(".") : folder.substr(0, slash);
            std::string why;
            // The world command checks its own words and supplies its own message.
            if (!parse_world_command(rest, folder, &c.world, &why)) {
                fail(why);
                continue;
            }
            ok = true;
        } else {
            fail("unknown command \"" + cmd + "\"");
            continue;
        }
        if (!ok) {
            fail("expected <t> " + usage);
            continue;
        }
        // The frame counters are whole counts; a double beyond 2^53 no longer
        // counts in steps of one.
        if ((c.kind == Kind::Token || c.kind == Kind::Ramp) && (c.id == TOKEN_TICK18 || c.id == TOKEN_HOST_COUNTER) &&
            !(c.value >= 0 && c.value <= COUNTER_MAX)) {
            fail("token " + std::to_string(c.id) + " is a frame counter: 0 to " + number_text(COUNTER_MAX) + ", not " +
                 word(3));
            continue;
        }
        s.commands.push_back(std::move(c));
    }
    // The stable sort keeps file order among equal times, so "1 token 5 1" followed by "1 token 5
    // 2" leaves the token at 2.
    std::stable_sort(s.commands.begin(), s.commands.end(),
                     [](const ScenarioCommand& x, const ScenarioCommand& y) { return x.time < y.time; });
    return s;
}

Scenario read_scenario(const std::string& path) {
    std::string text, why;
    // A file that cannot be read yields an empty scenario marked Unreadable, with a single
    // warning.
    if (!read_text_file(path, text, why)) {
        Scenario s;
        s.file_name = path;
        s.status = ReadStatus::Unreadable;
        s.warnings.push_back(path + ": cannot be read: " + why);
        return s;
    }
    return parse_scenario(text, path);
}

ScenarioPlayer::ScenarioPlayer(Scenario scenario)
    : scenario_(std::move(scenario)), done_(scenario_.commands.size(), false) {}

void ScenarioPlayer::apply_initial_state(Host& host) {
    // Because the list is sorted, the loop stops at the first positive time. Only state commands
    // run here, and done_ keeps apply from running them a second time.
    for (std::size_t i = 0; i < scenario_.commands.size() && scenario_.commands[i].time <= 0.0; ++i) {
        const ScenarioCommand& c = scenario_.commands[i];
        if (!c.is_state() || done_[i]) continue;
        done_[i] = true;
        run(host, c, 0.0);
    }
}

void ScenarioPlayer::apply(Host& host, double now) {
    constexpr double EPSILON = 1e-9;  // frame times are k x 0.055, not exact in binary
    // Commands within 1e-9 s of now count as due, so a command at 0.165 still runs on the frame
    // whose clock reads 0.16499999.
    while (next_ < scenario_.commands.size() && scenario_.commands[next_].time <= now + EPSILON) {
        if (!done_[next_]) {
            done_[next_] = true;
            run(host, scenario_.commands[next_], now);
        }
        // next_ only grows, so each command is examined once across all calls.
        ++next_;
    }
    for (Ramp& r : ramps_) {
        // f is the elapsed share of the ramp. With start 2, seconds 4 and now 3, f is 0.25 and the
        // token sits a quarter of the way from the start value to the target.
        double f = r.seconds <= 0 ? 1.0 : std::clamp((now - r.start) / r.seconds, 0.0, 1.0);
        host.state().set_token(r.token, r.from + (r.to - r.from) * f);
        // Finished ramps are marked and then removed after the loop, so the range-for never walks
        // a vector that is shrinking under it.
        if (f >= 1.0) r.seconds = -1;  // finished
    }
    std::erase_if(ramps_, [](const Ramp& r) { return r.seconds < 0; });
}

void ScenarioPlayer::run(Host& host, const ScenarioCommand& c, double now) {
    using Kind = ScenarioCommand::Kind;
    SimState& s = host.state();
    auto where = [&] { return scenario_.file_name + ":" + std::to_string(c.line) + ": "; };
    // The warning comes before the write, and the write still happens.
    if ((c.kind == Kind::Token || c.kind == Kind::Ramp) && host.world().writes_token(c.id)) {
        // the world rewrites it on every step: say so instead of fighting silently
        host.message(where() + "token " + std::to_string(c.id) +
                     " is simulated by the running world; the scenario's value lasts until the next frame");
    }
    switch (c.kind) {
        case Kind::Token: s.set_token(c.id, c.value); break;
        case Kind::Ramp:
            // The replacing ramp starts from the token's current value, which may lie partway
            // along the old ramp.
            std::erase_if(ramps_, [&](const Ramp& r) { return r.token == c.id; });  // a new ramp takes over
            // The ramp is timed from the command's own time, not from now, so a ramp that runs
            // late is already partly done on its first frame.
            ramps_.push_back({c.id, s.token(c.id), c.value, c.time, c.seconds});
            (void)now;
            break;
        case Kind::Named: host.set_named(c.name, c.value); break;
        case Kind::Aircraft: s.set_aircraft(static_cast<int32_t>(c.id), c.index, c.value); break;
        case Kind::Key: host.send_key_event(c.id, static_cast<uint32_t>(c.value)); break;
        case Kind::Window:
            if (host.find_window(c.id) == nullptr) {
                // An unknown ident is only reported; nothing else changes.
                host.message(where() + "the panel has no window with ident " + std::to_string(c.id));
                break;
            }
            host.request_window_change(c.id, c.window_op == ScenarioCommand::WindowOp::Open    ? Host::WindowChange::Open
                                             : c.window_op == ScenarioCommand::WindowOp::Close ? Host::WindowChange::Close
                                                                                               : Host::WindowChange::Toggle);
            break;
        case Kind::Click:
        case Kind::Press: {
            const std::string at = where();
            Window* w = host.find_window(c.id);
            if (w == nullptr) {
                host.message(at + "no window " + std::to_string(c.id));
                break;
            }
            std::string_view module, gauge = c.name;
            // "radio!COM" names both module and gauge; a plain "COM" matches the first gauge of
            // that name in the window, from any module.
            if (auto bang = gauge.find('!'); bang != std::string_view::npos) {
                module = gauge.substr(0, bang);
                gauge = gauge.substr(bang + 1);
            }
            GaugeInstance* target = nullptr;
            for (GaugeInstance* g : w->gauges) {
                if (g->gauge_name == gauge && (module.empty() || g->module_name == module)) {
                    target = g;
                    break;
                }
            }
            if (target == nullptr) {
                host.message(at + "no gauge \"" + c.name + "\" in window " + std::to_string(c.id));
                break;
            }
            // The closed-window check comes after the gauge lookup, so a wrong gauge name still
            // gets its own message.
            if (!w->open) {
                host.message(at + "window " + std::to_string(c.id) + " is closed; the click on \"" + c.name +
                             "\" does nothing");
                break;
            }
            const uint32_t button = c.right_button ? MOUSE_RIGHTSINGLE : MOUSE_LEFTSINGLE;
            // Click and Press differ only in the Host call they make; a later release command
            // calls mouse_release.
            const bool hit = c.kind == Kind::Click ? host.click(*target, {c.x, c.y}, button)
                                                   : host.mouse_press(*target, {c.x, c.y}, button);
            if (!hit) {
                host.message(at + "the click at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                             " hits no mouse area of \"" + c.name + "\"");
            }
            break;
        }
        case Kind::Release: host.mouse_release(); break;
        case Kind::Keyboard: {
            // keyboard-message layout: repeat count 1, scan code, released with the
            // previous-state bit set
            uint32_t data = 1u | (c.id << 16);
            // Scan code 30 down gives 0x001E0001; up adds bits 30 and 31 and gives 0xC01E0001.
            if (c.key_released) data |= (1u << 30) | (1u << 31);
            host.keyboard(data);
            break;
        }
        case Kind::Pause: s.set_paused(c.value != 0); break;
        case Kind::Lighting: s.set_lighting(static_cast<SimState::Lighting>(static_cast<int>(c.value))); break;
        case Kind::Failure: s.set_failure(c.id, c.value != 0); break;
        case Kind::View: s.set_view(static_cast<int32_t>(c.value)); break;
        // The value lies between INT32_MIN and UINT32_MAX; going through int64_t to uint32_t keeps
        // its low 32 bits, so -1 and 4294967295 give the same word.
        case Kind::Status: s.set_status_word(static_cast<uint32_t>(static_cast<int64_t>(c.value))); break;
        case Kind::JoyAxis:
            // The parser has already checked the index and axis, so Platform's own range checks
            // pass.
            host.platform().script_joystick_axis(c.id, static_cast<uint32_t>(c.index), static_cast<uint32_t>(c.value));
            break;
        case Kind::JoyButton:
            host.platform().script_joystick_button(c.id, static_cast<uint32_t>(c.index), c.value != 0);
            break;
        case Kind::World: {
            std::string why;
            // A refused world command is reported with its file and line and changes nothing here.
            if (!host.world().command(c.world, s, &why)) host.message(where() + why);
            break;
        }
    }
}

}  // namespace vkhost
