// Which FlightGear properties make up the aircraft the cockpit flies, in which
// units, and where the cockpit's controls and radios go: an INI file per
// FlightGear aircraft ("c172p.fgmap", "ufo.fgmap" in the sim tree's flightgear
// folder). The file format is described in host/flightgear/README.md.
//
//   [aircraft]  engines, tanks, gears (how many of each FlightGear has, the
//               first two engines drive the cockpit's engines 1 and 2),
//               flaps_full (degrees at full flap), rated_rpm, fuel_density
//   [read]      quantity = property path, unit[, scale]
//   [write]     control = property path[, scale]
//
// A '#' in a path stands for the engine, tank, gear or radio index (0 first).
// Lines the reader cannot use are skipped with a "file:line"-free message
// naming the key, so a mapping made for another aircraft loads what it can.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkfg {

// What the world reads from FlightGear. Values arrive converted to the units
// named here (angles in degrees, the rest SI).
enum class Quantity : uint8_t {
    SimTime,          // s of simulated time
    Freeze,           // FlightGear paused (bool)
    Latitude,         // deg
    Longitude,        // deg
    Altitude,         // m above sea level
    HeightAboveGround,// m
    Pitch,            // deg, nose up positive
    Bank,             // deg, right wing down positive
    Heading,          // deg true
    MagneticHeading,  // deg
    MagneticVariation,// deg, east positive
    TurnRate,         // deg/s, right positive
    AngleOfAttack,    // deg
    CalibratedAirspeed,  // m/s
    TrueAirspeed,     // m/s
    Mach,
    VerticalSpeed,    // m/s, climb positive
    StaticPressure,   // Pa
    OutsideTemperature,  // K
    NormalLoad,       // g, 1 in level flight
    LateralLoad,      // g, along the right wing
    LongitudinalLoad, // g, along the nose
    GroundSpeedNorth, // m/s
    GroundSpeedEast,  // m/s
    Aileron,          // -1..1, positive rolls right
    Elevator,         // -1..1, positive nose down
    ElevatorTrim,     // -1..1, positive nose down
    Rudder,           // -1..1, positive yaws right
    BrakeLeft,        // 0..1
    BrakeRight,       // 0..1
    ParkingBrake,     // bool
    Flaps,            // 0..1 of full flap
    BusVoltage,       // V
    Generator,        // bool: a generator feeds the bus
    // per gear leg (#)
    GearPosition,     // 0 up .. 1 down
    WeightOnWheels,   // bool
    // per engine (#)
    Throttle,         // 0..1 (negative: reverse)
    EngineRpm,        // percent of rated
    PropellerRpm,     // percent of rated
    EngineRunning,    // bool
    ExhaustTemperature,  // K
    OilTemperature,   // K
    OilPressure,      // Pa
    FuelPressure,     // Pa
    FuelFlow,         // kg/s
    Torque,           // fraction of rated
    // per tank (#)
    TankLevel,        // m3
    TankCapacity,     // m3
    Count
};

// What the world writes to FlightGear.
enum class Control : uint8_t {
    Aileron,         // -1..1 positive rolls right
    Elevator,        // -1..1 positive nose down
    ElevatorTrim,    // -1..1 positive nose down
    Rudder,          // -1..1 positive yaws right
    Throttle,        // per engine, -1..1
    Flaps,           // 0..1 of full flap
    GearDown,        // bool
    BrakeLeft,       // 0..1
    BrakeRight,      // 0..1
    ParkingBrake,    // bool
    NavFrequency,    // per receiver, MHz
    NavCourse,       // per receiver, degrees
    AdfFrequency,    // per receiver, kHz
    Freeze,          // bool
    Count
};

const char* quantity_name(Quantity q);
const char* control_name(Control c);

struct ReadEntry {
    Quantity quantity;
    int index;            // engine, tank or gear index; 0 for the others
    std::string path;     // '#' already replaced
    double factor;        // to the quantity's unit, scale included
    double offset;        // added after the factor (temperatures)
};

struct WriteEntry {
    Control control;
    int index;
    std::string path;
    double scale;
};

struct Mapping {
    std::string name;              // the aircraft it was made for
    int engines = 1, tanks = 1, gears = 1;
    double flaps_full = 30;        // degrees at full flap
    double rated_rpm = 2700;       // rpm that reads 100 %
    double fuel_density = 0.72;    // kg per litre, for fuel measured by volume
    std::vector<ReadEntry> reads;
    std::vector<WriteEntry> writes;
    std::vector<std::string> warnings;
    std::string error;             // the mapping cannot be used (empty when it can)

    // The scale the cockpit's control is written with (1 when it is not written);
    // never 0.
    double write_scale(Control c) const;
};

// Engines, tanks and gear legs the cockpit has room for.
inline constexpr int MAX_ENGINES = 2, MAX_TANKS = 4, MAX_GEARS = 3, RADIOS = 2;

Mapping read_mapping(const std::string& path);

}  // namespace vkfg
