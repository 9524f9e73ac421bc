// The file formats against realistic files: comments, blank lines, CRLF,
// missing keys, trailing commas, both text encodings.
#include "test_files.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/definition.h"
#include "trimsheet/model/language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace trimsheet {
namespace {

using testing::Crlf;
using testing::ReadBytes;
using testing::SampleFolder;
using testing::WriteBytes;

// Runs f and returns the message of a CfgError it throws, or an empty string when f returns
// normally. Other exception types pass through to the test. The tests only search the result with
// Contains, so a call that throws nothing yields "" and fails every check for a non-empty part.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CfgError& e) {
        return e.what();
    }
    return std::string();
}

// A plain substring test on bytes. It is used on messages and on whole file contents, where CRLF
// line ends are matched literally.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Shaped like a real aircraft.cfg: values followed by "//" remarks, a ";" comment line, blank
// lines, sections the reader does not use, and a LeftMain line with four fields instead of five.
// Lines end in CRLF, which later tests match byte for byte. station_load.0 is the one line the
// writer is expected to replace.
const std::string kAircraft = Crlf({
    "[fltsim.0]",
    "title=Vk42 test",
    "",
    "[WEIGHT_AND_BALANCE]",
    "max_gross_weight = 46298          // (pounds)",
    "empty_weight = 30000.0",
    "empty_weight_CG_position = 0.5, 0, 0",
    "; limits",
    "CG_forward_limit = 1.0",
    "CG_aft_limit = -0.8   // aft",
    "station_load.0 = 100, 2, 0, 0, Weight",
    "",
    "[airplane_geometry]",
    "wing_root_chord = 10.0",
    "",
    "[fuel]",
    "RightMain = 0.8, 9.5, 3.0, 420.0, 4.0",
    "RightAux = -1.6, 24.0, 3.4, 430.5, 2.0",
    "LeftAux = -1.6, -24.0, 3.4, 430.5, 2.0",
    "LeftMain = 0.8, -9.5, 3.0, 420.0",
});

// Gives every test an empty temporary folder of its own, removed with the fixture, so files
// written by one test never reach another.
class AircraftCfgTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are initialised in declaration order, so this path is built only after dir exists.
    // Moving this field above dir would read the path of a folder not yet created.
    QString path = dir.path() + QStringLiteral("/aircraft.cfg");
};

TEST_F(AircraftCfgTest, ReadsWeightBalanceAndGeometry) {
    WriteBytes(path, kAircraft);
    // The expectations follow these numbers. 46298 lb × 0.453592 = 21000.4, truncated to 21000 kg.
    // Each percentage takes a quarter chord of 2.5 ft minus the arm, over the 10 ft chord: the
    // empty arm 0.5 gives (2.5 − 0.5) / 10 = 20 %, the forward limit 1.0 gives 15 %, and the aft
    // limit −0.8 gives 33 %.
    const AircraftData a = ReadAircraftData(path);
    EXPECT_EQ(a.emptyWeightKg, 13607);  // 30000 x 0.453592, truncated
    EXPECT_EQ(a.maxGrossWeightKg, 21000);
    EXPECT_DOUBLE_EQ(a.wingRootChordFt, 10.0);
    EXPECT_DOUBLE_EQ(a.emptyCgArmFt, 0.5);
    EXPECT_NEAR(a.emptyCgPercentMac, 20.0, 1e-12);
    EXPECT_NEAR(a.forwardLimitPercentMac, 15.0, 1e-12);
    EXPECT_NEAR(a.aftLimitPercentMac, 33.0, 1e-12);
}

TEST_F(AircraftCfgTest, MissingKeysTakeDefaultsExceptTheCgPosition) {
    // The file holds only the CG position, so both weights fall back to 0. The arm is the first of
    // the three comma-separated values.
    WriteBytes(path, Crlf({"[WEIGHT_AND_BALANCE]", "empty_weight_CG_position = -1.25,0,0"}));
    const AircraftData a = ReadAircraftData(path);
    EXPECT_EQ(a.emptyWeightKg, 0);
    EXPECT_EQ(a.maxGrossWeightKg, 0);
    EXPECT_DOUBLE_EQ(a.emptyCgArmFt, -1.25);
    EXPECT_TRUE(std::isnan(a.emptyCgPercentMac));  // chord 0: no percentages

    // Without empty_weight_CG_position the read fails and names that key. A file that does not
    // exist fails the same way, not with an error of its own.
    WriteBytes(path, Crlf({"[WEIGHT_AND_BALANCE]", "empty_weight = 1000"}));
    EXPECT_TRUE(Contains(ErrorOf([&] { ReadAircraftData(path); }), "empty_weight_CG_position"));
    EXPECT_TRUE(Contains(ErrorOf([&] { ReadAircraftData(dir.path() + QStringLiteral("/missing.cfg")); }),
                         "empty_weight_CG_position"));
}

TEST_F(AircraftCfgTest, BadNumbersNameFileAndKey) {
    struct Case {
        const char* line;
        const char* key;
    };
    // Each value must be rejected: a thousands comma, a word, a fraction with no leading digit,
    // and a non-number in the first of three fields. The valid CG line follows the bad one, so the
    // bad key is the only cause of the failure, and the message must name it together with the
    // file.
    for (const Case& c : {Case{"empty_weight = 30,000", "empty_weight"}, Case{"max_gross_weight = heavy", "max_gross_weight"},
                          Case{"CG_aft_limit = .8", "CG_aft_limit"},
                          Case{"empty_weight_CG_position = x, 0, 0", "empty_weight_CG_position"}}) {
        WriteBytes(path, Crlf({"[WEIGHT_AND_BALANCE]", c.line, "empty_weight_CG_position = 0.5, 0, 0"}));
        const std::string error = ErrorOf([&] { ReadAircraftData(path); });
        EXPECT_TRUE(Contains(error, c.key)) << error;
        EXPECT_TRUE(Contains(error, "aircraft.cfg")) << error;
    }
}

TEST_F(AircraftCfgTest, ReadsTheFourTanks) {
    WriteBytes(path, kAircraft);
    Fuel fuel;
    fuel.tanks[2].weightKg = 77;
    // Each tank is fetched by its own key and stored at its own index constant. Capacity is the
    // fourth field times 3.03, truncated.
    ReadFuelTanks(path, fuel);
    EXPECT_DOUBLE_EQ(fuel.tanks[kRightMain].armFt, 0.8);
    EXPECT_DOUBLE_EQ(fuel.tanks[kLeftAux].armFt, -1.6);
    EXPECT_EQ(fuel.tanks[kRightMain].maxKg, 1272);  // 420 x 3.03 = 1272.6
    EXPECT_EQ(fuel.tanks[kRightAux].maxKg, 1304);   // 430.5 x 3.03 = 1304.415
    EXPECT_EQ(fuel.tanks[kLeftMain].maxKg, 1272);   // four fields are enough
    EXPECT_EQ(fuel.tanks[kLeftAux].weightKg, 0);
}

TEST_F(AircraftCfgTest, EveryTankIsRequired) {
    std::string text = kAircraft;
    // Replaces the seven characters "LeftAux" with "LeftAuxX", so the LeftAux key is absent and
    // the error must name it.
    text.replace(text.find("LeftAux ="), 7, "LeftAuxX");
    WriteBytes(path, text);
    Fuel fuel;
    EXPECT_TRUE(Contains(ErrorOf([&] { ReadFuelTanks(path, fuel); }), "LeftAux"));
    // All four keys are present, but RightMain has only three fields. Four fields are the least
    // the reader accepts, so the error names RightMain.
    WriteBytes(path, Crlf({"[fuel]", "RightMain = 0.8, 9.5, 3.0", "RightAux = 1,1,1,1", "LeftAux = 1,1,1,1",
                           "LeftMain = 1,1,1,1"}));
    EXPECT_TRUE(Contains(ErrorOf([&] { ReadFuelTanks(path, fuel); }), "RightMain"));
}

// Builds two rows of two seats at 8.876 m, which with a 10 ft chord is an arm of 2.5 ft, or 0 %
// MAC. r is copied into both rows before the toggle, so only the first seat of the first row is
// taken (81 kg) and the second row stays empty. The one hold is empty, takes up to 500 kg, and
// sits at 4 m.
Compartment OneSeatAtTheLeadingEdge() {
    Compartment c;
    Row r;
    r.seatCount = 2;
    r.seats.resize(2);
    r.armM = 8.876;
    c.rows.push_back(r);
    c.rows.push_back(r);
    c.ToggleSeat(0, 0);
    c.cargo.holds.push_back({0, 500, 4.0});
    return c;
}

TEST_F(AircraftCfgTest, WritesTheWorkedExample) {
    WriteBytes(path, kAircraft);
    const QString loadIni = dir.path() + QStringLiteral("/load.ini");
    Compartment c = OneSeatAtTheLeadingEdge();
    // Two switched-off items of 10 kg and one switched-on item of 0 kg at 8.876 m. The expected
    // load.ini shows that only switched-on items get a station, named after their one-based
    // position.
    EquipmentItem off, on;
    off.weightKg = 10;
    on.weightKg = 100;
    on.on = true;
    on.armM = 8.876;
    c.equipment.items = {off, off, on};  // only the third is carried: "Equip_3"
    c.equipment.items[2].weightKg = 0;
    c.WriteStationLoads(path, 10.0, true, loadIni);

    std::string expected = kAircraft;
    const std::string old = "station_load.0 = 100, 2, 0, 0, Weight";
    // 178 is 81 × 2.2046225 = 178.574, truncated. The arm 2.50807 equals the untruncated moment,
    // 178.574 × 2.5, divided by the truncated 178, written to six significant digits.
    expected.replace(expected.find(old), old.size(), "station_load.0 = 178,2.50807,0,0,Weight");
    EXPECT_EQ(ReadBytes(path), expected);  // every other byte kept, CRLF included
    // load.ini holds one station per row, per hold and per carried item, with untruncated pounds.
    // The hold at 4 m sits at (8.876 − 4) × 3.281 + 2.5 = 18.4982 ft.
    EXPECT_EQ(ReadBytes(loadIni), "[WEIGHT_AND_BALANCE]\n"
                                  "station_load.0=178.574,2.5,0,0,Row_1\n"
                                  "station_load.1=0,2.5,0,0,Row_2\n"
                                  "station_load.2=0,18.4982,0,0,Cargo_1\n"
                                  "station_load.3=0,2.5,0,0,Equip_3\n");
}

TEST_F(AircraftCfgTest, EmptyPayloadWritesZeros) {
    WriteBytes(path, kAircraft);
    Compartment c;
    c.WriteStationLoads(path, 10.0, false, dir.path() + QStringLiteral("/load.ini"));
    // An empty compartment still rewrites station_load.0, with zero weight and zero arm, keeping
    // the key's own spacing and the CRLF ending.
    EXPECT_TRUE(Contains(ReadBytes(path), "station_load.0 = 0,0,0,0,Weight\r\n"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/load.ini")));  // flag not set
}

TEST_F(AircraftCfgTest, FollowingStationsAreDeletedUpToTheFirstGap) {
    struct Case {
        std::vector<int> before;
        std::vector<int> kept;
    };
    // Each case lists the station numbers in the file and those expected to survive. Stations from
    // 1 upwards are removed while their numbers run on without a gap, and the first missing number
    // stops the removal: {0, 1, 3} keeps 3, and {0, 2} keeps 2. With {1, 2} there is no station 0
    // to start from, yet 1 and 2 still go and the new station_load.0 text is found.
    for (const Case& c : {Case{{0, 1, 2, 3, 4, 5}, {}}, Case{{0, 1, 3}, {3}}, Case{{0, 2}, {2}}, Case{{1, 2}, {}}}) {
        std::string text = "[WEIGHT_AND_BALANCE]\r\nempty_weight = 1\r\n";
        for (int n : c.before) text += "station_load." + std::to_string(n) + " = 50, 1, 0, 0, Bag\r\n";
        // This key follows the stations and must survive the deletion.
        text += "max_number_of_stations = 50\r\n";
        WriteBytes(path, text);
        OneSeatAtTheLeadingEdge().WriteStationLoads(path, 10.0, false, QString());
        const std::string after = ReadBytes(path);
        for (int n = 1; n <= 5; ++n) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), n) != c.kept.end();
            EXPECT_EQ(Contains(after, "station_load." + std::to_string(n) + " "), kept) << after;
        }
        EXPECT_TRUE(Contains(after, "178,2.50807,0,0,Weight\r\n")) << after;
        EXPECT_TRUE(Contains(after, "max_number_of_stations = 50\r\n"));
    }
}

TEST_F(AircraftCfgTest, AStationWithAnEmptyValueEndsTheDeletion) {
    // station_load.1 is present but has no value. Removal stops there, leaving it and
    // station_load.2 as they were, while station_load.0 is still replaced.
    WriteBytes(path, Crlf({"[WEIGHT_AND_BALANCE]", "station_load.0 = 1,1,0,0,W", "station_load.1 =",
                           "station_load.2 = 5,5,0,0,X"}));
    Compartment().WriteStationLoads(path, 10.0, false, QString());
    EXPECT_EQ(ReadBytes(path), Crlf({"[WEIGHT_AND_BALANCE]", "station_load.0 = 0,0,0,0,Weight", "station_load.1 =",
                                     "station_load.2 = 5,5,0,0,X"}));
}

TEST_F(AircraftCfgTest, LoadIniDropsStationsOfALongerEarlierPlan) {
    WriteBytes(path, kAircraft);
    const QString loadIni = dir.path() + QStringLiteral("/load.ini");
    // The old load.ini has a comment, four row stations, an isolated station_load.5 and a second
    // section. The new plan writes stations 0 to 2. Station 3 follows them and is removed, 4 is
    // missing so 5 survives, and the comment and [other] section keep their CRLF ends.
    WriteBytes(loadIni, Crlf({"; written by trimsheet", "[WEIGHT_AND_BALANCE]", "station_load.0=1,1,0,0,Row_1",
                              "station_load.1=1,1,0,0,Row_2", "station_load.2=1,1,0,0,Row_3",
                              "station_load.3=1,1,0,0,Row_4", "station_load.5=1,1,0,0,Odd", "[other]", "x=1"}));
    OneSeatAtTheLeadingEdge().WriteStationLoads(path, 10.0, true, loadIni);
    EXPECT_EQ(ReadBytes(loadIni), Crlf({"; written by trimsheet", "[WEIGHT_AND_BALANCE]",
                                        "station_load.0=178.574,2.5,0,0,Row_1", "station_load.1=0,2.5,0,0,Row_2",
                                        "station_load.2=0,18.4982,0,0,Cargo_1", "station_load.5=1,1,0,0,Odd",
                                        "[other]", "x=1"}));
}

TEST_F(AircraftCfgTest, AFailedLoadIniWriteIsReportedAndDamagesNothing) {
    WriteBytes(path, kAircraft);
    const QString loadIni = dir.path() + QStringLiteral("/load.ini");
    QDir().mkpath(loadIni);  // a folder where the file should be
    try {
        OneSeatAtTheLeadingEdge().WriteStationLoads(path, 10.0, true, loadIni);
        FAIL() << "no error";
    } catch (const WriteError& e) {
        // The failure arrives as a WriteError, not a CfgError, and its text must tell the user
        // that nothing was written.
        EXPECT_TRUE(Contains(e.what(), "load.ini\" is a folder")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "nothing was written")) << e.what();
    }
    // Checked before anything is written: aircraft.cfg is untouched.
    EXPECT_EQ(ReadBytes(path), kAircraft);
}

// Files may not grow beyond a few bytes while this object lives, so that any
// write of a whole file fails the way a full disk fails it.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard limit, so the destructor can raise it again.
    // SIGXFSZ is ignored first. Under POSIX a write past the limit would otherwise end the
    // process; with the signal ignored, the write fails with EFBIG and the code under test sees an
    // ordinary write error.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler. Once the old limit is back, no write can raise
    // SIGXFSZ while the default action is being reinstated.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    // The limit and the handler in force before construction, which the destructor puts back.
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(AircraftCfgTest, AFailedAircraftCfgWriteLeavesTheFileAndWritesNoLoadIni) {
    WriteBytes(path, kAircraft);
    const QString loadIni = dir.path() + QStringLiteral("/load.ini");
    std::string error;
    {
        // 64 bytes is far below the size of kAircraft, so the first whole-file write, that of
        // aircraft.cfg, fails.
        FileSizeLimit limit(64);
        try {
            OneSeatAtTheLeadingEdge().WriteStationLoads(path, 10.0, true, loadIni);
        } catch (const WriteError& e) {
            error = e.what();
        }
    }
    EXPECT_TRUE(Contains(error, "aircraft.cfg")) << error;
    EXPECT_TRUE(Contains(error, "left unchanged")) << error;
    EXPECT_EQ(ReadBytes(path), kAircraft);
    // load.ini is never created, because the aircraft.cfg failure stops the write before load.ini
    // is touched.
    EXPECT_FALSE(QFile::exists(loadIni));
    // QDir::Hidden counts dot-files as well, so a hidden temporary file would also raise this
    // number.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
}

// load.ini fails only while it is written (a full disk), after aircraft.cfg:
// aircraft.cfg goes back to what it was, so nothing of the plan is left.
TEST_F(AircraftCfgTest, ALoadIniWriteThatFailsPutsAircraftCfgBack) {
    WriteBytes(path, kAircraft);
    const QString loadIni = dir.path() + QStringLiteral("/load.ini");
    // Holds over 4000 bytes of comment. load.ini keeps its comments when it is rewritten, so the
    // new file is just as large and cannot fit under the limit, while aircraft.cfg, about the size
    // of kAircraft, can.
    const std::string oldLoadIni = "; earlier plan\r\n" + std::string(4000, ';') + "\r\n[WEIGHT_AND_BALANCE]\r\n";
    WriteBytes(loadIni, oldLoadIni);
    std::string error;
    {
        FileSizeLimit limit(kAircraft.size() + 200);  // aircraft.cfg fits, load.ini does not
        try {
            OneSeatAtTheLeadingEdge().WriteStationLoads(path, 10.0, true, loadIni);
        } catch (const WriteError& e) {
            error = e.what();
        }
    }
    EXPECT_TRUE(Contains(error, "load.ini")) << error;
    EXPECT_TRUE(Contains(error, "nothing was written")) << error;
    EXPECT_EQ(ReadBytes(path), kAircraft);
    EXPECT_EQ(ReadBytes(loadIni), oldLoadIni);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
}

// ---------------------------------------------------------------- definitions

class RecordingSink : public DefinitionSink {
public:
    void PlanPicture(const QString& path) override { plan = path; }
    void RowLoaded(int32_t rowIndex, Row& row) override { rows.push_back({rowIndex, row.seatCount}); }
    void CargoLoaded(const Cargo& cargo) override { holds = cargo.count; }
    void FuelLoaded(const Fuel& fuel) override { tankKg = fuel.tanks[0].maxKg; }
    void EquipmentLoaded(int32_t index, EquipmentItem& item, const QString& off, const QString& on) override {
        items.push_back({index, item.name});
        pictures.push_back({off, on});
    }
    // Each field keeps what its callback last received. holds and tankKg stay at -1 until
    // CargoLoaded or FuelLoaded is called, which later tests rely on.
    QString plan;
    // Pairs of row index and that row's seat count, in call order.
    std::vector<std::pair<int, int>> rows;
    int holds = -1;
    int tankKg = -1;
    std::vector<std::pair<int, QString>> items;
    std::vector<std::pair<QString, QString>> pictures;
};

class DefinitionTest : public ::testing::Test {
protected:
    SampleFolder sample;
    // sample must stay declared before this field, because its initialiser reads a file from
    // sample.
    LanguageFile english{sample.file(QStringLiteral("lng/English.lng"))};
    Compartment compartment;
    RecordingSink sink;

    // Paths are given with backslashes, relative to the sample folder. Each call loads into the
    // same compartment and sink, replacing what an earlier call left.
    void Load(const QString& rel) {
        LoadDefinition(sample.folder(), rel, english, sample.aircraftCfg(), compartment, sink);
    }
    // A definition with the sample's cargo and no equipment, rows as given.
    void WriteDefinition(const std::string& rows, const std::string& extra = "") {
        // Writes CRLF text with number_seat 8, the caller's [point] rows, two holds of 600 and 300
        // kg, and then any extra text, such as an equipment section.
        WriteBytes(sample.file(QStringLiteral("cfg/test.cfg")),
                   "; test layout\r\n[main]\r\ntitle=Test\r\npath_img_file=\\img\\Vk42Plan.bmp\r\nnumber_seat=8\r\n\r\n"
                   "[point]\r\n" + rows + "\r\n[cargo]\r\nmax_cargo=2\r\ncargo_length.0=2.0\r\ncargo_weight.0=600\r\n"
                   "cargo_length.1=15.0\r\ncargo_weight.1=300\r\n" + extra);
    }
};

TEST_F(DefinitionTest, LoadsTheSampleLayout) {
    Load(QStringLiteral("\\cfg\\Vk42_50.cfg"));
    // The backslash path_img_file is resolved inside the sample folder before the sink receives
    // it.
    EXPECT_EQ(sink.plan, sample.file(QStringLiteral("img/Vk42Plan.bmp")));
    EXPECT_EQ(compartment.numberSeat, 50);
    EXPECT_EQ(compartment.rowCount, 13);
    EXPECT_EQ(compartment.DefinedSeats(), 50);
    // Rows are listed in seating order, rearmost first; the business rows last.
    EXPECT_FALSE(compartment.rows[0].business);
    EXPECT_DOUBLE_EQ(compartment.rows[0].armM, 12.852);
    EXPECT_TRUE(compartment.rows[12].business);
    EXPECT_EQ(compartment.rows[12].seats[2].x, 200);
    EXPECT_EQ(compartment.rows[12].seats[2].y, 84);
    EXPECT_DOUBLE_EQ(compartment.rows[12].armM, 4.498);
    EXPECT_EQ(compartment.cargo.count, 4);
    EXPECT_EQ(compartment.cargo.holds[2].maxKg, 700);
    // The sample's own aircraft.cfg gives RightAux 1302 kg, unlike kAircraft. The sink sees the
    // first tank's capacity, 1272.
    EXPECT_EQ(compartment.fuel.tanks[kRightAux].maxKg, 1302);
    EXPECT_EQ(sink.tankKg, 1272);
    ASSERT_EQ(compartment.equipment.count, 9);
    EXPECT_EQ(compartment.equipment.items[0].name, QStringLiteral("Crew (3)"));
    EXPECT_FALSE(compartment.equipment.items[0].enabled);
    EXPECT_TRUE(compartment.equipment.items[0].on);
    EXPECT_EQ(compartment.equipment.items[3].name, QStringLiteral("Emergency water supply"));
    EXPECT_EQ(compartment.equipment.items[8].name, QStringLiteral("Ballast (tail)"));
    EXPECT_TRUE(compartment.equipment.items[8].on);
    // Item 5 takes its position and both pictures from point.1 of the definition.
    EXPECT_EQ(compartment.equipment.items[5].pointIndex, 1);
    EXPECT_EQ(compartment.equipment.items[5].x, 180);
    EXPECT_EQ(sink.pictures[5].first, sample.file(QStringLiteral("img/Raft.bmp")));
    EXPECT_EQ(sink.pictures[5].second, sample.file(QStringLiteral("img/Raft_B.bmp")));
    EXPECT_FALSE(compartment.equipment.items[7].on);
}

TEST_F(DefinitionTest, LoadsAUtf8LayoutWithLfAndComments) {
    Load(QStringLiteral("\\cfg\\Vk42_combi.cfg"));
    EXPECT_EQ(compartment.DefinedSeats(), 28);
    EXPECT_DOUBLE_EQ(compartment.rows[0].armM, 12.852);  // "12.852   ; the last row of the cabin"
    EXPECT_EQ(compartment.equipment.items[2].name, QStringLiteral("Tie-down nets"));
    EXPECT_EQ(compartment.cargo.holds[1].maxKg, 1500);
}

// A name written out in the definition (not "#<key>") is shown as written,
// in the definition's own encoding.
TEST_F(DefinitionTest, LiteralNamesInEitherEncoding) {
    const QString name = QStringLiteral("Аварийный запас воды");
    // The same name as UTF-8 bytes and as CP1251 bytes. Each pass rewrites test.cfg and loads it
    // into the same compartment, which must hold exactly one item each time.
    for (const std::string& bytes : {name.toUtf8().toStdString(), EncodeText(name, TextEncoding::Cp1251)}) {
        WriteDefinition("max_point=1\r\npoint.0=2,0,300,37,50\r\nrow.0=9.0\r\n",
                        "[eqipment]\r\nmax_equip=1\r\nequip.0=0," + bytes + ",12.852,40,1,1,0,\r\n");
        Load(QStringLiteral("\\cfg\\test.cfg"));
        ASSERT_EQ(compartment.equipment.items.size(), 1u);
        EXPECT_EQ(compartment.equipment.items[0].name, name);
    }
}

// Every equipment name of the sample definitions is a text of the language
// files: the English window, command line and PDF show no Russian name, the
// Russian ones show every name in Russian.
TEST_F(DefinitionTest, SampleEquipmentNamesComeFromTheLanguageFile) {
    // The Russian file name is written with escapes. The title check proves the file was found and
    // read.
    const LanguageFile russian(sample.file(QStringLiteral("lng/\u0420\u0443\u0441\u0441\u043a\u0438\u0439.lng")));
    ASSERT_EQ(russian.Title(), QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439"));
    // Matches any character of the Cyrillic block, U+0400 to U+04FF.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QString& file : {QStringLiteral("\\cfg\\Vk42_50.cfg"), QStringLiteral("\\cfg\\Vk42_combi.cfg")}) {
        Load(file);
        // Copied because the Russian load below replaces the compartment's items.
        const std::vector<EquipmentItem> inEnglish = compartment.equipment.items;
        ASSERT_FALSE(inEnglish.empty());
        LoadDefinition(sample.folder(), file, russian, sample.aircraftCfg(), compartment, sink);
        ASSERT_EQ(compartment.equipment.items.size(), inEnglish.size());
        for (size_t i = 0; i < inEnglish.size(); ++i) {
            const QString& inRussian = compartment.equipment.items[i].name;
            EXPECT_FALSE(inEnglish[i].name.isEmpty()) << file.toStdString() << " item " << i;
            EXPECT_FALSE(inEnglish[i].name.contains(cyrillic)) << inEnglish[i].name.toStdString();
            EXPECT_TRUE(inRussian.contains(cyrillic)) << inRussian.toStdString();
        }
    }
}

TEST_F(DefinitionTest, LoadingAgainReplacesTheModel) {
    Load(QStringLiteral("\\cfg\\Vk42_50.cfg"));
    // Seat and cargo weights set on the first layout must not survive. The second load rebuilds
    // rows and holds, so the payload is 0.
    compartment.ToggleSeat(0, 0);
    compartment.cargo.SetWeight(0, 100);
    Load(QStringLiteral("\\cfg\\Vk42_combi.cfg"));
    EXPECT_EQ(compartment.rowCount, 7);
    EXPECT_EQ(SumWeights(compartment, 0).payloadKg, 0);
}

struct BrokenRow {
    const char* name;
    const char* rows;
    const char* mentions;  // the message names file and key
    // Number of rows fully loaded before the error.
    int rowsLoaded;
};

class BrokenDefinitionTest : public DefinitionTest, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenDefinitionTest, StopsWithAClearMessageAndKeepsWholeRowsOnly) {
    WriteDefinition(GetParam().rows);
    const std::string error = ErrorOf([&] { Load(QStringLiteral("\\cfg\\test.cfg")); });
    EXPECT_TRUE(Contains(error, "test.cfg")) << error;
    EXPECT_TRUE(Contains(error, GetParam().mentions)) << error;
    // The rows before the broken one remain, each with exactly as many seats as its count says, so
    // no half-built row is left.
    ASSERT_EQ(compartment.rowCount, GetParam().rowsLoaded);
    ASSERT_EQ(compartment.rows.size(), static_cast<size_t>(GetParam().rowsLoaded));
    for (const Row& r : compartment.rows) EXPECT_EQ(r.seats.size(), static_cast<size_t>(r.seatCount));
    EXPECT_EQ(compartment.cargo.count, 0);  // the rest is missing
}

// A point.N line is seat count, business flag, x, then one y per seat, and row.N is the arm in
// metres. The cases are: too few or too many y values, a point or row line missing within
// max_point, the letter O in a y, a negative seat count, and a decimal comma in the arm.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenDefinitionTest,
    ::testing::Values(
        BrokenRow{"FewerY", "max_point=2\r\npoint.0=4,0,254,37,50,75,88,\r\nrow.0=6.1\r\npoint.1=4,0,276,37,50,75\r\nrow.1=6.8\r\n",
                  "point.1", 1},
        BrokenRow{"MoreY", "max_point=2\r\npoint.0=2,0,254,37,50,75\r\nrow.0=6.1\r\n", "point.0", 0},
        BrokenRow{"MissingRow", "max_point=3\r\npoint.0=1,0,254,37\r\nrow.0=6.1\r\n", "point.1", 1},
        BrokenRow{"MissingArm", "max_point=2\r\npoint.0=1,0,254,37\r\nrow.0=6.1\r\npoint.1=1,0,276,37\r\n", "row.1", 1},
        BrokenRow{"BadY", "max_point=1\r\npoint.0=2,0,254,37,5O\r\nrow.0=6.1\r\n", "point.0", 0},
        BrokenRow{"NegativeSeats", "max_point=1\r\npoint.0=-1,0,254\r\nrow.0=6.1\r\n", "point.0", 0},
        BrokenRow{"BadArm", "max_point=1\r\npoint.0=1,0,254,37\r\nrow.0=6,1\r\n", "row.0", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DefinitionTest, TrailingCommaAndBlanksInRowsAreAccepted) {
    // Blanks around '=' and around values, and a trailing comma after the last y, are all
    // accepted. Business flag 1 marks row 0.
    WriteDefinition("max_point = 2\r\npoint.0 = 2, 1, 200, 36, 51 ,\r\nrow.0 = 4.5\r\npoint.1=1,0,254,37\r\nrow.1=6.1\r\n");
    Load(QStringLiteral("\\cfg\\test.cfg"));
    ASSERT_EQ(compartment.rowCount, 2);
    EXPECT_EQ(compartment.rows[0].seats[1].y, 51);
    EXPECT_TRUE(compartment.rows[0].business);
    EXPECT_EQ(compartment.cargo.count, 2);
    EXPECT_EQ(compartment.equipment.count, 0);  // no section: none
}

// Only two holds are defined, and the sink reports that count.
TEST_F(DefinitionTest, FewerThanFourHoldsLoad) {
    WriteDefinition("max_point=0\r\n");
    Load(QStringLiteral("\\cfg\\test.cfg"));
    EXPECT_EQ(sink.holds, 2);
    compartment.cargo.SetWeight(3, 100);  // the fourth input has no hold
    EXPECT_EQ(SumWeights(compartment, 0).payloadKg, 0);
}

struct BrokenItem {
    const char* name;
    const char* items;
    const char* mentions;
    int itemsLoaded;
};

class BrokenEquipmentTest : public DefinitionTest, public ::testing::WithParamInterface<BrokenItem> {};

TEST_P(BrokenEquipmentTest, StopsAtTheBrokenItem) {
    // Each case appends an [eqipment] section to a definition with no rows.
    WriteDefinition("max_point=0\r\n", std::string("[eqipment]\r\n") + GetParam().items);
    const std::string error = ErrorOf([&] { Load(QStringLiteral("\\cfg\\test.cfg")); });
    EXPECT_TRUE(Contains(error, GetParam().mentions)) << error;
    EXPECT_EQ(compartment.equipment.count, GetParam().itemsLoaded);
    EXPECT_EQ(compartment.cargo.count, 2);  // loaded before the equipment
}

// A nonzero first field of equip.N names the point.N line that holds the item's pictures. The
// cases are: lines that stop before the final comma (one of them a picture item), an empty name, a
// ';' in the arm, a missing equip.1, a missing point.2, and a picture path that climbs out of its
// folder with "..".
INSTANTIATE_TEST_SUITE_P(
    Items, BrokenEquipmentTest,
    ::testing::Values(
        BrokenItem{"NoFinalComma", "max_equip=2\r\nequip.0=0,#201,1.0,240,1,0,0,\r\nequip.1=0,#202,3.0,75,1,1,0\r\n",
                   "reserved", 1},
        BrokenItem{"PictureItemNeedsNoEnabled", "max_equip=1\r\nequip.0=1,#205,3.0,45,1,0\r\npoint.1=Raft,1,1\r\n",
                   "reserved", 0},
        BrokenItem{"EmptyName", "max_equip=1\r\nequip.0=0,,1.0,240,1,0,0,\r\n", "name", 0},
        BrokenItem{"BadArm", "max_equip=1\r\nequip.0=0,Crew,1;0,240,1,0,0,\r\n", "arm", 0},
        BrokenItem{"MissingItem", "max_equip=2\r\nequip.0=0,Crew,1.0,240,1,0,0,\r\n", "equip.1", 1},
        BrokenItem{"MissingPicture", "max_equip=1\r\nequip.0=2,Raft,3.0,45,1,0,\r\n", "point.2", 0},
        BrokenItem{"PictureOutsideImg", "max_equip=1\r\nequip.0=1,Raft,3.0,45,1,0,\r\npoint.1=..\\..\\secret,1,1\r\n",
                   "point.1", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DefinitionTest, PlanPictureMustStayInTheProgramFolder) {
    // A plan path that climbs out with ".." fails and names path_img_file. The sink is never given
    // the picture.
    WriteBytes(sample.file(QStringLiteral("cfg/test.cfg")), "[main]\r\ntitle=T\r\npath_img_file=\\..\\..\\etc\\x.bmp\r\n");
    EXPECT_TRUE(Contains(ErrorOf([&] { Load(QStringLiteral("\\cfg\\test.cfg")); }), "path_img_file"));
    EXPECT_TRUE(sink.plan.isEmpty());
}

TEST_F(DefinitionTest, MissingFuelTanksStopTheLoadAfterTheCargo) {
    WriteDefinition("max_point=1\r\npoint.0=1,0,254,37\r\nrow.0=6.1\r\n");
    // Replaces the sample's aircraft.cfg with one that has no [fuel] section. Rows and cargo load
    // before the fuel read fails, and FuelLoaded is never called.
    WriteBytes(sample.aircraftCfg(), Crlf({"[WEIGHT_AND_BALANCE]", "empty_weight_CG_position = 0.5, 0, 0"}));
    EXPECT_TRUE(Contains(ErrorOf([&] { Load(QStringLiteral("\\cfg\\test.cfg")); }), "RightMain"));
    EXPECT_EQ(compartment.rowCount, 1);
    EXPECT_EQ(compartment.cargo.count, 2);
    EXPECT_EQ(sink.tankKg, -1);
}

TEST_F(DefinitionTest, ListsDefinitionsByFileNameWithTranslatedTitles) {
    // An upper-case .CFG extension is still listed, but a .txt file is not. The list is ordered by
    // file name, so A_upper.CFG comes first.
    WriteBytes(sample.file(QStringLiteral("cfg/A_upper.CFG")), "[main]\r\ntitle=#999\r\n");
    WriteBytes(sample.file(QStringLiteral("cfg/notes.txt")), "[main]\r\ntitle=Not a definition\r\n");
    const std::vector<DefinitionEntry> list = ListDefinitions(sample.folder(), english);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, QString());  // "#999" is not in the language file
    EXPECT_EQ(list[0].relativePath, QStringLiteral("\\cfg\\A_upper.CFG"));
    EXPECT_EQ(list[1].title, QStringLiteral("Vk42 passenger (50 seats)"));
    EXPECT_EQ(list[2].title, QStringLiteral("Vk42 combi (28 seats)"));
    EXPECT_EQ(list[2].relativePath, QStringLiteral("\\cfg\\Vk42_combi.cfg"));

    // One definition with an empty title makes the whole listing fail, and the error names that
    // file.
    WriteBytes(sample.file(QStringLiteral("cfg/empty.cfg")), "[main]\r\ntitle=\r\n");
    EXPECT_TRUE(Contains(ErrorOf([&] { ListDefinitions(sample.folder(), english); }), "empty.cfg"));
}

TEST_F(DefinitionTest, NoLanguageFileTranslatesEveryReferenceToEmpty) {
    // A folder path, not a file, so no texts load.
    const LanguageFile none(sample.file(QStringLiteral("lng/")));
    for (const DefinitionEntry& e : ListDefinitions(sample.folder(), none)) EXPECT_TRUE(e.title.isEmpty());
    EXPECT_EQ(TranslateText(QStringLiteral("Plain"), none), QStringLiteral("Plain"));
}

// ------------------------------------------------------------------ languages

TEST(LanguageFile, BothEncodingsGiveTheSameTexts) {
    SampleFolder sample;
    const LanguageFile russian(sample.file(QStringLiteral("lng/Русский.lng")));
    EXPECT_EQ(russian.Encoding(), TextEncoding::Cp1251);
    EXPECT_EQ(russian.Title(), QStringLiteral("Русский"));
    EXPECT_EQ(russian.Text(QStringLiteral("150")), QStringLiteral("Ряд"));
    EXPECT_EQ(TranslateText(QStringLiteral("#201"), russian), QStringLiteral("Экипаж (3 чел.)"));

    // The same file saved as UTF-8, with and without a byte order mark.
    const std::string cp1251 = ReadBytes(russian.Path());
    // Decodes the CP1251 file into UTF-8 bytes. The loop writes them plain and with the UTF-8 byte
    // order mark; both must be detected as UTF-8 and give the same texts for keys 100 to 150.
    const std::string utf8 = DecodeText(cp1251, TextEncoding::Cp1251).toStdString();
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        const QString path = sample.file(QStringLiteral("lng/utf8.lng"));
        WriteBytes(path, bytes);
        const LanguageFile converted(path);
        EXPECT_EQ(converted.Encoding(), TextEncoding::Utf8);
        EXPECT_EQ(converted.Title(), QStringLiteral("Русский"));
        for (int key = 100; key <= 150; ++key)
            EXPECT_EQ(converted.Text(QString::number(key)), russian.Text(QString::number(key))) << key;
    }
}

TEST(LanguageFile, SampleFilesCoverEveryCaptionTag) {
    SampleFolder sample;
    for (const QString& name : {QStringLiteral("English.lng"), QStringLiteral("Русский.lng")}) {
        const LanguageFile file(sample.file(QStringLiteral("lng/") + name));
        EXPECT_EQ(file.Title() + QStringLiteral(".lng"), name);  // named after its title
        // Keys 100 to 146, and 150, must be present and non-empty in both sample files.
        for (int key = 100; key <= 146; ++key) EXPECT_FALSE(file.Text(QString::number(key)).isEmpty()) << key;
        EXPECT_FALSE(file.Text(QStringLiteral("150")).isEmpty());
    }
}

TEST(LanguageFile, MissingFileOrKeyGivesEmptyTexts) {
    // Neither a missing file nor a default-constructed LanguageFile raises an error; every lookup
    // yields an empty text.
    const LanguageFile missing(QStringLiteral("/nonexistent/x.lng"));
    EXPECT_TRUE(missing.Text(QStringLiteral("100")).isEmpty());
    EXPECT_TRUE(TranslateText(QStringLiteral("#100"), missing).isEmpty());
    EXPECT_TRUE(TranslateText(QStringLiteral("#100"), LanguageFile()).isEmpty());
}

}  // namespace
}  // namespace trimsheet
