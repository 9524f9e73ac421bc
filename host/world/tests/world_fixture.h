// A builtin world on its own simulator state, steered by scenario-style text.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/sim_state.h"
#include "host/world/builtin_world.h"

namespace worldtest {

// Runs a GeographicLib command-line tool (GeodSolve, CartConvert) on one line of
// input at 9 decimals; the numbers it prints, none when it cannot run.
inline std::vector<double> geographiclib_tool(const std::string& tool, const std::string& options,
                                              const std::string& input) {
    std::string command = "echo '" + input + "' | " + tool + " -p 9 " + options;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<double> numbers;
    if (pipe == nullptr) return numbers;
    double v = 0;
    while (std::fscanf(pipe, "%lf", &v) == 1) numbers.push_back(v);
    pclose(pipe);
    return numbers;
}
inline std::vector<double> geod_solve(const std::string& options, const std::string& input) {
    return geographiclib_tool("GeodSolve", options, input);
}
inline std::vector<double> cart_convert(const std::string& options, const std::string& input) {
    return geographiclib_tool("CartConvert", options, input);
}

struct WorldBed {
    vkhost::SimState state;
    vkhost::BuiltinWorld world;
    std::vector<std::string> messages;

    WorldBed() {
        world.set_message_sink([this](const std::string& line) { messages.push_back(line); });
    }
    // One world command as a scenario writes it after "world".
    void command(const std::string& text) {
        std::string error;
        ASSERT_TRUE(world.run_command(text, state, &error)) << text << ": " << error;
    }
    void key(uint32_t id, uint32_t value) { world.key_event(id, value, state); }
    void run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / vkhost::FRAME_SECONDS));
        for (int i = 0; i < frames; ++i) {
            state.advance_frame();
            world.step(state, vkhost::FRAME_SECONDS);
        }
    }
    double token(uint32_t id) const { return state.token(id); }
    // Level flight at `kmh` true airspeed and `altitude` m, heading `heading` true.
    void fly(double latitude, double longitude, double altitude, double heading, double kmh, double throttle = 0.55) {
        command("elevation -400");  // low terrain: any altitude of a test is flyable
        command("position " + std::to_string(latitude) + " " + std::to_string(longitude) + " " +
                std::to_string(altitude));
        command("heading " + std::to_string(heading));
        command("speed " + std::to_string(kmh));
        command("state air");
        command("throttle " + std::to_string(throttle));
        command("start");
    }
};

}  // namespace worldtest
