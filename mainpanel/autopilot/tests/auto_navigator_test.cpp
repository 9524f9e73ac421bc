// Auto_Navigator on the test bed: the built module for what the crew sees and
// clicks (file and leg selection, the displays, the seeds of the first connect),
// and the in-process navigation core for what the loader programs (apply, the
// automatic advance in the S window, the end of the route).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"
#include "mainpanel/tests/direct_click.h"

namespace {

// NAVGAU_System goes in the systems window, and Auto_Navigator gets a window of its own so tests
// can close it without stopping the core.
constexpr uint32_t SYSTEMS_WINDOW = 10;
constexpr uint32_t NAVIGATOR_WINDOW = 34;
// Route files are read from this folder under the simulator root. The file buttons cycle only
// a_route.dat and b_route.dat, so the readme.txt written beside them is passed over.
constexpr const char* ROUTE_FOLDER = "utils/Wayplot/data/";

// Points inside the mouse areas.
struct Point {
    int x, y;
};
constexpr Point PREVIOUS_LEG{15, 115};
constexpr Point NEXT_LEG{50, 115};
constexpr Point PREVIOUS_FILE{95, 115};
constexpr Point NEXT_FILE{130, 115};
constexpr Point APPLY_NAV{185, 115};
constexpr Point APPLY_RSBN{240, 115};
constexpr Point APPLY_ALL{295, 115};
// AUTO toggles the automatic advance (route_auto). A manual leg step switches it off again.
constexpr Point AUTO{350, 115};

// Display elements in tree order.
enum Field { LEG_NO = 1, NAME, AUTO_LAMP, MAP_ANGLE, S, Z, SWITCH_DIST, MODE, CHANNEL, POINT_TRACK, SET_TRACK, ARC_RANGE };

const char* const ROUTE_A =
    "90,0,0,0,20000,12,1,900,0,0,0,0,\"EAST\"\r\n"
    "180.5,1500,-250,40,15000,7,5,1800,250,2700,1350,200,\"SOUTH\"\r\n"
    "bad line\r\n"
    "270,0,0,0,20000,0,6,2700,0,0,0,0,\"WEST\"\r\n";
// A single leg with an LF-only ending, so both line endings are parsed. Channel 23 and the name "B
// ONE" identify it on the display.
const char* const ROUTE_B = "45,0,0,0,25000,23,2,450,0,0,0,0,\"B ONE\"\n";

// The built module with NAVGAU_System (which finds the simulator root) in the
// systems window and Auto_Navigator in the navigator's window.
struct NavigatorPanel {
    vkhost::TempSimRoot root;
    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::GaugeInstance* navi = nullptr;

    // Without routes, only a non-route file is in the folder. This is the case where nothing loads
    // and the channel reads "00".
    explicit NavigatorPanel(bool with_routes = true) {
        if (with_routes) {
            root.write_file(std::string(ROUTE_FOLDER) + "a_route.dat", ROUTE_A);
            root.write_file(std::string(ROUTE_FOLDER) + "b_route.dat", ROUTE_B);
            root.write_file(std::string(ROUTE_FOLDER) + "readme.txt", "not a route");
        } else {
            root.write_file(std::string(ROUTE_FOLDER) + "readme.txt", "not a route");
        }
        vkhost::TestBedOptions o;
        o.sim_root = root.path();
        bed = std::make_unique<vkhost::TestBed>(o);
        // The core is placed first because it finds the simulator root that the navigator reads
        // routes from. The single frame runs the first connect, which seeds leg 1 of the first
        // file in name order.
        bed->place("mainpanel", "NAVGAU_System", "", SYSTEMS_WINDOW);
        navi = &bed->place("mainpanel", "Auto_Navigator", "", NAVIGATOR_WINDOW);
        bed->run_frames(1);
    }
    // Runs one update before reading, so each call advances the bed by one frame. The file-name
    // timer test counts on this.
    std::string text(Field f) {
        bed->run_frames(1);
        return reinterpret_cast<ELEMENT_STRING*>(bed->element(*navi, f))->string;
    }
    // Reads without running a frame, so it shows the state left by the last text() call.
    uint32_t colour(Field f) { return reinterpret_cast<ELEMENT_STRING*>(bed->element(*navi, f))->fg_color; }
    void click(Point p) { ASSERT_TRUE(bed->click(*navi, p.x, p.y)); }
};

TEST(AutoNavigator, FirstConnectShowsLegOneOfTheFirstFile) {
    NavigatorPanel p;
    EXPECT_EQ(p.text(LEG_NO), "1");
    // Values are scaled for display: a switching distance of 20000 shows as " 20.0", and a set
    // track of 900 shows as " 90.0". A zero point track shows as "-".
    EXPECT_EQ(p.text(MAP_ANGLE), " 90.0");
    EXPECT_EQ(p.text(SWITCH_DIST), " 20.0");
    EXPECT_EQ(p.text(CHANNEL), "12");
    EXPECT_EQ(p.text(MODE), "TO");
    EXPECT_EQ(p.text(POINT_TRACK), "-");
    EXPECT_EQ(p.text(SET_TRACK), " 90.0");
}

TEST(AutoNavigator, DisplaysEveryFieldOfALeg) {
    NavigatorPanel p;
    p.click(NEXT_LEG);
    EXPECT_EQ(p.text(LEG_NO), "2");
    EXPECT_EQ(p.text(MAP_ANGLE), "180.5");
    // S 1500 shows as "  1.5", and Z -250 shows as "-0.2".
    EXPECT_EQ(p.text(S), "  1.5");
    EXPECT_EQ(p.text(Z), "-0.2");
    EXPECT_EQ(p.text(SWITCH_DIST), " 15.0");
    EXPECT_EQ(p.text(MODE), "SRP");
    EXPECT_EQ(p.text(CHANNEL), "07");
    EXPECT_EQ(p.text(POINT_TRACK), "270.0");
    EXPECT_EQ(p.text(SET_TRACK), "180.0");
    EXPECT_EQ(p.text(ARC_RANGE), " 25.0");
}

TEST(AutoNavigator, LegButtonsStepOverBadLinesOnlyByNumber) {
    NavigatorPanel p;
    struct Step {
        Point button;
        const char* leg_no;
        const char* mode;
    };
    // Line 3 is no leg: the step to it does nothing; line 4 is reached from 3 only.
    const Step steps[] = {
        {PREVIOUS_LEG, "1", "TO"},  // no line 0
        {NEXT_LEG, "2", "SRP"},
        {NEXT_LEG, "2", "SRP"},     // line 3 is not a leg
        {PREVIOUS_LEG, "1", "TO"},
        {NEXT_LEG, "2", "SRP"},
    };
    for (const Step& s : steps) {
        p.click(s.button);
        EXPECT_EQ(p.text(LEG_NO), s.leg_no);
        EXPECT_EQ(p.text(MODE), s.mode);
    }
}

TEST(AutoNavigator, FileButtonsGoInNameOrderAndShowTheFileNameFor36Updates) {
    NavigatorPanel p;
    // Lets the name display from the first connect run out before the file is changed.
    p.bed->run_frames(40);
    p.click(NEXT_FILE);
    EXPECT_EQ(p.text(NAME), "b_route.dat");
    EXPECT_EQ(p.colour(NAME), 0x0000FFu);
    EXPECT_EQ(p.text(LEG_NO), "1");
    EXPECT_EQ(p.text(CHANNEL), "23");
    // Three text() reads since the click have run three updates. 32 more make 35, so the next read
    // is the 36th.
    p.bed->run_frames(32);
    EXPECT_EQ(p.text(NAME), "b_route.dat") << "36th update";
    EXPECT_EQ(p.text(NAME), "b_route.dat") << "37th: the timer runs out, the text stays";
    EXPECT_EQ(p.text(NAME), "B ONE");
    EXPECT_EQ(p.colour(NAME), 0xA00000u);

    p.click(NEXT_FILE);  // past the last file: the last stays
    EXPECT_EQ(p.text(CHANNEL), "23");
    p.click(PREVIOUS_FILE);
    EXPECT_EQ(p.text(CHANNEL), "12");
    p.click(NEXT_LEG);
    p.click(PREVIOUS_FILE);  // at the first file: leg 1 of it again
    EXPECT_EQ(p.text(LEG_NO), "1");
    EXPECT_EQ(p.text(MODE), "TO");
}

TEST(AutoNavigator, ReopeningTheWindowKeepsTheSelectedLeg) {
    NavigatorPanel p;
    p.click(NEXT_LEG);
    p.click(AUTO);
    p.bed->close_window(NAVIGATOR_WINDOW);
    // With the window closed for three updates, opening it again must not reseed leg 1 or clear
    // AUTO the way the first connect does.
    p.bed->run_frames(3);
    p.bed->open_window(NAVIGATOR_WINDOW);
    EXPECT_EQ(p.text(LEG_NO), "2");
    EXPECT_EQ(p.bed->element(*p.navi, AUTO_LAMP)->state.image, 1) << "automatic advance stays on";
}

TEST(AutoNavigator, AnEmptyFolderLeavesNothingLoaded) {
    NavigatorPanel p(false);
    EXPECT_EQ(p.text(LEG_NO), "1");
    EXPECT_EQ(p.text(NAME), "");
    p.click(NEXT_FILE);
    p.click(NEXT_LEG);
    EXPECT_EQ(p.text(LEG_NO), "1");
    EXPECT_EQ(p.text(CHANNEL), "00");
}

// ---------------------------------------------------------------- what the loader programs

class RouteProgramming : public navbed::NavBedTest {
protected:
    // These tests use the in-process core. They point route_path at one file directly instead of
    // scanning the route folder.
    vkhost::TempSimRoot root;
    void SetUp() override {
        navbed::NavBedTest::SetUp();
        root.write_file("route.dat", ROUTE_A);
        std::snprintf(route_path, sizeof route_path, "%s", root.file("route.dat").c_str());
        // Module variables outlive earlier tests, so auto and end-of-route are cleared here. The
        // leg is set to 2 so that PREVIOUS_LEG steps to leg 1 and loads it.
        route_auto = 0;
        route_at_end = 0;
        route_leg_no = 2;
        click(PREVIOUS_LEG);  // loads leg 1
        ASSERT_EQ(route_leg_no, 1);
    }
    // Calls the gauge's mouse handler directly, so Auto_Navigator need not be placed for its
    // buttons to work.
    void click(Point p) { ASSERT_TRUE(mainpanel_test::click(gauge_Auto_Navigator, p.x, p.y)); }
};

TEST_F(RouteProgramming, ApplyButtonsProgramNas1AndRsbnSeparately) {
    click(NEXT_LEG);  // leg 2
    // Everything is preset to 7 so the test can tell what APPLY_RSBN leaves alone. Here the map
    // angle stays 7, and channel 7 splits into units 7 and tens 0.
    nas_s = nas_s2 = nas_z = nas_z2 = nas_lbu = 7;
    nas_map_angle = 7;
    click(APPLY_RSBN);
    EXPECT_EQ(nas_map_angle, 7);
    EXPECT_EQ(rsbn_channel_set, 7);
    EXPECT_EQ(rsbn_channel_units, 7);
    EXPECT_EQ(rsbn_channel_tens, 0);
    EXPECT_EQ(rsbn_channel_lamp, 0);
    EXPECT_EQ(rsbn_mode_set, 5);
    EXPECT_EQ(rsbn_set_track, 1800);
    EXPECT_EQ(rsbn_set_arc_range, 250);
    EXPECT_EQ(rsbn_set_pt_track, 2700);
    EXPECT_EQ(rsbn_set_pt_azimuth, 1350);
    EXPECT_EQ(rsbn_set_pt_range, 200);
    click(APPLY_NAV);
    EXPECT_EQ(nas_map_angle, 180.5);
    EXPECT_EQ(nas_s, 1500);
    EXPECT_EQ(nas_s2, 1500);
    EXPECT_EQ(nas_z, -250);
    EXPECT_EQ(nas_z2, -250);
    EXPECT_EQ(nas_lbu, 40);
    EXPECT_EQ(route_switch_dist, 15000);
    click(NEXT_LEG);
    click(NEXT_LEG);
    ASSERT_EQ(route_leg_no, 2) << "line 3 is no leg";
}

TEST_F(RouteProgramming, AutomaticAdvanceLoadsTheNextLegInsideTheSWindow) {
    click(APPLY_ALL);
    click(AUTO);
    ASSERT_EQ(route_auto, 1);
    EXPECT_EQ(nas_on, 1);
    // S each update (written before it) -> leg afterwards; leg 1 switches at 20000.
    struct Step {
        double s;
        int leg;
        double map_angle;
    };
    // Leg 1 switches at 20000, so the window is 19950 < S < 21000. 19950 and 21000 both lie
    // outside it, so no switch happens. 19950.5 lies inside, so leg 2 loads and resets S to 1500.
    const Step steps[] = {
        {19950, 1, 90},     // the window opens above switching distance - 50
        {21000, 1, 90},     // and closes below + 1000
        {19950.5, 2, 180.5},
    };
    for (const Step& st : steps) {
        nas_s = st.s;
        run(1);
        EXPECT_EQ(route_leg_no, st.leg) << st.s;
        EXPECT_EQ(nas_map_angle, st.map_angle) << st.s;
    }
    EXPECT_EQ(nas_s, 1500) << "the new leg's start";
    EXPECT_EQ(rsbn_channel_set, 7);
    EXPECT_EQ(route_switch_dist, 15000);
}

TEST_F(RouteProgramming, TheLastLegIsNotAppliedAgainAtItsSwitchPoint) {
    // Written after SetUp loaded leg 1, so the route now has that leg only. Inside the switching
    // window there is no next leg, and nas_s is left to count on.
    root.write_file("route.dat", "90,0,0,0,20000,12,1,900,0,0,0,0,\"ONLY\"\n");
    click(APPLY_ALL);
    click(AUTO);
    for (double s : {19990.0, 20500.0, 20990.0}) {
        nas_s = s;
        run(1);
        EXPECT_EQ(nas_s, s) << "S keeps counting on the last leg";
        EXPECT_EQ(route_leg_no, 1);
    }
}

TEST_F(RouteProgramming, AutomaticAdvanceRunsWithTheWindowClosed) {
    // Auto_Navigator is not placed at all here: the navigation core's update
    // alone advances the route.
    click(APPLY_ALL);
    click(AUTO);
    // 20000 lies inside leg 1's window (19950, 21000), so a single core update advances the route.
    nas_s = 20000;
    run(1);
    EXPECT_EQ(route_leg_no, 2);
}

TEST_F(RouteProgramming, ManualStepsSwitchAutomaticAdvanceOff) {
    click(AUTO);
    ASSERT_EQ(route_auto, 1);
    click(NEXT_LEG);
    EXPECT_EQ(route_auto, 0);
    // AUTO toggles, so two presses bring it back to off.
    click(AUTO);
    click(AUTO);
    EXPECT_EQ(route_auto, 0);
}

}  // namespace
