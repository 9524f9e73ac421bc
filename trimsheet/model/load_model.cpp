/*
 * Does the load sheet arithmetic: kilogram sums per group and the centre of gravity in percent of
 * the wing root chord. Definition positions in metres become simulator arms through StationArmFt
 * before each moment is added, while tank arms are already in feet and go in unchanged.
 * ComputeTotals joins both with the aircraft data, whose percent limits DeriveMacValues must have
 * filled in first.
 */
#include "trimsheet/model/load_model.h"

#include "trimsheet/model/cfg_number.h"

#include <cmath>
#include <limits>

namespace trimsheet {

namespace {

// Saturates instead of wrapping: a 64-bit sum of 3,000,000,000 becomes 2,147,483,647.
int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// One station of the payload sum: the pounds are truncated after every
// station (not once at the end), the moment keeps the unrounded pounds.
void AddStation(int32_t kg, double armFt, int32_t& lb, double& moment) {
    // Example: 81 kg gives about 178.57 lb, so lb grows by 178 while the moment grows by arm times
    // 178.57.
    const double wLb = StationLb(kg);
    lb = TruncToInt32(lb + wLb);
    moment = moment + armFt * wLb;
}

}  // namespace

// Negative or too large indices are ignored, and count is not consulted.
void Cargo::SetWeight(int32_t index, int32_t kg) {
    if (index >= 0 && index < static_cast<int32_t>(holds.size())) holds[static_cast<size_t>(index)].weightKg = kg;
}

void Fuel::SetWeight(int32_t index, int32_t kg) {
    if (index >= 0 && index < static_cast<int32_t>(tanks.size())) tanks[static_cast<size_t>(index)].weightKg = kg;
}

// Fuel is reset to a default Fuel, so all four tanks get zero weight, capacity and arm.
void Compartment::Clear() {
    numberSeat = 0;
    rowCount = 0;
    rows.clear();
    cargo = Cargo{};
    fuel = Fuel{};
    equipment = Equipment{};
}

// An out-of-range row or seat returns false, the same as a seat just emptied. Each toggle moves
// the row weight by kPassengerKg, so two occupied seats add 162 kg.
bool Compartment::ToggleSeat(int32_t row, int32_t seat) {
    if (row < 0 || row >= static_cast<int32_t>(rows.size())) return false;
    Row& r = rows[static_cast<size_t>(row)];
    if (seat < 0 || seat >= static_cast<int32_t>(r.seats.size())) return false;
    Seat& s = r.seats[static_cast<size_t>(seat)];
    if (s.occupied) {
        s.occupied = false;
        r.weightKg -= kPassengerKg;
    } else {
        s.occupied = true;
        r.weightKg += kPassengerKg;
    }
    return s.occupied;
}

// Counts the seats in the rows, not seatCount or numberSeat.
int32_t Compartment::DefinedSeats() const {
    int64_t n = 0;
    for (const Row& r : rows) n += static_cast<int64_t>(r.seats.size());
    return Clamp32(n);
}

bool IsUsableChord(double wingRootChordFt) { return wingRootChordFt > 0.0; }

// Example: position 8.876 m on a 10 ft chord gives 0 + 2.5 = 2.5 ft; a position further aft gives
// a smaller arm.
double StationArmFt(double positionM, double wingRootChordFt) {
    return (kChordLeadingEdgeM * kMetresToFeet - positionM * kMetresToFeet) +
           wingRootChordFt * kReferenceChordFraction;
}

double StationPositionM(double armFt, double wingRootChordFt) {
    return kChordLeadingEdgeM - (armFt - wingRootChordFt * kReferenceChordFraction) / kMetresToFeet;
}

// Example on a 10 ft chord: arm 2.5 ft gives 0 %, arm 0 gives 25 %, arm −2.5 gives 50 %.
double PercentMac(double armFt, double wingRootChordFt) {
    if (!IsUsableChord(wingRootChordFt)) return std::numeric_limits<double>::quiet_NaN();
    return (wingRootChordFt * kReferenceChordFraction - armFt) / wingRootChordFt * 100.0;
}

double StationLb(int32_t kg) { return static_cast<double>(kg) * static_cast<double>(kKgToLb); }

// Payload is rows plus holds, equipment counts only items switched on, and total adds the empty
// weight to the three group sums after each has been clamped.
Weights SumWeights(const Compartment& compartment, int32_t emptyWeightKg) {
    int64_t payload = 0;
    for (const Row& r : compartment.rows) payload += r.weightKg;
    for (const CargoHold& h : compartment.cargo.holds) payload += h.weightKg;
    int64_t equipment = 0;
    for (const EquipmentItem& item : compartment.equipment.items)
        if (item.on) equipment += item.weightKg;
    int64_t fuel = 0;
    for (const FuelTank& t : compartment.fuel.tanks) fuel += t.weightKg;
    Weights w;
    w.payloadKg = Clamp32(payload);
    w.equipmentKg = Clamp32(equipment);
    w.fuelKg = Clamp32(fuel);
    w.total = Clamp32(int64_t{emptyWeightKg} + w.payloadKg + w.equipmentKg + w.fuelKg);
    return w;
}

// Moments use the unrounded pounds, but the divisor is the truncated pound total.
CgResult ComputeCg(const Compartment& compartment, double wingRootChordFt, int32_t emptyLb, double emptyCgArmFt) {
    int32_t lb = 0;
    double moment = 0.0;
    for (const Row& r : compartment.rows) AddStation(r.weightKg, StationArmFt(r.armM, wingRootChordFt), lb, moment);
    for (const CargoHold& h : compartment.cargo.holds)
        AddStation(h.weightKg, StationArmFt(h.armM, wingRootChordFt), lb, moment);
    for (const EquipmentItem& item : compartment.equipment.items)
        if (item.on) AddStation(item.weightKg, StationArmFt(item.armM, wingRootChordFt), lb, moment);
    lb = Clamp32(int64_t{lb} + emptyLb);
    moment = moment + emptyLb * emptyCgArmFt;

    CgResult cg;
    // With no mass at all, the default kEmptyCgPercentMac stays instead of a division by zero.
    if (lb != 0) cg.withoutFuel = PercentMac(moment / lb, wingRootChordFt);

    int32_t fuelLb = 0;
    double fuelMoment = 0.0;
    for (const FuelTank& t : compartment.fuel.tanks) AddStation(t.weightKg, t.armFt, fuelLb, fuelMoment);

    const int64_t allLb = int64_t{lb} + fuelLb;
    if (allLb != 0) cg.withFuel = PercentMac((moment + fuelMoment) / static_cast<double>(allLb), wingRootChordFt);
    return cg;
}

void DeriveMacValues(AircraftData& data, double forwardLimitArmFt, double aftLimitArmFt) {
    data.emptyCgPercentMac = PercentMac(data.emptyCgArmFt, data.wingRootChordFt);
    data.forwardLimitPercentMac = PercentMac(forwardLimitArmFt, data.wingRootChordFt);
    data.aftLimitPercentMac = PercentMac(aftLimitArmFt, data.wingRootChordFt);
}

// Take-off is over the limit only when it is strictly above the maximum gross weight; the empty
// pounds are truncated once before the CG is computed.
Totals ComputeTotals(const Compartment& compartment, const AircraftData& aircraft) {
    Totals t;
    t.weights = SumWeights(compartment, aircraft.emptyWeightKg);
    t.takeoffOverLimit = aircraft.maxGrossWeightKg < t.weights.total;
    const int32_t emptyLb = TruncToInt32(StationLb(aircraft.emptyWeightKg));
    t.cg = ComputeCg(compartment, aircraft.wingRootChordFt, emptyLb, aircraft.emptyCgArmFt);
    // Written as "not >= forward" so that an unknown CG (NaN, no usable
    // chord) counts as outside the limits rather than inside them.
    t.cgOutOfLimit = !(t.cg.withFuel >= aircraft.forwardLimitPercentMac) || t.cg.withFuel > aircraft.aftLimitPercentMac;
    return t;
}

}  // namespace trimsheet
