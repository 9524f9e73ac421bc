// Radio stations around the aircraft and what the receivers make of them.
//
// Which station a receiver hears: of the stations on its frequency those in
// range, where "in range" is both the range the navaid file gives and the radio
// horizon for VHF (4.12 km x (sqrt(aircraft height) + sqrt(antenna height)),
// heights in metres above the flat terrain, antennas 10 m up); NDBs use their
// file range only (ground wave). Of those, one whose signal covers the aircraft
// comes first, then the nearer: the two localizers of opposite runways often
// share a frequency, and the one at the far end of the runway the aircraft
// approaches is farther than the other but the only one whose sector it is in.
// Cones and sectors: a VOR gives no usable signal above 50 degrees of elevation
// (its cone of silence); a localizer is received within 35 degrees either side
// of its front course, a glide slope within 10 degrees and its file range; the
// glide path rises from the glide slope site's ground. A DME on a NAV
// frequency is the one with the ident of the station the receiver took, else
// the nearest. An ADF takes the NDB on its exact frequency, else the nearest
// within 1 kHz. Marker beacons light while the aircraft is within 40 degrees of
// their zenith and below 3000 m above them.
//
// The magnetic variation is that of the nearest VOR at any distance, or
// DEFAULT_VARIATION when the stations have no VOR; the output says which.
//
// The choice is made again every second and whenever a tuning changes; between
// choices every step only works out the geometry of the chosen stations in
// their local east-north-up frames (no search, no allocation). Stations are
// indexed by frequency (receivers) and in k-d trees of their geocentric points
// (markers, the nearest VOR), so a worldwide file costs little per frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/world/nav_dat.h"

namespace vkhost {

// The magnetic variation (degrees, east positive) when the stations have no VOR.
constexpr double DEFAULT_VARIATION = 0.0;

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
    bool have_variation = false;   // set whenever stations are loaded
    double nearest_variation = 0;  // of the nearest VOR (or DEFAULT_VARIATION), east positive
    int variation_station = -1;    // the VOR it comes from, -1 for DEFAULT_VARIATION
};

class Stations {
public:
    Stations();
    ~Stations();
    Stations(Stations&&) noexcept;
    Stations& operator=(Stations&&) noexcept;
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
    struct Trees;  // k-d trees of markers and VORs
    void choose(const double a[3], double terrain, const RadioTuning& tuning, RadioOutput& out);
    // What listens for a station: a NAV receiver's VOR/localizer, glide-slope and DME parts, an ADF.
    enum class Part : uint8_t { Course, Glideslope, Dme, Adf };
    // A station as the search through a frequency needs it, close together in memory.
    struct Candidate {
        double x, y, z;        // geocentric antenna, metres
        double range_squared;  // of the file's range
        double elevation;      // of the ground, metres
        int index;             // navaid
    };
    static int64_t key(int32_t frequency, Part part) { return int64_t{frequency} * 4 + static_cast<int>(part); }
    // The station on `frequency` a part takes, -1 none; see above.
    int best_on(int32_t frequency, Part part, const double a[3], double height, double terrain,
                const std::string* ident = nullptr) const;
    // Whether the aircraft is in the station's sector (localizer, glide slope; others have none).
    bool in_sector(int index, const double a[3]) const;
    // Aircraft position in a station's east-north-up frame.
    void local(int index, const double a[3], double enu[3]) const;
    static double distance(const double a[3], const Site& s);

    std::vector<Navaid> navaids_;
    std::vector<Site> sites_;
    std::unordered_map<int64_t, std::vector<Candidate>> by_frequency_;
    std::unique_ptr<Trees> trees_;
    RadioTuning tuned_{};
    std::array<int, 2> vor_{{-1, -1}}, gs_{{-1, -1}}, dme_{{-1, -1}}, ndb_{{-1, -1}};
    std::array<int, 8> markers_{};
    int marker_count_ = 0;
    int countdown_ = 0;
    std::vector<double> frame_ = std::vector<double>(9);  // the aircraft's east-north-up frame
};

}  // namespace vkhost
