// Navaid files in the text format X-Plane and FlightGear share ("nav.dat",
// version 810), plain or gzip-compressed: NDBs, VORs, localizers, glide slopes,
// marker beacons and DMEs. One navaid per line; rows the reader does not know
// or cannot read are skipped with a "file:line: text" warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vkhost {

struct Navaid {
    enum class Kind : uint8_t { Ndb, Vor, Localizer, Glideslope, OuterMarker, MiddleMarker, InnerMarker, Dme };
    Kind kind = Kind::Ndb;
    double latitude = 0, longitude = 0;  // degrees
    double elevation = 0;                // metres
    int32_t frequency = 0;               // NDB kHz; the others MHz x 100; markers 0
    double range = 0;                    // metres
    double variation = 0;                // VOR: magnetic variation, degrees east positive
    double course = 0;                   // localizer, glide slope, markers: true course, degrees
    double glide_angle = 0;              // glide slope: degrees
    double dme_bias = 0;                 // DME: metres subtracted from the slant range
    std::string ident;
    std::string name;
};

struct NavDat {
    std::vector<Navaid> navaids;
    std::vector<std::string> warnings;  // "file:line: text"
    std::string error;                  // the file could not be read at all (empty when read)
};

NavDat parse_nav_dat(std::string_view text, std::string_view file_name);
// Reads a plain or gzip-compressed file (gzip is recognised by its magic bytes).
NavDat read_nav_dat(const std::string& path);

}  // namespace vkhost
