// Landing and taxi lights (Fary, Fary_vypusk) and the anti-ice lamps on the test
// bed: the selector's three areas, the 90-update extension and the host's light
// events it sends, the lamps on the host's anti-ice state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::KeyList;
using panel_test::PanelBed;

constexpr uint32_t TOKEN_LANDING_LIGHT = T::LANDING_LIGHTS;
constexpr uint32_t TOKEN_TAXI_LIGHT = T::TAXI_LIGHT;
constexpr uint32_t LANDING_ON = sim_events::LANDING_LIGHTS_ON;
constexpr uint32_t LANDING_OFF = sim_events::LANDING_LIGHTS_OFF;
constexpr uint32_t TAXI_TOGGLE = sim_events::TAXI_LIGHT_TOGGLE;
// The selector's host event arrives on the 90th update after the switch and not before: with
// landing selected, 89 updates send nothing and the next one sends LANDING_ON.
constexpr int EXTENSION_UPDATES = 90;

// Points inside the three areas of Fary.
struct FaryArea {
    // Click point inside the area; the cursor expected there; and the selector image the area sets
    // (2 landing, 1 off, 0 taxi).
    int x, y;
    int32_t cursor;
    int position;
    // Lets gtest print a parameter as its position number.
    friend void PrintTo(const FaryArea& c, std::ostream* os) { *os << c.position; }
};
// From the bounds test below, the areas run y 0 to 11 for landing, 12 to 21 for off and 22 to 33
// for taxi, so y 5, 15 and 28 fall well inside each.
constexpr FaryArea FARY_LANDING{8, 5, CURSOR_UPARROW, 2};
constexpr FaryArea FARY_OFF{8, 15, CURSOR_HAND, 1};
constexpr FaryArea FARY_TAXI{8, 28, CURSOR_DOWNARROW, 0};

// Keeps only the three light event ids from the bed's log, in logged order, so other key events
// never affect the comparisons.
KeyList light_events(const PanelBed& p) { return p.events({LANDING_ON, LANDING_OFF, TAXI_TOGGLE}); }

// ---------------------------------------------------------------- Fary

class FarySelector : public ::testing::TestWithParam<FaryArea> {};

// Fary starts on image 1; a click moves both its switch picture and its second element to the
// area's position, but with no extension nothing is sent to the host.
TEST_P(FarySelector, EachAreaSetsItsPositionAndThePictureShowsIt) {
    const FaryArea& a = GetParam();
    PanelBed p;
    auto& fary = p.place("Fary");
    p.bed.run_frames(1);
    ASSERT_EQ(p.image(fary, 1), 1) << "starts on 1 (off)";
    EXPECT_EQ(p.bed.cursor_at(fary, a.x, a.y), a.cursor);
    EXPECT_TRUE(p.bed.click(fary, a.x, a.y));
    p.bed.run_frames(1);
    EXPECT_EQ(p.image(fary, 1), a.position);
    EXPECT_EQ(p.image(fary, 2), a.position);
    EXPECT_TRUE(light_events(p).empty()) << "the selector alone sends nothing";
}

// Test names come from the position, e.g. Position2 for the landing area.
INSTANTIATE_TEST_SUITE_P(Lights, FarySelector, ::testing::Values(FARY_LANDING, FARY_OFF, FARY_TAXI),
                         [](const ::testing::TestParamInfo<FaryArea>& c) {
                             return "Position" + std::to_string(c.param.position);
                         });

// Rows sit on each edge of the three boxes (11 and 12, 21 and 22) to pin the bounds; y 34 and x 16
// lie outside the area, so those clicks are not taken.
TEST(FarySelector, AreaBoundsFollowTheThreeBoxes) {
    PanelBed p;
    auto& fary = p.place("Fary");
    const struct {
        int y;
        int position;
    } rows[] = {{0, 2}, {11, 2}, {12, 1}, {21, 1}, {22, 0}, {33, 0}};
    for (const auto& r : rows) {
        ASSERT_TRUE(p.bed.click(fary, 0, r.y)) << "y " << r.y;
        p.bed.run_frames(1);
        EXPECT_EQ(p.image(fary, 1), r.position) << "y " << r.y;
    }
    EXPECT_FALSE(p.bed.click(fary, 0, 34));
    EXPECT_FALSE(p.bed.click(fary, 16, 5));
}

// ---------------------------------------------------------------- Fary_vypusk

// A panel with the selector and the extension switch; the host's landing light
// (token 14) is not modelled by the host, so the tests play its part.
struct LightsPanel {
    // Member order matters: p is declared first so it exists before fary and extension are placed
    // on it.
    PanelBed p;
    vkhost::GaugeInstance& fary = p.place("Fary");
    vkhost::GaugeInstance& extension = p.place("Fary_vypusk");

    void select(const FaryArea& a) { p.bed.click(fary, a.x, a.y); }
    // Each call toggles the extension switch through the breaker toggle point, alternately
    // extending and retracting.
    void switch_extension() { p.click_breaker(extension); }
};

TEST(LandingLights, LandingLightComesOnAtTheUpdateTheExtensionCompletes) {
    LightsPanel l;
    l.select(FARY_LANDING);
    l.switch_extension();
    // Clearing here means only events from the timed run are counted.
    l.p.bed.clear_key_events();
    l.p.bed.run_frames(EXTENSION_UPDATES - 1);
    EXPECT_TRUE(light_events(l.p).empty()) << "nothing lights while the lights are still moving out";
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), (KeyList{{LANDING_ON, 0}}));

    // Once the host token shows the light on, host and selector agree, so the panel sends no
    // further events.
    l.p.bed.set_token(TOKEN_LANDING_LIGHT, 1);  // the host switched it on
    l.p.bed.clear_key_events();
    l.p.bed.run_frames(10);
    EXPECT_TRUE(light_events(l.p).empty());
}

TEST(LandingLights, SelectingLandingAfterExtensionLightsAtTheNextUpdate) {
    LightsPanel l;
    l.switch_extension();
    l.p.bed.run_frames(EXTENSION_UPDATES + 5);
    EXPECT_TRUE(light_events(l.p).empty()) << "extended but selector off";
    l.select(FARY_LANDING);
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), (KeyList{{LANDING_ON, 0}}));
}

TEST(LandingLights, RetractingTurnsBothLightsOffAtOnce) {
    LightsPanel l;
    l.select(FARY_LANDING);
    l.switch_extension();
    l.p.bed.run_frames(EXTENSION_UPDATES);
    // Plays a host with both lights on, so retraction has to turn each off: LANDING_OFF for the
    // landing light and a toggle for the taxi light.
    l.p.bed.set_token(TOKEN_LANDING_LIGHT, 1).set_token(TOKEN_TAXI_LIGHT, 1);
    l.p.bed.clear_key_events();

    l.switch_extension();  // retract
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), (KeyList{{LANDING_OFF, 0}, {TAXI_TOGGLE, 0}}));
}

// Retraction counts down at the same rate: after 10 updates of retracting, extending again needs
// only 10 updates, so LANDING_ON comes on the 10th and not on the 9th.
TEST(LandingLights, RetractionTakesAsLongAsExtension) {
    LightsPanel l;
    l.select(FARY_LANDING);
    l.switch_extension();
    l.p.bed.run_frames(EXTENSION_UPDATES);
    l.switch_extension();
    l.p.bed.run_frames(10);  // partly retracted
    l.switch_extension();    // out again: 10 updates to go
    l.p.bed.clear_key_events();
    l.p.bed.run_frames(9);
    EXPECT_TRUE(light_events(l.p).empty());
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), (KeyList{{LANDING_ON, 0}}));
}

TEST(LandingLights, TaxiLightTogglesInAndOutOfStep) {
    LightsPanel l;
    l.select(FARY_TAXI);
    l.switch_extension();
    l.p.bed.run_frames(EXTENSION_UPDATES);
    EXPECT_EQ(light_events(l.p), (KeyList{{TAXI_TOGGLE, 0}}));
    // Unlike the landing light, the bed applies TAXI_TOGGLE to the taxi token itself, so the test
    // does not set it.
    EXPECT_EQ(l.p.bed.token(TOKEN_TAXI_LIGHT), 1) << "the host toggled its taxi light on";

    l.p.bed.clear_key_events();
    l.p.bed.run_frames(5);
    EXPECT_TRUE(light_events(l.p).empty()) << "in step: nothing to correct";

    l.select(FARY_OFF);
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), (KeyList{{TAXI_TOGGLE, 0}}));
    EXPECT_EQ(l.p.bed.token(TOKEN_TAXI_LIGHT), 0);
}

struct SelectorChange {
    const char* name;
    FaryArea from, to;
    // Host token values written just before the selector moves; expected is the event list sent in
    // the one update after the move.
    double landing, taxi;  // host lights before the change
    KeyList expected;
    friend void PrintTo(const SelectorChange& c, std::ostream* os) { *os << c.name; }
};

class ExtendedLights : public ::testing::TestWithParam<SelectorChange> {};

TEST_P(ExtendedLights, SelectorChangesCorrectTheHostInOneUpdate) {
    const SelectorChange& c = GetParam();
    LightsPanel l;
    l.select(c.from);
    l.switch_extension();
    // One update past completion, so the events sent when extension completes are already out
    // before the host tokens are overwritten.
    l.p.bed.run_frames(EXTENSION_UPDATES + 1);
    l.p.bed.set_token(TOKEN_LANDING_LIGHT, c.landing).set_token(TOKEN_TAXI_LIGHT, c.taxi);
    l.select(c.to);
    l.p.bed.clear_key_events();
    l.p.bed.run_frames(1);
    EXPECT_EQ(light_events(l.p), c.expected);
}

// Each case sets the host to its pre-change state; HostStatesOutsideZeroOne shows that with the
// selector off, host values of 2 bring no event.
INSTANTIATE_TEST_SUITE_P(
    Lights, ExtendedLights,
    ::testing::Values(SelectorChange{"LandingToOff", FARY_LANDING, FARY_OFF, 1, 0, {{LANDING_OFF, 0}}},
                      SelectorChange{"LandingToTaxi", FARY_LANDING, FARY_TAXI, 1, 0, {{LANDING_OFF, 0}, {TAXI_TOGGLE, 0}}},
                      SelectorChange{"TaxiToLanding", FARY_TAXI, FARY_LANDING, 0, 1, {{LANDING_ON, 0}, {TAXI_TOGGLE, 0}}},
                      SelectorChange{"OffToOff", FARY_OFF, FARY_OFF, 0, 0, {}},
                      SelectorChange{"HostStatesOutsideZeroOne", FARY_OFF, FARY_OFF, 2, 2, {}}),
    [](const ::testing::TestParamInfo<SelectorChange>& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------- anti-ice lamps

struct AntiIceLamp {
    const char* gauge;
    uint32_t token;
    friend void PrintTo(const AntiIceLamp& c, std::ostream* os) { *os << c.gauge; }
};

class AntiIceLamps : public ::testing::TestWithParam<AntiIceLamp> {};

// Image 0 is the lamp lit and -1 hidden.
constexpr int ANTI_ICE_LAMP = 1;  // the lamp, over its face

TEST_P(AntiIceLamps, LitWhileTheHostHasAntiIceOnHiddenOtherwise) {
    const AntiIceLamp& c = GetParam();
    PanelBed p;
    auto& lamp = p.place(c.gauge);
    // The lamp has no mouse area.
    EXPECT_EQ(p.bed.header(lamp)->mouse_rect, nullptr);
    const struct {
        double token;
        int image;
    } steps[] = {{0, -1}, {1, 0}, {0, -1}, {2, 0}, {-1, -1}};
    for (const auto& s : steps) {
        p.bed.set_token(c.token, s.token);
        p.bed.run_frames(1);
        EXPECT_EQ(p.image(lamp, ANTI_ICE_LAMP), s.image) << "token " << c.token << " = " << s.token;
    }
}

// The lamp still lights with the DC bus off.
TEST_P(AntiIceLamps, NeedNoDcPower) {
    const AntiIceLamp& c = GetParam();
    PanelBed p;
    auto& lamp = p.place(c.gauge);
    p.set_dc_power(false);
    p.bed.set_token(c.token, 1);
    p.bed.run_frames(1);
    EXPECT_EQ(p.image(lamp, ANTI_ICE_LAMP), 0);
}

// Each lamp gauge paired with the host token it reads; the suite names each test after the gauge.
INSTANTIATE_TEST_SUITE_P(Lights, AntiIceLamps,
                         ::testing::Values(AntiIceLamp{"Antiice_Kr_Lamp", 905}, AntiIceLamp{"Antiice_Eng_Lamp", 904}),
                         [](const ::testing::TestParamInfo<AntiIceLamp>& c) {
                             return std::string(c.param.gauge);
                         });

}  // namespace
