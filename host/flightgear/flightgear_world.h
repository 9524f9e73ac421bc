// FlightGear as the cockpit's world (panelhost --world flightgear[:HOST:PORT]):
// FlightGear flies the aircraft, shows the world outside and keeps the
// weather; the cockpit's instruments, radios, autopilot and panels read it
// and command it.
//
// Between frames the caller asks pace() how many frames are due. pace() talks
// to FlightGear's property server (property_link.h), maps each complete round
// of values through the aircraft's mapping file (fg_mapping.h) and counts
// FlightGear's simulated time (/sim/time/elapsed-sec) into host frames of
// 0.055 s, so the host's clock follows FlightGear's: a FlightGear that runs
// slower than real time gives fewer frames per second of the wall clock, one
// that stops gives none. While FlightGear is paused, starting up or gone, the
// host runs paused frames at the wall clock's pace (the panels stay alive,
// simulated time stands); pausing the host pauses FlightGear.
//
// Every step writes the aircraft through the one token writer and runs the
// cockpit's own receivers (stations.h) on FlightGear's navaid file at
// FlightGear's position. The cockpit's controls (aileron, elevator, trim,
// rudder, throttles, flaps, gear, brakes), its radio tunings and course
// selections go to FlightGear's properties when they change.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "host/flightgear/fg_mapping.h"
#include "host/flightgear/property_link.h"
#include "host/world/nav_dat.h"
#include "host/world/stations.h"
#include "host/world/token_writer.h"
#include "host/world/world.h"

namespace vkfg {

struct FlightGearOptions {
    std::string host = "localhost";
    uint16_t port = 5401;
    std::string mapping;         // a mapping file; empty: <mapping_folder>/<FlightGear's aircraft>.fgmap
    std::string mapping_folder;  // with a trailing '/'
    std::string navaids;         // a navaid file; empty: FlightGear's own $FG_ROOT/Navaids/nav.dat.gz; "-": none
    double give_up = 0;          // seconds without FlightGear after which gone() says so; 0 never
    std::optional<Mapping> preset;  // a mapping already read (takes the place of the files)
};

// "flightgear", "flightgear:HOST:PORT" or "flightgear:PORT" into options; false with the reason.
bool parse_world_option(const std::string& text, FlightGearOptions* options, std::string* error);

class FlightGearWorld : public vkhost::BasicWorld {
public:
    explicit FlightGearWorld(FlightGearOptions options);

    void key_event(uint32_t id, uint32_t value, vkhost::SimState& state) override;
    void step(vkhost::SimState& state, double dt) override;
    bool command(const vkhost::WorldCommand& command, vkhost::SimState& state, std::string* error) override;
    bool writes_token(uint32_t id) const override;
    std::string summary() const override;

    // Talks to FlightGear for at most `wait` seconds of the wall clock (returns
    // as soon as frames are due) and gives the number of host frames due now.
    int pace(vkhost::SimState& state, double wait);
    // No connection to FlightGear for the options' give_up seconds (one that
    // is open but silent, as while FlightGear starts, is no absence).
    bool gone() const { return gone_; }
    // FlightGear has answered at least one round since the start.
    bool flown() const { return flown_; }

    PropertyLink& link() { return link_; }
    const Mapping& mapping() const { return mapping_; }
    const vkhost::AircraftState& aircraft() const { return aircraft_; }
    const vkhost::RadioOutput& radios() const { return radio_; }
    vkhost::Stations& stations() { return stations_; }
    double sim_time() const { return sim_time_; }
    // A value as last read, in the mapping's units (0 when never read).
    double value(Quantity q, int index = 0) const;
    bool has(Quantity q, int index = 0) const;

private:
    enum class Own { None, Freezing, Thawing };
    struct Slot {
        double value = 0;
        bool dirty = false;
    };
    void on_hello();
    void on_round();
    void update_aircraft();
    void send_controls();
    void command_control(Control c, int index, double value);
    void tell(const std::string& line) { message(line); }

    FlightGearOptions options_;
    PropertyLink link_;
    Mapping mapping_;
    uint64_t hello_connection_ = 0;  // the connection whose hello was acted on
    std::array<std::array<double, 4>, static_cast<std::size_t>(Quantity::Count)> values_{};
    std::array<std::array<bool, 4>, static_cast<std::size_t>(Quantity::Count)> have_{};
    std::array<std::array<Slot, 2>, static_cast<std::size_t>(Control::Count)> controls_{};

    vkhost::Stations stations_;
    std::future<vkhost::NavDat> navaids_loading_;
    std::string navaid_file_;
    vkhost::RadioTuning tuning_{};
    vkhost::RadioOutput radio_{};
    vkhost::AircraftState aircraft_{};

    // pace
    bool live_ = false, flown_ = false, gone_ = false;
    double gone_since_ = 0;
    bool have_time_ = false;
    double sim_time_ = 0, time_debt_ = 0;
    double last_wall_ = 0;
    double wall_debt_ = 0;
    bool paused_by_fg_ = false;
    Own own_freeze_ = Own::None;
    bool seen_own_frozen_ = false;
    double radios_said_ = 0;          // wall clock
    double brake_until_[2] = {0, 0};  // wall clock: held brake keys keep coming
    double flap_target_ = 0;          // degrees, the cockpit's notches
    bool gear_down_ = true;
    bool parking_ = false;
};

}  // namespace vkfg
