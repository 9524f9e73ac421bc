/*
 * Connects the cockpit to a running FlightGear through a PropertyLink and makes FlightGear the
 * world the panels fly in. When a connection's hello answers arrive, on_hello picks and reads a
 * mapping, then hands the link its read paths as the round to poll. pace() pumps the link, stores
 * each round's converted values in per-quantity, per-index slots, keeps pause and freeze in step
 * both ways, and counts frames from FlightGear's simulated time. Key events and radio tunings
 * become dirty control slots that send_controls writes out. step() builds the AircraftState from
 * the slots and writes the tokens; it does nothing until the first round has arrived.
 */
#include "host/flightgear/flightgear_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/sim_state.h"
#include "host/world/atmosphere.h"
#include "host/world/flap_lever.h"
#include "host/world/tuning.h"

namespace vkfg {

namespace {

namespace T = sim_tokens;
namespace E = sim_events;
using vkhost::flap_target_after;
using vkhost::wrap360;
using vkhost::FRAME_SECONDS;

// Multiplying degrees by DEG gives radians; dividing radians by it gives degrees.
constexpr double DEG = std::numbers::pi / 180.0;
// Full deflection of a key event's axis value; axis() divides by it to get -1..1.
constexpr double AXIS = 16384.0;
constexpr int MAX_BURST = 40;           // frames at most per call: a jump in FlightGear's time is not replayed
constexpr double TIME_JUMP = 5.0;       // s: FlightGear's clock moved by more (a reset): start counting anew
constexpr double BRAKE_HOLD = 0.3;      // s a brake key acts after its last repeat
constexpr double RADIO_REPEAT = 5.0;    // s between repeats of the cockpit's tunings

// A monotonic clock in seconds. Only differences of it are used: debts, the give-up timer, brake
// deadlines and radio repeats.
double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The event value is read as signed 32-bit, so 0xFFFFC000 is -16384. It is clamped, then scaled:
// 8192 gives 0.5, and 20000 is clamped to 1.
double axis(uint32_t value) { return std::clamp(static_cast<int32_t>(value), -16384, 16384) / AXIS; }

// Indexes into the per-quantity and per-control arrays.
std::size_t qi(Quantity q) { return static_cast<std::size_t>(q); }
std::size_t ci(Control c) { return static_cast<std::size_t>(c); }

}  // namespace

// "flightgear" alone leaves the options as they are. "flightgear:5500" keeps o->host and sets the
// port. "flightgear:h:5501" sets both. rfind splits at the last ':', so the host part may itself
// hold colons. "flightgearx" is rejected by the test below.
bool parse_world_option(const std::string& text, FlightGearOptions* o, std::string* error) {
    const std::string name = "flightgear";
    if (text.compare(0, name.size(), name) != 0 || (text.size() > name.size() && text[name.size()] != ':')) {
        if (error) *error = "not a FlightGear world: \"" + text + "\"";
        return false;
    }
    if (text.size() == name.size()) return true;
    std::string rest = text.substr(name.size() + 1);
    std::string host = o->host, port = rest;
    std::size_t colon = rest.rfind(':');
    if (colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    char* end = nullptr;
    // end stays null for an empty port. That is never dereferenced, because port.empty() is tested
    // before *end in the condition below.
    long p = port.empty() ? 0 : std::strtol(port.c_str(), &end, 10);
    // Rejects "flightgear:h:" (empty port), "flightgear:h:12ab" (trailing characters) and
    // "flightgear:h:0" (out of range).
    if (host.empty() || port.empty() || *end != '\0' || p < 1 || p > 65535) {
        if (error) *error = "--world flightgear takes flightgear:HOST:PORT (a port 1..65535), not \"" + text + "\"";
        return false;
    }
    o->host = host;
    o->port = static_cast<uint16_t>(p);
    return true;
}

// The hello asks for the aircraft name and FlightGear's root folder. gone_since_ starts now, so
// the give-up time counts from construction.
FlightGearWorld::FlightGearWorld(FlightGearOptions options)
    : options_(std::move(options)), link_(options_.host, options_.port) {
    link_.set_hello({"/sim/aircraft", "/sim/fg-root"});
    link_.set_message_sink([this](const std::string& line) { tell(line); });
    last_wall_ = wall_seconds();
    gone_since_ = last_wall_;
}

// Indexes outside 0..3 read 0 rather than reaching past the four slots kept per quantity.
double FlightGearWorld::value(Quantity q, int index) const {
    return index >= 0 && index < 4 ? values_[qi(q)][static_cast<std::size_t>(index)] : 0.0;
}

// True only once a round has delivered a valid value for that slot since the last hello.
bool FlightGearWorld::has(Quantity q, int index) const {
    return index >= 0 && index < 4 && have_[qi(q)][static_cast<std::size_t>(index)];
}

// Runs once per connection. The mapping comes from the preset if there is one, otherwise the
// --fg-map file. Failing both, it is the file named after FlightGear's aircraft in the mapping
// folder, with c172p.fgmap as the fallback. An aircraft "ufo" gives "ufo.fgmap"; an aircraft
// "../x" is not plain, so c172p is tried.
void FlightGearWorld::on_hello() {
    hello_connection_ = link_.connections();
    const auto& answers = link_.hello();
    std::string aircraft = answers.size() > 0 ? answers[0] : "";
    std::string root = answers.size() > 1 ? answers[1] : "";
    std::string file = options_.preset ? options_.preset->name : options_.mapping;
    if (file.empty() && !options_.preset) {
        // FlightGear names its aircraft with letters, digits, '-' and '_'; anything else is no file name
        bool plain = !aircraft.empty() && aircraft.size() < 100 &&
                     std::all_of(aircraft.begin(), aircraft.end(), [](char c) {
                         return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                     });
        file = options_.mapping_folder + (plain ? aircraft : "c172p") + ".fgmap";
        std::error_code ec;
        // The error_code overload makes a missing or unreadable path come back false instead of
        // throwing.
        if (!std::filesystem::is_regular_file(file, ec)) {
            tell("flightgear: no mapping for FlightGear's aircraft \"" + aircraft + "\" (" + file +
                 "); flying with c172p.fgmap. Make one after host/flightgear/README.md and give it with --fg-map");
            file = options_.mapping_folder + "c172p.fgmap";
        }
    }
    // A preset is used as it stands; no file is read for it.
    Mapping m = options_.preset ? *options_.preset : read_mapping(file);
    for (const std::string& w : m.warnings) tell(w);
    if (!m.error.empty()) {
        tell("flightgear: " + m.error);
        // mapping_ keeps whatever it held before, and the round is not changed.
        link_.disconnect("flightgear: cannot fly without a usable mapping; fix it, the cockpit tries again");
        return;
    }
    tell("flightgear: FlightGear flies \"" + aircraft + "\"; mapped by " + file);
    mapping_ = std::move(m);
    // The round's paths follow the order of mapping_.reads, so on_round can pair the link's i-th
    // value with reads[i].
    std::vector<std::string> paths;
    for (const ReadEntry& e : mapping_.reads) paths.push_back(e.path);
    link_.set_round(std::move(paths));
    // Forgets values and the clock from the previous connection or mapping, so has() and the time
    // debt start fresh.
    have_ = {};
    have_time_ = false;
    for (auto& slots : controls_) {
        for (Slot& s : slots) s.dirty = false;  // the cockpit's changes from now on
    }

    // "-" turns navaid loading off. A file is loaded only when it differs from the last one asked
    // for and no load is running; pace() collects the result.
    std::string navaids = options_.navaids.empty() ? root + "/Navaids/nav.dat.gz" : options_.navaids;
    if (options_.navaids != "-" && navaids != navaid_file_ && !navaids_loading_.valid()) {
        navaid_file_ = navaids;
        tell("flightgear: reading the navaids of " + navaids);
        navaids_loading_ = std::async(std::launch::async, [navaids] { return vkhost::read_nav_dat(navaids); });
    }
}

// Each valid value is stored as raw × factor + offset; for example 15 with factor 1 and offset
// 273.15 stores 288.15. An invalid entry leaves its slot's previous value and has() flag as they
// were.
void FlightGearWorld::on_round() {
    auto values = link_.values();
    auto valid = link_.valid();
    for (std::size_t i = 0; i < mapping_.reads.size() && i < values.size(); ++i) {
        if (!valid[i]) continue;
        const ReadEntry& e = mapping_.reads[i];
        auto index = static_cast<std::size_t>(e.index);
        values_[qi(e.quantity)][index] = values[i] * e.factor + e.offset;
        have_[qi(e.quantity)][index] = true;
    }
    // Only on the first round: the cockpit's gear, parking brake and flap target are seeded from
    // FlightGear, so the first toggle flips the real state. No gear position means fixed gear,
    // taken as down. Flaps 0.5 with flaps_full 30 seeds a 15° target.
    if (!flown_) {
        flown_ = true;
        // the cockpit's controls start where FlightGear's are
        gear_down_ = !has(Quantity::GearPosition) || value(Quantity::GearPosition) > 0.5;
        parking_ = value(Quantity::ParkingBrake) != 0;
        flap_target_ = value(Quantity::Flaps) * mapping_.flaps_full;
    }
    // time_debt_ gathers FlightGear's simulated seconds. A step from 100.00 to 100.05 adds 0.05. A
    // first reading, a clock running backwards, or a jump of more than TIME_JUMP restarts the
    // count with no debt.
    if (has(Quantity::SimTime)) {
        double t = value(Quantity::SimTime);
        if (!have_time_ || t < sim_time_ || t - sim_time_ > TIME_JUMP) {
            have_time_ = true;
            time_debt_ = 0;
        } else {
            time_debt_ += t - sim_time_;
        }
        sim_time_ = t;
    }
}

// Loops until at least one frame is due or wait seconds have passed, and returns the frames to
// run, at most MAX_BURST. Each pass does the following in order: pump, hello, round, the live/gone
// state, navaids, pause sync, brake release, radio repeat, sending, and debt.
int FlightGearWorld::pace(vkhost::SimState& state, double wait) {
    double now = wall_seconds();
    int due = 0;
    double start = now;
    while (true) {
        // Blocks for link traffic only as long as remains of wait.
        bool round = link_.pump(std::max(0.0, wait - (now - start)), now);
        now = wall_seconds();
        // connections() changes with each new connection, so on_hello runs once per connection,
        // after its hello answers are in.
        if (link_.hello_done() && hello_connection_ != link_.connections()) on_hello();
        if (round && link_.hello_done()) on_round();
        // Live also needs a simulated time, since frame pacing rests on it.
        bool live = link_.state() == PropertyLink::State::Live && have_time_;
        if (live != live_) {
            live_ = live;
            if (live) tell("flightgear: flying with FlightGear at " + link_.where());
        }
        // away: no connection at all (a FlightGear starting up holds one open without answering)
        if (link_.state() != PropertyLink::State::Disconnected) gone_since_ = now;
        // gone_ becomes true after give_up seconds with no connection at all; a give_up of 0 turns
        // this off.
        gone_ = options_.give_up > 0 && now - gone_since_ >= options_.give_up;

        // wait_for(0) polls without blocking. get() leaves the future invalid, so a later hello
        // may start another load.
        if (navaids_loading_.valid() &&
            navaids_loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            vkhost::NavDat dat = navaids_loading_.get();
            if (!dat.error.empty()) {
                tell("flightgear: no navaids, the receivers stay silent: " + dat.error);
            } else {
                tell("flightgear: " + std::to_string(dat.navaids.size()) + " navaids from " + navaid_file_ +
                     (dat.warnings.empty() ? "" : " (" + std::to_string(dat.warnings.size()) + " rows skipped)"));
                stations_.load(std::move(dat.navaids));
            }
        }

        // pausing either pauses both
        bool fg_frozen = value(Quantity::Freeze) != 0;
        // Thawing lasts until FlightGear reports unfrozen. Without it, a frozen value still
        // arriving after the cockpit's unfreeze would read as FlightGear's own pause and pause the
        // cockpit again.
        if (own_freeze_ == Own::Thawing && !fg_frozen) own_freeze_ = Own::None;
        if (own_freeze_ == Own::Freezing && fg_frozen) seen_own_frozen_ = true;
        // Freezing, seen frozen, now unfrozen: FlightGear was resumed on its side, so the cockpit
        // unpauses.
        if (own_freeze_ == Own::Freezing && seen_own_frozen_ && !fg_frozen) {
            // FlightGear was resumed there: the cockpit follows
            own_freeze_ = Own::None;
            state.set_paused(false);
        }
        // paused_by_fg_ marks a pause made here, so only that pause is lifted when FlightGear
        // resumes or comes back; a pause made in the cockpit stays.
        bool stopped = !live || (fg_frozen && own_freeze_ == Own::None);
        if (stopped && !state.paused()) {
            state.set_paused(true);
            paused_by_fg_ = true;
        } else if (!stopped && paused_by_fg_) {
            state.set_paused(false);
            paused_by_fg_ = false;
        }
        // A pause made in the cockpit freezes FlightGear, and unpausing thaws it, but only while
        // live.
        if (live && state.paused() && !paused_by_fg_ && own_freeze_ != Own::Freezing) {
            command_control(Control::Freeze, 0, 1);
            own_freeze_ = Own::Freezing;
            seen_own_frozen_ = false;
        } else if (live && !state.paused() && own_freeze_ == Own::Freezing) {
            command_control(Control::Freeze, 0, 0);
            own_freeze_ = Own::Thawing;
        }
        // A brake key acts until BRAKE_HOLD seconds after its last repeat; a brake_until_ of 0
        // means released.
        for (int side = 0; side < 2; ++side) {
            if (brake_until_[side] > 0 && now > brake_until_[side]) {
                brake_until_[side] = 0;
                command_control(side == 0 ? Control::BrakeLeft : Control::BrakeRight, 0, 0);
            }
        }
        // FlightGear's aircraft may set its radios itself (its start-up scripts): the
        // cockpit's tunings are said again every few seconds
        if (now - radios_said_ > RADIO_REPEAT) {
            radios_said_ = now;
            for (Control c : {Control::NavFrequency, Control::NavCourse, Control::AdfFrequency}) {
                for (Slot& slot : controls_[ci(c)]) slot.dirty = slot.dirty || slot.value > 0;
            }
        }
        // Called on every pass; it writes nothing unless the link is Live.
        send_controls();

        // While paused, wall time feeds the frames and simulated time is thrown away, so resuming
        // does not replay the pause.
        if (state.paused()) {
            // the panels keep running at the wall clock's pace; simulated time stands
            wall_debt_ += now - last_wall_;
            time_debt_ = 0;
        } else {
            wall_debt_ = 0;
        }
        last_wall_ = now;
        double& debt = state.paused() ? wall_debt_ : time_debt_;
        // The 1e-9 stops an exact multiple of FRAME_SECONDS rounding down to one frame fewer. The
        // debt is reduced by all due frames before the cap, so 100 due frames return 40 and the
        // other 60 are dropped.
        due = static_cast<int>(std::floor(debt / FRAME_SECONDS + 1e-9));
        debt -= due * FRAME_SECONDS;
        if (due > MAX_BURST) due = MAX_BURST;
        if (due > 0 || now - start >= wait) return due;
    }
}

// Only the latest value is kept. Several commands before a send write once, with the last value.
void FlightGearWorld::command_control(Control c, int index, double value) {
    Slot& s = controls_[ci(c)][static_cast<std::size_t>(index)];
    s.value = value;
    s.dirty = true;
}

// Booleans are written as bool, and other controls as value × scale. All dirty flags are cleared
// afterwards, including those of controls the mapping does not write, so such commands are dropped
// rather than held.
void FlightGearWorld::send_controls() {
    if (link_.state() != PropertyLink::State::Live || mapping_.writes.empty()) return;
    for (const WriteEntry& w : mapping_.writes) {
        Slot& s = controls_[ci(w.control)][static_cast<std::size_t>(w.index)];
        if (!s.dirty) continue;
        switch (w.control) {
            case Control::GearDown:
            case Control::ParkingBrake:
            case Control::Freeze: link_.set(w.path, s.value != 0); break;
            default: link_.set(w.path, s.value * w.scale); break;
        }
    }
    for (auto& slots : controls_) {
        for (Slot& s : slots) s.dirty = false;
    }
}

// BasicWorld sees each event first; events not listed below change nothing here.
void FlightGearWorld::key_event(uint32_t id, uint32_t value, vkhost::SimState& state) {
    BasicWorld::key_event(id, value, state);
    double now = wall_seconds();
    switch (id) {
        case E::AILERON_SET: command_control(Control::Aileron, 0, axis(value)); break;
        case E::ELEVATOR_SET: command_control(Control::Elevator, 0, axis(value)); break;
        case E::ELEVATOR_TRIM_SET: command_control(Control::ElevatorTrim, 0, axis(value)); break;
        case E::RUDDER_SET: command_control(Control::Rudder, 0, axis(value)); break;
        case E::THROTTLE1_SET:
        case E::THROTTLE2_SET: {
            int engine = id == E::THROTTLE1_SET ? 0 : 1;
            // FlightGear's throttles run 0..1; the reverse range has no lever there
            if (engine < mapping_.engines) command_control(Control::Throttle, engine, std::max(0.0, axis(value)));
            break;
        }
        case E::GEAR_UP: gear_down_ = false; command_control(Control::GearDown, 0, 0); break;
        case E::GEAR_DOWN: gear_down_ = true; command_control(Control::GearDown, 0, 1); break;
        case E::GEAR_TOGGLE:
            gear_down_ = !gear_down_;
            command_control(Control::GearDown, 0, gear_down_ ? 1 : 0);
            break;
        case E::FLAPS_UP:
        case E::FLAPS_DOWN:
        case E::FLAPS_INCR:
        case E::FLAPS_DECR:
        case E::FLAPS_SET: {
            // The flap target is kept in degrees and sent as a fraction of full flap: 20° with
            // flaps_full 30 sends 0.667, and anything past 30° sends 1.
            flap_target_ = flap_target_after(id, value, flap_target_);
            command_control(Control::Flaps, 0, std::clamp(flap_target_ / mapping_.flaps_full, 0.0, 1.0));
            break;
        }
        // BRAKES presses both sides. Only the first press sends 1; repeats just push the deadline
        // on, and pace() sends 0 once it passes.
        case E::BRAKES:
        case E::BRAKES_LEFT:
        case E::BRAKES_RIGHT:
            if (id != E::BRAKES_RIGHT) {
                if (brake_until_[0] == 0) command_control(Control::BrakeLeft, 0, 1);
                brake_until_[0] = now + BRAKE_HOLD;
            }
            if (id != E::BRAKES_LEFT) {
                if (brake_until_[1] == 0) command_control(Control::BrakeRight, 0, 1);
                brake_until_[1] = now + BRAKE_HOLD;
            }
            break;
        // Toggles the state that the first round seeded from FlightGear.
        case E::PARKING_BRAKES:
            parking_ = !parking_;
            command_control(Control::ParkingBrake, 0, parking_ ? 1 : 0);
            break;
        case E::ADF_SET:
        case E::ADF_SET_HIGH:
        case E::ADF1_SET_BCD32:
        case E::ADF2_SET_BCD32: {
            // A negative r sends nothing. adf_khz10 is in tenths of kHz, so dividing by 10 gives
            // the kHz the control expects.
            const int r = apply_adf_tuning(id, value, tuning_);
            if (r >= 0) command_control(Control::AdfFrequency, r, tuning_.adf_khz10[static_cast<std::size_t>(r)] / 10.0);
            break;
        }
        default: return;
    }
}

// Only the stations verb works. It reads the file synchronously here and replaces the stations,
// whereas the navaids on_hello starts are loaded in the background.
bool FlightGearWorld::command(const vkhost::WorldCommand& c, vkhost::SimState& state, std::string* error) {
    (void)state;
    if (c.verb == vkhost::WorldCommand::Verb::Stations) {
        vkhost::NavDat dat = vkhost::read_nav_dat(c.path);
        if (!dat.error.empty()) {
            if (error) *error = dat.error;
            return false;
        }
        for (const std::string& w : dat.warnings) message(w);
        stations_.load(std::move(dat.navaids));
        return true;
    }
    if (error) *error = "FlightGear flies the aircraft: steer it there (only \"world stations\" works here)";
    return false;
}

// Until the first round, the cockpit's tokens stay as other code left them.
bool FlightGearWorld::writes_token(uint32_t id) const { return flown_ && vkhost::writes_aircraft_token(id); }

// Fills the AircraftState from the slots, with a fallback for each quantity the mapping may leave
// out. Attitude, turn rate and angle of attack become radians; headings stay in degrees, wrapped
// to 0..360.
void FlightGearWorld::update_aircraft() {
    vkhost::AircraftState& a = aircraft_;
    auto v = [this](Quantity q, int i = 0) { return value(q, i); };
    a.latitude = v(Quantity::Latitude);
    a.longitude = v(Quantity::Longitude);
    a.altitude = v(Quantity::Altitude);
    a.height_above_ground = std::max(0.0, v(Quantity::HeightAboveGround));
    a.pitch = v(Quantity::Pitch) * DEG;
    a.bank = v(Quantity::Bank) * DEG;
    a.true_heading = wrap360(v(Quantity::Heading));
    double magvar = v(Quantity::MagneticVariation);
    // Without a magnetic heading: true 100 with 5° east variation gives 95.
    a.magnetic_heading =
        wrap360(has(Quantity::MagneticHeading) ? v(Quantity::MagneticHeading) : a.true_heading - magvar);
    a.turn_rate = v(Quantity::TurnRate) * DEG;
    // ISA at the current altitude supplies the fallback Mach, static pressure, temperatures and
    // speed of sound.
    vkhost::Air air = vkhost::isa(a.altitude);
    a.calibrated_airspeed = v(Quantity::CalibratedAirspeed);
    a.true_airspeed = has(Quantity::TrueAirspeed) ? v(Quantity::TrueAirspeed) : a.calibrated_airspeed;
    a.mach = has(Quantity::Mach) ? v(Quantity::Mach) : a.true_airspeed / air.speed_of_sound;
    a.vertical_speed = v(Quantity::VerticalSpeed);
    a.static_pressure = has(Quantity::StaticPressure) ? v(Quantity::StaticPressure) : air.pressure;
    // the impact pressure that reads the calibrated airspeed: its definition at sea level
    a.dynamic_pressure = vkhost::impact_pressure(std::max(0.0, a.calibrated_airspeed), vkhost::isa(0));
    a.outside_temperature = has(Quantity::OutsideTemperature) ? v(Quantity::OutsideTemperature) : air.temperature;
    a.angle_of_attack = v(Quantity::AngleOfAttack) * DEG;
    a.normal_load_factor = has(Quantity::NormalLoad) ? v(Quantity::NormalLoad) : 1.0;
    a.lateral_load_factor = v(Quantity::LateralLoad);
    a.longitudinal_load_factor = v(Quantity::LongitudinalLoad);
    // Turns north/east ground speed into aircraft axes. Heading 90° with north 0 and east 50 gives
    // along 50 and across 0.
    double h = a.true_heading * DEG;
    double north = v(Quantity::GroundSpeedNorth), east = v(Quantity::GroundSpeedEast);
    a.ground_speed_along = north * std::cos(h) + east * std::sin(h);
    a.ground_speed_across = -north * std::sin(h) + east * std::cos(h);

    // A scaled control reads back in the cockpit's travel: what the autopilot set is
    // what it finds (its engage offsets and its trim work from these).
    auto travel = [&](Quantity q, Control c, int i = 0) { return v(q, i) / mapping_.write_scale(c); };
    a.aileron = travel(Quantity::Aileron, Control::Aileron);
    a.elevator = travel(Quantity::Elevator, Control::Elevator);
    a.elevator_trim = travel(Quantity::ElevatorTrim, Control::ElevatorTrim);
    a.rudder = travel(Quantity::Rudder, Control::Rudder);
    a.brake_left = travel(Quantity::BrakeLeft, Control::BrakeLeft);
    a.brake_right = travel(Quantity::BrakeRight, Control::BrakeRight);
    a.parking_brake = v(Quantity::ParkingBrake) != 0;
    a.flaps = v(Quantity::Flaps) * mapping_.flaps_full;
    bool on_ground = false;
    // With one gear in the mapping, legs 1 and 2 copy leg 0, and an unread position reads 1
    // (down). Only mapped legs can put the aircraft on the ground.
    for (int i = 0; i < 3; ++i) {
        // a leg the mapping leaves out is where the first one is (fixed gear: down)
        int from = i < mapping_.gears ? i : 0;
        a.gear[static_cast<std::size_t>(i)] = has(Quantity::GearPosition, from) ? v(Quantity::GearPosition, from) : 1.0;
        if (i < mapping_.gears && v(Quantity::WeightOnWheels, i) != 0) on_ground = true;
    }
    a.on_ground = on_ground;
    bool any_running = false;
    for (int i = 0; i < MAX_ENGINES; ++i) {
        vkhost::EngineState& e = a.engines[static_cast<std::size_t>(i)];
        // Engines beyond the mapping read as all zero.
        if (i >= mapping_.engines) {
            e = {};
            continue;
        }
        e.lever = travel(Quantity::Throttle, Control::Throttle, i);
        e.turbine_rpm = v(Quantity::EngineRpm, i);
        e.propeller_rpm = has(Quantity::PropellerRpm, i) ? v(Quantity::PropellerRpm, i) : e.turbine_rpm;
        e.exhaust_temperature = has(Quantity::ExhaustTemperature, i) ? v(Quantity::ExhaustTemperature, i) : air.temperature;
        e.oil_temperature = has(Quantity::OilTemperature, i) ? v(Quantity::OilTemperature, i) : air.temperature;
        e.oil_pressure = v(Quantity::OilPressure, i);
        e.fuel_pressure = v(Quantity::FuelPressure, i);
        e.fuel_flow = v(Quantity::FuelFlow, i);
        e.torque = v(Quantity::Torque, i);
        // Without a running flag, an engine counts as running above 10 % rpm.
        e.running = has(Quantity::EngineRunning, i) ? v(Quantity::EngineRunning, i) != 0 : e.turbine_rpm > 10;
        any_running = any_running || e.running;
    }
    for (int i = 0; i < MAX_TANKS; ++i) {
        vkhost::TankState& t = a.tanks[static_cast<std::size_t>(i)];
        // Tanks beyond the mapping read empty. Mass is m³ × kg/l × 1000 l/m³: 0.1 m³ at 0.72 gives
        // 72 kg.
        t.quantity = i < mapping_.tanks ? std::max(0.0, v(Quantity::TankLevel, i)) : 0.0;
        t.capacity = i < mapping_.tanks ? std::max(0.0, v(Quantity::TankCapacity, i)) : 0.0;
        t.mass = t.quantity * mapping_.fuel_density * 1000.0;
    }
    a.bus_voltage = v(Quantity::BusVoltage);
    // Without a generator flag, the bus is taken as fed when an engine runs and the bus carries
    // voltage.
    a.generators_online = has(Quantity::Generator) ? v(Quantity::Generator) != 0 : any_running && a.bus_voltage > 0;
}

// dt goes unused: the state comes from FlightGear, and frames only pace the panels.
void FlightGearWorld::step(vkhost::SimState& state, double dt) {
    (void)dt;
    if (!flown_) return;
    update_aircraft();
    // radios: tuned on the cockpit's panels; FlightGear's own radios follow
    for (std::size_t r = 0; r < 2; ++r) {
        // Only changes are sent. f / 100 gives MHz, so 11030 sends 110.30; a frequency of 0 or
        // less is recorded but not sent.
        int32_t f = vkhost::nav_frequency(state.token(r == 0 ? T::NAV1_FREQUENCY : T::NAV2_FREQUENCY));
        if (f != tuning_.nav_frequency[r]) {
            tuning_.nav_frequency[r] = f;
            if (f > 0) command_control(Control::NavFrequency, static_cast<int>(r), f / 100.0);
        }
        double obs = state.token(r == 0 ? T::NAV1_OBS : T::NAV2_OBS);
        // A non-finite OBS reads as 0°.
        obs = wrap360(std::isfinite(obs) ? obs : 0.0);
        if (obs != tuning_.obs[r]) {
            tuning_.obs[r] = obs;
            command_control(Control::NavCourse, static_cast<int>(r), obs);
        }
    }
    // Without a variation, it is taken from the two headings and brought into -180..180: true 10
    // and magnetic 355 give 15 east.
    tuning_.magvar = has(Quantity::MagneticVariation) ? value(Quantity::MagneticVariation)
                                                      : wrap360(aircraft_.true_heading - aircraft_.magnetic_heading + 180.0) - 180.0;
    if (stations_.size() > 0) {
        // Ground elevation is passed as altitude minus height above ground.
        stations_.update(aircraft_.latitude, aircraft_.longitude, aircraft_.altitude, aircraft_.true_heading,
                         aircraft_.altitude - aircraft_.height_above_ground, tuning_, radio_);
    } else {
        // Without stations, the receivers output the default RadioOutput.
        radio_ = vkhost::RadioOutput{};
    }
    vkhost::write_aircraft_tokens(aircraft_, radio_, state);
}

// The status reads "flying" while live, "gone" once flown but not live, and "not reached" before
// the first round. CAS goes from m/s to km/h (× 3.6), and bank and pitch back to degrees. snprintf
// cuts anything longer than the buffer.
std::string FlightGearWorld::summary() const {
    const vkhost::AircraftState& a = aircraft_;
    char line[400];
    std::snprintf(line, sizeof line,
                  "world: FlightGear at %s %s, %s; t %.1f s; %.5f %c %.5f %c alt %.0f m hdg %.1f (mag %.1f) "
                  "CAS %.0f km/h bank %.1f pitch %.1f vs %.1f m/s %s",
                  link_.where().c_str(), live_ ? "flying" : flown_ ? "gone" : "not reached", mapping_.name.c_str(),
                  sim_time_, std::abs(a.latitude), a.latitude < 0 ? 'S' : 'N', std::abs(a.longitude),
                  a.longitude < 0 ? 'W' : 'E', a.altitude, a.true_heading, a.magnetic_heading,
                  a.calibrated_airspeed * 3.6, a.bank / DEG, a.pitch / DEG, a.vertical_speed,
                  a.on_ground ? "on ground" : "airborne");
    std::string text = line;
    for (std::size_t r = 0; r < 2; ++r) {
        const vkhost::NavReceiverOutput& o = radio_.nav[r];
        // The station index is checked against the navaid list before its ident is named;
        // otherwise "-" is printed.
        std::snprintf(line, sizeof line, "\n  nav%zu: %s flag %d radial %.1f cdi %.0f dme %.1f nm", r + 1,
                      o.station >= 0 && static_cast<std::size_t>(o.station) < stations_.navaids().size()
                          ? stations_.navaids()[static_cast<std::size_t>(o.station)].ident.c_str()
                          : "-",
                      o.flag, o.radial, o.cdi, o.dme_nm);
        text += line;
    }
    return text;
}

}  // namespace vkfg
