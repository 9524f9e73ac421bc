// The cockpit reads the world: the default panel with every module flies the
// scenario "reads_the_world" on the built-in world, and every second each
// instrument that shows a physical quantity is read back the way the crew reads
// it (a needle's angle through its dial, drums to digits, pointers and balls to
// offsets, lamps to states) and compared with the world's own value, taken from
// the world's state and from the stations' geometry worked out here, never from
// the tokens the instrument reads. One row per instrument; the table of worst
// errors is printed at the end of the flight.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/host.h"
#include "host/instance.h"
#include "host/instrument_readback.h"
#include "host/scenario.h"
#include "host/testbed.h"
#include "host/world/atmosphere.h"
#include "host/world/builtin_world.h"

namespace {

namespace R = vkhost::readback;
using vkhost::wrap180;
using vkhost::wrap360;
constexpr double DEG = std::numbers::pi / 180.0;
constexpr double FEET = 0.3048;
constexpr double KG_PER_POUND = 0.453592;

double clamp(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

// Stations of the sample navaid file (host/data/nav.dat; its elevations are feet).
struct Station {
    double lat, lon, elevation;
};
constexpr Station VKW{55.66, 37.45, 590 * FEET};                 // VOR-DME 113.90, variation 10 east
constexpr Station IVKA_DME{55.6211, 37.0952, 591 * FEET};       // the ILS's DME, at the glide slope
constexpr Station ZRC{55.75383333, 37.61866667, 623 * FEET};    // RSBN beacon, channel 12
constexpr Station ZV{55.80, 37.30, 600 * FEET};                  // NDB 414 kHz, ARK 1's first set
constexpr Station VA{55.62, 37.2145, 591 * FEET};                // outer locator 364 kHz, ARK 2's first set

// The aircraft from a station over the WGS-84 ellipsoid: the true azimuth of the
// aircraft from the station, the true bearing of the station from the aircraft and
// the slant range.
struct Seen {
    double azimuth_from;  // degrees
    double bearing_to;    // degrees
    double slant;         // metres
};

Seen seen(const vkhost::FlightState& s, const Station& st) {
    double distance = 0, azi1 = 0, azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(st.lat, st.lon, s.latitude, s.longitude, distance, azi1, azi2);
    const double up = s.altitude - st.elevation;
    return {wrap360(azi1), wrap360(azi2 + 180.0), std::sqrt(distance * distance + up * up)};
}

// A signed difference of two angles as a row's error (readings and world values
// on either side of north).
double angle_error(double shown, double world) { return wrap180(shown - world); }

class CockpitReadsTheWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string sim = VK_SIM_DIR;
        std::ifstream panel(sim + "/panel/panel.cfg");
        ASSERT_TRUE(panel) << "the default panel of the sim tree";
        bed.place_panel(std::string(std::istreambuf_iterator<char>(panel), std::istreambuf_iterator<char>()));
        // Played from its file, so the navaid file is found beside it as panelhost finds it.
        vkhost::Host& host = bed.host();
        host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(
            vkhost::read_scenario(std::string(VK_SOURCE_DIR) + "/scenarios/reads_the_world.scenario")));
        host.apply_initial_scenario_state();
        world = dynamic_cast<vkhost::BuiltinWorld*>(&host.world());
        ASSERT_NE(world, nullptr);
        ASSERT_TRUE(world->running());
        ASSERT_GT(world->stations().size(), 0u);
        field_elevation = world->flight().state().altitude;  // standing on the runway
    }

    vkhost::GaugeInstance& gauge(const std::string& module, const std::string& name) {
        for (const auto& g : bed.host().instances()) {
            if (g->module_name == module && g->gauge_name == name) return *g;
        }
        ADD_FAILURE() << module << "!" << name << " is not on the default panel";
        return *bed.host().instances().front();
    }
    const ELEMENT_HEADER* element(const std::string& module, const std::string& name, int preorder) {
        vkhost::GaugeInstance& g = gauge(module, name);
        if (preorder < 0 || static_cast<std::size_t>(preorder) >= g.elements.size()) return nullptr;
        return g.elements[static_cast<std::size_t>(preorder)];
    }
    const ELEMENT_HEADER* mainpanel(const std::string& name, int preorder) { return element("mainpanel", name, preorder); }
    bool window_open(uint32_t ident) { return bed.window_open(ident); }

    const vkhost::FlightState& flight() const { return world->flight().state(); }
    const vkhost::Engine& engine(int i) const { return world->engines().engines()[static_cast<std::size_t>(i)]; }

    // One row: a reading and the world's value at the present moment; `when`
    // says whether the row applies now (a receiver hears its station, the
    // aircraft is airborne ...).
    struct Row {
        int index;
        std::function<bool()> when;
        std::function<double()> shown;
        std::function<double()> world;
        bool angle = false;  // compare as angles
    };
    void add(const std::string& instrument, const std::string& quantity, const std::string& unit, double tolerance,
             std::function<double()> shown, std::function<double()> world_value,
             std::function<bool()> when = [] { return true; }, bool angle = false) {
        rows.push_back({table.row(instrument, quantity, unit, tolerance), std::move(when), std::move(shown),
                        std::move(world_value), angle});
    }
    void read_all() {
        for (const Row& r : rows) {
            if (!r.when()) continue;
            const double shown = r.shown(), truth = r.world();
            if (r.angle) {
                table.check(r.index, bed.time(), truth + angle_error(shown, truth), truth);
            } else {
                table.check(r.index, bed.time(), shown, truth);
            }
        }
    }
    // The flight: readings every second once the systems are up. What the
    // aircraft did is kept, so a flight that went wrong cannot pass for one that
    // moved every instrument.
    struct Flown {
        double min_bank = 0, max_bank = 0, max_height = 0, min_lever = 0, max_lever = 0;
        bool gear_up = false, flaps_out = false;
    };
    Flown fly(double until) {
        Flown f;
        bed.run_seconds(9.0);
        while (bed.time() < until) {
            bed.run_seconds(1.0);
            if (world->radios().nav[1].dme_nm < 0) nav2_heard_since = 1e9;
            else nav2_heard_since = std::min(nav2_heard_since, bed.time());
            read_all();
            const vkhost::FlightState& s = flight();
            f.min_bank = std::min(f.min_bank, s.bank / DEG);
            f.max_bank = std::max(f.max_bank, s.bank / DEG);
            f.max_height = std::max(f.max_height, s.altitude - field_elevation);
            f.min_lever = std::min(f.min_lever, engine(0).lever);
            f.max_lever = std::max(f.max_lever, engine(0).lever);
            f.gear_up = f.gear_up || world->gear()[0] <= 0.0;
            f.flaps_out = f.flaps_out || world->flaps() > 4.0;
        }
        return f;
    }

    vkhost::TestBed bed;
    vkhost::BuiltinWorld* world = nullptr;
    double field_elevation = 0;
    double nav2_heard_since = 1e9;  // receiver 2 hears its station without a break since
    R::Table table;
    std::vector<Row> rows;
};

TEST_F(CockpitReadsTheWorld, EveryInstrumentAgreesWithTheWorldThroughTheFlight) {
    const auto airborne = [this] { return !flight().on_ground; };
    const auto air = [this] { return vkhost::isa(flight().altitude); };

    // ---------------------------------------------------------------- flight instruments
    add("RV_UM", "height along the axis", "m", 3.0, [this] { return R::dial(mainpanel("RV_UM", 1)); },
        [this] {
            const vkhost::FlightState& s = flight();
            return clamp((s.altitude - field_elevation) / std::cos(s.pitch) / std::cos(s.bank), -3.0, 600.0);
        });
    add("MACH_Indicator", "Mach", "", 0.005, [this] { return R::dial(mainpanel("MACH_Indicator", 1)); },
        [this, air] { return clamp(flight().tas / air().speed_of_sound, 0.44, 1.04); });
    // Needle 90 degrees (3 o'clock) at 0, 12 degrees a degree of angle of attack.
    add("AUASP_Vk42", "angle of attack", "deg", 0.25,
        [this] { return R::dial(mainpanel("AUASP_Vk42", 2), {0, 90, 12}); },
        [this] { return clamp(flight().alpha / DEG, -1.0, 15.0); }, airborne);
    // 45 degrees at 0 g, 45 degrees less per g.
    add("AUASP_Vk42", "load factor", "g", 0.03, [this] { return R::dial(mainpanel("AUASP_Vk42", 3), {0, 45, -45}); },
        [this] { return clamp(flight().load_factor, -1.0, 3.0); });
    // Upright (-90) at no turn, 0.0245 degrees a 16-bit angle per second of turn.
    add("EUP_R", "turn rate", "deg/s", 0.1,
        [this] { return R::dial(mainpanel("EUP_R", 2), {0, -90, 0.0245 * 65536.0 / 360.0}); },
        [this] { return clamp(flight().turn_rate / DEG, -35 / (0.0245 * 65536.0 / 360.0), 35 / (0.0245 * 65536.0 / 360.0)); });
    // The ball: half a pixel to the right a unit of lateral acceleration (635 a g,
    // the world's slip-ball scale), limited to 80 units.
    add("EUP_R", "slip ball", "px", 1.0, [this] { return R::offset(mainpanel("EUP_R", 1)).x; },
        [this] {
            const vkhost::FlightState& s = flight();
            const double lateral_g = (s.coordinated_turn_rate - s.turn_rate) * std::max(s.tas, 1.0) / vkhost::GRAVITY;
            return 0.5 * clamp(lateral_g * 635.0, -80.0, 80.0);
        });
    // The horizon turns opposite to the bank; the pitch scale stands at the pitch,
    // nose down positive.
    add("ATT_AGD_1", "bank", "deg", 0.5, [this] { return wrap180(-mainpanel("ATT_AGD_1", 4)->state.angle); },
        [this] { return flight().bank / DEG; }, [this] { return bed.time() > 40; });
    // In a turn the gyro erects toward the apparent vertical, which lies along the
    // aircraft's own normal: its error, a few tenths of a degree, is toward wings
    // level and goes once the wings are level again. Never toward more bank.
    add("ATT_AGD_1", "turn error toward more bank", "deg", 0.05,
        [this] {
            const double shown = wrap180(-mainpanel("ATT_AGD_1", 4)->state.angle), bank = flight().bank / DEG;
            return std::abs(bank) < 5.0 ? 0.0 : std::max(0.0, (shown - bank) * (bank > 0 ? 1.0 : -1.0));
        },
        [] { return 0.0; }, [this] { return bed.time() > 40; });
    add("ATT_AGD_1", "pitch", "deg", 0.5, [this] { return R::travel_value(mainpanel("ATT_AGD_1", 2)); },
        [this] { return -flight().pitch / DEG; }, [this] { return bed.time() > 40; });
    // 12 o'clock at flaps up, 4 degrees of dial a degree of flap.
    add("FlapsInd", "flaps", "deg", 0.5, [this] { return R::dial(mainpanel("FlapsInd", 1), {0, -90, 0.007324 * 16383 / 30}); },
        [this] { return world->flaps(); });
    // The pointer's middle against the face's middle, in the slider's own scale,
    // down for nose-down trim; a pointer off the face reads nothing.
    add("TrimInd", "elevator trim", "travel", 0.02,
        [this] {
            const ELEMENT_HEADER* e = mainpanel("TrimInd", 1);
            const std::string pictures = std::string(VK_SIM_DIR) + "/gauges/mainpanel/";
            const R::Size face = R::png_size(pictures + "9340.png"), pointer = R::png_size(pictures + "9342.png");
            const double top = e->position.y + R::offset(e).y;
            if (pointer.height == 0 || face.height == 0 || top < 0 || top + pointer.height > face.height)
                return std::numeric_limits<double>::quiet_NaN();
            // Full trim puts the pointer's end 2 px inside the face.
            const double travel = face.height / 2.0 - pointer.height / 2.0 - 2.0;
            return (top + pointer.height / 2.0 - face.height / 2.0) / travel;
        },
        [this] { return world->flight().controls().trim; });
    add("AmbTemp", "outside air", "C", 1.0, [this] { return R::dial(mainpanel("AmbTemp", 1)); },
        [air] { return air().temperature - 273.15; });

    // ---------------------------------------------------------------- basic flight instruments (flightinstruments)
    const auto fi = [this](const std::string& name, int preorder) { return element("flightinstruments", name, preorder); };
    // The capsule lags a little: read where the speed changes by less than 3 km/h a second.
    add("KUS_Ind", "indicated airspeed", "km/h", 5.0, [fi] { return R::dial(fi("KUS_Ind", 1)); },
        [this, air] { return clamp(vkhost::calibrated_airspeed(flight().tas, air()) * 3.6, 0.0, 700.0); },
        [this, last = -1.0]() mutable {
            const double now = flight().tas * 3.6;
            const bool steady = last >= 0 && std::abs(now - last) < 3.0;
            last = now;
            return steady;
        });
    // Set to the field's pressure on the ground at the start: height above the field.
    // The long needle gives the hundreds of metres, the short one the thousand.
    add("VD_10", "height above the field", "m", 10.0,
        [fi] {
            const double hundreds = R::dial(fi("VD_10", 3)), km = R::dial(fi("VD_10", 4));
            return 1000 * std::round((1000 * km - 100 * hundreds) / 1000) + 100 * hundreds;
        },
        [this] { return flight().altitude - field_elevation; });
    // The capillary makes the variometer lag: read where the climb or descent has
    // held for six seconds.
    add("VAR_30", "vertical speed (steady)", "m/s", 1.0, [fi] { return R::dial(fi("VAR_30", 1)); },
        [this] { return flight().tas * std::sin(flight().gamma); },
        [this, last = std::vector<double>()]() mutable {
            last.push_back(flight().tas * std::sin(flight().gamma));
            if (last.size() > 7) last.erase(last.begin());
            const auto [lo, hi] = std::minmax_element(last.begin(), last.end());
            return last.size() == 7 && *hi - *lo < 0.5;
        });
    // Every hand reads the clock's 0..12 numerals: the minute hand five minutes a numeral.
    add("ACHS_1", "minutes of the simulator clock", "min", 0.1, [fi] { return 5 * R::dial(fi("ACHS_1", 1)); },
        [this] { return std::fmod(bed.token(sim_tokens::SIM_TIME) / 60.0, 60.0); });
    add("ACHS_1", "flight time", "min", 0.1, [fi] { return 5 * R::dial(fi("ACHS_1", 2)); },
        [this, airborne_seconds = 0.0, last = -1.0]() mutable {
            if (last >= 0 && !flight().on_ground) airborne_seconds += bed.time() - last;
            last = bed.time();
            return std::fmod(airborne_seconds / 60.0, 60.0);
        },
        [] { return true; });
    // A magnetic compass reads true only in straight, level and steady flight:
    // read where bank, heading and speed have held for ten seconds.
    add("KI_13", "magnetic heading (steady)", "deg", 2.0,
        [fi] { return wrap360(-fi("KI_13", 1)->state.angle); },
        [this] { return wrap360(flight().heading - world->magnetic_variation()); },
        [this, last = std::vector<std::array<double, 4>>()]() mutable {
            last.push_back({flight().bank / DEG, flight().heading, flight().tas * 3.6, flight().gamma / DEG});
            if (last.size() > 11) last.erase(last.begin());
            if (last.size() < 11) return false;
            for (const auto& l : last) {
                if (std::abs(l[0]) > 2 || std::abs(wrap180(l[1] - last.back()[1])) > 1 ||
                    std::abs(l[2] - last.back()[2]) > 2 || std::abs(l[3] - last.back()[3]) > 0.2)
                    return false;
            }
            return true;
        },
        true);

    // ---------------------------------------------------------------- engines
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        // 3.132 degrees a percent, -43.2 at 0.
        add("ITE_2", "turbine rpm " + n, "%", 0.5, [this, i] { return R::dial(mainpanel("ITE_2", 2 - i), {0, -43.2, 3.132}); },
            [this, i] { return engine(i).rpm; });
        add("UPRT_2_12", "lever " + n, "travel", 0.01,
            [this, i] { return R::dial(mainpanel("UPRT_2_12", 2 - i), {0, 125, 250}); },
            [this, i] { return std::max(0.0, engine(i).lever); });
        add("ITG_1_Eng" + n, "exhaust gas", "C", 5.0, [this, n] { return R::dial(mainpanel("ITG_1_Eng" + n, 1)); },
            [this, i] { return clamp(engine(i).egt, 180.0, 1100.0); });
        add("EMI_3RTI_Eng" + n, "oil temperature", "C", 2.0,
            [this, n] { return R::dial(mainpanel("EMI_3RTI_Eng" + n, 3), {0, 150, 0.6}); },
            [this, i] { return clamp(engine(i).oil_temperature, -55.0, 153.0); });
        // The IKM's needles part from 60 and 120 degrees, 1.2 degrees a percent of
        // torque; the world's torque is power over shaft speed.
        add("IKM_Ind_12", "torque " + n, "%", 1.0,
            [this, i] { return i == 0 ? R::dial(mainpanel("IKM_Ind_12", 1), {0, 60, -1.2}) : R::dial(mainpanel("IKM_Ind_12", 2), {0, 120, 1.2}); },
            [this, i] {
                const vkhost::Engine& e = engine(i);
                return clamp(std::abs(e.power) / std::max(e.rpm / 100.0, 0.2) * 100.0, 0.0, 100.0);
            });
        add("RTMS_" + n, "fuel flow", "kg/h", 5.0, [this, n] { return R::dial(mainpanel("RTMS_" + n, 1), {0, 126, 0.24}); },
            [this, i] { return clamp(engine(i).fuel_flow * KG_PER_POUND, 0.0, 1230.0); });
        add("rpmind", "propeller rpm " + n, "%", 1.0, [this, i] { return R::dial(element("extanim", "rpmind", i == 0 ? 3 : 2)); },
            [this, i] { return clamp(engine(i).rpm, 0.0, 110.0); });
    }
    add("FuelInd_L", "left tanks", "kg", 30.0, [this] { return R::dial(mainpanel("FuelInd_L", 1)); },
        [this] { return world->engines().tanks()[0].kg + world->engines().tanks()[1].kg; });
    add("FuelInd_P", "right tanks", "kg", 30.0, [this] { return R::dial(mainpanel("FuelInd_P", 1)); },
        [this] { return world->engines().tanks()[2].kg + world->engines().tanks()[3].kg; });
    // Six lamps: green for a leg down and locked, red for a leg up and locked,
    // both dark in transit (left, nose, right); the error counts wrong lamps.
    add("GearInd", "legs (wrong lamps)", "lamps", 0,
        [this] {
            static constexpr int LEG_OF_LAMP[3] = {1, 0, 2};  // the world's legs: nose, left, right
            int wrong = 0;
            for (int k = 0; k < 3; ++k) {
                const double leg = world->gear()[static_cast<std::size_t>(LEG_OF_LAMP[k])];
                wrong += (R::icon(mainpanel("GearInd", 2 + k)) == 0) != (leg >= 1.0);
                wrong += (R::icon(mainpanel("GearInd", 5 + k)) == 0) != (leg <= 0.0);
            }
            return static_cast<double>(wrong);
        },
        [] { return 0.0; });

    // The reverse sound of engine 1 (the sounds panned left) plays while its lever
    // is in the reverse range, and only then.
    add("cabinsound", "reverse sound, engine 1", "on", 0,
        [this] {
            for (const vkhost::FakeSound& s : bed.sounds()) {
                if (s.pan < 0 && s.playing && !s.released) return 1.0;
            }
            return 0.0;
        },
        [this] { return engine(0).lever < 0 ? 1.0 : 0.0; },
        [this] {  // not in the seconds a change of lever takes to be heard or to end
            const double t = bed.time();
            return !(t > 9 && t < 13) && !(t > 19 && t < 24);
        });
    // ---------------------------------------------------------------- navigation and radio
    // Receiver 2 serves the KURS-MP until 120 s and the RSBN after.
    const auto kursmp_time = [this] { return bed.time() < 120; };
    const auto rsbn_time = [this] { return bed.time() > 130 && bed.time() - nav2_heard_since > 3.0; };
    const auto hears_ils_dme = [this, kursmp_time] { return kursmp_time() && world->radios().nav[0].dme_nm >= 0; };
    add("DME", "slant range (ILS DME)", "km", 0.1,
        [this] {
            return R::counter({mainpanel("DME", 1), mainpanel("DME", 2), mainpanel("DME", 3), mainpanel("DME", 4)}, 0.1);
        },
        [this] { return seen(flight(), IVKA_DME).slant / 1000.0; }, hears_ils_dme);
    // RSBN counters, the range and azimuth indicator, and rsbnstation's outputs.
    const auto near_zrc = [rsbn_time] { return rsbn_time(); };
    add("Dalnomer", "range from ZRC", "km", 0.2,
        [this] {
            return R::counter({mainpanel("Dalnomer", 1), mainpanel("Dalnomer", 2), mainpanel("Dalnomer", 3), mainpanel("Dalnomer", 4)}, 0.1);
        },
        [this] { return seen(flight(), ZRC).slant / 1000.0; }, near_zrc);
    add("Azimut", "azimuth from ZRC", "deg", 1.0,
        [this] {
            return R::counter({mainpanel("Azimut", 1), mainpanel("Azimut", 2), mainpanel("Azimut", 3), mainpanel("Azimut", 4)}, 0.1);
        },
        [this] { return seen(flight(), ZRC).azimuth_from; }, near_zrc, true);
    add("RSBN_PPDA", "azimuth from ZRC", "deg", 1.0, [this] { return R::bearing(mainpanel("RSBN_PPDA", 6)); },
        [this] { return seen(flight(), ZRC).azimuth_from; }, near_zrc, true);
    add("rsbnstation", "RSBN_Slant_range", "m", 100.0, [this] { return bed.named("RSBN_Slant_range"); },
        [this] { return seen(flight(), ZRC).slant; }, [this] { return bed.time() > 30; });
    add("rsbnstation", "RSBN_Bearing (magnetic)", "deg", 0.5, [this] { return wrap360(bed.named("RSBN_Bearing") / DEG); },
        [this] { return wrap360(seen(flight(), ZRC).bearing_to - world->magnetic_variation()); },
        [this] { return bed.time() > 30; }, true);

    // KURS-MP 2 on the VOR-DME: TO while the station lies within 90 degrees of the
    // course (080 magnetic), FROM beyond.
    const auto hears_vor = [this, kursmp_time] { return kursmp_time() && world->radios().nav[1].flag != 0; };
    add("KURS_MP_OBI_2", "to/from (wrong flags)", "flags", 0,
        [this] {
            const int to = R::icon(mainpanel("KURS_MP_OBI_2", 4)), from = R::icon(mainpanel("KURS_MP_OBI_2", 5));
            const double course_true = bed.token(sim_tokens::NAV2_OBS) - world->radios().nav[1].declination;
            const bool world_to = std::abs(wrap180(seen(flight(), VKW).bearing_to - course_true)) < 90.0;
            return static_cast<double>((to == 0) != world_to) + static_cast<double>((from == 0) == world_to);
        },
        [] { return 0.0; }, [this, hears_vor] { return hears_vor() && bed.time() > 30; });
    add("IKU_1", "pointer 2: bearing of VKW", "deg", 1.5, [this] { return R::bearing(mainpanel("IKU_1", 6)); },
        [this] { return wrap360(seen(flight(), VKW).bearing_to - flight().heading); },
        // The pointer turns at 8 degrees a second and waits where it was while the
        // VOR is below the radio horizon: read once it has had time to come round.
        [this, hears_vor, since = 1e9]() mutable {
            if (!hears_vor()) since = 1e9;
            else since = std::min(since, bed.time());
            return bed.time() > 30 && bed.time() - since > 25.0;
        },
        true);
    // Both radio compasses on one indicator, each needle the bearing of its
    // station from the nose. The needles turn at a limited rate and the two
    // compasses share one receiver, so they are read in held flight only.
    const auto held_wings_level = [this, last = std::vector<double>()]() mutable {
        last.push_back(flight().heading);
        if (last.size() > 6) last.erase(last.begin());
        if (last.size() < 6 || std::abs(flight().bank / DEG) > 1.0 || bed.time() < 15) return false;
        for (double h : last) {
            if (std::abs(wrap180(h - last.back())) > 0.5) return false;
        }
        return true;
    };
    add("Two_ADF_IND", "pointer 1: bearing of ZV (ARK 1)", "deg", 2.0,
        [this] { return R::bearing(mainpanel("Two_ADF_IND", 2)); },
        [this] { return wrap360(seen(flight(), ZV).bearing_to - flight().heading); }, held_wings_level, true);
    add("Two_ADF_IND", "pointer 2: bearing of VA (ARK 2)", "deg", 2.0,
        [this] { return R::bearing(mainpanel("Two_ADF_IND", 3)); },
        [this] { return wrap360(seen(flight(), VA).bearing_to - flight().heading); }, held_wings_level, true);
    add("GIK_Ext", "magnetic heading", "deg", 1.0, [this] { return R::travel_value(mainpanel("GIK_Ext", 1), R::Axis::X); },
        [this] { return wrap360(flight().heading - world->magnetic_variation()); }, [this] { return bed.time() > 32; },
        true);

    const Flown flown = fly(250.0);
    EXPECT_TRUE(bed.messages().empty()) << bed.messages().front();
    EXPECT_GT(flown.max_bank, 25.0) << "a right turn";
    EXPECT_LT(flown.min_bank, -25.0) << "a left turn";
    EXPECT_GT(flown.max_height, 200.0) << "the climb";
    EXPECT_LT(flown.min_lever, -0.5) << "reverse on the ground";
    EXPECT_EQ(flown.max_lever, 1.0) << "take-off power";
    EXPECT_TRUE(flown.gear_up);
    EXPECT_TRUE(flown.flaps_out);
    std::printf("The cockpit reads the world: worst error of each instrument over the flight\n%s",
                table.report().c_str());
    for (const Row& r : rows) EXPECT_TRUE(table.passes(r.index)) << table.name(r.index) << "\n" << table.misses(r.index);
}

}  // namespace
