// The route file reader on its own: one line of every field kind, what makes a
// line no leg, line numbering through long and bad lines, and the listing of the
// route folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/testbed.h"
#include "mainpanel/autopilot/route_file.h"

namespace {

// Thirteen fields: five reals, seven integers, then the quoted name.
constexpr const char* GOOD = "90.5,1000.25,-20,3.5,45000,12,5,1800,1200,2700,450,300,\"TOWER\"";

// Field order maps to RouteLeg members: map angle, S, Z, LBU, switching distance, channel, mode,
// then the five set values.
TEST(RouteLine, EveryFieldKindConverts) {
    RouteLeg leg;
    ASSERT_TRUE(parse_route_line(GOOD, std::strlen(GOOD), &leg));
    EXPECT_DOUBLE_EQ(leg.map_angle, 90.5);
    EXPECT_DOUBLE_EQ(leg.s, 1000.25);
    EXPECT_DOUBLE_EQ(leg.z, -20);
    EXPECT_DOUBLE_EQ(leg.lbu, 3.5);
    EXPECT_DOUBLE_EQ(leg.switch_dist, 45000);
    EXPECT_EQ(leg.channel, 12);
    EXPECT_EQ(leg.mode, 5);
    EXPECT_EQ(leg.set_track, 1800);
    EXPECT_EQ(leg.set_arc_range, 1200);
    EXPECT_EQ(leg.set_pt_track, 2700);
    EXPECT_EQ(leg.set_pt_azimuth, 450);
    EXPECT_EQ(leg.set_pt_range, 300);
    EXPECT_STREQ(leg.name, "TOWER");
}

// One line for the parser; name and s are checked only when leg is true.
struct LineCase {
    const char* what;
    std::string line;
    bool leg;
    const char* name;  // when a leg
    double s;          // when a leg
};

// Limits the cases pin down: channel 0 to 49, mode at most 6, map angle 0 to 360, S finite, both
// tracks at most 3600, arc range at most 5000, point range at most 9000, azimuth not negative.
// Blanks are allowed before numbers but not before a comma or the quote. A missing closing quote
// or trailing text still yields a leg, while an empty name or one starting with NUL does not.
TEST(RouteLine, OnlyWholeLegsInRangeAreLegs) {
    const std::string long_name(100, 'N');
    const LineCase cases[] = {
        {"plain", GOOD, true, "TOWER", 1000.25},
        {"blanks before numbers", " 90.5, 1000.25,-20,3.5, 45000, 12,5,1800,1200,2700,450,300,\"TOWER\"", true, "TOWER", 1000.25},
        {"signs and exponents", "+90,-1e3,0,0,4.5E4,+12,0,0,0,0,0,0,\"X\"", true, "X", -1000},
        {"closing quote missing", "0,7,0,0,0,1,1,0,0,0,0,0,\"OPEN NAME\r\n", true, "OPEN NAME", 7},
        {"text after the name", "0,7,0,0,0,1,1,0,0,0,0,0,\"A B\",junk", true, "A B", 7},
        {"long name is cut", "0,7,0,0,0,1,1,0,0,0,0,0,\"" + long_name + "\"", true, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 7},
        {"empty name", "0,7,0,0,0,1,1,0,0,0,0,0,\"\"", false, "", 0},
        {"name of a NUL byte", std::string("0,7,0,0,0,1,1,0,0,0,0,0,\"\0\"", 27), false, "", 0},
        {"NUL inside the name", std::string("0,7,0,0,0,1,1,0,0,0,0,0,\"AB\0CD\"", 31), true, "AB", 7},
        {"no name", "0,7,0,0,0,1,1,0,0,0,0,0,", false, "", 0},
        {"twelve fields", "0,7,0,0,0,1,1,0,0,0,0,\"X\"", false, "", 0},
        {"blank before a comma", "0 ,7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"blank before the quote", "0,7,0,0,0,1,1,0,0,0,0,0, \"X\"", false, "", 0},
        {"real in an integer field", "0,7,0,0,0,1.5,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"word for a number", "north,7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"empty line", "", false, "", 0},
        {"channel 49", "0,7,0,0,0,49,0,0,0,0,0,0,\"X\"", true, "X", 7},
        {"channel 50", "0,7,0,0,0,50,0,0,0,0,0,0,\"X\"", false, "", 0},
        {"channel -1", "0,7,0,0,0,-1,0,0,0,0,0,0,\"X\"", false, "", 0},
        {"mode 6", "0,7,0,0,0,1,6,0,0,0,0,0,\"X\"", true, "X", 7},
        {"mode 7", "0,7,0,0,0,1,7,0,0,0,0,0,\"X\"", false, "", 0},
        {"map angle 360", "360,7,0,0,0,1,1,0,0,0,0,0,\"X\"", true, "X", 7},
        {"map angle 360.1", "360.1,7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"map angle negative", "-1,7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"map angle nan", "nan,7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"S infinite", "0,inf,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"S beyond 10 000 km", "0,1.1e7,0,0,0,1,1,0,0,0,0,0,\"X\"", false, "", 0},
        {"set track 3601", "0,7,0,0,0,1,1,3601,0,0,0,0,\"X\"", false, "", 0},
        {"arc range 5001", "0,7,0,0,0,1,1,0,5001,0,0,0,\"X\"", false, "", 0},
        {"point track 3601", "0,7,0,0,0,1,1,0,0,3601,0,0,\"X\"", false, "", 0},
        {"point azimuth -1", "0,7,0,0,0,1,1,0,0,0,-1,0,\"X\"", false, "", 0},
        {"point range 9000", "0,7,0,0,0,1,1,0,0,0,0,9000,\"X\"", true, "X", 7},
        {"point range 9001", "0,7,0,0,0,1,1,0,0,0,0,9001,\"X\"", false, "", 0},
        {"integer overflow", "0,7,0,0,0,1,1,99999999999,0,0,0,0,\"X\"", false, "", 0},
        {"double sign", "0,7,0,0,0,+-1,1,0,0,0,0,0,\"X\"", false, "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The sentinels in s and name show whether a refused line wrote anything into the leg.
        RouteLeg leg;
        leg.s = -12345;
        std::snprintf(leg.name, sizeof leg.name, "%s", "BEFORE");
        const std::string copy = c.line;  // exact size, for the sanitizers
        ASSERT_EQ(parse_route_line(copy.data(), copy.size(), &leg), c.leg);
        if (c.leg) {
            EXPECT_STREQ(leg.name, c.name);
            EXPECT_DOUBLE_EQ(leg.s, c.s);
        } else {
            // Nothing of a refused line reaches the leg, not even the fields
            // that converted before the parse stopped.
            EXPECT_DOUBLE_EQ(leg.s, -12345);
            EXPECT_STREQ(leg.name, "BEFORE");
        }
    }
}

TEST(RouteFile, LegsAreFoundByLineNumberThroughLongAndBadLines) {
    vkhost::TempSimRoot root;
    const std::string long_line = "0,1,0,0,0,1,1,0,0,0,0,0,\"" + std::string(3000, 'L') + "\"";
    root.write_file("route.dat", "0,1,0,0,0,1,1,0,0,0,0,0,\"ONE\"\r\n"
                                 "garbage\r\n" +
                                     long_line + "\n"
                                     "0,4,0,0,0,1,1,0,0,0,0,0,\"FOUR\"\n"
                                     "\n"
                                     "0,6,0,0,0,1,1,0,0,0,0,0,\"SIX, LAST\"");  // no line end
    const std::string path = root.file("route.dat");
    struct Case {
        int number;
        bool leg;
        const char* name;
    };
    const Case cases[] = {{0, false, ""},    {1, true, "ONE"}, {2, false, ""}, {3, false, ""},
                          {4, true, "FOUR"}, {5, false, ""},   {6, true, "SIX, LAST"}, {7, false, ""}};
    for (const Case& c : cases) {
        RouteLeg leg;
        EXPECT_EQ(read_route_leg(path.c_str(), c.number, &leg), c.leg) << c.number;
        if (c.leg) {
            EXPECT_STREQ(leg.name, c.name) << c.number;
        }
    }
    RouteLeg leg;
    // Both a missing file and an empty path give no leg.
    EXPECT_FALSE(read_route_leg(root.file("missing.dat").c_str(), 1, &leg));
    EXPECT_FALSE(read_route_leg("", 1, &leg));
}

// Open descriptors of this process.
int open_files() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr) ++n;
        closedir(d);
    }
    return n;
}

// The 50 rounds cycle through line numbers 1, 2 and 3 and list the folder each time; the
// descriptor count must end where it started.
TEST(RouteFile, EveryReadClosesItsFile) {
    vkhost::TempSimRoot root;
    root.write_file("route.dat", "0,1,0,0,0,1,1,0,0,0,0,0,\"ONE\"\nbad\n");
    root.write_file("utils/Wayplot/data/a.dat", "x");
    const std::string path = root.file("route.dat");
    const std::string folder = root.file("utils/Wayplot/data/");
    const int before = open_files();
    char name[32];
    for (int i = 0; i < 50; ++i) {
        RouteLeg leg;
        read_route_leg(path.c_str(), 1 + i % 3, &leg);  // a leg, a bad line, past the end
        route_file_at(folder.c_str(), 0, name, sizeof name);
    }
    EXPECT_EQ(open_files(), before);
}

// Only regular files ending in .dat in either case and having a stem are listed. The return value
// is the count of 3 for any index; sorting is by byte order, so A.DAT comes before b.dat.
TEST(RouteFolder, ListsRouteFilesInNameOrderAndSkipsTheRest) {
    vkhost::TempSimRoot root;
    for (const char* f : {"b.dat", "A.DAT", "c.dat", "notes.txt", ".dat", "a.dat.bak"}) root.write_file(f, "x");
    ASSERT_EQ(mkdir(root.file("d.dat").c_str(), 0755), 0);  // a folder, not a route
    const std::string folder = root.path();
    char name[64];
    const char* const expected[] = {"A.DAT", "b.dat", "c.dat"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(route_file_at(folder.c_str(), i, name, sizeof name), 3);
        EXPECT_STREQ(name, expected[i]);
    }
    // An index past the end still returns the count and writes an empty name.
    EXPECT_EQ(route_file_at(folder.c_str(), 3, name, sizeof name), 3);
    EXPECT_STREQ(name, "");
    // Five bytes cannot hold "A.DAT" and its terminator.
    EXPECT_EQ(route_file_at(folder.c_str(), 0, name, 5), 3);
    EXPECT_STREQ(name, "") << "a name that does not fit is not written";
    // A folder that does not exist gives a count of 0.
    EXPECT_EQ(route_file_at(root.file("nothing-here").c_str(), 0, name, sizeof name), 0);
}

}  // namespace
