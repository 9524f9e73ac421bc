// The main window of the load planner: cabin plan, cargo and fuel inputs,
// seating buttons, equipment list and the weight-and-balance group.
#pragma once

#include "trimsheet/app/frm_trim_sheet.h"
#include "trimsheet/app/pictures.h"
#include "trimsheet/app/spin_edit_gauge.h"
#include "trimsheet/model/definition.h"
#include "trimsheet/model/language.h"
#include "trimsheet/model/load_model.h"
#include "trimsheet/model/load_sheet.h"
#include "trimsheet/model/seating.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <string>

namespace trimsheet {

// A read-only value field with its caption above it.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent);
    QLabel* EditLabel;
    void Place(int left, int top, int width);
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    enum class StartupResult { Ok, Cancelled, Failed };

    // Runs the whole start-up on `programFolder` (the folder of cfg, lng, img,
    // config.cfg and load.ini). Check Startup() before showing the window.
    // How the window tells the user about errors: message boxes, or (when no
    // one can answer a dialog: offscreen, screenshots) lines on standard
    // error, and a start-up that needs an answer fails instead of waiting.
    enum class Dialogs { Shown, Printed };

    explicit TfrmMain(const QString& programFolder, QWidget* parent = nullptr, Dialogs dialogs = Dialogs::Shown);
    ~TfrmMain() override;

    StartupResult Startup() const { return startupResult_; }
    int ExitCode() const { return startupResult_ == StartupResult::Failed ? 1 : 0; }

    // Event handlers.
    void FormActivate();
    void FormClose();
    void cmbCompartmentSelect();
    void segCargo0ValueChanged(TSpinEditGauge* sender);
    void segFuel0ValueChanged(TSpinEditGauge* sender);
    void chlstbxEquipmentClickCheck(QListWidgetItem* item);
    void btnRandom1Click();
    void btnRandom2Click();
    void btnRandom3Click();
    void btnRandom4Click();
    void btnRandom5Click();
    void bRandomSeatClick();
    void bAutomaticSeatClick();
    void btnWriteAircraftCfgClick();
    void S1Click();
    void mitChangeAircraftCfgClick();
    void mitAboutClick();
    void LanguageItemClick(QAction* item);
    void SeatMouseDown(TPictureControl* sender, Qt::MouseButton button);
    void EquipmentMouseDown(TPictureControl* sender, Qt::MouseButton button);

    // The trim sheet window and the printed load sheet of the current load.
    void mitTrimSheetClick();
    void mitLoadSheetPdfClick();
    LoadSheet CurrentLoadSheet() const;
    // Writes the load sheet of the current load; returns an error text, empty
    // on success.
    QString SaveLoadSheetPdf(const QString& path) const;
    TfrmTrimSheet* TrimSheet() const { return frmTrimSheet; }
    const LanguageFile& Language() const { return languageIni; }

    void LoadLanguage();
    // Sizes the cargo and fuel captions to their texts (after LoadLanguage).
    void LayoutInputCaptions();
    void BuildDefinitionList();
    void LoadDefinition(const QString& relativePath);
    void ReadAircraftData(const QString& path);
    void RecalculateTotals();

    const Compartment& compartmentModel() const { return compartment; }
    const AircraftData& aircraft() const { return aircraftData; }
    const QString& AircraftCfgPath() const { return aircraftCfgPath; }
    const QMap<QString, QString>& DefinitionMap() const { return definitionMap; }
    int ShowScheme() const { return showScheme; }

    // Controls, by their layout names.
    QMenuBar* mnuMain;
    QMenu* mitFile;
    QMenu* mitOptions;
    QMenu* mitLanguage;
    QAction* S1;
    QAction* mitChangeAircraftCfg;
    QAction* mitAbout;
    QMenu* mitTrimSheetMenu;
    QAction* mitTrimSheet;
    QAction* mitLoadSheetPdf;
    QGroupBox* grpbxCompartment;
    QLabel* imgCompartment;
    QGroupBox* grpbxFrontCargo;
    QLabel *Label5, *Label6;
    TSpinEditGauge *segCargo0, *segCargo1, *segCargo2, *segCargo3;
    QLabel *lblCargoMax0, *lblCargoMax1, *lblCargoMax2, *lblCargoMax3;
    QGroupBox* grpbxFuel;
    QLabel *Label1, *Label2, *Label3, *Label4;
    TSpinEditGauge *segFuel0, *segFuel1, *segFuel2, *segFuel3;
    QLabel *lblFuelMax0, *lblFuelMax1, *lblFuelMax2, *lblFuelMax3;
    QGroupBox* grpbxMiddleCargo;
    QLabel *Label7, *Label8;
    QGroupBox* grpbxSeating;
    QComboBox* cmbCompartment;
    QPushButton *btnRandom1, *btnRandom2, *btnRandom3, *btnRandom4, *btnRandom5;
    QGroupBox* grpbxEquipment;
    QListWidget* chlstbxEquipment;
    QGroupBox* GroupBox1;
    QLabel* Label9;
    QLineEdit* edtPassengersNumberToSeat;
    QPushButton *bRandomSeat, *bAutomaticSeat;
    QGroupBox* grpbxWeight;
    TLabeledEdit *edtEmptyWeight, *edtEquipmentWeight, *edtCommerceWeight, *edtFuelWeight, *edtTakeoffWeight,
        *edtLimitTakeoffWeight, *edtEmptyMac, *edtMacWithoutFuel, *edtMacWithFuel, *edtForwardMACLimit,
        *edtAftMACLimit;
    QPushButton* btnWriteAircraftCfg;
    QLabel* lblWarningMessage;
    QFileDialog* dlgOpen;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Builder;

    void CreateControls();
    void RunStartup();
    QString ExecuteOpenDialog();
    void ShowError(const QString& text);
    void ShowInfo(const QString& text);
    QString Path(const QString& relative) const;
    bool WriteConfig(const char* key, const std::string& value);
    bool SaveableConfig();
    void ReleaseDefinition();
    void ShowAircraftData();
    void ToggleSeatAsClick(int32_t row, int32_t seat);
    void SeatPassengers(bool random);
    void SetRed(QLineEdit* edit, bool red);

    QString programFolder;
    std::string configIni;
    LanguageFile languageIni;
    QString aircraftCfgPath;
    QString aircraftTitle;
    TfrmTrimSheet* frmTrimSheet = nullptr;
    AircraftData aircraftData;
    QMap<QString, QString> definitionMap;
    Compartment compartment;
    int showScheme = 1;
    QPixmap ecoSeatEmpty, ecoSeatLoad, busSeatEmpty, busSeatLoad;
    LcgRandom random;
    Dialogs dialogs_ = Dialogs::Shown;
    StartupResult startupResult_ = StartupResult::Ok;
    bool shownOnce_ = false;
    bool closed_ = false;
    bool noDefinitionReported_ = false;
};

}  // namespace trimsheet
