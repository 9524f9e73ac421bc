// The built module in the host's test bed: the RSBN edge cases of rsbn_rig.h
// on the real module, and its life with its panel window.
#include <gtest/gtest.h>

#include <memory>

#include "host/testbed.h"
#include "rsbn_rig.h"

namespace {

class BedRig : public rsbn_rig::Rig {
public:
    ~BedRig() override { bed.reset(); }
    void Start(const std::string& beacon_file) override {
        bed.reset();  // unloads the module before its folder goes
        root = std::make_unique<vkhost::TempSimRoot>();
        root->write_file("gauges/rsbn_dat.cfg", beacon_file);
        vkhost::TestBedOptions options;
        options.sim_root = root->path();
        bed = std::make_unique<vkhost::TestBed>(options);
        bed->place("rsbnstation", "rsbn-logic");
    }
    void SetNamed(const std::string& name, double value) override { bed->set_named(name, value); }
    double Named(const std::string& name) override { return bed->named(name); }
    void SetToken(uint32_t id, double value) override { bed->set_token(id, value); }
    void Frames(int count) override { bed->run_frames(count); }
    bool SetTime(double seconds) override {
        bed->set_token(rsbn_rig::T::SIM_TIME, seconds);
        return true;
    }

    std::unique_ptr<vkhost::TempSimRoot> root;
    std::unique_ptr<vkhost::TestBed> bed;
};

}  // namespace

namespace rsbn_rig {
INSTANTIATE_TYPED_TEST_SUITE_P(TestBed, RsbnEdgeCases, BedRig);
}

namespace {

using rsbn_rig::beacon_lat;
using rsbn_rig::beacon_lon;

// Closing the window drops the set; reopening reads the beacon file anew.
TEST(RsbnTestBed, ClosingAndReopeningTheWindowReadsTheBeaconsAgain) {
    BedRig rig;
    rig.Start("[rsbn]\nA=9,50*0,30*0,0,ONE\n");
    rig.PowerOn(12);
    rig.AircraftFrom(beacon_lat, beacon_lon, 0, 20000, 3000);
    rig.Update(40);
    EXPECT_TRUE(rig.Lost());  // nothing on channel 12 yet

    rig.root->write_file("gauges/rsbn_dat.cfg", "[rsbn]\nA=9,50*0,30*0,0,ONE\nB=12,50*0,30*0,0,TWELVE\n");
    rig.bed->close_window(1);
    rig.bed->set_named("RSBN_Distance_Is_lost", 5);
    rig.Update(20);
    EXPECT_EQ(rig.Named("RSBN_Distance_Is_lost"), 5);  // no set while the window is closed
    rig.bed->open_window(1);
    rig.Update(200);
    EXPECT_TRUE(rig.Received());
    EXPECT_NEAR(rig.Range(), 20000, 1000);
}

TEST(RsbnTestBed, NoBeaconFileMeansNothingIsReceived) {
    vkhost::TempSimRoot root;
    vkhost::TestBedOptions options;
    options.sim_root = root.path();
    vkhost::TestBed bed(options);
    bed.place("rsbnstation", "rsbn-logic");
    bed.set_named("PO4500", 1).set_named("RSBN power", 1).set_named("RSBN_Channel1", 9);
    bed.run_frames(5);
    EXPECT_EQ(bed.named("RSBN_Distance_Is_lost"), 1);
    EXPECT_EQ(bed.named("RSBN_Azimuth_Is_lost"), 1);
    EXPECT_TRUE(bed.has_named("RSBN_Is_on"));
}

// The sample file we ship, in the build's simulator tree: its channel 12 has
// two beacons far apart, and each is received near itself.
TEST(RsbnTestBed, TheShippedSampleBeacons) {
    vkhost::TestBed bed;
    bed.place("rsbnstation", "rsbn-logic");
    bed.set_named("PO4500", 1).set_named("RSBN power", 1).set_named("RSBN_Channel10", 1).set_named("RSBN_Channel1", 2);
    struct Case {
        double lat, lon;
    };
    for (Case c : {Case{55 + 45.23 / 60 + 0.2, 37 + 37.12 / 60}, Case{59 + 48.10 / 60 - 0.2, 30 + 18.25 / 60}}) {
        rsbn_rig::LatLon p{c.lat, c.lon};
        bed.set_token(rsbn_rig::T::LONGITUDE, p.lon * rsbn_rig::T::LONGITUDE_UNITS_PER_DEGREE);
        bed.set_token(rsbn_rig::T::LATITUDE, p.lat * rsbn_rig::T::LATITUDE_METRES_PER_DEGREE);
        bed.set_token(rsbn_rig::T::ALTITUDE, 3000);
        bed.run_frames(300);
        EXPECT_EQ(bed.named("RSBN_Distance_Is_lost"), 0);
        EXPECT_NEAR(bed.named("RSBN_Slant_range"), 22500, 1500);  // 0.2 degrees of latitude, 3 km up
    }
}

// On the built-in world, which writes the true heading and the magnetic
// heading (10 degrees of east variation here): flown past a beacon on three
// headings, the set shows the magnetic bearing to it, whatever the heading.
TEST(RsbnTestBed, MagneticBearingOnTheWorldAtThreeHeadings) {
    namespace T = rsbn_rig::T;
    const double variation = 10;
    for (double heading : {0.0, 90.0, 180.0}) {
        SCOPED_TRACE(testing::Message() << "heading " << heading);
        BedRig rig;
        rig.Start("[rsbn]\nA=9,50*0,30*0,150,NINE\n");
        rig.PowerOn(9);
        // 30 km north of the beacon: the beacon lies about 180 degrees true
        rsbn_rig::LatLon p = rsbn_rig::Destination(beacon_lat, beacon_lon, 358, 30000);
        rig.bed->load_scenario("0 world elevation 100\n0 world magvar " + std::to_string(variation) +
                               "\n0 world position " + std::to_string(p.lat) + " " + std::to_string(p.lon) +
                               " 3000\n0 world heading " + std::to_string(heading) +
                               "\n0 world speed 300\n0 world state air\n0 world throttle 0.5\n0 world start\n");
        for (int second = 1; second <= 3; ++second) {
            rig.Update(18);
            ASSERT_TRUE(rig.Received());
            double lat = rig.bed->token(T::LATITUDE) / T::LATITUDE_METRES_PER_DEGREE;
            double lon = rig.bed->token(T::LONGITUDE) / T::LONGITUDE_UNITS_PER_DEGREE;
            double true_bearing = rsbn_rig::GeodesicAzimuth(lat, lon, beacon_lat, beacon_lon);
            EXPECT_NEAR(rsbn_rig::DegreesApart(rig.Bearing(), (true_bearing - variation) * rsbn_rig::deg), 0, 0.05)
                << "after " << second << " s; true bearing " << true_bearing;
        }
    }
}

}  // namespace
