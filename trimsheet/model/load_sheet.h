// The load sheet of one planned load: every station with its mass and arm,
// the totals of the weight group, and the three points of the CG envelope
// chart (empty aircraft, zero fuel, take-off). The main window, the trim
// sheet window, the printed sheet and the command line all read it, so they
// show the same numbers.
#pragma once

#include "trimsheet/model/language.h"
#include "trimsheet/model/load_model.h"

#include <QString>

#include <vector>

namespace trimsheet {

enum class StationKind { Row, Cargo, Equipment, Tank };

struct SheetStation {
    StationKind kind = StationKind::Row;
    int index = 0;  // row, hold, item or tank index in the compartment
    QString name;
    int32_t kg = 0;
    double armM = 0.0;   // definition coordinates (tanks: converted from their arm in feet)
    double armFt = 0.0;  // simulator coordinates
};

// One point of the chart: mass against CG in percent of the wing root chord.
struct EnvelopePoint {
    int32_t kg = 0;
    double cgPercent = 0.0;  // NaN when the chord cannot give one
    bool inside = false;
};

struct LoadSheet {
    QString aircraftTitle;
    QString definitionTitle;
    std::vector<SheetStation> stations;  // rows, holds, carried items, tanks
    AircraftData aircraft;
    Totals totals;
    EnvelopePoint empty;
    EnvelopePoint zeroFuel;
    EnvelopePoint takeoff;

    int32_t ZeroFuelKg() const { return zeroFuel.kg; }
    // The load is within limits when the main window shows no warning and
    // every point of the loading line lies inside the envelope.
    bool WithinLimits() const { return !totals.Warning() && empty.inside && zeroFuel.inside && takeoff.inside; }
};

// Inside the envelope: forward limit <= CG <= aft limit (a limit itself is
// inside) and mass <= the maximum take-off mass. An unknown CG is outside.
bool InsideEnvelope(int32_t kg, double cgPercent, const AircraftData& aircraft);

// Station names come from the language file (rows, holds and tanks by the
// main window's caption keys) with English words where a key is missing.
LoadSheet BuildLoadSheet(const Compartment& compartment, const AircraftData& aircraft, const QString& aircraftTitle,
                         const QString& definitionTitle, const LanguageFile& language);

// A text of the language file, or `fallback` when the file lacks the key.
QString Caption(const LanguageFile& language, int key, const char* fallback);

}  // namespace trimsheet
