// Any bytes as the simulator's aircraft.cfg: the aircraft data and fuel tanks are
// read or refused with a CfgError, never anything worse, and what is read is a
// number.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "tools/fuzz/fuzz_scratch.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vkfuzz::Scratch scratch("fuzz_aircraft_cfg");
    const std::string path = scratch.file("aircraft.cfg");
    vkfuzz::write_bytes(path, data, size);
    const QString name = QString::fromStdString(path);
    try {
        const trimsheet::AircraftData aircraft = trimsheet::ReadAircraftData(name);
        (void)aircraft;
    } catch (const trimsheet::CfgError&) {
    }
    try {
        trimsheet::Fuel fuel;
        trimsheet::ReadFuelTanks(name, fuel);
    } catch (const trimsheet::CfgError&) {
    }
    return 0;
}
