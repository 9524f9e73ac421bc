// Navaid files in the text format X-Plane and FlightGear share ("nav.dat",
// version 810), plain or gzip-compressed: NDBs, VORs, localizers, glide slopes,
// marker beacons and DMEs. One navaid per line (lines end in LF, CRLF or CR);
// rows the reader does not know or cannot read are skipped with a
// "file:line: text" warning. Angles written on a 0..360 scale (a variation of
// 352.1, a course of 360.192) are brought into range.
//
// A file is read whole or not at all: a compressed file that ends early or is
// damaged, a folder, or a file without a single navaid is an error and gives
// no navaids, so a caller keeps what it had. A file without the "99" end row
// the format closes with is read, with a warning that it may be cut short.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vkhost {

// Warnings listed per file; the rest are counted in one last warning.
constexpr std::size_t MAX_WARNINGS = 50;

struct Navaid {
    enum class Kind : uint8_t { Ndb, Vor, Localizer, Glideslope, OuterMarker, MiddleMarker, InnerMarker, Dme };
    Kind kind = Kind::Ndb;
    double latitude = 0, longitude = 0;  // degrees
    double elevation = 0;                // metres
    int32_t frequency = 0;               // NDB kHz; the others MHz x 100; markers 0
    double range = 0;                    // metres
    double variation = 0;                // VOR: magnetic variation, degrees east positive, -180..180
    double course = 0;                   // localizer, glide slope, markers: true course, degrees 0..360
    double glide_angle = 0;              // glide slope: degrees
    double dme_bias = 0;                 // DME: metres subtracted from the slant range
    std::string ident;
    std::string name;
};

struct NavDat {
    std::vector<Navaid> navaids;
    std::vector<std::string> warnings;  // "file:line: text", at most MAX_WARNINGS of them and a count of the rest
    std::string error;                  // the file could not be used at all (empty when read); then no navaids
};

NavDat parse_nav_dat(std::string_view text, std::string_view file_name);
// Reads a plain or gzip-compressed file (gzip is recognised by its magic bytes).
NavDat read_nav_dat(const std::string& path);

}  // namespace vkhost
