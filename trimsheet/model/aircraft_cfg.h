// Exchange with the simulator's aircraft configuration ("aircraft.cfg"):
// the aircraft's own weight-and-balance data and fuel tanks are read from it,
// the planned payload is written back as one load station.
#pragma once

#include "trimsheet/model/load_model.h"

#include <QString>

#include <string>
#include <vector>

namespace trimsheet {

// Throws CfgError (naming file and key) on a value that is not a number,
// including an "empty_weight_CG_position" without a comma.
AircraftData ReadAircraftData(const QString& path);

// Name of the aircraft for the load sheet: "title" of [fltsim.0], else the
// name of the folder that holds aircraft.cfg.
QString ReadAircraftTitle(const QString& path);

// Tanks RightMain, RightAux, LeftAux, LeftMain of section "fuel": arm (feet)
// and capacity (US gallons -> kg); all four keys are required.
void ReadFuelTanks(const QString& path, Fuel& fuel);

// The payload station written to aircraft.cfg: mass in whole pounds, arm in
// feet; an empty payload has arm 0.
struct PayloadStation {
    int32_t lb = 0;
    double armFt = 0.0;
};
PayloadStation ComputePayloadStation(const Compartment& compartment, double wingRootChordFt);

// "w,a,0,0,Row_1" ... lines of load.ini, in order rows, holds, carried items.
std::vector<std::string> BreakdownValues(const Compartment& compartment, double wingRootChordFt);

}  // namespace trimsheet
