// Engine and fuel instruments on the test bed: fuel-flow meters and their
// remaining-fuel counters, exhaust gas temperature, the three-needle engine
// gauges and the fuel quantity indicators with their selector.
#include <gtest/gtest.h>

#include <array>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;

using panel_test::PanelBed;

double host_angle(double clock_degrees) { return clock_degrees - 90.0; }

// ---------------------------------------------------------------- RTMS

constexpr uint32_t TOKEN_FLOW_1 = T::ENG1_FUEL_FLOW;  // pounds per hour
constexpr uint32_t TOKEN_TICK = T::TICK18;
constexpr double KG_PER_LB = 0.453592;
// RTMS: face, needle, right, middle and left drum, glass.
constexpr int RTMS_NEEDLE = 1, RIGHT_DRUM = 2, MIDDLE_DRUM = 3, LEFT_DRUM = 4;
struct Knob {
    int x, y;
};
constexpr Knob MINUS_100{100, 185}, MINUS_1{100, 220}, PLUS_1{140, 220}, PLUS_100{140, 185};

// A flow that takes 0.4995 kg off the counter at each six-second run-down.
constexpr double HALF_KG_FLOW_LB = 0.4995 / 0.001667 / KG_PER_LB;

struct Meter {
    PanelBed p;
    vkhost::GaugeInstance& g;

    explicit Meter(uint32_t window = 1) : g(p.bed.place("mainpanel", "RTMS_1", "", window)) {}

    void click(Knob k, int times) {
        for (int i = 0; i < times; ++i) p.bed.click(g, k.x, k.y);
    }
    // From the start value 0 (tick 0 at the first connection) to whole kilograms.
    void set(int kg) {
        click(PLUS_100, kg / 100);
        click(PLUS_1, kg % 100);
    }
    std::array<int, 3> drums() {
        return {static_cast<int>(p.bed.element(g, RIGHT_DRUM)->state.value_y),
                static_cast<int>(p.bed.element(g, MIDDLE_DRUM)->state.value_y),
                static_cast<int>(p.bed.element(g, LEFT_DRUM)->state.value_y)};
    }
    // Runs until the counter has run down once (the run-down comes every six
    // clock seconds); false when it never came.
    bool run_until_run_down() {
        p.bed.run_frames(1);
        const auto before = drums();
        for (int i = 0; i < 300; ++i) {
            p.bed.run_frames(1);
            if (drums() != before) return true;
        }
        return false;
    }
};

TEST(FuelFlowMeter, DrumsReadThousandsHundredsAndTensRollingIntoTheNextDigit) {
    struct Case {
        int set_kg;
        std::array<int, 3> drums;  // right, middle, left after one run-down of 0.4995 kg
    } cases[] = {
        {1235, {345, 200, 100}},  // 1234.5 kg: 1, 2, 3 with the right drum between 3 and 4
        {1000, {995, 995, 95}},   // 999.5 kg: every drum rolling toward 1000
    };
    for (const Case& c : cases) {
        Meter m;
        m.set(c.set_kg);
        m.p.bed.set_token(TOKEN_FLOW_1, HALF_KG_FLOW_LB);
        ASSERT_TRUE(m.run_until_run_down()) << c.set_kg;
        EXPECT_EQ(m.drums(), c.drums) << c.set_kg;
    }
}

TEST(FuelFlowMeter, FlowBeyondTheScalePinsTheNeedleButTheCounterBurnsAllOfIt) {
    Meter m;
    m.set(1000);
    m.p.bed.set_token(TOKEN_FLOW_1, 3000);  // 1360.8 kg/h
    ASSERT_TRUE(m.run_until_run_down());
    EXPECT_NEAR(m.p.bed.element(m.g, RTMS_NEEDLE)->state.angle, 1230 * 0.24 + 126, 1e-9);
    // 1000 - 1360.776 x 0.001667 = 997.73 kg
    EXPECT_EQ(m.drums(), (std::array<int, 3>{977, 977, 77}));
    ASSERT_TRUE(m.run_until_run_down());
    EXPECT_EQ(m.drums()[0], 954) << "the next run-down takes as much again";
}

TEST(FuelFlowMeter, NeedleFollowsTheFlowFromItsRestingPoint) {
    Meter m;
    for (double lb : {0.0, 1000.0, -50.0}) {
        m.p.bed.set_token(TOKEN_FLOW_1, lb);
        m.p.bed.run_frames(1);
        const double kg = lb > 0 ? lb * KG_PER_LB : 0.0;
        EXPECT_NEAR(m.p.bed.element(m.g, RTMS_NEEDLE)->state.angle, kg * 0.24 + 126, 1e-9) << lb;
    }
}

TEST(FuelFlowMeter, CounterStaysWithinWhatTheDrumsShow) {
    Meter m;
    m.set(T::NAV2_CDI);
    m.click(MINUS_100, 1);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{0, 0, 0})) << "50 - 100 gives 0";
    m.click(MINUS_1, 1);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{0, 0, 0}));
    m.click(PLUS_100, 150);  // 15000 asked for
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{900, 900, 900})) << "9990 kg: 9, 9, 9";
    m.click(PLUS_1, 3);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{900, 900, 900}));
    m.click(MINUS_1, 1);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{890, 900, 900}));
}

TEST(FuelFlowMeter, KnobAreasAndCursors) {
    Meter m;
    EXPECT_EQ(m.p.bed.cursor_at(m.g, MINUS_100.x, MINUS_100.y), CURSOR_DOWNARROW);
    EXPECT_EQ(m.p.bed.cursor_at(m.g, MINUS_1.x, MINUS_1.y), CURSOR_DOWNARROW);
    EXPECT_EQ(m.p.bed.cursor_at(m.g, PLUS_1.x, PLUS_1.y), CURSOR_UPARROW);
    EXPECT_EQ(m.p.bed.cursor_at(m.g, PLUS_100.x, PLUS_100.y), CURSOR_UPARROW);
    m.set(1234);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{340, 200, 100}));
}

// The start value is drawn once per module load: reopening the window keeps what
// the crew set.
TEST(FuelFlowMeter, ReopeningTheWindowKeepsTheCrewsCounter) {
    Meter m(2);
    m.set(1234);
    m.p.bed.run_frames(1);
    m.p.bed.set_token(TOKEN_TICK, 500);  // a new start value would be 500
    m.p.bed.close_window(2);
    m.p.bed.run_frames(2);
    m.p.bed.open_window(2);
    m.p.bed.run_frames(1);
    EXPECT_EQ(m.drums(), (std::array<int, 3>{340, 200, 100}));
}

TEST(FuelFlowMeter, SecondMeterStartsFromItsOwnValue) {
    PanelBed p;
    p.bed.set_token(TOKEN_TICK, 1000);
    auto& g = p.place("RTMS_2");
    p.bed.run_frames(1);
    // (1000 mod 593) x 2 = 814 kg
    EXPECT_EQ(p.bed.element(g, RIGHT_DRUM)->state.value_y, 140);
    EXPECT_EQ(p.bed.element(g, MIDDLE_DRUM)->state.value_y, 800);
    EXPECT_EQ(p.bed.element(g, LEFT_DRUM)->state.value_y, 0);
}

// The counter keeps running down by the flow while its window is closed.
TEST(FuelFlowMeter, CounterRunsDownWithTheWindowClosed) {
    Meter m(2);
    m.set(1000);
    m.p.bed.set_token(TOKEN_FLOW_1, 3000);
    m.p.bed.close_window(2);
    m.p.bed.run_seconds(25);  // four run-downs of 2.27 kg
    m.p.bed.open_window(2);
    m.p.bed.run_frames(1);
    EXPECT_LE(m.drums()[2], 10) << "991 kg or less: the left drum has rolled most of the way to 0";
}

// ---------------------------------------------------------------- ITG, EMI

double rankine(double celsius) { return (celsius + 273) / 0.556; }

struct NeedleCase {
    const char* gauge;
    int element;
    uint32_t token;
    double value;
    double angle;  // host degrees
};

void check_needles(std::initializer_list<NeedleCase> cases) {
    for (const NeedleCase& c : cases) {
        PanelBed p;
        auto& g = p.place(c.gauge);
        p.bed.set_token(c.token, c.value);
        p.bed.run_frames(1);
        EXPECT_NEAR(p.bed.element(g, c.element)->state.angle, c.angle, 0.5) << c.gauge << " " << c.token << " = " << c.value;
    }
}

TEST(ExhaustGasTemperature, ScaleStartsAt180) {
    check_needles({
        {"ITG_1_Eng1", 1, T::ENG1_EGT, rankine(100), host_angle(239.8)},  // below 180: held at 180
        {"ITG_1_Eng1", 1, T::ENG1_EGT, 0, host_angle(239.8)},
        {"ITG_1_Eng1", 1, T::ENG1_EGT, rankine(500), host_angle(321)},
        {"ITG_1_Eng2", 1, T::ENG2_EGT, rankine(900), host_angle(428)},
        {"ITG_1_Eng2", 1, T::ENG2_EGT, rankine(1200), host_angle(475)},  // held at 1100
    });
}

TEST(EngineGauge, ThreeNeedlesOfEachEngine) {
    check_needles({
        {"EMI_3RTI_Eng1", 1, T::ENG1_FUEL_PRESSURE, 100, -102},
        {"EMI_3RTI_Eng1", 1, T::ENG1_FUEL_PRESSURE, 300, -24},  // held at 105
        {"EMI_3RTI_Eng2", 1, T::ENG2_FUEL_PRESSURE, -100, -162},
        {"EMI_3RTI_Eng1", 2, T::ENG1_OIL_PRESSURE, 4 * 2048, 0},
        {"EMI_3RTI_Eng2", 2, T::ENG2_OIL_PRESSURE, 10 * 2048, -75},
        {"EMI_3RTI_Eng1", 2, T::ENG1_OIL_PRESSURE, -2048, 61.5},
        {"EMI_3RTI_Eng1", 3, T::ENG1_OIL_TEMPERATURE, rankine(80), 198},
        {"EMI_3RTI_Eng2", 3, T::ENG2_OIL_TEMPERATURE, rankine(-70), 117},
        {"EMI_3RTI_Eng2", 3, T::ENG2_OIL_TEMPERATURE, rankine(200), 241.8},
    });
}

// ---------------------------------------------------------------- fuel quantity

constexpr double FULL = 8388608;  // 2^23: a full tank
constexpr double KG_PER_GALLON = 3.038712144648;
// FuelIndKey areas
constexpr int SELECT_UP_X = 120, SELECT_DOWN_X = 50, SELECT_Y = 90;

struct FuelPanel {
    PanelBed p;
    vkhost::GaugeInstance& left = p.place("FuelInd_L");
    vkhost::GaugeInstance& right = p.place("FuelInd_P");
    vkhost::GaugeInstance& key = p.place("FuelIndKey");

    // level fractions and capacities (gallons) of the four tanks
    void tanks(double l1, double c1, double l2, double c2, double r1, double rc1, double r2, double rc2) {
        p.bed.set_token(T::TANK_LEFT1_LEVEL, l1 * FULL).set_token(T::TANK_LEFT1_CAPACITY, c1).set_token(T::TANK_LEFT2_LEVEL, l2 * FULL).set_token(T::TANK_LEFT2_CAPACITY, c2);
        p.bed.set_token(T::TANK_RIGHT1_LEVEL, r1 * FULL).set_token(T::TANK_RIGHT1_CAPACITY, rc1).set_token(T::TANK_RIGHT2_LEVEL, r2 * FULL).set_token(T::TANK_RIGHT2_CAPACITY, rc2);
    }
    double angle(vkhost::GaugeInstance& g) { return p.bed.element(g, 1)->state.angle; }
    double value(vkhost::GaugeInstance& g) { return p.bed.element(g, 1)->state.value_x; }
};

TEST(FuelQuantity, SelectorChoosesBothTanksOrOneOfEachSide) {
    FuelPanel f;
    f.tanks(0.5, 1000, 0.25, 800, 1.0, 500, 0.0, 800);
    const double l1 = 500 * KG_PER_GALLON, l2 = 200 * KG_PER_GALLON, r1 = 500 * KG_PER_GALLON;
    struct Case {
        double left, right;
        int image;
    } cases[] = {{l1 + l2, r1, 0}, {l1, r1, 1}, {l2, 0, 2}, {l2, 0, 2}};
    f.p.bed.run_frames(1);
    for (const Case& c : cases) {
        EXPECT_EQ(f.p.image(f.key, 0), c.image);
        EXPECT_NEAR(f.value(f.left), c.left, 1e-6) << c.image;
        EXPECT_NEAR(f.value(f.right), c.right, 1e-6) << c.image;
        f.p.bed.click(f.key, SELECT_UP_X, SELECT_Y);
        f.p.bed.run_frames(12);  // needles at 30 degrees an update
        EXPECT_NEAR(f.angle(f.left), 120 + 0.03 * f.value(f.left), 0.5);
    }
    for (int i = 0; i < 4; ++i) f.p.bed.click(f.key, SELECT_DOWN_X, SELECT_Y);
    f.p.bed.run_frames(1);
    EXPECT_EQ(f.p.image(f.key, 0), 0) << "not below 0";
    EXPECT_EQ(f.p.bed.cursor_at(f.key, SELECT_UP_X, SELECT_Y), CURSOR_UPARROW);
    EXPECT_EQ(f.p.bed.cursor_at(f.key, SELECT_DOWN_X, SELECT_Y), CURSOR_DOWNARROW);
}

// The dial spans 300 degrees: filling the tanks takes the needle round through
// the marks at 30 degrees an update, never back across the gap.
TEST(FuelQuantity, NeedleGoesRoundTheDialAtThirtyDegreesAnUpdate) {
    FuelPanel f;
    f.p.bed.run_frames(1);
    ASSERT_NEAR(f.angle(f.left), 120, 0.5);
    f.tanks(1, 2000, 1, 2000, 0, 0, 0, 0);  // 12155 kg: beyond the scale
    double last = f.angle(f.left);
    for (int i = 0; i < 9; ++i) {
        f.p.bed.run_frames(1);
        EXPECT_NEAR(f.angle(f.left) - last, 30, 1e-9) << i;
        last = f.angle(f.left);
    }
    f.p.bed.run_frames(2);
    EXPECT_EQ(f.value(f.left), 10000);
    EXPECT_NEAR(f.angle(f.left), 420, 0.5);
}

}  // namespace
