// The breaker family on the test bed: internal switches flip their variable and
// picture, host-state breakers show the host and only ask it to toggle, the pitot
// heater and the navigation lights send their exact events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::KeyList;
using panel_test::PanelBed;

// ---------------------------------------------------------------- internal switches

struct InternalSwitch {
    const char* gauge;
    // occurrence picks which placed copy of a gauge name is tested, 0 for the first and 1 for the
    // second. It is used only for USH_key_2, which appears twice on the panel.
    int occurrence;
    // The picture index is 0 for off and 2 for on, so a flip maps an image i to 2 - i.
    int initial_image;  // 2 for switches that start on
    friend void PrintTo(const InternalSwitch& c, std::ostream* os) { *os << c.gauge; }
};

class InternalSwitches : public ::testing::TestWithParam<InternalSwitch> {};

TEST_P(InternalSwitches, LeftClickInTheToggleAreaFlipsThePicture) {
    const InternalSwitch& c = GetParam();
    PanelBed p;
    auto& g = p.place(c.gauge, c.occurrence);
    p.bed.run_frames(1);
    ASSERT_EQ(p.breaker_image(g), c.initial_image);

    EXPECT_TRUE(p.click_breaker(g));
    p.bed.run_frames(1);
    // The flip is checked both ways. AZS_PT1000 goes 0 → 2 → 0, while AZS_GearInd, which starts
    // on, goes 2 → 0 → 2.
    EXPECT_EQ(p.breaker_image(g), 2 - c.initial_image);

    EXPECT_TRUE(p.click_breaker(g));
    p.bed.run_frames(1);
    EXPECT_EQ(p.breaker_image(g), c.initial_image);
}

TEST_P(InternalSwitches, ClicksOutsideTheAreaOrWithTheRightButtonChangeNothing) {
    const InternalSwitch& c = GetParam();
    PanelBed p;
    auto& g = p.place(c.gauge, c.occurrence);
    // The toggle box spans x 0..15 and y 0..33. Points one pixel past its right and bottom edges
    // must return false.
    EXPECT_FALSE(p.bed.click(g, 16, 10));  // just right of the box
    EXPECT_FALSE(p.bed.click(g, 8, 34));   // just below it
    EXPECT_FALSE(p.bed.click(g, 8, 17, MOUSE_RIGHTSINGLE));
    // The hand cursor shows at both corners, (0, 0) and (15, 33), which confirms the box edges the
    // failed clicks above lie just outside.
    EXPECT_EQ(p.bed.cursor_at(g, 0, 0), CURSOR_HAND);
    EXPECT_EQ(p.bed.cursor_at(g, 15, 33), CURSOR_HAND);
    p.bed.run_frames(1);
    EXPECT_EQ(p.breaker_image(g), c.initial_image);
}

INSTANTIATE_TEST_SUITE_P(
    Breakers, InternalSwitches,
    ::testing::Values(InternalSwitch{"AZS_PT1000", 0, 0}, InternalSwitch{"AZS_PVD", 0, 0},
                      InternalSwitch{"AZS_ANO", 0, 0}, InternalSwitch{"Fary_vypusk", 0, 0},
                      InternalSwitch{"AZS_AGD", 0, 0}, InternalSwitch{"AZS_RV", 0, 0},
                      InternalSwitch{"AZS_GearInd", 0, 2}, InternalSwitch{"AZS_ADF_1", 0, 0},
                      InternalSwitch{"AZS_ADF_2", 0, 0}, InternalSwitch{"AZS_RSBN", 0, 0},
                      InternalSwitch{"AZS_KURS_MP", 0, 0}, InternalSwitch{"AZS_GIK", 0, 0},
                      InternalSwitch{"USH_key_1", 0, 2}, InternalSwitch{"USH_key_2", 0, 2},
                      InternalSwitch{"USH_key_2", 1, 2}, InternalSwitch{"AZS_Autopilot", 0, 0},
                      InternalSwitch{"GauSound_key", 0, 2}, InternalSwitch{"Gau_upr_key", 0, 0}),
    [](const ::testing::TestParamInfo<InternalSwitch>& c) {
        // The "_second" suffix keeps the two USH_key_2 cases apart, since test names must be
        // unique.
        return std::string(c.param.gauge) + (c.param.occurrence ? "_second" : "");
    });

// Both copies show one source. A click on the first copy turns both pictures off, and a click on
// the second copy turns both on again.
TEST(InternalSwitches, BothUshKey2GaugesSwitchTheSameSource) {
    PanelBed p;
    auto& first = p.place("USH_key_2", 0);
    auto& second = p.place("USH_key_2", 1);
    p.click_breaker(first);
    p.bed.run_frames(1);
    EXPECT_EQ(p.breaker_image(first), 0);
    EXPECT_EQ(p.breaker_image(second), 0);
    p.click_breaker(second);
    p.bed.run_frames(1);
    EXPECT_EQ(p.breaker_image(first), 2);
    EXPECT_EQ(p.breaker_image(second), 2);
}

// The click flips a module variable, not anything held by the gauge instance. So after the window
// closes and reopens, the picture still shows on.
TEST(InternalSwitches, StateOutlivesClosingTheWindow) {
    PanelBed p;
    auto& g = p.place("AZS_PT1000");
    p.click_breaker(g);
    p.bed.close_window(1);
    p.bed.open_window(1);
    p.bed.run_frames(1);
    EXPECT_EQ(p.breaker_image(g), 2);
}

// ---------------------------------------------------------------- host-state breakers

struct HostStateBreaker {
    const char* gauge;
    // token is the host variable the picture follows. key_event is the single event a click sends
    // to the host.
    uint32_t token;
    uint32_t key_event;
    friend void PrintTo(const HostStateBreaker& c, std::ostream* os) { *os << c.gauge; }
};

class HostStateBreakers : public ::testing::TestWithParam<HostStateBreaker> {};

TEST_P(HostStateBreakers, PictureFollowsTheHostTokenWithoutAClick) {
    const HostStateBreaker& c = GetParam();
    PanelBed p;
    auto& g = p.place(c.gauge);
    const struct {
        double token;
        int image;
    } steps[] = {{0, 0}, {1, 2}, {0, 0}, {1.7, 2}, {0.4, 0}};
    for (const auto& s : steps) {
        p.bed.set_token(c.token, s.token);
        p.bed.run_frames(1);
        EXPECT_EQ(p.breaker_image(g), s.image) << "token " << c.token << " = " << s.token;
    }
}

TEST_P(HostStateBreakers, ClickAsksTheHostAndChangesNothingHere) {
    const HostStateBreaker& c = GetParam();
    PanelBed p;
    auto& g = p.place(c.gauge);
    p.bed.set_token(c.token, 1);
    p.bed.run_frames(1);
    p.bed.clear_key_events();

    // A click sends exactly one key event with data 0. It does not change the picture by itself.
    EXPECT_TRUE(p.click_breaker(g));
    EXPECT_EQ(p.events({c.key_event}), (KeyList{{c.key_event, 0}}));
    // a host that refuses the command keeps its state: so does the picture
    p.bed.set_token(c.token, 1);
    p.bed.run_frames(3);
    EXPECT_EQ(p.breaker_image(g), 2);
    EXPECT_EQ(p.events({c.key_event}).size(), 1u) << "one event per click, none from the updates";

    // the test bed's host performs the toggle: the picture follows its token
    for (const auto& [token, image] : {std::pair{0.0, 0}, std::pair{1.0, 2}}) {
        EXPECT_TRUE(p.click_breaker(g));
        EXPECT_EQ(p.bed.token(c.token), token);
        p.bed.run_frames(1);
        EXPECT_EQ(p.breaker_image(g), image) << "token " << c.token << " = " << token;
    }
    // The total is three events, one per click. This count includes the click the host refused.
    EXPECT_EQ(p.events({c.key_event}), (KeyList{{c.key_event, 0}, {c.key_event, 0}, {c.key_event, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Breakers, HostStateBreakers,
                         ::testing::Values(HostStateBreaker{"AZS_AKK", T::BATTERY_MASTER, sim_events::BATTERY_MASTER_TOGGLE},
                                           HostStateBreaker{"AZS_GEN_1", T::GENERATOR1_SWITCH, sim_events::GENERATOR1_TOGGLE},
                                           HostStateBreaker{"AZS_GEN_2", T::GENERATOR2_SWITCH, sim_events::GENERATOR2_TOGGLE},
                                           HostStateBreaker{"AZS_Probl", T::BEACON_LIGHTS, sim_events::BEACON_LIGHTS_TOGGLE},
                                           HostStateBreaker{"AZS_ANTIICE_KR", T::WING_ANTI_ICE, sim_events::WING_ANTI_ICE_TOGGLE},
                                           HostStateBreaker{"AZS_ANTIICE_ENG", T::ENGINE_ANTI_ICE, sim_events::ENGINE_ANTI_ICE_TOGGLE}),
                         [](const ::testing::TestParamInfo<HostStateBreaker>& c) {
                             return std::string(c.param.gauge);
                         });

// ---------------------------------------------------------------- AZS_PVD

constexpr uint32_t PITOT_ON = sim_events::PITOT_HEAT_ON;
constexpr uint32_t PITOT_OFF = sim_events::PITOT_HEAT_OFF;

struct PvdCase {
    const char* name;
    bool dc_power;
    int clicks;
    KeyList expected;
    friend void PrintTo(const PvdCase& c, std::ostream* os) { *os << c.name; }
};

class PitotHeater : public ::testing::TestWithParam<PvdCase> {};

// The event a click sends depends on the switch position that results and on DC power. Switching
// on with power sends PITOT_HEAT_ON. Every other case sends PITOT_HEAT_OFF, so without power even
// the switch-on click sends off.
TEST_P(PitotHeater, EachClickSendsOnOnlyWhenSwitchedOnWithDcPower) {
    const PvdCase& c = GetParam();
    PanelBed p;
    auto& g = p.place("AZS_PVD");
    p.set_dc_power(c.dc_power);
    // DC power has to take effect in an update before the clicks. Events are cleared after that
    // update, so only what the clicks send is counted.
    p.bed.run_frames(1);
    p.bed.clear_key_events();
    for (int i = 0; i < c.clicks; ++i) p.click_breaker(g);
    // The two updates after the clicks must add no events of their own. The expected list holds
    // exactly one entry per click.
    p.bed.run_frames(2);
    EXPECT_EQ(p.events({PITOT_ON, PITOT_OFF}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Breakers, PitotHeater,
    ::testing::Values(PvdCase{"OnWithPower", true, 1, {{PITOT_ON, 0}}},
                      PvdCase{"OnAndOffWithPower", true, 2, {{PITOT_ON, 0}, {PITOT_OFF, 0}}},
                      PvdCase{"OnWithoutPower", false, 1, {{PITOT_OFF, 0}}},
                      PvdCase{"OnAndOffWithoutPower", false, 2, {{PITOT_OFF, 0}, {PITOT_OFF, 0}}},
                      PvdCase{"ThreeClicksWithPower", true, 3, {{PITOT_ON, 0}, {PITOT_OFF, 0}, {PITOT_ON, 0}}}),
    [](const ::testing::TestParamInfo<PvdCase>& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------- AZS_ANO

constexpr uint32_t NAV_LIGHTS_TOKEN = T::NAV_LIGHT_STATE;
constexpr uint32_t NAV_LIGHTS_LEAD = sim_events::NAV_LIGHTS_LEAD;
constexpr uint32_t NAV_LIGHTS_ON = sim_events::NAV_LIGHTS_ON;
constexpr uint32_t NAV_LIGHTS_OFF = sim_events::NAV_LIGHTS_OFF;
// Every navigation-light command comes as a pair: the NAV_LIGHTS_LEAD event followed by
// NAV_LIGHTS_ON or NAV_LIGHTS_OFF.
const KeyList LIGHTS_ON{{NAV_LIGHTS_LEAD, 0}, {NAV_LIGHTS_ON, 0}};
const KeyList LIGHTS_OFF{{NAV_LIGHTS_LEAD, 0}, {NAV_LIGHTS_OFF, 0}};

struct AnoCase {
    const char* name;
    bool switch_on;
    bool dc_power;
    double host_lights;
    KeyList expected;  // in one update
    friend void PrintTo(const AnoCase& c, std::ostream* os) { *os << c.name; }
};

class NavigationLights : public ::testing::TestWithParam<AnoCase> {};

// The wanted state is switch on and DC power present. One update sends a pair only when the host
// token is 0 or 1 and differs from that wanted state. For example, switched on without power with
// the lights at 1 gives LIGHTS_OFF. A host value of 2 gets no command either way.
TEST_P(NavigationLights, OneUpdateCorrectsTheHostLightsTowardSwitchTimesPower) {
    const AnoCase& c = GetParam();
    PanelBed p;
    auto& g = p.place("AZS_ANO");
    p.set_dc_power(c.dc_power);
    p.bed.set_token(NAV_LIGHTS_TOKEN, c.host_lights);
    if (c.switch_on) p.click_breaker(g);
    p.bed.clear_key_events();
    p.bed.run_frames(1);
    EXPECT_EQ(p.events({NAV_LIGHTS_LEAD, NAV_LIGHTS_ON, NAV_LIGHTS_OFF}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Breakers, NavigationLights,
    ::testing::Values(AnoCase{"SwitchedOnLightsOff", true, true, 0, LIGHTS_ON},
                      AnoCase{"SwitchedOnLightsOn", true, true, 1, {}},
                      AnoCase{"SwitchedOnNoPowerLightsOn", true, false, 1, LIGHTS_OFF},
                      AnoCase{"SwitchedOnNoPowerLightsOff", true, false, 0, {}},
                      AnoCase{"SwitchedOffLightsOn", false, true, 1, LIGHTS_OFF},
                      AnoCase{"SwitchedOffLightsOff", false, true, 0, {}},
                      AnoCase{"HostStateNeitherZeroNorOne", true, true, 2, {}},
                      AnoCase{"SwitchedOffHostStateNeitherZeroNorOne", false, true, 2, {}}),
    [](const ::testing::TestParamInfo<AnoCase>& c) { return std::string(c.param.name); });

// Losing DC sends one off pair. Once the host reads 0, five more updates send nothing. When DC
// comes back, one on pair is sent.
TEST(NavigationLights, GoOutWithTheDcBusAndComeBackWithIt) {
    PanelBed p;
    auto& g = p.place("AZS_ANO");
    p.set_dc_power(true);
    p.bed.set_token(NAV_LIGHTS_TOKEN, 1);
    p.click_breaker(g);
    p.bed.run_frames(3);
    p.bed.clear_key_events();

    p.set_dc_power(false);
    p.bed.run_frames(1);
    EXPECT_EQ(p.events({NAV_LIGHTS_LEAD, NAV_LIGHTS_ON, NAV_LIGHTS_OFF}), LIGHTS_OFF);
    p.bed.set_token(NAV_LIGHTS_TOKEN, 0);  // the host has switched them off
    p.bed.run_frames(5);
    EXPECT_EQ(p.events({NAV_LIGHTS_LEAD, NAV_LIGHTS_ON, NAV_LIGHTS_OFF}), LIGHTS_OFF) << "no repeats once off";

    p.bed.clear_key_events();
    p.set_dc_power(true);
    p.bed.run_frames(1);
    EXPECT_EQ(p.events({NAV_LIGHTS_LEAD, NAV_LIGHTS_ON, NAV_LIGHTS_OFF}), LIGHTS_ON);
}

// Each update in which the host token still reads 0 sends another NAV_LIGHTS_ON, so three lagging
// updates give three requests.
TEST(NavigationLights, KeepCorrectingEveryUpdateWhileTheHostLags) {
    PanelBed p;
    auto& g = p.place("AZS_ANO");
    p.set_dc_power(true);
    p.click_breaker(g);
    p.bed.clear_key_events();
    for (int update = 0; update < 3; ++update) {
        p.bed.set_token(NAV_LIGHTS_TOKEN, 0);  // the host has not followed yet
        p.bed.run_frames(1);
    }
    EXPECT_EQ(p.events({NAV_LIGHTS_ON}).size(), 3u);
    p.bed.run_frames(3);  // the last request is followed: nothing left to correct
    // Once the bed's host has applied the request, the token reads 1, and the three further
    // updates add no events.
    EXPECT_EQ(p.bed.token(NAV_LIGHTS_TOKEN), 1);
    EXPECT_EQ(p.events({NAV_LIGHTS_ON}).size(), 3u);
}

}  // namespace
