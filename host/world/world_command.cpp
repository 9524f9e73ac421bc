/*
 * Turns the words after "world" into one WorldCommand. Each verb's branch sets the verb and a
 * usage text, then checks the word count and each argument. An unknown verb gets its own message,
 * and a known verb with bad arguments gets the usage text. The output is written only when
 * everything checks, so a caller's command is left untouched on failure.
 */
#include "host/world/world_command.h"

#include <cmath>

#include "host/text.h"

namespace vkhost {

namespace {

struct Range {
    double low, high;
};

// The bounds are inclusive: 90 passes LAT, 90.0001 fails. A non-finite parse is refused even when
// it compares within the range.
bool number(const std::string& text, Range range, double* out) {
    double v = 0;
    if (!parse_double(text, &v) || !std::isfinite(v) || v < range.low || v > range.high) return false;
    *out = v;
    return true;
}

// Only exactly "1" or "2" is accepted, so "01" or "1.0" fails, and out is left alone on failure.
bool engine_number(const std::string& text, int* out) {
    if (text == "1" || text == "2") {
        *out = text[0] - '0';
        return true;
    }
    return false;
}

}  // namespace

bool parse_world_command(const std::vector<std::string>& w, std::string_view base_folder, WorldCommand* out,
                         std::string* error) {
    using Verb = WorldCommand::Verb;
    WorldCommand c;
    std::size_t n = w.size();
    bool ok = false;
    std::string usage;
    const std::string verb = n > 0 ? w[0] : std::string();
    // bounds: what an aircraft of this kind can meet on this planet
    constexpr Range LAT{-90, 90}, LON{-180, 180}, ALT{-500, 15000}, ANGLE{-360, 360}, SPEED{0, 1000},
        WIND{0, 300}, LEVER{-1, 1}, FUEL{0, 5000}, ELEV{-500, 9000}, BANK{-80, 80}, PITCH{-30, 30};
    if (verb == "position") {
        c.verb = Verb::Position;
        usage = "position <latitude deg> <longitude deg> <altitude m>";
        // The && chain stops at the first bad word, so later fields of c may stay 0. Nothing reads
        // them, because ok is false.
        ok = n == 4 && number(w[1], LAT, &c.a) && number(w[2], LON, &c.b) && number(w[3], ALT, &c.c);
    } else if (verb == "heading") {
        c.verb = Verb::Heading;
        usage = "heading <degrees true>";
        ok = n == 2 && number(w[1], ANGLE, &c.a);
    } else if (verb == "speed") {
        c.verb = Verb::Speed;
        usage = "speed <km/h true airspeed, 0..1000>";
        ok = n == 2 && number(w[1], SPEED, &c.a);
    } else if (verb == "state") {
        c.verb = Verb::State;
        usage = "state ground|air";
        ok = n == 2 && (w[1] == "ground" || w[1] == "air");
        // The flag is set only when the whole command is valid.
        c.flag = ok && w[1] == "ground";
    } else if (verb == "elevation") {
        c.verb = Verb::Elevation;
        usage = "elevation <surface metres, -500..9000>";
        ok = n == 2 && number(w[1], ELEV, &c.a);
    } else if (verb == "wind") {
        c.verb = Verb::Wind;
        usage = "wind <from degrees> <km/h, 0..300>";
        ok = n == 3 && number(w[1], ANGLE, &c.a) && number(w[2], WIND, &c.b);
    } else if (verb == "magvar") {
        c.verb = Verb::Magvar;
        usage = "magvar <degrees, east positive, -180..180>";
        ok = n == 2 && number(w[1], {-180, 180}, &c.a);
    } else if (verb == "stations") {
        c.verb = Verb::Stations;
        usage = "stations <nav.dat file>";
        ok = n == 2 && !w[1].empty();
        if (ok) {
            c.path = w[1];
            // A path starting with '/' is kept. "nav.dat" with base "scen" becomes "scen/nav.dat".
            if (c.path.front() != '/' && !base_folder.empty()) c.path = std::string(base_folder) + "/" + c.path;
        }
    } else if (verb == "throttle") {
        c.verb = Verb::Throttle;
        usage = "throttle <lever -1..1> [1|2]";
        // With no third word, engine stays 0, meaning both engines.
        ok = (n == 2 || n == 3) && number(w[1], LEVER, &c.a) && (n == 2 || engine_number(w[2], &c.engine));
    } else if (verb == "fuel") {
        c.verb = Verb::Fuel;
        usage = "fuel <kg in each tank, 0..5000>";
        ok = n == 2 && number(w[1], FUEL, &c.a);
    } else if (verb == "start" || verb == "stop" || verb == "release" || verb == "reset") {
        c.verb = verb == "start"  ? Verb::Start
                 : verb == "stop" ? Verb::Stop
                 : verb == "reset" ? Verb::Reset
                                   : Verb::Release;
        // A bare verb is its whole usage, so "stop now" fails with "expected <t> world stop".
        usage = verb;
        ok = n == 1;
    } else if (verb == "ready") {
        c.verb = Verb::Ready;
        usage = "ready ground|air";
        ok = n == 2 && (w[1] == "ground" || w[1] == "air");
        c.flag = ok && w[1] == "air";
    } else if (verb == "bank") {
        c.verb = Verb::Bank;
        usage = "bank <degrees, right positive, -80..80>";
        ok = n == 2 && number(w[1], BANK, &c.a);
    } else if (verb == "pitch") {
        c.verb = Verb::Pitch;
        usage = "pitch <degrees, nose up positive, -30..30>";
        ok = n == 2 && number(w[1], PITCH, &c.a);
    } else if (verb == "gust") {
        c.verb = Verb::Gust;
        usage = "gust bank|pitch <degrees, -30..30>";
        // The step is limited to 30 degrees either way, narrower than the 80 that "bank" allows.
        ok = n == 3 && (w[1] == "bank" || w[1] == "pitch") && number(w[2], {-30, 30}, &c.a);
        c.flag = ok && w[1] == "bank";
    } else if (verb == "fail" || verb == "restore") {
        c.verb = verb == "fail" ? Verb::Fail : Verb::Restore;
        usage = verb + " engine <1|2>";
        ok = n == 3 && w[1] == "engine" && engine_number(w[2], &c.engine);
    } else {
        // Returns before the usage check, because no usage text exists for an unknown verb.
        if (error) *error = "unknown world command \"" + verb + "\"";
        return false;
    }
    if (!ok) {
        if (error) *error = "expected <t> world " + usage;
        return false;
    }
    *out = std::move(c);
    return true;
}

}  // namespace vkhost
