/*
 * Checks the weight and balance arithmetic. Station arms are converted from metres to feet about
 * the wing chord, and pounds from kilograms with a single-precision factor, truncated station by
 * station. Hand-built Compartment and AircraftData values go through ComputePayloadStation,
 * ComputeCg and ComputeTotals, with Aircraft calling DeriveMacValues so that the limits are in
 * percent MAC. Limit flags are tested on and just past their bounds. The tests also cover zero or
 * negative chords, out-of-range seat, hold and tank indexes, and capacities at INT32_MAX.
 */
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/load_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trimsheet {
namespace {

// 81 kg per passenger, times the pound factor rounded to float and widened back, gives 178.574 lb.
// The StationLb test shows that the double factor gives a different value.
constexpr double kLbPerPassenger = 81 * static_cast<double>(2.2046225f);

Row MakeRow(int seats, double armM) {
    Row r;
    r.seatCount = seats;
    r.seats.resize(static_cast<size_t>(seats));
    r.armM = armM;
    return r;
}

// Takes arms in feet. DeriveMacValues turns the empty arm and the two limit arms into percent MAC,
// which are NaN when the chord is not positive.
AircraftData Aircraft(int emptyKg, int maxKg, double chord, double emptyArm, double fwdArm, double aftArm) {
    AircraftData a;
    a.emptyWeightKg = emptyKg;
    a.maxGrossWeightKg = maxKg;
    a.wingRootChordFt = chord;
    a.emptyCgArmFt = emptyArm;
    DeriveMacValues(a, fwdArm, aftArm);
    return a;
}

TEST(StationArm, LeadingEdgeAndTrailingEdgeOfTheChord) {
    // 8.876 m is the chord's leading edge. With a 10 ft chord it lies at 2.5 ft, a quarter chord,
    // which is 0 % MAC. One chord length further aft, 10 / 3.281 m, gives 2.5 − 10 = −7.5 ft and
    // 100 %.
    EXPECT_DOUBLE_EQ(StationArmFt(8.876, 10.0), 2.5);
    EXPECT_NEAR(PercentMac(StationArmFt(8.876, 10.0), 10.0), 0.0, 1e-12);
    EXPECT_NEAR(StationArmFt(8.876 + 10.0 / 3.281, 10.0), -7.5, 1e-9);
    EXPECT_NEAR(PercentMac(StationArmFt(8.876 + 10.0 / 3.281, 10.0), 10.0), 100.0, 1e-9);
    // One metre rearwards adds 3.281 / c * 100 percent.
    EXPECT_NEAR(PercentMac(StationArmFt(9.876, 8.0), 8.0), 3.281 / 8.0 * 100.0, 1e-9);
}

TEST(ComputeCg, PoundsAreTruncatedAfterEveryStation) {
    Compartment c;
    c.rows.push_back(MakeRow(1, 8.876));
    c.rows.push_back(MakeRow(1, 8.876));
    c.rows[0].weightKg = 81;
    // Each station is converted to pounds and truncated before it is added: 81 kg gives 178.574,
    // kept as 178.
    EXPECT_EQ(ComputePayloadStation(c, 10.0).lb, 178);
    c.rows[1].weightKg = 81;
    EXPECT_EQ(ComputePayloadStation(c, 10.0).lb, 356);  // not trunc(357.149)
}

TEST(ComputeCg, EmptyLoadGivesTheEmptyCg) {
    Compartment c;
    c.rows.push_back(MakeRow(4, 12.0));
    c.cargo.holds.resize(4);
    EquipmentItem off;
    off.weightKg = 500;
    off.armM = 2.0;
    c.equipment.items.push_back(off);
    const AircraftData a = Aircraft(13300, 21000, 9.843, 0.295, 0.984, -0.787);
    const Totals t = ComputeTotals(c, a);
    EXPECT_NEAR(t.cg.withoutFuel, a.emptyCgPercentMac, 1e-9);
    EXPECT_NEAR(t.cg.withFuel, a.emptyCgPercentMac, 1e-9);
    // (9.843 / 4 − 0.295) / 9.843 × 100 = 22.003 %.
    EXPECT_NEAR(a.emptyCgPercentMac, 22.0, 0.01);

    // With no mass at all, the CG is reported as exactly 25.0 % MAC.
    const Totals zero = ComputeTotals(c, Aircraft(0, 0, 9.843, 0.295, 0.984, -0.787));
    EXPECT_EQ(zero.cg.withoutFuel, 25.0);
    EXPECT_EQ(zero.cg.withFuel, 25.0);
}

TEST(ComputeCg, MatchesAHandComputedLoad) {
    // One row of two passengers at 10 m, 1000 kg in a hold at 4 m, 2000 kg fuel
    // at +1 ft, empty 10000 kg at 0.5 ft, chord 10 ft.
    Compartment c;
    c.rows.push_back(MakeRow(2, 10.0));
    c.rows[0].weightKg = 162;
    c.cargo.holds.resize(1);
    c.cargo.holds[0] = {1000, 1000, 4.0};
    c.fuel.tanks[0] = {2000, 3000, 1.0};
    const double k = static_cast<double>(2.2046225f);
    const double rowLb = 162 * k, holdLb = 1000 * k;
    // Arms in feet, measured at 3.281 ft per metre from 8.876 m, plus the quarter chord of 2.5 ft.
    const double rowArm = (8.876 * 3.281 - 10.0 * 3.281) + 2.5, holdArm = (8.876 * 3.281 - 4.0 * 3.281) + 2.5;
    const int emptyLb = static_cast<int>(10000 * k);
    // The expected pounds repeat the truncation after each station, then add the already truncated
    // empty weight. The moment uses the untruncated pounds.
    int lb = static_cast<int>(rowLb);
    lb = static_cast<int>(lb + holdLb);
    lb += emptyLb;
    const double moment = rowArm * rowLb + holdArm * holdLb + emptyLb * 0.5;
    const double fuelLb = 2000 * k;
    const CgResult cg = ComputeCg(c, 10.0, emptyLb, 0.5);
    EXPECT_NEAR(cg.withoutFuel, (2.5 - moment / lb) / 10.0 * 100.0, 1e-9);
    // Fuel enters only the with-fuel CG. Its pounds are truncated in the total weight but not in
    // the moment.
    EXPECT_NEAR(cg.withFuel, (2.5 - (moment + fuelLb * 1.0) / (lb + static_cast<int>(fuelLb))) / 10.0 * 100.0, 1e-9);
}

TEST(ComputeCg, FuelMovesOnlyTheCgWithFuel) {
    Compartment c;
    c.rows.push_back(MakeRow(4, 12.0));
    c.rows[0].weightKg = 324;
    const AircraftData a = Aircraft(13300, 21000, 9.843, 0.295, 0.984, -0.787);
    const Totals before = ComputeTotals(c, a);
    c.fuel.tanks[kLeftMain].weightKg = 1200;
    c.fuel.tanks[kLeftMain].armFt = 3.0;
    const Totals after = ComputeTotals(c, a);
    EXPECT_EQ(after.cg.withoutFuel, before.cg.withoutFuel);
    EXPECT_LT(after.cg.withFuel, before.cg.withFuel);  // fuel ahead of the CG moves it forwards
    EXPECT_EQ(after.weights.fuelKg, 1200);
    EXPECT_EQ(after.weights.total, before.weights.total + 1200);
}

TEST(SumWeights, EquipmentCountsOnlyWhileOn) {
    Compartment c;
    c.rows.push_back(MakeRow(2, 10.0));
    c.rows[0].weightKg = 81;
    c.cargo.holds.push_back({300, 600, 3.0});
    EquipmentItem crew;
    crew.weightKg = 240;
    crew.armM = 1.0;
    crew.on = true;
    c.equipment.items.push_back(crew);
    c.fuel.tanks[1].weightKg = 500;
    const AircraftData a = Aircraft(13300, 21000, 9.843, 0.295, 0.984, -0.787);
    const Totals on = ComputeTotals(c, a);
    // 381 = the 81 kg passenger + the 300 kg hold.
    EXPECT_EQ(on.weights.payloadKg, 381);
    EXPECT_EQ(on.weights.equipmentKg, 240);
    EXPECT_EQ(on.weights.fuelKg, 500);
    EXPECT_EQ(on.weights.total, 13300 + 381 + 240 + 500);
    c.equipment.items[0].on = false;
    const Totals off = ComputeTotals(c, a);
    EXPECT_EQ(off.weights.equipmentKg, 0);
    EXPECT_EQ(off.weights.total, on.weights.total - 240);
    EXPECT_GT(off.cg.withoutFuel, on.cg.withoutFuel);  // the crew sat far forward
    EXPECT_NE(off.cg.withFuel, on.cg.withFuel);
}

struct LimitCase {
    const char* name;
    int emptyKg;
    int maxKg;
    double fwdArm;
    double aftArm;
    bool takeoffOver;
    bool cgOut;
};

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

// Empty aircraft only, CG arm 0.5 ft with chord 10 ft: CG exactly 20 % MAC
// (the moment divides back exactly).
TEST_P(LimitTest, LimitsIncludeTheirBounds) {
    const LimitCase& p = GetParam();
    Compartment c;
    const Totals t = ComputeTotals(c, Aircraft(p.emptyKg, p.maxKg, 10.0, 0.5, p.fwdArm, p.aftArm));
    EXPECT_DOUBLE_EQ(t.cg.withFuel, 20.0);
    EXPECT_EQ(t.takeoffOverLimit, p.takeoffOver) << p.name;
    EXPECT_EQ(t.cgOutOfLimit, p.cgOut) << p.name;
    EXPECT_EQ(t.Warning(), p.takeoffOver || p.cgOut) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitTest,
    ::testing::Values(LimitCase{"total equals maximum", 1000, 1000, 1.0, -1.0, false, false},
                      LimitCase{"one kilogram over", 1001, 1000, 1.0, -1.0, true, false},
                      LimitCase{"CG on the forward limit", 1000, 2000, 0.5, -1.0, false, false},
                      LimitCase{"CG ahead of the forward limit", 1000, 2000, 0.4, -1.0, false, true},
                      LimitCase{"CG on the aft limit", 1000, 2000, 1.0, 0.5, false, false},
                      LimitCase{"CG behind the aft limit", 1000, 2000, 1.0, 0.6, false, true},
                      LimitCase{"both fail, one warning", 1001, 1000, 0.4, -1.0, true, true}),
    [](const auto& p) {
        // gtest parameter names may contain only letters, digits and underscores, so every other
        // character becomes '_'.
        std::string n = p.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ComputeTotals, NoUsableChordCannotConfirmTheCg) {
    Compartment c;
    c.rows.push_back(MakeRow(1, 9.0));
    c.rows[0].weightKg = 81;
    // Zero and negative chords both give NaN percentages. A NaN CG is reported as out of limit,
    // while the weight check is unaffected.
    for (double chord : {0.0, -3.0}) {
        const AircraftData a = Aircraft(13300, 21000, chord, 0.295, 0.984, -0.787);
        EXPECT_TRUE(std::isnan(a.emptyCgPercentMac));
        EXPECT_TRUE(std::isnan(a.forwardLimitPercentMac));
        const Totals t = ComputeTotals(c, a);
        EXPECT_TRUE(std::isnan(t.cg.withFuel));
        EXPECT_TRUE(t.cgOutOfLimit);
        EXPECT_FALSE(t.takeoffOverLimit);
    }
    // The written station does not divide by the chord.
    EXPECT_EQ(ComputePayloadStation(c, 0.0).lb, 178);
}

TEST(Compartment, SeatTogglesMoveThePassengerMass) {
    Compartment c;
    c.rows.push_back(MakeRow(3, 9.0));
    // ToggleSeat returns true when it seats a passenger, and false when it empties a seat or an
    // index is out of range. Each seated passenger adds 81 kg to the row.
    EXPECT_TRUE(c.ToggleSeat(0, 1));
    EXPECT_TRUE(c.ToggleSeat(0, 2));
    EXPECT_EQ(c.rows[0].weightKg, 162);
    EXPECT_FALSE(c.ToggleSeat(0, 1));
    EXPECT_EQ(c.rows[0].weightKg, 81);
    // Out-of-range seats change nothing.
    EXPECT_FALSE(c.ToggleSeat(0, 3));
    EXPECT_FALSE(c.ToggleSeat(1, 0));
    EXPECT_FALSE(c.ToggleSeat(-1, 0));
    EXPECT_EQ(c.rows[0].weightKg, 81);
}

TEST(Compartment, SetWeightIgnoresInputsWithoutHoldOrTank) {
    Compartment c;
    c.cargo.holds.resize(2);
    c.cargo.SetWeight(1, 250);
    // Index 3 has no hold and -1 is negative, so both calls are ignored.
    c.cargo.SetWeight(3, 999);
    c.cargo.SetWeight(-1, 999);
    EXPECT_EQ(c.cargo.holds[1].weightKg, 250);
    EXPECT_EQ(SumWeights(c, 0).payloadKg, 250);
    // The fuel has four tanks: index 3 is accepted and 4 is ignored.
    c.fuel.SetWeight(3, 1000);
    c.fuel.SetWeight(4, 1000);
    EXPECT_EQ(SumWeights(c, 0).fuelKg, 1000);
}

TEST(SumWeights, HugeCapacitiesDoNotOverflow) {
    Compartment c;
    // Four holds of INT32_MAX add up to exactly INT32_MAX, because totals stop at the int maximum
    // rather than wrap, and the CG stays finite.
    c.cargo.holds.assign(4, CargoHold{INT32_MAX, INT32_MAX, 5.0});
    const Totals t = ComputeTotals(c, Aircraft(INT32_MAX, INT32_MAX, 10.0, 0.0, 100.0, -100.0));
    EXPECT_EQ(t.weights.payloadKg, INT32_MAX);
    EXPECT_EQ(t.weights.total, INT32_MAX);
    EXPECT_TRUE(std::isfinite(t.cg.withFuel));
}

TEST(StationLb, UsesTheSinglePrecisionFactor) {
    EXPECT_DOUBLE_EQ(StationLb(81), kLbPerPassenger);
    EXPECT_NE(StationLb(81), 81 * 2.2046225);  // the double factor would differ in the last digits
    EXPECT_EQ(FormatGeneral6(StationLb(81)), "178.574");
}

}  // namespace
}  // namespace trimsheet
