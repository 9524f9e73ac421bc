// Navaid files and what the receivers make of the stations: the reader against
// good, bad and compressed input; radials, DME and deviations at geometry worked
// out independently with GeodSolve.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "host/world/tests/sample_nav_dat.h"
#include "host/world/nav_dat.h"
#include "host/world/stations.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

using vkhost::Navaid;
namespace T = sim_tokens;

// Formats three numbers as one input line for CartConvert. Latitude and longitude get 12 decimals,
// so the positions the tests compute survive the round trip. The third value, a height or a
// distance in metres, gets 6.
std::string three(double a, double b, double c) {
    char text[128];
    std::snprintf(text, sizeof text, "%.12f %.12f %.6f", a, b, c);
    return text;
}

// The point at `distance` m and true azimuth `azimuth` from a station, by GeodSolve.
std::pair<double, double> from(double latitude, double longitude, double azimuth, double distance) {
    // std::to_string prints 6 decimals, so GeodSolve receives each value to 1e-6. That keeps
    // offsets such as 90 + 1.25 exact.
    auto r = geod_solve("", std::to_string(latitude) + " " + std::to_string(longitude) + " " +
                                std::to_string(azimuth) + " " + std::to_string(distance));
    // The fixture returns no numbers when the tool cannot be run. The message names where the tool
    // comes from, and (0, 0) lets the test continue to further failures instead of indexing an
    // empty vector.
    EXPECT_EQ(r.size(), 3u) << "GeodSolve from geographiclib-tools";
    return r.size() == 3 ? std::pair{r[0], r[1]} : std::pair{0.0, 0.0};
}

// The sample holds six station rows between the header and "99". The glide slope's 300270.000 must
// come out as a 3.0 degree angle and a 270 course, as the expectations below demand.
TEST(NavDat, ReadsEveryKindAndSplitsTheGlideSlopeField) {
    vkhost::NavDat d = vkhost::parse_nav_dat(SAMPLE_NAV_DAT, "nav.dat");
    // gtest builds the failure message only when the expectation fails, so front() is reached only
    // when warnings is not empty.
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    ASSERT_EQ(d.navaids.size(), 6u);
    EXPECT_EQ(d.navaids[0].kind, Navaid::Kind::Ndb);
    EXPECT_EQ(d.navaids[0].frequency, 414);
    EXPECT_EQ(d.navaids[0].name, "ZVENIGOROD NDB");
    // Range is given in nautical miles in the file and stored in metres: 50 nm is 92600 m.
    EXPECT_NEAR(d.navaids[0].range, 50 * 1852.0, 1e-9);
    EXPECT_EQ(d.navaids[1].kind, Navaid::Kind::Vor);
    EXPECT_EQ(d.navaids[1].variation, 10.0);
    // Elevation is given in feet in the file and stored in metres: 590 ft is 179.832 m.
    EXPECT_NEAR(d.navaids[1].elevation, 590 * 0.3048, 1e-9);
    // The row with code 12 sits at VKW's position and frequency, and is read as a separate DME
    // station.
    EXPECT_EQ(d.navaids[2].kind, Navaid::Kind::Dme);
    EXPECT_EQ(d.navaids[3].kind, Navaid::Kind::Localizer);
    EXPECT_EQ(d.navaids[3].course, 270.0);
    EXPECT_EQ(d.navaids[3].ident, "IVKA");
    EXPECT_EQ(d.navaids[4].kind, Navaid::Kind::Glideslope);
    EXPECT_NEAR(d.navaids[4].glide_angle, 3.0, 1e-9);
    EXPECT_NEAR(d.navaids[4].course, 270.0, 1e-6);
    EXPECT_EQ(d.navaids[5].kind, Navaid::Kind::OuterMarker);
}

TEST(NavDat, BadRowsAreSkippedWithFileAndLine) {
    struct Case {
        const char* row;
        const char* why;
    } cases[] = {
        {"3  95.0  037.0  590 11390 130 10.0 X X", "latitude"},
        {"3  55.0  037.0  590 nan 130 10.0 X X", "frequency"},
        {"3  55.0  037.0  590 11390 130 400 X X", "variation"},
        {"3  55.0  037.0  590 99999 130 10.0 X X", "frequency out of the band"},
        {"6  55.0  037.0  590 11050 10 270.000 X X", "glide angle 0"},
        {"2  55.0  037.0  0 5 25 0.0 X X", "NDB frequency"},
        {"3  55.0  037.0", "too few fields"},
        {"1300  55.0  037.0  590 11390 130 10.0 X X", "unknown row code"},
        {"abc", "no row code"},
        {"3  1e400  037.0  590 11390 130 10.0 X X", "overflow"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("I\n810 Version\n") + c.row + "\n2 55 37 0 414 50 0.0 ZV ZV\n99\n";
        vkhost::NavDat d = vkhost::parse_nav_dat(text, "f.dat");
        ASSERT_EQ(d.warnings.size(), 1u) << c.why;
        // rfind with position 0 returning 0 means the warning starts with "file:line: ".
        EXPECT_EQ(d.warnings[0].rfind("f.dat:3: ", 0), 0u) << d.warnings[0];
        EXPECT_EQ(d.navaids.size(), 1u) << c.why << ": the good row after it stays";
    }
}

TEST(NavDat, ReadsGzipAndSaysWhenTheFileIsMissing) {
    // The process id in the directory name keeps concurrent test runs from sharing files. The
    // directory is removed at the end.
    auto dir = std::filesystem::temp_directory_path() / ("vk_navdat_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string gz = (dir / "nav.dat.gz").string();
    gzFile f = gzopen(gz.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    gzputs(f, SAMPLE_NAV_DAT);
    gzclose(f);
    // The same reader takes the zlib-compressed copy and, below, the plain one, and both yield the
    // six stations.
    vkhost::NavDat d = vkhost::read_nav_dat(gz);
    EXPECT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(d.navaids.size(), 6u);
    std::string plain = (dir / "nav.dat").string();
    std::ofstream(plain) << SAMPLE_NAV_DAT;
    EXPECT_EQ(vkhost::read_nav_dat(plain).navaids.size(), 6u);
    vkhost::NavDat missing = vkhost::read_nav_dat((dir / "none.dat").string());
    EXPECT_NE(missing.error.find("none.dat: cannot be read"), std::string::npos) << missing.error;
    std::filesystem::remove_all(dir);
}

// NAV1 is tuned to the localizer's 11050 and NAV2 to VKW's 11390, each in the file's units. ADF1
// is on 414 kHz and ADF2 is left at 0, and the variation is set to 10.
struct Receivers {
    vkhost::Stations stations;
    vkhost::RadioTuning tuning;
    vkhost::RadioOutput out;
    Receivers() {
        stations.load(vkhost::parse_nav_dat(SAMPLE_NAV_DAT, "nav.dat").navaids);
        tuning.nav_frequency = {11050, 11390};
        tuning.adf_khz10 = {4140, 0};
        tuning.magvar = 10;
    }
    void at(double latitude, double longitude, double altitude, double heading = 0) {
        // Every call picks stations again from scratch, so a test can move the aircraft between
        // calls.
        stations.reselect();
        stations.update(latitude, longitude, altitude, heading, 180, tuning, out);
    }
};

TEST(Stations, VorRadialAndSlantDmeMatchGeodSolve) {
    // Adding the 10 m antenna height to the station's elevation gives 189.832 m. The slant range
    // below is measured from that point.
    const double lat = 55.66, lon = 37.45, station_height = 590 * 0.3048 + 10;  // antenna 10 m up
    struct Case {
        double azimuth, distance, altitude;
    } cases[] = {{80, 20000, 1000}, {200, 50000, 3000}, {350, 8000, 600}, {135, 120000, 6000}};
    for (const Case& c : cases) {
        Receivers r;
        auto [alat, alon] = from(lat, lon, c.azimuth, c.distance);
        r.at(alat, alon, c.altitude);
        // nav[1] is the NAV2 receiver, tuned to VKW.
        const auto& nav2 = r.out.nav[1];
        ASSERT_GE(nav2.station, 0) << c.azimuth;
        // the radial: true azimuth from the station minus the east variation
        EXPECT_NEAR(std::remainder(nav2.radial - (c.azimuth - 10), 360.0), 0.0, 0.05) << c.azimuth;
        // An east variation of 10 appears as a declination of -10.
        EXPECT_NEAR(nav2.declination, -10, 1e-12);
        // slant range: straight line between the geocentric points of antenna and aircraft
        auto s = cart_convert("", three(lat, lon, station_height));
        auto a = cart_convert("", three(alat, alon, c.altitude));
        ASSERT_EQ(s.size(), 3u);
        ASSERT_EQ(a.size(), 3u);
        // The straight-line chord between the two geocentric points, converted from metres to
        // nautical miles, is the DME reading.
        double slant = std::hypot(a[0] - s[0], a[1] - s[1], a[2] - s[2]) / 1852.0;
        EXPECT_NEAR(nav2.dme_nm, slant, 1e-6) << c.azimuth;
        // In every case the altitude difference outweighs the chord's shortening, so the slant
        // range exceeds the ground distance.
        EXPECT_GT(nav2.dme_nm, c.distance / 1852.0);
    }
}

TEST(Stations, VorToFromAndCourseDeviation) {
    // aircraft on the 090 true radial (080 magnetic) of VKW, 20 km out
    auto [alat, alon] = from(55.66, 37.45, 90, 20000);
    struct Case {
        double obs;
        int flag;
        double cdi;
    } cases[] = {{260, 1, 0}, {80, 2, 0}, {265, 1, -63.5}, {255, 1, 63.5}, {85, 2, 63.5}, {75, 2, -63.5}, {290, 1, -127}};
    for (const Case& c : cases) {
        Receivers r;
        // The first entry is NAV1's OBS and the second is NAV2's. Only NAV2 hears VKW.
        r.tuning.obs = {0, c.obs};
        r.at(alat, alon, 1500);
        EXPECT_EQ(r.out.nav[1].flag, c.flag) << c.obs;
        EXPECT_NEAR(r.out.nav[1].cdi, c.cdi, 0.8) << c.obs;
    }
}

TEST(Stations, LocalizerAndGlideSlopeDeviationsAtKnownOffsets) {
    const double loc_lat = 55.62, loc_lon = 37.0523, gs_lat = 55.6211, gs_lon = 37.0952;
    struct Case {
        double offset_deg;  // clockwise from the back course, seen from the localizer
        double cdi;
    } cases[] = {{0, 0}, {1.25, 63.5}, {-1.25, -63.5}, {2.5, 127}, {10, 127}, {-30, -127}};
    for (const Case& c : cases) {
        Receivers r;
        auto [alat, alon] = from(loc_lat, loc_lon, 90 + c.offset_deg, 15000);
        r.at(alat, alon, 900);
        EXPECT_EQ(r.out.nav[0].flag, 1) << c.offset_deg;
        EXPECT_TRUE(r.out.nav[0].localizer);
        EXPECT_NEAR(r.out.nav[0].cdi, c.cdi, 0.5) << c.offset_deg;
    }
    Receivers outside;
    // At 40 degrees off the back course the aircraft is outside the sector, so the flag drops to
    // 0.
    auto [olat, olon] = from(loc_lat, loc_lon, 90 + 40, 15000);
    outside.at(olat, olon, 900);
    EXPECT_EQ(outside.out.nav[0].flag, 0) << "outside the 35-degree sector";

    struct Glide {
        double elevation_deg;
        double gsi;
    } glides[] = {{3.0, 0}, {3.35, -59.5}, {2.65, 59.5}, {4.0, -119}, {2.0, 119}};
    const double ground = 591 * 0.3048;  // the glide path rises from the site's ground, not its 10 m antenna
    for (const Glide& g : glides) {
        Receivers r;
        // 6 km out on the approach side in the site's east-north-up frame, at this elevation angle
        double d = 6000;
        // With -l and -r, CartConvert turns the local east-north-up point into latitude, longitude
        // and height. East is the approach side for a 270 course. The height is 6000 ·
        // tan(elevation angle), e.g. 314.4 m at 3 degrees.
        auto p = cart_convert("-l " + three(gs_lat, gs_lon, ground) + " -r",
                              three(d, 0, d * std::tan(g.elevation_deg * std::numbers::pi / 180)));
        ASSERT_EQ(p.size(), 3u);
        // p holds latitude, longitude and height in that order, as reversed CartConvert prints
        // them.
        r.at(p[0], p[1], p[2]);
        ASSERT_TRUE(r.out.nav[0].glideslope) << g.elevation_deg;
        EXPECT_NEAR(r.out.nav[0].gsi, g.gsi, 1.0) << g.elevation_deg;
    }
}

TEST(Stations, AdfBearingSignalAndMarkers) {
    Receivers r;
    // 30 km south of the NDB, heading 030: the station is at true 000 (about), relative 330
    auto [alat, alon] = from(55.80, 37.30, 180, 30000);
    r.at(alat, alon, 1000, 30);
    ASSERT_GE(r.out.adf[0].station, 0);
    // The aircraft heads 030 and the station lies at about true 000, so the relative bearing is
    // 000 − 030, which wraps to 330.
    EXPECT_NEAR(r.out.adf[0].relative, 330, 0.1);
    EXPECT_GT(r.out.adf[0].signal, 1);
    EXPECT_EQ(r.out.adf[1].signal, 0) << "ADF 2 not tuned";
    r.tuning.adf_khz10 = {4160, 0};  // 2 kHz away: not heard
    r.at(alat, alon, 1000, 30);
    // A station index of -1 means no station is received.
    EXPECT_EQ(r.out.adf[0].station, -1);
    // outer marker: lit overhead, dark 3 km beside it
    r.at(55.62, 37.2145, 600);
    EXPECT_EQ(r.out.marker, 1);
    // This point is 3 km north of the marker at the same 600 m altitude.
    auto [mlat, mlon] = from(55.62, 37.2145, 0, 3000);
    r.at(mlat, mlon, 600);
    EXPECT_EQ(r.out.marker, 0);
}

TEST(Stations, RangeAndRadioHorizonLimitReception) {
    Receivers r;
    // 200000 m is 108 nm, inside the 130 nm range in VKW's row. Only the altitude changes between
    // the two checks, so the horizon decides reception.
    auto [lat, lon] = from(55.66, 37.45, 90, 200000);  // 108 nm: within the file's 130 nm
    r.at(lat, lon, 9000);
    EXPECT_GE(r.out.nav[1].station, 0) << "high up the horizon is far";
    r.at(lat, lon, 500);
    EXPECT_EQ(r.out.nav[1].station, -1) << "low down the station is below the horizon";
    // DME reads -1 whenever the VOR is not received.
    EXPECT_EQ(r.out.nav[1].dme_nm, -1);
}

TEST(Stations, AWorldWithStationsWritesTheReceiverTokens) {
    WorldBed bed;
    auto dir = std::filesystem::temp_directory_path() / ("vk_world_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream((dir / "nav.dat").string()) << SAMPLE_NAV_DAT;
    // The directory is removed right after loading, and the checks still pass. The world therefore
    // keeps the stations it read, not the file.
    bed.command("stations " + (dir / "nav.dat").string());
    std::filesystem::remove_all(dir);
    auto [alat, alon] = from(55.66, 37.45, 90, 20000);
    // The aircraft is 20 km east of VKW, flying 270 true at 360 km/h.
    bed.fly(alat, alon, 1500, 270, 360);
    bed.state.set_token(T::NAV2_FREQUENCY, 0x1390);
    bed.key(sim_events::NAV2_OBS_SET, 260);
    bed.key(sim_events::ADF_SET, 0x4140);
    bed.run(0.2);
    EXPECT_EQ(bed.token(T::NAV2_OBS), 260);
    EXPECT_EQ(bed.token(T::NAV2_FLAG), 1);
    // The radial token counts 65536 per full circle. The 090 true radial less 10 east variation is
    // the 080 expected here.
    EXPECT_NEAR(bed.token(T::NAV2_RADIAL) * 360 / 65536, 80, 0.1);
    EXPECT_NEAR(bed.token(T::NAV2_DECLINATION) * 360 / 65536, -10, 0.01);
    // 20 km is about 10.8 nm, so the slant range is above 10.
    EXPECT_GT(bed.token(T::NAV2_DME), 10.0);
    EXPECT_EQ(bed.token(T::NAV1_DME), -1) << "NAV 1 not tuned";
    EXPECT_GT(bed.token(T::ADF_SIGNAL), 1);
    // The per-ADF aircraft variable is in radians and the token is in degrees.
    EXPECT_NEAR(bed.state.aircraft(sim_aircraft_vars::ADF_BEARING, 1), bed.token(T::ADF_BEARING) * std::numbers::pi / 180,
                1e-9);
    // The nearest VOR is VKW, whose row gives a variation of 10.
    EXPECT_NEAR(bed.world.magnetic_variation(), 10, 1e-12) << "from the nearest VOR";
    // True heading 270 less 10 east variation gives 260 magnetic.
    EXPECT_NEAR(bed.token(T::MAGNETIC_HEADING), 260, 0.5);
}


// One airport with an ILS at each end of one runway, both on 110.30 MHz as is
// common: each localizer stands beyond the far end of its runway, each glide
// slope beside its own threshold, each DME at its localizer with its ident.
struct IlsPair {
    // COURSE is runway 16's true course. Runway 34's course is COURSE + 180, i.e. 343.
    static constexpr double LAT = 47.44, LON = -122.31, COURSE = 163.0;  // runway 16, true course
    std::pair<double, double> threshold16{LAT, LON}, threshold34, loc16, loc34, gs16, gs34;
    std::string text;
    IlsPair() {
        threshold34 = from(LAT, LON, COURSE, 3000);
        // The threshold-to-threshold distance is 3000 m. Each localizer stands 300 m beyond the
        // far threshold. Each glide slope stands 300 m inside its own threshold: 300 m and 2700 m
        // along the course from threshold 16.
        loc16 = from(LAT, LON, COURSE, 3300);      // beyond threshold 34
        loc34 = from(LAT, LON, COURSE + 180, 300);  // beyond threshold 16
        gs16 = from(LAT, LON, COURSE, 300);
        gs34 = from(LAT, LON, COURSE, 2700);
        auto row = [](const char* head, std::pair<double, double> at, const char* tail) {
            char line[200];
            // Every row gets an elevation of 400 in the same column, so only position and tail
            // differ.
            std::snprintf(line, sizeof line, "%s %.9f %.9f 400 %s\n", head, at.first, at.second, tail);
            return std::string(line);
        };
        // Both glide slope fields follow the sample file's encoding: 300163 and 300343 give a 3.00
        // angle with courses 163 and 343. All six rows share 11030.
        text = "I\n810 Version\n" + row("4", loc16, "11030 18 163.000 ISNQ KSEA 16L ILS-cat-I") +
               row("4", loc34, "11030 18 343.000 ISZI KSEA 34R ILS-cat-I") +
               row("6", gs16, "11030 10 300163.000 ISNQ KSEA 16L GS") +
               row("6", gs34, "11030 10 300343.000 ISZI KSEA 34R GS") +
               row("12", loc16, "11030 18 0.0 ISNQ KSEA 16L DME-ILS") +
               row("12", loc34, "11030 18 0.0 ISZI KSEA 34R DME-ILS") + "99\n";
    }
};

TEST(StationChoice, OppositeRunwayIlsOnOneFrequencyEachReceivedOnItsOwnApproach) {
    IlsPair airport;
    vkhost::NavDat d = vkhost::parse_nav_dat(airport.text, "pair.dat");
    ASSERT_EQ(d.navaids.size(), 6u);
    struct Case {
        const char* runway;
        std::pair<double, double> localizer;
        double toward_aircraft;  // true bearing of the approach from the localizer
        double distance;         // m from the localizer
        double altitude;
        const char* ident;
        bool glideslope;
    } cases[] = {
        {"16L", airport.loc16, IlsPair::COURSE + 180, 18300, 900, "ISNQ", true},
        {"34R", airport.loc34, IlsPair::COURSE, 18300, 900, "ISZI", true},
        {"16L close in", airport.loc16, IlsPair::COURSE + 180, 5500, 150, "ISNQ", true},
        {"34R offset 20 degrees", airport.loc34, IlsPair::COURSE + 20, 15000, 900, "ISZI", false},
    };
    // Each case builds a fresh Stations, so no earlier choice carries over and no reselect is
    // needed.
    for (const Case& c : cases) {
        vkhost::Stations stations;
        stations.load(d.navaids);
        vkhost::RadioTuning tuning;
        tuning.nav_frequency = {11030, 0};
        vkhost::RadioOutput out;
        // For 16L the aircraft is north of loc16 on bearing 343. For 34R it is south of loc34 on
        // bearing 163. Each is on the approach side of its own localizer only.
        auto [alat, alon] = from(c.localizer.first, c.localizer.second, c.toward_aircraft, c.distance);
        stations.update(alat, alon, c.altitude, 0, 120, tuning, out);
        const auto& nav = out.nav[0];
        ASSERT_GE(nav.station, 0) << c.runway;
        EXPECT_EQ(d.navaids[static_cast<std::size_t>(nav.station)].ident, c.ident) << c.runway;
        EXPECT_EQ(nav.flag, 1) << c.runway << ": on the approach the localizer is received";
        // deviation from the front course by the geodesic from the localizer
        double beta = c.toward_aircraft - (d.navaids[static_cast<std::size_t>(nav.station)].course + 180);
        EXPECT_NEAR(nav.cdi, std::clamp(std::remainder(beta, 360.0) / 2.5 * 127, -127.0, 127.0), 0.5) << c.runway;
        ASSERT_GE(nav.dme_station, 0) << c.runway;
        // Both DMEs share 11030 as well. The chosen DME must have the same ident as the chosen
        // localizer.
        EXPECT_EQ(d.navaids[static_cast<std::size_t>(nav.dme_station)].ident, c.ident) << c.runway << ": its own DME";
        // At 20 degrees off, the aircraft is expected to receive no glide slope.
        EXPECT_EQ(nav.glideslope, c.glideslope) << c.runway;
        if (c.glideslope) {
            ASSERT_GE(nav.gs_station, 0) << c.runway;
            EXPECT_EQ(d.navaids[static_cast<std::size_t>(nav.gs_station)].ident, c.ident) << c.runway;
        }
    }
}

TEST(StationChoice, AdfTakesTheExactFrequencyInRangeBeforeANeighbour) {
    auto [near_lat, near_lon] = from(55.0, 37.0, 90, 2000);
    // NEAR, on 331 kHz, is 2 km east of the aircraft. FAR, on 330 kHz, is 40 km north.
    auto [far_lat, far_lon] = from(55.0, 37.0, 0, 40000);
    char text[400];
    std::snprintf(text, sizeof text,
                  "I\n810 Version\n2 %.9f %.9f 0 331 50 0.0 NEAR NEAR NDB\n2 %.9f %.9f 0 330 50 0.0 FAR FAR NDB\n99\n",
                  near_lat, near_lon, far_lat, far_lon);
    vkhost::NavDat d = vkhost::parse_nav_dat(text, "adf.dat");
    ASSERT_EQ(d.navaids.size(), 2u);
    struct Case {
        int32_t khz10;
        const char* ident;
    } cases[] = {{3300, "FAR"}, {3310, "NEAR"}, {3305, "NEAR"}, {3295, "FAR"}, {3320, "NEAR"}, {3290, "FAR"}, {3330, ""}};
    vkhost::Stations stations;
    stations.load(d.navaids);
    for (const Case& c : cases) {
        vkhost::RadioTuning tuning;
        tuning.adf_khz10 = {c.khz10, 0};
        vkhost::RadioOutput out;
        // The same Stations serves every case, so the choice is reset before each update.
        stations.reselect();
        stations.update(55.0, 37.0, 1000, 0, 0, tuning, out);
        int i = out.adf[0].station;
        // An empty ident stands for "no station" in both the expectation and the table.
        EXPECT_EQ(i >= 0 ? d.navaids[static_cast<std::size_t>(i)].ident : "", c.ident) << c.khz10;
    }
}

TEST(StationChoice, MagneticVariationOfTheNearestVorAnywhereOrTheDefault) {
    struct Vor {
        const char* ident;
        double latitude, longitude, variation;
    } vors[] = {{"NAN", -17.75, 177.44, 12.0}, {"ENSB", 78.25, 15.5, 8.0}, {"HNL", 21.31, -157.93, 10.0},
                {"USH", -54.84, -68.3, 13.0}, {"VKW", 55.66, 37.45, 11.0}, {"MCM", -77.85, 166.67, 140.0}};
    std::string text = "I\n810 Version\n";
    for (const Vor& v : vors) {
        char row[200];
        std::snprintf(row, sizeof row, "3 %.5f %.5f 0 11390 130 %.1f %s %s VOR\n", v.latitude, v.longitude,
                      v.variation, v.ident, v.ident);
        text += row;
    }
    // The NDB is the seventh row, so the VOR indices 0..5 match both the file order and the vors
    // array, which the variation_station check relies on.
    text += "2 55 37 0 414 50 0.0 ZV ZV\n99\n";
    vkhost::NavDat d = vkhost::parse_nav_dat(text, "vors.dat");
    ASSERT_EQ(d.navaids.size(), 7u);
    vkhost::Stations stations;
    stations.load(d.navaids);
    // aircraft far from every VOR, on the date line, at both poles
    const double places[][2] = {{82.5, 30.0}, {90.0, 0.0}, {-90.0, 0.0}, {0.0, 179.99}, {0.0, -179.99},
                                {40.0, -100.0}, {-35.0, 20.0}, {55.7, 37.6}};
    for (const auto& p : places) {
        // the nearest by geodesic distance, from GeodSolve
        int expected = -1;
        double best = 0;
        for (std::size_t v = 0; v < std::size(vors); ++v) {
            // With -i, GeodSolve prints azi1, azi2 and s12, so r[2] is the geodesic distance in
            // metres.
            auto r = geod_solve("-i", std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                                          std::to_string(vors[v].latitude) + " " + std::to_string(vors[v].longitude));
            ASSERT_EQ(r.size(), 3u);
            // A strict < keeps the first VOR on a tie.
            if (expected < 0 || r[2] < best) {
                expected = static_cast<int>(v);
                best = r[2];
            }
        }
        vkhost::RadioOutput out;
        stations.reselect();
        // The tuning is empty: the nearest VOR sets the variation whether or not it is tuned.
        stations.update(p[0], p[1], 3000, 0, 0, vkhost::RadioTuning{}, out);
        EXPECT_TRUE(out.have_variation) << p[0] << " " << p[1];
        EXPECT_EQ(out.nearest_variation, vors[expected].variation) << p[0] << " " << p[1];
        EXPECT_EQ(out.variation_station, expected) << p[0] << " " << p[1];
    }
    vkhost::Stations no_vor;
    no_vor.load(vkhost::parse_nav_dat("I\n810 Version\n2 55 37 0 414 50 0.0 ZV ZV\n99\n", "ndb.dat").navaids);
    vkhost::RadioOutput out;
    // The output is preset to 12 so that the default has to overwrite it.
    out.nearest_variation = 12;
    no_vor.update(55, 37, 1000, 0, 0, vkhost::RadioTuning{}, out);
    EXPECT_TRUE(out.have_variation);
    EXPECT_EQ(out.nearest_variation, vkhost::DEFAULT_VARIATION);
    EXPECT_EQ(out.variation_station, -1);
}

TEST(StationChoice, TheWorldsVariationFollowsTheAircraftToThePoleAndSaysWhereItComesFrom) {
    auto dir = std::filesystem::temp_directory_path() / ("vk_magvar_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream((dir / "vors.dat").string()) << "I\n810 Version\n3 -17.75 177.44 0 11390 130 12.0 NAN NADI VOR\n"
                                                  "3 78.25 15.5 0 11390 130 8.0 SBV SVALBARD VOR\n99\n";
    std::ofstream((dir / "ndb.dat").string()) << "I\n810 Version\n2 55 37 0 414 50 0.0 ZV ZV\n99\n";
    WorldBed bed;
    bed.command("stations " + (dir / "vors.dat").string());
    // The aircraft starts beside NAN. After 1.5 s the world has taken NAN's 12 and names its
    // source in the summary.
    bed.fly(-17.7, 177.5, 3000, 0, 400);
    bed.run(1.5);
    EXPECT_NEAR(bed.world.magnetic_variation(), 12.0, 1e-12);
    EXPECT_NE(bed.world.summary().find("magvar 12.0 (nearest VOR NAN)"), std::string::npos) << bed.world.summary();
    // Only the position changes. Svalbard is now the nearer of the two VORs and its 8 takes over.
    bed.command("position 82.5 30 3000");
    bed.run(1.5);
    EXPECT_NEAR(bed.world.magnetic_variation(), 8.0, 1e-12) << "Svalbard's, 500 km away";
    // Loading a file that has no VOR replaces the stations, and the variation falls back to the
    // default.
    bed.command("stations " + (dir / "ndb.dat").string());
    bed.run(1.5);
    EXPECT_EQ(bed.world.magnetic_variation(), vkhost::DEFAULT_VARIATION);
    EXPECT_NE(bed.world.summary().find("magvar 0.0 (default: no VOR among the stations)"), std::string::npos)
        << bed.world.summary();
    // An explicit magvar is reported as "(set)" rather than as coming from a station.
    bed.command("magvar -5");
    EXPECT_NE(bed.world.summary().find("magvar -5.0 (set)"), std::string::npos) << bed.world.summary();
    std::filesystem::remove_all(dir);
}

TEST(StationChoice, ANonFinitePositionHearsNothing) {
    Receivers r;
    // A station is received first, so the -1 readings below show it being dropped, not one that
    // was never found.
    r.at(55.66, 37.5, 1000);
    ASSERT_GE(r.out.nav[1].station, 0);
    const double nan = std::nan("");
    // NaN in each coordinate and an infinite altitude each must clear every NAV, DME, glide slope
    // and ADF1 choice.
    for (auto p : {std::array<double, 3>{nan, 37.5, 1000}, {55.66, nan, 1000}, {55.66, 37.5, nan},
                   {55.66, 37.5, INFINITY}}) {
        r.at(p[0], p[1], p[2]);
        for (const auto& nav : r.out.nav) {
            EXPECT_EQ(nav.station, -1);
            EXPECT_EQ(nav.dme_station, -1);
            EXPECT_EQ(nav.gs_station, -1);
        }
        EXPECT_EQ(r.out.adf[0].station, -1);
    }
}

}  // namespace
}  // namespace worldtest
