// SPU_Pult on the test bed: the built module for the selector the crew sees
// (seeded once per load), and the in-process navigation core for the
// once-a-second exchange with the host (identification switches, transmit radio,
// settle count, following the host's transmit selection).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/nav_core/tests/nav_bed.h"

namespace {

namespace T = sim_tokens;

constexpr uint32_t SYSTEMS_WINDOW = 10;
constexpr uint32_t INTERCOM_WINDOW = 37;
constexpr uint32_t NAV1_IDENT = sim_events::NAV1_IDENT_SET;
constexpr uint32_t NAV2_IDENT = sim_events::NAV2_IDENT_SET;
constexpr uint32_t ADF_IDENT = sim_events::ADF_IDENT_SET;
constexpr uint32_t TRANSMIT_COM1 = sim_events::COM1_TRANSMIT_SELECT;
constexpr uint32_t TRANSMIT_COM2 = sim_events::COM2_TRANSMIT_SELECT;
constexpr uint32_t TOKEN_TRANSMIT = T::COM_TRANSMIT;

struct Point {
    int x, y;
};
constexpr Point STEP_UP{100, 80};
constexpr Point STEP_DOWN{40, 80};
constexpr Point LEFT_SWITCH{25, 150};
constexpr Point RIGHT_SWITCH{125, 150};
enum Element { NEEDLE = 1, LEFT, RIGHT };

TEST(SpuPult, SelectorAndSwitchesAreSeededOncePerLoad) {
    vkhost::TestBed bed;
    bed.place("mainpanel", "NAVGAU_System", "", SYSTEMS_WINDOW);
    auto& spu = bed.place("mainpanel", "SPU_Pult", "", INTERCOM_WINDOW);
    bed.run_frames(1);
    EXPECT_DOUBLE_EQ(bed.element(spu, NEEDLE)->state.angle, -45.0);
    EXPECT_EQ(bed.element(spu, LEFT)->state.image, 1);
    EXPECT_EQ(bed.element(spu, RIGHT)->state.image, 1);
    EXPECT_EQ(bed.cursor_at(spu, STEP_UP.x, STEP_UP.y), CURSOR_UPARROW);
    EXPECT_EQ(bed.cursor_at(spu, STEP_DOWN.x, STEP_DOWN.y), CURSOR_DOWNARROW);
    ASSERT_TRUE(bed.click(spu, STEP_DOWN.x, STEP_DOWN.y));
    ASSERT_TRUE(bed.click(spu, LEFT_SWITCH.x, LEFT_SWITCH.y));
    bed.run_frames(1);
    EXPECT_DOUBLE_EQ(bed.element(spu, NEEDLE)->state.angle, -75.0);
    EXPECT_EQ(bed.element(spu, LEFT)->state.image, 0);
    bed.close_window(INTERCOM_WINDOW);
    bed.open_window(INTERCOM_WINDOW);
    bed.run_frames(1);
    EXPECT_DOUBLE_EQ(bed.element(spu, NEEDLE)->state.angle, -75.0) << "reopening keeps the selector";
    EXPECT_EQ(bed.element(spu, LEFT)->state.image, 0);
    ASSERT_TRUE(bed.click(spu, RIGHT_SWITCH.x, RIGHT_SWITCH.y));
    bed.run_frames(1);
    EXPECT_EQ(bed.element(spu, RIGHT)->state.image, 0);
}

class SpuExchange : public navbed::NavBedTest {
protected:
    vkhost::GaugeInstance* spu = nullptr;
    void SetUp() override {
        navbed::NavBedTest::SetUp();
        module.gauges.push_back(&gauge_SPU_Pult);
        spu = &bed->host().place(*bed->host().find_window(1), module, gauge_SPU_Pult, "");
        spu_sel = 1;
        spu_moved = 0;
        spu_settle = 0;
        spu_com_seen = 0;
        bed->set_token(TOKEN_TRANSMIT, 1);  // the host transmits on COM 1, as last seen
        ush_src1 = ush_src2 = 1;
        com_radio[0].on = com_radio[1].on = 0;
        run(1);
    }
    void next_acting_tick() {
        do {
            run(1);
        } while (static_cast<uint64_t>(bed->token(T::TICK18)) % 18 != 0);
    }
    void click(Point p) { ASSERT_TRUE(bed->click(*spu, p.x, p.y)); }
    // Value of the last event with that id since the last clear, or -1.
    int64_t last(uint32_t id) const {
        const auto events = bed->key_events_with_id(id);
        return events.empty() ? -1 : static_cast<int64_t>(events.back().value);
    }
    void adf_live(int first, int second) {
        power(true);
        adf1_power = first;
        adf2_power = second;
    }
};

TEST_F(SpuExchange, IdentificationFollowsTheSelectedChannelAndItsSource) {
    struct Case {
        int8_t sel;
        int src1, src2, kursmp1, kursmp2, rsbn, adf1, adf2;
        int nav1, nav2, adf;
    };
    const Case cases[] = {
        // sel src1 src2 k1 k2 rsbn adf1 adf2 -> nav1 nav2 adf
        {1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0},  // no selection: all off
        {4, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0},  // receiver 1 through KURS-MP
        {4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // ... not while KURS-MP 1 is off
        {5, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0},  // receiver 2 through KURS-MP
        {3, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0},  // RSBN on receiver 2
        {3, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0},  // ... not while KURS-MP owns it
        {4, 1, 1, 1, 0, 0, 1, 0, 0, 0, 1},  // radio compass 1 alone live
        {4, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0},  // both live: the one receiver cannot tell them apart
        {5, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1},  // radio compass 2 alone live
        {2, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0},  // COM 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector " << int(c.sel) << " adf " << c.adf1 << c.adf2);
        spu_sel = c.sel;
        ush_src1 = c.src1;
        ush_src2 = c.src2;
        kursmp1_on = c.kursmp1;
        kursmp2_on = c.kursmp2;
        rsbn_on = c.rsbn;
        adf_live(c.adf1, c.adf2);
        bed->clear_key_events();
        next_acting_tick();
        EXPECT_EQ(last(NAV1_IDENT), c.nav1);
        EXPECT_EQ(last(NAV2_IDENT), c.nav2);
        EXPECT_EQ(last(ADF_IDENT), c.adf);
        EXPECT_EQ(bed->key_events_with_id(NAV1_IDENT).size(), 1u) << "once a second";
    }
}

TEST_F(SpuExchange, AStepIsAppliedOnTheThirdActingUpdate) {
    next_acting_tick();
    click(STEP_UP);  // 1 -> 2, the first COM radio
    EXPECT_EQ(spu_sel, 2);
    bed->set_token(TOKEN_TRANSMIT, 0);  // the host still says COM 2: no effect while the step settles
    // acting update -> (settle afterwards, identification sent, transmit sent)
    struct Tick {
        int settle;
        bool idents;
        int64_t transmit;
    };
    const Tick ticks[] = {{1, false, -1}, {0, false, -1}, {0, true, 0}};
    for (const Tick& t : ticks) {
        bed->clear_key_events();
        next_acting_tick();
        EXPECT_EQ(spu_settle, t.settle);
        EXPECT_EQ(!bed->key_events_with_id(NAV1_IDENT).empty(), t.idents);
        EXPECT_EQ(last(TRANSMIT_COM1), t.transmit);
        EXPECT_EQ(spu_sel, 2);
    }
    EXPECT_EQ(spu_moved, 0);
    EXPECT_EQ(spu_com_seen, 0);
    EXPECT_EQ(last(TRANSMIT_COM2), -1);
}

TEST_F(SpuExchange, StepsStopAtBothEnds) {
    for (int i = 0; i < 8; ++i) click(STEP_UP);
    EXPECT_EQ(spu_sel, 5);
    for (int i = 0; i < 8; ++i) click(STEP_DOWN);
    EXPECT_EQ(spu_sel, 0);
    for (int i = 0; i < 3; ++i) next_acting_tick();
    EXPECT_EQ(last(TRANSMIT_COM2), 0);
    EXPECT_EQ(spu_com_seen, 1);
}

TEST_F(SpuExchange, TheSelectorFollowsTheHostsTransmitRadio) {
    spu_com_seen = -1;  // as after load
    bed->set_token(TOKEN_TRANSMIT, 0);
    next_acting_tick();
    EXPECT_EQ(spu_sel, 0) << "COM 2";
    EXPECT_EQ(com_radio[1].on, 1);
    EXPECT_EQ(spu_com_seen, 1);
    bed->set_token(TOKEN_TRANSMIT, 1);
    next_acting_tick();
    EXPECT_EQ(spu_sel, 2) << "COM 1";
    EXPECT_EQ(com_radio[0].on, 1);
    spu_sel = 4;  // the crew listens elsewhere; the host's choice has not changed
    next_acting_tick();
    EXPECT_EQ(spu_sel, 4);
}

}  // namespace
