// Scenario commands that start and steer the world, one per scenario line after
// "<t> world":
//
//   position <lat deg> <lon deg> <alt m>   place the aircraft (altitude above sea level)
//   heading <deg>                           true heading
//   speed <km/h>                            true airspeed
//   state ground|air                        on the ground (altitude := surface) or airborne
//   elevation <m>                           surface elevation (flat terrain)
//   wind <from deg> <km/h>                  steady wind
//   magvar <deg>                            magnetic variation, east positive (else the nearest VOR's)
//   stations <file>                         navaid file (nav.dat 810, plain or gzip), relative to the scenario
//   throttle <-1..1> [1|2]                  engine control levers (both without an engine number)
//   fuel <kg>                               each of the four tanks holds this mass
//   start | stop                            begin or end the simulation
//   ready ground|air                        start ready to fly here: engines running, switches on, on the
//                                           runway (flaps 15) or in the air (level, 380 km/h at least)
//   reset                                   back to the state of the last start, a crash cleared
//   bank <deg>                              scripted bank (right positive), held until "release"
//   pitch <deg>                             scripted pitch attitude (nose up positive), held until "release"
//   release                                 the controls fly again
//   gust bank|pitch <deg>                   a sudden step of bank or pitch attitude
//   fail engine <1|2>                       engine failure (restore with "restore engine <n>")
//   restore engine <1|2>
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vkhost {

struct WorldCommand {
    enum class Verb {
        Position, Heading, Speed, State, Elevation, Wind, Magvar, Stations, Throttle, Fuel,
        Start, Stop, Bank, Pitch, Release, Gust, Fail, Restore, Ready, Reset
    };
    Verb verb = Verb::Start;
    double a = 0, b = 0, c = 0;  // numbers in the order of the command
    int engine = 0;              // 0 = both, else 1 or 2
    bool flag = false;           // state: true = ground; gust: true = bank; ready: true = air
    std::string path;            // stations file
};

// Parses the words after "world". Numbers must be finite and within sane
// bounds; false with a usage text in `error` otherwise. A relative stations
// path is taken relative to `base_folder` (empty: as written).
bool parse_world_command(const std::vector<std::string>& words, std::string_view base_folder, WorldCommand* out,
                         std::string* error);

}  // namespace vkhost
