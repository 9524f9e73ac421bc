// The window flows of the load planner on the offscreen platform.
#include "qt_support.h"
#include "test_files.h"
#include "trimsheet/app/frm_about.h"
#include "trimsheet/app/frm_main.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace trimsheet {
namespace {

// Types the absolute path into the dialog's file name field: unlike selectFile(),
// this does not depend on the dialog having finished reading the new folder, which
// a busy machine may not have done when the answer comes.
void ChooseFile(QFileDialog* files, const QString& path) {
    // If the dialog has no field of that name, selectFile alone chooses the file.
    files->selectFile(path);
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
}

using testing::AcceptNextMessage;
using testing::ModalAnswer;
using testing::ReadBytes;
using testing::SampleFolder;
using testing::WriteBytes;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Equipment the 50-seat sample carries when loaded: crew, attendant, catering,
// water, the two rafts and the ballast.
constexpr int kSampleEquipmentKg = 240 + 75 + 120 + 40 + 45 + 45 + 150;

// Fixture holding a sample folder and the main window. Start writes config.cfg, builds the window
// and requires a successful Startup before showing it.
class WindowTest : public ::testing::Test {
protected:
    SampleFolder sample;
    std::unique_ptr<TfrmMain> w;

    // lastCfg is stored as last_cfg, the list position the window opens on.
    void Start(const std::string& lng = "English.lng", int lastCfg = 0) {
        sample.WriteConfig(lng, lastCfg);
        w = std::make_unique<TfrmMain>(sample.folder());
        // Startup must succeed here because config.cfg points at the copied aircraft.cfg; tests of
        // failing starts build the window themselves.
        ASSERT_EQ(w->Startup(), TfrmMain::StartupResult::Ok);
        w->show();
    }
    TSeatImage* SeatAt(int row, int seat) const {
        // Seat pictures are found by object names _row_seat, both counted from 0, so row 0 is the
        // one shown as Row 1.
        return w->findChild<TSeatImage*>(QStringLiteral("_%1_%2").arg(row).arg(seat));
    }
    // Payload is read from the window's text field, so it checks what the user sees.
    int Payload() const { return w->edtCommerceWeight->text().toInt(); }
    int EquipmentKg() const { return w->edtEquipmentWeight->text().toInt(); }
    std::vector<bool> Seats() const {
        std::vector<bool> out;
        // Flattens occupancy row by row in the model's order, so index i is the i-th seat in
        // seating order.
        for (const Row& r : w->compartmentModel().rows)
            for (const Seat& s : r.seats) out.push_back(s.occupied);
        return out;
    }
    void Select(int index) {
        w->cmbCompartment->setCurrentIndex(index);
        emit w->cmbCompartment->activated(index);
    }
    // config.cfg as raw bytes, so line ends and encoding are checked too.
    std::string Config() const { return ReadBytes(sample.file(QStringLiteral("config.cfg"))); }
};

TEST_F(WindowTest, StartsOnTheSampleFolder) {
    Start();
    // Five spaces separate the program name from the aircraft.cfg path in the title.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trimsheet Vk42     ") + sample.aircraftCfg());
    EXPECT_EQ(w->centralWidget()->size(), QSize(700, 463));
    // Tagged captions come from the language file, untagged ones stay.
    EXPECT_EQ(w->grpbxFuel->title(), QStringLiteral("Fuel"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Passengers:"));
    EXPECT_EQ(w->edtEmptyWeight->EditLabel->text(), QStringLiteral("Empty weight"));
    EXPECT_EQ(w->btnWriteAircraftCfg->text(), QStringLiteral("Write to aircraft.cfg"));
    EXPECT_EQ(w->btnRandom5->text(), QStringLiteral("100%"));
    EXPECT_EQ(w->GroupBox1->title(), QString());
    // The capacity labels show the definition's holds and the tanks.
    EXPECT_EQ(w->lblCargoMax0->text(), QStringLiteral("600"));
    EXPECT_EQ(w->lblCargoMax1->text(), QStringLiteral("400"));
    EXPECT_EQ(w->lblFuelMax1->text(), QStringLiteral("1302"));
    EXPECT_EQ(w->segCargo2->MaxValue(), 700);
    // Aircraft data and the first definition.
    EXPECT_EQ(w->edtEmptyWeight->text(), QStringLiteral("13300"));
    EXPECT_EQ(w->edtLimitTakeoffWeight->text(), QStringLiteral("21000"));
    EXPECT_EQ(w->edtEmptyMac->text(), QStringLiteral("22.00"));
    EXPECT_EQ(w->edtForwardMACLimit->text(), QStringLiteral("15.00"));
    EXPECT_EQ(w->edtAftMACLimit->text(), QStringLiteral("33.00"));
    EXPECT_TRUE(w->cmbCompartment->isVisible());
    ASSERT_EQ(w->cmbCompartment->count(), 2);
    EXPECT_EQ(w->cmbCompartment->currentText(), QStringLiteral("Vk42 passenger (50 seats)"));
    // One picture per seat of the 50-seat definition, and one per picture item.
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 50);
    EXPECT_EQ(w->findChildren<TEquipmentImage*>().size(), 3);
    ASSERT_EQ(w->chlstbxEquipment->count(), 6);
    // The first entry, the crew, is disabled so it cannot be unticked.
    EXPECT_FALSE(w->chlstbxEquipment->item(0)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg);
    // Empty weight 13300 plus the 715 kg of equipment, with no passengers, cargo or fuel yet.
    EXPECT_EQ(w->edtTakeoffWeight->text(), QStringLiteral("14015"));
    EXPECT_TRUE(w->lblWarningMessage->text().isEmpty());
    // Seat pictures sit on the plan at the definition's pixel positions.
    // Rows in seating order: the rearmost is row 1, the front business row 13.
    EXPECT_EQ(SeatAt(0, 2)->pos(), w->imgCompartment->pos() + QPoint(474, 75));
    EXPECT_EQ(SeatAt(0, 2)->toolTip(), QStringLiteral("Row 1"));
    EXPECT_EQ(SeatAt(12, 2)->pos(), w->imgCompartment->pos() + QPoint(200, 84));
    EXPECT_EQ(SeatAt(12, 2)->toolTip(), QStringLiteral("Row 13"));
    EXPECT_EQ(SeatAt(2, 0)->size(), QSize(12, 12));
    EXPECT_EQ(w->findChild<TEquipmentImage*>(QStringLiteral("EQUIP_5"))->toolTip(), QStringLiteral("Life raft"));
    // Menus: captions exactly as listed, one item per language file.
    EXPECT_FALSE(w->mitFile->menuAction()->isVisible());
    EXPECT_FALSE(w->S1->isVisible());
    EXPECT_TRUE(w->S1->isChecked());
    ASSERT_EQ(w->mitLanguage->actions().size(), 2);
    EXPECT_EQ(w->mitLanguage->actions()[0]->text(), QStringLiteral("English"));
    EXPECT_EQ(w->mitLanguage->actions()[1]->text(), QStringLiteral("Русский"));
    EXPECT_EQ(w->dlgOpen->nameFilters(), QStringList{QStringLiteral("aircraft.cfg (aircraft.cfg)")});
}

TEST_F(WindowTest, RussianCaptionsFromACodePage1251File) {
    Start("\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.lng");  // "Русский.lng" as a file name
    EXPECT_EQ(w->grpbxFuel->title(), QStringLiteral("Топливо"));
    EXPECT_EQ(w->edtLimitTakeoffWeight->EditLabel->text(), QStringLiteral("Предел. взл."));
    EXPECT_EQ(SeatAt(4, 1)->toolTip(), QStringLiteral("Ряд 5"));
    EXPECT_EQ(w->cmbCompartment->itemText(0), QStringLiteral("Vk42 пассажирский (50 мест)"));
    EXPECT_EQ(w->chlstbxEquipment->item(0)->text(), QStringLiteral("Экипаж (3 чел.)"));
}

// Qt's own warnings (file engine, layout) go to standard error, where a user
// of the program sees them; the window must not cause any.
class QtWarnings {
public:
    // The handler is installed on construction, and messages of earlier tests are cleared, because
    // the list is a static shared by every instance.
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Handler); Messages().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& Messages() {
        static QStringList messages;
        return messages;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Debug and info output is ignored; warnings, critical and fatal messages are recorded.
        if (type != QtDebugMsg && type != QtInfoMsg) Messages().append(text);
    }
    QtMessageHandler previous_ = nullptr;
};

class CaptionFitTest : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// The captions of the cargo and fuel inputs are read whole: every caption's
// text fits its label, the label stays inside its group above its input's
// gauge, and neighbouring captions do not overlap.
TEST_P(CaptionFitTest, InputCaptionsShowTheirWholeText) {
    // Runs once with each language file, since their captions differ.
    Start(GetParam());
    // Each caption label paired with the input it names: four cargo holds and four tanks.
    const std::pair<QLabel*, TSpinEditGauge*> columns[8] = {
        {w->Label5, w->segCargo0}, {w->Label6, w->segCargo1}, {w->Label1, w->segFuel0}, {w->Label2, w->segFuel1},
        {w->Label3, w->segFuel2},  {w->Label4, w->segFuel3},  {w->Label7, w->segCargo2}, {w->Label8, w->segCargo3}};
    for (const auto& [label, input] : columns) {
        SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
        ASSERT_FALSE(label->text().isEmpty());
        const QFontMetrics m(label->font());
        // A wrapping label may use several lines of its own width, so its text is measured within
        // that width and 1000 pixels of height. Otherwise it needs one line's advance and height.
        const QRect need = label->wordWrap()
                               ? m.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text())
                               : QRect(0, 0, m.horizontalAdvance(label->text()), m.height());
        EXPECT_LE(need.width(), label->width());
        EXPECT_LE(need.height(), label->height());
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
        // The label ends no lower than the top row of the gauge beneath it.
        EXPECT_LE(label->geometry().bottom(), input->Gauge()->y());
        for (const auto& [other, unused] : columns) {
            // Only labels with the same parent are compared, since geometries are in parent
            // coordinates.
            if (other != label && other->parentWidget() == label->parentWidget()) {
                EXPECT_FALSE(other->geometry().intersects(label->geometry())) << other->objectName().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         ::testing::Values("English.lng", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.lng"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Readable test names instead of indices; the file names' bytes would
                             // not make valid test names.
                             return std::string(p.index == 0 ? "English" : "Russian");
                         });

TEST_F(WindowTest, WithoutALanguageFileTaggedCaptionsAreEmpty) {
    // Installed before Start, so warnings raised while the window loads are caught; the destructor
    // puts back the previous handler at the end of the test.
    QtWarnings warnings;
    // An empty name means no language file at all.
    Start("");
    EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->grpbxFuel->title().isEmpty());
    EXPECT_TRUE(w->Label9->text().isEmpty());
    // Untagged captions such as this one keep their own text even without a language file.
    EXPECT_EQ(w->btnRandom3->text(), QStringLiteral("50%"));
    // Both titles are "#" references and translate to the same empty text,
    // yet each entry opens its own file.
    ASSERT_EQ(w->cmbCompartment->count(), 2);
    EXPECT_EQ(w->cmbCompartment->currentIndex(), 0);
    EXPECT_EQ(w->lblCargoMax1->text(), QStringLiteral("400"));  // the definition load fills it again
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 50);
    Select(1);
    EXPECT_EQ(w->lblCargoMax1->text(), QStringLiteral("1500"));
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 28);
    Select(0);
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 50);
}

TEST_F(WindowTest, FirstRunCancelledEndsWithExitCodeZero) {
    // No WriteConfig here, so the constructor asks for aircraft.cfg with a file dialog; closing it
    // unanswered makes Startup report Cancelled.
    ModalAnswer answer([](QWidget* dialog) {
        EXPECT_TRUE(qobject_cast<QFileDialog*>(dialog));
        dialog->close();
    });
    TfrmMain window(sample.folder());
    // The dialog comes from the constructor, before Startup is called.
    EXPECT_TRUE(answer.fired());
    EXPECT_EQ(answer.title(), QStringLiteral("Aircraft.cfg (Vk42)"));
    // Startup then reports the cancel, and the program is to end with status 0.
    EXPECT_EQ(window.Startup(), TfrmMain::StartupResult::Cancelled);
    EXPECT_EQ(window.ExitCode(), 0);
    window.close();
    EXPECT_FALSE(QFile::exists(sample.file(QStringLiteral("config.cfg"))));
}

TEST_F(WindowTest, FirstRunPickingAFileCreatesConfig) {
    const QString chosen = sample.aircraftCfg();
    ModalAnswer answer([chosen](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files);
        ChooseFile(files, chosen);
        static_cast<QDialog*>(files)->accept();
    });
    TfrmMain window(sample.folder());
    ASSERT_EQ(window.Startup(), TfrmMain::StartupResult::Ok);
    EXPECT_EQ(window.AircraftCfgPath(), chosen);
    // The first config.cfg holds only the chosen path, with LF line ends, unlike the CRLF file
    // WriteConfig writes.
    EXPECT_EQ(Config(), "[main]\naircraft_cfg=" + QFile::encodeName(chosen).toStdString() + "\n");
}

TEST_F(WindowTest, StartupErrorInAircraftCfgEndsTheProgram) {
    // 29,322 with a comma is not a number the reader accepts, so the start fails and the message
    // names the key.
    WriteBytes(sample.aircraftCfg(), "[WEIGHT_AND_BALANCE]\r\nempty_weight = 29,322\r\n");
    sample.WriteConfig();
    // The hook is set before the constructor, because the error box appears while the window is
    // being built.
    auto message = AcceptNextMessage();
    TfrmMain window(sample.folder());
    EXPECT_TRUE(message->fired());
    EXPECT_TRUE(message->text().contains(QStringLiteral("empty_weight")));
    // Failed maps to exit code 1, unlike the 0 of a cancelled first run.
    EXPECT_EQ(window.Startup(), TfrmMain::StartupResult::Failed);
    EXPECT_EQ(window.ExitCode(), 1);
}

TEST_F(WindowTest, SeatClicksAndRowFills) {
    Start();
    QTest::mouseClick(SeatAt(2, 0), Qt::LeftButton);
    QTest::mouseClick(SeatAt(2, 1), Qt::LeftButton);
    // Each passenger weighs 81 kg: two seats in row index 2 give 162.
    EXPECT_EQ(Payload(), 162);
    EXPECT_EQ(w->compartmentModel().rows[2].weightKg, 162);
    const qint64 emptyPicture = SeatAt(2, 3)->pixmap().cacheKey();
    QTest::mouseClick(SeatAt(2, 3), Qt::RightButton);  // an empty seat: the row fills
    // The right click filled all four seats of the row: 4 × 81 = 324.
    EXPECT_EQ(w->compartmentModel().rows[2].weightKg, 324);
    EXPECT_NE(SeatAt(2, 3)->pixmap().cacheKey(), emptyPicture);
    // Filled seats share one cached picture, so equal cache keys show the new seat drawn as
    // occupied.
    EXPECT_EQ(SeatAt(2, 3)->pixmap().cacheKey(), SeatAt(2, 0)->pixmap().cacheKey());
    QTest::mouseClick(SeatAt(2, 1), Qt::RightButton);  // an occupied seat: the row empties
    EXPECT_EQ(Payload(), 0);
    EXPECT_EQ(SeatAt(2, 1)->pixmap().cacheKey(), emptyPicture);
    QTest::mouseClick(SeatAt(12, 0), Qt::LeftButton);
    QTest::mouseClick(SeatAt(12, 1), Qt::MiddleButton);  // changes nothing
    // Only the left click counted: one business passenger, 81 kg.
    EXPECT_EQ(Payload(), 81);
    EXPECT_FALSE(w->compartmentModel().rows[12].seats[1].occupied);
    EXPECT_NE(SeatAt(12, 0)->pixmap().cacheKey(), SeatAt(12, 1)->pixmap().cacheKey());  // business pictures
}

TEST_F(WindowTest, BulkButtons) {
    Start();
    w->btnRandom5->click();
    // 100% seats all 50, and every row then weighs 81 kg per seat.
    EXPECT_EQ(Payload(), 50 * 81);
    for (const Row& r : w->compartmentModel().rows) EXPECT_EQ(r.weightKg, 81 * r.seatCount);
    w->btnRandom1->click();
    EXPECT_EQ(Payload(), 0);
    w->btnRandom3->click();
    const std::vector<bool> half = Seats();
    const int occupied = static_cast<int>(std::count(half.begin(), half.end(), true));
    EXPECT_EQ(Payload(), occupied * 81);
    // Loose bounds around half of the 50 seats.
    EXPECT_GT(occupied, 10);
    EXPECT_LT(occupied, 40);
    // A fresh start picks the same seats for its first "50%".
    w->close();
    Start();
    w->btnRandom3->click();
    EXPECT_EQ(Seats(), half);
    w->btnRandom2->click();
    // The 25% count is kept to check that 75% seats more.
    const int quarter = Payload() / 81;
    w->btnRandom4->click();
    EXPECT_GT(Payload() / 81, quarter);
}

// text is what the user types into the passenger field before pressing the in-order or random
// button.
struct CountCase {
    const char* name;
    const char* text;
    bool inOrder;
    int before;    // seats taken in order first
    int expected;  // occupied seats afterwards
};

class PassengerCountTest : public WindowTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PassengerCountTest, SeatsTheCount) {
    Start();
    // before passengers are first seated in order, so each case starts from a partly filled cabin.
    w->edtPassengersNumberToSeat->setText(QString::number(GetParam().before));
    w->bAutomaticSeat->click();
    w->edtPassengersNumberToSeat->setText(QString::fromUtf8(GetParam().text));
    (GetParam().inOrder ? w->bAutomaticSeat : w->bRandomSeat)->click();
    const std::vector<bool> seats = Seats();
    EXPECT_EQ(std::count(seats.begin(), seats.end(), true), GetParam().expected);
    // Payload follows the seat count at 81 kg each.
    EXPECT_EQ(Payload(), GetParam().expected * 81);
    // In order means from the first seat on, so the first expected seats in model order are taken.
    if (GetParam().inOrder) {
        for (int i = 0; i < GetParam().expected; ++i) EXPECT_TRUE(seats[static_cast<size_t>(i)]) << i;
    }
}

// Counts outside 0 to 50 leave the cabin as it was. Text that is no number seats nobody, so abc
// and the empty field empty the 10 seats taken before.
INSTANTIATE_TEST_SUITE_P(Counts, PassengerCountTest,
                         ::testing::Values(CountCase{"AllInOrder", "50", true, 0, 50},
                                           CountCase{"OneTooManyChangesNothing", "51", true, 10, 10},
                                           CountCase{"NegativeChangesNothing", "-1", false, 10, 10},
                                           CountCase{"Zero", "0", false, 10, 0},
                                           CountCase{"LettersEmptyTheCabin", "abc", true, 10, 0},
                                           CountCase{"EmptyTextEmptiesTheCabin", "", false, 10, 0},
                                           CountCase{"TwentyAtRandom", "20", false, 5, 20},
                                           CountCase{"TwelveInOrder", "12", true, 30, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WindowTest, MoreDeclaredSeatsThanRowsEndsAndTellsTheUser) {
    // Aaa.cfg comes first in the list, as the check of currentText after Start shows. It declares
    // 60 seats, but its two point lines yield only eight.
    WriteBytes(sample.file(QStringLiteral("cfg/Aaa.cfg")),
               "[main]\r\ntitle=Small\r\npath_img_file=\\img\\Vk42Plan.bmp\r\nnumber_seat=60\r\n[point]\r\n"
               "max_point=2\r\npoint.0=4,0,254,37,50,75,88\r\nrow.0=6.1\r\npoint.1=4,0,276,37,50,75,88\r\nrow.1=6.8\r\n"
               "[cargo]\r\nmax_cargo=4\r\n" +
                   std::string("cargo_length.0=2\r\ncargo_length.1=3\r\ncargo_length.2=14\r\ncargo_length.3=15\r\n"));
    Start();
    ASSERT_EQ(w->cmbCompartment->currentText(), QStringLiteral("Small"));
    w->edtPassengersNumberToSeat->setText(QStringLiteral("20"));
    // The hook is set before the click, because the message box comes up during it.
    auto message = AcceptNextMessage();
    w->bRandomSeat->click();
    EXPECT_TRUE(message->fired());
    EXPECT_TRUE(message->text().contains(QStringLiteral("8 of 20"))) << message->text().toStdString();
    // The eight seats that exist are filled: 8 × 81 kg.
    EXPECT_EQ(Payload(), 8 * 81);
}

TEST_F(WindowTest, CargoAndFuelInputs) {
    Start();
    const QString noFuel = w->edtMacWithoutFuel->text();
    w->segCargo0->SetText(QStringLiteral("5000"));
    // Inputs clamp to their capacity: 5000 in the 600 kg hold shows 600 and a full gauge.
    EXPECT_EQ(w->segCargo0->Text(), QStringLiteral("600"));
    EXPECT_EQ(w->segCargo0->Gauge()->Progress(), 100);
    // The model stores the clamped value, not the typed one.
    EXPECT_EQ(w->compartmentModel().cargo.holds[0].weightKg, 600);
    EXPECT_EQ(Payload(), 600);
    EXPECT_NE(w->edtMacWithoutFuel->text(), noFuel);  // the front hold moves the CG forwards
    const QString cargoCg = w->edtMacWithoutFuel->text();
    w->segFuel3->SetText(QStringLiteral("1000"));
    EXPECT_EQ(w->edtFuelWeight->text(), QStringLiteral("1000"));
    EXPECT_EQ(w->compartmentModel().fuel.tanks[kLeftMain].weightKg, 1000);
    // Fuel leaves the without-fuel CG as it was.
    EXPECT_EQ(w->edtMacWithoutFuel->text(), cargoCg);
    EXPECT_NE(w->edtMacWithFuel->text(), cargoCg);
    w->segCargo1->SetText(QString());  // no number: nothing stored
    EXPECT_EQ(Payload(), 600);
}

TEST_F(WindowTest, OverweightAndCgOutsideTheLimitsWarnOnce) {
    Start();
    w->btnRandom5->click();
    // 99999 clamps each input to its capacity, filling every hold and tank on top of 50
    // passengers.
    for (TSpinEditGauge* in : {w->segCargo0, w->segCargo1, w->segCargo2, w->segCargo3, w->segFuel0, w->segFuel1,
                               w->segFuel2, w->segFuel3})
        in->SetText(QStringLiteral("99999"));
    EXPECT_GT(w->edtTakeoffWeight->text().toInt(), 21000);
    // The take-off field turns red above the 21000 kg limit.
    EXPECT_EQ(w->edtTakeoffWeight->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(w->lblWarningMessage->text(), QStringLiteral("OUT OF LIMIT!"));
    for (TSpinEditGauge* in : {w->segCargo0, w->segCargo1, w->segCargo2, w->segCargo3, w->segFuel0, w->segFuel1,
                               w->segFuel2, w->segFuel3})
        in->SetText(QStringLiteral("0"));
    // All inputs back to 0 and the cabin emptied give the 14015 kg start again, inside every
    // limit.
    w->btnRandom1->click();
    EXPECT_NE(w->edtTakeoffWeight->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(w->lblWarningMessage->text().isEmpty());
    // Heavy freight in the front holds only: the CG leaves the forward limit.
    w->segCargo0->SetText(QStringLiteral("600"));
    w->segCargo1->SetText(QStringLiteral("400"));
    // Only the front holds are loaded and there is no fuel, so the with-fuel CG drops below the 15
    // % forward limit the window shows.
    EXPECT_LT(w->edtMacWithFuel->text().toDouble(), 15.0);
    EXPECT_EQ(w->edtMacWithFuel->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(w->lblWarningMessage->text(), QStringLiteral("OUT OF LIMIT!"));
}

TEST_F(WindowTest, SelectingADefinitionResetsEverything) {
    Start();
    w->segCargo0->SetText(QStringLiteral("300"));
    w->segFuel1->SetText(QStringLiteral("500"));
    w->btnRandom5->click();
    // Switching to the combi definition clears every input and the cabin. It rebuilds the pictures
    // and the list for 28 seats, 2 picture items and 3 list entries.
    Select(1);
    for (TSpinEditGauge* in : {w->segCargo0, w->segCargo1, w->segCargo2, w->segCargo3, w->segFuel0, w->segFuel1,
                               w->segFuel2, w->segFuel3})
        EXPECT_EQ(in->Text(), QStringLiteral("0")) << in->objectName().toStdString();
    EXPECT_EQ(Payload(), 0);
    EXPECT_EQ(w->edtFuelWeight->text(), QStringLiteral("0"));
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 28);
    EXPECT_EQ(w->findChildren<TEquipmentImage*>().size(), 2);
    EXPECT_EQ(w->chlstbxEquipment->count(), 3);
    EXPECT_EQ(w->lblCargoMax1->text(), QStringLiteral("1500"));
    for (bool s : Seats()) EXPECT_FALSE(s);
}

TEST_F(WindowTest, EquipmentToggles) {
    Start();
    // Entry 1 is the attendant, 75 kg of the 715.
    QListWidgetItem* attendant = w->chlstbxEquipment->item(1);
    attendant->setCheckState(Qt::Unchecked);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg - 75);
    EXPECT_FALSE(w->compartmentModel().equipment.items[1].on);
    attendant->setCheckState(Qt::Checked);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg);
    // The crew entry is disabled: it stays ticked and counted.
    w->chlstbxEquipment->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->chlstbxEquipment->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg);
    // Picture items toggle with the left button only.
    auto* raft = w->findChild<TEquipmentImage*>(QStringLiteral("EQUIP_5"));
    const QSize size = raft->size();
    // A left click on the raft picture takes its 45 kg off.
    QTest::mouseClick(raft, Qt::LeftButton);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg - 45);
    // An unticked picture shows offBitmap at the same size as before.
    EXPECT_EQ(raft->pixmap().cacheKey(), raft->offBitmap.cacheKey());
    EXPECT_EQ(raft->size(), size);
    QTest::mouseClick(raft, Qt::RightButton);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg - 45);
    // EQUIP_7 starts unticked and weighs 60 kg, so ticking it adds that to the total.
    auto* trolley = w->findChild<TEquipmentImage*>(QStringLiteral("EQUIP_7"));
    QTest::mouseClick(trolley, Qt::LeftButton);
    EXPECT_EQ(EquipmentKg(), kSampleEquipmentKg - 45 + 60);
    EXPECT_EQ(trolley->pixmap().cacheKey(), trolley->onBitmap.cacheKey());
}

TEST_F(WindowTest, WritesAircraftCfgAndLoadIni) {
    Start();
    // The original bytes are the base from which the expected file is built.
    const std::string before = ReadBytes(sample.aircraftCfg());
    w->btnRandom5->click();
    w->segCargo2->SetText(QStringLiteral("700"));
    w->btnWriteAircraftCfg->click();
    // The expected line is computed from the model with the sample's wing_root_chord of 9.843.
    const PayloadStation station = ComputePayloadStation(w->compartmentModel(), 9.843);
    const std::string line = "station_load.0 = " + FormatGeneral6(station.lb) + "," + FormatGeneral6(station.armFt) +
                             ",0,0,Weight";
    std::string expected = before;
    const std::string old = "station_load.0 = 0, 0, 0, 0, Weight";
    // Only the first station line may change; every other byte of aircraft.cfg must stay as it
    // was.
    expected.replace(expected.find(old), old.size(), line);
    EXPECT_EQ(ReadBytes(sample.aircraftCfg()), expected);
    const std::string loadIni = ReadBytes(sample.file(QStringLiteral("load.ini")));
    // Station 0 is Row 1 with four passengers, 324 kg, and load.ini lines end in LF.
    EXPECT_TRUE(Contains(loadIni, "station_load.0=" + FormatGeneral6(StationLb(324)) + ",")) << loadIni;
    EXPECT_TRUE(Contains(loadIni, ",0,0,Row_13\n"));
    // Station 15 is hold index 2 with its 700 kg: stations 0 to 12 are the 13 rows and 13 to 16
    // the holds.
    EXPECT_TRUE(Contains(loadIni, "station_load.15=" + FormatGeneral6(StationLb(700)) + ","));
    EXPECT_TRUE(Contains(loadIni, ",0,0,Equip_7\n"));   // the second raft (index 6) is carried
    EXPECT_FALSE(Contains(loadIni, "Equip_5\n"));       // the spare parts kit is not
    EXPECT_TRUE(Contains(loadIni, ",0,0,Equip_9\n"));   // the ballast
    EXPECT_TRUE(Contains(loadIni, "station_load.23=")); // 13 rows, 4 holds, 7 items carried
    EXPECT_FALSE(Contains(loadIni, "station_load.24="));
}

TEST_F(WindowTest, WriteFailuresAreShownAndDamageNothing) {
    Start();
    // A folder named load.ini makes the file unwritable, so the write reports it.
    QDir().mkpath(sample.file(QStringLiteral("load.ini")));
    w->btnRandom5->click();
    auto message = AcceptNextMessage();
    w->btnWriteAircraftCfg->click();
    EXPECT_TRUE(message->fired());
    EXPECT_TRUE(message->text().contains(QStringLiteral("load.ini"))) << message->text().toStdString();

    // config.cfg that cannot be written: the language choice says so.
    QFile::remove(sample.file(QStringLiteral("config.cfg")));
    // The same trick for config.cfg: the language change cannot be stored and says so. Closing,
    // which stores the selection, warns again.
    QDir().mkpath(sample.file(QStringLiteral("config.cfg")));
    auto failure = AcceptNextMessage();
    w->mitLanguage->actions()[1]->trigger();
    EXPECT_TRUE(failure->fired());
    EXPECT_TRUE(failure->text().contains(QStringLiteral("config.cfg")));
    EXPECT_TRUE(failure->text().contains(QStringLiteral("not changed")));
    auto atClose = AcceptNextMessage();
    w->close();
    EXPECT_TRUE(atClose->fired());
    // The folder is still there, so the failed writes removed nothing.
    EXPECT_TRUE(QFileInfo(sample.file(QStringLiteral("config.cfg"))).isDir());
}

TEST_F(WindowTest, ChoosingALanguageWritesItForTheNextStart) {
    Start();
    auto message = AcceptNextMessage();
    w->mitLanguage->actions()[1]->trigger();
    EXPECT_TRUE(message->fired());
    EXPECT_EQ(message->title(), QStringLiteral("Warning"));
    EXPECT_EQ(message->text(), QStringLiteral("You must close application and run again to apply this settings!"));
    // The choice is stored in config.cfg at once, as the file name's UTF-8 bytes with CRLF.
    EXPECT_TRUE(Contains(Config(), "lng_file=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.lng\r\n"));
    EXPECT_EQ(w->grpbxFuel->title(), QStringLiteral("Fuel"));  // unchanged until the next start
    w->close();
    // The old window is destroyed before the new one reads config.cfg.
    w.reset();
    w = std::make_unique<TfrmMain>(sample.folder());
    EXPECT_EQ(w->grpbxFuel->title(), QStringLiteral("Топливо"));
}

TEST_F(WindowTest, AboutWindowAndTheReloadAfterIt) {
    // last_cfg 1 starts on the combi definition.
    Start("English.lng", 1);
    EXPECT_EQ(w->cmbCompartment->currentIndex(), 1);
    w->btnRandom5->click();
    Select(0);  // chosen in this run, not yet stored
    w->btnRandom5->click();
    ModalAnswer answer([](QWidget* dialog) {
        auto* about = qobject_cast<TfrmAbout*>(dialog);
        ASSERT_TRUE(about);
        EXPECT_EQ(about->size(), QSize(239, 81));
        EXPECT_EQ(about->lblUrl->text(), QStringLiteral("тут должен быть URL форума %)"));
        EXPECT_EQ(about->Label2->text(), QStringLiteral("Program version - 2.0.0.0"));
        about->close();
    });
    // Nothing done in this run is stored while the box is up. Once it closes, the window goes back
    // to entry 1, empty.
    w->mitAbout->trigger();
    EXPECT_TRUE(answer.fired());
    EXPECT_EQ(answer.title(), QStringLiteral("About TS Vk42"));
    // Activation reloads the definition stored at the last close.
    EXPECT_EQ(w->cmbCompartment->currentIndex(), 1);
    // Payload 0: the 100% fill of this run was dropped by the reload.
    EXPECT_EQ(Payload(), 0);
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), 28);
}

TEST(AboutWindow, OnlyAWebAddressIsHandedToTheDesktop) {
    std::vector<QUrl> opened;
    const auto saved = TfrmAbout::OpenUrl;
    // OpenUrl is a static hook. Replacing it records the addresses instead of opening them, and
    // the old hook is put back at the end.
    TfrmAbout::OpenUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    TfrmAbout about;
    QTest::mouseClick(about.lblUrl, Qt::LeftButton);
    EXPECT_TRUE(opened.empty());  // the shipped caption is no address
    // Text that is not a web address is never handed on, even when lblUrlClick is called directly.
    for (const char* text : {"file:///etc/passwd", "calc.exe", "javascript:alert(1)"}) {
        about.lblUrl->setText(QString::fromLatin1(text));
        about.lblUrlClick();
    }
    EXPECT_TRUE(opened.empty());
    about.lblUrl->setText(QStringLiteral("https://forum.example.org/vk42"));
    QTest::mouseClick(about.lblUrl, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), QStringLiteral("forum.example.org"));
    TfrmAbout::OpenUrl = saved;
}

class LastCfgTest : public WindowTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LastCfgTest, SelectsTheStoredDefinition) {
    Start("English.lng", GetParam().first);
    EXPECT_EQ(w->cmbCompartment->currentIndex(), GetParam().second);
    EXPECT_EQ(w->findChildren<TSeatImage*>().size(), GetParam().second == 0 ? 50 : 28);
}

// Any stored position outside 0 and 1, negative or past the end, selects entry 0.
INSTANTIATE_TEST_SUITE_P(Positions, LastCfgTest,
                         ::testing::Values(std::make_pair(0, 0), std::make_pair(1, 1), std::make_pair(-1, 0),
                                           std::make_pair(2, 0), std::make_pair(70, 0), std::make_pair(-5, 0)));

TEST_F(WindowTest, AnEmptyCfgFolderLeavesAnEmptyCabin) {
    // With the cfg folder empty, the window shows a message and leaves no entry selected.
    for (const QString& name : QDir(sample.file(QStringLiteral("cfg"))).entryList(QDir::Files))
        QFile::remove(sample.file(QStringLiteral("cfg/") + name));
    sample.WriteConfig();
    w = std::make_unique<TfrmMain>(sample.folder());
    // The hook goes in after construction and before show, because the message comes when the
    // window is shown.
    auto message = AcceptNextMessage();
    w->show();
    EXPECT_TRUE(message->fired());
    EXPECT_TRUE(message->text().contains(QStringLiteral("no load definition")));
    // -1 is the combo box's index when no entry is selected.
    EXPECT_EQ(w->cmbCompartment->currentIndex(), -1);
    EXPECT_TRUE(w->findChildren<TSeatImage*>().isEmpty());
    w->btnRandom5->click();
    w->bAutomaticSeat->click();
    // The bulk and seating buttons do nothing without seats.
    EXPECT_EQ(Payload(), 0);
    w->close();
    // No selection is stored as -1.
    EXPECT_TRUE(Contains(Config(), "last_cfg=-1\r\n"));
}

TEST_F(WindowTest, CloseStoresTheSelectionAndShowScheme) {
    Start();
    Select(1);
    w->S1->trigger();
    EXPECT_EQ(w->ShowScheme(), 0);
    w->close();
    EXPECT_TRUE(Contains(Config(), "last_cfg=1\r\n"));
    EXPECT_TRUE(Contains(Config(), "show_scheme=0\r\n"));
    EXPECT_TRUE(Contains(Config(), "lng_file=English.lng\r\n"));  // other lines kept
}

TEST_F(WindowTest, AChordOfZeroShowsNoPercentages) {
    std::string cfg = ReadBytes(sample.aircraftCfg());
    // 23 is the length of the replaced text, so only the chord value changes.
    cfg.replace(cfg.find("wing_root_chord = 9.843"), 23, "wing_root_chord = 0");
    WriteBytes(sample.aircraftCfg(), cfg);
    Start();
    // With a zero chord no percentage of it can be computed, so the MAC fields show --- and the
    // verdict is out of limit.
    EXPECT_EQ(w->edtEmptyMac->text(), QStringLiteral("---"));
    EXPECT_EQ(w->edtMacWithFuel->text(), QStringLiteral("---"));
    EXPECT_EQ(w->lblWarningMessage->text(), QStringLiteral("OUT OF LIMIT!"));
    // Masses are unaffected: 13300 + 715.
    EXPECT_EQ(w->edtTakeoffWeight->text(), QStringLiteral("14015"));
}

TEST_F(WindowTest, ChangingTheAircraftCfgKeepsTheLoad) {
    Start();
    w->btnRandom5->click();
    const QString other = sample.root() + QStringLiteral("/other/aircraft.cfg");
    std::string cfg = ReadBytes(sample.aircraftCfg());
    // 20 is the length of the replaced text. The window then shows 13607, which matches 30000 lb
    // at 0.45359 kg each, 13607.8, cut to a whole kilogram; 29322 gives 13300 the same way.
    cfg.replace(cfg.find("empty_weight = 29322"), 20, "empty_weight = 30000");
    WriteBytes(other, cfg);
    ModalAnswer answer([other](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(files);
        ChooseFile(files, other);
        static_cast<QDialog*>(files)->accept();
    });
    w->mitChangeAircraftCfg->trigger();
    EXPECT_TRUE(answer.fired());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trimsheet Vk42     ") + other);
    EXPECT_EQ(w->edtEmptyWeight->text(), QStringLiteral("13607"));
    EXPECT_EQ(Payload(), 50 * 81);
    EXPECT_TRUE(Contains(Config(), "aircraft_cfg=" + QFile::encodeName(other).toStdString() + "\r\n"));

    // Cancelling the second dialog keeps the path chosen before.
    ModalAnswer cancel([](QWidget* dialog) { dialog->close(); });
    w->mitChangeAircraftCfg->trigger();
    EXPECT_TRUE(cancel.fired());
    EXPECT_EQ(w->AircraftCfgPath(), other);
}

}  // namespace
}  // namespace trimsheet
