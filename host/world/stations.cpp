#include "host/world/stations.h"

#include <GeographicLib/Geocentric.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vkhost {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double NAUTICAL_MILE = 1852.0;
constexpr double ANTENNA = 10.0;             // m above the ground
constexpr double HORIZON_FACTOR = 4120.0;    // m per sqrt(m), standard refraction
constexpr double VOR_CONE_ELEVATION = 50.0;  // above this elevation angle a VOR gives no usable bearing
constexpr double LOC_SECTOR = 35.0;          // degrees either side of the front course
constexpr double GS_SECTOR = 10.0;
constexpr double MARKER_CONE_TAN = 0.8391;   // tan 40 degrees
constexpr double MARKER_CEILING = 3000.0;    // m above the marker
constexpr double VOR_FULL_SCALE = 10.0, LOC_FULL_SCALE = 2.5, GS_FULL_SCALE = 0.7;  // degrees
constexpr int RESELECT_STEPS = 18;           // about one second

double wrap180(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double wrap360(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360;
    return d >= 360 ? 0 : d;
}

double horizon(double aircraft_height, double antenna_height) {
    return HORIZON_FACTOR * (std::sqrt(std::max(0.0, aircraft_height)) + std::sqrt(std::max(0.0, antenna_height)));
}

bool is_marker(Navaid::Kind k) {
    return k == Navaid::Kind::OuterMarker || k == Navaid::Kind::MiddleMarker || k == Navaid::Kind::InnerMarker;
}

}  // namespace

double Stations::distance(const double a[3], const Site& s) {
    double dx = a[0] - s.x, dy = a[1] - s.y, dz = a[2] - s.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int64_t Stations::cell_of(double latitude, double longitude) {
    auto lat = static_cast<int64_t>(std::floor(std::clamp(latitude, -90.0, 89.999999)));
    auto lon = static_cast<int64_t>(std::floor(std::clamp(longitude, -180.0, 179.999999)));
    return (lat + 90) * 360 + (lon + 180);
}

void Stations::load(std::vector<Navaid> navaids) {
    navaids_ = std::move(navaids);
    sites_.clear();
    sites_.reserve(navaids_.size());
    by_frequency_.clear();
    by_cell_.clear();
    const auto& earth = GeographicLib::Geocentric::WGS84();
    std::vector<double> m(9);
    for (std::size_t i = 0; i < navaids_.size(); ++i) {
        const Navaid& n = navaids_[i];
        Site s{};
        earth.Forward(n.latitude, n.longitude, n.elevation + ANTENNA, s.x, s.y, s.z, m);
        std::copy(m.begin(), m.end(), s.m);
        sites_.push_back(s);
        int index = static_cast<int>(i);
        if (n.frequency != 0) by_frequency_[n.frequency].push_back(index);
        if (is_marker(n.kind) || n.kind == Navaid::Kind::Vor) by_cell_[cell_of(n.latitude, n.longitude)].push_back(index);
    }
    vor_ = gs_ = dme_ = ndb_ = {-1, -1};
    marker_count_ = 0;
    countdown_ = 0;
}

void Stations::local(int index, const double a[3], double enu[3]) const {
    const Site& s = sites_[static_cast<std::size_t>(index)];
    double d[3] = {a[0] - s.x, a[1] - s.y, a[2] - s.z};
    // the transpose of the east-north-up to geocentric rotation
    for (int r = 0; r < 3; ++r) enu[r] = s.m[0 + r] * d[0] + s.m[3 + r] * d[1] + s.m[6 + r] * d[2];
}

int Stations::nearest_on(int32_t frequency, Navaid::Kind kind1, Navaid::Kind kind2, const double a[3], double height,
                         double terrain, bool line_of_sight) const {
    auto it = by_frequency_.find(frequency);
    if (it == by_frequency_.end()) return -1;
    int best = -1;
    double best_distance = 0;
    for (int i : it->second) {
        const Navaid& n = navaids_[static_cast<std::size_t>(i)];
        if (n.kind != kind1 && n.kind != kind2) continue;
        const Site& s = sites_[static_cast<std::size_t>(i)];
        double d = distance(a, s);
        double reach = n.range;
        if (line_of_sight) reach = std::min(reach, horizon(height, ANTENNA + std::max(0.0, n.elevation - terrain)));
        if (d > reach) continue;
        if (best < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void Stations::choose(const double a[3], double terrain, const RadioTuning& tuning, RadioOutput& out) {
    using K = Navaid::Kind;
    double latitude = 0, longitude = 0, altitude = 0;
    GeographicLib::Geocentric::WGS84().Reverse(a[0], a[1], a[2], latitude, longitude, altitude);
    double height = altitude - terrain;
    for (int r = 0; r < 2; ++r) {
        int32_t f = tuning.nav_frequency[static_cast<std::size_t>(r)];
        vor_[r] = f > 0 ? nearest_on(f, K::Vor, K::Localizer, a, height, terrain, true) : -1;
        gs_[r] = f > 0 ? nearest_on(f, K::Glideslope, K::Glideslope, a, height, terrain, true) : -1;
        dme_[r] = f > 0 ? nearest_on(f, K::Dme, K::Dme, a, height, terrain, true) : -1;
        int32_t khz10 = tuning.adf_khz10[static_cast<std::size_t>(r)];
        ndb_[r] = -1;
        if (khz10 > 0) {
            // NDB frequencies are whole kHz; a receiver within 1 kHz hears it
            int32_t low = (khz10 - 10 + 9) / 10, high = (khz10 + 10) / 10;
            double best_distance = 0;
            for (int32_t khz = low; khz <= high; ++khz) {
                int i = nearest_on(khz, K::Ndb, K::Ndb, a, height, terrain, false);
                if (i < 0) continue;
                const Site& s = sites_[static_cast<std::size_t>(i)];
                double d = distance(a, s);
                if (ndb_[r] < 0 || d < best_distance) {
                    ndb_[r] = i;
                    best_distance = d;
                }
            }
        }
    }
    // markers and the nearest VOR from the cells around the aircraft
    marker_count_ = 0;
    out.have_variation = false;
    double best_vor = 0;
    for (int ring = 0; ring <= 3; ++ring) {
        for (int dlat = -ring; dlat <= ring; ++dlat) {
            for (int dlon = -ring; dlon <= ring; ++dlon) {
                if (std::max(std::abs(dlat), std::abs(dlon)) != ring) continue;
                double clat = latitude + dlat, clon = longitude + dlon;
                if (clon >= 180) clon -= 360;
                if (clon < -180) clon += 360;
                if (clat < -90 || clat > 90) continue;
                auto it = by_cell_.find(cell_of(clat, clon));
                if (it == by_cell_.end()) continue;
                for (int i : it->second) {
                    const Navaid& n = navaids_[static_cast<std::size_t>(i)];
                    const Site& s = sites_[static_cast<std::size_t>(i)];
                    double d = distance(a, s);
                    if (is_marker(n.kind)) {
                        if (ring <= 1 && d < 20000 && marker_count_ < static_cast<int>(markers_.size())) {
                            markers_[static_cast<std::size_t>(marker_count_++)] = i;
                        }
                    } else if (!out.have_variation || d < best_vor) {
                        out.have_variation = true;
                        out.nearest_variation = n.variation;
                        best_vor = d;
                    }
                }
            }
        }
        if (out.have_variation && ring >= 1) break;  // the neighbours are searched before trusting the nearest
    }
}

void Stations::update(double latitude, double longitude, double altitude, double heading, double terrain,
                      const RadioTuning& tuning, RadioOutput& out) {
    const auto& earth = GeographicLib::Geocentric::WGS84();
    double a[3];
    earth.Forward(latitude, longitude, altitude, a[0], a[1], a[2], frame_);  // frame_ holds 9: no allocation
    bool retune = tuning.nav_frequency != tuned_.nav_frequency || tuning.adf_khz10 != tuned_.adf_khz10;
    if (retune || --countdown_ <= 0) {
        countdown_ = RESELECT_STEPS;
        tuned_ = tuning;
        choose(a, terrain, tuning, out);
    }
    tuned_.obs = tuning.obs;
    for (std::size_t r = 0; r < 2; ++r) {
        NavReceiverOutput& o = out.nav[r];
        o = NavReceiverOutput{};
        double enu[3];
        if (int i = vor_[r]; i >= 0) {
            const Navaid& n = navaids_[static_cast<std::size_t>(i)];
            local(i, a, enu);
            double horizontal = std::sqrt(enu[0] * enu[0] + enu[1] * enu[1]);
            double true_radial = wrap360(std::atan2(enu[0], enu[1]) / DEG);
            o.station = i;
            if (n.kind == Navaid::Kind::Vor) {
                double elevation = std::atan2(enu[2], horizontal) / DEG;
                o.declination = -n.variation;
                o.radial = wrap360(true_radial - n.variation);
                if (elevation < VOR_CONE_ELEVATION) {  // outside the cone of silence
                    double obs = tuning.obs[r];
                    double to_station = wrap360(o.radial + 180.0);
                    bool to = std::abs(wrap180(obs - to_station)) < 90.0;
                    double deviation = to ? wrap180(to_station - obs) : wrap180(obs - o.radial);
                    o.flag = to ? 1 : 2;
                    o.cdi = std::clamp(deviation / VOR_FULL_SCALE * 127.0, -127.0, 127.0);
                }
            } else {  // localizer
                o.localizer = true;
                o.declination = -tuning.magvar;
                o.radial = wrap360(true_radial - tuning.magvar);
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
            if (std::abs(wrap180(bearing - (n.course + 180.0))) <= GS_SECTOR && horizontal > 1.0) {
                double elevation = std::atan2(enu[2], horizontal) / DEG;
                o.glideslope = true;
                o.gs_station = i;
                o.gsi = std::clamp((n.glide_angle - elevation) / GS_FULL_SCALE * 119.0, -119.0, 119.0);
            }
        }
        if (int i = dme_[r]; i >= 0) {
            const Navaid& n = navaids_[static_cast<std::size_t>(i)];
            const Site& s = sites_[static_cast<std::size_t>(i)];
            double slant = distance(a, s);
            o.dme_station = i;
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
        double d[3] = {s.x - a[0], s.y - a[1], s.z - a[2]};
        double east = m[0] * d[0] + m[3] * d[1] + m[6] * d[2];
        double north = m[1] * d[0] + m[4] * d[1] + m[7] * d[2];
        double range = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        o.station = i;
        double fraction = n.range > 0 ? range / n.range : 1.0;
        o.signal = std::clamp(100.0 * (1.0 - fraction * fraction), 0.0, 100.0);
        o.relative = wrap360(std::atan2(east, north) / DEG - heading);
    }

    out.marker = 0;
    for (int k = 0; k < marker_count_; ++k) {
        int i = markers_[static_cast<std::size_t>(k)];
        double enu[3];
        local(i, a, enu);
        double above = enu[2];
        if (above <= 0 || above > MARKER_CEILING) continue;
        if (std::sqrt(enu[0] * enu[0] + enu[1] * enu[1]) > above * MARKER_CONE_TAN) continue;
        Navaid::Kind kind = navaids_[static_cast<std::size_t>(i)].kind;
        out.marker = kind == Navaid::Kind::InnerMarker ? 3 : kind == Navaid::Kind::MiddleMarker ? 2 : 1;
    }
}

}  // namespace vkhost
