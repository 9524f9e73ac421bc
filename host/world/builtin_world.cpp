/*
 * Runs the host's own aircraft model. Key events and script commands change the model state m_,
 * and step() advances it in sub-steps, then works out electrical power and radio reception and
 * writes everything to the sim tokens through update_aircraft() and write_aircraft_tokens(). Steps
 * do nothing until start(), start_ready() or a Start command sets running_. start() also copies m_
 * into at_start_, which reset() copies back. After a crash, step() does nothing until reset().
 * air_ is refreshed on each token write and used by the next engine step.
 */
#include "host/world/builtin_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/platform.h"
#include "host/sim_state.h"
#include "host/world/atmosphere.h"
#include "host/world/flap_lever.h"
#include "host/world/tuning.h"

namespace vkhost {

namespace {

namespace T = sim_tokens;
namespace E = sim_events;

constexpr double DEG = std::numbers::pi / 180.0;
// Full deflection of an axis event value; 8192 is half.
constexpr double AXIS = 16384.0;
constexpr double EMPTY_MASS = 18600.0;          // kg: aircraft, crew and payload without fuel
constexpr double GEAR_TRANSIT = 8.0;            // s, main legs
constexpr double NOSE_GEAR_TRANSIT = 6.0;       // s
constexpr double FLAP_RATE = 2.0;               // degrees per second
constexpr double KGF_PER_CM2 = 98066.5;         // Pa
constexpr double US_GALLON = 0.003785411784;    // m3
constexpr double BATTERY_VOLTS = 24.0, GENERATOR_VOLTS = 28.5;
constexpr double GENERATOR_MIN_RPM = 60.0;
constexpr double JOYSTICK_AFTER = 1.0;          // s without control events before joystick 0 flies
constexpr double BRAKE_HOLD = 0.7;              // s a brake stays on after its event: past a held key's first repeat
constexpr double MAX_SUB_STEP = 0.1;            // s: longer frames are flown in equal parts no longer
constexpr double MAX_FRAME = 60.0;              // s: the longest frame simulated in one call
constexpr double READY_HEIGHT = 300.0;          // m above the surface at least, for a start in the air
constexpr double READY_SPEED = 380.0 / 3.6;     // m/s at least, for a start in the air
constexpr double READY_FLAPS = 15.0;            // degrees, for a start on the runway


// Reads the event value's bits as a signed number, so negative axis positions arrive as large
// unsigned values.
int32_t signed_value(uint32_t value) { return static_cast<int32_t>(value); }

// Clamps to ±16384 and returns the fraction, so 8192 gives 0.5. The clamped integer goes to *raw,
// the control position that the tokens show.
double axis_fraction(uint32_t value, int32_t* raw) {
    int32_t v = std::clamp(signed_value(value), -16384, 16384);
    *raw = v;
    return v / AXIS;
}

// Moves by at most step and never past target: a gear leg at 0.95 with step 0.1 stops at 1.
double move_toward(double value, double target, double step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

}  // namespace

BuiltinWorld::BuiltinWorld(Platform* platform) : platform_(platform) {}

void BuiltinWorld::trim_moved() {
    // the trim wheel shows where the world put it, and the next trim event moves it from there
    m_.control_raw[2] = static_cast<int32_t>(std::lround(m_.flight.controls().trim * AXIS));
}

double BuiltinWorld::mass() const { return EMPTY_MASS + m_.engines.fuel_kg(); }

void BuiltinWorld::key_event(uint32_t id, uint32_t value, SimState& state) {
    // BasicWorld handles each event first; this switch adds what the built-in model does with it.
    BasicWorld::key_event(id, value, state);
    FlightControls& c = m_.flight.controls();
    auto& engines = m_.engines.engines();
    switch (id) {
        case E::AILERON_SET:
            c.aileron = axis_fraction(value, &m_.control_raw[0]);
            // An aileron or elevator event holds joystick 0 off for JOYSTICK_AFTER seconds, so the
            // next step does not overwrite it.
            since_control_event_ = 0;
            break;
        case E::ELEVATOR_SET:
            c.elevator = axis_fraction(value, &m_.control_raw[1]);
            since_control_event_ = 0;
            break;
        case E::ELEVATOR_TRIM_SET: c.trim = axis_fraction(value, &m_.control_raw[2]); break;
        case E::RUDDER_SET: c.rudder = axis_fraction(value, &m_.control_raw[3]); break;
        // A brake acts only while its hold timer runs. advance() counts the timer down, so a
        // repeating key keeps the brake on.
        case E::BRAKES: m_.brake_held = {BRAKE_HOLD, BRAKE_HOLD}; break;
        case E::BRAKES_LEFT: m_.brake_held[0] = BRAKE_HOLD; break;
        case E::BRAKES_RIGHT: m_.brake_held[1] = BRAKE_HOLD; break;
        case E::PARKING_BRAKES: m_.parking_brake = !m_.parking_brake; break;
        case E::THROTTLE1_SET:
        case E::THROTTLE2_SET: {
            int32_t raw = 0;
            // The raw throttle position is not kept; the lever fraction itself is shown.
            engines[id == E::THROTTLE1_SET ? 0 : 1].lever = axis_fraction(value, &raw);
            break;
        }
        case E::ADF_SET:
        case E::ADF_SET_HIGH:
        case E::ADF1_SET_BCD32:
        case E::ADF2_SET_BCD32: apply_adf_tuning(id, value, tuning_); break;
        case E::GEAR_UP: m_.gear_commanded_down = false; break;
        case E::GEAR_DOWN: m_.gear_commanded_down = true; break;
        case E::GEAR_TOGGLE: m_.gear_commanded_down = !m_.gear_commanded_down; break;
        case E::FLAPS_UP:
        case E::FLAPS_DOWN:
        case E::FLAPS_INCR:
        case E::FLAPS_DECR:
        case E::FLAPS_SET: m_.flaps_target = flap_target_after(id, value, m_.flaps_target); break;
        // Events the model does not use return here, without a token write.
        default: return;
    }
    if (running_) write_tokens(state);  // the change shows before the next frame
}

bool BuiltinWorld::load_stations(const std::string& path, std::string* error, std::vector<std::string>* warnings) {
    NavDat dat = read_nav_dat(path);
    // On a read error the loaded stations and radio output stay as they were.
    if (!dat.error.empty()) {
        if (error) *error = dat.error;
        return false;
    }
    if (warnings) *warnings = std::move(dat.warnings);
    stations_.load(std::move(dat.navaids));
    radio_ = RadioOutput{};  // its station numbers were of the stations before
    return true;
}

void BuiltinWorld::start(SimState& state) {
    running_ = true;
    crashed_ = false;
    FlightState& s = m_.flight.state();
    Air air = isa(s.altitude);
    double oat = air.temperature - 273.15;
    // The engines settle at the outside air temperature (°C) of the start altitude, and each oil
    // temperature starts no lower than that air.
    m_.engines.settle(oat);
    for (Engine& e : m_.engines.engines()) e.oil_temperature = std::max(oat, e.target_oil_temperature());
    if (!s.on_ground) {
        m_.flight.set_level_attitude(mass(), m_.flaps);
        trim_moved();
    }
    // The snapshot is taken after settling and trimming. reset() restores it, including the
    // position and controls of this moment.
    at_start_ = m_;
    started_ = true;
    stations_.reselect();
    // A zero step advances nothing, but it still works out power and radios and writes the tokens.
    step(state, 0.0);
}

bool BuiltinWorld::reset(SimState& state, std::string* error) {
    if (!started_) {
        if (error) *error = "the world has not been started: nothing to reset";
        return false;
    }
    m_ = at_start_;
    running_ = true;
    crashed_ = false;
    // Clearing these lets each warning be told once more.
    refusal_told_ = long_frame_told_ = false;
    // A large value lets joystick 0 fly from the first step after a reset.
    since_control_event_ = 1e9;
    stations_.reselect();
    step(state, 0.0);
    message("world: reset to the state of the start");
    return true;
}

bool BuiltinWorld::start_ready(SimState& state, bool airborne, std::string* error) {
    (void)error;
    FlightState& s = m_.flight.state();
    FlightControls& c = m_.flight.controls();
    // Controls, brakes, switches and engine failures are cleared before either kind of start.
    c = FlightControls{};
    m_.control_raw = {};
    m_.brake_held = {};
    m_.parking_brake = false;
    for (uint32_t sw : {T::BATTERY_MASTER, T::GENERATOR1_SWITCH, T::GENERATOR2_SWITCH}) state.set_token(sw, 1);
    for (Engine& e : m_.engines.engines()) e.failed = false;
    s.bank = s.gamma = 0;
    s.roll_rate = s.pitch_rate = s.turn_rate = 0;
    if (airborne) {
        s.on_ground = false;
        // Altitude and speed only rise here: at least 300 m above the surface and 380 km/h, about
        // 105.6 m/s.
        s.altitude = std::max(s.altitude, m_.elevation + READY_HEIGHT);
        s.tas = std::max(s.tas, READY_SPEED);
        m_.gear = {0, 0, 0};
        m_.gear_commanded_down = false;
        m_.flaps = m_.flaps_target = 0;
        // the levers that hold the speed level: thrust = drag at the angle that carries the weight
        m_.flight.set_level_attitude(mass(), 0);
        trim_moved();
        // The level drag at zero flaps becomes the thrust, and the engines give the lever for it
        // at this speed. Both levers get that same value.
        double thrust = m_.flight.level_drag(mass(), 0, 0);
        double lever = m_.engines.lever_for_thrust(thrust, s.tas);
        for (Engine& e : m_.engines.engines()) e.lever = lever;
    } else {
        s.on_ground = true;
        s.altitude = m_.elevation;
        s.tas = 0;
        s.pitch = 0;
        m_.gear = {1, 1, 1};
        m_.gear_commanded_down = true;
        // A runway start sets the gear down and 15 degrees of flaps at once, not moved in over
        // time.
        m_.flaps = m_.flaps_target = READY_FLAPS;
        for (Engine& e : m_.engines.engines()) e.lever = 0;
    }
    // start() then takes the snapshot, so reset() later returns to this ready state.
    start(state);
    return true;
}

bool BuiltinWorld::command(const WorldCommand& c, SimState& state, std::string* error) {
    using V = WorldCommand::Verb;
    FlightState& s = m_.flight.state();
    FlightControls& controls = m_.flight.controls();
    switch (c.verb) {
        case V::Position:
            s.latitude = c.a;
            s.longitude = c.b;
            s.altitude = std::max(c.c, m_.elevation);  // on the ground the step keeps it at the surface
            stations_.reselect();
            break;
        case V::Heading: s.heading = wrap360(c.a); break;
        case V::Speed:
            // Speed arrives in km/h: 360 km/h sets 100 m/s.
            s.tas = c.a / 3.6;
            // a new speed set in the air comes trimmed for it, as a pilot would have trimmed
            if (!s.on_ground) {
                m_.flight.trim_for_speed(mass(), m_.flaps);
                trim_moved();
            }
            break;
        case V::State:
            // A true flag puts the aircraft on the ground at the elevation, level and with gear
            // down. False lifts it at least 10 m, gear up, at level attitude.
            if (c.flag) {
                s.on_ground = true;
                s.altitude = m_.elevation;
                s.gamma = s.bank = s.pitch = 0;
                s.roll_rate = s.pitch_rate = s.turn_rate = 0;
                m_.gear = {1, 1, 1};
                m_.gear_commanded_down = true;
            } else {
                s.on_ground = false;
                s.altitude = std::max(s.altitude, m_.elevation + 10.0);
                m_.gear = {0, 0, 0};
                m_.gear_commanded_down = false;
                m_.flight.set_level_attitude(mass(), m_.flaps);
                trim_moved();
            }
            break;
        case V::Elevation:
            m_.elevation = c.a;
            // Raising the elevation above the aircraft puts it at the surface.
            if (s.on_ground || s.altitude < m_.elevation) s.altitude = m_.elevation;
            break;
        case V::Wind:
            // the wind comes from c.a: the air moves toward the opposite direction
            m_.wind_north = -c.b / 3.6 * std::cos(c.a * DEG);
            m_.wind_east = -c.b / 3.6 * std::sin(c.a * DEG);
            break;
        case V::Magvar:
            m_.magvar_set = true;
            m_.magvar = c.a;
            break;
        case V::Stations: {
            std::vector<std::string> warnings;
            if (!load_stations(c.path, error, &warnings)) return false;
            for (const std::string& w : warnings) message(w);
            break;
        }
        case V::Throttle:
            // c.engine 0 sets both levers; 1 or 2 sets only that engine's.
            for (int i = 0; i < 2; ++i) {
                if (c.engine == 0 || c.engine == i + 1) m_.engines.engines()[static_cast<std::size_t>(i)].lever = c.a;
            }
            break;
        case V::Fuel:
            // Each tank gets c.a kg, capped at its own capacity.
            for (Tank& t : m_.engines.tanks()) t.kg = std::min(c.a, t.capacity_kg());
            break;
        // Start, Ready and Reset write the tokens through their own zero step. Stop returns before
        // writing, so the tokens keep their last values.
        case V::Start: start(state); return true;
        case V::Stop: running_ = false; return true;
        case V::Ready: return start_ready(state, c.flag, error);
        case V::Reset: return reset(state, error);
        case V::Bank:
            controls.bank_scripted = true;
            // Degrees are converted to radians, and the target holds until Release.
            controls.bank_target = c.a * DEG;
            break;
        case V::Pitch:
            controls.pitch_scripted = true;
            controls.pitch_target = c.a * DEG;
            break;
        case V::Release: controls.bank_scripted = controls.pitch_scripted = false; break;
        case V::Gust:
            if (c.flag) {
                // A gust changes the attitude at once. A true flag moves bank, kept within ±80
                // degrees; false moves pitch, kept within -25..30 degrees.
                s.bank = std::clamp(s.bank + c.a * DEG, -80 * DEG, 80 * DEG);
            } else {
                s.pitch = std::clamp(s.pitch + c.a * DEG, -25 * DEG, 30 * DEG);
            }
            break;
        case V::Fail:
        case V::Restore:
            // c.engine counts from 1.
            m_.engines.engines()[static_cast<std::size_t>(c.engine - 1)].failed = c.verb == V::Fail;
            break;
    }
    if (running_) write_tokens(state);
    return true;
}

// While stopped, the world claims no tokens.
bool BuiltinWorld::writes_token(uint32_t id) const { return running_ && writes_aircraft_token(id); }

void BuiltinWorld::advance(double dt) {
    FlightState& s = m_.flight.state();
    FlightControls& c = m_.flight.controls();
    // brakes: each side while its events keep coming, both while the parking brake is set
    for (double& held : m_.brake_held) held = std::max(0.0, held - dt);
    c.brake_left = m_.parking_brake || m_.brake_held[0] > 0 ? 1.0 : 0.0;
    c.brake_right = m_.parking_brake || m_.brake_held[1] > 0 ? 1.0 : 0.0;

    // gear (weight on the wheels keeps them down) and flaps
    double target = m_.gear_commanded_down || s.on_ground ? 1.0 : 0.0;
    m_.gear[0] = move_toward(m_.gear[0], target, dt / NOSE_GEAR_TRANSIT);
    m_.gear[1] = move_toward(m_.gear[1], target, dt / GEAR_TRANSIT);
    m_.gear[2] = move_toward(m_.gear[2], target, dt / GEAR_TRANSIT);
    m_.flaps = move_toward(m_.flaps, m_.flaps_target, FLAP_RATE * dt);

    m_.engines.step(dt, air_.temperature - 273.15);  // the air of the last step: a frame makes no difference

    FlightInputs in;
    in.thrust = m_.engines.thrust(s.tas);
    in.mass = mass();
    in.flaps_deg = m_.flaps;
    // The least-extended leg counts, so the model sees the gear down only when all three legs are.
    in.gear_down = std::min({m_.gear[0], m_.gear[1], m_.gear[2]});
    in.elevation = m_.elevation;
    in.wind_north = m_.wind_north;
    in.wind_east = m_.wind_east;
    // Crashed ends the sub-stepping in step(). Refused is told only once until reset.
    switch (m_.flight.step(dt, in)) {
        case Flight::Step::Crashed: crashed_ = true; break;
        case Flight::Step::Refused:
            if (!refusal_told_) {
                refusal_told_ = true;
                message("world: a step that would have left the aircraft nowhere (not a finite number) was refused");
            }
            break;
        default: break;
    }
}

void BuiltinWorld::crash(SimState& state) {
    const Touchdown& t = m_.flight.last_touchdown();
    char line[400];
    std::snprintf(line, sizeof line,
                  "world: crash at touchdown: sink rate %.1f m/s, bank %.1f deg, pitch %.1f deg, %.0f km/h, gear %s "
                  "(limits: %.1f m/s, bank %.0f deg, pitch %.0f..%.0f deg, gear down and locked); the world stands "
                  "still until \"world reset\"",
                  t.sink_rate, t.bank, t.pitch, t.speed * 3.6, t.gear_down >= 1.0 ? "down" : "not down",
                  TOUCHDOWN_MAX_SINK, TOUCHDOWN_MAX_BANK_DEG, TOUCHDOWN_MIN_PITCH_DEG, TOUCHDOWN_MAX_PITCH_DEG);
    message(line);
    FlightState& s = m_.flight.state();
    // Motion is zeroed before the write so the instruments show the aircraft at rest; position and
    // attitude stay as they were.
    s.tas = 0;
    s.gamma = 0;
    s.roll_rate = s.pitch_rate = s.turn_rate = s.coordinated_turn_rate = 0;
    s.ground_north = s.ground_east = 0;
    s.load_factor = 1;
    write_tokens(state);
}

void BuiltinWorld::step(SimState& state, double dt) {
    if (!running_ || crashed_) return;
    // The negated comparison also refuses NaN, and an infinite step is refused too; the refusal is
    // told only once.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        if (!refusal_told_) {
            refusal_told_ = true;
            message("world: a step of " + std::to_string(dt) + " s was refused");
        }
        return;
    }
    if (dt > MAX_FRAME) {
        if (!long_frame_told_) {
            long_frame_told_ = true;
            char line[160];
            std::snprintf(line, sizeof line, "world: a frame of %g s is simulated as %g s", dt, MAX_FRAME);
            message(line);
        }
        dt = MAX_FRAME;
    }
    FlightControls& controls = m_.flight.controls();
    since_control_event_ += dt;
    JOY_STATE joystick{};
    // Joystick 0 flies only after a second without aileron or elevator events, and only when the
    // platform reads it.
    if (platform_ && since_control_event_ > JOYSTICK_AFTER && platform_->joystick_read(0, &joystick)) {
        // Axis values 0..65535 map to -1..1 around a centre of 32767.5. The y axis is inverted, so
        // a reading of 0 gives elevator +1.
        controls.aileron = std::clamp((static_cast<double>(joystick.axis[0]) - 32767.5) / 32767.5, -1.0, 1.0);
        controls.elevator = std::clamp((32767.5 - static_cast<double>(joystick.axis[1])) / 32767.5, -1.0, 1.0);
        // The raw positions come from the fractions truncated toward zero.
        m_.control_raw[0] = static_cast<int32_t>(controls.aileron * AXIS);
        m_.control_raw[1] = static_cast<int32_t>(controls.elevator * AXIS);
    }

    // long frames in equal sub-steps no longer than the integration holds to
    if (dt > 0) {
        // A dt of 0.25 s gives 3 sub-steps of about 0.0833 s; 60 s gives 600 sub-steps of 0.1 s.
        const int count = static_cast<int>(std::ceil(dt / MAX_SUB_STEP));
        const double h = dt / count;
        // A crash stops the remaining sub-steps.
        for (int i = 0; i < count && !crashed_; ++i) advance(h);
    }
    if (crashed_) {
        crash(state);
        return;
    }

    // electrical power: a generator feeds the bus from a running engine
    const auto& engines = m_.engines.engines();
    // A generator needs its switch token on and its engine running above 60 rpm. Either generator
    // puts 28.5 V on the bus. Without one, the battery master gives 24 V, else the bus has 0.
    bool gen1 = state.token(T::GENERATOR1_SWITCH) != 0 && engines[0].running() && engines[0].rpm > GENERATOR_MIN_RPM;
    bool gen2 = state.token(T::GENERATOR2_SWITCH) != 0 && engines[1].running() && engines[1].rpm > GENERATOR_MIN_RPM;
    m_.generators_online = gen1 || gen2;
    m_.bus_voltage = m_.generators_online ? GENERATOR_VOLTS : state.token(T::BATTERY_MASTER) != 0 ? BATTERY_VOLTS : 0.0;

    // radios
    const FlightState& s = m_.flight.state();
    tuning_.nav_frequency[0] = nav_frequency(state.token(T::NAV1_FREQUENCY));
    tuning_.nav_frequency[1] = nav_frequency(state.token(T::NAV2_FREQUENCY));
    for (std::size_t r = 0; r < 2; ++r) {
        double obs = state.token(r == 0 ? T::NAV1_OBS : T::NAV2_OBS);
        // A non-finite OBS token reads as 0 degrees.
        tuning_.obs[r] = wrap360(std::isfinite(obs) ? obs : 0.0);
    }
    tuning_.magvar = m_.magvar;
    // Stations are worked only for a finite position. Without stations or such a position, the
    // radio output is empty.
    bool placed = std::isfinite(s.latitude) && std::isfinite(s.longitude) && std::isfinite(s.altitude);
    if (stations_.size() > 0 && placed) {
        stations_.update(s.latitude, s.longitude, s.altitude, s.heading, m_.elevation, tuning_, radio_);
        // Unless a Magvar command set it, the variation follows the one the stations report as
        // nearest.
        if (!m_.magvar_set && radio_.have_variation) m_.magvar = radio_.nearest_variation;
    } else {
        radio_ = RadioOutput{};
    }
    write_tokens(state);
}

void BuiltinWorld::update_aircraft() {
    const FlightState& s = m_.flight.state();
    AircraftState& a = aircraft_;
    // air_ is refreshed here and used by the engine step of the next advance().
    air_ = m_.flight.air_at(s.altitude);
    const Air& air = air_;
    a.latitude = s.latitude;
    a.longitude = s.longitude;
    a.altitude = s.altitude;
    a.height_above_ground = std::max(0.0, s.altitude - m_.elevation);
    a.pitch = s.pitch;
    a.bank = s.bank;
    a.true_heading = s.heading;
    a.magnetic_heading = wrap360(s.heading - m_.magvar);
    a.turn_rate = s.turn_rate;
    a.true_airspeed = s.tas;
    a.dynamic_pressure = impact_pressure(s.tas, air);
    a.calibrated_airspeed = calibrated_airspeed_of_impact(a.dynamic_pressure);
    a.mach = s.tas / air.speed_of_sound;
    // The climb rate is the speed along the path times the sine of the flight-path angle.
    a.vertical_speed = s.tas * std::sin(s.gamma);
    a.static_pressure = air.pressure;
    a.outside_temperature = air.temperature;
    a.angle_of_attack = s.alpha;
    a.normal_load_factor = s.load_factor;
    // a turn slower than the bank asks for lets the ball fall to the low wing
    a.lateral_load_factor = -(s.coordinated_turn_rate - s.turn_rate) * std::max(s.tas, 1.0) / GRAVITY;
    a.longitudinal_load_factor = 0;
    double h = s.heading * DEG;
    // Ground velocity is turned into the heading's axes: along is forward, across is positive to
    // the right. At heading 0, across equals ground_east.
    a.ground_speed_along = s.ground_north * std::cos(h) + s.ground_east * std::sin(h);
    a.ground_speed_across = -s.ground_north * std::sin(h) + s.ground_east * std::cos(h);

    // Control positions come from the stored raw integers, the last event or joystick values.
    a.aileron = m_.control_raw[0] / AXIS;
    a.elevator = m_.control_raw[1] / AXIS;
    a.elevator_trim = m_.control_raw[2] / AXIS;
    a.rudder = m_.control_raw[3] / AXIS;
    a.brake_left = m_.flight.controls().brake_left;
    a.brake_right = m_.flight.controls().brake_right;
    a.parking_brake = m_.parking_brake;
    a.flaps = m_.flaps;
    a.gear = m_.gear;
    a.on_ground = s.on_ground;
    for (std::size_t i = 0; i < 2; ++i) {
        const Engine& e = m_.engines.engines()[i];
        EngineState& o = a.engines[i];
        o.lever = e.lever;
        o.turbine_rpm = e.rpm;
        // Propeller rpm is shown equal to turbine rpm.
        o.propeller_rpm = e.rpm;
        // Engine temperatures are kept in degrees Celsius and shown in kelvin.
        o.exhaust_temperature = e.egt + 273.15;
        o.oil_temperature = e.oil_temperature + 273.15;
        // Converted with KG_PER_POUND and 3600 seconds per hour.
        o.fuel_flow = e.fuel_flow * KG_PER_POUND / 3600.0;
        // Pressures build with rpm up to 70 and then hold, so at 35 they are half. Fuel pressure
        // runs from 10 to 50 kgf/cm² with |power| and is 0 on a failed engine.
        double pressure_fraction = std::clamp(e.rpm / 70.0, 0.0, 1.0);
        o.fuel_pressure = (e.failed ? 0.0 : (10.0 + 40.0 * std::abs(e.power)) * pressure_fraction) * KGF_PER_CM2;
        o.oil_pressure = 4.0 * pressure_fraction * KGF_PER_CM2;
        // Torque is power per hundred rpm, with the divisor floored at 0.2 and the result kept
        // within 0..1.2.
        o.torque = std::clamp(std::abs(e.power) / std::max(e.rpm / 100.0, 0.2), 0.0, 1.2);
        o.blade_angle = e.blade_angle;
        o.running = e.running();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Tank& t = m_.engines.tanks()[i];
        a.tanks[i].capacity = t.capacity_gallons * US_GALLON;
        // The volume shown is the fill fraction by mass times the capacity. A tank with no
        // capacity shows zero.
        a.tanks[i].quantity = t.capacity_kg() > 0 ? t.kg / t.capacity_kg() * a.tanks[i].capacity : 0.0;
        a.tanks[i].mass = t.kg;
    }
    a.generators_online = m_.generators_online;
    a.bus_voltage = m_.bus_voltage;
}

void BuiltinWorld::write_tokens(SimState& state) {
    update_aircraft();
    write_aircraft_tokens(aircraft_, radio_, state);
}

std::string BuiltinWorld::summary() const {
    // Empty while the world is stopped.
    if (!running_) return {};
    const FlightState& s = m_.flight.state();
    char line[400];
    std::snprintf(line, sizeof line,
                  "world: %.5f %c %.5f %c alt %.0f m hdg %.1f TAS %.0f km/h bank %.1f pitch %.1f vs %.1f m/s %s "
                  "fuel %.0f kg marker %d",
                  std::abs(s.latitude), s.latitude < 0 ? 'S' : 'N', std::abs(s.longitude), s.longitude < 0 ? 'W' : 'E',
                  s.altitude, s.heading, s.tas * 3.6, s.bank / DEG, s.pitch / DEG, s.tas * std::sin(s.gamma),
                  crashed_ ? "crashed" : s.on_ground ? "on ground" : "airborne", m_.engines.fuel_kg(), radio_.marker);
    std::string text = line;
    for (std::size_t r = 0; r < 2; ++r) {
        const NavReceiverOutput& o = radio_.nav[r];
        // A receiver with no station, an index below 0, shows "-".
        std::snprintf(line, sizeof line, "\n  nav%zu: %s%s flag %d radial %.1f cdi %.0f gs %s%.0f dme %.1f nm", r + 1,
                      o.station >= 0 ? stations_.navaids()[static_cast<std::size_t>(o.station)].ident.c_str() : "-",
                      o.localizer ? " (loc)" : "", o.flag, o.radial, o.cdi, o.glideslope ? "" : "off ", o.gsi,
                      o.dme_nm);
        text += line;
    }
    for (std::size_t r = 0; r < 2; ++r) {
        const AdfOutput& o = radio_.adf[r];
        std::snprintf(line, sizeof line, "\n  adf%zu: %s signal %.0f relative %.1f", r + 1,
                      o.station >= 0 ? stations_.navaids()[static_cast<std::size_t>(o.station)].ident.c_str() : "-",
                      o.signal, o.relative);
        text += line;
    }
    // The source names a Magvar command, the VOR the variation came from, or which of the two
    // defaults applies.
    std::string source = m_.magvar_set               ? "set"
                         : radio_.variation_station >= 0 ? "nearest VOR " + stations_.navaids()[static_cast<std::size_t>(
                                                                                 radio_.variation_station)].ident
                         : stations_.size() > 0          ? "default: no VOR among the stations"
                                                         : "default: no stations loaded";
    std::snprintf(line, sizeof line, "\n  magvar %.1f (%s)", m_.magvar, source.c_str());
    text += line;
    return text;
}

}  // namespace vkhost
