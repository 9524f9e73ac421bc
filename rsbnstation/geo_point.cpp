#include "rsbnstation/geo_point.h"

#include <cmath>

#include "rsbnstation/rsbn_constants.h"

namespace {
double PrimeVertical(double latitude) {
    double s = std::sin(latitude);
    return wgs84_a / std::sqrt(1.0 - wgs84_e2 * s * s);
}

// The height iteration settles within a few steps for any point near the Earth's
// surface; the cap only matters for points deep inside the Earth or far away,
// where the step may not shrink below the threshold.
constexpr int max_height_iterations = 50;
constexpr double height_settled = 0.0001;  // metres
}  // namespace

GeoPoint::GeoPoint() = default;

GeoPoint GeoPoint::FromGeodetic(double longitude, double latitude, double height) {
    GeoPoint p;
    p.SetGeodetic(longitude, latitude, height);
    return p;
}

GeoPoint GeoPoint::FromCartesian(double cx, double cy, double cz) {
    GeoPoint p;
    p.SetCartesian(cx, cy, cz);
    return p;
}

void GeoPoint::SetGeodetic(double longitude, double latitude, double height) {
    lon = longitude;
    lat = latitude;
    h = height;
    geodeticValid = true;
    cartesianValid = false;
}

void GeoPoint::SetCartesian(double cx, double cy, double cz) {
    x = cx;
    y = cy;
    z = cz;
    r = std::sqrt(x * x + y * y + z * z);
    cartesianValid = true;
    geodeticValid = false;
}

bool GeoPoint::Set(int index, double value) {
    if (index != Longitude && index != Latitude && index != Height) return false;
    MakeGeodetic();
    if (index == Longitude) lon = value;
    if (index == Latitude) lat = value;
    if (index == Height) h = value;
    cartesianValid = false;
    return true;
}

double GeoPoint::Get(int index) const {
    switch (index) {
    case Longitude: return Lon();
    case Latitude: return Lat();
    case Radius: return R();
    case Height: return H();
    case PrimeVerticalRadius: return N();
    default: return 0.0;
    }
}

double GeoPoint::Lon() const { MakeGeodetic(); return lon; }
double GeoPoint::Lat() const { MakeGeodetic(); return lat; }
double GeoPoint::H() const { MakeGeodetic(); return h; }
double GeoPoint::N() const {
    // N is a by-product of either conversion; a point set in geodetic form has it
    // once its Cartesian form has been made.
    MakeGeodetic();
    MakeCartesian();
    return n;
}
double GeoPoint::X() const { MakeCartesian(); return x; }
double GeoPoint::Y() const { MakeCartesian(); return y; }
double GeoPoint::Z() const { MakeCartesian(); return z; }
double GeoPoint::R() const { MakeCartesian(); return r; }

void GeoPoint::MakeCartesian() const {
    if (cartesianValid) return;
    n = PrimeVertical(lat);
    double cos_lat = std::cos(lat);
    x = (n + h) * cos_lat * std::cos(lon);
    y = (n + h) * cos_lat * std::sin(lon);
    z = ((1.0 - wgs84_e2) * n + h) * std::sin(lat);
    r = std::sqrt(x * x + y * y + z * z);
    cartesianValid = true;
}

void GeoPoint::MakeGeodetic() const {
    if (geodeticValid) return;
    geodeticValid = true;
    lon = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    double p = std::sqrt(x * x + y * y);
    double cur_n = wgs84_a;
    double cur_h = 0.0;
    double cur_lat = 0.0;
    for (int i = 0; i < max_height_iterations; ++i) {
        // The latitude step divides by N + h: a point at (or close to) the Earth's
        // centre has no meaningful geodetic form; keep the last values.
        if (!(cur_n + cur_h > 0.0)) break;
        cur_lat = std::atan2(z, p * (1.0 - wgs84_e2 * cur_n / (cur_n + cur_h)));
        cur_n = PrimeVertical(cur_lat);
        double cos_lat = std::cos(cur_lat);
        double sin_lat = std::sin(cur_lat);
        // Near the poles p / cos(phi) loses all precision (and is 0 / 0 on the
        // axis); the height along the normal is then taken from z instead.
        double next_h = std::fabs(cos_lat) > 1e-3 ? p / cos_lat - cur_n
                                                  : z / sin_lat - (1.0 - wgs84_e2) * cur_n;
        bool settled = std::fabs(next_h - cur_h) <= height_settled;
        cur_h = next_h;
        if (settled || !std::isfinite(cur_h)) break;
    }
    lat = cur_lat;
    n = cur_n;
    h = cur_h;
}
