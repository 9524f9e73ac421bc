// The breakers of the RSBN and the KURS-MP share navigation receiver 2: whichever
// system is switched on first keeps it. Checked on the module code linked into
// this program (no host).
#include <gtest/gtest.h>

#include "mainpanel/gauge_table.h"
#include "mainpanel/radio_panels/radio_panels_state.h"
#include "mainpanel/tests/direct_click.h"

namespace {

using mainpanel_test::click;
using mainpanel_test::Keep;


TEST(ReceiverTwo, KursMpFirstKeepsItAndTheRsbnWaits) {
    Keep<int> k1(rsbn_power_sw), k2(rsbn_on), k3(kursmp_power_sw), k4(kursmp1_on), k5(kursmp2_on);
    rsbn_power_sw = rsbn_on = kursmp_power_sw = kursmp1_on = kursmp2_on = 0;
    click(gauge_AZS_KURS_MP, 8, 17);
    EXPECT_EQ(kursmp1_on, 1);
    EXPECT_EQ(kursmp2_on, 1);
    click(gauge_AZS_RSBN, 8, 17);
    EXPECT_EQ(rsbn_power_sw, 1);
    EXPECT_EQ(rsbn_on, 0);
    click(gauge_AZS_KURS_MP, 8, 17);  // off: both receivers free, the RSBN breaker alone does not retake it
    EXPECT_EQ(kursmp1_on, 0);
    EXPECT_EQ(kursmp2_on, 0);
    EXPECT_EQ(rsbn_on, 0);
}

TEST(ReceiverTwo, WithTheRsbnOwningItKursMpTakesReceiverOneOnly) {
    Keep<int> k1(rsbn_power_sw), k2(rsbn_on), k3(kursmp_power_sw), k4(kursmp1_on), k5(kursmp2_on);
    rsbn_power_sw = rsbn_on = kursmp_power_sw = kursmp1_on = kursmp2_on = 0;
    click(gauge_AZS_RSBN, 8, 17);
    EXPECT_EQ(rsbn_on, 1);
    click(gauge_AZS_KURS_MP, 8, 17);
    EXPECT_EQ(kursmp_power_sw, 1);
    EXPECT_EQ(kursmp1_on, 1);
    EXPECT_EQ(kursmp2_on, 0);
    click(gauge_AZS_RSBN, 8, 17);
    EXPECT_EQ(rsbn_power_sw, 0);
    EXPECT_EQ(rsbn_on, 0);
}

}  // namespace
