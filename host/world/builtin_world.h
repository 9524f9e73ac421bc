// The host's own simulated world: the aircraft (flight.h), its engines and fuel
// (engines.h), gear, flaps and electrical power, and the radio stations around
// it (stations.h), written into the token variables the cockpit reads
// (gauge_core/sim_tokens.h).
//
// It lies dormant, doing only the key effects of BasicWorld, until a scenario
// or test starts it ("world start"); from then on it writes every token it
// simulates on every step, and a scenario write to one of those tokens lasts
// only until the next step (the scenario player says so). Controls: the
// aileron, elevator and trim events; a scripted bank or pitch ("world bank",
// "world pitch") takes that axis until "world release"; joystick 0 flies when
// no control event came for a second.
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

    bool running() const { return running_; }
    Flight& flight() { return flight_; }
    Engines& engines() { return engines_; }
    Stations& stations() { return stations_; }
    const RadioOutput& radios() const { return radio_; }
    double magnetic_variation() const { return magvar_; }
    double flaps() const { return flaps_; }
    const std::array<double, 3>& gear() const { return gear_; }  // nose, left, right: 0 up .. 1 down
    double bus_voltage() const { return bus_voltage_; }
    // The aircraft as last handed to the token writer.
    const AircraftState& aircraft() const { return aircraft_; }
    // Loads a navaid file; false with the reason when it cannot be read. Bad
    // rows are skipped, each with a "file:line: text" line in `warnings`.
    bool load_stations(const std::string& path, std::string* error, std::vector<std::string>* warnings);

private:
    void write_tokens(SimState& state);
    void update_aircraft();
    void start(SimState& state);
    double mass() const;

    Platform* platform_;
    Flight flight_;
    Engines engines_;
    Stations stations_;
    RadioTuning tuning_{};
    RadioOutput radio_{};
    Air air_{};  // at the aircraft, as last written
    AircraftState aircraft_{};
    bool running_ = false;
    double elevation_ = 0;
    double wind_north_ = 0, wind_east_ = 0;
    bool magvar_set_ = false;
    double magvar_ = 0;
    std::array<double, 3> gear_{{1, 1, 1}};
    bool gear_commanded_down_ = true;
    double flaps_ = 0, flaps_target_ = 0;
    double bus_voltage_ = 0;
    bool generators_online_ = false;
    double since_control_event_ = 1e9;  // seconds
    std::array<int32_t, 3> control_raw_{};  // aileron, elevator, trim as sent (axis units)
};

}  // namespace vkhost
