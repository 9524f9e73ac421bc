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
namespace A = sim_aircraft_vars;
namespace E = sim_events;

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double KNOT = 1852.0 / 3600.0;        // m/s
constexpr double FOOT = 0.3048;
constexpr double METRES_PER_LATITUDE_DEGREE = 111130.0;
constexpr double LONGITUDE_UNITS = 281474976710656.0 / 360.0;  // 2^48 per turn
constexpr double ANGLE16 = 65536.0 / 360.0;
constexpr double AXIS = 16384.0;
constexpr double EMPTY_MASS = 18600.0;          // kg: aircraft, crew and payload without fuel
constexpr double GEAR_TRANSIT = 8.0;            // s, main legs
constexpr double NOSE_GEAR_TRANSIT = 6.0;       // s
constexpr double FLAP_RATE = 2.0;               // degrees per second
constexpr double FLAP_NOTCHES[] = {0, 5, 15, 30};
constexpr double FLAP_TOKEN_FULL = 16383.0;     // 30 degrees
constexpr double GEAR_TOKEN_FULL = 16383.0;
constexpr double BATTERY_VOLTS = 24.0, GENERATOR_VOLTS = 28.5;
constexpr double GENERATOR_MIN_RPM = 60.0;
constexpr double JOYSTICK_AFTER = 1.0;          // s without control events before joystick 0 flies
constexpr double TANK_LEVEL_FULL = 8388608.0;   // 2^23

constexpr uint32_t WORLD_TOKENS[] = {
    T::LATITUDE, T::LONGITUDE, T::ALTITUDE, T::PITCH, T::BANK, T::MAGNETIC_HEADING, T::HEADING, T::ON_GROUND,
    T::AIRSPEED, T::MACH, T::VERTICAL_SPEED, T::STATIC_PRESSURE, T::DYNAMIC_PRESSURE, T::OUTSIDE_TEMPERATURE, T::G_LOAD,
    T::ANGLE_OF_ATTACK, T::RADIO_HEIGHT, T::SLIP_BALL, T::TURN_RATE, T::GROUND_SPEED_ALONG, T::GROUND_SPEED_ACROSS,
    T::AILERON_POSITION, T::ELEVATOR_POSITION, T::ELEVATOR_TRIM, T::TRIM_INDICATOR, T::FLAPS, T::GEAR_NOSE,
    T::GEAR_LEFT, T::GEAR_RIGHT, T::ENG1_LEVER, T::ENG2_LEVER, T::ENG1_RPM, T::ENG2_RPM, T::ENG1_EGT, T::ENG2_EGT,
    T::ENG1_FUEL_PRESSURE, T::ENG2_FUEL_PRESSURE, T::ENG1_OIL_PRESSURE, T::ENG2_OIL_PRESSURE,
    T::ENG1_OIL_TEMPERATURE, T::ENG2_OIL_TEMPERATURE, T::ENG1_FUEL_FLOW, T::ENG2_FUEL_FLOW, T::ENG1_TORQUE,
    T::ENG2_TORQUE, T::ENG1_PROP_RPM, T::ENG2_PROP_RPM, T::ENG1_THROTTLE, T::ENG2_THROTTLE, T::ENG1_BLADE_ANGLE,
    T::ENG2_BLADE_ANGLE, T::TANK_LEFT1_LEVEL, T::TANK_LEFT1_CAPACITY, T::TANK_LEFT2_LEVEL, T::TANK_LEFT2_CAPACITY,
    T::TANK_RIGHT1_LEVEL, T::TANK_RIGHT1_CAPACITY, T::TANK_RIGHT2_LEVEL, T::TANK_RIGHT2_CAPACITY,
    T::GENERATORS_ONLINE, T::BUS_VOLTAGE, T::NAV1_RADIAL, T::NAV2_RADIAL, T::NAV1_DECLINATION,
    T::NAV2_DECLINATION, T::NAV1_DME, T::NAV2_DME, T::NAV1_CDI, T::NAV2_CDI, T::NAV1_GSI, T::NAV2_GSI,
    T::NAV1_FLAG, T::NAV2_FLAG, T::NAV1_GS_FLAG, T::NAV2_GS_FLAG, T::MARKER, T::ADF_SIGNAL, T::ADF_BEARING,
};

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

double rankine(double celsius) { return (celsius + 273.0) / 0.556; }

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
    if (!running_) return false;
    return std::find(std::begin(WORLD_TOKENS), std::end(WORLD_TOKENS), id) != std::end(WORLD_TOKENS);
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

void BuiltinWorld::write_tokens(SimState& st) {
    const FlightState& s = flight_.state();
    auto set = [&st](uint32_t id, double value) { st.set_token(id, std::isfinite(value) ? value : 0.0); };
    air_ = isa(s.altitude);
    const Air& air = air_;

    set(T::LATITUDE, s.latitude * METRES_PER_LATITUDE_DEGREE);
    set(T::LONGITUDE, s.longitude * LONGITUDE_UNITS);
    set(T::ALTITUDE, s.altitude);
    set(T::PITCH, -s.pitch / DEG);
    set(T::BANK, wrap360(s.bank / DEG));
    set(T::HEADING, s.heading);
    set(T::MAGNETIC_HEADING, wrap360(s.heading - magvar_));
    set(T::ON_GROUND, s.on_ground ? 1 : 0);
    set(T::AIRSPEED, calibrated_airspeed(s.tas, air) / KNOT);
    set(T::MACH, s.tas / air.speed_of_sound * 20480.0);
    set(T::VERTICAL_SPEED, s.tas * std::sin(s.gamma) * 256.0);
    set(T::STATIC_PRESSURE, air.pressure / 100.0 * 16.0);
    double mach = std::max(0.0, s.tas) / air.speed_of_sound;
    set(T::DYNAMIC_PRESSURE, air.pressure * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0) / 100.0 * 16.0);
    set(T::OUTSIDE_TEMPERATURE, (air.temperature - 273.15) * 256.0);
    set(T::G_LOAD, s.load_factor * 620.0);
    set(T::ANGLE_OF_ATTACK, s.alpha);
    set(T::RADIO_HEIGHT, std::max(0.0, s.altitude - elevation_));
    double lateral_g = (s.coordinated_turn_rate - s.turn_rate) * std::max(s.tas, 1.0) / GRAVITY;
    set(T::SLIP_BALL, std::clamp(lateral_g * 635.0, -127.0, 127.0));
    set(T::TURN_RATE, s.turn_rate / DEG * ANGLE16);
    double h = s.heading * DEG;
    set(T::GROUND_SPEED_ALONG, (s.ground_north * std::cos(h) + s.ground_east * std::sin(h)) / FOOT);
    set(T::GROUND_SPEED_ACROSS, (-s.ground_north * std::sin(h) + s.ground_east * std::cos(h)) / FOOT);

    set(T::AILERON_POSITION, control_raw_[0]);
    set(T::ELEVATOR_POSITION, control_raw_[1]);
    set(T::ELEVATOR_TRIM, control_raw_[2]);
    set(T::TRIM_INDICATOR, control_raw_[2] / AXIS);
    set(T::FLAPS, flaps_ / 30.0 * FLAP_TOKEN_FULL);
    set(T::GEAR_NOSE, gear_[0] * GEAR_TOKEN_FULL);
    set(T::GEAR_LEFT, gear_[1] * GEAR_TOKEN_FULL);
    set(T::GEAR_RIGHT, gear_[2] * GEAR_TOKEN_FULL);

    struct EngineTokens {
        uint32_t lever, rpm, egt, fuel_pressure, oil_pressure, oil_temperature, fuel_flow, torque, prop, throttle, blade;
    };
    constexpr EngineTokens ENGINE_TOKENS[2] = {
        {T::ENG1_LEVER, T::ENG1_RPM, T::ENG1_EGT, T::ENG1_FUEL_PRESSURE, T::ENG1_OIL_PRESSURE, T::ENG1_OIL_TEMPERATURE,
         T::ENG1_FUEL_FLOW, T::ENG1_TORQUE, T::ENG1_PROP_RPM, T::ENG1_THROTTLE, T::ENG1_BLADE_ANGLE},
        {T::ENG2_LEVER, T::ENG2_RPM, T::ENG2_EGT, T::ENG2_FUEL_PRESSURE, T::ENG2_OIL_PRESSURE, T::ENG2_OIL_TEMPERATURE,
         T::ENG2_FUEL_FLOW, T::ENG2_TORQUE, T::ENG2_PROP_RPM, T::ENG2_THROTTLE, T::ENG2_BLADE_ANGLE},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const Engine& e = engines_.engines()[i];
        const EngineTokens& t = ENGINE_TOKENS[i];
        set(t.lever, std::max(0.0, e.lever));
        set(t.throttle, e.lever);
        set(t.rpm, e.rpm);
        set(t.prop, e.rpm);
        set(t.egt, rankine(e.egt));
        set(t.oil_temperature, rankine(e.oil_temperature));
        set(t.fuel_flow, e.fuel_flow);
        double pressure_fraction = std::clamp(e.rpm / 70.0, 0.0, 1.0);
        set(t.fuel_pressure, e.failed ? 0.0 : (10.0 + 40.0 * std::abs(e.power)) * 2.5 * pressure_fraction);
        set(t.oil_pressure, 4.0 * pressure_fraction * 2048.0);
        set(t.torque, std::clamp(std::abs(e.power) / std::max(e.rpm / 100.0, 0.2), 0.0, 1.2) * AXIS);
        set(t.blade, e.blade_angle);
    }
    constexpr uint32_t LEVELS[4] = {T::TANK_LEFT1_LEVEL, T::TANK_LEFT2_LEVEL, T::TANK_RIGHT1_LEVEL, T::TANK_RIGHT2_LEVEL};
    constexpr uint32_t CAPACITIES[4] = {T::TANK_LEFT1_CAPACITY, T::TANK_LEFT2_CAPACITY, T::TANK_RIGHT1_CAPACITY,
                                        T::TANK_RIGHT2_CAPACITY};
    for (std::size_t i = 0; i < 4; ++i) {
        const Tank& t = engines_.tanks()[i];
        set(LEVELS[i], t.capacity_kg() > 0 ? t.kg / t.capacity_kg() * TANK_LEVEL_FULL : 0.0);
        set(CAPACITIES[i], t.capacity_gallons);
    }
    set(T::GENERATORS_ONLINE, generators_online_ ? 1 : 0);
    set(T::BUS_VOLTAGE, bus_voltage_);

    struct NavTokens {
        uint32_t radial, declination, dme, cdi, gsi, flag, gs_flag;
    };
    constexpr NavTokens NAV_TOKENS[2] = {
        {T::NAV1_RADIAL, T::NAV1_DECLINATION, T::NAV1_DME, T::NAV1_CDI, T::NAV1_GSI, T::NAV1_FLAG, T::NAV1_GS_FLAG},
        {T::NAV2_RADIAL, T::NAV2_DECLINATION, T::NAV2_DME, T::NAV2_CDI, T::NAV2_GSI, T::NAV2_FLAG, T::NAV2_GS_FLAG},
    };
    for (std::size_t r = 0; r < 2; ++r) {
        const NavReceiverOutput& o = radio_.nav[r];
        const NavTokens& t = NAV_TOKENS[r];
        set(t.radial, std::round(o.radial * ANGLE16));
        set(t.declination, std::round(o.declination * ANGLE16));
        set(t.dme, o.dme_nm);
        set(t.cdi, o.cdi);
        set(t.gsi, o.gsi);
        set(t.flag, o.flag);
        set(t.gs_flag, o.glideslope ? 1 : 0);
    }
    set(T::MARKER, radio_.marker);
    set(T::ADF_SIGNAL, radio_.adf[0].signal);
    set(T::ADF_BEARING, radio_.adf[0].relative);
    for (int32_t r = 1; r <= 2; ++r) {
        const AdfOutput& o = radio_.adf[static_cast<std::size_t>(r - 1)];
        st.set_aircraft(A::ADF_SIGNAL, r, o.signal);
        st.set_aircraft(A::ADF_BEARING, r, o.relative * DEG);
    }
    st.set_aircraft(A::OUTER_MARKER, 0, radio_.marker == 1 ? 1 : 0);
    st.set_aircraft(A::MIDDLE_MARKER, 0, radio_.marker == 2 ? 1 : 0);
    st.set_aircraft(A::INNER_MARKER, 0, radio_.marker == 3 ? 1 : 0);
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
    return text;
}

}  // namespace vkhost
