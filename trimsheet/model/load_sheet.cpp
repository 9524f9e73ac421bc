/*
 * Builds the LoadSheet that every view reads: one station per row, per hold, per switched-on
 * equipment item and per tank, in that order, then the totals and the three envelope points. Names
 * come from Caption with English fallbacks. The numbers come from StationArmFt, StationPositionM
 * and ComputeTotals, so the sheet matches the weight group.
 */
#include "trimsheet/model/load_sheet.h"

#include "trimsheet/model/cfg_number.h"

#include <cmath>

namespace trimsheet {

namespace {

// Captions of the main window that name the holds and tanks.
constexpr int kHoldKeys[4] = {109, 110, 111, 112};
constexpr const char* kHoldNames[4] = {"Cargo I", "Cargo IA", "Cargo II", "Cargo III"};
constexpr int kTankKeys[4] = {102, 103, 104, 105};
// Ordered like FuelTankIndex, so tank i gets kTankKeys[i] and kTankNames[i].
constexpr const char* kTankNames[4] = {"Right main", "Right aux", "Left aux", "Left main"};
constexpr int kRowKey = 150;

EnvelopePoint Point(int32_t kg, double cg, const AircraftData& aircraft) {
    return EnvelopePoint{kg, cg, InsideEnvelope(kg, cg, aircraft)};
}

}  // namespace

// A missing key and a key with an empty value both give the fallback, and with no language file
// every caption is the fallback.
QString Caption(const LanguageFile& language, int key, const char* fallback) {
    const QString text = language.Text(QString::number(key));
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// Every comparison is false for NaN, so an unknown CG, or a limit that is NaN, puts the point
// outside.
bool InsideEnvelope(int32_t kg, double cgPercent, const AircraftData& aircraft) {
    return cgPercent >= aircraft.forwardLimitPercentMac && cgPercent <= aircraft.aftLimitPercentMac &&
           kg <= aircraft.maxGrossWeightKg;
}

LoadSheet BuildLoadSheet(const Compartment& compartment, const AircraftData& aircraft, const QString& aircraftTitle,
                         const QString& definitionTitle, const LanguageFile& language) {
    LoadSheet sheet;
    sheet.aircraftTitle = aircraftTitle;
    sheet.definitionTitle = definitionTitle;
    sheet.aircraft = aircraft;
    const double chord = aircraft.wingRootChordFt;
    const QString row = Caption(language, kRowKey, "Row");
    // Rows are numbered from 1 in the name ("Row 1" for index 0), while index stays 0-based.
    for (size_t i = 0; i < compartment.rows.size(); ++i) {
        const Row& r = compartment.rows[i];
        sheet.stations.push_back({StationKind::Row, static_cast<int>(i), row + QLatin1Char(' ') + QString::number(i + 1),
                                  r.weightKg, r.armM, StationArmFt(r.armM, chord)});
    }
    for (size_t i = 0; i < compartment.cargo.holds.size(); ++i) {
        const CargoHold& h = compartment.cargo.holds[i];
        // Only the first four holds have caption keys; the hold at index 4 is named "Cargo 5".
        const QString name = i < 4 ? Caption(language, kHoldKeys[i], kHoldNames[i])
                                   : QStringLiteral("Cargo %1").arg(i + 1);
        sheet.stations.push_back({StationKind::Cargo, static_cast<int>(i), name, h.weightKg, h.armM,
                                  StationArmFt(h.armM, chord)});
    }
    for (size_t i = 0; i < compartment.equipment.items.size(); ++i) {
        const EquipmentItem& item = compartment.equipment.items[i];
        // Items switched off are skipped, but index still counts positions in the full item list.
        if (!item.on) continue;
        sheet.stations.push_back({StationKind::Equipment, static_cast<int>(i), item.name, item.weightKg, item.armM,
                                  StationArmFt(item.armM, chord)});
    }
    for (size_t i = 0; i < compartment.fuel.tanks.size(); ++i) {
        const FuelTank& t = compartment.fuel.tanks[i];
        // A tank's metre position is derived back from its stored arm in feet.
        sheet.stations.push_back({StationKind::Tank, static_cast<int>(i), Caption(language, kTankKeys[i], kTankNames[i]),
                                  t.weightKg, StationPositionM(t.armFt, chord), t.armFt});
    }

    sheet.totals = ComputeTotals(compartment, aircraft);
    const Weights& w = sheet.totals.weights;
    // Uses the stored percent value, so DeriveMacValues must already have run on aircraft.
    sheet.empty = Point(aircraft.emptyWeightKg, aircraft.emptyCgPercentMac, aircraft);
    // Zero-fuel mass is total minus fuel, so it includes the empty weight.
    sheet.zeroFuel = Point(w.total - w.fuelKg, sheet.totals.cg.withoutFuel, aircraft);
    sheet.takeoff = Point(w.total, sheet.totals.cg.withFuel, aircraft);
    return sheet;
}

}  // namespace trimsheet
