// The command line's arguments, the fuel distribution and the envelope test
// of the load sheet.
#include "test_files.h"
#include "trimsheet/model/batch_plan.h"
#include "trimsheet/model/load_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace trimsheet {
namespace {

// Builds an argument list from UTF-8 literals, so the tables below can be written as plain
// strings.
QStringList Args(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* a : list) out << QString::fromUtf8(a);
    return out;
}

// Describes one argument list that ParseBatchArguments must reject. Its name becomes the case's
// name through the lambda that ends the instantiation.
struct BadArguments {
    const char* name;
    QStringList args;
    const char* named;  // the message names this argument
};

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

// Passes only when parsing throws BatchInputError with named in its message. Reaching FAIL means
// the list was accepted; an exception of another type escapes this catch and fails the test as
// well.
TEST_P(BadArgumentsTest, MessageNamesTheArgument) {
    try {
        ParseBatchArguments(GetParam().args);
        FAIL() << "accepted";
    } catch (const BatchInputError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

// Holds a definition but no passenger count. Each row appends --passengers itself, since the
// NoPassengers row shows the count is required.
const QStringList kBase = Args({"--definition", "Vk42_50"});

// A wrong value is refused with its option named, and for cargo the hold is named too, so II=-5
// must give "--cargo II". FractionalKg shows fuel without % must be whole kilograms. MissingValue
// shows an option at the end still needs its value.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArgumentsTest,
    ::testing::Values(BadArguments{"NoDefinition", Args({"--passengers", "3"}), "--definition"},
                      BadArguments{"NoPassengers", Args({"--definition", "x"}), "--passengers"},
                      BadArguments{"NegativePassengers", kBase + Args({"--passengers", "-3"}), "--passengers"},
                      BadArguments{"LettersForPassengers", kBase + Args({"--passengers", "ten"}), "--passengers"},
                      BadArguments{"NegativeCargo", kBase + Args({"--passengers", "1", "--cargo", "II=-5"}), "--cargo II"},
                      BadArguments{"LettersForCargo", kBase + Args({"--passengers", "1", "--cargo", "I=5kg"}), "--cargo I"},
                      BadArguments{"UnknownHold", kBase + Args({"--passengers", "1", "--cargo", "IV=5"}), "IV"},
                      BadArguments{"HoldTwice", kBase + Args({"--passengers", "1", "--cargo", "I=5,I=6"}), "twice"},
                      BadArguments{"NegativeFuel", kBase + Args({"--passengers", "1", "--fuel", "-100"}), "--fuel"},
                      BadArguments{"LettersForFuel", kBase + Args({"--passengers", "1", "--fuel", "full"}), "--fuel"},
                      BadArguments{"FuelOver100Percent", kBase + Args({"--passengers", "1", "--fuel", "101%"}), "--fuel"},
                      BadArguments{"FractionalKg", kBase + Args({"--passengers", "1", "--fuel", "10.5"}), "--fuel"},
                      BadArguments{"Seating", kBase + Args({"--passengers", "1", "--seating", "window"}), "--seating"},
                      BadArguments{"EquipmentState", kBase + Args({"--passengers", "1", "--equipment", "Catering=yes"}),
                                   "--equipment"},
                      BadArguments{"MissingValue", kBase + Args({"--passengers"}), "--passengers"},
                      BadArguments{"Unknown", kBase + Args({"--passengers", "1", "--frobnicate"}), "--frobnicate"}),
    [](const auto& p) { return std::string(p.param.name); });

// Describes one argument list the parser refuses for a reason other than unreadable text.
struct RefusedArguments {
    const char* name;
    QStringList args;
    const char* says;  // the message says this (and never "not a number")
};

class RefusedArgumentsTest : public ::testing::TestWithParam<RefusedArguments> {};

// An option given twice is refused rather than the last one silently taken;
// a number too large or too small is called out of range, not "not a number".
TEST_P(RefusedArgumentsTest, MessageSaysWhy) {
    try {
        ParseBatchArguments(GetParam().args);
        FAIL() << "accepted";
    } catch (const BatchInputError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
        // Makes sure a value beyond range is not reported as text that could not be read.
        EXPECT_EQ(std::string(e.what()).find("not a number"), std::string::npos) << e.what();
    }
}

// Every option, the flags --write and --json included, is refused on its second appearance.
// Exponent forms such as 1e12 and 1e9% are read as numbers and then refused for their size. 150%
// lies above the accepted percentages.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedArgumentsTest,
    ::testing::Values(
        RefusedArguments{"PassengersTwice", kBase + Args({"--passengers", "3", "--passengers", "4"}), "--passengers is given twice"},
        RefusedArguments{"DefinitionTwice", kBase + Args({"--passengers", "3", "--definition", "Vk42_combi"}),
                         "--definition is given twice"},
        RefusedArguments{"SeatingTwice", kBase + Args({"--passengers", "3", "--seating", "order", "--seating", "random"}),
                         "--seating is given twice"},
        RefusedArguments{"CargoTwice", kBase + Args({"--passengers", "3", "--cargo", "I=5", "--cargo", "II=6"}),
                         "--cargo is given twice"},
        RefusedArguments{"FuelTwice", kBase + Args({"--passengers", "3", "--fuel", "10%", "--fuel", "20%"}), "--fuel is given twice"},
        RefusedArguments{"PdfTwice", kBase + Args({"--passengers", "3", "--pdf", "a.pdf", "--pdf", "b.pdf"}), "--pdf is given twice"},
        RefusedArguments{"FolderTwice", kBase + Args({"--passengers", "3", "--folder", "a", "--folder", "b"}), "--folder is given twice"},
        RefusedArguments{"AircraftTwice", kBase + Args({"--passengers", "3", "--aircraft", "a", "--aircraft", "b"}),
                         "--aircraft is given twice"},
        RefusedArguments{"WriteTwice", kBase + Args({"--passengers", "3", "--write", "--write"}), "--write is given twice"},
        RefusedArguments{"JsonTwice", kBase + Args({"--passengers", "3", "--json", "--json"}), "--json is given twice"},
        RefusedArguments{"HugeFuel", kBase + Args({"--passengers", "3", "--fuel", "1e12"}), "--fuel: 1e12 kg is out of range"},
        RefusedArguments{"Fuel150Percent", kBase + Args({"--passengers", "3", "--fuel", "150%"}),
                         "--fuel: 150% is out of range"},
        RefusedArguments{"HugePercent", kBase + Args({"--passengers", "3", "--fuel", "1e9%"}), "--fuel: 1e9% is out of range"},
        RefusedArguments{"HugePassengers", kBase + Args({"--passengers", "99999999999"}),
                         "--passengers: 99999999999 is out of range"},
        RefusedArguments{"HugeCargo", kBase + Args({"--passengers", "3", "--cargo", "II=1e10"}), "--cargo II: 1e10 is out of range"}),
    [](const auto& p) { return std::string(p.param.name); });

// Numbers the tanks, seats or holds of the definition cannot take: out of
// range, with what they can take.
TEST(BatchPlan, NumbersBeyondTheDefinitionAreOutOfRange) {
    // ParseBatchArguments accepts each of these lists; only PlanLoad, which reads the definition,
    // finds the values too large and says what the definition allows. The 5148 kg in the message
    // equals the total of the capacities in the fuel table below, 1272 + 1302 + 1302 + 1272.
    testing::SampleFolder sample;
    sample.WriteConfig();
    const std::pair<QStringList, const char*> cases[] = {
        {Args({"--passengers", "3", "--fuel", "1e9"}), "--fuel: 1000000000 kg is out of range: the four tanks hold 5148 kg"},
        {Args({"--passengers", "51"}), "--passengers: 51 is out of range"},
        {Args({"--passengers", "3", "--cargo", "I=601"}), "--cargo I: 601 kg is out of range: the hold takes 600 kg"}};
    for (const auto& [args, says] : cases) {
        BatchArguments a = ParseBatchArguments(kBase + args);
        // Points the planner at the sample definitions after parsing.
        a.folder = sample.folder();
        try {
            PlanLoad(a);
            ADD_FAILURE() << "accepted " << args.join(QLatin1Char(' ')).toStdString();
        } catch (const BatchInputError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// JSON carries the numbers as the load sheet shows them: arms to the
// millimetre and the thousandth of a foot, CG to the hundredth of a percent,
// and a number (never null) for every station's arm, the tanks' too.
TEST(SheetJson, NumbersAtTheSheetsPrecisionWithoutNull) {
    testing::SampleFolder sample;
    sample.WriteConfig();
    BatchArguments a = ParseBatchArguments(
        Args({"--definition", "Vk42_combi", "--passengers", "17", "--cargo", "IA=700,II=150", "--fuel", "45%"}));
    a.folder = sample.folder();
    const LoadSheet sheet = PlanLoad(a).Sheet();
    // The sheet is formatted, then parsed back with QJsonDocument so that types and values can be
    // checked field by field.
    const QString text = FormatSheetJson(sheet);
    EXPECT_FALSE(text.contains(QStringLiteral("null"))) << text.toStdString();
    // No float noise: no number has more than three decimals.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{4,}")))) << text.toStdString();

    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonArray stations = root[QStringLiteral("stations")].toArray();
    ASSERT_EQ(stations.size(), static_cast<qsizetype>(sheet.stations.size()));
    int tanks = 0;
    for (qsizetype i = 0; i < stations.size(); ++i) {
        const QJsonObject st = stations[i].toObject();
        const SheetStation& shown = sheet.stations[static_cast<size_t>(i)];
        ASSERT_TRUE(st[QStringLiteral("armM")].isDouble()) << shown.name.toStdString();
        ASSERT_TRUE(st[QStringLiteral("armFt")].isDouble()) << shown.name.toStdString();
        // Both sides are formatted to three decimals, so the JSON value must equal the sheet's
        // value rounded to the millimetre or the thousandth of a foot.
        EXPECT_EQ(QString::number(st[QStringLiteral("armM")].toDouble(), 'f', 3), QString::number(shown.armM, 'f', 3));
        EXPECT_EQ(QString::number(st[QStringLiteral("armFt")].toDouble(), 'f', 3), QString::number(shown.armFt, 'f', 3));
        if (shown.kind == StationKind::Tank) {
            ++tanks;
            // The tank's arm in metres is where its arm in feet lies on the
            // definition's scale.
            EXPECT_NEAR(StationArmFt(shown.armM, sheet.aircraft.wingRootChordFt), shown.armFt, 1e-9);
        }
    }
    // The sample combi definition must list exactly four tank stations.
    EXPECT_EQ(tanks, 4);
    const QJsonObject cg = root[QStringLiteral("cg")].toObject();
    // The JSON CG must be the sheet's value rounded to two decimals, so 27.456 would have to
    // appear as 27.46.
    EXPECT_EQ(cg[QStringLiteral("withFuelPercent")].toDouble(),
              QString::number(sheet.totals.cg.withFuel, 'f', 2).toDouble());
    EXPECT_EQ(root[QStringLiteral("points")].toObject()[QStringLiteral("zeroFuel")].toObject()[QStringLiteral("cgPercent")].toDouble(),
              QString::number(sheet.zeroFuel.cgPercent, 'f', 2).toDouble());
}

TEST(BatchArguments, ReadsEveryOption) {
    const BatchArguments a = ParseBatchArguments(
        Args({"--definition", "Vk42 combi (28 seats)", "--passengers", "12", "--seating", "order", "--cargo",
              "IA=1000,III=250", "--fuel", "40%", "--equipment", "Life raft=off", "--equipment", "Equip_2=on", "--write",
              "--pdf", "out.pdf", "--json"}));
    // The definition name keeps its spaces and parentheses as a single argument.
    EXPECT_EQ(a.definition, QStringLiteral("Vk42 combi (28 seats)"));
    EXPECT_EQ(a.passengers, 12);
    EXPECT_FALSE(a.randomSeating);
    // Cargo is stored by hold, with IA at index 1 and III at index 3. A hold that is not given
    // stays empty rather than zero.
    EXPECT_FALSE(a.cargoKg[0].has_value());
    EXPECT_EQ(a.cargoKg[1], 1000);
    EXPECT_EQ(a.cargoKg[3], 250);
    // 40% stays a percentage of 40 here; it is not yet converted to kilograms.
    EXPECT_TRUE(a.fuel.percent);
    EXPECT_DOUBLE_EQ(a.fuel.value, 40.0);
    ASSERT_EQ(a.equipment.size(), 2u);
    // Equipment keeps the order given, with off read as false and on as true.
    EXPECT_EQ(a.equipment[0], std::make_pair(QStringLiteral("Life raft"), false));
    EXPECT_EQ(a.equipment[1], std::make_pair(QStringLiteral("Equip_2"), true));
    EXPECT_TRUE(a.write && a.json);
    EXPECT_EQ(a.pdf, QStringLiteral("out.pdf"));
    // --help alone makes a batch command line, and --screenshot does not.
    EXPECT_TRUE(IsBatchCommandLine(Args({"--help"})));
    EXPECT_FALSE(IsBatchCommandLine(Args({"--screenshot", "a.png"})));
}

// Only each tank's maxKg is set, in the order right main, right auxiliary, left auxiliary, left
// main.
Fuel Tanks(int32_t rightMain, int32_t rightAux, int32_t leftAux, int32_t leftMain) {
    Fuel f;
    f.tanks[0].maxKg = rightMain;
    f.tanks[1].maxKg = rightAux;
    f.tanks[2].maxKg = leftAux;
    f.tanks[3].maxKg = leftMain;
    return f;
}

struct FuelCase {
    int32_t kg;
    std::array<int32_t, 4> expected;  // RightMain, RightAux, LeftAux, LeftMain
};

class FuelDistributionTest : public ::testing::TestWithParam<FuelCase> {};

// Besides the expected split, the four amounts must add up to the request, so no kilogram is lost
// to rounding.
TEST_P(FuelDistributionTest, MainsFirstThenAuxiliariesEvenly) {
    const std::array<int32_t, 4> got = DistributeFuel(Tanks(1272, 1302, 1302, 1272), GetParam().kg);
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(got[0] + got[1] + got[2] + got[3], GetParam().kg);
}

// 2001 kg sends the odd kilogram to the right main, giving 1001 against 1000. 3001 kg fills both
// mains with 2544 and splits the remaining 457 as 229 right and 228 left auxiliary. 5148 kg fills
// every tank.
INSTANTIATE_TEST_SUITE_P(Table, FuelDistributionTest,
                         ::testing::Values(FuelCase{0, {0, 0, 0, 0}}, FuelCase{1, {1, 0, 0, 0}},
                                           FuelCase{2001, {1001, 0, 0, 1000}}, FuelCase{2544, {1272, 0, 0, 1272}},
                                           FuelCase{3001, {1272, 229, 228, 1272}},
                                           FuelCase{5148, {1272, 1302, 1302, 1272}}));

// 600 kg would split 300 per main, but the right main takes only 100, so the left main takes the
// other 500.
TEST(FuelDistribution, UnevenTanksAndTooMuchFuel) {
    // A small right main: what it cannot take goes to the left main.
    EXPECT_EQ(DistributeFuel(Tanks(100, 0, 0, 1000), 600), (std::array<int32_t, 4>{100, 0, 0, 500}));
    // 5149 kg is one more than the 5148 the tanks hold, and it is refused rather than clipped.
    EXPECT_THROW(DistributeFuel(Tanks(1272, 1302, 1302, 1272), 5149), BatchInputError);
}

TEST(Envelope, LimitsAndMaximumMassAreInside) {
    AircraftData a;
    a.maxGrossWeightKg = 21000;
    a.forwardLimitPercentMac = 15.0;
    a.aftLimitPercentMac = 33.0;
    EXPECT_TRUE(InsideEnvelope(21000, 15.0, a));
    EXPECT_TRUE(InsideEnvelope(21000, 33.0, a));
    EXPECT_FALSE(InsideEnvelope(21001, 20.0, a));
    EXPECT_FALSE(InsideEnvelope(15000, 14.999, a));
    EXPECT_FALSE(InsideEnvelope(15000, 33.001, a));
    EXPECT_FALSE(InsideEnvelope(15000, std::nan(""), a));
}

struct EverydayLoad {
    const char* definition;
    bool randomSeating;
};
// Lets gtest print a case as its definition and seating order in failure messages.
void PrintTo(const EverydayLoad& l, std::ostream* os) { *os << l.definition << (l.randomSeating ? " random" : " in order"); }

class EverydayLoadTest : public ::testing::TestWithParam<EverydayLoad> {};

// The sample definitions are arranged as the loading manual says (seating
// order, where the attendant sits, ballast), so that every passenger count
// with any fuel from empty to full tanks, filled as the airline fills them,
// keeps the CG inside the limits. Only the take-off mass may then be too
// much: a full cabin cannot also carry full tanks.
TEST_P(EverydayLoadTest, EveryPassengerCountWithAnyFuelIsInsideTheLimits) {
    testing::SampleFolder sample;
    sample.WriteConfig();
    // The arguments are filled in directly rather than parsed. This first plan only supplies the
    // seat count.
    BatchArguments a;
    a.folder = sample.folder();
    a.definition = QString::fromUtf8(GetParam().definition);
    a.randomSeating = GetParam().randomSeating;
    a.fuel.percent = true;
    const int32_t seats = PlanLoad(a).compartment.numberSeat;
    ASSERT_GT(seats, 0);
    int withinLimits = 0;
    // The table covers seats + 1 passenger counts times 11 fuel steps. With 50 seats that is 561
    // loads, and the final check needs more than 561 * 2 / 3 = 374 of them to be within limits.
    for (int32_t passengers = 0; passengers <= seats; ++passengers) {
        a.passengers = passengers;
        PlannedLoad plan = PlanLoad(a);
        // Every count up to numberSeat must be seated, so the definition's rows must offer at
        // least numberSeat seats.
        ASSERT_EQ(plan.seated, passengers);
        for (int percent = 0; percent <= 100; percent += 10) {
            // The plan's tanks are refilled in place for each step from 0 to 100 %, and the sheet
            // is taken again without reseating the cabin.
            PutFuel(plan.compartment.fuel, FuelRequest{true, static_cast<double>(percent)});
            const LoadSheet s = plan.Sheet();
            const auto where = ::testing::Message() << passengers << " passengers, " << percent << " % fuel: CG "
                                                    << s.zeroFuel.cgPercent << " % without, " << s.takeoff.cgPercent
                                                    << " % with fuel";
            EXPECT_TRUE(s.empty.inside) << where;
            EXPECT_TRUE(s.zeroFuel.inside) << where;
            EXPECT_FALSE(s.totals.cgOutOfLimit) << where;
            EXPECT_GE(s.takeoff.cgPercent, s.aircraft.forwardLimitPercentMac) << where;
            EXPECT_LE(s.takeoff.cgPercent, s.aircraft.aftLimitPercentMac) << where;
            // Only a load at or below the maximum take-off mass must pass WithinLimits. A heavier
            // load is checked for its CG alone.
            if (s.takeoff.kg <= s.aircraft.maxGrossWeightKg) {
                EXPECT_TRUE(s.WithinLimits()) << where;
                ++withinLimits;
            }
        }
    }
    // Most of the table is a load the aircraft may take off with.
    EXPECT_GT(withinLimits, (seats + 1) * 11 * 2 / 3);
}

INSTANTIATE_TEST_SUITE_P(Sample, EverydayLoadTest,
                         ::testing::Values(EverydayLoad{"Vk42_50", true}, EverydayLoad{"Vk42_50", false},
                                           EverydayLoad{"Vk42_combi", true}, EverydayLoad{"Vk42_combi", false}),
                         [](const auto& p) {
                             // Drops the first five characters, "Vk42_", so the cases are named
                             // like 50_random and combi_inOrder.
                             return std::string(p.param.definition).substr(5) +
                                    (p.param.randomSeating ? "_random" : "_inOrder");
                         });

}  // namespace
}  // namespace trimsheet
