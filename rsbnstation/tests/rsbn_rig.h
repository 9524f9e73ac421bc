// The RSBN edge cases, written once against a small rig interface and run
// both on the module's code in-process (logic_test) and on the built module in
// the host's test bed (testbed_test).
//
// A rig holds one "rsbn-logic" gauge connected to its window, a beacon file
// beside the module, an aircraft (position tokens in host units) and the named
// variables of the RSBN panel. Update() is one panel update, 1/18 s of
// simulation time.
#pragma once

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"

namespace rsbn_rig {

namespace T = sim_tokens;

constexpr double pi = 3.14159265358979323846;
constexpr double deg = pi / 180;
constexpr double earth_radius = 6371000.0;  // for placing the aircraft only

// A point `distance` metres along the ground from (lat, lon) in direction
// `bearing_deg`, on a sphere: close enough to where the receiver will find it
// for the tests' tolerances.
struct LatLon {
    double lat, lon;
};
inline LatLon Destination(double lat_deg, double lon_deg, double bearing_deg, double distance) {
    double d = distance / earth_radius, b = bearing_deg * deg, p1 = lat_deg * deg, l1 = lon_deg * deg;
    double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    double l2 = l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    return {p2 / deg, l2 / deg};
}

// True direction (degrees, -180..180) in which (lat2, lon2) lies from (lat1,
// lon1): the azimuth of the WGS-84 geodesic, by GeographicLib.
inline double GeodesicAzimuth(double lat1, double lon1, double lat2, double lon2) {
    double s12 = 0, azi1 = 0, azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
    return azi1;
}

// Angle a - b brought into -180..180 degrees.
inline double DegreesApart(double a_rad, double b_rad) {
    double d = std::fmod((a_rad - b_rad) / deg, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

class Rig {
public:
    virtual ~Rig() = default;
    // Writes the beacon file and connects the gauge (which reads the file).
    virtual void Start(const std::string& beacon_file) = 0;
    virtual void SetNamed(const std::string& name, double value) = 0;
    virtual double Named(const std::string& name) = 0;
    virtual void SetToken(uint32_t id, double value) = 0;
    virtual void Frames(int count) = 0;
    void Update(int count = 1) { Frames(count); }
    // Sets the simulation time (SIM_TIME) when the rig can.
    virtual bool SetTime(double seconds) = 0;

    void Aircraft(double lat_deg, double lon_deg, double alt_m) {
        SetToken(T::LONGITUDE, lon_deg * T::LONGITUDE_UNITS_PER_DEGREE);
        SetToken(T::LATITUDE, lat_deg * T::LATITUDE_METRES_PER_DEGREE);
        SetToken(T::ALTITUDE, alt_m);
    }
    void AircraftFrom(double lat_deg, double lon_deg, double bearing_deg, double distance, double alt_m) {
        LatLon p = Destination(lat_deg, lon_deg, bearing_deg, distance);
        Aircraft(p.lat, p.lon, alt_m);
    }
    void PowerOn(int channel) {
        SetNamed("PO4500", 1);
        SetNamed("RSBN power", 1);
        SetNamed("RSBN_Channel10", channel / 10);
        SetNamed("RSBN_Channel1", channel % 10);
    }
    double Range() { return Named("RSBN_Slant_range"); }
    double Radial() { return Named("RSBN_Radial"); }
    double Bearing() { return Named("RSBN_Bearing"); }
    double Cdi() { return Named("RSBN_CDI"); }
    bool Lost() { return Named("RSBN_Distance_Is_lost") == 1 && Named("RSBN_Azimuth_Is_lost") == 1; }
    bool Received() { return Named("RSBN_Distance_Is_lost") == 0 && Named("RSBN_Azimuth_Is_lost") == 0; }
    // Runs until range and radial have settled on the receiver's raw values.
    void Settle() { Update(3 * 18 + 400); }
};

// Beacons of the cases: channel 5 has two, 30 km apart east-west; channel 9 one.
inline const char* const beacon_file =
    "; beacons of the RSBN tests\n"
    "[rsbn]\n"
    "W=5,50*0,30*0,0,WEST\n"
    "E=5,50*0,30*2520,0,EAST\n"
    "N=9,50*0,30*0,150,NINE\n"
    "[notes]\n"
    "F=9,-10*0,-20*0,0,FAR\n";
constexpr double beacon_lat = 50, beacon_lon = 30;  // WEST and NINE
constexpr double east_lon = 30.42;                  // EAST: 30 deg 25.20 min
constexpr double nine_height = 150;                 // NINE stands 150 m high

template <typename R>
class RsbnEdgeCases : public testing::Test {
protected:
    void SetUp() override { the_rig.Start(beacon_file); }
    R the_rig;
};

TYPED_TEST_SUITE_P(RsbnEdgeCases);

// From 0 the range climbs by 555.56 m per update while 20 % of what remains is
// more than that, then by 20 % of what remains; it never shows more than 500 km.
TYPED_TEST_P(RsbnEdgeCases, SlantRangeClimb) {
    struct Case {
        double distance, altitude;
    };
    const Case cases[] = {{50000, 3000}, {2000, 2000}, {300000, 10000}, {520000, 25000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m away, " << c.altitude << " m up");
        this->the_rig.Start(beacon_file);
        this->the_rig.PowerOn(9);
        this->the_rig.AircraftFrom(beacon_lat, beacon_lon, 70, c.distance, c.altitude);
        std::vector<double> shown{0.0};
        for (int i = 0; i < 1000; ++i) {
            this->the_rig.Update();
            shown.push_back(this->the_rig.Range());
        }
        ASSERT_TRUE(this->the_rig.Received());
        double raw = shown.back() < 500000 ? shown.back() : 0;
        if (raw == 0) {  // beyond the limit the raw range is not shown: take it from the climb
            for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], 500000.0);
            EXPECT_EQ(shown.back(), 500000.0);
            continue;
        }
        EXPECT_NEAR(raw, std::hypot(c.distance, c.altitude - nine_height), 0.03 * c.distance + 50);
        int full_steps = 0;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            double remaining = raw - shown[i - 1];
            double step = shown[i] - shown[i - 1];
            if (0.2 * remaining > 5000.0 / 9) {
                EXPECT_NEAR(step, 5000.0 / 9, 1e-6) << "update " << i;
                ++full_steps;
            } else {
                EXPECT_NEAR(step, 0.2 * remaining, 1e-6) << "update " << i;
            }
        }
        EXPECT_EQ(full_steps, std::max(0, static_cast<int>(std::ceil((raw - 5000.0 * 5 / 9) / (5000.0 / 9)))));
    }
}

// The radial is measured again only when more than 2 s of simulation time have
// passed; in between the shown radial settles on the stored one. The aircraft
// circles the beacon at 2 degrees per second; a new measurement shows as the
// shown radial's step growing again after it had been shrinking.
TYPED_TEST_P(RsbnEdgeCases, RadialIsMeasuredEveryTwoSeconds) {
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    std::vector<double> shown;
    std::vector<int> measured;  // updates at which a new radial was measured
    auto direction = [](int frame) { return 10 + frame * 2.0 / 18; };
    for (int frame = 0; frame < 18 * 12; ++frame) {
        rig.AircraftFrom(beacon_lat, beacon_lon, direction(frame), 40000, 3000);
        rig.Update();
        shown.push_back(rig.Radial());
        std::size_t n = shown.size();
        if (n < 3) continue;
        double step = std::fabs(shown[n - 1] - shown[n - 2]), before = std::fabs(shown[n - 2] - shown[n - 3]);
        if (step > 1.5 * before + 1e-12) measured.push_back(frame);
    }
    ASSERT_GE(measured.size(), 4u);
    // Time 0 counts as the last measurement; then a new one on the first update
    // more than 2 s on: 37 updates (36 are exactly 2 s, which the clock's
    // rounding may put on either side).
    EXPECT_GE(measured[0], 35);
    EXPECT_LE(measured[0], 37);
    for (std::size_t i = 1; i < measured.size(); ++i) {
        EXPECT_GE(measured[i] - measured[i - 1], 36) << i;
        EXPECT_LE(measured[i] - measured[i - 1], 37) << i;
    }
    // Just before each new measurement the shown radial has settled where the
    // aircraft was at the previous one, not where it is now (4 degrees on).
    for (std::size_t i = 1; i < measured.size(); ++i) {
        int at = measured[i - 1];
        EXPECT_NEAR(DegreesApart(shown[measured[i] - 1], direction(at) * deg), 0, 0.3) << "measured at update " << at;
    }
}

// The later beacon of a channel in file order wins when both are within the
// radio horizon; otherwise the one that is.
TYPED_TEST_P(RsbnEdgeCases, TwoBeaconsOnOneChannel) {
    struct Case {
        const char* name;
        double lat, lon, altitude;
        double expected_lon;  // the beacon the range is measured to
    };
    const Case cases[] = {
        {"between, both received: the later one", 50.05, 30.1, 3000, east_lon},
        {"nearer the first, both received: still the later one", 50.0, 29.95, 3000, east_lon},
        {"only the first within the horizon (35.7 km at 100 m)", 50.0, 29.72, 100, beacon_lon},
        {"only the later within the horizon", 50.0, 30.70, 100, east_lon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->the_rig.Start(beacon_file);
        this->the_rig.PowerOn(5);
        this->the_rig.Aircraft(c.lat, c.lon, c.altitude);
        this->the_rig.Settle();
        ASSERT_TRUE(this->the_rig.Received());
        double dlat = (c.lat - beacon_lat) * deg * earth_radius;
        double dlon = (c.lon - c.expected_lon) * deg * earth_radius * std::cos(beacon_lat * deg);
        double ground = std::hypot(dlat, dlon);
        EXPECT_NEAR(this->the_rig.Range(), std::hypot(ground, c.altitude), 0.01 * ground + 50);
    }
}

// Reception: the radio horizon of 3570 * sqrt(altitude) and the cone of silence
// above the beacon (more than cos 0.707 from the beacon's vertical).
TYPED_TEST_P(RsbnEdgeCases, HorizonAndCone) {
    struct Case {
        const char* name;
        double distance, altitude;  // aircraft altitude; the beacon stands 150 m high
        bool received;
    };
    const Case cases[] = {
        {"350 km at 10000 m: inside the 357 km horizon", 350000, 10000, true},
        {"358 km at 10000 m: slant range beyond 357 km", 358000, 10000, false},
        {"on the ground", 5000, 0, false},
        {"below sea level", 5000, -50, false},
        {"straight above", 0, 10000, false},
        {"steeply above (27 degrees off the vertical)", 5000, 10000, false},
        {"just outside the cone (50 degrees off)", 12000, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->the_rig.Start(beacon_file);
        this->the_rig.PowerOn(9);
        this->the_rig.AircraftFrom(beacon_lat, beacon_lon, 200, c.distance, c.altitude);
        this->the_rig.Update(40);
        EXPECT_EQ(this->the_rig.Received(), c.received);
        EXPECT_EQ(this->the_rig.Lost(), !c.received);
        if (!c.received) {
            EXPECT_EQ(this->the_rig.Bearing(), 0);
            EXPECT_EQ(this->the_rig.Range(), 0);
            EXPECT_EQ(this->the_rig.Cdi(), 0);
        }
    }
}

// The shown radial follows a new measurement the short way, across north when
// that is shorter, by at most 1.39 degrees per update, and stays within 0..2 pi.
TYPED_TEST_P(RsbnEdgeCases, RadialTurnsTheShortWay) {
    struct Case {
        double from_deg, to_deg;
        double direction;  // +1 clockwise (increasing), -1 counter-clockwise
    };
    const Case cases[] = {{350, 10, +1}, {10, 350, -1}, {100, 200, +1}, {200, 100, -1}, {300, 170, -1}, {170, 300, +1}};
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    const double step_limit = 1.3888888888888888 * deg;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_deg << " to " << c.to_deg);
        rig.AircraftFrom(beacon_lat, beacon_lon, c.from_deg, 40000, 3000);
        rig.Settle();
        ASSERT_NEAR(DegreesApart(rig.Radial(), c.from_deg * deg), 0, 0.3);
        rig.AircraftFrom(beacon_lat, beacon_lon, c.to_deg, 40000, 3000);
        double travelled = 0, previous = rig.Radial();
        for (int i = 0; i < 3 * 18 + 200; ++i) {
            rig.Update();
            double now = rig.Radial();
            ASSERT_GE(now, 0);
            ASSERT_LE(now, 6.283185307);
            double step = DegreesApart(now, previous) * deg;
            EXPECT_LE(std::fabs(step), step_limit + 1e-9);
            EXPECT_GE(step * c.direction, -1e-12);  // never backwards
            travelled += step;
            previous = now;
        }
        EXPECT_NEAR(DegreesApart(rig.Radial(), c.to_deg * deg), 0, 0.3);
        EXPECT_NEAR(travelled / deg, DegreesApart(c.to_deg * deg, c.from_deg * deg), 0.6);
    }
}

// Losing the beacon: the bearing drops to 0 at once, the range runs down by
// 555.56 m per update, the radial by at most 1.39 degrees per update.
TYPED_TEST_P(RsbnEdgeCases, LosingTheBeaconRunsTheOutputsDown) {
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    rig.AircraftFrom(beacon_lat, beacon_lon, 90, 60000, 3000);
    rig.Settle();
    ASSERT_TRUE(rig.Received());
    double range = rig.Range(), radial = rig.Radial();
    ASSERT_GT(range, 55000);
    rig.SetNamed("RSBN_Channel1", 8);  // channel 8 has no beacon
    rig.Update();
    EXPECT_TRUE(rig.Lost());
    EXPECT_EQ(rig.Bearing(), 0);
    EXPECT_NEAR(range - rig.Range(), 5000.0 / 9, 1e-6);
    EXPECT_NEAR(radial - rig.Radial(), 1.3888888888888888 * 3.1415926535 / 180, 1e-9);
    rig.Update(200);
    EXPECT_NEAR(rig.Range(), 0, 1e-3);
    EXPECT_NEAR(rig.Radial(), 0, 1e-9);
    struct Channel {
        double tens, units;
    };
    for (Channel c : {Channel{0, 0}, Channel{4, 1}, Channel{-1, 9}, Channel{1e12, 0}, Channel{NAN, NAN}}) {
        rig.SetNamed("RSBN_Channel10", c.tens);
        rig.SetNamed("RSBN_Channel1", c.units);
        rig.Update();
        EXPECT_TRUE(rig.Lost()) << c.tens << " " << c.units;
    }
}

// Power: the converter must run (PO4500 > 0) and the set be on (RSBN power,
// truncated, not 0). Without power nothing is lost or deviated, and the last
// range, radial and bearing stay.
TYPED_TEST_P(RsbnEdgeCases, PowerAndSwitch) {
    struct Case {
        double po4500, power;
        bool on;
    };
    const Case cases[] = {{1, 1, true},     {0, 1, false},   {-1, 1, false}, {1, 0, false},
                          {0.5, 0.9, false}, {0.5, 1.5, true}, {1, -1, true},  {NAN, 1, false}};
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    rig.SetNamed("RSBN_Mode", 3);
    rig.SetNamed("RSBN_Orbit", 10000);
    rig.AircraftFrom(beacon_lat, beacon_lon, 45, 30000, 2000);
    rig.Settle();
    double range = rig.Range(), radial = rig.Radial(), bearing = rig.Bearing();
    ASSERT_NE(rig.Cdi(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PO4500 " << c.po4500 << ", RSBN power " << c.power);
        rig.SetNamed("PO4500", c.po4500);
        rig.SetNamed("RSBN power", c.power);
        rig.Update();
        EXPECT_EQ(rig.Received(), true);  // off: "not lost"
        EXPECT_EQ(rig.Cdi() != 0, c.on);
        EXPECT_NEAR(rig.Range(), range, 1e-6);
        EXPECT_NEAR(rig.Radial(), radial, 1e-9);
        EXPECT_NEAR(rig.Bearing(), bearing, 1e-9);
    }
    // A set that has lost its beacon and is then switched off reports nothing lost.
    rig.SetNamed("PO4500", 1);
    rig.SetNamed("RSBN power", 1);
    rig.SetNamed("RSBN_Channel1", 8);
    rig.Update();
    ASSERT_TRUE(rig.Lost());
    rig.SetNamed("RSBN power", 0);
    rig.Update();
    EXPECT_TRUE(rig.Received());
}

// Approach and overhead flags compare set and measured radial without wrapping
// the difference: 359 degrees set against a radial of 1 degree is no approach.
TYPED_TEST_P(RsbnEdgeCases, ApproachAndOverFlags) {
    struct Case {
        const char* name;
        double radial_deg;     // where the aircraft is, seen from the beacon
        double set_offset_deg; // set azimuth = measured radial + offset (or absolute below)
        double orbit_offset;   // set orbit = measured range + offset
        bool absolute_set;
        double set_deg;
        bool approach, over;
    };
    const Case cases[] = {
        {"on the set radial and orbit", 120, 0, 0, false, 0, true, true},
        {"1 degree and 1000 m off", 120, 1.0, -1000, false, 0, true, true},
        {"1.2 degrees off", 120, 1.2, 0, false, 0, true, false},
        {"1200 m off", 120, 0, 1200, false, 0, true, false},
        {"10 degrees and 14000 m off", 120, -10, 14000, false, 0, true, false},
        {"10.2 degrees off", 120, 10.2, 0, false, 0, false, false},
        {"14200 m off", 120, 0, -14200, false, 0, false, false},
        {"359 set, radial about 2: not wrapped", 2, 0, 0, true, 359, false, false},
        {"5 set, radial about 2", 2, 0, 0, true, 5, true, false},
    };
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.AircraftFrom(beacon_lat, beacon_lon, c.radial_deg, 40000, 3000);
        rig.SetNamed("RSBN_Azimuth", 0);
        rig.SetNamed("RSBN_Orbit", 0);
        rig.Settle();
        double radial = rig.Radial(), range = rig.Range();
        ASSERT_NEAR(DegreesApart(radial, c.radial_deg * deg), 0, 0.5);
        rig.SetNamed("RSBN_Azimuth", c.absolute_set ? c.set_deg * deg : radial + c.set_offset_deg * deg);
        rig.SetNamed("RSBN_Orbit", range + c.orbit_offset);
        rig.Update();
        EXPECT_EQ(rig.Named("RSBN_Approach"), c.approach ? 1 : 0);
        EXPECT_EQ(rig.Named("RSBN_Over"), c.over ? 1 : 0);
    }
}

// The deviation of each mode, seen on "RSBN_CDI" (metres x 0.018).
TYPED_TEST_P(RsbnEdgeCases, DeviationModes) {
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    rig.AircraftFrom(beacon_lat, beacon_lon, 60, 40000, 3000);
    rig.Settle();
    const double radial = rig.Radial(), range = rig.Range();
    const double cdi = 0.018;
    struct Case {
        const char* name;
        double mode;
        double azimuth_set, orbit_set, course_set, target_angle, target_dist;
        double deviation;  // metres
    };
    const double off = 5 * deg;
    const Case cases[] = {
        {"mode 1: left of the set radial", 1, radial + off, 0, 0, 0, 0, -std::sin(off) * range},
        {"mode 2: the other sense", 2, radial + off, 0, 0, 0, 0, std::sin(off) * range},
        {"mode 3: inside the set orbit", 3, 0, range + 1000, 0, 0, 0, 1000},
        {"mode 4: the other sense", 4, 0, range + 1000, 0, 0, 0, -1000},
        {"mode 5: flying to the beacon along the radial", 5, 0, 0, radial + pi, 0, 0, 0},
        {"mode 5: course across the line to the beacon", 5, 0, 0, radial + pi / 2, 0, 0, range},
        {"mode 5: target point where the aircraft is", 5, 0, 0, 1.0, radial, range, 0},
        {"mode 5: target 10 km further out on the radial, course along it", 5, 0, 0, radial, radial, range + 10000, 0},
        {"mode 0", 0, radial + off, range + 1000, 1, 1, 1, 0},
        {"mode 7", 7, radial + off, range + 1000, 1, 1, 1, 0},
        {"mode 5.9 truncates to 5", 5.9, 0, 0, radial + pi / 2, 0, 0, range},
        {"mode -1", -1, radial + off, range + 1000, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.SetNamed("RSBN_Mode", c.mode);
        rig.SetNamed("RSBN_Azimuth", c.azimuth_set);
        rig.SetNamed("RSBN_Orbit", c.orbit_set);
        rig.SetNamed("RSBN_Course_set", c.course_set);
        rig.SetNamed("RSBN_Target_angle", c.target_angle);
        rig.SetNamed("RSBN_Target_dist", c.target_dist);
        rig.Update();
        EXPECT_NEAR(rig.Cdi(), c.deviation * cdi, 1e-4 * range * cdi);
        EXPECT_NEAR(rig.Range(), range, 1e-6);  // published whatever the mode
        EXPECT_NEAR(rig.Radial(), radial, 1e-9);
    }
}

// The bearing to the beacon is magnetic: the true bearing, from the geometry
// of aircraft and beacon, less the east variation, which the host gives as
// heading minus magnetic heading. Whichever way the nose points, the bearing
// stays the same; it is kept within one turn.
TYPED_TEST_P(RsbnEdgeCases, MagneticBearing) {
    struct Case {
        double aircraft_radial_deg;  // seen from the beacon; the bearing back is about 180 more
        double variation_deg;        // east positive
    };
    const Case cases[] = {{178, 0}, {178, 10}, {178, -10}, {90, 10}, {5, -10}, {300, 180}, {300, -179}};
    const double headings[] = {0, 90, 180, 271.5};
    auto& rig = this->the_rig;
    rig.PowerOn(9);
    for (const Case& c : cases) {
        LatLon p = Destination(beacon_lat, beacon_lon, c.aircraft_radial_deg, 30000);
        rig.Aircraft(p.lat, p.lon, 2000);
        const double true_bearing = GeodesicAzimuth(p.lat, p.lon, beacon_lat, beacon_lon);
        for (double heading : headings) {
            SCOPED_TRACE(testing::Message() << "radial " << c.aircraft_radial_deg << ", variation " << c.variation_deg
                                            << ", heading " << heading);
            double magnetic_heading = std::fmod(heading - c.variation_deg + 720, 360);
            rig.SetToken(T::HEADING, heading);
            rig.SetToken(T::MAGNETIC_HEADING, magnetic_heading);
            rig.Update();
            double bearing = rig.Bearing();
            EXPECT_GE(bearing, 0);
            EXPECT_LE(bearing, 6.283185307);
            // (the receiver's plane through the Earth's centre leaves the
            // geodesic by about 0.01 degrees here)
            EXPECT_NEAR(DegreesApart(bearing, (true_bearing - c.variation_deg) * deg), 0, 0.03);
        }
    }
}

// A clock that runs backwards (a new flight) does not hold the radial until the
// old flight's time has come round again: the radial is measured at once.
TYPED_TEST_P(RsbnEdgeCases, RadialAfterTheClockRunsBackwards) {
    auto& rig = this->the_rig;
    if (!rig.SetTime(100)) GTEST_SKIP() << "this rig runs the host's own clock";
    rig.PowerOn(9);
    rig.AircraftFrom(beacon_lat, beacon_lon, 30, 40000, 3000);
    rig.Settle();
    ASSERT_NEAR(DegreesApart(rig.Radial(), 30 * deg), 0, 0.5);
    rig.SetTime(5);
    rig.AircraftFrom(beacon_lat, beacon_lon, 250, 40000, 3000);
    rig.Update(200);  // 11 s, far from the 100 s of before
    EXPECT_NEAR(DegreesApart(rig.Radial(), 250 * deg), 0, 0.5);
}

REGISTER_TYPED_TEST_SUITE_P(RsbnEdgeCases, SlantRangeClimb, RadialIsMeasuredEveryTwoSeconds, RadialTurnsTheShortWay,
                            TwoBeaconsOnOneChannel,
                            HorizonAndCone, LosingTheBeaconRunsTheOutputsDown, PowerAndSwitch, ApproachAndOverFlags,
                            DeviationModes, MagneticBearing, RadialAfterTheClockRunsBackwards);

}  // namespace rsbn_rig
