// The load of one aircraft (seat rows, cargo holds, fuel tanks, equipment) and
// the aircraft's own weight-and-balance data, with the arithmetic of the load
// sheet. Definition files give kilograms and metres rearwards from a fixed
// reference; the simulator gives pounds and feet forwards from its reference
// point, which lies at a quarter of the wing root chord.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace trimsheet {

class TSeatImage;
class TEquipmentImage;

// The two mass factors are single precision: the load sheets this program
// replaced were computed that way, and the written station loads must match.
inline constexpr float kKgToLb = 2.2046225f;
inline constexpr float kLbToKg = 0.453592f;
inline constexpr double kMetresToFeet = 3.281;
inline constexpr double kChordLeadingEdgeM = 8.876;
inline constexpr double kReferenceChordFraction = 0.25;
inline constexpr int32_t kPassengerKg = 81;
inline constexpr double kFuelKgPerGallon = 3.03;
// The CG shown when there is no mass at all: the simulator's reference point.
inline constexpr double kEmptyCgPercentMac = 25.0;

struct Seat {
    int32_t x = 0;
    int32_t y = 0;
    bool occupied = false;
    TSeatImage* image = nullptr;  // owned by the cabin group box
};

struct Row {
    int32_t seatCount = 0;
    int32_t weightKg = 0;
    double armM = 0.0;
    std::vector<Seat> seats;
    bool business = false;
};

struct CargoHold {
    int32_t weightKg = 0;
    int32_t maxKg = 0;
    double armM = 0.0;
};

struct Cargo {
    int32_t count = 0;
    std::vector<CargoHold> holds;
    // Stores the value of the cargo input tagged `index`; an input without a
    // declared hold stores nothing.
    void SetWeight(int32_t index, int32_t kg);
};

enum FuelTankIndex { kRightMain = 0, kRightAux = 1, kLeftAux = 2, kLeftMain = 3 };

struct FuelTank {
    int32_t weightKg = 0;
    int32_t maxKg = 0;
    double armFt = 0.0;  // simulator coordinates, positive forwards
};

struct Fuel {
    int32_t count = 4;
    std::array<FuelTank, 4> tanks{};
    void SetWeight(int32_t index, int32_t kg);
};

struct EquipmentItem {
    int32_t weightKg = 0;
    bool on = false;
    double armM = 0.0;
    QString name;
    int32_t pointIndex = 0;  // 0: check list entry; k > 0: picture "point.k"
    bool enabled = true;     // list entries only: the user may change it
    QString picture;         // picture items: base name in the img folder
    int32_t x = 0;
    int32_t y = 0;
    TEquipmentImage* image = nullptr;  // owned by the cabin group box
};

struct Equipment {
    int32_t count = 0;
    std::vector<EquipmentItem> items;
};

struct AircraftData {
    int32_t emptyWeightKg = 0;
    int32_t maxGrossWeightKg = 0;
    double emptyCgArmFt = 0.0;
    double wingRootChordFt = 0.0;
    double emptyCgPercentMac = 0.0;
    double forwardLimitPercentMac = 0.0;
    double aftLimitPercentMac = 0.0;
};

struct Weights {
    int32_t total = 0;
    int32_t payloadKg = 0;
    int32_t equipmentKg = 0;
    int32_t fuelKg = 0;
};

struct CgResult {
    double withoutFuel = kEmptyCgPercentMac;
    double withFuel = kEmptyCgPercentMac;
};

struct Compartment {
    int32_t numberSeat = 0;
    int32_t rowCount = 0;
    std::vector<Row> rows;
    Cargo cargo;
    Fuel fuel;
    Equipment equipment;

    // Forgets the previous definition: no rows, holds, items; tanks empty.
    void Clear();
    // Occupies an empty seat or empties an occupied one; returns the new state.
    bool ToggleSeat(int32_t row, int32_t seat);
    int32_t DefinedSeats() const;

    // Writes the planned payload as "station_load.0" of aircraft.cfg and, when
    // asked, the per-station breakdown into load.ini. Throws WriteError when a
    // file could not be written; the file is then exactly as it was.
    void WriteStationLoads(const QString& aircraftCfgPath, double wingRootChordFt, bool writeBreakdown,
                           const QString& loadIniPath) const;
};

// A chord that is not positive gives no usable percent of chord: every
// percentage is then NaN and the window shows that it cannot judge the CG.
bool IsUsableChord(double wingRootChordFt);

// Position in metres (definition) -> arm in feet (simulator).
double StationArmFt(double positionM, double wingRootChordFt);
// Arm in feet (simulator) -> position in metres (definition): the inverse of
// StationArmFt, for stations such as the tanks that aircraft.cfg places.
double StationPositionM(double armFt, double wingRootChordFt);
// Arm in feet -> percent of the chord, larger is further aft.
double PercentMac(double armFt, double wingRootChordFt);

Weights SumWeights(const Compartment& compartment, int32_t emptyWeightKg);

// Pounds of `kg`, unrounded; the conversion every station uses.
double StationLb(int32_t kg);

CgResult ComputeCg(const Compartment& compartment, double wingRootChordFt, int32_t emptyLb, double emptyCgArmFt);

// Derives the three percent values of the aircraft data (needs the chord and
// the arms of the empty CG and the two limits).
void DeriveMacValues(AircraftData& data, double forwardLimitArmFt, double aftLimitArmFt);

// Result of one recalculation as the weight group shows it.
struct Totals {
    Weights weights;
    CgResult cg;
    bool takeoffOverLimit = false;
    bool cgOutOfLimit = false;
    bool Warning() const { return takeoffOverLimit || cgOutOfLimit; }
};
Totals ComputeTotals(const Compartment& compartment, const AircraftData& aircraft);

}  // namespace trimsheet
