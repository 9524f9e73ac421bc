// The beacon file reader: its rules, its limits, and the sample file we ship.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "rsbnstation/rsbn_constants.h"
#include "rsbnstation/rsbn_dat.h"

namespace {

// A stored beacon read back in the file's terms: latitude and longitude in degrees, height in
// metres.
struct Beacon {
    int32_t channel;
    double lat_deg, lon_deg, height;
};

// One input text with every beacon the table should then hold. Both the returned count and the
// table's contents are checked against it.
struct ReaderCase {
    const char* name;
    std::string text;
    std::vector<Beacon> beacons;  // every stored beacon, channel by channel in file order
};

std::vector<ReaderCase> ReaderCases() {
    // Worked expectations: -12*3000 is -12 + 30/60 = -11.5, and 5*5 is 5 + 0.05/60 = 5 + 5/6000.
    // In the separator case only E has every comma and star. Of the integers, 5-3 reads 5, 0008
    // reads 8, and --6 and - store nothing. The oversized channel 4294967297 is limited to the int
    // maximum and so lands outside 1..40.
    return {
        {"the plain form", "[rsbn]\nA=12,55*4523,37*3712,190,NAME\n", {{12, 55 + 45.23 / 60, 37 + 37.12 / 60, 190}}},
        {"minutes carry their own sign", "[rsbn]\nA=1,-12*3000,-12*-3000,0,X\nB=2,0*-600,-0*600,0,Y\n",
         {{1, -11.5, -12.5, 0}, {2, -0.1, 0.1, 0}}},
        {"height with a fraction", "[rsbn]\nA=3,1*0,2*0,150.5,X\n", {{3, 1, 2, 150}}},
        {"height without digits", "[rsbn]\nA=3,1*0,2*0,-150,X\n", {{3, 1, 2, 0}}},
        {"single-character keys", "[rsbn]\nA=1,1*0,1*0,1,X\nB=2,2*0,2*0,2,Y\nC=3,3*0,3*0,3\n",
         {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}},
        {"a line starting with = is no entry",
         "[rsbn]\nA=1,1*0,1*0,1,X\n=2,2*0,2*0,2,Y\nB=3,3*0,3*0,3\n", {{1, 1, 1, 1}, {3, 3, 3, 3}}},
        {"entries before the header are skipped", "X=1,1*0,1*0,1\n[navi]\nY=2,2*0,2*0,2\n[rsbn]\nZ=3,3*0,3*0,3\n",
         {{3, 3, 3, 3}}},
        {"the header name is compared exactly",
         "[RSBN]\nA=1,1*0,1*0,1\n[rsbn ]\nB=2,1*0,1*0,1\n[xrsbn]\nC=3,1*0,1*0,1\n[rsbnx]\nD=4,1*0,1*0,1\n", {}},
        {"entries after later headers are read", "[rsbn]\nA=1,1*0,1*0,1\n[other]\nB=2,2*0,2*0,2\n[more]\nC=3,3*0,3*0,3",
         {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}},
        {"channels outside 1..40 are dropped", "[rsbn]\nA=0,1*0,1*0,1\nB=41,1*0,1*0,1\nC=-5,1*0,1*0,1\nD=40,4*0,4*0,4\n",
         {{40, 4, 4, 4}}},
        {"a missing separator drops only that entry",
         "[rsbn]\nA=1;1*0,1*0,1\nB=2,2,2*0,2\nC=3,3*0;3*0,3\nD=4,4*0,4*0\nE=5,5*5,5*0,5\n", {{5, 5 + 5 / 6000.0, 5, 5}}},
        {"CRLF lines", "; comment\r\n[rsbn]\r\nA=7,1*0,1*0,10,X\r\nB=7,2*0,2*0,20\r\n", {{7, 1, 1, 10}, {7, 2, 2, 20}}},
        {"last entry without a newline", "[rsbn]\nA=9,1*0,1*0,10", {{9, 1, 1, 10}}},
        {"a C decimal integer from a run of digits and minus signs",
         "[rsbn]\nA=5-3,1*0,1*0,1\nB=--6,1*0,1*0,1\nC=-,1*0,1*0,1\nD=0008,1*0,1*0,1\n",
         {{5, 1, 1, 1}, {8, 1, 1, 1}}},
        {"numbers too long for an int are limited, not wrapped",
         "[rsbn]\nA=4294967297,1*0,1*0,1\nB=6,99999999999999999999*0,0*0,99999999999999999999\n",
         {{6, 2147483647.0, 0, 2147483647.0}}},
        {"no header", "A=1,1*0,1*0,1\n", {}},
        {"header at the end", "[rsbn]", {}},
        {"empty text", "", {}},
        {"an unclosed section name", "[rsbn\nA=1,1*0,1*0,1\n", {}},
    };
}

// Walks channels 1..40 and their beacons in table order and turns latitude and longitude back from
// radians to degrees, so the list lines up with each case's expectations.
std::vector<Beacon> Stored(const RsbnStationTable& table) {
    std::vector<Beacon> out;
    for (int32_t c = 1; c <= RsbnStationTable::channels; ++c) {
        for (int32_t i = 0; i < table.Count(c); ++i) {
            const GeoPoint& p = table.Station(c, i).point;
            out.push_back({c, p.Lat() / rsbn_deg_to_rad, p.Lon() / rsbn_deg_to_rad, p.H()});
        }
    }
    return out;
}

void ExpectBeacons(const std::vector<Beacon>& got, const std::vector<Beacon>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "beacon " << i);
        EXPECT_EQ(got[i].channel, want[i].channel);
        // A relative tolerance of about 1e-9 absorbs the round trip through radians. Heights are
        // compared exactly because the reader keeps only whole metres.
        EXPECT_NEAR(got[i].lat_deg, want[i].lat_deg, 1e-9 * (1 + std::fabs(want[i].lat_deg)));
        EXPECT_NEAR(got[i].lon_deg, want[i].lon_deg, 1e-9 * (1 + std::fabs(want[i].lon_deg)));
        EXPECT_EQ(got[i].height, want[i].height);
    }
}

TEST(BeaconFile, ReaderRules) {
    for (const auto& c : ReaderCases()) {
        SCOPED_TRACE(c.name);
        RsbnStationTable table;
        // A fresh table for each case, so the count and the contents come from this text alone.
        int stored = ReadStations(c.text, table);
        EXPECT_EQ(stored, static_cast<int>(c.beacons.size()));
        ExpectBeacons(Stored(table), c.beacons);
    }
}

// 22 entries on channel 17 and one on 18: channel 17 keeps 20, and the one on 18 still counts,
// making 21 in all.
TEST(BeaconFile, TwentyBeaconsPerChannelInFileOrder) {
    std::string text = "[rsbn]\n";
    for (int i = 1; i <= 22; ++i) text += "K=17,10*0,20*0," + std::to_string(i) + ",N" + std::to_string(i) + "\n";
    text += "K=18,10*0,20*0,99\n";
    RsbnStationTable table;
    EXPECT_EQ(ReadStations(text, table), 21);
    ASSERT_EQ(table.Count(17), 20);
    // Heights 1..20 show that the first twenty in file order are kept and that entries 21 and 22
    // are the ones dropped.
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(table.Station(17, i).point.H(), i + 1);
    EXPECT_EQ(table.Count(18), 1);
}

// A 1 MiB section name and value tail, plus numbers of 100000 characters, check that no fixed
// buffer limits the reader.
TEST(BeaconFile, LinesAndSectionNamesOfAnyLength) {
    const std::string long_text(1 << 20, 'x');
    std::string text = "[" + long_text + "]\n[rsbn]\nA=1,1*0,1*0,1," + long_text + "\nB=" + std::string(100000, '1') +
                       ",1*0,1*0,1\nC=2," + std::string(100000, '-') + "1*0,1*0,2\nD=3,3*0,3*0,3\n";
    RsbnStationTable table;
    // B's channel, a run of 100000 ones, is limited to the int maximum and dropped as outside
    // 1..40, which leaves A, C and D.
    EXPECT_EQ(ReadStations(text, table), 3);
    EXPECT_EQ(table.Count(1), 1);
    EXPECT_EQ(table.Count(2), 1);  // a digitless run of minus signs reads 0 degrees
    EXPECT_EQ(table.Count(3), 1);
}

class BeaconFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // Uses one folder per process and test name, so runs in parallel do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("rsbn_dat_test_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Binary mode writes the text byte for byte, so the line ends reach the reader unchanged.
    void Write(const std::string& text) { std::ofstream(folder / rsbn_beacon_file_name, std::ios::binary) << text; }
    std::filesystem::path folder;
};

TEST_F(BeaconFileOnDisk, LoadsFromTheFolderWithOrWithoutTrailingSeparator) {
    Write("[rsbn]\nA=12,55*4523,37*3712,190,NAME\nB=12,1*0,2*0,3\n");
    for (const std::string& name : {folder.string(), folder.string() + "/"}) {
        RsbnStationTable table;
        // This beacon must be gone after loading, as the total of 2 shows.
        table.Add(40, GeoPoint());  // anything from before goes
        EXPECT_TRUE(LoadStations(name, table));
        EXPECT_EQ(table.Count(12), 2);
        EXPECT_EQ(table.Total(), 2);
    }
}

TEST_F(BeaconFileOnDisk, MissingFileOrFolderGivesAnEmptyTable) {
    // A folder without the file, a folder that does not exist and an empty path must each end in
    // an empty table while still returning true.
    for (const std::string& name : {folder.string(), (folder / "nowhere").string(), std::string()}) {
        RsbnStationTable table;
        table.Add(1, GeoPoint());
        EXPECT_TRUE(LoadStations(name, table));
        EXPECT_EQ(table.Total(), 0) << name;
    }
}

std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BeaconFile, TheShippedSampleIsBesideTheModuleAndEveryEntryReads) {
    std::string source = ReadWhole(std::filesystem::path(VK_SOURCE_DIR) / "rsbnstation" / rsbn_beacon_file_name);
    // The sample installed into the simulator's gauges folder must equal the one in the source
    // tree.
    std::string built = ReadWhole(std::filesystem::path(VK_SIM_DIR) / "gauges" / rsbn_beacon_file_name);
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(built, source);

    // Every line after the header that holds a "=" is a beacon.
    std::size_t entries = 0;
    // Counting starts at the header. Any line with "=" from there on, including lines under later
    // headers, should have become a stored beacon.
    std::istringstream lines(source.substr(source.find("[rsbn]")));
    for (std::string line; std::getline(lines, line);) entries += line.find('=') != std::string::npos;
    RsbnStationTable table;
    EXPECT_TRUE(LoadStations(VK_SIM_DIR "/gauges", table));
    EXPECT_EQ(static_cast<std::size_t>(table.Total()), entries);
    EXPECT_GE(table.Count(12), 2);  // the sample has a channel shared by two beacons
    // Every stored coordinate must be a valid latitude and longitude in degrees.
    for (const Beacon& b : Stored(table)) {
        EXPECT_LE(std::fabs(b.lat_deg), 90);
        EXPECT_LE(std::fabs(b.lon_deg), 180);
    }
}

}  // namespace
