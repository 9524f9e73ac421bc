// The radio indicators on the live simulated world: the aircraft flies past the
// sample VOR-DME, down the sample ILS and near an RSBN beacon, and the course
// indicators, KPPM bars and flags, DME and RSBN counters and IKU pointers show the
// geometry worked out here from the world's own position tokens; the GPK-52 holds
// its direction unpowered and follows the aircraft powered.
//
// Geometry is local and flat around each station (metres per degree of the
// WGS-84 ellipsoid at the station), good to far better than the tolerances over
// the 15 km these flights cover. Tolerances allow for the smoothing of the
// counters (step followers) and the needles' rate limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/host.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
using vkhost::wrap360;
using vkhost::wrap180;
constexpr double DEG = std::numbers::pi / 180.0;

constexpr double FEET = 0.3048;
struct Station {
    double lat, lon, elevation;  // elevation in metres
};
// Sample navaids (host/data/nav.dat, whose elevations are in feet).
constexpr Station VKW{55.66, 37.45, 590 * FEET};         // VOR-DME 113.90, variation 10 east
constexpr Station IVKA_LOC{55.62, 37.0523, 591 * FEET};  // localizer 110.50, course 270
constexpr Station IVKA_GS{55.6211, 37.0952, 591 * FEET};  // glide slope 3 degrees and the ILS's DME
constexpr Station ZRC{55.75383333, 37.61866667, 623 * FEET};  // RSBN beacon 116.55, channel 12

// What the aircraft is, seen from a station: true azimuth of the aircraft from it
// and slant distance.
struct Seen {
    double azimuth;  // degrees 0..360
    double slant;    // metres
};

class WorldFlight : public ::testing::Test {
protected:
    void SetUp() override { bed.place("mainpanel", "NAVGAU_System"); }

    // A scenario starting the world at a point, plus the battery on.
    void fly(double lat, double lon, double alt, double heading, double kmh, const std::string& more = "") {
        const std::string nav = std::string(VK_SIM_DIR) + "/navdata/nav.dat";
        bed.load_scenario("0 world stations " + nav + "\n0 world elevation 180\n0 world position " +
                          std::to_string(lat) + " " + std::to_string(lon) + " " + std::to_string(alt) +
                          "\n0 world heading " + std::to_string(heading) + "\n0 world speed " + std::to_string(kmh) +
                          "\n0 world state air\n0 world throttle 0.5\n0 world start\n0 key 66241 0\n" + more);
    }
    vkhost::GaugeInstance& place(const char* name) { return bed.place("mainpanel", name); }
    void press(vkhost::GaugeInstance& g, int x, int y, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(bed.click(g, x, y)) << x << "," << y;
    }
    const ELEMENT_STATE& state(vkhost::GaugeInstance& g, int preorder) { return bed.element(g, preorder)->state; }

    // The aircraft from a station, from the world's position tokens.
    Seen seen_from(const Station& s) const {
        const double lat = bed.token(T::LATITUDE) / 111130.0;
        const double lon = bed.token(T::LONGITUDE) * 360.0 / 281474976710656.0;
        const double phi = s.lat * DEG;
        const double m_per_lat = 111132.954 - 559.822 * std::cos(2 * phi) + 1.175 * std::cos(4 * phi);
        const double m_per_lon = 111412.84 * std::cos(phi) - 93.5 * std::cos(3 * phi);
        const double north = (lat - s.lat) * m_per_lat;
        const double east = (lon - s.lon) * m_per_lon;
        const double up = bed.token(T::ALTITUDE) - s.elevation;
        return {wrap360(std::atan2(east, north) / DEG), std::sqrt(north * north + east * east + up * up)};
    }
    // A four-drum counter read back: drum1..3 whole digits, drum0 the continuous lowest value.
    static double counter(double d0, double d1, double d2, double d3, double unit0) {
        return std::floor(d3 / 100) * 100 + std::floor(d2 / 100) * 10 + std::floor(d1 / 100) + d0 * unit0;
    }

    vkhost::TestBed bed;
};

// Receiver 2 on the VOR-DME (KURS-MP 2, the panel's initial 113.90), course 080
// magnetic = 090 true, flown eastbound 800 m north of it.
TEST_F(WorldFlight, PassingTheVorDmeTheIndicatorsShowItsGeometry) {
    auto& kursmp = place("AZS_KURS_MP");
    auto& key = place("KPPM_Key");
    auto& kppm = place("RSBN_KPPM");
    auto& obi2 = place("KURS_MP_OBI_2");
    auto& dme_key = place("DME_1_2_Key");
    auto& dme = place("DME");
    auto& iku = place("IKU_1");
    fly(55.6672, 37.345, 700, 90, 360, "0 key 65717 80\n");
    press(kursmp, 8, 17);
    press(key, 149, 210, 4);  // KURS-MP 2 feeds the KPPM
    press(dme_key, 30, 15);   // DME of receiver 2
    press(iku, 270, 280);     // IKU pointer 2 on KURS-MP 2

    struct Check {
        double seconds;  // run until
        bool to;
    };
    for (const Check& c : {Check{20, true}, Check{40, true}, Check{95, false}, Check{120, false}}) {
        bed.run_seconds(c.seconds - bed.time());
        const Seen s = seen_from(VKW);
        SCOPED_TRACE(testing::Message() << "t=" << bed.time() << " azimuth " << s.azimuth << " slant " << s.slant);
        ASSERT_NE(bed.token(T::NAV2_FLAG), 0) << "the world's receiver hears the station";
        // TO/FROM flags of the course indicator (face, three drums, to, from, glass)
        EXPECT_EQ(state(obi2, 4).image, c.to ? 0 : -1);
        EXPECT_EQ(state(obi2, 5).image, c.to ? -1 : 0);
        EXPECT_EQ(state(obi2, 2).value_y, 800) << "course 080";
        // Deviation: north of an eastbound course, the course lies to the right.
        const double true_course = 90.0;
        const double off = c.to ? wrap180(wrap360(s.azimuth + 180) - true_course) : wrap180(true_course - s.azimuth);
        const double expected_bar = std::clamp(off / 10.0, -1.0, 1.0) * 100.0;
        const double bar = state(kppm, 5).value_x;  // face, glide flag, course flag, vertical, sensitive, normal
        EXPECT_GT(bar, 0.0);
        EXPECT_NEAR(bar, expected_bar, 4.0);
        EXPECT_EQ(state(kppm, 2).image, -1) << "course flag hidden";
        EXPECT_EQ(state(kppm, 1).image, 0) << "glide flag shown: a VOR has no glide slope";
        // DME: metres within the kilometre on drum 0.
        const double km = counter(state(dme, 4).value_y, state(dme, 3).value_y, state(dme, 2).value_y,
                                  state(dme, 1).value_y, 0.001);
        EXPECT_NEAR(km * 1000.0, s.slant, 0.01 * s.slant + 60.0);
        EXPECT_EQ(state(dme, 5).image, -1) << "DME flag hidden";
        // IKU pointer 2: the station's bearing from the nose (heading 090 true).
        const double relative = wrap360(s.azimuth + 180.0 - bed.token(T::HEADING));
        EXPECT_NEAR(wrap180(state(iku, 6).angle + 90.0 - relative), 0.0, 1.0);
    }
}

// Receiver 1 on the ILS (the panel's initial 110.50), inbound on course 270 from
// 12 km out, 220 m south of the centre line and below the glide path (380 m above
// the runway at 9.7 km from the glide-slope antenna: 2.2 degrees).
TEST_F(WorldFlight, OnTheIlsTheKppmBarsPointToTheCourseAndTheGlidePath) {
    auto& kursmp = place("AZS_KURS_MP");
    auto& key = place("KPPM_Key");
    auto& kppm = place("RSBN_KPPM");
    auto& obi1 = place("KURS_MP_OBI_1");
    auto& dme = place("DME");
    auto& iku = place("IKU_1");
    fly(55.618, 37.25, 560, 270, 300, "0 key 65716 270\n");
    press(kursmp, 8, 17);
    press(key, 149, 210, 2);  // KURS-MP 1 feeds the KPPM
    press(iku, 65, 280, 2);   // IKU pointer 1 on KURS-MP 1
    for (double t : {5.0, 15.0}) {
        bed.run_seconds(t - bed.time());
        const Seen loc = seen_from(IVKA_LOC);
        const Seen gs = seen_from(IVKA_GS);
        SCOPED_TRACE(testing::Message() << "t=" << t << " azimuth from the localizer " << loc.azimuth);
        ASSERT_EQ(bed.token(T::NAV1_FLAG), 1);
        ASSERT_EQ(bed.token(T::NAV1_GS_FLAG), 1);
        EXPECT_EQ(state(kppm, 2).image, -1) << "course flag hidden";
        EXPECT_EQ(state(kppm, 1).image, -1) << "glide flag hidden";
        // South of the centre line flying west: the course lies to the right.
        const double beta = wrap180(loc.azimuth - 90.0);  // degrees off the back course
        const double lateral = state(kppm, 5).value_x;
        EXPECT_GT(lateral, 0.0);
        EXPECT_NEAR(lateral, std::clamp(beta / 2.5, -1.0, 1.0) * 100.0, 4.0);
        // Below the glide path: the bar stands above the centre (a negative pixel shift).
        const auto* bar = reinterpret_cast<ELEMENT_SLIDER*>(bed.element(kppm, 3));
        // Seen from the ground at the glide-slope site, where the glide path starts, over the curved earth.
        const double above = bed.token(T::ALTITUDE) - IVKA_GS.elevation;
        const double horizontal = std::sqrt(gs.slant * gs.slant - above * above);
        const double height = above - horizontal * horizontal / (2 * 6371000.0);
        const double elevation = std::atan2(height, horizontal) / DEG;
        const double expected_vert = std::clamp((3.0 - elevation) / 0.7, -1.0, 1.0) * 100.0;
        EXPECT_GT(bar->header.state.value_y, 0.0);
        EXPECT_LT(bar->header.state.value_y * bar->scale_y, 0.0);
        EXPECT_NEAR(bar->header.state.value_y, expected_vert, 6.0);
        EXPECT_EQ(state(obi1, 4).image, 0) << "a localizer reads TO";
        const double km = counter(state(dme, 4).value_y, state(dme, 3).value_y, state(dme, 2).value_y,
                                  state(dme, 1).value_y, 0.001);
        EXPECT_NEAR(km * 1000.0, gs.slant, 0.01 * gs.slant + 60.0);
        const double relative = wrap360(loc.azimuth + 180.0 - bed.token(T::HEADING));
        EXPECT_NEAR(wrap180(state(iku, 7).angle + 90.0 - relative), 0.0, 1.0);
    }
}

// The RSBN on channel 12 (ZARECHYE), the KPPM selector on an RSBN position.
TEST_F(WorldFlight, RsbnCountersShowRangeAndAzimuthFromTheBeacon) {
    auto& rsbn = place("AZS_RSBN");
    auto& pult = place("RSBN_Pult");
    auto& range = place("Dalnomer");
    auto& azimuth = place("Azimut");
    auto& ppda = place("RSBN_PPDA");
    auto& errors = place("RSBN_Error_Lamp");
    fly(55.80, 37.70, 700, 200, 380);
    press(rsbn, 8, 17);
    press(pult, 244, 179, 11);  // channel 1 -> 12
    for (double t : {20.0, 40.0, 60.0}) {
        bed.run_seconds(t - bed.time());
        const Seen s = seen_from(ZRC);
        SCOPED_TRACE(testing::Message() << "t=" << t << " azimuth " << s.azimuth << " slant " << s.slant);
        ASSERT_EQ(bed.token(T::NAV2_FREQUENCY), 0x1655) << "receiver 2 on the channel's frequency";
        // face, drums 3..0, flag, glass
        EXPECT_EQ(state(range, 5).image, -1);
        EXPECT_EQ(state(azimuth, 5).image, -1);
        EXPECT_EQ(state(errors, 1).image, -1);
        EXPECT_EQ(state(errors, 2).image, -1);
        const double km = counter(state(range, 4).value_y, state(range, 3).value_y, state(range, 2).value_y,
                                  state(range, 1).value_y, 0.001);
        EXPECT_NEAR(km * 1000.0, s.slant, 0.01 * s.slant + 100.0);
        const double az = counter(state(azimuth, 4).value_y, state(azimuth, 3).value_y, state(azimuth, 2).value_y,
                                  state(azimuth, 1).value_y, 0.001);
        // Within a degree: the follower trails the host's bearing by about a
        // third of a second, and passing 3 km from the beacon the azimuth turns
        // 2 degrees a second.
        EXPECT_NEAR(wrap180(az - s.azimuth), 0.0, 1.0);
        EXPECT_NEAR(wrap180(state(ppda, 6).angle + 90.0 - s.azimuth), 0.0, 1.0);
    }
}

// The GPK-52 against the world's true heading through two turns: unpowered it
// keeps its reading, powered it turns with the aircraft.
TEST_F(WorldFlight, Gpk52HoldsItsHeadingUnpoweredAndFollowsTheAircraftPowered) {
    auto& pt1000 = place("AZS_PT1000");
    auto& pult = place("GPK52_PULT");
    auto& tape = place("GIK_Ext");
    place("GPK52_IND");
    fly(55.70, 37.40, 1500, 0, 380, "5 world bank 25\n25 world bank 0\n40 world bank 25\n60 world bank 0\n");
    press(pt1000, 8, 17);
    press(pult, 160, 50);  // GPK-52 on
    auto gpk = [&] { return state(tape, 2).value_x; };
    bed.run_seconds(4.0);
    const double gpk0 = gpk();
    const double hdg0 = bed.token(T::HEADING);
    press(pult, 160, 50);  // off through the first turn
    bed.run_seconds(34.0 - bed.time());
    const double hdg1 = bed.token(T::HEADING);
    ASSERT_GT(std::abs(wrap180(hdg1 - hdg0)), 30.0) << "the aircraft has turned";
    EXPECT_NEAR(wrap180(gpk() - gpk0), 0.0, 0.01) << "unpowered: the gyro keeps its direction";
    press(pult, 160, 50);  // on again through the second turn
    bed.run_seconds(1.0);
    const double gpk1 = gpk();
    EXPECT_NEAR(wrap180(gpk1 - gpk0), 0.0, 0.05) << "back on, the reading has not jumped";
    const double hdg2 = bed.token(T::HEADING);
    bed.run_seconds(70.0 - bed.time());
    const double turned = wrap180(bed.token(T::HEADING) - hdg2);
    ASSERT_GT(std::abs(turned), 30.0);
    EXPECT_NEAR(wrap180(gpk() - gpk1), turned, 0.1) << "powered: it turns with the aircraft";
}

}  // namespace
