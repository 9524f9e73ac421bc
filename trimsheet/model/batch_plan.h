// The load planner without a window: the command line's arguments, and the
// planning of one load from them with the same definition reader, seating,
// arithmetic and writer as the main window.
#pragma once

#include "trimsheet/model/language.h"
#include "trimsheet/model/load_model.h"
#include "trimsheet/model/load_sheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trimsheet {

// Bad input on the command line or in a file it names: the message says
// which argument or file, and nothing has been written.
class BatchInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FuelRequest {
    bool percent = false;
    double value = 0.0;  // kg, or percent of the four tanks' capacity
};

struct BatchArguments {
    bool help = false;
    QString folder;       // program folder (cfg, lng, config.cfg, load.ini)
    QString aircraftCfg;  // empty: "aircraft_cfg" of config.cfg
    QString definition;   // title as listed, or file name in cfg
    int32_t passengers = 0;
    bool randomSeating = true;
    std::array<std::optional<int32_t>, 4> cargoKg{};  // holds I, IA, II, III
    FuelRequest fuel;
    std::vector<std::pair<QString, bool>> equipment;  // name, on
    bool write = false;
    QString pdf;
    bool json = false;
};

// Every argument except the program name. Throws BatchInputError naming the
// bad argument.
BatchArguments ParseBatchArguments(const QStringList& arguments);

// True when the arguments ask for the command line rather than the window.
bool IsBatchCommandLine(const QStringList& arguments);

extern const char* const kBatchUsage;

// Mains first, then the auxiliary tanks, each pair filled evenly (an odd
// kilogram goes to the right tank). Throws BatchInputError when the tanks
// cannot hold `kg`.
std::array<int32_t, 4> DistributeFuel(const Fuel& fuel, int32_t kg);
// Fills the tanks as asked (kg, or percent of the four tanks together) in
// the order DistributeFuel gives.
void PutFuel(Fuel& fuel, const FuelRequest& request);

struct PlannedLoad {
    QString programFolder;
    QString aircraftCfgPath;
    QString aircraftTitle;
    QString definitionTitle;
    QString definitionPath;  // "\cfg\<file>"
    LanguageFile language;
    AircraftData aircraft;
    Compartment compartment;
    int32_t seated = 0;

    LoadSheet Sheet() const;
    QString LoadIniPath() const;
};

// Reads config.cfg, aircraft.cfg and the definition, seats the passengers and
// puts cargo, fuel and equipment as asked. Throws BatchInputError (arguments)
// or CfgError (files).
PlannedLoad PlanLoad(const BatchArguments& arguments);

// The numbers of a load sheet as a script reads them.
QString FormatSheetText(const LoadSheet& sheet);
QString FormatSheetJson(const LoadSheet& sheet);

}  // namespace trimsheet
