// Radio stations around the aircraft and what the receivers make of them.
//
// Which station a receiver hears: the nearest one on its frequency that is in
// range, where "in range" is both the range the navaid file gives and the radio
// horizon for VHF (4.12 km x (sqrt(aircraft height) + sqrt(antenna height)),
// heights in metres above the flat terrain, antennas 10 m up); NDBs use their
// file range only (ground wave). Cones: a VOR gives no usable signal above 50
// degrees of elevation (its cone of silence); a localizer is received within 35 degrees either side
// of its front course, a glide slope within 10 degrees and its file range;
// marker beacons light while the aircraft is within 40 degrees of their zenith
// and below 3000 m above them.
//
// The choice is made again every second and whenever a tuning changes; between
// choices every step only works out the geometry of the chosen stations in
// their local east-north-up frames (no search, no allocation). Stations are
// indexed by frequency (receivers) and by 1-degree cells (markers and the
// nearest VOR's variation), so a worldwide file costs nothing per frame.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/world/nav_dat.h"

namespace vkhost {

struct NavReceiverOutput {
    int flag = 0;              // 0 no signal, 1 TO (or localizer), 2 FROM
    bool localizer = false;
    double radial = 0;         // magnetic radial (from the station), degrees
    double declination = 0;    // west positive, degrees (radial - declination = true radial)
    double cdi = 0;            // -127..127, positive = fly right
    bool glideslope = false;
    double gsi = 0;            // -119..119, positive = fly up
    double dme_nm = -1;        // slant range, -1 = none
    int station = -1, dme_station = -1, gs_station = -1;  // navaid indices (-1 none)
};

struct AdfOutput {
    double signal = 0;    // 0 none, above 1 usable, at most 100
    double relative = 0;  // degrees 0..360 clockwise from the nose
    int station = -1;
};

struct RadioTuning {
    std::array<int32_t, 2> nav_frequency{};  // MHz x 100 (0 = off)
    std::array<double, 2> obs{};             // magnetic course, degrees
    std::array<int32_t, 2> adf_khz10{};      // ADF frequencies, kHz x 10 (0 = off)
    double magvar = 0;                       // aircraft's variation, east positive (localizers have none of their own)
};

struct RadioOutput {
    std::array<NavReceiverOutput, 2> nav{};
    std::array<AdfOutput, 2> adf{};
    int marker = 0;  // 0 none, 1 outer, 2 middle, 3 inner
    bool have_variation = false;
    double nearest_variation = 0;  // of the nearest VOR, east positive
};

class Stations {
public:
    Stations() = default;
    void load(std::vector<Navaid> navaids);
    const std::vector<Navaid>& navaids() const { return navaids_; }
    std::size_t size() const { return navaids_.size(); }

    // Aircraft at latitude, longitude (degrees), altitude (m above sea level),
    // true heading (degrees), over terrain at `terrain` metres.
    void update(double latitude, double longitude, double altitude, double heading, double terrain,
                const RadioTuning& tuning, RadioOutput& out);
    // Forces a new choice of stations at the next update.
    void reselect() { countdown_ = 0; }

private:
    struct Site {
        double x, y, z;   // geocentric, metres
        double m[9];      // east-north-up to geocentric rotation at the station
    };
    void choose(const double a[3], double terrain, const RadioTuning& tuning, RadioOutput& out);
    int nearest_on(int32_t frequency, Navaid::Kind kind1, Navaid::Kind kind2, const double a[3], double height,
                   double terrain, bool line_of_sight) const;
    // Aircraft position in a station's east-north-up frame.
    void local(int index, const double a[3], double enu[3]) const;
    static int64_t cell_of(double latitude, double longitude);
    static double distance(const double a[3], const Site& s);

    std::vector<Navaid> navaids_;
    std::vector<Site> sites_;
    std::unordered_map<int32_t, std::vector<int>> by_frequency_;
    std::unordered_map<int64_t, std::vector<int>> by_cell_;
    RadioTuning tuned_{};
    std::array<int, 2> vor_{{-1, -1}}, gs_{{-1, -1}}, dme_{{-1, -1}}, ndb_{{-1, -1}};
    std::array<int, 8> markers_{};
    int marker_count_ = 0;
    int countdown_ = 0;
    std::vector<double> frame_ = std::vector<double>(9);  // the aircraft's east-north-up frame
};

}  // namespace vkhost
