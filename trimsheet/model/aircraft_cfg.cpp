/*
 * Reads the aircraft's weights, empty CG arm, CG limits and four fuel tanks from aircraft.cfg
 * through the profile reader, converting units and prefixing parse errors with file, section and
 * key. In the other direction it sums rows, holds and carried equipment into one payload station,
 * writes it as station_load.0 of aircraft.cfg and optionally writes one station per item to
 * load.ini. Writing checks both files first, replaces each file with one profile::write_many call,
 * and puts aircraft.cfg back from a snapshot when load.ini then fails.
 */
#include "trimsheet/model/aircraft_cfg.h"

#include "gauge_core/profile.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/program_files.h"
#include "trimsheet/model/text_codec.h"

#include <QDir>
#include <QFileInfo>

namespace trimsheet {

namespace {

constexpr const char* kWeightSection = "WEIGHT_AND_BALANCE";
// Index order matches fuel.tanks: key i fills tanks[i], so RightMain is tank 0 and LeftMain tank
// 3.
constexpr const char* kFuelKeys[4] = {"RightMain", "RightAux", "LeftAux", "LeftMain"};

// Message prefix such as "<path with native separators>", [fuel] LeftAux: , to which the reason is
// appended.
std::string Where(const QString& path, const char* section, const std::string& key) {
    return "\"" + QDir::toNativeSeparators(path).toStdString() + "\", [" + section + "] " + key + ": ";
}

double Number(const QString& path, const char* section, const char* key, const std::string& text) {
    try {
        // ParseCfgNumber's own message is kept and the location put in front, so the CfgError says
        // which value is bad.
        return ParseCfgNumber(text);
    } catch (const CfgError& e) {
        throw CfgError(Where(path, section, key) + e.what());
    }
}

double ReadNumber(const QString& path, const char* section, const char* key) {
    // A missing key reads as "0", so an absent number gives 0 rather than an error.
    return Number(path, section, key, profile::read(LocalPath(path), section, key, "0"));
}

std::string StationKey(size_t n) { return "station_load." + std::to_string(n); }

// Deletes "station_load.<from>", "station_load.<from+1>", ... while `more`
// says the key is still there, so that stations left by an earlier, longer
// plan do not stay behind.
template <typename More>
void DeleteFollowing(std::vector<profile::Change>& changes, size_t from, More more) {
    // Deletion stops at the first key that fails the test, so a gap in the numbering ends it.
    for (size_t n = from; more(StationKey(n)); ++n) {
        profile::Change c;
        c.section = kWeightSection;
        c.key = StationKey(n);
        c.delete_key = true;
        changes.push_back(std::move(c));
    }
}

profile::Change SetKey(const std::string& key, const std::string& value) {
    profile::Change c;
    c.section = kWeightSection;
    c.key = key;
    c.value = value;
    return c;
}

}  // namespace

AircraftData ReadAircraftData(const QString& path) {
    AircraftData data;
    // Pounds are truncated to whole pounds, converted with kLbToKg and truncated again to whole
    // kilograms.
    data.emptyWeightKg = TruncToInt32(TruncToInt32(ReadNumber(path, kWeightSection, "empty_weight")) *
                                      static_cast<double>(kLbToKg));
    data.maxGrossWeightKg = TruncToInt32(
        TruncToInt32(ReadNumber(path, kWeightSection, "max_gross_weight")) * static_cast<double>(kLbToKg));
    data.wingRootChordFt = ReadNumber(path, "airplane_geometry", "wing_root_chord");

    // Only the first coordinate is the arm: "0.295, 0, 0" gives 0.295. A value without a comma,
    // including the default "0" of a missing key, is refused.
    const std::string position = profile::read(LocalPath(path), kWeightSection, "empty_weight_CG_position", "0");
    const size_t comma = position.find(',');
    if (comma == std::string::npos)
        throw CfgError(Where(path, kWeightSection, "empty_weight_CG_position") +
                       "the value must be a comma list of coordinates, found \"" + position + "\"");
    data.emptyCgArmFt = Number(path, kWeightSection, "empty_weight_CG_position", position.substr(0, comma));

    const double forward = ReadNumber(path, kWeightSection, "CG_forward_limit");
    const double aft = ReadNumber(path, kWeightSection, "CG_aft_limit");
    // The two limits are turned into MAC-based values together with the data already read.
    DeriveMacValues(data, forward, aft);
    return data;
}

QString ReadAircraftTitle(const QString& path) {
    const std::string raw = profile::read(LocalPath(path), "fltsim.0", "title");
    // The title is decoded with the encoding detected for this file; an empty result falls back to
    // the name of the folder holding aircraft.cfg.
    if (!raw.empty()) return DecodeText(raw, DetectFileEncoding(path));
    return QFileInfo(path).absoluteDir().dirName();
}

void ReadFuelTanks(const QString& path, Fuel& fuel) {
    const std::string local = LocalPath(path);
    for (size_t i = 0; i < 4; ++i) {
        const char* key = kFuelKeys[i];
        // Existence is checked on its own, so a missing tank gets its own message apart from a
        // malformed one.
        if (!profile::exists(local, "fuel", key))
            throw CfgError(Where(path, "fuel", key) + "the tank is missing");
        const std::string value = profile::read(local, "fuel", key);
        std::vector<std::string> fields;
        size_t start = 0;
        // Splits at every comma and keeps empty fields: "0.8, 9.5, 3.0, 420.0, 4.0" gives five
        // fields, a value without a comma one field.
        while (true) {
            const size_t comma = value.find(',', start);
            fields.push_back(value.substr(start, comma == std::string::npos ? comma : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (fields.size() < 4)
            throw CfgError(Where(path, "fuel", key) +
                           "expected position, lateral, vertical and capacity, found \"" + value + "\"");
        FuelTank& tank = fuel.tanks[i];
        tank.armFt = Number(path, "fuel", key, fields[0]);
        // Field 0 is the arm and field 3 the capacity in gallons, converted with kFuelKgPerGallon,
        // truncated and raised to 0 if negative; fields 1 and 2 are not used. Each tank starts
        // empty.
        tank.maxKg = std::max(0, TruncToInt32(Number(path, "fuel", key, fields[3]) * kFuelKgPerGallon));
        tank.weightKg = 0;
    }
    fuel.count = 4;
}

PayloadStation ComputePayloadStation(const Compartment& compartment, double wingRootChordFt) {
    int32_t lb = 0;
    double moment = 0.0;
    // Each station adds StationLb(kg) pounds and arm times pounds to the moment; the pound total
    // is truncated after every addition while the moment keeps its fractions.
    auto add = [&](int32_t kg, double positionM) {
        const double wLb = StationLb(kg);
        lb = TruncToInt32(lb + wLb);
        moment = moment + StationArmFt(positionM, wingRootChordFt) * wLb;
    };
    for (const Row& r : compartment.rows) add(r.weightKg, r.armM);
    for (const CargoHold& h : compartment.cargo.holds) add(h.weightKg, h.armM);
    for (const EquipmentItem& item : compartment.equipment.items)
        if (item.on) add(item.weightKg, item.armM);
    PayloadStation station;
    station.lb = lb;
    // The arm is moment over pounds: 200 lb at 10 ft and 100 lb at 16 ft give 3600 / 300 = 12 ft.
    // No payload gives arm 0 instead of a division by zero.
    station.armFt = lb != 0 ? moment / lb : 0.0;
    return station;
}

std::vector<std::string> BreakdownValues(const Compartment& compartment, double wingRootChordFt) {
    std::vector<std::string> values;
    auto add = [&](int32_t kg, double positionM, const std::string& name) {
        // Each line is "lb,arm_ft,0,0,name" with both numbers in FormatGeneral6 form.
        values.push_back(FormatGeneral6(StationLb(kg)) + "," +
                         FormatGeneral6(StationArmFt(positionM, wingRootChordFt)) + ",0,0," + name);
    };
    for (size_t i = 0; i < compartment.rows.size(); ++i)
        add(compartment.rows[i].weightKg, compartment.rows[i].armM, "Row_" + std::to_string(i + 1));
    for (size_t n = 0; n < compartment.cargo.holds.size(); ++n)
        add(compartment.cargo.holds[n].weightKg, compartment.cargo.holds[n].armM, "Cargo_" + std::to_string(n + 1));
    // Names count from 1 within each kind; equipment keeps its position even when earlier items
    // are off, so Equip_3 can follow Equip_1.
    for (size_t j = 0; j < compartment.equipment.items.size(); ++j) {
        const EquipmentItem& item = compartment.equipment.items[j];
        if (item.on) add(item.weightKg, item.armM, "Equip_" + std::to_string(j + 1));
    }
    return values;
}

void Compartment::WriteStationLoads(const QString& aircraftCfgFile, double wingRootChordFt, bool writeBreakdown,
                                    const QString& loadIniFile) const {
    // In a tree installed for all users both go to the user's own copies.
    const QString aircraftCfgPath = UserSaveFile(aircraftCfgFile);
    // load.ini is moved to the user's copy only when it is going to be written.
    const QString loadIniPath = writeBreakdown ? UserSaveFile(loadIniFile) : loadIniFile;
    // Both files are checked before either is written. A file marked
    // read-only is not replaced: the atomic replacement would otherwise
    // succeed wherever the folder is writable (and always as root).
    for (const QString& path : {aircraftCfgPath, writeBreakdown ? loadIniPath : QString()}) {
        // The empty entry stands for a load.ini that will not be written.
        if (path.isEmpty()) continue;
        const QString why = WhyNotWritable(path);
        if (!why.isEmpty()) throw WriteError((why + QStringLiteral("; nothing was written.")).toStdString());
    }
    // Taken before any write, so aircraft.cfg can be put back if load.ini fails later.
    const FileSnapshot aircraftBefore(aircraftCfgPath);
    const std::string aircraft = LocalPath(aircraftCfgPath);
    const PayloadStation station = ComputePayloadStation(*this, wingRootChordFt);
    std::vector<profile::Change> changes;
    // Station 0 carries the whole payload under the name "Weight".
    changes.push_back(SetKey(StationKey(0), FormatGeneral6(station.lb) + "," + FormatGeneral6(station.armFt) +
                                                ",0,0,Weight"));
    // In aircraft.cfg a later station is deleted while it reads non-empty; in load.ini below,
    // while the key exists at all.
    DeleteFollowing(changes, 1, [&](const std::string& key) {
        return !profile::read(aircraft, kWeightSection, key).empty();
    });
    // One atomic replacement: the simulator never finds a file with the new
    // station 0 but the old stations behind it, or a half-written file.
    if (!profile::write_many(aircraft, changes))
        throw WriteError("\"" + QDir::toNativeSeparators(aircraftCfgPath).toStdString() +
                         "\" could not be written; it was left unchanged and load.ini was not written.");

    if (!writeBreakdown) return;
    const std::string loadIni = LocalPath(loadIniPath);
    const std::vector<std::string> values = BreakdownValues(*this, wingRootChordFt);
    std::vector<profile::Change> breakdown;
    // One station per row, hold and carried item, numbered from 0; numbers beyond them from an
    // earlier, longer breakdown are deleted.
    for (size_t k = 0; k < values.size(); ++k) breakdown.push_back(SetKey(StationKey(k), values[k]));
    DeleteFollowing(breakdown, values.size(),
                    [&](const std::string& key) { return profile::exists(loadIni, kWeightSection, key); });
    if (!profile::write_many(loadIni, breakdown)) {
        // The two files belong together: without the breakdown, aircraft.cfg
        // goes back to what it was.
        const std::string failed =
            "\"" + QDir::toNativeSeparators(loadIniPath).toStdString() + "\" could not be written; it was left unchanged";
        // A non-empty result from Restore is the reason aircraft.cfg stays changed, and goes into
        // the error.
        const QString restore = aircraftBefore.Restore();
        if (!restore.isEmpty())
            throw WriteError(failed + ", but aircraft.cfg was written and " + restore.toStdString() + ".");
        throw WriteError(failed + " and aircraft.cfg was put back as it was: nothing was written.");
    }
}

}  // namespace trimsheet
