// The simulated world behind the host's token variables: what the simulator
// itself does with the key events the modules send, and how the aircraft, its
// engines and systems and the radio stations around it evolve from frame to
// frame. The host calls key_event for every key event before the modules'
// handlers see it, and step once per unpaused frame right after the clock
// advanced, so every gauge of that frame reads the new state.
//
// Worlds: BasicWorld performs only the simulator's own key effects (radio
// tuning words, switches and lights, course and transponder settings); nothing
// moves. BuiltinWorld (builtin_world.h) adds the flight, engines, fuel, gear,
// flaps, electrical power and radio stations once a scenario or test starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/world/world_command.h"

namespace vkhost {

class SimState;

class World {
public:
    virtual ~World() = default;
    // A key event as the simulator performs it (window events stay the host's).
    virtual void key_event(uint32_t id, uint32_t value, SimState& state) = 0;
    // One frame of dt simulated seconds.
    virtual void step(SimState& state, double dt) = 0;
    // A scenario's world command. False with the reason when refused.
    virtual bool command(const WorldCommand& command, SimState& state, std::string* error) = 0;
    // A world command as a scenario writes it after "world" (words split at blanks,
    // a stations path as written): parsed, then run. False with the reason.
    bool run_command(std::string_view text, SimState& state, std::string* error);
    // Back to the state the world had at its last start, a crash cleared (the
    // host's reset key). False with the reason when there is nothing to go back to.
    virtual bool reset(SimState& state, std::string* error);
    // Starts ready to fly at the present position and heading: engines running,
    // switches on, on the ground (at the surface, brakes off, flaps for take-off)
    // or in the air (level at a cruise speed, levers to hold it). False with the reason.
    virtual bool start_ready(SimState& state, bool airborne, std::string* error);
    // True while the world rewrites this token on every step, so that a
    // scenario writing it would be overridden at once.
    virtual bool writes_token(uint32_t id) const { (void)id; return false; }
    // One line for the readout, empty when there is nothing to tell.
    virtual std::string summary() const { return {}; }
    // Where the world tells about problems (bad navaid rows, say); stderr by default.
    void set_message_sink(std::function<void(const std::string&)> sink) { message_ = std::move(sink); }

protected:
    void message(const std::string& line) const;

private:
    std::function<void(const std::string&)> message_;
};

// The simulator's own key effects and nothing else.
class BasicWorld : public World {
public:
    void key_event(uint32_t id, uint32_t value, SimState& state) override;
    void step(SimState& state, double dt) override { (void)state, (void)dt; }
    bool command(const WorldCommand& command, SimState& state, std::string* error) override;
};

}  // namespace vkhost
