/*
 * Works out which navaids the two NAV receivers, the two ADFs and the marker receiver hear, and
 * what each of them reads. load turns every navaid into a geocentric antenna point with its
 * east-north-up rotation. It also files the tunable navaids by frequency and receiver part, and
 * puts markers and VORs into k-d trees. update converts the aircraft to geocentric, runs choose on
 * a retune or when its countdown runs out, and on every call derives needles, flags, ranges,
 * bearings and markers for the chosen stations only. The chosen stations are indices into navaids_
 * and sites_, so load resets them.
 */
#include "host/world/stations.h"

#include <GeographicLib/Geocentric.hpp>
#include <nanoflann.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "host/angles.h"

namespace vkhost {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double NAUTICAL_MILE = 1852.0;
constexpr double ANTENNA = 10.0;             // m above the ground
constexpr double HORIZON_FACTOR = 4120.0;    // m per sqrt(m), standard refraction
constexpr double VOR_CONE_TAN = 1.19175359259421;  // tan 50 degrees: above it a VOR gives no usable bearing
constexpr double LOC_SECTOR = 35.0;          // degrees either side of the front course
constexpr double GS_SECTOR = 10.0;
constexpr double MARKER_CONE_TAN = 0.8391;   // tan 40 degrees
constexpr double MARKER_CEILING = 3000.0;    // m above the marker
constexpr double MARKER_SEARCH = 20000.0;    // m: markers nearer than this are watched until the next choice
constexpr double VOR_FULL_SCALE = 10.0, LOC_FULL_SCALE = 2.5, GS_FULL_SCALE = 0.7;  // degrees
constexpr int RESELECT_STEPS = 18;           // about one second

// Negative heights count as zero, so an aircraft below the terrain still gets the antenna's part.
// At 1000 m over a 10 m antenna: 4120 × (31.62 + 3.16) ≈ 143 km.
double horizon(double aircraft_height, double antenna_height) {
    return HORIZON_FACTOR * (std::sqrt(std::max(0.0, aircraft_height)) + std::sqrt(std::max(0.0, antenna_height)));
}

bool is_marker(Navaid::Kind k) {
    return k == Navaid::Kind::OuterMarker || k == Navaid::Kind::MiddleMarker || k == Navaid::Kind::InnerMarker;
}

// Geocentric points of some of the stations for nanoflann.
struct PointCloud {
    // This runs parallel to points: a tree search returns positions in points, and index turns
    // each one into the navaid's place in navaids_.
    std::vector<std::array<double, 3>> points;
    std::vector<int> index;  // the navaid of each point
    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return points[i][d]; }
    template <class Box>
    bool kdtree_get_bbox(Box&) const {
        // Returning false makes nanoflann work out the bounding box from the points itself.
        return false;
    }
};
using Tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, PointCloud>, PointCloud, 3,
                                                 uint32_t>;

// The points within a radius, at most as many as the caller holds; nanoflann's
// own radius result fills a std::vector, which the per-second choice avoids.
struct Within {
    // It is squared because the L2 adaptor gives addPoint squared distances. worstDist returns it,
    // so branches beyond the radius are pruned from the start, which is why full() answers true.
    double radius_squared;
    uint32_t* found;
    std::size_t capacity, count = 0;
    std::size_t size() const { return count; }
    bool full() const { return true; }
    // It stores cloud positions, not navaid indices. Once capacity is reached it returns false and
    // the search ends. The set is unsorted, so when more points lie within the radius, the
    // traversal order decides which ones are kept.
    bool addPoint(double d, uint32_t i) {
        if (d < radius_squared && count < capacity) found[count++] = i;
        return count < capacity;
    }
    double worstDist() const { return radius_squared; }
};

}  // namespace

// Each tree refers to the cloud beside it. Keeping both on the heap behind trees_ lets a move of
// Stations leave that reference valid. The trees start unbuilt; load fills the clouds and then
// builds them.
struct Stations::Trees {
    PointCloud markers, vors;
    Tree marker_tree{3, markers, nanoflann::KDTreeSingleIndexAdaptorParams(
                                     8, nanoflann::KDTreeSingleIndexAdaptorFlags::SkipInitialBuildIndex)};
    Tree vor_tree{3, vors, nanoflann::KDTreeSingleIndexAdaptorParams(
                               8, nanoflann::KDTreeSingleIndexAdaptorFlags::SkipInitialBuildIndex)};
};

Stations::Stations() : trees_(std::make_unique<Trees>()) {}
Stations::~Stations() = default;
// A moved-from Stations has a null trees_, which choose checks before it searches.
Stations::Stations(Stations&&) noexcept = default;
Stations& Stations::operator=(Stations&&) noexcept = default;

double Stations::distance(const double a[3], const Site& s) {
    double dx = a[0] - s.x, dy = a[1] - s.y, dz = a[2] - s.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Every container and both trees are rebuilt from scratch, so positions taken from an earlier load
// no longer mean anything.
void Stations::load(std::vector<Navaid> navaids) {
    navaids_ = std::move(navaids);
    sites_.clear();
    sites_.reserve(navaids_.size());
    by_frequency_.clear();
    trees_ = std::make_unique<Trees>();
    const auto& earth = GeographicLib::Geocentric::WGS84();
    std::vector<double> m(9);
    for (std::size_t i = 0; i < navaids_.size(); ++i) {
        const Navaid& n = navaids_[i];
        Site s{};
        // The site is the antenna, ANTENNA metres above the ground elevation. m receives the
        // rotation at that point, which local() needs later.
        earth.Forward(n.latitude, n.longitude, n.elevation + ANTENNA, s.x, s.y, s.z, m);
        std::copy(m.begin(), m.end(), s.m);
        sites_.push_back(s);
        int index = static_cast<int>(i);
        // A frequency of 0 keeps the navaid out of every receiver's search, but it can still enter
        // the trees below.
        if (n.frequency != 0) {
            // Localizers, VORs and any kind not listed go to Course. key() keeps a VOR and a DME
            // on one frequency in separate lists.
            Part part = n.kind == Navaid::Kind::Glideslope ? Part::Glideslope
                        : n.kind == Navaid::Kind::Dme      ? Part::Dme
                        : n.kind == Navaid::Kind::Ndb      ? Part::Adf
                                                           : Part::Course;
            by_frequency_[key(n.frequency, part)].push_back({s.x, s.y, s.z, n.range * n.range, n.elevation, index});
        }
        PointCloud* cloud = is_marker(n.kind) ? &trees_->markers : n.kind == Navaid::Kind::Vor ? &trees_->vors : nullptr;
        if (cloud != nullptr) {
            cloud->points.push_back({s.x, s.y, s.z});
            cloud->index.push_back(index);
        }
    }
    // The trees index the clouds as they now stand, so they must be built only after the loop.
    trees_->marker_tree.buildIndex();
    trees_->vor_tree.buildIndex();
    // Choices from before index the old vectors. Zeroing countdown_ makes the next update choose
    // afresh.
    vor_ = gs_ = dme_ = ndb_ = {-1, -1};
    marker_count_ = 0;
    countdown_ = 0;
}

// enu is relative to the antenna point, so enu[2] is the height above the antenna, not above the
// ground.
void Stations::local(int index, const double a[3], double enu[3]) const {
    const Site& s = sites_[static_cast<std::size_t>(index)];
    double d[3] = {a[0] - s.x, a[1] - s.y, a[2] - s.z};
    // the transpose of the east-north-up to geocentric rotation
    for (int r = 0; r < 3; ++r) enu[r] = s.m[0 + r] * d[0] + s.m[3 + r] * d[1] + s.m[6 + r] * d[2];
}

// The sector is centred on the reciprocal of the front course. For course 090 it spans bearings
// 235–305 from a localizer and 260–280 from a glide slope. Kinds without a half width always pass.
bool Stations::in_sector(int index, const double a[3]) const {
    const Navaid& n = navaids_[static_cast<std::size_t>(index)];
    double half_width = n.kind == Navaid::Kind::Localizer ? LOC_SECTOR : n.kind == Navaid::Kind::Glideslope ? GS_SECTOR : 0;
    if (half_width == 0) return true;
    double enu[3];
    local(index, a, enu);
    double bearing = std::atan2(enu[0], enu[1]) / DEG;  // of the aircraft from the station, true
    return std::abs(wrap180(bearing - (n.course + 180.0))) <= half_width;
}

// Tuples compare in order: matching ident (or no ident asked), then inside the sector, then
// distance. A localizer at (false, false, 20000) beats a nearer one at (false, true, 5000). On
// ties the first candidate in load order stays.
int Stations::best_on(int32_t frequency, Part part, const double a[3], double height, double terrain,
                      const std::string* ident) const {
    auto it = by_frequency_.find(key(frequency, part));
    if (it == by_frequency_.end()) return -1;
    const bool line_of_sight = part != Part::Adf;  // VHF; an NDB's ground wave follows the earth
    int best = -1;
    std::tuple<bool, bool, double> best_rank{};  // other ident, outside the sector, distance
    for (const Candidate& c : it->second) {
        // most stations on a frequency are a world away: the file range first, without a root
        double dx = a[0] - c.x, dy = a[1] - c.y, dz = a[2] - c.z;
        double d2 = dx * dx + dy * dy + dz * dz;
        // The test is written negated so that a NaN distance is rejected too.
        if (!(d2 <= c.range_squared)) continue;
        double d = std::sqrt(d2);
        // The antenna height is taken over the terrain below the aircraft. A station ground at 590
        // m over 200 m terrain gives 10 + 390 = 400 m, whose root is 20. At a height of 1000 m the
        // horizon is then 4120 × (31.6 + 20) ≈ 213 km.
        if (line_of_sight && !(d <= horizon(height, ANTENNA + std::max(0.0, c.elevation - terrain)))) continue;
        const Navaid& n = navaids_[static_cast<std::size_t>(c.index)];
        std::tuple<bool, bool, double> rank{ident != nullptr && n.ident != *ident, !in_sector(c.index, a), d};
        if (best < 0 || rank < best_rank) {
            best = c.index;
            best_rank = rank;
        }
    }
    return best;
}

// The DME prefers the ident of whichever course station was taken, VOR or localizer. The results
// land in vor_ through ndb_ and markers_, which update reads on every step.
void Stations::choose(const double a[3], double terrain, const RadioTuning& tuning, RadioOutput& out) {
    double latitude = 0, longitude = 0, altitude = 0;
    GeographicLib::Geocentric::WGS84().Reverse(a[0], a[1], a[2], latitude, longitude, altitude);
    // This height can be negative; horizon() clamps it to zero.
    double height = altitude - terrain;
    for (std::size_t r = 0; r < 2; ++r) {
        int32_t f = tuning.nav_frequency[r];
        vor_[r] = f > 0 ? best_on(f, Part::Course, a, height, terrain) : -1;
        gs_[r] = f > 0 ? best_on(f, Part::Glideslope, a, height, terrain) : -1;
        const std::string* paired = vor_[r] >= 0 ? &navaids_[static_cast<std::size_t>(vor_[r])].ident : nullptr;
        dme_[r] = f > 0 ? best_on(f, Part::Dme, a, height, terrain, paired) : -1;
        // NDB frequencies are whole kHz; a receiver within 1 kHz hears one,
        // the exact frequency first
        int32_t khz10 = tuning.adf_khz10[r];
        ndb_[r] = -1;
        if (khz10 > 0) {
            // low rounds up and high rounds down, so khz runs over the whole kHz within 1 kHz. A
            // tuning of 3750 gives 374 to 376. A tuning of 3755 gives 375 and 376, both 5 off, so
            // the nearer station wins.
            int32_t low = (khz10 - 10 + 9) / 10, high = (khz10 + 10) / 10;
            std::pair<int32_t, double> best_rank{};  // off the tuning (kHz x 10), distance
            for (int32_t khz = low; khz <= high; ++khz) {
                int i = best_on(khz, Part::Adf, a, height, terrain);
                if (i < 0) continue;
                std::pair<int32_t, double> rank{std::abs(khz * 10 - khz10), distance(a, sites_[static_cast<std::size_t>(i)])};
                if (ndb_[r] < 0 || rank < best_rank) {
                    ndb_[r] = i;
                    best_rank = rank;
                }
            }
        }
    }
    marker_count_ = 0;
    // These are written before the moved-from check, so the output always has them. marker_count_
    // is already zero there.
    out.have_variation = true;
    out.nearest_variation = DEFAULT_VARIATION;
    out.variation_station = -1;
    if (!trees_) return;  // moved from
    // markers near enough to be flown over before the next choice
    std::array<uint32_t, 8> found{};
    Within near{MARKER_SEARCH * MARKER_SEARCH, found.data(), found.size()};
    trees_->marker_tree.findNeighbors(near, a, nanoflann::SearchParams());
    marker_count_ = static_cast<int>(near.count);
    for (std::size_t k = 0; k < near.count; ++k) markers_[k] = trees_->markers.index[found[k]];
    // the variation of the nearest VOR, however far
    uint32_t nearest = 0;
    double nearest_squared = 0;
    // knnSearch returns how many points it found. With no VOR loaded that is none, and the
    // defaults stay.
    if (trees_->vor_tree.knnSearch(a, 1, &nearest, &nearest_squared) == 1) {
        out.variation_station = trees_->vors.index[nearest];
        out.nearest_variation = navaids_[static_cast<std::size_t>(out.variation_station)].variation;
    }
}

void Stations::update(double latitude, double longitude, double altitude, double heading, double terrain,
                      const RadioTuning& tuning, RadioOutput& out) {
    // Only the receiver outputs are cleared here; the variation fields keep their last values.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(altitude) ||
        !std::isfinite(heading) || !std::isfinite(terrain)) {
        // nowhere: no station is heard; the next good position chooses afresh
        out.nav = {};
        out.adf = {};
        out.marker = 0;
        countdown_ = 0;
        return;
    }
    const auto& earth = GeographicLib::Geocentric::WGS84();
    double a[3];
    // frame_ also receives the aircraft's own rotation, which the ADF bearings use.
    earth.Forward(latitude, longitude, altitude, a[0], a[1], a[2], frame_);  // frame_ holds 9: no allocation
    // The OBS and magvar are left out of the comparison, so turning a course knob never forces a
    // new choice. magvar is read live from tuning.
    bool retune = tuning.nav_frequency != tuned_.nav_frequency || tuning.adf_khz10 != tuned_.adf_khz10;
    // choose runs on every 18th call, and any retune restarts the count.
    if (retune || --countdown_ <= 0) {
        countdown_ = RESELECT_STEPS;
        tuned_ = tuning;
        choose(a, terrain, tuning, out);
    }
    tuned_.obs = tuning.obs;
    for (std::size_t r = 0; r < 2; ++r) {
        NavReceiverOutput& o = out.nav[r];
        // The output is reset on each step, so a receiver without a station reads flag 0 and
        // dme_nm -1.
        o = NavReceiverOutput{};
        double enu[3];
        if (int i = vor_[r]; i >= 0) {
            const Navaid& n = navaids_[static_cast<std::size_t>(i)];
            local(i, a, enu);
            double horizontal = std::sqrt(enu[0] * enu[0] + enu[1] * enu[1]);
            // atan2(east, north) is measured clockwise from true north: an aircraft due east of
            // the station is on true radial 090.
            double true_radial = wrap360(std::atan2(enu[0], enu[1]) / DEG);
            o.station = i;
            if (n.kind == Navaid::Kind::Vor) {
                o.declination = -n.variation;
                o.radial = wrap360(true_radial - n.variation);
                // outside the cone of silence: seen less than its angle above the station
                if (enu[2] <= 0.0 || enu[2] < horizontal * VOR_CONE_TAN) {
                    double obs = tuning.obs[r];
                    double to_station = wrap360(o.radial + 180.0);
                    // On radial 090 the course to the station is 270. OBS 270 gives a deviation of
                    // 0, and OBS 260 gives +10, which is a full 127. In FROM, OBS 100 gives 100 −
                    // 90 = +10, also 127.
                    bool to = std::abs(wrap180(obs - to_station)) < 90.0;
                    double deviation = to ? wrap180(to_station - obs) : wrap180(obs - o.radial);
                    o.flag = to ? 1 : 2;
                    o.cdi = std::clamp(deviation / VOR_FULL_SCALE * 127.0, -127.0, 127.0);
                }
            } else {  // localizer
                o.localizer = true;
                o.declination = -tuning.magvar;
                o.radial = wrap360(true_radial - tuning.magvar);
                // beta is the angle off the centreline as seen from the station. A beta of 1.25
                // gives 1.25 / 2.5 × 127 = 63.5; beyond 35 degrees the flag stays 0.
                double beta = wrap180(true_radial - (n.course + 180.0));
                if (std::abs(beta) <= LOC_SECTOR) {
                    o.flag = 1;
                    o.cdi = std::clamp(beta / LOC_FULL_SCALE * 127.0, -127.0, 127.0);
                }
            }
        }
        if (int i = gs_[r]; i >= 0) {
            const Navaid& n = navaids_[static_cast<std::size_t>(i)];
            local(i, a, enu);
            double horizontal = std::sqrt(enu[0] * enu[0] + enu[1] * enu[1]);
            double bearing = wrap360(std::atan2(enu[0], enu[1]) / DEG);
            // The glide slope is read independently of the course station. Within 1 m horizontally
            // it gives no reading.
            if (std::abs(wrap180(bearing - (n.course + 180.0))) <= GS_SECTOR && horizontal > 1.0) {
                // the path rises from the ground at the site, not from the antenna's height
                double elevation = std::atan2(enu[2] + ANTENNA, horizontal) / DEG;
                o.glideslope = true;
                o.gs_station = i;
                // Below the path the value is positive. A glide angle of 3 and an elevation of 2.3
                // give 0.7 / 0.7 × 119 = 119, which is full fly up.
                o.gsi = std::clamp((n.glide_angle - elevation) / GS_FULL_SCALE * 119.0, -119.0, 119.0);
            }
        }
        if (int i = dme_[r]; i >= 0) {
            const Navaid& n = navaids_[static_cast<std::size_t>(i)];
            const Site& s = sites_[static_cast<std::size_t>(i)];
            double slant = distance(a, s);
            o.dme_station = i;
            // For example, 18520 m with no bias reads 10 nm.
            o.dme_nm = std::max(0.0, slant - n.dme_bias) / NAUTICAL_MILE;
        }
    }

    // bearings to NDBs in the aircraft's own frame (the meridian turns along the way)
    for (std::size_t r = 0; r < 2; ++r) {
        AdfOutput& o = out.adf[r];
        o = AdfOutput{};
        int i = ndb_[r];
        if (i < 0) continue;
        const Navaid& n = navaids_[static_cast<std::size_t>(i)];
        const Site& s = sites_[static_cast<std::size_t>(i)];
        const double* m = frame_.data();
        // d points from the aircraft to the station, the reverse of local(). It is rotated with
        // frame_, so the bearing is true at the aircraft's own meridian.
        double d[3] = {s.x - a[0], s.y - a[1], s.z - a[2]};
        double east = m[0] * d[0] + m[3] * d[1] + m[6] * d[2];
        double north = m[1] * d[0] + m[4] * d[1] + m[7] * d[2];
        double range = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        o.station = i;
        // The signal falls with the square of the fraction of range. Half range gives 100 × (1 −
        // 0.25) = 75. At or beyond range, or with no range, it is 0.
        double fraction = n.range > 0 ? range / n.range : 1.0;
        o.signal = std::clamp(100.0 * (1.0 - fraction * fraction), 0.0, 100.0);
        // A true bearing of 030 at heading 350 gives 40.
        o.relative = wrap360(std::atan2(east, north) / DEG - heading);
    }

    out.marker = 0;
    // When the aircraft is in several cones, the last marker in markers_ decides.
    for (int k = 0; k < marker_count_; ++k) {
        int i = markers_[static_cast<std::size_t>(k)];
        double enu[3];
        local(i, a, enu);
        double above = enu[2];
        if (above <= 0 || above > MARKER_CEILING) continue;
        // At 1000 m above the marker, this means within 839 m horizontally.
        if (std::sqrt(enu[0] * enu[0] + enu[1] * enu[1]) > above * MARKER_CONE_TAN) continue;
        Navaid::Kind kind = navaids_[static_cast<std::size_t>(i)].kind;
        out.marker = kind == Navaid::Kind::InnerMarker ? 3 : kind == Navaid::Kind::MiddleMarker ? 2 : 1;
    }
}

}  // namespace vkhost
