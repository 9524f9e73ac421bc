// The program as a user starts it: a copy of the built executable in a
// temporary program folder, run as a separate process.
#include "program_runner.h"

#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace trimsheet {
namespace {

using testing::ProgramRun;
using testing::RunProgram;
using testing::ReadBytes;
using testing::SampleFolder;
using testing::WriteBytes;

struct NoDisplayCase {
    const char* name;
    QStringList arguments;
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

// Without a screen nobody can close a message box: a start-up error is printed
// and the program ends with a failure instead of waiting for ever.
TEST_P(NoDisplayTest, StartupErrorIsPrintedAndEndsTheProgram) {
    SampleFolder sample;
    sample.WriteConfig();
    ASSERT_TRUE(QFile::remove(sample.file(QStringLiteral("img/EcoSeatEmpty.bmp"))));
    QStringList args = GetParam().arguments;
    args.replaceInStrings(QStringLiteral("@"), sample.root());
    const ProgramRun run = RunProgram(sample, args, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(run.finished) << "the program waited for an answer";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("EcoSeatEmpty.bmp"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(sample.root() + QStringLiteral("/shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Runs, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"Screenshot", {"--screenshot", "@/shot.png"}},
                                           NoDisplayCase{"Offscreen", {}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NoDisplayTest, ScreenshotOfTheSampleFolderIsWritten) {
    SampleFolder sample;
    sample.WriteConfig();
    const QString shot = sample.root() + QStringLiteral("/shot.png");
    const ProgramRun run = RunProgram(sample, {QStringLiteral("--screenshot"), shot}, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(shot));
}

// Environments without a usable display: none named, and one named that does
// not answer (the variable alone proves nothing).
const std::map<std::string, std::string> kNoDisplays[] = {
    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
    {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
    {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}}};

// The window needs a display: without one the program says so and ends with
// status 1 instead of aborting. A screenshot and the command line need none.
TEST(NoDisplayTest, TheWindowSaysSoTheOtherModesWork) {
    SampleFolder sample;
    sample.WriteConfig();
    for (const auto& environment : kNoDisplays) {
        const std::string display = environment.at("DISPLAY");
        ProgramRun run = RunProgram(sample, {}, environment);
        ASSERT_TRUE(run.finished) << display;
        EXPECT_EQ(run.exitCode, 1) << display << ": " << run.err.toStdString();  // -1: it crashed
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("trimsheet: no display"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--help"))) << run.err.toStdString();

        const QString shot = sample.root() + QStringLiteral("/shot.png");
        QFile::remove(shot);
        run = RunProgram(sample, {QStringLiteral("--screenshot"), shot}, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << display << ": " << run.err.toStdString();
        EXPECT_TRUE(QFile::exists(shot)) << display;

        run = RunProgram(sample, {QStringLiteral("--definition"), QStringLiteral("Vk42_50"), QStringLiteral("--passengers"),
                                  QStringLiteral("3")},
                         environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << display << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

struct BadInput {
    const char* name;
    QStringList arguments;  // after --folder and before --write --pdf
    const char* message;    // the message names the argument or the file
    enum Setup { None, ReadOnlyAircraft, BrokenAircraft, UnwritablePdf } setup = None;
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Bad input ends the command line with status 2 and a message, and leaves
// aircraft.cfg, load.ini and the PDF unwritten.
TEST_P(BadInputTest, MessageExitTwoNothingWritten) {
    SampleFolder sample;
    sample.WriteConfig();
    if (GetParam().setup == BadInput::BrokenAircraft)
        WriteBytes(sample.aircraftCfg(), "[WEIGHT_AND_BALANCE]\r\nempty_weight = 29,322\r\n");
    if (GetParam().setup == BadInput::ReadOnlyAircraft) {
        ASSERT_TRUE(QFile::setPermissions(sample.aircraftCfg(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                                    QFileDevice::ReadOther));
    }
    const std::string before = ReadBytes(sample.aircraftCfg());
    // /proc takes no new file, not even from root.
    const QString pdf = GetParam().setup == BadInput::UnwritablePdf ? QStringLiteral("/proc/sheet.pdf")
                                                                    : sample.root() + QStringLiteral("/sheet.pdf");
    QStringList args{QStringLiteral("--folder"), sample.folder()};
    args << GetParam().arguments << QStringLiteral("--write") << QStringLiteral("--pdf") << pdf;
    const ProgramRun run = RunProgram(sample, args);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(ReadBytes(sample.aircraftCfg()), before);
    EXPECT_FALSE(QFile::exists(sample.file(QStringLiteral("load.ini"))));
    EXPECT_FALSE(QFile::exists(pdf));
}

QStringList Load(std::initializer_list<const char*> extra) {
    QStringList out{QStringLiteral("--definition"), QStringLiteral("Vk42_50"), QStringLiteral("--passengers"),
                    QStringLiteral("20")};
    for (const char* e : extra) out << QString::fromUtf8(e);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        BadInput{"UnknownDefinition", {"--definition", "Vk99", "--passengers", "3"}, "--definition: no load definition \"Vk99\""},
        BadInput{"NonNumericPassengers", {"--definition", "Vk42_50", "--passengers", "many"}, "--passengers"},
        BadInput{"TooManyPassengers", {"--definition", "Vk42_combi", "--passengers", "29"}, "--passengers: 29"},
        BadInput{"NegativeCargo", Load({"--cargo", "II=-5"}), "--cargo II"},
        BadInput{"CargoOverCapacity", Load({"--cargo", "I=601"}), "--cargo I: 601 kg"},
        BadInput{"NonNumericFuel", Load({"--fuel", "lots"}), "--fuel"},
        BadInput{"TooMuchFuel", Load({"--fuel", "6000"}), "--fuel: 6000 kg"},
        BadInput{"UnknownEquipment", Load({"--equipment", "Piano=on"}), "--equipment: \"Vk42 passenger (50 seats)\" has no item \"Piano\""},
        BadInput{"FixedEquipment", Load({"--equipment", "Crew (3)=off"}), "fixed"},
        BadInput{"MissingAircraft", Load({"--aircraft", "/nonexistent/aircraft.cfg"}), "--aircraft"},
        BadInput{"BrokenAircraft", Load({}), "empty_weight", BadInput::BrokenAircraft},
        BadInput{"ReadOnlyAircraft", Load({}), "read-only", BadInput::ReadOnlyAircraft},
        BadInput{"UnwritablePdf", Load({}), "--pdf: \"/proc/sheet.pdf\"", BadInput::UnwritablePdf}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CommandLine, HelpAndPlainOutput) {
    SampleFolder sample;
    sample.WriteConfig();
    ProgramRun run = RunProgram(sample, {QStringLiteral("--help")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("--definition NAME")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Exit status")));

    run = RunProgram(sample, {QStringLiteral("--definition"), QStringLiteral("Vk42 combi (28 seats)"),
                              QStringLiteral("--passengers"), QStringLiteral("10"), QStringLiteral("--seating"),
                              QStringLiteral("order"), QStringLiteral("--fuel"), QStringLiteral("50%")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("payload kg: 810\n")));  // ten passengers, no cargo
    EXPECT_TRUE(run.out.contains(QStringLiteral("fuel kg: 2574\n")));    // half of 5148
    EXPECT_TRUE(run.out.contains(QStringLiteral("result: within limits\n")));
    // Without --write nothing is written.
    EXPECT_EQ(ReadBytes(sample.aircraftCfg()), ReadBytes(QStringLiteral(TRIMSHEET_AIRCRAFT_CFG)));
}

// The planner examples of README.md, as a reader copies them: every command
// line of the README that plans a load ("trimsheet --definition ...", with its
// continuation lines).
std::vector<QStringList> ReadmeExamples() {
    QFile readme(QStringLiteral(TRIMSHEET_README));
    if (!readme.open(QIODevice::ReadOnly)) return {};
    std::vector<QStringList> out;
    QString command;
    for (const QString& raw : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (command.isEmpty() && !line.startsWith(QStringLiteral("./build/trimsheet/trimsheet --definition"))) continue;
        command += line;
        if (command.endsWith(QLatin1Char('\\'))) {
            command.chop(1);
            continue;
        }
        QStringList words = command.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        words.removeFirst();
        out.push_back(words);
        command.clear();
    }
    return out;
}

// Both examples plan a load the aircraft may fly with: the program says so
// with status 0, and writes what the example asks for.
TEST(CommandLine, ReadmeExamplesAreWithinLimits) {
    const std::vector<QStringList> examples = ReadmeExamples();
    ASSERT_EQ(examples.size(), 2u) << TRIMSHEET_README;
    for (const QStringList& args : examples) {
        SampleFolder sample;
        sample.WriteConfig();
        const ProgramRun run = RunProgram(sample, args);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const qsizetype pdf = args.indexOf(QStringLiteral("--pdf"));
        if (pdf >= 0) {
            EXPECT_TRUE(QFile::exists(sample.root() + QLatin1Char('/') + args[pdf + 1]));
        }
        if (args.contains(QStringLiteral("--write"))) {
            EXPECT_TRUE(QFile::exists(sample.file(QStringLiteral("load.ini"))));
        }
    }
}

}  // namespace
}  // namespace trimsheet
