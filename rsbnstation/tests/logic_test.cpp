// The RSBN set driven in-process through its gauge callback on the in-process
// host: the edge cases of rsbn_rig.h, and what only shows from inside (the
// lifecycle of the logic object, the named variables it creates, the order of
// publication).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "rsbn_rig.h"
#include "rsbnstation/rsbn_gauge.h"
#include "rsbnstation/rsbn_logic.h"

namespace {

// The folder name holds the process id, suite and test name, so tests and concurrent runs never
// share a beacon file.
std::filesystem::path TempFolder(const std::string& tag) {
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() /
                  ("rsbn_" + tag + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(folder);
    return folder;
}

// Delivers one panel service id to the gauge's callback, with 0 as the extra argument.
void Service(GAUGEHDR& g, int32_t id) { g.gauge_callback(&g, id, 0); }

// The gauge connected to its window, as the host does it on window open.
void Connect(GAUGEHDR& g) {
    // The order below is the window-open sequence; the set is made at post-install.
    Service(g, PANEL_SERVICE_PRE_INSTALL);
    Service(g, PANEL_SERVICE_CONNECT_TO_WINDOW);
    Service(g, PANEL_SERVICE_POST_INSTALL);
    Service(g, PANEL_SERVICE_PRE_INITIALIZE);
    Service(g, PANEL_SERVICE_POST_INITIALIZE);
}

// Kill and disconnect, in the order the host closes a window.
void Disconnect(GAUGEHDR& g) {
    Service(g, PANEL_SERVICE_PRE_KILL);
    Service(g, PANEL_SERVICE_DISCONNECT);
    Service(g, PANEL_SERVICE_POST_KILL);
}

// Names of the named variables the module wrote, in the order written.
std::vector<std::string> WrittenNames(const vkhost::InProcessHost& host) {
    std::vector<std::string> names;
    // Each recorded write holds a variable id; the host maps it back to its name.
    for (uint32_t i = 0; i < host.named_write_count(); ++i) names.push_back(host.named_name(host.named_write(i).id));
    return names;
}

// Runs the shared edge-case suite against the module in this process: each Start builds a new
// host, writes the beacon file and connects a fresh copy of the gauge header.
class FakeRig : public rsbn_rig::Rig {
public:
    ~FakeRig() override { Stop(); }
    void Start(const std::string& beacon_file) override {
        Stop();
        host.reset();  // one host at a time: the old one leaves the ImportTable first
        host = std::make_unique<vkhost::InProcessHost>(ImportTable);
        folder = TempFolder("rig");
        // The beacon file sits in the same folder as the module path set next; without a module
        // path the table stays empty, as a test below shows.
        std::ofstream(folder / "rsbn_dat.cfg", std::ios::binary) << beacon_file;
        host->set_module_path((folder / "rsbnstation.so").string());
        gauge = gauge_rsbn_logic;  // this placement's own copy of the header
        frames = 0;
        base_time = 0;
        Connect(gauge);
        connected = true;
    }
    void SetNamed(const std::string& name, double value) override { host->set_named(name, value); }
    double Named(const std::string& name) override { return host->named(name); }
    void SetToken(uint32_t id, double value) override { host->set(id, value); }
    // Each frame advances the simulator clock by 1/18 s from the last SetTime: after SetTime(10),
    // 36 frames bring it to 12 s.
    void Frames(int count) override {
        for (int i = 0; i < count; ++i) {
            ++frames;
            host->set(rsbn_rig::T::SIM_TIME, base_time + frames / 18.0);
            Service(gauge, PANEL_SERVICE_PRE_UPDATE);
            Service(gauge, PANEL_SERVICE_POST_UPDATE);
        }
    }
    // Resetting the frame count makes later frames count from the new base time.
    bool SetTime(double seconds) override {
        base_time = seconds;
        frames = 0;
        host->set(rsbn_rig::T::SIM_TIME, seconds);
        return true;
    }

private:
    // Disconnects only a gauge that was connected, then deletes the temporary folder.
    void Stop() {
        if (connected) Disconnect(gauge);
        connected = false;
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::unique_ptr<vkhost::InProcessHost> host;
    GAUGEHDR gauge{};
    bool connected = false;
    std::filesystem::path folder;
    int frames = 0;
    double base_time = 0;
};

}  // namespace

namespace rsbn_rig {
// Instantiates the edge cases from rsbn_rig.h with the in-process rig.
INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, RsbnEdgeCases, FakeRig);
}

namespace {

// Two copies of the gauge header, a and b, stand for two placements of the same gauge; the beacon
// file holds one station, on channel 9.
class RsbnGauge : public testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<vkhost::InProcessHost>(ImportTable);
        folder = TempFolder("gauge");
        host->set_module_path((folder / "rsbnstation.so").string());
        WriteBeacons("[rsbn]\nA=9,50*0,30*0,0,ONE\n");
        a = gauge_rsbn_logic;
        b = gauge_rsbn_logic;
    }
    void TearDown() override {
        Disconnect(a);
        Disconnect(b);
        std::filesystem::remove_all(folder);
    }
    void WriteBeacons(const std::string& text) { std::ofstream(folder / "rsbn_dat.cfg", std::ios::binary) << text; }
    std::unique_ptr<vkhost::InProcessHost> host;
    std::filesystem::path folder;
    GAUGEHDR a{}, b{};
};

TEST_F(RsbnGauge, LogicLivesFromConnectionToDisconnection) {
    Connect(a);
    RsbnLogic* logic = rsbn_logic_instance();
    ASSERT_NE(logic, nullptr);
    // Station A is the only one on channel 9.
    EXPECT_EQ(logic->Receiver().Stations().Count(9), 1);
    Service(a, PANEL_SERVICE_POST_INSTALL);  // a second post-install makes no second set
    EXPECT_EQ(rsbn_logic_instance(), logic);

    Disconnect(a);
    // Disconnecting the placement that made the set destroys it.
    EXPECT_EQ(rsbn_logic_instance(), nullptr);
    Service(a, PANEL_SERVICE_POST_UPDATE);  // nothing to run

    // Reconnecting reads the beacon file anew.
    WriteBeacons("[rsbn]\nA=9,50*0,30*0,0,ONE\nB=9,51*0,30*0,0,TWO\nC=10,1*0,1*0,0\n");
    Connect(a);
    ASSERT_NE(rsbn_logic_instance(), nullptr);
    // B also uses channel 9 and C uses channel 10: two on 9, three in all.
    EXPECT_EQ(rsbn_logic_instance()->Receiver().Stations().Count(9), 2);
    EXPECT_EQ(rsbn_logic_instance()->Receiver().Stations().Total(), 3);
}

// With no module file name no beacon file can be found, but the set is still made, with no
// stations.
TEST_F(RsbnGauge, WithoutAModuleFileNameTheTableStaysEmpty) {
    host->set_module_path("");
    Connect(a);
    ASSERT_NE(rsbn_logic_instance(), nullptr);
    EXPECT_EQ(rsbn_logic_instance()->Receiver().Stations().Total(), 0);
}

TEST_F(RsbnGauge, TheNineteenNamedVariablesAreFoundOrCreatedInOrder) {
    host->set_named("RSBN_Mode", 4);  // a panel gauge made this one already
    host->set_named("PO4500", 1);
    const uint32_t before = host->named_registrations();
    Connect(a);
    RsbnLogic* logic = rsbn_logic_instance();
    ASSERT_NE(logic, nullptr);
    // Nineteen names, two of which existed before: 19 - 2 = 17 new registrations.
    EXPECT_EQ(host->named_registrations() - before, 17u);  // the two existing ones were found
    ASSERT_EQ(host->named_count(), 19u);
    EXPECT_STREQ(host->named_name(0), "RSBN_Mode");
    EXPECT_STREQ(host->named_name(1), "PO4500");
    std::vector<std::string> created;
    for (int32_t i = 2; i < static_cast<int32_t>(host->named_count()); ++i) created.push_back(host->named_name(i));
    EXPECT_EQ(created, (std::vector<std::string>{
                           "RSBN_Channel10", "RSBN_Channel1", "RSBN_Azimuth", "RSBN_Orbit", "RSBN_Course_set",
                           "RSBN_Target_angle", "RSBN_Target_dist", "RSBN power", "RSBN_Slant_range", "RSBN_Radial",
                           "RSBN_Bearing", "RSBN_CDI", "RSBN_Azimuth_Is_lost", "RSBN_Distance_Is_lost",
                           "RSBN_Approach", "RSBN_Over", "RSBN_Is_on"}));
    // VarId of each Var is the host id of the name at the same index in var_names.
    for (int v = 0; v < RsbnLogic::var_count; ++v)
        EXPECT_STREQ(host->named_name(logic->VarId(static_cast<RsbnLogic::Var>(v))), RsbnLogic::var_names[v]);
    EXPECT_EQ(host->named("RSBN_Mode"), 4);  // found, not reset
}

// The units lookup is kept for the whole process, so reconnecting asks no second time.
TEST_F(RsbnGauge, UnitsAreAskedOnceInTheProcess) {
    uint32_t before = vkhost::InProcessHost::total_units_queries();
    Connect(a);
    Disconnect(a);
    Connect(a);
    // Earlier tests in this program may have asked already; never more than once.
    EXPECT_LE(vkhost::InProcessHost::total_units_queries(), 1u);
    EXPECT_LE(vkhost::InProcessHost::total_units_queries() - before, 1u);
}

TEST_F(RsbnGauge, PublishesEightVariablesInOrderEachUpdate) {
    Connect(a);
    struct Case {
        const char* name;
        double po4500, power;
    };
    // Both cases expect the same eight writes: the set publishes whether or not PO4500 is on.
    for (const Case& c : {Case{"powered", 1, 1}, Case{"unpowered", 0, 1}}) {
        SCOPED_TRACE(c.name);
        host->set_named("PO4500", c.po4500);
        host->set_named("RSBN power", c.power);
        host->clear_named_writes();
        Service(a, PANEL_SERVICE_POST_UPDATE);
        EXPECT_EQ(WrittenNames(*host),
                  (std::vector<std::string>{"RSBN_Slant_range", "RSBN_Radial", "RSBN_Bearing", "RSBN_CDI",
                                            "RSBN_Approach", "RSBN_Over", "RSBN_Azimuth_Is_lost",
                                            "RSBN_Distance_Is_lost"}));
    }
    // Other services publish nothing.
    host->clear_named_writes();
    // Service ids other than post-update, sent to a connected gauge, must write nothing.
    for (int32_t id : {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 16, 17}) Service(a, id);
    EXPECT_EQ(host->named_write_count(), 0u);
}

TEST_F(RsbnGauge, TwoPlacementsRunOneSetOnce) {
    // The host connects every placement of a window before the post-installs.
    Service(a, PANEL_SERVICE_CONNECT_TO_WINDOW);
    Service(b, PANEL_SERVICE_CONNECT_TO_WINDOW);
    Service(a, PANEL_SERVICE_POST_INSTALL);
    // The first post-install makes the set; the second placement's post-install finds it.
    RsbnLogic* logic = rsbn_logic_instance();
    Service(b, PANEL_SERVICE_POST_INSTALL);
    EXPECT_EQ(rsbn_logic_instance(), logic);

    host->set_named("PO4500", 1);
    host->set_named("RSBN power", 1);
    host->clear_named_writes();
    Service(a, PANEL_SERVICE_POST_UPDATE);
    Service(b, PANEL_SERVICE_POST_UPDATE);
    // Eight writes, not sixteen: of the two placements serviced, only one publishes.
    EXPECT_EQ(host->named_write_count(), 8u);

    Disconnect(b);  // not the owner: the set stays
    EXPECT_EQ(rsbn_logic_instance(), logic);
    Disconnect(a);
    EXPECT_EQ(rsbn_logic_instance(), nullptr);
}

// A and B share channel 9 and the same position 600 seconds of arc apart; C lies one degree north.
TEST_F(RsbnGauge, ReceiverKeepsTheLaterBeaconAndEveryDistance) {
    WriteBeacons("[rsbn]\nA=9,50*0,30*0,0,ONE\nB=9,50*0,30*600,0,TWO\nC=9,51*0,30*0,0,THREE\n");
    Connect(a);
    RsbnReceiver& receiver = rsbn_logic_instance()->Receiver();
    host->place_aircraft(30.05, 50.0, 2000);  // A 3.6 km, B 3.6 km, C 111 km: all within 160 km
    receiver.SetChannel(9);
    ASSERT_TRUE(receiver.Compute());
    // The selected index is the last station in file order within reach: here C, index 2.
    EXPECT_EQ(receiver.Selected(), 2);
    // Every station on the channel gets its distance, not just the selected one.
    for (int i = 0; i < 3; ++i) EXPECT_GT(receiver.Stations().Station(9, i).lastDistance, 3000);
    // Zero tolerance: the slant range is exactly the selected station's distance.
    EXPECT_NEAR(receiver.SlantRange(), receiver.Stations().Station(9, 2).lastDistance, 0);

    host->place_aircraft(30.05, 50.0, 100);  // horizon 35.7 km: C is out, B is the last one in
    ASSERT_TRUE(receiver.Compute());
    EXPECT_EQ(receiver.Selected(), 1);

    host->set(rsbn_rig::T::LONGITUDE, NAN);  // a position that is no number receives nothing
    EXPECT_FALSE(receiver.Compute());
    // A failed computation clears the selection and the slant range.
    EXPECT_EQ(receiver.Selected(), RsbnReceiver::no_station);
    EXPECT_EQ(receiver.SlantRange(), 0);
}

// Truncates towards zero and clamps to the int32 range; NaN gives 0, infinity the largest value,
// and 2147483647.5 truncates to 2147483647.
TEST(TruncateToInt, HostValuesOfAnySize) {
    struct Case {
        double in;
        int32_t out;
    };
    for (Case c : {Case{0.0, 0}, Case{5.9, 5}, Case{-5.9, -5}, Case{1e300, 2147483647}, Case{-1e300, -2147483647 - 1},
                   Case{NAN, 0}, Case{INFINITY, 2147483647}, Case{2147483647.5, 2147483647}})
        EXPECT_EQ(TruncateToInt(c.in), c.out) << c.in;
}

}  // namespace
