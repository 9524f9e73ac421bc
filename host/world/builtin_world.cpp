#include "host/world/builtin_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/platform.h"
#include "host/sim_state.h"
#include "host/world/atmosphere.h"

namespace vkhost {

namespace {

namespace T = sim_tokens;
namespace E = sim_events;

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double AXIS = 16384.0;
constexpr double EMPTY_MASS = 18600.0;          // kg: aircraft, crew and payload without fuel
constexpr double GEAR_TRANSIT = 8.0;            // s, main legs
constexpr double NOSE_GEAR_TRANSIT = 6.0;       // s
constexpr double FLAP_RATE = 2.0;               // degrees per second
constexpr double FLAP_NOTCHES[] = {0, 5, 15, 30};
constexpr double FLAP_TOKEN_FULL = 16383.0;     // FLAPS_SET value of 30 degrees
constexpr double KGF_PER_CM2 = 98066.5;         // Pa
constexpr double US_GALLON = 0.003785411784;    // m3
constexpr double BATTERY_VOLTS = 24.0, GENERATOR_VOLTS = 28.5;
constexpr double GENERATOR_MIN_RPM = 60.0;
constexpr double JOYSTICK_AFTER = 1.0;          // s without control events before joystick 0 flies


int32_t signed_value(uint32_t value) { return static_cast<int32_t>(value); }

double axis_fraction(uint32_t value, int32_t* raw) {
    int32_t v = std::clamp(signed_value(value), -16384, 16384);
    *raw = v;
    return v / AXIS;
}

// Four BCD digits; -1 when a nibble is not a decimal digit.
int32_t bcd16(uint32_t word) {
    int32_t result = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        uint32_t digit = (word >> shift) & 0xF;
        if (digit > 9) return -1;
        result = result * 10 + static_cast<int32_t>(digit);
    }
    return word > 0xFFFF ? -1 : result;
}

// Tenths of kHz from the BCD32 tuning form (five digits shifted left by 12).
int32_t bcd32_khz10(uint32_t word) {
    uint32_t x = word >> 12;
    int32_t result = 0;
    for (int shift = 16; shift >= 0; shift -= 4) {
        uint32_t digit = (x >> shift) & 0xF;
        if (digit > 9) return -1;
        result = result * 10 + static_cast<int32_t>(digit);
    }
    return result;
}

int32_t nav_frequency(double token) {
    if (!std::isfinite(token) || token < 0 || token > 0xFFFF) return 0;
    int32_t digits = bcd16(static_cast<uint32_t>(token));
    return digits < 0 ? 0 : 10000 + digits;
}

double move_toward(double value, double target, double step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

}  // namespace

BuiltinWorld::BuiltinWorld(Platform* platform) : platform_(platform) {}

double BuiltinWorld::mass() const { return EMPTY_MASS + engines_.fuel_kg(); }

void BuiltinWorld::key_event(uint32_t id, uint32_t value, SimState& state) {
    BasicWorld::key_event(id, value, state);
    FlightControls& c = flight_.controls();
    auto& engines = engines_.engines();
    switch (id) {
        case E::AILERON_SET:
            c.aileron = axis_fraction(value, &control_raw_[0]);
            since_control_event_ = 0;
            break;
        case E::ELEVATOR_SET:
            c.elevator = axis_fraction(value, &control_raw_[1]);
            since_control_event_ = 0;
            break;
        case E::ELEVATOR_TRIM_SET: c.trim = axis_fraction(value, &control_raw_[2]); break;
        case E::THROTTLE1_SET:
        case E::THROTTLE2_SET: {
            int32_t raw = 0;
            engines[id == E::THROTTLE1_SET ? 0 : 1].lever = axis_fraction(value, &raw);
            break;
        }
        case E::ADF_SET:
        case E::ADF_SET_HIGH: {
            int32_t khz10 = bcd16(value);
            if (khz10 >= 0) tuning_.adf_khz10[0] = khz10 + (id == E::ADF_SET_HIGH ? 10000 : 0);
            break;
        }
        case E::ADF1_SET_BCD32:
        case E::ADF2_SET_BCD32: {
            int32_t khz10 = bcd32_khz10(value);
            if (khz10 >= 0) tuning_.adf_khz10[id == E::ADF1_SET_BCD32 ? 0 : 1] = khz10;
            break;
        }
        case E::GEAR_UP: gear_commanded_down_ = false; break;
        case E::GEAR_DOWN: gear_commanded_down_ = true; break;
        case E::GEAR_TOGGLE: gear_commanded_down_ = !gear_commanded_down_; break;
        case E::FLAPS_UP: flaps_target_ = 0; break;
        case E::FLAPS_DOWN: flaps_target_ = 30; break;
        case E::FLAPS_INCR:
            for (double notch : FLAP_NOTCHES) {
                if (notch > flaps_target_ + 0.01) {
                    flaps_target_ = notch;
                    break;
                }
            }
            break;
        case E::FLAPS_DECR: {
            double next = 0;
            for (double notch : FLAP_NOTCHES) {
                if (notch < flaps_target_ - 0.01) next = notch;
            }
            flaps_target_ = next;
            break;
        }
        case E::FLAPS_SET: flaps_target_ = std::min<double>(value, FLAP_TOKEN_FULL) / FLAP_TOKEN_FULL * 30.0; break;
        default: return;
    }
    if (running_) write_tokens(state);  // the change shows before the next frame
}

bool BuiltinWorld::load_stations(const std::string& path, std::string* error, std::vector<std::string>* warnings) {
    NavDat dat = read_nav_dat(path);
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
    FlightState& s = flight_.state();
    Air air = isa(s.altitude);
    double oat = air.temperature - 273.15;
    engines_.settle(oat);
    for (Engine& e : engines_.engines()) e.oil_temperature = std::max(oat, e.target_oil_temperature());
    if (!s.on_ground) flight_.set_level_attitude(mass(), flaps_);
    stations_.reselect();
    step(state, 0.0);
}

bool BuiltinWorld::command(const WorldCommand& c, SimState& state, std::string* error) {
    using V = WorldCommand::Verb;
    FlightState& s = flight_.state();
    FlightControls& controls = flight_.controls();
    switch (c.verb) {
        case V::Position:
            s.latitude = c.a;
            s.longitude = c.b;
            s.altitude = std::max(c.c, elevation_);  // on the ground the step keeps it at the surface
            stations_.reselect();
            break;
        case V::Heading: s.heading = wrap360(c.a); break;
        case V::Speed: s.tas = c.a / 3.6; break;
        case V::State:
            if (c.flag) {
                s.on_ground = true;
                s.altitude = elevation_;
                s.gamma = s.bank = s.pitch = 0;
                s.roll_rate = s.pitch_rate = s.turn_rate = 0;
                gear_ = {1, 1, 1};
                gear_commanded_down_ = true;
            } else {
                s.on_ground = false;
                s.altitude = std::max(s.altitude, elevation_ + 10.0);
                gear_ = {0, 0, 0};
                gear_commanded_down_ = false;
                flight_.set_level_attitude(mass(), flaps_);
            }
            break;
        case V::Elevation:
            elevation_ = c.a;
            if (s.on_ground || s.altitude < elevation_) s.altitude = elevation_;
            break;
        case V::Wind:
            // the wind comes from c.a: the air moves toward the opposite direction
            wind_north_ = -c.b / 3.6 * std::cos(c.a * DEG);
            wind_east_ = -c.b / 3.6 * std::sin(c.a * DEG);
            break;
        case V::Magvar:
            magvar_set_ = true;
            magvar_ = c.a;
            break;
        case V::Stations: {
            std::vector<std::string> warnings;
            if (!load_stations(c.path, error, &warnings)) return false;
            for (const std::string& w : warnings) message(w);
            break;
        }
        case V::Throttle:
            for (int i = 0; i < 2; ++i) {
                if (c.engine == 0 || c.engine == i + 1) engines_.engines()[static_cast<std::size_t>(i)].lever = c.a;
            }
            break;
        case V::Fuel:
            for (Tank& t : engines_.tanks()) t.kg = std::min(c.a, t.capacity_kg());
            break;
        case V::Start: start(state); return true;
        case V::Stop: running_ = false; return true;
        case V::Bank:
            controls.bank_scripted = true;
            controls.bank_target = c.a * DEG;
            break;
        case V::Pitch:
            controls.pitch_scripted = true;
            controls.pitch_target = c.a * DEG;
            break;
        case V::Release: controls.bank_scripted = controls.pitch_scripted = false; break;
        case V::Gust:
            if (c.flag) {
                s.bank = std::clamp(s.bank + c.a * DEG, -80 * DEG, 80 * DEG);
            } else {
                s.pitch = std::clamp(s.pitch + c.a * DEG, -25 * DEG, 30 * DEG);
            }
            break;
        case V::Fail:
        case V::Restore: engines_.engines()[static_cast<std::size_t>(c.engine - 1)].failed = c.verb == V::Fail; break;
    }
    if (running_) write_tokens(state);
    return true;
}

bool BuiltinWorld::writes_token(uint32_t id) const {
    return running_ && writes_aircraft_token(id);
}

void BuiltinWorld::step(SimState& state, double dt) {
    if (!running_) return;
    FlightState& s = flight_.state();
    FlightControls& controls = flight_.controls();
    since_control_event_ += dt;
    JOY_STATE joystick{};
    if (platform_ && since_control_event_ > JOYSTICK_AFTER && platform_->joystick_read(0, &joystick)) {
        controls.aileron = std::clamp((static_cast<double>(joystick.axis[0]) - 32767.5) / 32767.5, -1.0, 1.0);
        controls.elevator = std::clamp((32767.5 - static_cast<double>(joystick.axis[1])) / 32767.5, -1.0, 1.0);
        control_raw_[0] = static_cast<int32_t>(controls.aileron * AXIS);
        control_raw_[1] = static_cast<int32_t>(controls.elevator * AXIS);
    }

    // gear (weight on the wheels keeps them down) and flaps
    double target = gear_commanded_down_ || s.on_ground ? 1.0 : 0.0;
    gear_[0] = move_toward(gear_[0], target, dt / NOSE_GEAR_TRANSIT);
    gear_[1] = move_toward(gear_[1], target, dt / GEAR_TRANSIT);
    gear_[2] = move_toward(gear_[2], target, dt / GEAR_TRANSIT);
    flaps_ = move_toward(flaps_, flaps_target_, FLAP_RATE * dt);

    engines_.step(dt, air_.temperature - 273.15);  // the air of the last step: a frame makes no difference

    FlightInputs in;
    in.thrust = engines_.thrust(s.tas);
    in.mass = mass();
    in.flaps_deg = flaps_;
    in.gear_down = (gear_[0] + gear_[1] + gear_[2]) / 3.0;
    in.elevation = elevation_;
    in.wind_north = wind_north_;
    in.wind_east = wind_east_;
    flight_.step(dt, in);

    // electrical power: a generator feeds the bus from a running engine
    const auto& engines = engines_.engines();
    bool gen1 = state.token(T::GENERATOR1_SWITCH) != 0 && engines[0].running() && engines[0].rpm > GENERATOR_MIN_RPM;
    bool gen2 = state.token(T::GENERATOR2_SWITCH) != 0 && engines[1].running() && engines[1].rpm > GENERATOR_MIN_RPM;
    generators_online_ = gen1 || gen2;
    bus_voltage_ = generators_online_ ? GENERATOR_VOLTS : state.token(T::BATTERY_MASTER) != 0 ? BATTERY_VOLTS : 0.0;

    // radios
    tuning_.nav_frequency[0] = nav_frequency(state.token(T::NAV1_FREQUENCY));
    tuning_.nav_frequency[1] = nav_frequency(state.token(T::NAV2_FREQUENCY));
    for (std::size_t r = 0; r < 2; ++r) {
        double obs = state.token(r == 0 ? T::NAV1_OBS : T::NAV2_OBS);
        tuning_.obs[r] = wrap360(std::isfinite(obs) ? obs : 0.0);
    }
    tuning_.magvar = magvar_;
    if (stations_.size() > 0) {
        stations_.update(s.latitude, s.longitude, s.altitude, s.heading, elevation_, tuning_, radio_);
        if (!magvar_set_ && radio_.have_variation) magvar_ = radio_.nearest_variation;
    } else {
        radio_ = RadioOutput{};
    }
    write_tokens(state);
}

void BuiltinWorld::update_aircraft() {
    const FlightState& s = flight_.state();
    AircraftState& a = aircraft_;
    air_ = isa(s.altitude);
    const Air& air = air_;
    a.latitude = s.latitude;
    a.longitude = s.longitude;
    a.altitude = s.altitude;
    a.height_above_ground = std::max(0.0, s.altitude - elevation_);
    a.pitch = s.pitch;
    a.bank = s.bank;
    a.true_heading = s.heading;
    a.magnetic_heading = wrap360(s.heading - magvar_);
    a.turn_rate = s.turn_rate;
    a.true_airspeed = s.tas;
    a.calibrated_airspeed = calibrated_airspeed(s.tas, air);
    a.mach = s.tas / air.speed_of_sound;
    a.vertical_speed = s.tas * std::sin(s.gamma);
    a.static_pressure = air.pressure;
    a.dynamic_pressure = impact_pressure(s.tas, air);
    a.outside_temperature = air.temperature;
    a.angle_of_attack = s.alpha;
    a.normal_load_factor = s.load_factor;
    // a turn slower than the bank asks for lets the ball fall to the low wing
    a.lateral_load_factor = -(s.coordinated_turn_rate - s.turn_rate) * std::max(s.tas, 1.0) / GRAVITY;
    a.longitudinal_load_factor = 0;
    double h = s.heading * DEG;
    a.ground_speed_along = s.ground_north * std::cos(h) + s.ground_east * std::sin(h);
    a.ground_speed_across = -s.ground_north * std::sin(h) + s.ground_east * std::cos(h);

    a.aileron = control_raw_[0] / AXIS;
    a.elevator = control_raw_[1] / AXIS;
    a.elevator_trim = control_raw_[2] / AXIS;
    a.flaps = flaps_;
    a.gear = gear_;
    a.on_ground = s.on_ground;
    for (std::size_t i = 0; i < 2; ++i) {
        const Engine& e = engines_.engines()[i];
        EngineState& o = a.engines[i];
        o.lever = e.lever;
        o.turbine_rpm = e.rpm;
        o.propeller_rpm = e.rpm;
        o.exhaust_temperature = e.egt + 273.15;
        o.oil_temperature = e.oil_temperature + 273.15;
        o.fuel_flow = e.fuel_flow * KG_PER_POUND / 3600.0;
        double pressure_fraction = std::clamp(e.rpm / 70.0, 0.0, 1.0);
        o.fuel_pressure = (e.failed ? 0.0 : (10.0 + 40.0 * std::abs(e.power)) * pressure_fraction) * KGF_PER_CM2;
        o.oil_pressure = 4.0 * pressure_fraction * KGF_PER_CM2;
        o.torque = std::clamp(std::abs(e.power) / std::max(e.rpm / 100.0, 0.2), 0.0, 1.2);
        o.blade_angle = e.blade_angle;
        o.running = e.running();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Tank& t = engines_.tanks()[i];
        a.tanks[i].capacity = t.capacity_gallons * US_GALLON;
        a.tanks[i].quantity = t.capacity_kg() > 0 ? t.kg / t.capacity_kg() * a.tanks[i].capacity : 0.0;
        a.tanks[i].mass = t.kg;
    }
    a.generators_online = generators_online_;
    a.bus_voltage = bus_voltage_;
}

void BuiltinWorld::write_tokens(SimState& state) {
    update_aircraft();
    write_aircraft_tokens(aircraft_, radio_, state);
}

std::string BuiltinWorld::summary() const {
    if (!running_) return {};
    const FlightState& s = flight_.state();
    char line[400];
    std::snprintf(line, sizeof line,
                  "world: %.5f %c %.5f %c alt %.0f m hdg %.1f TAS %.0f km/h bank %.1f pitch %.1f vs %.1f m/s %s "
                  "fuel %.0f kg marker %d",
                  std::abs(s.latitude), s.latitude < 0 ? 'S' : 'N', std::abs(s.longitude), s.longitude < 0 ? 'W' : 'E',
                  s.altitude, s.heading, s.tas * 3.6, s.bank / DEG, s.pitch / DEG, s.tas * std::sin(s.gamma),
                  s.on_ground ? "on ground" : "airborne", engines_.fuel_kg(), radio_.marker);
    std::string text = line;
    for (std::size_t r = 0; r < 2; ++r) {
        const NavReceiverOutput& o = radio_.nav[r];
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
    std::string source = magvar_set_                 ? "set"
                         : radio_.variation_station >= 0 ? "nearest VOR " + stations_.navaids()[static_cast<std::size_t>(
                                                                                 radio_.variation_station)].ident
                         : stations_.size() > 0          ? "default: no VOR among the stations"
                                                         : "default: no stations loaded";
    std::snprintf(line, sizeof line, "\n  magvar %.1f (%s)", magvar_, source.c_str());
    text += line;
    return text;
}

}  // namespace vkhost
