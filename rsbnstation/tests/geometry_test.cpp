// GeoPoint, Vector3 and the bearing between two Earth points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "rsbnstation/geo_point.h"
#include "rsbnstation/rsbn_constants.h"
#include "rsbnstation/vector3.h"

namespace {

// Angles go through the module's own degree factor rather than a true pi/180, so each expectation
// meets the same rounding the module itself applies.
constexpr double deg = rsbn_deg_to_rad;
// The WGS-84 semi-minor axis, from the published ellipsoid.
constexpr double wgs84_b = 6356752.314245;

// One geodetic input (degrees and metres) and the Earth-centred position it must give; name labels
// the failure through SCOPED_TRACE.
struct CartesianCase {
    const char* name;
    double lon_deg, lat_deg, height;
    double x, y, z;
};

// Points whose Earth-centred position follows from the ellipsoid alone.
const CartesianCase cartesian_cases[] = {
    {"equator, prime meridian", 0, 0, 0, wgs84_a, 0, 0},
    {"equator, 90 E, 1000 m up", 90, 0, 1000, 0, wgs84_a + 1000, 0},
    {"equator, 180", 180, 0, 0, -wgs84_a, 0, 0},
    {"equator, 90 W", -90, 0, 0, 0, -wgs84_a, 0},
    {"north pole", 0, 90, 0, 0, 0, wgs84_b},
    {"south pole, 500 m up", 0, -90, 500, 0, 0, -wgs84_b - 500},
};

// Besides X, Y and Z, R (the distance from the Earth's centre) must equal the length of the
// expected vector: for the south pole 500 m up that is wgs84_b + 500.
TEST(GeoPoint, GeodeticToCartesianOnTheAxesOfTheEllipsoid) {
    for (const auto& c : cartesian_cases) {
        SCOPED_TRACE(c.name);
        // The module's pi is short by 9e-11: angles of 90 degrees and more land
        // up to a millimetre beside the axes.
        GeoPoint p = GeoPoint::FromGeodetic(c.lon_deg * deg, c.lat_deg * deg, c.height);
        EXPECT_NEAR(p.X(), c.x, 2e-3);
        EXPECT_NEAR(p.Y(), c.y, 2e-3);
        EXPECT_NEAR(p.Z(), c.z, 2e-3);
        EXPECT_NEAR(p.R(), std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), 2e-3);
    }
}

struct RoundTripCase {
    double lon_deg, lat_deg, height;
};

// The cases cover both hemispheres, the date line, exact and near poles, a height below the
// ellipsoid and one at satellite height.
const RoundTripCase round_trip_cases[] = {
    {37.62, 55.75, 190},     {-122.4, 37.6, 4},     {151.2, -33.9, 0},    {0, 0, 0},
    {179.9, 89.99, 10000},   {-179.9, -89.95, 250}, {45, 45, 400000},     {-70, -10, -120},
    {10, 89.9999, 3000},     {20, -90, 100},        {0, 90, 0},           {100, 30, 12000},
};

// Each point goes to Earth-centred form and back: latitude must return to 1e-9 rad (about 6 mm on
// the ground) and height to 1 mm.
TEST(GeoPoint, CartesianToGeodeticRecoversThePointIncludingThePoles) {
    for (const auto& c : round_trip_cases) {
        SCOPED_TRACE(testing::Message() << c.lon_deg << " " << c.lat_deg << " " << c.height);
        GeoPoint forward = GeoPoint::FromGeodetic(c.lon_deg * deg, c.lat_deg * deg, c.height);
        GeoPoint back = GeoPoint::FromCartesian(forward.X(), forward.Y(), forward.Z());
        EXPECT_NEAR(back.Lat(), c.lat_deg * deg, 1e-9);
        EXPECT_NEAR(back.H(), c.height, 1e-3);
        // Longitude is checked only off the exact poles, where it has no meaning; 89.9999 degrees
        // is still checked.
        if (std::fabs(c.lat_deg) < 90) {
            EXPECT_NEAR(back.Lon(), c.lon_deg * deg, 1e-9);
        }
        // N is the prime-vertical radius a / sqrt(1 - e2 sin^2 lat): wgs84_a on the equator,
        // growing towards the poles.
        EXPECT_NEAR(back.N(), wgs84_a / std::sqrt(1 - wgs84_e2 * std::pow(std::sin(c.lat_deg * deg), 2)), 1e-3);
    }
}

// Points on the polar axis, at the centre, just off it and far out must give no NaN or infinity.
TEST(GeoPoint, DegenerateCartesianPointsGiveFiniteValues) {
    const double points[][3] = {
        {0, 0, 0}, {0, 0, 6356852.314245}, {0, 0, -100}, {1e-9, 0, 0}, {1e12, 1e12, 1e12},
    };
    for (const auto& q : points) {
        GeoPoint p = GeoPoint::FromCartesian(q[0], q[1], q[2]);
        EXPECT_TRUE(std::isfinite(p.Lat()) && std::isfinite(p.Lon()) && std::isfinite(p.H()))
            << q[0] << " " << q[1] << " " << q[2];
    }
    // 100 m above the north pole.
    GeoPoint pole = GeoPoint::FromCartesian(0, 0, wgs84_b + 100);
    // Compared with the true half pi, not the module's, at 1e-12.
    EXPECT_NEAR(pole.Lat(), std::acos(-1.0) / 2, 1e-12);
    EXPECT_NEAR(pole.H(), 100, 1e-3);
}

// A GeoPoint holds a geodetic and a Cartesian form with a validity flag each; reading a form that
// is not valid computes it and marks it valid.
TEST(GeoPoint, OneFormIsRecomputedAfterTheOtherChanges) {
    GeoPoint p = GeoPoint::FromGeodetic(0, 0, 0);
    EXPECT_TRUE(p.GeodeticValid());
    EXPECT_FALSE(p.CartesianValid());
    // At latitude 0, longitude 0 and height 0, X is the semi-major axis exactly.
    EXPECT_DOUBLE_EQ(p.X(), wgs84_a);
    EXPECT_TRUE(p.CartesianValid());

    // Set returns true for a settable geodetic component and leaves the Cartesian form to be
    // recomputed.
    EXPECT_TRUE(p.Set(GeoPoint::Height, 1000));
    EXPECT_FALSE(p.CartesianValid());
    EXPECT_DOUBLE_EQ(p.X(), wgs84_a + 1000);
    EXPECT_TRUE(p.Set(GeoPoint::Longitude, 90 * deg));
    EXPECT_NEAR(p.Y(), wgs84_a + 1000, 1e-6);
    // The module's 90 degrees falls short of a quarter turn by about 4.5e-11 rad, which leaves X
    // near 0.3 mm rather than 0: hence the 1 mm tolerance.
    EXPECT_NEAR(p.X(), 0, 1e-3);

    // SetCartesian in turn makes the geodetic form stale.
    p.SetCartesian(0, 0, wgs84_b);
    EXPECT_FALSE(p.GeodeticValid());
    // Setting a geodetic component of a point given in Cartesian form keeps the
    // components it does not set.
    EXPECT_TRUE(p.Set(GeoPoint::Height, 50));
    // The latitude comes back from the Cartesian form before the height is replaced, so it stays
    // at the pole and Z rises by exactly the new height.
    EXPECT_NEAR(p.Lat(), std::acos(-1.0) / 2, 1e-12);
    EXPECT_NEAR(p.Z(), wgs84_b + 50, 1e-6);

    // Radius and prime-vertical radius are derived from the other components, so Set refuses them
    // and returns false.
    EXPECT_FALSE(p.Set(GeoPoint::Radius, 1));
    EXPECT_FALSE(p.Set(GeoPoint::PrimeVerticalRadius, 1));
}

// Index order: 0 longitude, 1 latitude, 2 radius, 3 height, 4 prime-vertical radius; any other
// index reads 0.
TEST(GeoPoint, ComponentsByIndex) {
    GeoPoint p = GeoPoint::FromGeodetic(0.5, 0.7, 300);
    EXPECT_EQ(p.Get(0), 0.5);
    EXPECT_EQ(p.Get(1), 0.7);
    EXPECT_EQ(p.Get(2), p.R());
    EXPECT_EQ(p.Get(3), 300);
    EXPECT_NEAR(p.Get(4), wgs84_a / std::sqrt(1 - wgs84_e2 * std::sin(0.7) * std::sin(0.7)), 1e-6);
    EXPECT_EQ(p.Get(5), 0);
    EXPECT_EQ(p.Get(-1), 0);
}

struct PolarCase {
    const char* name;
    double x, y, z;
    double azimuth, elevation, length;
};

// Azimuth turns from +x towards +y and elevation rises towards +z; negative angles are lifted by
// the module's full turn into [0, 2 pi), and the zero vector reads all zeros.
const PolarCase polar_cases[] = {
    {"+x", 2, 0, 0, 0, 0, 2},
    {"+y", 0, 3, 0, std::acos(-1.0) / 2, 0, 3},
    {"-x", -1, 0, 0, std::acos(-1.0), 0, 1},
    {"-y: azimuth turned positive", 0, -1, 0, -std::acos(-1.0) / 2 + rsbn_two_pi, 0, 1},
    {"up", 0, 0, 5, 0, std::acos(-1.0) / 2, 5},
    {"down: elevation turned positive", 0, 0, -1, 0, -std::acos(-1.0) / 2 + rsbn_two_pi, 1},
    {"zero", 0, 0, 0, 0, 0, 0},
    {"diagonal", 1, 1, std::sqrt(2.0), std::acos(-1.0) / 4, std::acos(-1.0) / 4, 2},
};

TEST(Vector3, CartesianToPolarAndBack) {
    for (const auto& c : polar_cases) {
        SCOPED_TRACE(c.name);
        Vector3 v = Vector3::Cartesian(c.x, c.y, c.z);
        EXPECT_NEAR(v.Get(Vector3::Azimuth), c.azimuth, 1e-12);
        EXPECT_NEAR(v.Get(Vector3::Elevation), c.elevation, 1e-12);
        EXPECT_NEAR(v.Get(Vector3::Length), c.length, 1e-12);
        // Rebuilding from the polar form must land back on the Cartesian input.
        Vector3 back = Vector3::Polar(v.Az(), v.El(), v.Len());
        // Angles turned by the module's 2 pi are off the true turn by 2e-10 rad.
        EXPECT_NEAR(back.X(), c.x, 1e-9);
        EXPECT_NEAR(back.Y(), c.y, 1e-9);
        EXPECT_NEAR(back.Z(), c.z, 1e-9);
    }
    // Index 3 lies past the three components and reads 0.
    EXPECT_EQ(Vector3::Cartesian(1, 2, 3).Get(3), 0);
}

TEST(Vector3, CrossDotAndDifference) {
    Vector3 x = Vector3::Cartesian(1, 0, 0), y = Vector3::Cartesian(0, 1, 0);
    Vector3 z = Cross(x, y);
    EXPECT_EQ(z.X(), 0);
    EXPECT_EQ(z.Y(), 0);
    EXPECT_EQ(z.Z(), 1);
    Vector3 a = Vector3::Cartesian(1, 2, 3), b = Vector3::Cartesian(-4, 5, 0.5);
    Vector3 c = Cross(a, b);
    // A cross product is perpendicular to both operands, so both dot products vanish.
    EXPECT_DOUBLE_EQ(Dot(c, a), 0);
    EXPECT_DOUBLE_EQ(Dot(c, b), 0);
    EXPECT_DOUBLE_EQ(Dot(a, b), -4 + 10 + 1.5);
    Vector3 d = Difference(a, b);
    EXPECT_EQ(d.X(), 5);
    EXPECT_EQ(d.Y(), -3);
    EXPECT_EQ(d.Z(), 2.5);
    // Polar operands take part through their Cartesian form.
    Vector3 p = Vector3::Polar(rsbn_half_pi, 0, 2);
    EXPECT_NEAR(Dot(p, y), 2, 1e-9);

    // GeoPoints enter Difference through their Cartesian form: at latitude 0, longitude 0, the 100
    // m of height lie along +x.
    GeoPoint g1 = GeoPoint::FromGeodetic(0, 0, 100), g2 = GeoPoint::FromGeodetic(0, 0, 0);
    Vector3 up = Difference(g1, g2);
    EXPECT_NEAR(up.Len(), 100, 1e-9);
    EXPECT_NEAR(up.X(), 100, 1e-9);
}

struct BearingCase {
    const char* name;
    double from_lon, from_lat, to_lon, to_lat;  // degrees
    double expected;                            // radians
};

const BearingCase bearing_cases[] = {
    {"equator due east", 0, 0, 1, 0, std::acos(-1.0) / 2},
    {"equator due north", 0, 0, 0, 1, 0},
    {"equator due west", 0, 0, -1, 0, 3 * std::acos(-1.0) / 2},
    {"equator due south", 0, 0, 0, -1, std::acos(-1.0)},
    {"mid-latitude due north", 37, 55, 37, 56, 0},
    {"mid-latitude due south", -120, 40, -120, 39, std::acos(-1.0)},
    {"southern hemisphere due north", 151, -34, 151, -33, 0},
    {"across the date line, due east", 179.5, 0, -179.5, 0, std::acos(-1.0) / 2},
    {"across the date line, due west", -179.5, 0, 179.5, 0, 3 * std::acos(-1.0) / 2},
    {"same point", 10, 10, 10, 10, 0},
};

// Bearing turns clockwise from north: east pi/2, south pi, west 3 pi/2, and a point to itself
// gives 0.
TEST(Bearing, CardinalDirections) {
    for (const auto& c : bearing_cases) {
        SCOPED_TRACE(c.name);
        GeoPoint from = GeoPoint::FromGeodetic(c.from_lon * deg, c.from_lat * deg, 0);
        GeoPoint to = GeoPoint::FromGeodetic(c.to_lon * deg, c.to_lat * deg, 0);
        double b = Bearing(from, to);
        EXPECT_TRUE(b >= 0 && b <= rsbn_two_pi) << b;
        // North may come out as 0 or as a full turn (the module's 2 pi), as
        // rounding puts the target a hair east or west of the meridian.
        double apart = std::fabs(b - c.expected);
        // Distance to the expected value or to that value plus a full turn, whichever is smaller;
        // for north, 0 and 2 pi both pass.
        EXPECT_LT(std::min(apart, std::fabs(apart - rsbn_two_pi)), 1e-7);
    }
}

// Going there and coming back point in opposite directions; the 0.4 degree tolerance leaves room
// for the azimuth changing along a line under a degree long, which leaves the equator northwards.
TEST(Bearing, ReverseDirectionDiffersByHalfATurnOnTheEquator) {
    for (double lon : {-170.0, -45.0, 0.0, 12.5, 99.0}) {
        GeoPoint a = GeoPoint::FromGeodetic(lon * deg, 0, 0);
        GeoPoint b = GeoPoint::FromGeodetic((lon + 0.7) * deg, 0.4 * deg, 0);
        double there = Bearing(a, b), back = Bearing(b, a);
        EXPECT_NEAR(std::fabs(there - back), std::acos(-1.0), 0.4 * deg) << lon;
    }
}

}  // namespace
