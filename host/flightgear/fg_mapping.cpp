/*
 * Reads an aircraft mapping file with [aircraft], [read] and [write] sections into a Mapping. Each
 * [read] key names a quantity and gives a property path and a unit. It becomes one ReadEntry per
 * engine, tank, gear or radio, whose factor and offset turn the raw value into that quantity's
 * base unit. Each [write] key names a control and becomes WriteEntry rows with a path and a scale.
 * Names are looked up case-insensitively in the QUANTITIES, CONTROLS and UNITS tables. A bad line
 * is skipped and noted in warnings, while a missing file or a missing required quantity sets
 * error.
 */
#include "host/flightgear/fg_mapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "gauge_core/profile.h"

namespace vkfg {

namespace {

// A unit is accepted for a quantity only when both have the same Dim.
enum class Dim : uint8_t { Time, Bool, Angle, Rate, Length, Speed, Pressure, Temperature, Load, Ratio, Rpm, Voltage,
                           Number, Volume, MassFlow, Frequency };
// Per says which count an entry is repeated over, each copy taking its index in place of '#'.
enum class Per : uint8_t { None, Engine, Tank, Gear, Radio };

struct QuantityInfo {
    const char* name;
    Dim dim;
    Per per;
};
// In the order of Quantity.
constexpr QuantityInfo QUANTITIES[] = {
    {"sim_time", Dim::Time, Per::None},
    {"freeze", Dim::Bool, Per::None},
    {"latitude", Dim::Angle, Per::None},
    {"longitude", Dim::Angle, Per::None},
    {"altitude", Dim::Length, Per::None},
    {"height_above_ground", Dim::Length, Per::None},
    {"pitch", Dim::Angle, Per::None},
    {"bank", Dim::Angle, Per::None},
    {"heading", Dim::Angle, Per::None},
    {"magnetic_heading", Dim::Angle, Per::None},
    {"magnetic_variation", Dim::Angle, Per::None},
    {"turn_rate", Dim::Rate, Per::None},
    {"angle_of_attack", Dim::Angle, Per::None},
    {"calibrated_airspeed", Dim::Speed, Per::None},
    {"true_airspeed", Dim::Speed, Per::None},
    {"mach", Dim::Number, Per::None},
    {"vertical_speed", Dim::Speed, Per::None},
    {"static_pressure", Dim::Pressure, Per::None},
    {"outside_temperature", Dim::Temperature, Per::None},
    {"normal_load", Dim::Load, Per::None},
    {"lateral_load", Dim::Load, Per::None},
    {"longitudinal_load", Dim::Load, Per::None},
    {"ground_speed_north", Dim::Speed, Per::None},
    {"ground_speed_east", Dim::Speed, Per::None},
    {"aileron", Dim::Ratio, Per::None},
    {"elevator", Dim::Ratio, Per::None},
    {"elevator_trim", Dim::Ratio, Per::None},
    {"rudder", Dim::Ratio, Per::None},
    {"brake_left", Dim::Ratio, Per::None},
    {"brake_right", Dim::Ratio, Per::None},
    {"parking_brake", Dim::Bool, Per::None},
    {"flaps", Dim::Ratio, Per::None},
    {"bus_voltage", Dim::Voltage, Per::None},
    {"generator", Dim::Bool, Per::None},
    {"gear_position", Dim::Ratio, Per::Gear},
    {"weight_on_wheels", Dim::Bool, Per::Gear},
    {"throttle", Dim::Ratio, Per::Engine},
    {"engine_rpm", Dim::Rpm, Per::Engine},
    {"propeller_rpm", Dim::Rpm, Per::Engine},
    {"engine_running", Dim::Bool, Per::Engine},
    {"exhaust_temperature", Dim::Temperature, Per::Engine},
    {"oil_temperature", Dim::Temperature, Per::Engine},
    {"oil_pressure", Dim::Pressure, Per::Engine},
    {"fuel_pressure", Dim::Pressure, Per::Engine},
    {"fuel_flow", Dim::MassFlow, Per::Engine},
    {"torque", Dim::Ratio, Per::Engine},
    {"tank_level", Dim::Volume, Per::Tank},
    {"tank_capacity", Dim::Volume, Per::Tank},
};
// A table of the wrong length fails to compile. The row order must also match Quantity, because
// read_mapping turns a row's position into the Quantity value.
static_assert(std::size(QUANTITIES) == static_cast<std::size_t>(Quantity::Count));

struct ControlInfo {
    const char* name;
    Per per;
};
constexpr ControlInfo CONTROLS[] = {
    {"aileron", Per::None},       {"elevator", Per::None},      {"elevator_trim", Per::None},
    {"rudder", Per::None},        {"throttle", Per::Engine},    {"flaps", Per::None},
    {"gear_down", Per::None},     {"brake_left", Per::None},    {"brake_right", Per::None},
    {"parking_brake", Per::None}, {"nav_frequency", Per::Radio}, {"nav_course", Per::Radio},
    {"adf_frequency", Per::Radio}, {"freeze", Per::None},
};
// As for QUANTITIES: the row position becomes the Control value stored in each WriteEntry.
static_assert(std::size(CONTROLS) == static_cast<std::size_t>(Control::Count));

// A raw value becomes raw * factor + offset in the dimension's base unit. For example, 212 degf
// gives 212 * 5/9 + 255.372 = 373.15 K.
struct Unit {
    const char* name;
    Dim dim;
    double factor;
    double offset;
};
constexpr double GALLON = 0.003785411784;  // m3
constexpr double POUND = 0.45359237;       // kg
// Rows with factor 0, and "rpm", have their factor worked out in read_mapping from the aircraft's
// rated_rpm or fuel_density. The table values for those rows are not used.
constexpr Unit UNITS[] = {
    {"s", Dim::Time, 1, 0},
    {"bool", Dim::Bool, 1, 0},
    {"deg", Dim::Angle, 1, 0},
    {"rad", Dim::Angle, 180.0 / 3.14159265358979323846, 0},
    {"degps", Dim::Rate, 1, 0},
    {"radps", Dim::Rate, 180.0 / 3.14159265358979323846, 0},
    {"m", Dim::Length, 1, 0},
    {"ft", Dim::Length, 0.3048, 0},
    {"mps", Dim::Speed, 1, 0},
    {"kt", Dim::Speed, 1852.0 / 3600.0, 0},
    {"fps", Dim::Speed, 0.3048, 0},
    {"fpm", Dim::Speed, 0.3048 / 60.0, 0},
    {"kmh", Dim::Speed, 1 / 3.6, 0},
    {"pa", Dim::Pressure, 1, 0},
    {"hpa", Dim::Pressure, 100, 0},
    {"inhg", Dim::Pressure, 3386.389, 0},
    {"mmhg", Dim::Pressure, 133.322368, 0},
    {"psi", Dim::Pressure, 6894.757293, 0},
    {"k", Dim::Temperature, 1, 0},
    {"degc", Dim::Temperature, 1, 273.15},
    {"degf", Dim::Temperature, 5.0 / 9.0, 273.15 - 32.0 * 5.0 / 9.0},
    {"g", Dim::Load, 1, 0},
    {"fps2", Dim::Load, 0.3048 / 9.80665, 0},
    {"mps2", Dim::Load, 1 / 9.80665, 0},
    {"norm", Dim::Ratio, 1, 0},
    {"percent", Dim::Ratio, 0.01, 0},
    {"rpm", Dim::Rpm, 1, 0},          // divided by rated_rpm below
    {"rpm_percent", Dim::Rpm, 1, 0},  // already percent of rated
    {"volt", Dim::Voltage, 1, 0},
    {"number", Dim::Number, 1, 0},
    {"m3", Dim::Volume, 1, 0},
    {"l", Dim::Volume, 0.001, 0},
    {"gal", Dim::Volume, GALLON, 0},
    {"kg", Dim::Volume, 0, 0},        // by fuel_density below
    {"lb", Dim::Volume, 0, 0},
    {"kgps", Dim::MassFlow, 1, 0},
    {"kgph", Dim::MassFlow, 1 / 3600.0, 0},
    {"pph", Dim::MassFlow, POUND / 3600.0, 0},
    {"gph", Dim::MassFlow, 0, 0},     // by fuel_density below
};

// Only spaces and tabs are trimmed, so a stray carriage return stays in the text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The comparison ignores ASCII case only, and strings of different lengths never match.
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A leading '+' is stripped because from_chars rejects it. The whole trimmed text must parse, so
// empty text, trailing junk, inf and nan all give false and leave *out unchanged.
bool number(std::string_view text, double* out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// A property path goes into the line protocol as it is: no blanks, no line
// breaks, nothing but the characters FlightGear's property names use.
bool valid_path(std::string_view p) {
    // Paths must be 2 to 200 characters and start with '/'. '#' is allowed as the placeholder for
    // the index.
    if (p.size() < 2 || p.size() > 200 || p.front() != '/') return false;
    return std::all_of(p.begin(), p.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '.' ||
               c == '[' || c == ']' || c == '#';
    });
}

// Counts above the cockpit's maximum are clamped here. A count of 0 gives no entries at all for
// that quantity or control.
int count_for(Per per, const Mapping& m) {
    switch (per) {
        case Per::None: return 1;
        case Per::Engine: return std::min(m.engines, MAX_ENGINES);
        case Per::Tank: return std::min(m.tanks, MAX_TANKS);
        case Per::Gear: return std::min(m.gears, MAX_GEARS);
        case Per::Radio: return RADIOS;
    }
    return 1;
}

// Every '#' is replaced, and indexes start at 0: "/engines/engine[#]/rpm" with index 1 gives
// "/engines/engine[1]/rpm".
std::string with_index(std::string_view path, int index) {
    std::string out;
    for (char c : path) {
        if (c == '#') {
            out += std::to_string(index);
        } else {
            out += c;
        }
    }
    return out;
}

// Splits "a, b, c" at commas into at most `max` trimmed fields; false when there are more.
bool fields(std::string_view text, std::string_view* out, int max, int* n) {
    *n = 0;
    // The check comes before storing, so a field beyond max returns false: "a, b, c" with max 2
    // stores a and b, then fails. Empty text yields one empty field.
    while (true) {
        std::size_t comma = text.find(',');
        if (*n == max) return false;
        out[(*n)++] = trim(text.substr(0, comma));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

const char* quantity_name(Quantity q) {
    auto i = static_cast<std::size_t>(q);
    // Values outside the table give "?" instead of reading past it.
    return i < std::size(QUANTITIES) ? QUANTITIES[i].name : "?";
}

const char* control_name(Control c) {
    auto i = static_cast<std::size_t>(c);
    return i < std::size(CONTROLS) ? CONTROLS[i].name : "?";
}

// Returns the scale of the first entry for the control, or 1 when the control is not mapped.
double Mapping::write_scale(Control c) const {
    for (const WriteEntry& w : writes) {
        if (w.control == c) return w.scale;
    }
    return 1;
}

Mapping read_mapping(const std::string& file) {
    Mapping m;
    std::error_code ec;
    // The error_code overload makes an unreadable path report false rather than throw.
    if (!std::filesystem::is_regular_file(file, ec)) {
        m.error = file + ": no such mapping file";
        return m;
    }
    auto warn = [&](const std::string& section, const std::string& key, const std::string& text) {
        m.warnings.push_back(file + ": [" + section + "] " + key + ": " + text);
    };
    // Accepts whole numbers 0..16. A value above max is kept and only warned about; count_for
    // clamps it when entries are expanded.
    auto count = [&](const char* key, int fallback, int max) {
        std::string text = profile::read(file, "aircraft", key, "");
        double v = 0;
        if (text.empty()) return fallback;
        if (!number(text, &v) || v != std::floor(v) || v < 0 || v > 16) {
            warn("aircraft", key, "\"" + text + "\" is not a count of 0..16; " + std::to_string(fallback) + " taken");
            return fallback;
        }
        if (v > max) warn("aircraft", key, "the cockpit has room for " + std::to_string(max) + "; the rest is left out");
        return static_cast<int>(v);
    };
    // Zero and negative values fall back to the default. max itself is allowed.
    auto positive = [&](const char* key, double fallback, double max) {
        std::string text = profile::read(file, "aircraft", key, "");
        double v = 0;
        if (text.empty()) return fallback;
        if (!number(text, &v) || v <= 0 || v > max) {
            warn("aircraft", key, "\"" + text + "\" is not a number above 0 up to " + std::to_string(max) + "; default taken");
            return fallback;
        }
        return v;
    };
    // Without a name key, the file's stem is used, so "c172p.fgmap" gives "c172p".
    m.name = profile::read(file, "aircraft", "name", std::filesystem::path(file).stem().string());
    m.engines = count("engines", 1, MAX_ENGINES);
    m.tanks = count("tanks", 1, MAX_TANKS);
    m.gears = count("gears", 1, MAX_GEARS);
    m.flaps_full = positive("flaps_full", 30, 90);
    m.rated_rpm = positive("rated_rpm", 2700, 1e6);
    m.fuel_density = positive("fuel_density", 0.72, 2);

    for (const std::string& key : profile::section_keys(file, "read")) {
        auto q = std::find_if(std::begin(QUANTITIES), std::end(QUANTITIES),
                              [&](const QuantityInfo& info) { return same(info.name, key); });
        if (q == std::end(QUANTITIES)) {
            warn("read", key, "not a quantity the cockpit reads; left out");
            continue;
        }
        std::string value = profile::read(file, "read", key, "");
        std::string_view f[3];
        int n = 0;
        // Fewer than two fields, or more than three, is rejected.
        if (!fields(value, f, 3, &n) || n < 2) {
            warn("read", key, "needs \"path, unit\" or \"path, unit, scale\"; left out");
            continue;
        }
        if (!valid_path(f[0])) {
            warn("read", key, "\"" + std::string(f[0]) + "\" is not a property path; left out");
            continue;
        }
        auto u = std::find_if(std::begin(UNITS), std::end(UNITS), [&](const Unit& unit) { return same(unit.name, f[1]); });
        // This rejects unknown units and units of another dimension, such as "kt" for altitude.
        if (u == std::end(UNITS) || u->dim != q->dim) {
            warn("read", key, "\"" + std::string(f[1]) + "\" is not a unit of this quantity; left out");
            continue;
        }
        double scale = 1;
        // The scale multiplies both factor and offset, so it applies to the converted value: (raw
        // * factor + offset) * scale.
        if (n == 3 && !number(f[2], &scale)) {
            warn("read", key, "scale \"" + std::string(f[2]) + "\" is not a number; left out");
            continue;
        }
        double factor = u->factor;
        std::string_view unit = u->name;
        // With rated_rpm 2700, a raw 2700 rpm gives 100, meaning percent of rated.
        if (unit == "rpm") factor = 100.0 / m.rated_rpm;
        // Mass is turned into volume through fuel_density in kg per litre: 72 kg at 0.72 gives 0.1
        // m3.
        if (unit == "kg") factor = 0.001 / m.fuel_density;
        if (unit == "lb") factor = POUND * 0.001 / m.fuel_density;
        // Gallons per hour become kg/s: 10 gph at 0.72 gives 10 * 3.785 l * 0.72 / 3600 ≈ 0.00757
        // kg/s.
        if (unit == "gph") factor = GALLON * 1000.0 * m.fuel_density / 3600.0;
        auto quantity = static_cast<Quantity>(q - std::begin(QUANTITIES));
        int copies = count_for(q->per, m);
        // Without '#', every copy would read the same property, so only index 0 is kept.
        if (q->per != Per::None && std::string_view(f[0]).find('#') == std::string_view::npos && copies > 1) {
            warn("read", key, "the path has no '#' for the index; only the first is read");
            copies = 1;
        }
        for (int i = 0; i < copies; ++i) {
            m.reads.push_back({quantity, i, with_index(f[0], i), factor * scale, u->offset * scale});
        }
    }
    for (const std::string& key : profile::section_keys(file, "write")) {
        auto c = std::find_if(std::begin(CONTROLS), std::end(CONTROLS),
                              [&](const ControlInfo& info) { return same(info.name, key); });
        if (c == std::end(CONTROLS)) {
            warn("write", key, "not a control the cockpit writes; left out");
            continue;
        }
        std::string value = profile::read(file, "write", key, "");
        std::string_view f[2];
        int n = 0;
        if (!fields(value, f, 2, &n) || !valid_path(f[0])) {
            warn("write", key, "needs \"path\" or \"path, scale\"; left out");
            continue;
        }
        double scale = 1;
        if (n == 2 && !number(f[1], &scale)) {
            warn("write", key, "scale \"" + std::string(f[1]) + "\" is not a number; left out");
            continue;
        }
        if (scale == 0) {
            // the cockpit reads a control back through its scale
            warn("write", key, "scale 0 would hold the control still; left out");
            continue;
        }
        int copies = count_for(c->per, m);
        // Unlike reads, a write path without '#' drops to one copy without a warning.
        if (c->per != Per::None && std::string_view(f[0]).find('#') == std::string_view::npos) copies = 1;
        for (int i = 0; i < copies; ++i) {
            m.writes.push_back({static_cast<Control>(c - std::begin(CONTROLS)), i, with_index(f[0], i), scale});
        }
    }
    // The five quantities are checked in this order, and only the first one missing is reported;
    // the entries already parsed stay in m.
    for (Quantity required : {Quantity::SimTime, Quantity::Latitude, Quantity::Longitude, Quantity::Altitude,
                              Quantity::Heading}) {
        bool have = std::any_of(m.reads.begin(), m.reads.end(),
                                [&](const ReadEntry& e) { return e.quantity == required; });
        if (!have) {
            m.error = file + ": [read] has no " + quantity_name(required) + "; the cockpit cannot fly without it";
            break;
        }
    }
    return m;
}

}  // namespace vkfg
