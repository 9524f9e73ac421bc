// The host's own simulated world: the aircraft (flight.h), its engines and fuel
// (engines.h), gear, flaps and electrical power, and the radio stations around
// it (stations.h), written into the token variables the cockpit reads
// (gauge_core/sim_tokens.h).
//
// It lies dormant, doing only the key effects of BasicWorld, until a scenario
// or test starts it ("world start"); from then on it writes every token it
// simulates on every step, and a scenario write to one of those tokens lasts
// only until the next step (the scenario player says so). Controls: the
// aileron, elevator, trim and rudder events, the wheel brakes (while their
// events keep coming) and the parking brake; a scripted bank or pitch ("world
// bank", "world pitch") takes that axis until "world release"; joystick 0 flies
// when no control event came for a second. A crash stops it until "world
// reset" brings back the state of the last start.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "host/world/atmosphere.h"
#include "host/world/engines.h"
#include "host/world/flight.h"
#include "host/world/stations.h"
#include "host/world/token_writer.h"
#include "host/world/world.h"

namespace vkhost {

class Platform;

class BuiltinWorld : public BasicWorld {
public:
    // The platform (may be null) gives joystick 0.
    explicit BuiltinWorld(Platform* platform = nullptr);

    void key_event(uint32_t id, uint32_t value, SimState& state) override;
    void step(SimState& state, double dt) override;
    bool command(const WorldCommand& command, SimState& state, std::string* error) override;
    bool writes_token(uint32_t id) const override;
    std::string summary() const override;
    bool reset(SimState& state, std::string* error) override;
    bool start_ready(SimState& state, bool airborne, std::string* error) override;

    bool running() const { return running_; }
    bool crashed() const { return crashed_; }
    Flight& flight() { return m_.flight; }
    const Flight& flight() const { return m_.flight; }
    Engines& engines() { return m_.engines; }
    Stations& stations() { return stations_; }
    const RadioOutput& radios() const { return radio_; }
    double magnetic_variation() const { return m_.magvar; }
    double flaps() const { return m_.flaps; }
    const std::array<double, 3>& gear() const { return m_.gear; }  // nose, left, right: 0 up .. 1 down
    double bus_voltage() const { return m_.bus_voltage; }
    bool parking_brake() const { return m_.parking_brake; }
    // The aircraft as last handed to the token writer.
    const AircraftState& aircraft() const { return aircraft_; }
    // Loads a navaid file; false with the reason when it cannot be read. Bad
    // rows are skipped, each with a "file:line: text" line in `warnings`.
    bool load_stations(const std::string& path, std::string* error, std::vector<std::string>* warnings);

private:
    // Everything "world reset" takes back to where "world start" left it.
    struct Model {
        Flight flight;
        Engines engines;
        double elevation = 0;
        double wind_north = 0, wind_east = 0;
        bool magvar_set = false;
        double magvar = 0;
        std::array<double, 3> gear{{1, 1, 1}};
        bool gear_commanded_down = true;
        double flaps = 0, flaps_target = 0;
        double bus_voltage = 0;
        bool generators_online = false;
        std::array<int32_t, 4> control_raw{};  // aileron, elevator, trim, rudder as sent (axis units)
        std::array<double, 2> brake_held{};     // s the left and right brakes stay on without another event
        bool parking_brake = false;
    };

    void write_tokens(SimState& state);
    void update_aircraft();
    void start(SimState& state);
    void advance(double dt);  // the aircraft and its systems, one sub-step
    void crash(SimState& state);
    void trim_moved();
    double mass() const;

    Platform* platform_;
    Model m_, at_start_;
    bool started_ = false;  // at_start_ holds a start
    Stations stations_;
    RadioTuning tuning_{};
    RadioOutput radio_{};
    Air air_{};  // at the aircraft, as last written
    AircraftState aircraft_{};
    bool running_ = false;
    bool crashed_ = false;
    bool refusal_told_ = false, long_frame_told_ = false;
    double since_control_event_ = 1e9;  // seconds
};

}  // namespace vkhost
