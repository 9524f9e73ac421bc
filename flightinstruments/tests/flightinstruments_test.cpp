// The flight instruments on the live simulated world, read the way the crew reads
// them: every needle through its own dial table, the compass card by its rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
using vkhost::wrap180;
// The AIRSPEED token is in knots; multiplying by 1.852 gives km/h, the unit the KUS dial is marked
// in.
constexpr double KNOT_KMH = 1.852;
constexpr uint32_t LOGIC_WINDOW = 1;
// Only this window is closed in the closed-window test, so the logic gauge placed on window 1
// keeps being stepped.
constexpr uint32_t INSTRUMENT_WINDOW = 2;

// What a needle points at on its dial: its shown angle taken back through its
// table (the directions of the table's points about the pivot, running on along
// the dial as the host lays them out).
double dial_reading(const ELEMENT_HEADER* e) {
    // Precondition: e must be the header of a needle element, since its table fields are read
    // through this cast.
    const auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
    EXPECT_NE(n->nonlinearity, nullptr);
    // Fewer than two points bound no segment. NaN makes every later EXPECT_NEAR on the reading
    // fail.
    if (n->nonlinearity == nullptr || n->nonlinearity_count < 2) return NAN;
    std::vector<double> angles;
    double previous = 0;
    for (uint32_t i = 0; i < n->nonlinearity_count; ++i) {
        const PIXPOINT p = n->nonlinearity[i].pt;
        // Screen y grows downward, so atan2 gives degrees clockwise from the right, the same
        // convention as hand_angle. Example: the KUS mark at clock 30 lies at (140, 31) about
        // pivot (100, 100), so atan2(-69, 40) is -60, which is hand_angle(30).
        const double direction =
            std::atan2(double(p.y - e->position.y), double(p.x - e->position.x)) * 180.0 / 3.14159265358979323846;
        // The wrapped step keeps the directions running on past ±180. On VD_10, clock 252 gives
        // 162, and clock 288 comes back from atan2 as -162. wrap180(-162 - 162) is 36, so the
        // stored angle is 198. This holds only while neighbouring marks are less than 180 degrees
        // apart.
        angles.push_back(i == 0 ? direction : angles.back() + wrap180(direction - previous));
        previous = direction;
    }
    // The shown angle is compared directly with the unwrapped directions, so it must follow the
    // same degree convention.
    const double angle = e->state.angle;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const double a = angles[i], b = angles[i + 1];
        // A product of zero or less means the angle lies between a and b, in either order. a != b
        // skips segments of zero width, which would divide by zero.
        if ((angle - a) * (angle - b) <= 0 && a != b) {
            const double va = n->nonlinearity[i].value, vb = n->nonlinearity[i + 1].value;
            // Linear interpolation inside the segment. Example on KUS: -47.5 lies between -60 (100
            // km/h) and -35 (150 km/h), so it reads 100 + 50 × 12.5 / 25 = 125.
            return va + (vb - va) * (angle - a) / (b - a);
        }
    }
    ADD_FAILURE() << "angle " << angle << " is off the dial";
    return NAN;
}

// The instruments on one panel window, their invisible gauge on another, and the world.
struct Cockpit {
    // The setup lines follow the defaults, so they override them (e.g. elevation 300), and they
    // precede the start line.
    explicit Cockpit(const std::string& setup) {
        bed.load_scenario("0 world elevation 0\n0 world magvar 0\n0 world throttle 0.6\n0 world fuel 1500\n" + setup +
                          "0 world start\n");
    }
    // A one-line scenario at time 0, used mid-run to change the world.
    void world(const std::string& command) { bed.load_scenario("0 world " + command + "\n"); }
    ELEMENT_HEADER* element(vkhost::GaugeInstance& g, uint32_t resource) {
        ELEMENT_HEADER* e = bed.element_by_resource(g, resource);
        // The resource id is printed in hex, the way it is written in the gauge sources.
        EXPECT_NE(e, nullptr) << std::hex << resource;
        return e;
    }
    double reading(vkhost::GaugeInstance& g, uint32_t resource) { return dial_reading(element(g, resource)); }

    double airspeed() { return reading(kus, 0xA102); }
    double world_airspeed() const { return bed.token(T::AIRSPEED) * KNOT_KMH; }
    double vertical_speed() { return reading(var, 0xA302); }
    double world_vertical_speed() const { return bed.token(T::VERTICAL_SPEED) / 256.0; }
    // The long needle gives the hundreds, the short one which thousand they are in.
    double altitude() {
        // The hundreds come from the long needle and the kilometres from the short one.
        const double hundreds = reading(vd, 0xA202), km = reading(vd, 0xA204);
        // Rounding takes only the whole thousand from the coarse short needle. Example at 1530 m:
        // hundreds 5.3 and km 1.53 give (1530 - 530) / 1000 = 1, so the result is 1000 + 530.
        const double thousands = std::round((1000 * km - 100 * hundreds) / 1000);
        return 1000 * thousands + 100 * hundreds;
    }
    // The string box is looked up by element index because its resource id is 0xFFFFFFFF, not a
    // bitmap.
    std::string setting_window() { return reinterpret_cast<ELEMENT_STRING*>(bed.element(vd, 1))->string; }
    double card() {
        // The card turns opposite to the heading, so the angle is negated and folded into 0..360.
        // Examples: -28 gives 28, and 10 gives -10, which becomes 350.
        const double c = std::fmod(-element(ki, 0xA502)->state.angle, 360.0);
        return c < 0 ? c + 360 : c;
    }
    // Clicks on the altimeter's knob: the left half lowers the setting, the right raises it.
    void knob(int clicks, bool up, uint32_t button = MOUSE_LEFTSINGLE) {
        // x 10 and x 30 at y 178 fall in the down area (x 2..22) and the up area (x 22..42) of the
        // altimeter's mouse rectangles. One frame afterwards lets the window text catch up.
        for (int i = 0; i < clicks; ++i) ASSERT_TRUE(bed.click(vd, up ? 30 : 10, 178, button));
        bed.run_frames(1);
    }
    void stopwatch_button() {
        ASSERT_TRUE(bed.click(clock, 178, 22));
        bed.run_frames(1);
    }
    // Clock hands in hours, minutes and seconds (each reads the 0..12 numerals).
    double hours() { return reading(clock, 0xA403); }
    // The minute-type hands read the 0..12 numerals, so a reading times 5 gives minutes or
    // seconds.
    double minutes() { return 5 * reading(clock, 0xA402); }
    double seconds() { return 5 * reading(clock, 0xA404); }
    double flight_minutes() { return 5 * reading(clock, 0xA405); }
    double stopwatch_seconds() { return 5 * reading(clock, 0xA407); }
    // Times 2.5 means a full turn of 12 numerals is 30 stopwatch minutes.
    double stopwatch_minutes() { return 2.5 * reading(clock, 0xA408); }
    // Runs until the world's magnetic heading is within 2 degrees of `heading`.
    bool turn_to(double heading, double max_seconds) {
        // Time is counted at 0.055 s per frame, so max_seconds is a budget of frames rather than a
        // clock reading.
        for (double t = 0; t < max_seconds; t += 0.055) {
            bed.run_frames(1);
            // wrap180 makes 358 against 0 count as 2 degrees off.
            if (std::abs(wrap180(bed.token(T::MAGNETIC_HEADING) - heading)) < 2) return true;
        }
        return false;
    }

    vkhost::TestBed bed;
    // Members are initialised in declaration order: bed must come before these placements, and all
    // of them exist before the constructor body loads the scenario.
    vkhost::GaugeInstance& logic = bed.place("flightinstruments", "Pribory_System", "", LOGIC_WINDOW);
    vkhost::GaugeInstance& kus = bed.place("flightinstruments", "KUS_Ind", "", INSTRUMENT_WINDOW);
    vkhost::GaugeInstance& vd = bed.place("flightinstruments", "VD_10", "", INSTRUMENT_WINDOW);
    vkhost::GaugeInstance& var = bed.place("flightinstruments", "VAR_30", "", INSTRUMENT_WINDOW);
    vkhost::GaugeInstance& clock = bed.place("flightinstruments", "ACHS_1", "", INSTRUMENT_WINDOW);
    vkhost::GaugeInstance& ki = bed.place("flightinstruments", "KI_13", "", INSTRUMENT_WINDOW);
};

// latitude defaults to the northern hemisphere, which the turning-error test needs. The equator
// test passes 0.
std::string in_air_at(double height, double kmh = 400, double heading = 90, double latitude = 55.6) {
    char text[200];
    std::snprintf(text, sizeof text, "0 world position %.3f 37.3 %.0f\n0 world heading %.1f\n0 world speed %.0f\n0 world state air\n",
                  latitude, height, heading, kmh);
    return text;
}

// The world's ISA: near sea level 1 mm Hg of static pressure is about 11 m of height.
TEST(FlightInstruments, AltimeterWithTheRightSettingShowsTheWorldsHeight) {
    struct Case {
        double height;
        bool on_ground;
    };
    // The ground case gets no speed or heading; it stands on the field at height 0.
    for (const Case& c : {Case{0, true}, Case{1500, false}, Case{6000, false}}) {
        SCOPED_TRACE(c.height);
        Cockpit cockpit(c.on_ground ? "0 world position 55.6 37.3 0\n0 world state ground\n" : in_air_at(c.height));
        cockpit.bed.run_seconds(2);
        // With the field at sea level, the setting stays at 760.0, printed by "%5.1f".
        EXPECT_EQ(cockpit.setting_window(), "760.0");
        EXPECT_NEAR(cockpit.altitude(), cockpit.bed.token(T::ALTITUDE), 10.0) << "within half a 20 m division";
        EXPECT_NEAR(cockpit.altitude(), c.height, 60.0);
    }
}

TEST(FlightInstruments, OnAHighFieldTheSettingStartsAtTheFieldPressureAndTheAltimeterAtZero) {
    Cockpit cockpit("0 world elevation 300\n0 world position 55.6 37.3 300\n0 world state ground\n");
    cockpit.bed.run_seconds(1);
    // On a raised field the setting is seeded from the field pressure, so the altimeter reads zero
    // rather than 300.
    EXPECT_NEAR(cockpit.altitude(), 0, 5);
    EXPECT_EQ(cockpit.setting_window(), "733.4");  // ISA at 300 m: 977.7 hPa
}

TEST(FlightInstruments, ASettingTenMillimetresOffShowsAbout110MetresOff) {
    Cockpit cockpit(in_air_at(1500));
    cockpit.bed.run_seconds(1);
    // Ten left clicks at 1 mm Hg each take 760.0 to 750.0, which is about 10 × 11.1 m low.
    cockpit.knob(10, false);
    EXPECT_EQ(cockpit.setting_window(), "750.0");
    EXPECT_NEAR(cockpit.altitude() - cockpit.bed.token(T::ALTITUDE), -111, 10) << "set too low, reads too low";
    // Twenty up from 750 gives 770, now about 110 m high.
    cockpit.knob(20, true);
    EXPECT_EQ(cockpit.setting_window(), "770.0");
    EXPECT_NEAR(cockpit.altitude() - cockpit.bed.token(T::ALTITUDE), 110, 10);
    cockpit.knob(3, false, MOUSE_RIGHTSINGLE);  // the right button turns it finely
    // 770.0 - 3 × 0.1 is 769.7. set_by rounds to a tenth on each step, so no binary drift reaches
    // the window.
    EXPECT_EQ(cockpit.setting_window(), "769.7");
}

TEST(FlightInstruments, AirspeedIndicatorReadsTheWorldsIndicatedAirspeed) {
    for (double tas : {150.0, 250.0, 350.0, 450.0, 550.0}) {
        SCOPED_TRACE(tas);
        const double true_airspeed = tas * 1.05;  // a little above the indicated at 1000 m
        Cockpit cockpit(in_air_at(1000, true_airspeed));
        char hold[64];
        std::snprintf(hold, sizeof hold, "speed %.0f", true_airspeed);
        // The speed command is sent again every frame so that the world does not drift off the
        // tested speed.
        for (int frame = 0; frame < 80; ++frame) {  // the world held at this speed
            cockpit.world(hold);
            cockpit.bed.run_frames(1);
        }
        EXPECT_NEAR(cockpit.airspeed(), cockpit.world_airspeed(), 4.0) << "half a 10 km/h division";
        EXPECT_NEAR(cockpit.airspeed(), tas, 15.0);
    }
}

TEST(FlightInstruments, AirspeedIndicatorLagsASpeedChange) {
    Cockpit cockpit(in_air_at(1000, 300));
    cockpit.bed.run_seconds(2);
    const double before = cockpit.airspeed();
    cockpit.world("speed 500");
    // Two frames after the step, the world is already more than 150 km/h faster while the needle
    // is still under halfway.
    cockpit.bed.run_frames(2);
    const double world_now = cockpit.world_airspeed();
    EXPECT_GT(world_now, before + 150);
    EXPECT_LT(cockpit.airspeed(), before + 0.5 * (world_now - before)) << "the capsule has not caught up yet";
    cockpit.bed.run_seconds(4);
    EXPECT_NEAR(cockpit.airspeed(), cockpit.world_airspeed(), 4.0);
}

TEST(FlightInstruments, VariometerShowsClimbAndDescentWithItsLag) {
    struct Case {
        const char* pitch;
        double sign;
    };
    for (const Case& c : {Case{"pitch 8", 1.0}, Case{"pitch -6", -1.0}}) {
        SCOPED_TRACE(c.pitch);
        Cockpit cockpit(in_air_at(3000, 450));
        // Three level seconds come first, so the needle starts at zero climb.
        cockpit.bed.run_seconds(3);
        EXPECT_NEAR(cockpit.vertical_speed(), cockpit.world_vertical_speed(), 0.5) << "level";
        cockpit.world(c.pitch);
        cockpit.bed.run_seconds(3);
        const double world_vs = cockpit.world_vertical_speed();
        // ASSERT stops the case if the world never climbed, so the lag checks are not made on a
        // level world.
        ASSERT_GT(c.sign * world_vs, 3) << "the world climbs or descends";
        EXPECT_GT(c.sign * cockpit.vertical_speed(), 0.5) << "the needle moves the right way";
        EXPECT_LT(c.sign * cockpit.vertical_speed(), 0.6 * c.sign * world_vs) << "behind the world by the capillary";
        cockpit.bed.run_seconds(15);
        EXPECT_NEAR(cockpit.vertical_speed(), cockpit.world_vertical_speed(), 0.5) << "caught up";
    }
}

TEST(FlightInstruments, ClockHandsShowTheSimulatorTime) {
    Cockpit cockpit("0 world position 55.6 37.3 0\n0 world state ground\n");
    // 3 h 25 min 40 s is 12340 s, so the hour hand should read about 3.43.
    cockpit.bed.set_token(T::SIM_TIME, 3 * 3600 + 25 * 60 + 40);
    cockpit.bed.run_frames(1);
    const double t = cockpit.bed.token(T::SIM_TIME);
    EXPECT_NEAR(cockpit.hours(), std::fmod(t / 3600, 12), 0.01);
    EXPECT_NEAR(cockpit.minutes(), std::fmod(t / 60, 60), 0.05);
    // floor: the second hand shows whole seconds.
    EXPECT_NEAR(cockpit.seconds(), std::fmod(std::floor(t), 60), 0.05);
    cockpit.bed.run_seconds(30);
    const double later = cockpit.bed.token(T::SIM_TIME);
    EXPECT_NEAR(cockpit.minutes(), std::fmod(later / 60, 60), 0.05);
    EXPECT_NEAR(cockpit.seconds(), std::fmod(std::floor(later), 60), 0.05);
    EXPECT_NEAR(cockpit.flight_minutes(), 0, 1e-9) << "on the ground";
}

TEST(FlightInstruments, FlightTimeRunsInTheAirAndThePausedClockStands) {
    Cockpit cockpit(in_air_at(1000));
    cockpit.bed.run_seconds(120);
    // The flight began at scenario start, so the flight minutes follow SIM_TIME / 60.
    EXPECT_NEAR(cockpit.flight_minutes(), cockpit.bed.token(T::SIM_TIME) / 60, 0.01);
    const double shown = cockpit.minutes();
    cockpit.bed.set_paused(true);
    cockpit.bed.run_seconds(30);
    EXPECT_NEAR(cockpit.minutes(), shown, 1e-9);
    // Paused time adds nothing to the flight time either: it stays at the 2 minutes flown.
    EXPECT_NEAR(cockpit.flight_minutes(), 2.0, 0.01);
}

TEST(FlightInstruments, StopwatchButtonStartsStopsAndResets) {
    Cockpit cockpit("0 world position 55.6 37.3 0\n0 world state ground\n");
    cockpit.bed.run_seconds(5);
    EXPECT_NEAR(cockpit.stopwatch_seconds(), 0, 1e-9);
    // Each press goes one step through start, stop and reset, in that order.
    cockpit.stopwatch_button();
    const double started = cockpit.bed.time();
    cockpit.bed.run_seconds(95);
    const double ran = cockpit.bed.time() - started;
    // Minutes times 60 match the elapsed time within 0.2 s.
    EXPECT_NEAR(cockpit.stopwatch_minutes() * 60, ran, 0.2);
    EXPECT_NEAR(cockpit.stopwatch_seconds(), std::fmod(ran, 60), 0.2);
    cockpit.stopwatch_button();  // stop
    const double stopped = cockpit.stopwatch_seconds();
    cockpit.bed.run_seconds(10);
    EXPECT_NEAR(cockpit.stopwatch_seconds(), stopped, 1e-9);
    cockpit.stopwatch_button();  // reset
    EXPECT_NEAR(cockpit.stopwatch_seconds(), 0, 1e-9);
    EXPECT_NEAR(cockpit.stopwatch_minutes(), 0, 1e-9);
}

TEST(FlightInstruments, CompassReadsTheMagneticHeadingInStraightFlight) {
    // The later magvar and heading lines override in_air_at's heading 0, so the expected magnetic
    // heading is 40 - 12 = 28.
    Cockpit cockpit(in_air_at(1000, 400, 0) + "0 world magvar 12\n0 world heading 40\n");
    cockpit.bed.run_seconds(15);
    EXPECT_NEAR(wrap180(cockpit.card() - 28), 0, 0.5);
    EXPECT_NEAR(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), 0, 0.5);
}

// In the northern hemisphere the banked card reads the field's downward part as
// heading: turning through north it lags the turn (at first it even turns the
// other way), through south it leads it.
TEST(FlightInstruments, CompassHasTheNortherlyTurningError) {
    Cockpit cockpit(in_air_at(1000, 400, 300));
    cockpit.bed.run_seconds(3);
    cockpit.world("bank 15");
    // From 300 to 10 the turn passes through north.
    ASSERT_TRUE(cockpit.turn_to(10, 120));
    EXPECT_LT(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), -15) << "turning through north: lags";
    // From 10 to 190 the turn passes through south.
    ASSERT_TRUE(cockpit.turn_to(190, 200));
    EXPECT_GT(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), 15) << "through south: leads";
    cockpit.world("bank 0");
    cockpit.bed.run_seconds(20);
    EXPECT_LT(std::abs(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING))), 1) << "level again: settled";
}

TEST(FlightInstruments, CompassHasNoTurningErrorAtTheEquator) {
    Cockpit cockpit(in_air_at(1000, 400, 300, 0.0));
    cockpit.bed.run_seconds(3);
    cockpit.world("bank 15");
    ASSERT_TRUE(cockpit.turn_to(10, 120));
    // Without a vertical field part, only the card's following lag stays, under 5 degrees.
    EXPECT_LT(std::abs(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING))), 5) << "only the card's lag";
}

// On an easterly heading the pendulous card swings toward north while the
// aircraft speeds up and toward south while it slows down.
TEST(FlightInstruments, CompassHasTheAccelerationError) {
    struct Case {
        const char* speed;
        double sign;  // of the card's error: east of the heading is positive
    };
    // 600 is faster than the start of 400, so the card should swing north of 90 (negative); 250 is
    // slower, so it swings south (positive).
    for (const Case& c : {Case{"speed 600", -1.0}, Case{"speed 250", 1.0}}) {
        SCOPED_TRACE(c.speed);
        Cockpit cockpit(in_air_at(1000, 400, 90));
        cockpit.bed.run_seconds(5);
        EXPECT_NEAR(wrap180(cockpit.card() - 90), 0, 0.5);
        cockpit.world(c.speed);
        cockpit.bed.run_seconds(1);
        // One second after the change the error is at least 3 degrees.
        EXPECT_GT(c.sign * wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), 3);
        for (int frame = 0; frame < 400; ++frame) {  // held at the new speed
            cockpit.world(c.speed);
            cockpit.bed.run_frames(1);
        }
        EXPECT_NEAR(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), 0, 0.5) << "steady again";
    }
}

TEST(FlightInstruments, InstrumentsKeepRunningWhileTheirWindowIsClosed) {
    Cockpit cockpit(in_air_at(1500, 450));
    cockpit.bed.run_seconds(2);
    cockpit.stopwatch_button();
    // The stopwatch was started before the window closed, so it should show the 30 s run while
    // closed.
    cockpit.bed.close_window(INSTRUMENT_WINDOW);
    cockpit.world("pitch 5");
    cockpit.bed.run_seconds(30);
    cockpit.bed.open_window(INSTRUMENT_WINDOW);
    cockpit.bed.run_frames(1);
    // The pitch-up held for 30 s takes the world above 1600 from 1500.
    EXPECT_GT(cockpit.bed.token(T::ALTITUDE), 1600);
    EXPECT_NEAR(cockpit.altitude(), cockpit.bed.token(T::ALTITUDE), 10.0);
    EXPECT_NEAR(cockpit.vertical_speed(), cockpit.world_vertical_speed(), 1.0) << "the capillary ran all along";
    EXPECT_NEAR(cockpit.airspeed(), cockpit.world_airspeed(), 4.0);
    EXPECT_NEAR(cockpit.stopwatch_seconds(), 30, 0.5);
    EXPECT_NEAR(wrap180(cockpit.card() - cockpit.bed.token(T::MAGNETIC_HEADING)), 0, 8) << "slowing: a little south";
}

}  // namespace
