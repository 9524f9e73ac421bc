// The trim sheet beside the main window: the command line computes and writes
// what the window does, the envelope chart follows the window, and the load
// sheet prints.
#include "program_runner.h"
#include "qt_support.h"
#include "test_files.h"
#include "trimsheet/app/frm_main.h"
#include "trimsheet/app/frm_trim_sheet.h"
#include "trimsheet/model/batch_plan.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace trimsheet {
namespace {

using testing::ProgramRun;
using testing::ReadBytes;
using testing::RunProgram;
using testing::SampleFolder;

// One load applied both in the window and on the command line. file names the definition for
// --definition, with or without the .cfg suffix. exitCode is the command line's expected status: 0
// within limits, 1 outside.
struct LoadCase {
    const char* name;
    int definition;  // position in the list: 0 the 50-seat layout, 1 the 28-seat combi
    const char* file;
    int passengers;
    bool inOrder;
    std::array<int, 4> cargo;
    int fuelKg;
    std::vector<std::pair<const char*, bool>> equipment;  // window names
    int exitCode;
};

// The window's own controls, driven as a user would.
class Planner {
public:
    // config.cfg must exist before the window is built; without it the constructor starts with the
    // first-run file dialog.
    explicit Planner(const SampleFolder& sample) {
        sample.WriteConfig();
        w = std::make_unique<TfrmMain>(sample.folder());
        w->show();
    }
    void Apply(const LoadCase& c) {
        w->cmbCompartment->setCurrentIndex(c.definition);
        // setCurrentIndex alone does not emit activated, the signal the window reloads on, so the
        // test emits it as a user's choice would.
        emit w->cmbCompartment->activated(c.definition);
        w->edtPassengersNumberToSeat->setText(QString::number(c.passengers));
        (c.inOrder ? w->bAutomaticSeat : w->bRandomSeat)->click();
        TSpinEditGauge* holds[4] = {w->segCargo0, w->segCargo1, w->segCargo2, w->segCargo3};
        for (int i = 0; i < 4; ++i) holds[i]->SetText(QString::number(c.cargo[static_cast<size_t>(i)]));
        // Splits the total over the four tanks with DistributeFuel and the definition's fuel
        // model; the command line receives only the total as --fuel.
        const std::array<int32_t, 4> tanks = DistributeFuel(w->compartmentModel().fuel, c.fuelKg);
        TSpinEditGauge* fuel[4] = {w->segFuel0, w->segFuel1, w->segFuel2, w->segFuel3};
        for (int i = 0; i < 4; ++i) fuel[i]->SetText(QString::number(tanks[static_cast<size_t>(i)]));
        for (const auto& [name, on] : c.equipment) Equip(QString::fromUtf8(name), on);
    }
    // A list entry is ticked, a picture on the plan is clicked.
    void Equip(const QString& name, bool on) {
        const auto& items = w->compartmentModel().equipment.items;
        for (size_t i = 0; i < items.size(); ++i) {
            // Only items whose state differs are touched, because clicking a picture toggles it
            // and would flip an item already in the wanted state.
            if (items[i].name != name || items[i].on == on) continue;
            if (items[i].image) {
                QTest::mouseClick(items[i].image, Qt::LeftButton);
            } else {
                // Items without a picture are matched in the list by the model index kept in each
                // entry's UserRole data, not by their row.
                for (int k = 0; k < w->chlstbxEquipment->count(); ++k) {
                    QListWidgetItem* entry = w->chlstbxEquipment->item(k);
                    if (entry->data(Qt::UserRole).toInt() == static_cast<int>(i))
                        entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                }
            }
        }
    }
    std::unique_ptr<TfrmMain> w;
};

// Builds the program's arguments for the same load. The four cargo numbers go out as the named
// holds I, IA, II and III in that order, matching segCargo0 to segCargo3.
QStringList CommandLine(const SampleFolder& sample, const LoadCase& c) {
    QStringList args{QStringLiteral("--folder"), sample.folder(), QStringLiteral("--definition"),
                     QString::fromUtf8(c.file), QStringLiteral("--passengers"), QString::number(c.passengers),
                     QStringLiteral("--seating"), c.inOrder ? QStringLiteral("order") : QStringLiteral("random"),
                     QStringLiteral("--cargo"),
                     QStringLiteral("I=%1,IA=%2,II=%3,III=%4").arg(c.cargo[0]).arg(c.cargo[1]).arg(c.cargo[2]).arg(c.cargo[3]),
                     QStringLiteral("--fuel"), QString::number(c.fuelKg)};
    // Each equipment change is passed as its own --equipment argument, name=on or name=off.
    for (const auto& [name, on] : c.equipment)
        args << QStringLiteral("--equipment") << QString::fromUtf8(name) + (on ? QStringLiteral("=on") : QStringLiteral("=off"));
    return args;
}

class SameNumbersTest : public ::testing::TestWithParam<LoadCase> {};

// The same load planned in the window and on the command line gives the same
// numbers, the same verdict and the same bytes in aircraft.cfg and load.ini.
TEST_P(SameNumbersTest, WindowAndCommandLineAgree) {
    const LoadCase& c = GetParam();
    // Two separate folders, so the window's writes and the program's writes can be compared byte
    // for byte without either seeing the other's files.
    SampleFolder windowSample, lineSample;
    Planner planner(windowSample);
    planner.Apply(c);
    TfrmMain& w = *planner.w;
    // The window writes aircraft.cfg and load.ini into windowSample before the program runs.
    w.btnWriteAircraftCfg->click();

    // lineSample gets the same config.cfg the window started with.
    lineSample.WriteConfig();
    const ProgramRun run = RunProgram(lineSample, CommandLine(lineSample, c) << QStringLiteral("--json") << QStringLiteral("--write"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // The window's verdict: no warning text together with a load sheet within limits must match an
    // expected exit code of 0.
    EXPECT_EQ(w.lblWarningMessage->text().isEmpty() && w.CurrentLoadSheet().WithinLimits(), c.exitCode == 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    ASSERT_FALSE(json.isEmpty()) << run.out.toStdString() << run.err.toStdString();
    const QJsonObject masses = json[QStringLiteral("masses")].toObject();
    const QJsonObject cg = json[QStringLiteral("cg")].toObject();
    EXPECT_EQ(json[QStringLiteral("definition")].toString(), w.cmbCompartment->currentText());
    EXPECT_EQ(QString::number(masses[QStringLiteral("payloadKg")].toInt()), w.edtCommerceWeight->text());
    EXPECT_EQ(QString::number(masses[QStringLiteral("equipmentKg")].toInt()), w.edtEquipmentWeight->text());
    EXPECT_EQ(QString::number(masses[QStringLiteral("fuelKg")].toInt()), w.edtFuelWeight->text());
    EXPECT_EQ(QString::number(masses[QStringLiteral("takeoffKg")].toInt()), w.edtTakeoffWeight->text());
    // CG percentages are compared as the window shows them, with two decimals, so the JSON doubles
    // are formatted the same way first.
    EXPECT_EQ(QString::number(cg[QStringLiteral("withoutFuelPercent")].toDouble(), 'f', 2), w.edtMacWithoutFuel->text());
    EXPECT_EQ(QString::number(cg[QStringLiteral("withFuelPercent")].toDouble(), 'f', 2), w.edtMacWithFuel->text());
    EXPECT_EQ(json[QStringLiteral("cgOutOfLimit")].toBool() || json[QStringLiteral("takeoffOverLimit")].toBool(),
              !w.lblWarningMessage->text().isEmpty());
    EXPECT_EQ(json[QStringLiteral("withinLimits")].toBool(), c.exitCode == 0);

    const std::string windowCfg = ReadBytes(windowSample.aircraftCfg());
    // Guards the comparison below: if neither side wrote, both copies would still equal the sample
    // and the test would pass for nothing.
    EXPECT_NE(windowCfg, ReadBytes(QStringLiteral(TRIMSHEET_AIRCRAFT_CFG))) << "the window wrote nothing";
    EXPECT_EQ(ReadBytes(lineSample.aircraftCfg()), windowCfg);
    EXPECT_EQ(ReadBytes(lineSample.file(QStringLiteral("load.ini"))), ReadBytes(windowSample.file(QStringLiteral("load.ini"))));
}

// Cases with exit code 1 break a limit and those with 0 stay within. Definition 1 with Vk42_combi
// exercises the 28-seat combi, and each case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Loads, SameNumbersTest,
    ::testing::Values(
        LoadCase{"HalfFullForwardCargo", 0, "Vk42_50", 30, true, {600, 400, 0, 0}, 3000, {}, 1},
        LoadCase{"FullCabinAllHoldsOverweight", 0, "Vk42_50.cfg", 50, true, {600, 400, 700, 300}, 2200, {}, 1},
        LoadCase{"RandomSeatsTrolleyOn", 0, "Vk42_50", 37, false, {0, 200, 500, 300}, 2600, {{"Galley trolley", true}}, 0},
        LoadCase{"EmptyCabinNoFuel", 0, "Vk42_50", 0, true, {0, 0, 0, 0}, 0, {{"Catering", false}}, 0},
        LoadCase{"CombiFullOverweight", 1, "Vk42_combi", 28, true, {600, 1500, 700, 300}, 5148, {}, 1},
        LoadCase{"CombiRandomFreight", 1, "Vk42_combi", 20, false, {300, 1200, 600, 250}, 2400,
                 {{"Flight attendant", false}}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Fixture that loads a case into the window and opens the trim sheet through the menu; sheet stays
// null until Open runs.
class TrimSheetTest : public ::testing::Test {
protected:
    SampleFolder sample;
    std::unique_ptr<Planner> planner;
    TfrmTrimSheet* sheet = nullptr;

    void Open(const LoadCase& c) {
        planner = std::make_unique<Planner>(sample);
        planner->Apply(c);
        planner->w->mitTrimSheet->trigger();
        sheet = planner->w->TrimSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->isVisible());
    }
    // Grabs the chart as it is painted now, so colours are read again after every change.
    QImage Chart() const { return sheet->chtEnvelope->grab().toImage(); }
    // Pictures for a person to look at: TRIMSHEET_SCREENSHOT_DIR names a folder.
    void SaveScreenshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("TRIMSHEET_SCREENSHOT_DIR");
        // Without the environment variable nothing is saved and the test runs as usual.
        if (dir.isEmpty()) return;
        EXPECT_TRUE(sheet->grab().save(dir + QLatin1Char('/') + name, "PNG"));
        EXPECT_TRUE(planner->w->grab().save(dir + QStringLiteral("/main_") + name, "PNG"));
    }
    // Pixel where the chart puts the take-off point, from the sheet the chart holds now and the
    // chart's own mass-and-CG mapping.
    QPointF TakeoffPixel() const {
        const LoadSheet& s = sheet->chtEnvelope->Sheet();
        return sheet->chtEnvelope->Mapping().ToPixel(s.takeoff.kg, s.takeoff.cgPercent);
    }
};

// toPoint rounds the position to the nearest whole pixel before the colour is read.
QColor Pixel(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

TEST_F(TrimSheetTest, ChartDrawsTheTakeoffPointAndFollowsTheWindow) {
    // The combi case with freight and the attendant off, whose take-off point lies inside the
    // envelope.
    Open({"", 1, "", 20, false, {300, 1200, 600, 250}, 2400, {{"Flight attendant", false}}, 0});
    TfrmMain& w = *planner->w;
    ASSERT_TRUE(sheet->chtEnvelope->Sheet().takeoff.inside);
    SaveScreenshot(QStringLiteral("trim_sheet_inside.png"));
    EXPECT_EQ(sheet->chtEnvelope->Sheet().takeoff.kg, w.edtTakeoffWeight->text().toInt());
    QImage image = Chart();
    const QPointF inside = TakeoffPixel();
    ASSERT_TRUE(sheet->chtEnvelope->Mapping().Plot().contains(inside));
    EXPECT_EQ(Pixel(image, inside), kInsideColour);
    // Heavier is higher, further aft is further right.
    const ChartMapping& m = sheet->chtEnvelope->Mapping();
    // Both checks use masses near the sample's. 1000 kg more gives a smaller y, which is higher on
    // screen, and 5 % more MAC gives a larger x.
    EXPECT_LT(m.ToPixel(20000, 20).y(), m.ToPixel(19000, 20).y());
    EXPECT_GT(m.ToPixel(20000, 25).x(), m.ToPixel(20000, 20).x());

    // Fuel to the brim: over the maximum take-off mass, the point moves up and
    // turns red at once; its old place shows no marker any more.
    w.segFuel1->SetText(QStringLiteral("1302"));
    // Two main tanks of 1302 kg each, the capacity shown for tank 1, push take-off mass over the
    // limit. No repaint is asked for, so the chart must follow the window on its own.
    w.segFuel2->SetText(QStringLiteral("1302"));
    EXPECT_EQ(sheet->chtEnvelope->Sheet().takeoff.kg, w.edtTakeoffWeight->text().toInt());
    EXPECT_FALSE(sheet->chtEnvelope->Sheet().takeoff.inside);
    image = Chart();
    const QPointF outside = TakeoffPixel();
    // At least five pixels higher, so the two markers cannot share a pixel and the old spot can be
    // checked for being cleared.
    EXPECT_LT(outside.y(), inside.y() - 5);
    EXPECT_EQ(Pixel(image, outside), kOutsideColour);
    // The old spot shows neither marker colour, so the inside marker was removed, not left beside
    // the new one.
    EXPECT_NE(Pixel(image, inside), kInsideColour);
    EXPECT_NE(Pixel(image, inside), kOutsideColour);
    EXPECT_TRUE(sheet->lblMasses->text().contains(w.edtTakeoffWeight->text()));
    SaveScreenshot(QStringLiteral("trim_sheet_outside.png"));
}

TEST_F(TrimSheetTest, ForwardCgPointsAreRed) {
    // No passengers and no fuel, with only the two front holds full: the CG falls forward of the
    // limit, and the case expects exit code 1.
    Open({"", 0, "", 0, true, {600, 400, 0, 0}, 0, {}, 1});
    const LoadSheet& s = sheet->chtEnvelope->Sheet();
    ASSERT_LT(s.takeoff.cgPercent, s.aircraft.forwardLimitPercentMac);
    const QImage image = Chart();
    EXPECT_EQ(Pixel(image, TakeoffPixel()), kOutsideColour);
    // The empty aircraft itself lies inside.
    EXPECT_EQ(Pixel(image, sheet->chtEnvelope->Mapping().ToPixel(s.empty.kg, s.empty.cgPercent)), kInsideColour);
}

// Finds a poppler tool on PATH. A missing tool marks the test failed with a hint and still returns
// the empty path, so the QProcess start that follows fails too.
QString Tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " (poppler-utils) is missing: run tools/setup.sh";
    return path;
}

QString PdfText(const QString& pdf) {
    QProcess p;
    // -layout keeps each table row on one line, which the regular expressions below rely on; "-"
    // sends the text to standard output.
    p.start(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TrimSheetTest, LoadSheetPdfHoldsTheStationTableAndRenders) {
    Open({"", 0, "", 30, true, {600, 400, 0, 0}, 3000, {}, 1});
    const QString pdf = sample.root() + QStringLiteral("/sheet.pdf");
    // The save reports success with an empty string; any other text is its error message.
    ASSERT_EQ(planner->w->SaveLoadSheetPdf(pdf), QString());
    // rfind from position 0 only tests whether the file starts with the PDF header.
    EXPECT_TRUE(ReadBytes(pdf).rfind("%PDF-", 0) == 0);

    // Compatibility forms: the text extractor reports ligatures ("fl") as one character.
    const QString text = PdfText(pdf).normalized(QString::NormalizationForm_KC);
    for (const char* expected : {"Load sheet", "Vk42 Aeroflot", "Vk42 passenger (50 seats)", "Station", "Row 1",
                                 "Row 13", "Cargo I", "Cargo III", "Crew (3)", "Right main", "Left aux", "Signature",
                                 "OUTSIDE LIMITS", "Mass, kg"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Row 1, the last row, carries four passengers (324 kg) at 12.852 m; the
    // right main tank half the fuel.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Row 1\\s+324\\s+12\\.852\\s+-10\\.585"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Right main\\s+1272\\s+9\\.382\\s+0\\.800"))));
    EXPECT_TRUE(text.contains(planner->w->edtTakeoffWeight->text()));

    // The first page renders.
    QProcess render;
    // Renders only page 1, at 50 dpi, into page.png; -singlefile stops pdftoppm from adding a page
    // number to the name.
    render.start(Tool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-singlefile"), pdf, sample.root() + QStringLiteral("/page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(sample.root() + QStringLiteral("/page.png"));
    ASSERT_FALSE(page.isNull());
    // Compared as a ratio of height to width, so the low render resolution does not matter.
    EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210.0, 0.01);  // A4
    int red = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts as red only when its red channel is high and both others are low, so
            // dark text never counts as red.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
            if (c.lightness() < 80) ++dark;
        }
    EXPECT_GT(dark, 500);  // text and chart
    EXPECT_GT(red, 5);     // the points outside the limits and the verdict
}

TEST_F(TrimSheetTest, CaptionsFromTheLanguageFile) {
    // The language file is named by its UTF-8 bytes, which WriteConfig puts into config.cfg
    // unchanged.
    sample.WriteConfig("\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.lng");
    TfrmMain w(sample.folder());
    w.show();
    EXPECT_EQ(w.mitTrimSheetMenu->title(), QStringLiteral("Центровочный лист"));
    EXPECT_EQ(w.mitTrimSheet->text(), QStringLiteral("Центровочный график"));
    w.mitTrimSheet->trigger();
    ASSERT_TRUE(w.TrimSheet());
    EXPECT_TRUE(w.TrimSheet()->windowTitle().startsWith(QStringLiteral("Центровочный лист")));
    EXPECT_TRUE(w.TrimSheet()->lblMasses->text().contains(QStringLiteral("Вес пустого")));
    // The main window keeps its layout: client area and menu order.
    EXPECT_EQ(w.centralWidget()->size(), QSize(700, 463));
    const QList<QAction*> menus = w.mnuMain->actions();
    // Four top-level entries, with the trim sheet menu between Options and About.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[1], w.mitOptions->menuAction());
    EXPECT_EQ(menus[2], w.mitTrimSheetMenu->menuAction());
    EXPECT_EQ(menus[3], w.mitAbout);
}

}  // namespace
}  // namespace trimsheet
