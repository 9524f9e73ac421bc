/*
 * Main planner window. CreateControls builds every widget in code at fixed pixel positions and
 * tags many of them with numbers, which LoadLanguage later looks up in the language file to set
 * captions. RunStartup finds aircraft.cfg, asking once when the settings name no existing file,
 * then reads the aircraft data, the language, the seat pictures and the list of load definitions;
 * FormActivate runs on the first show and selects the stored definition. Loading a definition goes
 * through Builder, which creates seat and equipment images on the compartment group and routes
 * their clicks back to the window. Every change to seats, cargo, fuel or equipment ends in
 * RecalculateTotals, and FormClose saves the chosen definition and the scheme flag.
 */
#include "trimsheet/app/frm_main.h"

#include "gauge_core/profile.h"
#include "trimsheet/app/frm_about.h"
#include "trimsheet/app/load_sheet_pdf.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/program_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QFontMetrics>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace trimsheet {

namespace {

// Used as the window title prefix and as the title of every message box.
const QString kCaption = QStringLiteral("Trimsheet Vk42");
// The section of the settings file that holds every key this window reads and writes.
const char* const kMain = "main";

// The number is kept as a dynamic property, so any QObject can carry one. Tag reads 0 for an
// object that was never tagged, and LoadLanguage takes 0 to mean no caption.
void SetTag(QObject* o, int tag) { o->setProperty("tag", tag); }
int Tag(const QObject* o) { return o->property("tag").toInt(); }

// Captions are shown exactly as the language file writes them: no letter
// becomes a keyboard accelerator.
QString NoAccelerator(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

QString FormatMac(double value) {
    // A non-finite CG shows as ---; any other value shows with two decimals, so 27.456 appears as
    // 27.46.
    return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("---");
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int tag, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text shows a language file's caption literally, even when it holds characters that
    // rich text would interpret.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setAlignment(align);
    SetTag(l, tag);
    return l;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, int tag, QRect geometry) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    SetTag(g, tag);
    return g;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int tag, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // The button is not auto-default, so it never becomes the default button that Enter presses.
    b->setAutoDefault(false);
    SetTag(b, tag);
    return b;
}

// Fits a caption into `area`: one line at the window's size if it fits, else
// wrapped at blanks, else the same at smaller sizes down to 6 points. The
// label keeps the area, so captions stay centred over their input whatever
// the language's texts.
void FitCaption(QLabel* label, const QRect& area, int basePointSize) {
    const QString text = label->text();
    QFont f = label->font();
    // If no size fits either way, the caption ends up wrapped at 6 points.
    int chosen = 6;
    bool wrap = true;
    for (int size = basePointSize; size >= 6; --size) {
        f.setPointSize(size);
        const QFontMetrics m(f);
        // The one-line test also checks height, so a font that is narrow enough but too tall still
        // fails.
        if (m.horizontalAdvance(text) <= area.width() && m.height() <= area.height()) {
            chosen = size;
            wrap = false;
            break;
        }
        // A height of 1000 leaves room for any number of lines; only the measured result is
        // compared with the area.
        const QRect wrapped = m.boundingRect(QRect(0, 0, area.width(), 1000), Qt::TextWordWrap | Qt::AlignHCenter, text);
        if (wrapped.width() <= area.width() && wrapped.height() <= area.height()) {
            chosen = size;
            break;
        }
    }
    f.setPointSize(chosen);
    label->setFont(f);
    // Wrapping is switched off when the one-line fit won, so the label cannot break a caption that
    // fits.
    label->setWordWrap(wrap);
    label->setGeometry(area);
}

}  // namespace

// The caption label is created on the same parent as the edit, not inside it, so it can sit above
// the edit. The edit is read-only and right-aligned because the window fills in its values.
TLabeledEdit::TLabeledEdit(QWidget* parent) : QLineEdit(parent), EditLabel(new QLabel(parent)) {
    EditLabel->setTextFormat(Qt::PlainText);
    setReadOnly(true);
    setAlignment(Qt::AlignRight);
}

void TLabeledEdit::Place(int left, int top, int width) {
    // The caption takes the 14 pixels above a 20-pixel edit and is 8 pixels wider. Place(8, 8, 78)
    // puts the caption at y 8..22 and the edit at y 22..42.
    EditLabel->setGeometry(left, top, width + 8, 14);
    setGeometry(left, top + 14, width, 20);
}

// Builds the window's pictures while a definition is read.
class TfrmMain::Builder : public DefinitionSink {
public:
    // Holds the window by reference only; LoadDefinition creates a Builder on its stack for one
    // read.
    explicit Builder(TfrmMain& w) : w_(w) {}

    void PlanPicture(const QString& path) override {
        const QPixmap plan = LoadPicture(path, true);
        w_.imgCompartment->setPixmap(plan);
        // The plan picture sets the size of imgCompartment, and seat and equipment positions later
        // are offsets from that label's top-left corner.
        w_.imgCompartment->resize(plan.size());
    }

    void RowLoaded(int32_t rowIndex, Row& row) override {
        // Each seat image starts with the empty picture for its row's class; SeatMouseDown
        // switches pictures as seats change.
        const QPixmap& empty = row.business ? w_.busSeatEmpty : w_.ecoSeatEmpty;
        // The tooltip is the language text #150 followed by the 1-based row number, so row index 0
        // shows 1.
        const QString tip = TranslateText(QStringLiteral("#150"), w_.languageIni) + QLatin1Char(' ') +
                            QString::number(rowIndex + 1);
        for (size_t s = 0; s < row.seats.size(); ++s) {
            Seat& seat = row.seats[s];
            auto* image = new TSeatImage(w_.grpbxCompartment);
            // SeatMouseDown parses the name _row_seat back to find the seat, so row index 3, seat
            // 1 is named _3_1.
            image->setObjectName(QStringLiteral("_%1_%2").arg(rowIndex).arg(s));
            image->setToolTip(tip);
            image->setPixmap(empty);
            image->setGeometry(w_.imgCompartment->x() + seat.x, w_.imgCompartment->y() + seat.y, empty.width(),
                               empty.height());
            // The builder lives only while the definition is read.
            TfrmMain* window = &w_;
            image->OnMouseDown = [window](TPictureControl* c, Qt::MouseButton b) { window->SeatMouseDown(c, b); };
            image->show();
            // The seat keeps the image pointer; ReleaseDefinition deletes it before the next
            // definition is loaded.
            seat.image = image;
        }
    }

    void CargoLoaded(const Cargo& cargo) override {
        // Inputs are found by name and matched to holds by their tag, 0..3, which CreateControls
        // sets.
        for (TSpinEditGauge* input : w_.findChildren<TSpinEditGauge*>()) {
            if (!input->objectName().contains(QLatin1String("segCargo"))) continue;
            const int tag = Tag(input);
            // The window has four cargo inputs; an input whose hold the
            // definition does not declare takes nothing.
            const bool declared = tag >= 0 && tag < static_cast<int>(cargo.holds.size());
            // An undeclared hold gets a maximum of 0 and a disabled input.
            input->SetMaxValue(declared ? cargo.holds[static_cast<size_t>(tag)].maxKg : 0);
            input->setEnabled(declared);
        }
        for (QLabel* label : w_.findChildren<QLabel*>()) {
            if (!label->objectName().contains(QLatin1String("lblCargo"))) continue;
            const int tag = Tag(label);
            const bool declared = tag >= 0 && tag < static_cast<int>(cargo.holds.size());
            // The label under each input shows its hold's maximum, or 0 when the hold is not
            // declared.
            label->setText(QString::number(declared ? cargo.holds[static_cast<size_t>(tag)].maxKg : 0));
        }
    }

    void FuelLoaded(const Fuel& fuel) override {
        // Tags are clamped to 0..3 before indexing the tanks, so a tag outside that range reads
        // tank 0 or tank 3.
        for (TSpinEditGauge* input : w_.findChildren<TSpinEditGauge*>())
            if (input->objectName().contains(QLatin1String("segFuel")))
                input->SetMaxValue(fuel.tanks[static_cast<size_t>(std::clamp(Tag(input), 0, 3))].maxKg);
        for (QLabel* label : w_.findChildren<QLabel*>())
            if (label->objectName().contains(QLatin1String("lblFuel")))
                label->setText(QString::number(fuel.tanks[static_cast<size_t>(std::clamp(Tag(label), 0, 3))].maxKg));
    }

    void EquipmentLoaded(int32_t itemIndex, EquipmentItem& item, const QString& offPath,
                         const QString& onPath) override {
        // Items with pointIndex 0 get no picture. They appear only as checkable list entries, with
        // their index stored as user data for chlstbxEquipmentClickCheck.
        if (item.pointIndex == 0) {
            auto* entry = new QListWidgetItem(item.name);
            entry->setData(Qt::UserRole, itemIndex);
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
            if (item.enabled) flags |= Qt::ItemIsEnabled;
            entry->setFlags(flags);
            entry->setCheckState(item.on ? Qt::Checked : Qt::Unchecked);
            // Signals are blocked while the entry is added, so chlstbxEquipmentClickCheck does not
            // run for it.
            const QSignalBlocker block(w_.chlstbxEquipment);
            w_.chlstbxEquipment->addItem(entry);
            return;
        }
        const QPixmap off = LoadPicture(offPath, false);
        const QPixmap on = LoadPicture(onPath, true);
        auto* image = new TEquipmentImage(w_.grpbxCompartment);
        image->offBitmap = off;
        image->onBitmap = on;
        image->setObjectName(QStringLiteral("EQUIP_%1").arg(itemIndex));
        // The tag holds the item's index, which EquipmentMouseDown reads to find the item.
        SetTag(image, itemIndex);
        image->setToolTip(item.name);
        const QPixmap& shown = item.on ? on : off;
        image->setPixmap(shown);
        // The image takes the size of whichever picture matches the item's current state.
        image->setGeometry(w_.imgCompartment->x() + item.x, w_.imgCompartment->y() + item.y, shown.width(),
                           shown.height());
        TfrmMain* window = &w_;
        image->OnMouseDown = [window](TPictureControl* c, Qt::MouseButton b) { window->EquipmentMouseDown(c, b); };
        image->show();
        item.image = image;
    }

private:
    TfrmMain& w_;
};

// The controls exist before RunStartup, which writes into them. An exception from startup is shown
// and marks the start as failed, and FormClose then saves no settings.
TfrmMain::TfrmMain(const QString& folder, QWidget* parent, Dialogs dialogs)
    : QMainWindow(parent), programFolder(folder), dialogs_(dialogs) {
    CreateControls();
    try {
        RunStartup();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        startupResult_ = StartupResult::Failed;
    }
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::Path(const QString& relative) const { return ProgramPath(programFolder, relative); }

void TfrmMain::CreateControls() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The 8-point window font is also the largest size LayoutInputCaptions lets a caption use.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    setMenuBar(mnuMain);
    mitFile = mnuMain->addMenu(QStringLiteral("File"));
    mitFile->setObjectName(QStringLiteral("mitFile"));
    mitFile->menuAction()->setVisible(false);
    mitOptions = mnuMain->addMenu(QStringLiteral("Options"));
    mitOptions->setObjectName(QStringLiteral("mitOptions"));
    mitLanguage = mitOptions->addMenu(QStringLiteral("Change language"));
    mitLanguage->setObjectName(QStringLiteral("mitLanguage"));
    S1 = mitOptions->addAction(QStringLiteral("Show scheme"));
    S1->setObjectName(QStringLiteral("S1"));
    S1->setCheckable(true);
    S1->setChecked(true);
    // The scheme flag is kept as a checkable action even though it is hidden; S1Click copies its
    // state into showScheme, which FormClose saves.
    S1->setVisible(false);
    connect(S1, &QAction::triggered, this, [this] { S1Click(); });
    mitChangeAircraftCfg = mitOptions->addAction(QStringLiteral("Select path to aircraft.cfg"));
    mitChangeAircraftCfg->setObjectName(QStringLiteral("mitChangeAircraftCfg"));
    connect(mitChangeAircraftCfg, &QAction::triggered, this, [this] { mitChangeAircraftCfgClick(); });
    mitAbout = mnuMain->addAction(QStringLiteral("About"));
    mitAbout->setObjectName(QStringLiteral("mitAbout"));
    connect(mitAbout, &QAction::triggered, this, [this] { mitAboutClick(); });
    // The trim sheet sits beside the planner: a menu of its own, the window's
    // layout stays as it is.
    mitTrimSheetMenu = new QMenu(QStringLiteral("Trim sheet"), mnuMain);
    mitTrimSheetMenu->setObjectName(QStringLiteral("mitTrimSheetMenu"));
    // Inserting before mitAbout keeps About as the last entry in the menu bar.
    mnuMain->insertMenu(mitAbout, mitTrimSheetMenu);
    mitTrimSheet = mitTrimSheetMenu->addAction(QStringLiteral("CG envelope"));
    mitTrimSheet->setObjectName(QStringLiteral("mitTrimSheet"));
    connect(mitTrimSheet, &QAction::triggered, this, [this] { mitTrimSheetClick(); });
    mitLoadSheetPdf = mitTrimSheetMenu->addAction(QStringLiteral("Save load sheet as PDF..."));
    mitLoadSheetPdf->setObjectName(QStringLiteral("mitLoadSheetPdf"));
    connect(mitLoadSheetPdf, &QAction::triggered, this, [this] { mitLoadSheetPdfClick(); });
    // Language actions are added later, in RunStartup. This single handler on the menu serves them
    // all through the QAction passed in.
    connect(mitLanguage, &QMenu::triggered, this, [this](QAction* a) { LanguageItemClick(a); });

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    grpbxCompartment = MakeGroup(client, "grpbxCompartment", QStringLiteral("grpbxCompartment"), 108,
                                 QRect(2, 0, 696, 174));
    imgCompartment = new QLabel(grpbxCompartment);
    imgCompartment->setObjectName(QStringLiteral("imgCompartment"));
    // Seat and equipment images are placed relative to this label's position within the group.
    imgCompartment->setGeometry(10, 22, 676, 136);

    // Every cargo and fuel input has the same shape: a 30-pixel vertical bar gauge and a 58 x 21
    // box at y 66. The tag is the index of the input's hold or tank.
    auto makeInput = [this](QWidget* parent, const char* name, int tag, int left, const QColor& fore) {
        auto* input = new TSpinEditGauge(parent);
        input->setObjectName(QString::fromLatin1(name));
        SetTag(input, tag);
        input->SetGaugeHeight(30);
        input->SetGaugeKind(TGaugeKind::gkVerticalBar);
        input->SetGaugeBackColor(palette().color(QPalette::Button));
        input->SetGaugeForeColor(fore);
        input->SetBounds(left, 66, 58, 21);
        return input;
    };
    const QColor silver(192, 192, 192), blue(0, 0, 255);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

    grpbxFrontCargo = MakeGroup(client, "grpbxFrontCargo", QStringLiteral("grpbxFrontCargo"), 106,
                                QRect(2, 176, 136, 116));
    Label5 = MakeLabel(grpbxFrontCargo, "Label5", QStringLiteral("Cargo I"), 109, QRect(6, 17, 62, 14), centred);
    Label6 = MakeLabel(grpbxFrontCargo, "Label6", QStringLiteral("Cargo IA"), 110, QRect(70, 17, 62, 14), centred);
    segCargo0 = makeInput(grpbxFrontCargo, "segCargo0", 0, 8, silver);
    segCargo1 = makeInput(grpbxFrontCargo, "segCargo1", 1, 72, silver);
    lblCargoMax0 = MakeLabel(grpbxFrontCargo, "lblCargoMax0", QStringLiteral("0"), 0, QRect(8, 92, 58, 14), centred);
    lblCargoMax1 = MakeLabel(grpbxFrontCargo, "lblCargoMax1", QStringLiteral("0"), 1, QRect(72, 92, 58, 14), centred);

    grpbxFuel = MakeGroup(client, "grpbxFuel", QStringLiteral("grpbxFuel"), 101, QRect(140, 176, 264, 116));
    // Arrays of pointers to the members let one loop create the four fuel columns. Column i starts
    // at 8 + 64 * i, so column 3 starts at x 200.
    QLabel** fuelLabels[4] = {&Label1, &Label2, &Label3, &Label4};
    const char* fuelLabelNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    const char* fuelLabelTexts[4] = {"RightMain", "RightAux", "LeftAux", "LeftMain"};
    TSpinEditGauge** fuelInputs[4] = {&segFuel0, &segFuel1, &segFuel2, &segFuel3};
    const char* fuelInputNames[4] = {"segFuel0", "segFuel1", "segFuel2", "segFuel3"};
    QLabel** fuelMax[4] = {&lblFuelMax0, &lblFuelMax1, &lblFuelMax2, &lblFuelMax3};
    const char* fuelMaxNames[4] = {"lblFuelMax0", "lblFuelMax1", "lblFuelMax2", "lblFuelMax3"};
    for (int i = 0; i < 4; ++i) {
        const int left = 8 + 64 * i;
        *fuelLabels[i] = MakeLabel(grpbxFuel, fuelLabelNames[i], QString::fromLatin1(fuelLabelTexts[i]), 102 + i,
                                   QRect(left - 3, 17, 64, 14), centred);
        *fuelInputs[i] = makeInput(grpbxFuel, fuelInputNames[i], i, left, blue);
        *fuelMax[i] = MakeLabel(grpbxFuel, fuelMaxNames[i], QStringLiteral("0"), i, QRect(left, 92, 58, 14), centred);
    }

    grpbxMiddleCargo = MakeGroup(client, "grpbxMiddleCargo", QStringLiteral("grpbxMiddleCargo"), 107,
                                 QRect(406, 176, 136, 116));
    Label7 = MakeLabel(grpbxMiddleCargo, "Label7", QStringLiteral("Cargo II"), 111, QRect(6, 17, 62, 14), centred);
    Label8 = MakeLabel(grpbxMiddleCargo, "Label8", QStringLiteral("Cargo III"), 112, QRect(70, 17, 62, 14), centred);
    segCargo2 = makeInput(grpbxMiddleCargo, "segCargo2", 2, 8, silver);
    segCargo3 = makeInput(grpbxMiddleCargo, "segCargo3", 3, 72, silver);
    lblCargoMax2 = MakeLabel(grpbxMiddleCargo, "lblCargoMax2", QStringLiteral("0"), 2, QRect(8, 92, 58, 14), centred);
    lblCargoMax3 = MakeLabel(grpbxMiddleCargo, "lblCargoMax3", QStringLiteral("0"), 3, QRect(72, 92, 58, 14), centred);

    // The four cargo inputs share one handler, and the sender's tag tells which hold changed; the
    // four fuel inputs work the same way.
    for (TSpinEditGauge* input : {segCargo0, segCargo1, segCargo2, segCargo3})
        input->OnValueChanged = [this](TSpinEditGauge* s) { segCargo0ValueChanged(s); };
    for (TSpinEditGauge* input : {segFuel0, segFuel1, segFuel2, segFuel3})
        input->OnValueChanged = [this](TSpinEditGauge* s) { segFuel0ValueChanged(s); };

    grpbxEquipment = MakeGroup(client, "grpbxEquipment", QStringLiteral("grpbxEquipment"), 100,
                               QRect(544, 176, 154, 190));
    chlstbxEquipment = new QListWidget(grpbxEquipment);
    chlstbxEquipment->setObjectName(QStringLiteral("chlstbxEquipment"));
    chlstbxEquipment->setGeometry(6, 18, 142, 166);
    connect(chlstbxEquipment, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { chlstbxEquipmentClickCheck(item); });

    grpbxSeating = MakeGroup(client, "grpbxSeating", QStringLiteral("grpbxSeating"), 118, QRect(2, 294, 270, 72));
    cmbCompartment = new QComboBox(grpbxSeating);
    cmbCompartment->setObjectName(QStringLiteral("cmbCompartment"));
    cmbCompartment->setGeometry(8, 17, 254, 22);
    // The combo box stays hidden until FormActivate has made its first selection.
    cmbCompartment->setVisible(false);
    // activated fires only on a user's choice, so the setCurrentIndex in FormActivate does not
    // trigger it; FormActivate calls cmbCompartmentSelect itself.
    connect(cmbCompartment, &QComboBox::activated, this, [this](int) { cmbCompartmentSelect(); });
    QPushButton** randomButtons[5] = {&btnRandom1, &btnRandom2, &btnRandom3, &btnRandom4, &btnRandom5};
    const char* randomNames[5] = {"btnRandom1", "btnRandom2", "btnRandom3", "btnRandom4", "btnRandom5"};
    const char* randomCaptions[5] = {"0%", "25%", "50%", "75%", "100%"};
    // These buttons have tag 0, so LoadLanguage leaves their percentage captions as they are.
    for (int i = 0; i < 5; ++i)
        *randomButtons[i] = MakeButton(grpbxSeating, randomNames[i], QString::fromLatin1(randomCaptions[i]), 0,
                                       QRect(8 + 51 * i, 43, 48, 23));
    connect(btnRandom1, &QPushButton::clicked, this, [this] { btnRandom1Click(); });
    connect(btnRandom2, &QPushButton::clicked, this, [this] { btnRandom2Click(); });
    connect(btnRandom3, &QPushButton::clicked, this, [this] { btnRandom3Click(); });
    connect(btnRandom4, &QPushButton::clicked, this, [this] { btnRandom4Click(); });
    connect(btnRandom5, &QPushButton::clicked, this, [this] { btnRandom5Click(); });

    GroupBox1 = MakeGroup(client, "GroupBox1", QString(), 0, QRect(274, 294, 268, 72));
    Label9 = MakeLabel(GroupBox1, "Label9", QStringLiteral("Label9"), 144, QRect(8, 19, 120, 16));
    edtPassengersNumberToSeat = new QLineEdit(QStringLiteral("0"), GroupBox1);
    edtPassengersNumberToSeat->setObjectName(QStringLiteral("edtPassengersNumberToSeat"));
    edtPassengersNumberToSeat->setGeometry(132, 16, 48, 21);
    bRandomSeat = MakeButton(GroupBox1, "bRandomSeat", QStringLiteral("bRandomSeat"), 145, QRect(8, 43, 122, 23));
    bAutomaticSeat =
        MakeButton(GroupBox1, "bAutomaticSeat", QStringLiteral("bAutomaticSeat"), 146, QRect(136, 43, 124, 23));
    connect(bRandomSeat, &QPushButton::clicked, this, [this] { bRandomSeatClick(); });
    connect(bAutomaticSeat, &QPushButton::clicked, this, [this] { bAutomaticSeatClick(); });

    grpbxWeight = MakeGroup(client, "grpbxWeight", QString(), 0, QRect(2, 368, 696, 94));
    // The tag goes on the edit, but LoadLanguage puts the tag's text on the edit's EditLabel.
    auto labeled = [this](const char* name, const QString& caption, int tag, int left, int top) {
        auto* e = new TLabeledEdit(grpbxWeight);
        e->setObjectName(QString::fromLatin1(name));
        e->EditLabel->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        e->EditLabel->setText(caption);
        SetTag(e, tag);
        e->Place(left, top, 78);
        return e;
    };
    const int line1 = 8, line2 = 50;
    // LoadLanguage overwrites these captions through their tags.
    edtEmptyWeight = labeled("edtEmptyWeight", QStringLiteral("Вес пустого"), 119, 8, line1);
    edtEquipmentWeight = labeled("edtEquipmentWeight", QStringLiteral("Оборудование"), 132, 100, line1);
    edtCommerceWeight = labeled("edtCommerceWeight", QStringLiteral("Вес коммерч."), 131, 192, line1);
    edtFuelWeight = labeled("edtFuelWeight", QStringLiteral("Вес топлива"), 133, 284, line1);
    edtTakeoffWeight = labeled("edtTakeoffWeight", QStringLiteral("Факт. взлет."), 136, 376, line1);
    edtLimitTakeoffWeight = labeled("edtLimitTakeoffWeight", QStringLiteral("Предел. взл."), 134, 468, line1);
    edtEmptyMac = labeled("edtEmptyMac", QStringLiteral("САХ пустого"), 120, 8, line2);
    edtMacWithoutFuel = labeled("edtMacWithoutFuel", QStringLiteral("Без топлива"), 140, 192, line2);
    edtMacWithFuel = labeled("edtMacWithFuel", QStringLiteral("С топливом"), 141, 284, line2);
    edtForwardMACLimit = labeled("edtForwardMACLimit", QStringLiteral("Пред. перед."), 142, 376, line2);
    edtAftMACLimit = labeled("edtAftMACLimit", QStringLiteral("Пред. задняя"), 143, 468, line2);
    for (TLabeledEdit* bold : {edtLimitTakeoffWeight, edtForwardMACLimit, edtAftMACLimit}) {
        QFont bf = bold->font();
        bf.setBold(true);
        bold->setFont(bf);
        bold->EditLabel->setFont(bf);
    }
    // The plus and equals signs sit in the gaps between the first-line edits, 92 pixels apart like
    // the edits: the first, at x 87, lies between the edits at 8 and 100.
    const char* signs[4] = {"+", "+", "+", "="};
    for (int i = 0; i < 4; ++i)
        MakeLabel(grpbxWeight, "", QString::fromLatin1(signs[i]), 0, QRect(87 + 92 * i, line1 + 16, 12, 16), centred);

    btnWriteAircraftCfg = MakeButton(grpbxWeight, "btnWriteAircraftCfg", QStringLiteral("Записать в aircraft.cfg"),
                                     123, QRect(556, 18, 134, 26));
    connect(btnWriteAircraftCfg, &QPushButton::clicked, this, [this] { btnWriteAircraftCfgClick(); });
    lblWarningMessage = MakeLabel(grpbxWeight, "lblWarningMessage", QString(), 0, QRect(556, 62, 134, 20), centred);
    QFont wf = lblWarningMessage->font();
    wf.setBold(true);
    wf.setUnderline(true);
    lblWarningMessage->setFont(wf);
    QPalette wp = lblWarningMessage->palette();
    wp.setColor(QPalette::WindowText, Qt::red);
    lblWarningMessage->setPalette(wp);

    // Created once and reused by every call to ExecuteOpenDialog.
    dlgOpen = new QFileDialog(this);
    dlgOpen->setObjectName(QStringLiteral("dlgOpen"));
    dlgOpen->setOption(QFileDialog::DontUseNativeDialog, true);
    dlgOpen->setFileMode(QFileDialog::ExistingFile);
    dlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpen->setNameFilter(QStringLiteral("aircraft.cfg (aircraft.cfg)"));

    // Client area 700 x 463 below the menu bar, fixed size, centred.
    const int menuHeight = mnuMain->sizeHint().height();
    setFixedSize(700, 463 + menuHeight);
    // Without a primary screen, the position is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfrmMain::ShowError(const QString& text) {
    // In Dialogs::Printed mode the message goes to stderr with the program prefix instead of a
    // modal box, so nothing waits for a click.
    if (dialogs_ == Dialogs::Printed) {
        std::fprintf(stderr, "trimsheet: %s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, kCaption, text, QMessageBox::Ok, this);
    box.exec();
}

void TfrmMain::ShowInfo(const QString& text) {
    if (dialogs_ == Dialogs::Printed) {
        std::fprintf(stderr, "trimsheet: %s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Information, kCaption, text, QMessageBox::Ok, this);
    box.exec();
}

QString TfrmMain::ExecuteOpenDialog() {
    // Printed mode never asks and returns an empty path, which callers treat as a cancel.
    if (dialogs_ == Dialogs::Printed) return QString();
    dlgOpen->setWindowTitle(QStringLiteral("Aircraft.cfg (Vk42)"));
    // The dialog opens in the folder of the current aircraft.cfg when one is known.
    if (!aircraftCfgPath.isEmpty()) dlgOpen->setDirectory(QFileInfo(aircraftCfgPath).absolutePath());
    if (dlgOpen->exec() != QDialog::Accepted) return QString();
    const QStringList files = dlgOpen->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

bool TfrmMain::WriteConfig(const char* key, const std::string& value) {
    // The && skips the write when no writable copy of the settings file can be made; false covers
    // that case and a failed write.
    return SaveableConfig() && profile::write_string(kMain, key, value.c_str(), configIni.c_str());
}

// In a tree installed for all users the settings are saved to (and from then
// on read from) the user's own copy.
bool TfrmMain::SaveableConfig() {
    try {
        // configIni is replaced by the path of the writable copy, so later reads use it too. A
        // WriteError is thrown before the assignment, so configIni is left unchanged.
        configIni = LocalPath(UserSaveFile(FromLocalPath(configIni)));
        return true;
    } catch (const WriteError&) {
        return false;
    }
}

void TfrmMain::RunStartup() {
    configIni = LocalPath(ConfigCfgFile(programFolder));
    // The scheme is shown unless the settings say otherwise, since the default is 1.
    showScheme = profile::get_int(kMain, "show_scheme", 1, configIni.c_str());
    S1->setChecked(showScheme != 0);

    // The stored path goes through UserReadFile. An empty path or a missing file leads to a single
    // open dialog below.
    aircraftCfgPath = UserReadFile(FromLocalPath(profile::read(configIni, kMain, "aircraft_cfg")));
    if (aircraftCfgPath.isEmpty() || !QFileInfo(aircraftCfgPath).isFile()) {
        const QString chosen = ExecuteOpenDialog();
        if (!chosen.isEmpty()) {
            aircraftCfgPath = chosen;
            // If the write fails, the chosen path is still used for this run.
            if (!WriteConfig("aircraft_cfg", LocalPath(chosen)))
                ShowError(QStringLiteral("The settings file \"%1\" could not be written; the path of aircraft.cfg "
                                         "will be asked for again at the next start.")
                              .arg(QDir::toNativeSeparators(ConfigCfgFile(programFolder))));
        }
    }
    if (aircraftCfgPath.isEmpty() || !QFileInfo(aircraftCfgPath).isFile()) {
        if (dialogs_ == Dialogs::Printed) {
            // Nobody could be asked: that is a failure, not the user's cancel.
            ShowError(QStringLiteral("The settings file \"%1\" names no existing aircraft.cfg; start the program "
                                     "with a display to choose one.")
                          .arg(QDir::toNativeSeparators(ConfigCfgFile(programFolder))));
            startupResult_ = StartupResult::Failed;
            return;
        }
        // With a display, still having no file means the user cancelled the dialog.
        startupResult_ = StartupResult::Cancelled;
        return;
    }
    setWindowTitle(kCaption + QStringLiteral("     ") + aircraftCfgPath);
    // LoadLanguage must come before BuildDefinitionList, which takes the definition titles through
    // the language file.
    ReadAircraftData(aircraftCfgPath);
    LoadLanguage();
    ecoSeatEmpty = LoadPicture(Path(QStringLiteral("\\img\\EcoSeatEmpty.bmp")), false);
    ecoSeatLoad = LoadPicture(Path(QStringLiteral("\\img\\EcoSeatLoad.bmp")), true);
    busSeatEmpty = LoadPicture(Path(QStringLiteral("\\img\\BusSeatEmpty.bmp")), false);
    busSeatLoad = LoadPicture(Path(QStringLiteral("\\img\\BusSeatLoad.bmp")), true);
    // No definition has been loaded yet, so clearing here deletes no images.
    compartment.Clear();
    BuildDefinitionList();

    QDir lng(Path(QStringLiteral("lng")));
    // Language files are listed in name order. Each action's data holds the file's title, which
    // LanguageItemClick turns into title.lng.
    for (const QString& name : lng.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)) {
        const LanguageFile file(lng.filePath(name));
        const QString title = file.Title();
        QAction* item = mitLanguage->addAction(NoAccelerator(title));
        item->setData(title);
    }
}

void TfrmMain::ReadAircraftData(const QString& path) {
    // Exceptions go to the caller; the constructor and mitChangeAircraftCfgClick both catch them.
    aircraftData = trimsheet::ReadAircraftData(path);
    aircraftTitle = ReadAircraftTitle(path);
    ShowAircraftData();
}

void TfrmMain::ShowAircraftData() {
    edtLimitTakeoffWeight->setText(QString::number(aircraftData.maxGrossWeightKg));
    edtEmptyWeight->setText(QString::number(aircraftData.emptyWeightKg));
    // The CG fields go through FormatMac, so an unknown CG shows as --- instead of a number.
    edtEmptyMac->setText(FormatMac(aircraftData.emptyCgPercentMac));
    edtForwardMACLimit->setText(FormatMac(aircraftData.forwardLimitPercentMac));
    edtAftMACLimit->setText(FormatMac(aircraftData.aftLimitPercentMac));
}

void TfrmMain::LoadLanguage() {
    // Only a file name is taken from the settings: the language files live in
    // the folder lng and nowhere else.
    languageIni = LanguageFile(LanguagePath(programFolder, FromLocalPath(profile::read(configIni, kMain, "lng_file"))));
    // A tag of 0 means the widget is not translated. Group titles and button texts go through
    // NoAccelerator; labels already show plain text.
    for (QWidget* w : findChildren<QWidget*>()) {
        const int tag = Tag(w);
        if (tag == 0) continue;
        const QString text = languageIni.Text(QString::number(tag));
        if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(NoAccelerator(text));
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* e = qobject_cast<TLabeledEdit*>(w)) e->EditLabel->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(NoAccelerator(text));
    }
    // Captions are fitted only after their texts are set, because the fit depends on the length of
    // each text.
    LayoutInputCaptions();
    // Menu entries carry no tag, so they get their texts here.
    mitTrimSheetMenu->setTitle(NoAccelerator(Caption(languageIni, 160, "Trim sheet")));
    mitTrimSheet->setText(NoAccelerator(Caption(languageIni, 177, "CG envelope")));
    mitLoadSheetPdf->setText(NoAccelerator(Caption(languageIni, 161, "Save load sheet as PDF...")));
}

void TfrmMain::LayoutInputCaptions() {
    // Each caption owns the column of its input, from below the group's title
    // down to the input's gauge.
    const std::pair<QLabel*, TSpinEditGauge*> columns[8] = {
        {Label5, segCargo0}, {Label6, segCargo1}, {Label1, segFuel0}, {Label2, segFuel1},
        {Label3, segFuel2},  {Label4, segFuel3},  {Label7, segCargo2}, {Label8, segCargo3}};
    const int top = 14;
    for (const auto& [label, input] : columns) {
        // The area ends just above the input's gauge when it has one, otherwise just above the
        // input. A gauge at y 36 would give a caption area from 14 to 35, 21 pixels tall.
        const int bottom = input->Gauge() ? input->Gauge()->y() - 1 : input->y() - 1;
        // The area extends 3 pixels past each side of the input, so it is 6 pixels wider and
        // centred on it.
        FitCaption(label, QRect(input->x() - 3, top, input->width() + 6, bottom - top), font().pointSize());
    }
}

void TfrmMain::BuildDefinitionList() {
    cmbCompartment->clear();
    definitionMap.clear();
    for (const DefinitionEntry& entry : ListDefinitions(programFolder, languageIni)) {
        // Each entry keeps its own file: two definitions may share a title
        // (two "#" references without a language file both read empty).
        cmbCompartment->addItem(entry.title, entry.relativePath);
        definitionMap.insert(entry.title, entry.relativePath);
    }
}

void TfrmMain::ReleaseDefinition() {
    for (Row& row : compartment.rows)
        for (Seat& seat : row.seats) delete seat.image;
    for (EquipmentItem& item : compartment.equipment.items) delete item.image;
    compartment.Clear();
}

void TfrmMain::LoadDefinition(const QString& relativePath) {
    // The old images are gone before reading starts, whatever the outcome of the read.
    ReleaseDefinition();
    Builder builder(*this);
    trimsheet::LoadDefinition(programFolder, relativePath, languageIni, aircraftCfgPath, compartment, builder);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormActivate runs only on the first show; later shows of the window skip it.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormActivate();
    }
}

void TfrmMain::FormActivate() {
    int last = profile::get_int(kMain, "last_cfg", 0, configIni.c_str());
    // -1 is stored at close when no definition was selected, and it reads here as the first
    // definition.
    if (last == -1) last = 0;
    // A stored position beyond the list (definitions were removed) selects
    // the first definition.
    if (last < 0 || last >= cmbCompartment->count()) last = cmbCompartment->count() > 0 ? 0 : -1;
    // With 3 definitions, a stored 5 becomes 0; with none, the index is -1 and the cabin stays
    // empty.
    cmbCompartment->setCurrentIndex(last);
    // Called directly, since setCurrentIndex does not emit activated.
    cmbCompartmentSelect();
    cmbCompartment->setVisible(true);
    RecalculateTotals();
    // The missing-definition notice appears at most once for each window.
    if (cmbCompartment->count() == 0 && !noDefinitionReported_) {
        noDefinitionReported_ = true;
        ShowInfo(QStringLiteral("There is no load definition in \"%1\": the cabin stays empty.")
                     .arg(QDir::toNativeSeparators(Path(QStringLiteral("cfg")))));
    }
}

void TfrmMain::cmbCompartmentSelect() {
    {
        // Clearing the list with signals blocked keeps chlstbxEquipmentClickCheck from running for
        // the removed entries.
        const QSignalBlocker block(chlstbxEquipment);
        chlstbxEquipment->clear();
    }
    for (TSpinEditGauge* input : {segCargo0, segCargo1, segCargo2, segCargo3, segFuel0, segFuel1, segFuel2, segFuel3})
        input->SetText(QStringLiteral("0"));
    const int index = cmbCompartment->currentIndex();
    try {
        // The item data holds the definition's path; index -1, an empty list, only releases the
        // current definition.
        if (index >= 0) LoadDefinition(cmbCompartment->itemData(index).toString());
        else ReleaseDefinition();
    } catch (const std::exception& e) {
        // After a failed load the error is shown and the totals are still recomputed from what
        // remains.
        ShowError(QString::fromStdString(e.what()));
    }
    RecalculateTotals();
}

void TfrmMain::segCargo0ValueChanged(TSpinEditGauge* sender) {
    // The sender's tag is the hold index set in CreateControls.
    compartment.cargo.SetWeight(Tag(sender), sender->Value());
    RecalculateTotals();
}

void TfrmMain::segFuel0ValueChanged(TSpinEditGauge* sender) {
    compartment.fuel.SetWeight(Tag(sender), sender->Value());
    RecalculateTotals();
}

void TfrmMain::SetRed(QLineEdit* edit, bool red) {
    QPalette p = edit->palette();
    // When not red, the colour returns to the application palette's text colour, so the field
    // turns back once the value is in range.
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QApplication::palette(edit).color(QPalette::Text));
    edit->setPalette(p);
}

void TfrmMain::RecalculateTotals() {
    // The warning is cleared first and set again only if the new totals call for it.
    lblWarningMessage->clear();
    const Totals t = ComputeTotals(compartment, aircraftData);
    edtCommerceWeight->setText(QString::number(t.weights.payloadKg));
    edtTakeoffWeight->setText(QString::number(t.weights.total));
    edtEquipmentWeight->setText(QString::number(t.weights.equipmentKg));
    edtFuelWeight->setText(QString::number(t.weights.fuelKg));
    SetRed(edtTakeoffWeight, t.takeoffOverLimit);
    edtMacWithoutFuel->setText(FormatMac(t.cg.withoutFuel));
    edtMacWithFuel->setText(FormatMac(t.cg.withFuel));
    SetRed(edtMacWithFuel, t.cgOutOfLimit);
    if (t.Warning()) lblWarningMessage->setText(QStringLiteral("OUT OF LIMIT!"));
    // Once the trim sheet window has been opened, it follows every recalculation.
    if (frmTrimSheet) frmTrimSheet->SetSheet(CurrentLoadSheet(), languageIni);
}

LoadSheet TfrmMain::CurrentLoadSheet() const {
    return BuildLoadSheet(compartment, aircraftData, aircraftTitle, cmbCompartment->currentText(), languageIni);
}

void TfrmMain::mitTrimSheetClick() {
    // The trim sheet window is created once, owned by this window, and shown again on later
    // clicks.
    if (!frmTrimSheet) {
        frmTrimSheet = new TfrmTrimSheet(this);
        frmTrimSheet->SetSheet(CurrentLoadSheet(), languageIni);
    }
    frmTrimSheet->show();
    frmTrimSheet->raise();
    frmTrimSheet->activateWindow();
}

QString TfrmMain::SaveLoadSheetPdf(const QString& path) const {
    // SaveBytes returns an error text, which is empty on success.
    return SaveBytes(path, RenderLoadSheetPdf(CurrentLoadSheet(), languageIni, QDateTime::currentDateTime()));
}

void TfrmMain::mitLoadSheetPdfClick() {
    // Printed mode has no save dialog, so the menu entry does nothing there.
    if (dialogs_ == Dialogs::Printed) return;
    QFileDialog save(this, Caption(languageIni, 161, "Save load sheet as PDF..."));
    save.setObjectName(QStringLiteral("dlgSavePdf"));
    save.setOption(QFileDialog::DontUseNativeDialog, true);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setFileMode(QFileDialog::AnyFile);
    save.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // A name typed without a suffix gets .pdf added.
    save.setDefaultSuffix(QStringLiteral("pdf"));
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
    const QString error = SaveLoadSheetPdf(save.selectedFiles().first());
    if (!error.isEmpty()) ShowError(error);
}

void TfrmMain::SeatMouseDown(TPictureControl* sender, Qt::MouseButton button) {
    // mid(1) drops the leading underscore: _3_1 splits into 3 and 1. The bounds checks make a
    // stale or foreign name do nothing.
    const QStringList parts = sender->objectName().mid(1).split(QLatin1Char('_'));
    bool rowOk = false, seatOk = false;
    const int r = parts.value(0).toInt(&rowOk);
    const int s = parts.value(1).toInt(&seatOk);
    if (!rowOk || !seatOk || r < 0 || r >= static_cast<int>(compartment.rows.size()) || s < 0 ||
        s >= static_cast<int>(compartment.rows[static_cast<size_t>(r)].seats.size()))
        return;
    Row& row = compartment.rows[static_cast<size_t>(r)];
    // Picks the picture from the row's class and the seat's new occupancy.
    auto show = [&](size_t index) {
        Seat& seat = row.seats[index];
        const QPixmap& picture = row.business ? (seat.occupied ? busSeatLoad : busSeatEmpty)
                                              : (seat.occupied ? ecoSeatLoad : ecoSeatEmpty);
        if (seat.image) seat.image->setPixmap(picture);
    };
    if (button == Qt::LeftButton) {
        compartment.ToggleSeat(r, s);
        show(static_cast<size_t>(s));
    } else if (button == Qt::RightButton) {
        // A right click toggles every seat in the row whose state matches the clicked seat's. In a
        // row of occupied, empty, empty, a right click on seat 1 fills seats 1 and 2.
        const bool wasOccupied = row.seats[static_cast<size_t>(s)].occupied;
        for (size_t i = 0; i < row.seats.size(); ++i) {
            if (row.seats[i].occupied == wasOccupied) {
                compartment.ToggleSeat(r, static_cast<int32_t>(i));
                show(i);
            }
        }
    }
    RecalculateTotals();
}

void TfrmMain::ToggleSeatAsClick(int32_t row, int32_t seat) {
    // Going through SeatMouseDown keeps the picture and totals in step. A seat without an image is
    // not toggled at all.
    TSeatImage* image = compartment.rows[static_cast<size_t>(row)].seats[static_cast<size_t>(seat)].image;
    if (image) SeatMouseDown(image, Qt::LeftButton);
}

void TfrmMain::btnRandom1Click() {
    EmptyAllSeats(compartment, [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); });
}

void TfrmMain::btnRandom2Click() {
    // Each random button hands the same toggle callback to a seating helper, so every seat change
    // looks like a left click.
    SeatRandomShare(compartment, random, RandomShare::Quarter, [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); });
}

void TfrmMain::btnRandom3Click() {
    SeatRandomShare(compartment, random, RandomShare::Half, [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); });
}

void TfrmMain::btnRandom4Click() {
    SeatRandomShare(compartment, random, RandomShare::ThreeQuarters,
                    [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); });
}

void TfrmMain::btnRandom5Click() {
    FillAllSeats(compartment, [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); });
}

void TfrmMain::SeatPassengers(bool randomly) {
    const std::optional<int32_t> parsed =
        ParseDecimalInt(edtPassengersNumberToSeat->text().trimmed().toStdString());
    // Text that is not a whole number counts as 0. A count below 0 or above numberSeat is ignored
    // without a message.
    const int32_t n = parsed ? *parsed : 0;
    if (n < 0 || n > compartment.numberSeat) return;
    const SeatToggle toggle = [this](int32_t r, int32_t s) { ToggleSeatAsClick(r, s); };
    const int32_t seated = randomly ? SeatPassengersRandomly(compartment, random, n, toggle)
                                    : SeatPassengersInOrder(compartment, n, toggle);
    // Fewer seated than asked means the rows hold fewer seats than the definition declares.
    if (seated < n)
        ShowInfo(QStringLiteral("The load definition declares %1 seats, but its rows hold only %2: %3 of %4 "
                                "passengers were seated.")
                     .arg(compartment.numberSeat)
                     .arg(compartment.DefinedSeats())
                     .arg(seated)
                     .arg(n));
}

void TfrmMain::bRandomSeatClick() { SeatPassengers(true); }
void TfrmMain::bAutomaticSeatClick() { SeatPassengers(false); }

void TfrmMain::EquipmentMouseDown(TPictureControl* sender, Qt::MouseButton button) {
    const int index = Tag(sender);
    // Only a left click toggles the item, but the totals are recomputed for any click.
    if (button == Qt::LeftButton && index >= 0 && index < static_cast<int>(compartment.equipment.items.size())) {
        EquipmentItem& item = compartment.equipment.items[static_cast<size_t>(index)];
        item.on = !item.on;
        if (auto* image = qobject_cast<TEquipmentImage*>(sender))
            image->setPixmap(item.on ? image->onBitmap : image->offBitmap);
    }
    RecalculateTotals();
}

void TfrmMain::chlstbxEquipmentClickCheck(QListWidgetItem* entry) {
    bool ok = false;
    // The entry's user data holds the item index set by Builder; an entry without a valid index is
    // ignored.
    const int index = entry->data(Qt::UserRole).toInt(&ok);
    if (!ok || index < 0 || index >= static_cast<int>(compartment.equipment.items.size())) return;
    EquipmentItem& item = compartment.equipment.items[static_cast<size_t>(index)];
    const bool ticked = entry->checkState() == Qt::Checked;
    if (!item.enabled || ticked == item.on) {
        // Disabled entries keep what the definition says.
        if (!item.enabled && ticked != item.on) {
            // Signals are blocked so that putting the check mark back does not call this handler
            // again.
            const QSignalBlocker block(chlstbxEquipment);
            entry->setCheckState(item.on ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    item.on = ticked;
    RecalculateTotals();
}

void TfrmMain::btnWriteAircraftCfgClick() {
    try {
        // The write also names the program's load.ini file.
        compartment.WriteStationLoads(aircraftCfgPath, aircraftData.wingRootChordFt, true,
                                      LoadIniFile(programFolder));
        // From an installed tree the user's copy was written: read it from now on.
        aircraftCfgPath = UserReadFile(aircraftCfgPath);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TfrmMain::S1Click() {
    // The item's own click has already inverted the check mark.
    showScheme = S1->isChecked() ? 1 : 0;
}

void TfrmMain::mitChangeAircraftCfgClick() {
    const QString chosen = ExecuteOpenDialog();
    // Paths that are cancelled or do not exist leave everything as it was.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return;
    aircraftCfgPath = chosen;
    // If the write fails, the new path is still used for this run.
    if (!WriteConfig("aircraft_cfg", LocalPath(chosen)))
        ShowError(QStringLiteral("The settings file \"%1\" could not be written; the new path of aircraft.cfg is "
                                 "used until the program is closed.")
                      .arg(QDir::toNativeSeparators(ConfigCfgFile(programFolder))));
    setWindowTitle(kCaption + QStringLiteral("     ") + aircraftCfgPath);
    try {
        ReadAircraftData(aircraftCfgPath);
    } catch (const std::exception& e) {
        // If reading fails, the message is shown and the totals are not recomputed.
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    RecalculateTotals();
}

void TfrmMain::mitAboutClick() {
    {
        // The dialog is destroyed at the end of this block, before FormActivate runs.
        TfrmAbout about(this);
        about.exec();
    }
    FormActivate();
}

void TfrmMain::LanguageItemClick(QAction* item) {
    const QString title = item->data().toString();
    // Only the file name is stored; LoadLanguage looks for it in the lng folder at the next start.
    if (!WriteConfig("lng_file", LocalPath(title + QStringLiteral(".lng")))) {
        ShowError(QStringLiteral("The settings file \"%1\" could not be written; the language was not changed.")
                      .arg(QDir::toNativeSeparators(ConfigCfgFile(programFolder))));
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                    QStringLiteral("You must close application and run again to apply this settings!"),
                    QMessageBox::Ok, this);
    box.exec();
}

void TfrmMain::FormClose() {
    // The guard stops a second close from saving or releasing twice.
    if (closed_) return;
    closed_ = true;
    // Settings are saved only after a successful start, so a cancelled or failed start leaves the
    // file untouched.
    if (startupResult_ == StartupResult::Ok) {
        std::vector<profile::Change> changes(2);
        changes[0].section = kMain;
        changes[0].key = "last_cfg";
        changes[0].value = std::to_string(cmbCompartment->currentIndex());
        changes[1].section = kMain;
        changes[1].key = "show_scheme";
        changes[1].value = std::to_string(showScheme);
        // Both keys go to the writable copy in one write_many call.
        if (!SaveableConfig() || !profile::write_many(configIni, changes))
            ShowError(QStringLiteral("The settings file \"%1\" could not be written; the selected load definition "
                                     "was not saved.")
                          .arg(QDir::toNativeSeparators(ConfigCfgFile(programFolder))));
    }
    // Seat and equipment images are released whether or not the settings were saved.
    ReleaseDefinition();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    // The close is always accepted; FormClose cannot stop it.
    event->accept();
}

}  // namespace trimsheet
