// Mapping files: the shipped ones load cleanly, units convert to the world's,
// and lines a reader cannot use are left out with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/flightgear/fg_mapping.h"

namespace {

const std::string MAPS = std::string(VK_SOURCE_DIR) + "/host/flightgear/data/";

// Writes `text` to a temp file named by pid and a counter, so tests in one run and parallel runs
// never share a file. The file is removed when the TempMap goes.
struct TempMap {
    std::string path;
    explicit TempMap(const std::string& text) {
        path = (std::filesystem::temp_directory_path() / ("fgmap_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(counter()++) + ".fgmap"))
                   .string();
        // The temporary ofstream flushes and closes at the end of this statement, before
        // read_mapping opens the file.
        std::ofstream(path) << text;
    }
    ~TempMap() { std::remove(path.c_str()); }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// Five reads: sim_time, position and heading. Cases that add one bad line therefore expect exactly
// five reads back.
const char* const MINIMAL =
    "[read]\nsim_time = /sim/time/elapsed-sec, s\nlatitude = /position/latitude-deg, deg\n"
    "longitude = /position/longitude-deg, deg\naltitude = /position/altitude-ft, ft\n"
    "heading = /orientation/heading-deg, deg\n";

// Returns the first read entry with this quantity and index, or nullptr if there is none.
const vkfg::ReadEntry* find(const vkfg::Mapping& m, vkfg::Quantity q, int index = 0) {
    for (const auto& e : m.reads) {
        if (e.quantity == q && e.index == index) return &e;
    }
    return nullptr;
}

TEST(FlightGearMapping, ShippedMappingsLoadWithoutAWord) {
    for (const char* name : {"c172p", "ufo"}) {
        vkfg::Mapping m = vkfg::read_mapping(MAPS + name + ".fgmap");
        EXPECT_TRUE(m.error.empty()) << m.error;
        EXPECT_TRUE(m.warnings.empty()) << ::testing::PrintToString(m.warnings);
        EXPECT_EQ(m.name, name);
    }
    vkfg::Mapping c172p = vkfg::read_mapping(MAPS + "c172p.fgmap");
    EXPECT_EQ(c172p.engines, 1);
    // The c172p's third gear reads from a path with its index filled in.
    ASSERT_NE(find(c172p, vkfg::Quantity::GearPosition, 2), nullptr);
    EXPECT_EQ(find(c172p, vkfg::Quantity::GearPosition, 2)->path, "/gear/gear[2]/position-norm");
    // With one engine, no entry exists for engine index 1.
    EXPECT_EQ(find(c172p, vkfg::Quantity::EngineRpm, 1), nullptr);
}

TEST(FlightGearMapping, UnitsConvertToTheWorldsUnits) {
    // Two engines make the "#" paths expand for indices 0 and 1. A rated rpm of 2000 turns 1500
    // rpm into 75 %, and a fuel density of 0.8 turns volume into mass.
    TempMap map(std::string("[aircraft]\nengines = 2\nrated_rpm = 2000\nfuel_density = 0.8\n") + MINIMAL +
                "outside_temperature = /t, degf\nstatic_pressure = /p, inhg\ncalibrated_airspeed = /v, kt\n"
                "vertical_speed = /vs, fpm\nengine_rpm = /engines/engine[#]/rpm, rpm\n"
                "fuel_flow = /engines/engine[#]/ff, gph\ntank_level = /tank[#], kg\nbank = /roll, rad, -1\n");
    vkfg::Mapping m = vkfg::read_mapping(map.path);
    ASSERT_TRUE(m.error.empty()) << m.error;
    struct Case {
        vkfg::Quantity q;
        int index;
        double fg, world;
    };
    // 212 °F is 100 °C = 373.15 K; 29.92126 inHg ≈ 101325 Pa; 100 kt ≈ 51.444 m/s; 1000 ft/min =
    // 5.08 m/s; 80 kg at 0.8 kg/l is 100 l = 0.1 m³; 0.5 rad ≈ 28.648° times the scale of -1.
    const Case cases[] = {
        {vkfg::Quantity::Altitude, 0, 1000, 304.8},
        {vkfg::Quantity::OutsideTemperature, 0, 212, 373.15},
        {vkfg::Quantity::OutsideTemperature, 0, -40, 233.15},
        {vkfg::Quantity::StaticPressure, 0, 29.92126, 101325.0},
        {vkfg::Quantity::CalibratedAirspeed, 0, 100, 51.4444444},
        {vkfg::Quantity::VerticalSpeed, 0, 1000, 5.08},
        {vkfg::Quantity::EngineRpm, 1, 1500, 75.0},                       // percent of rated
        {vkfg::Quantity::FuelFlow, 0, 10, 10 * 3.785411784 * 0.8 / 3600},  // kg/s
        {vkfg::Quantity::TankLevel, 0, 80, 0.1},                          // m3 of 0.8 kg/l fuel
        {vkfg::Quantity::Bank, 0, 0.5, -28.6478898},                      // scale -1
    };
    for (const Case& c : cases) {
        const vkfg::ReadEntry* e = find(m, c.q, c.index);
        ASSERT_NE(e, nullptr) << vkfg::quantity_name(c.q);
        // Every conversion is linear, value × factor + offset, with a relative tolerance of 1e-5
        // plus an absolute 1e-9 for zeros.
        EXPECT_NEAR(c.fg * e->factor + e->offset, c.world, std::abs(c.world) * 1e-5 + 1e-9) << vkfg::quantity_name(c.q);
    }
    // "#" in an engine path is replaced by the engine's index.
    EXPECT_EQ(find(m, vkfg::Quantity::EngineRpm, 1)->path, "/engines/engine[1]/rpm");
}

TEST(FlightGearMapping, LinesItCannotUseAreLeftOutWithAMessage) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each case adds one bad line to MINIMAL and expects one warning containing `says`. No error
    // may result, and the bad line must be left out.
    const Case cases[] = {
        {"wingspan = /x, m", "not a quantity"},
        {"mach = /velocities/mach", "needs \"path, unit\""},
        {"mach = velocities/mach, number", "not a property path"},
        {"mach = /velocities/mach now, number", "not a property path"},
        {"mach = /velocities/mach, kt", "not a unit of this quantity"},
        {"mach = /velocities/mach, number, x", "is not a number"},
        {"mach = /velocities/mach, number, 1, 2", "needs \"path, unit\""},
        {"engine_rpm = /engines/engine/rpm, furlongs", "not a unit"},
    };
    for (const Case& c : cases) {
        TempMap map(std::string(MINIMAL) + c.line + "\n");
        vkfg::Mapping m = vkfg::read_mapping(map.path);
        EXPECT_TRUE(m.error.empty()) << c.line;
        ASSERT_EQ(m.warnings.size(), 1u) << c.line;
        EXPECT_NE(m.warnings[0].find(c.says), std::string::npos) << m.warnings[0];
        // Five reads is MINIMAL alone: the bad line added nothing.
        EXPECT_EQ(m.reads.size(), 5u) << c.line;
    }
    // "many" is not a count, so engines keeps its default of 1. Each of the two lines gives one
    // warning.
    TempMap counts(std::string("[aircraft]\nengines = many\ntanks = 9\n") + MINIMAL);
    vkfg::Mapping m = vkfg::read_mapping(counts.path);
    EXPECT_EQ(m.engines, 1);
    EXPECT_EQ(m.warnings.size(), 2u);
    // a control is read back through its scale: 0 would divide by nothing
    TempMap still(std::string(MINIMAL) +
                  "[write]\naileron = /controls/flight/aileron, 0\nelevator = /controls/flight/elevator, -0.1\n");
    // A scale of 0 is refused with a warning, while a negative scale such as -0.1 is accepted.
    vkfg::Mapping w = vkfg::read_mapping(still.path);
    ASSERT_EQ(w.warnings.size(), 1u);
    EXPECT_NE(w.warnings[0].find("scale 0"), std::string::npos) << w.warnings[0];
    // A refused control is not written, and its scale stays at 1.0.
    EXPECT_EQ(w.write_scale(vkfg::Control::Aileron), 1.0);  // not written at all
    EXPECT_EQ(w.write_scale(vkfg::Control::Elevator), -0.1);
}

TEST(FlightGearMapping, WithoutPositionOrTimeTheMappingCannotFly) {
    TempMap map("[read]\nlatitude = /position/latitude-deg, deg\n");
    vkfg::Mapping m = vkfg::read_mapping(map.path);
    // Missing required reads are an error, not a warning, and the error names sim_time.
    EXPECT_NE(m.error.find("sim_time"), std::string::npos) << m.error;
    // A missing file is also an error, not an empty mapping.
    vkfg::Mapping missing = vkfg::read_mapping("/nonexistent/x.fgmap");
    EXPECT_NE(missing.error.find("no such mapping file"), std::string::npos);
}

}  // namespace
