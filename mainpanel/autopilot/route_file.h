// Route files of the route-planning utility: text files "*.dat" in the folder
// "\utils\Wayplot\data" below the simulator root, one leg per line:
//
//   map angle, S, Z, LBU, switching distance, channel, mode, set track,
//   set arc range, set point track, point azimuth, point range, "name"
//
// Five reals (degrees, metres), seven integers, then the point's name in double
// quotes (the closing quote may be missing). Numbers may carry leading blanks, a
// comma follows each field at once. A line is a leg only when all thirteen
// fields convert and every value lies in the range its equipment accepts; any
// other line is skipped, but still counts in the line numbering.
#pragma once

#include <cstddef>

// Lines longer than this are no legs (they still count as one line).
constexpr std::size_t ROUTE_LINE_MAX = 1024;
// Characters of a point name kept, with the terminating NUL; longer names are cut.
constexpr std::size_t ROUTE_NAME_MAX = 32;
// Coordinates, deviations and switching distances beyond 10 000 km are no route.
constexpr double ROUTE_DISTANCE_LIMIT = 1.0e7;

struct RouteLeg {
    double map_angle = 0.0;    // degrees 0..360
    double s = 0.0;            // S coordinate at the start of the leg, metres
    double z = 0.0;            // Z coordinate at the start of the leg, metres
    double lbu = 0.0;          // lateral deviation at the start of the leg, metres
    double switch_dist = 0.0;  // S at which the next leg is loaded, metres
    int channel = 0;           // RSBN channel 0..49, 0 = manual frequency
    int mode = 0;              // RSBN mode 0..6
    int set_track = 0;         // 0.1 degree, 0..3600
    int set_arc_range = 0;     // 100 m, 0..5000
    int set_pt_track = 0;      // 0.1 degree, 0..3600
    int set_pt_azimuth = 0;    // 0.1 degree, 0..3600
    int set_pt_range = 0;      // 100 m, 0..9000
    char name[ROUTE_NAME_MAX] = {};
};

// Parses one line (without or with its line end). True with every field of
// `leg` written when the line is a leg; false with `leg` untouched otherwise.
bool parse_route_line(const char* line, std::size_t length, RouteLeg* leg);

// Reads line `number` (1-based) of the file at `path`. True with `leg` written
// when that line exists and is a leg; false with `leg` untouched otherwise.
bool read_route_leg(const char* path, int number, RouteLeg* leg);

// The route files of `folder` (regular files whose name ends in ".dat", any
// case), in name order. Writes the name of file `index` (0-based) into `name`,
// or an empty text when there is no such file or its name does not fit; returns
// the number of route files.
int route_file_at(const char* folder, int index, char* name, std::size_t size);
