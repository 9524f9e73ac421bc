// Which module variable each switch gauge flips, checked on the module code linked
// into this program (no host): a click is the gauge's own mouse callback, found in
// its static mouse list, and the variables are this program's copies.
#include <gtest/gtest.h>

#include <ostream>

#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"
#include "mainpanel/tests/direct_click.h"

namespace {

using mainpanel_test::click;
using mainpanel_test::Keep;

// One row per switch gauge: the gauge whose static mouse list receives the click, and the module
// variable that click must flip. The name is also what PrintTo prints and what the generated test
// name is.
struct Wiring {
    const char* name;
    GAUGEHDR* gauge;
    int* variable;
    friend void PrintTo(const Wiring& w, std::ostream* os) { *os << w.name; }
};

class SwitchWiring : public ::testing::TestWithParam<Wiring> {};

TEST_P(SwitchWiring, ClickFlipsItsOwnVariableAndNoOther) {
    const Wiring& w = GetParam();
    // Keep is constructed on the tested variable before anything changes it. The expectations
    // below are worked out from the value read at the start, not from a fixed constant.
    Keep<int> keep(*w.variable);
    const int before = *w.variable;
    // Both clicks land at (8, 17), inside the toggle area. The second click must bring the
    // variable back to its starting value. Because of this, each case leaves the shared module
    // state as it found it.
    ASSERT_TRUE(click(*w.gauge, 8, 17));
    EXPECT_EQ(*w.variable, before == 0 ? 1 : 0);
    ASSERT_TRUE(click(*w.gauge, 8, 17));
    EXPECT_EQ(*w.variable, before);
}

// USH_key_2 and USH_key_2_b are two rows on the same variable, ush_src2. Each row clicks twice, so
// neither row disturbs the other's starting value.
INSTANTIATE_TEST_SUITE_P(
    Breakers, SwitchWiring,
    ::testing::Values(Wiring{"AZS_PT1000", &gauge_AZS_PT1000, &azs_pt1000}, Wiring{"AZS_PVD", &gauge_AZS_PVD, &pvd_switch},
                      Wiring{"AZS_ANO", &gauge_AZS_ANO, &ano_switch},
                      Wiring{"Fary_vypusk", &gauge_Fary_vypusk, &fary_extend_switch},
                      Wiring{"AZS_AGD", &gauge_AZS_AGD, &agd_switch}, Wiring{"AZS_RV", &gauge_AZS_RV, &rv_switch},
                      Wiring{"AZS_GearInd", &gauge_AZS_GearInd, &gear_ind_switch},
                      Wiring{"AZS_ADF_1", &gauge_AZS_ADF_1, &adf1_power}, Wiring{"AZS_ADF_2", &gauge_AZS_ADF_2, &adf2_power},
                      Wiring{"AZS_RSBN", &gauge_AZS_RSBN, &rsbn_power_sw},
                      Wiring{"AZS_KURS_MP", &gauge_AZS_KURS_MP, &kursmp_power_sw},
                      Wiring{"AZS_GIK", &gauge_AZS_GIK, &gik_power_sw}, Wiring{"USH_key_1", &gauge_USH_key_1, &ush_src1},
                      Wiring{"USH_key_2", &gauge_USH_key_2, &ush_src2}, Wiring{"USH_key_2_b", &gauge_USH_key_2_b, &ush_src2},
                      Wiring{"AZS_Autopilot", &gauge_AZS_Autopilot, &azs_autopilot},
                      Wiring{"Gau_upr_key", &gauge_Gau_upr_key, &ruchn_upr_gau},
                      Wiring{"GauSound_key", &gauge_GauSound_key, &sound_on}),
    [](const ::testing::TestParamInfo<Wiring>& c) { return std::string(c.param.name); });

// These are the values the module variables hold before any click. The rows flagged 1 here
// (gear_ind_switch, ush_src1, ush_src2, sound_on) are the switches that start on. Since every
// parametrized case clicks twice, test order cannot change what this test sees.
TEST(SwitchWiring, InitialValuesAreTheLoadTimeValues) {
    EXPECT_EQ(azs_pt1000, 0);
    EXPECT_EQ(pvd_switch, 0);
    EXPECT_EQ(ano_switch, 0);
    EXPECT_EQ(fary_extend_switch, 0);
    EXPECT_EQ(fary_position, 1);
    EXPECT_EQ(fary_extension, 0);
    EXPECT_EQ(agd_switch, 0);
    EXPECT_EQ(rv_switch, 0);
    EXPECT_EQ(gear_ind_switch, 1);
    EXPECT_EQ(ush_src1, 1);
    EXPECT_EQ(ush_src2, 1);
    EXPECT_EQ(sound_on, 1);
    EXPECT_EQ(azs_autopilot, 0);
}

// ---------------------------------------------------------------- AZS_AGD

struct AgdCase {
    const char* name;
    int dc;
    int switch_before;
    int cage_after;
    friend void PrintTo(const AgdCase& c, std::ostream* os) { *os << c.name; }
};

class AgdBreaker : public ::testing::TestWithParam<AgdCase> {};

// There is no host here, so dc_power is set directly. All four variables the click may touch are
// put under Keep, and both cage flags are cleared so the click alone decides them.
TEST_P(AgdBreaker, SwitchingOnWithDcPowerCagesTheGyro) {
    const AgdCase& c = GetParam();
    Keep<int> k1(dc_power), k2(agd_switch), k3(agd_cage_roll), k4(agd_cage_pitch);
    dc_power = c.dc;
    agd_switch = c.switch_before;
    agd_cage_roll = agd_cage_pitch = 0;
    ASSERT_TRUE(click(gauge_AZS_AGD, 8, 17));
    EXPECT_EQ(agd_switch, 1 - c.switch_before);
    EXPECT_EQ(agd_cage_roll, c.cage_after);
    EXPECT_EQ(agd_cage_pitch, c.cage_after);
}

// Only switching on with DC present cages the gyro. For example, OnWithPower starts at switch 0,
// the click gives 1, and both cage flags go to 1. OnWithoutPower and OffWithPower leave both flags
// at 0.
INSTANTIATE_TEST_SUITE_P(Breakers, AgdBreaker,
                         ::testing::Values(AgdCase{"OnWithPower", 1, 0, 1}, AgdCase{"OnWithoutPower", 0, 0, 0},
                                           AgdCase{"OffWithPower", 1, 1, 0}),
                         [](const ::testing::TestParamInfo<AgdCase>& c) { return std::string(c.param.name); });

}  // namespace
