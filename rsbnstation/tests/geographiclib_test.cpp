// The receiver's geodesy against GeographicLib's command-line tools, an
// independent implementation of the same ellipsoid:
//   CartConvert         geodetic <-> Earth-centred coordinates (WGS-84)
//   GeodSolve           geodesic azimuths, on WGS-84 and on a sphere
//
// What is comparable:
// - Earth-centred coordinates: same ellipsoid constants, so the same numbers up
//   to rounding when both sides get the same radians. Fed through the module's
//   own degree-to-radian factor (its pi is short by 9e-11) a point moves by up to
//   0.6 mm at 180 degrees: that is the tolerance for the beacon-file path.
// - Bearing: the receiver measures the direction of the plane through both
//   points and the Earth's centre, in the plane square to the geocentric radius.
//   That is exactly the initial azimuth of the great circle on a sphere through
//   the points' geocentric latitudes and longitudes, heights included: compared
//   at 3e-8 rad (the arccos of the method resolves north and south to 1.5e-8). Against the WGS-84 geodesic it differs by the angle between the
//   geocentric and the geodetic vertical (at most 0.19 degrees, at 45 degrees of
//   latitude), scaled by how far the line to the other point leaves the
//   horizontal: for ground points within the radio horizon (400 km) the
//   difference stays below 0.01 degrees; with the aircraft high above a near
//   beacon it grows towards the full vertical difference (0.2 degrees).
// The largest differences found are printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rsbnstation/geo_point.h"
#include "rsbnstation/rsbn_constants.h"
#include "rsbnstation/vector3.h"

namespace {

const double pi = std::acos(-1.0);
const double true_deg = pi / 180;

struct Place {
    double lat, lon, h;  // degrees, metres
};

// Worldwide: both hemispheres, the date line, the poles, mountains, a point
// below the ellipsoid and one at satellite height.
const Place places[] = {
    {55.7539, 37.6208, 190},  {-33.8688, 151.2093, 6},  {64.1265, -21.8174, 40},   {-54.8019, -68.3030, 20},
    {0, 0, 0},                {0, 180, 0},              {0.001, -179.999, 10},     {89.9999, 45, 100},
    {-90, 0, 2835},           {90, 0, 0},               {35.6762, 139.6503, 40},   {-1.2921, 36.8219, 1795},
    {19.4326, -99.1332, 2240}, {71.2906, -156.7887, 5}, {-77.8463, 166.6682, 20},  {27.9881, 86.9250, 8848},
    {45, 45, 400000},         {-45, -120, -400},        {-22.9068, -43.1729, 11},  {61.2181, -149.9003, 31},
};

// Runs a GeographicLib tool on lines of input; one vector of numbers per output line.
std::vector<std::vector<double>> RunTool(const std::string& tool, const std::string& args,
                                         const std::vector<std::string>& lines) {
    char name[] = "/tmp/rsbn_geographiclib_XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) return {};
    ::close(fd);
    {
        std::ofstream input(name);
        for (const auto& l : lines) input << l << "\n";
    }
    std::string command = "'" + tool + "' " + args + " --input-file '" + name + "'";
    std::vector<std::vector<double>> out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, p)) {
            std::istringstream fields(buffer);
            std::vector<double> row;
            for (double v; fields >> v;) row.push_back(v);
            out.push_back(row);
        }
        ::pclose(p);
    }
    std::remove(name);
    return out;
}

std::string Line(std::initializer_list<double> values) {
    std::ostringstream s;
    s.precision(17);
    for (double v : values) s << v << " ";
    return s.str();
}

// Smallest angle between two directions, radians.
double AngleApart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * pi);
    return d > pi ? 2 * pi - d : d;
}

class GeographicLib : public testing::Test {
protected:
    void SetUp() override {
        if (std::string(VK_CARTCONVERT).empty() || std::string(VK_GEODSOLVE).empty())
            GTEST_SKIP() << "GeographicLib tools (CartConvert, GeodSolve) were not found when the build was configured";
    }
};

TEST_F(GeographicLib, EarthCentredCoordinatesMatchCartConvert) {
    std::vector<std::string> lines;
    for (const Place& p : places) lines.push_back(Line({p.lat, p.lon, p.h}));
    auto xyz = RunTool(VK_CARTCONVERT, "-p 6", lines);
    ASSERT_EQ(xyz.size(), std::size(places));

    double worst_same_radians = 0, worst_module_radians = 0;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const Place& p = places[i];
        ASSERT_EQ(xyz[i].size(), 3u);
        GeoPoint same = GeoPoint::FromGeodetic(p.lon * true_deg, p.lat * true_deg, p.h);
        GeoPoint module = GeoPoint::FromGeodetic(p.lon * rsbn_deg_to_rad, p.lat * rsbn_deg_to_rad, p.h);
        for (int k = 0; k < 3; ++k) {
            double tool = xyz[i][k];
            double ours_same = k == 0 ? same.X() : k == 1 ? same.Y() : same.Z();
            double ours_module = k == 0 ? module.X() : k == 1 ? module.Y() : module.Z();
            worst_same_radians = std::max(worst_same_radians, std::fabs(ours_same - tool));
            worst_module_radians = std::max(worst_module_radians, std::fabs(ours_module - tool));
        }
    }
    std::printf("largest x/y/z difference to CartConvert: %.3g m (same radians), %.3g m (module's degree factor)\n",
                worst_same_radians, worst_module_radians);
    EXPECT_LT(worst_same_radians, 1e-5);  // CartConvert prints micrometres
    EXPECT_LT(worst_module_radians, 1e-3);
}

TEST_F(GeographicLib, GeodeticFromEarthCentredMatchesCartConvertReverse) {
    std::vector<std::string> lines;
    std::vector<GeoPoint> ours;
    for (const Place& p : places) {
        GeoPoint g = GeoPoint::FromGeodetic(p.lon * true_deg, p.lat * true_deg, p.h);
        lines.push_back(Line({g.X(), g.Y(), g.Z()}));
        ours.push_back(GeoPoint::FromCartesian(g.X(), g.Y(), g.Z()));
    }
    auto llh = RunTool(VK_CARTCONVERT, "-r -p 9", lines);
    ASSERT_EQ(llh.size(), std::size(places));
    double worst_angle = 0, worst_height = 0;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        ASSERT_EQ(llh[i].size(), 3u);
        double lat_apart = std::fabs(ours[i].Lat() - llh[i][0] * true_deg);
        // Longitude means nothing at the poles.
        double lon_apart = std::fabs(llh[i][0]) > 89.9999999 ? 0 : AngleApart(ours[i].Lon(), llh[i][1] * true_deg);
        worst_angle = std::max({worst_angle, lat_apart, lon_apart});
        worst_height = std::max(worst_height, std::fabs(ours[i].H() - llh[i][2]));
    }
    std::printf("largest difference to CartConvert -r: %.3g rad in latitude/longitude, %.3g m in height\n",
                worst_angle, worst_height);
    EXPECT_LT(worst_angle, 1e-10);
    EXPECT_LT(worst_height, 1e-3);  // the iteration stops at 0.1 mm per step
}

struct Pair {
    GeoPoint from, to;
    double geodesic_azimuth;  // WGS-84, at `from`, radians
};

// Beacons at the non-polar places; the other point a given distance away in
// eight directions along the WGS-84 geodesic, at a given height.
std::vector<Pair> MakePairs(double distance, double to_height) {
    std::vector<std::string> lines;
    std::vector<const Place*> from;
    std::vector<double> azimuths;
    for (const Place& p : places) {
        if (std::fabs(p.lat) > 85 || p.h > 10000) continue;
        for (double azimuth = 0; azimuth < 360; azimuth += 45) {
            lines.push_back(Line({p.lat, p.lon, azimuth, distance}));
            from.push_back(&p);
            azimuths.push_back(azimuth);
        }
    }
    auto direct = RunTool(VK_GEODSOLVE, "-p 9", lines);
    std::vector<Pair> pairs;
    if (direct.size() != lines.size()) return pairs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Place& p = *from[i];
        pairs.push_back({GeoPoint::FromGeodetic(p.lon * true_deg, p.lat * true_deg, 0),
                         GeoPoint::FromGeodetic(direct[i][1] * true_deg, direct[i][0] * true_deg, to_height),
                         azimuths[i] * true_deg});
    }
    return pairs;
}

TEST_F(GeographicLib, BearingIsTheGreatCircleAzimuthOfTheGeocentricDirections) {
    double worst = 0;
    for (double distance : {5000.0, 50000.0, 400000.0}) {
        for (double height : {0.0, 10000.0}) {
            auto pairs = MakePairs(distance, height);
            ASSERT_FALSE(pairs.empty());
            // Geocentric latitude and longitude of both points, on a sphere.
            std::vector<std::string> lines;
            for (const Pair& p : pairs) {
                auto geocentric = [](const GeoPoint& g) {
                    return std::pair{std::atan2(g.Z(), std::hypot(g.X(), g.Y())) / true_deg,
                                     std::atan2(g.Y(), g.X()) / true_deg};
                };
                auto [lat1, lon1] = geocentric(p.from);
                auto [lat2, lon2] = geocentric(p.to);
                lines.push_back(Line({lat1, lon1, lat2, lon2}));
            }
            auto inverse = RunTool(VK_GEODSOLVE, "-i -e 6378137 0 -p 12", lines);
            ASSERT_EQ(inverse.size(), pairs.size());
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                double ours = Bearing(pairs[i].from, pairs[i].to);
                worst = std::max(worst, AngleApart(ours, inverse[i][0] * true_deg));
            }
        }
    }
    std::printf("largest Bearing difference to GeodSolve on a sphere (geocentric coordinates): %.3g rad\n", worst);
    // The bearing comes from an arccos, which resolves angles near 0 and pi
    // (targets due north or south) only to sqrt(2 * 2^-52) = 1.5e-8 rad.
    EXPECT_LT(worst, 3e-8);
}

TEST_F(GeographicLib, BearingAgainstTheEllipsoidalGeodesic) {
    struct Band {
        double distance, height, tolerance_deg;
    };
    // Ground points: the geocentric plane and the geodesic part only by the
    // curvature terms. An aircraft 10 km up looks at its near beacon steeply,
    // and the tilt between the two verticals shows.
    const Band bands[] = {
        {5000, 0, 0.001}, {50000, 0, 0.002}, {400000, 0, 0.01},
        {15000, 10000, 0.2}, {50000, 10000, 0.05}, {350000, 10000, 0.01},
    };
    for (const Band& b : bands) {
        auto pairs = MakePairs(b.distance, b.height);
        ASSERT_FALSE(pairs.empty());
        double worst = 0;
        for (const Pair& p : pairs) worst = std::max(worst, AngleApart(Bearing(p.from, p.to), p.geodesic_azimuth));
        std::printf("largest Bearing difference to the WGS-84 geodesic at %.0f km, other point %.0f m up: %.4f deg\n",
                    b.distance / 1000, b.height, worst / true_deg);
        EXPECT_LT(worst / true_deg, b.tolerance_deg) << b.distance << " m, " << b.height << " m";
    }
}

}  // namespace
