// The FlightGear world against a property server on loopback: what it reads
// lands in the tokens with the token writer's units, what the cockpit commands
// reaches the server, frames follow the server's simulated time, and a server
// that is missing, refuses, closes, goes silent or talks garbage is survived.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/flightgear/flightgear_world.h"
#include "host/flightgear/tests/fake_fgfs.h"
#include "host/sim_state.h"

namespace {

namespace T = sim_tokens;
namespace E = sim_events;

// VK_SOURCE_DIR comes from the build; the shipped .fgmap files live here.
const std::string MAPS = std::string(VK_SOURCE_DIR) + "/host/flightgear/data/";

// Gives every property the shipped c172p mapping reads a value. With freeze "false", the world can
// unpause once rounds arrive.
void c172p_in_flight(fgtest::FakeFgfs& fg) {
    fg.put("/sim/aircraft", "c172p");
    fg.put("/sim/fg-root", "/nonexistent");
    fg.put("/sim/time/elapsed-sec", 100.0);
    fg.put("/sim/freeze/master", "false");
    fg.put("/position/latitude-deg", 55.97);
    fg.put("/position/longitude-deg", 37.41);
    fg.put("/position/altitude-ft", 3000.0);
    fg.put("/position/altitude-agl-ft", 2400.0);
    fg.put("/orientation/roll-deg", 10.0);
    fg.put("/orientation/pitch-deg", 2.0);
    fg.put("/orientation/heading-deg", 250.0);
    fg.put("/orientation/heading-magnetic-deg", 240.5);
    fg.put("/environment/magnetic-variation-deg", 9.5);
    fg.put("/velocities/airspeed-kt", 100.0);
    fg.put("/velocities/vertical-speed-fps", -5.0);
    fg.put("/environment/pressure-inhg", 29.92);
    fg.put("/environment/temperature-degc", 15.0);
    fg.put("/accelerations/pilot-g", 1.02);
    fg.put("/engines/engine[0]/rpm", 2430.0);
    fg.put("/engines/engine[0]/running", "true");
    fg.put("/engines/engine[0]/egt-degf", 1400.0);
    fg.put("/consumables/fuel/tank[0]/level-gal_us", 20.0);
    fg.put("/consumables/fuel/tank[0]/capacity-gal_us", 26.0);
    fg.put("/gear/gear[0]/wow", "false");
    fg.put("/gear/gear[0]/position-norm", 1.0);
    fg.put("/controls/gear/brake-parking", 0.0);
    fg.put("/surface-positions/flap-pos-norm", 0.0);
}

// frames counts every paced frame, including paused ones. unpaused counts only the frames that
// stepped the world, which is what most tests measure.
struct Bed {
    vkhost::SimState state;
    vkfg::FlightGearWorld world;
    std::vector<std::string> messages;
    long frames = 0, unpaused = 0;

    explicit Bed(uint16_t port, double give_up = 0) : world(options(port, give_up)) {
        world.set_message_sink([this](const std::string& line) { messages.push_back(line); });
        // Shortened from one second so that loss and reconnection fit in the tests' few-second
        // waits.
        world.link().retry_after = 0.1;
    }
    static vkfg::FlightGearOptions options(uint16_t port, double give_up) {
        vkfg::FlightGearOptions o;
        o.host = "127.0.0.1";
        o.port = port;
        o.mapping_folder = MAPS;
        o.navaids = "-";
        o.give_up = give_up;
        return o;
    }
    // Paces frames for `seconds` of the wall clock or until `done` says so; like the host, a
    // frame advances the clock and steps the world unless paused.
    template <class Done>
    bool run(double seconds, Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // pace() waits up to 0.02 s for the link and returns how many frames are due, possibly
            // zero. Each due frame advances the cockpit clock, and only unpaused frames step the
            // world.
            int due = world.pace(state, 0.02);
            for (int i = 0; i < due; ++i) {
                state.advance_frame();
                ++frames;
                if (!state.paused()) {
                    ++unpaused;
                    world.step(state, vkhost::FRAME_SECONDS);
                }
            }
            // done is checked after each pace call, so a condition is noticed within about one
            // pace.
            if (done()) return true;
        }
        return false;
    }
    bool run(double seconds) {
        return run(seconds, [] { return false; });
    }
    // Substring match over every message so far, so the wording around the part may change.
    bool told(const std::string& part) const {
        for (const std::string& m : messages) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool flying() { return world.flown() && !state.paused(); }
};

// A fake FlightGear with the c172p in flight, its simulated time running
// `time_step` seconds a frame, and a bed connected to it. `connected` waits for
// the first unpaused frames.
struct InFlight {
    fgtest::FakeFgfs fg;
    std::unique_ptr<Bed> bed;
    // The properties are put before the Bed exists, so the first round already finds them. The Bed
    // is built from fg.port(), which fg's constructor has fixed.
    explicit InFlight(double time_step) {
        c172p_in_flight(fg);
        fg.set_time_step(time_step);
        bed = std::make_unique<Bed>(fg.port());
    }
    bool connected(long frames = 0) {
        // False if the fake failed to bind, or if `frames` unpaused frames have not been passed
        // within 5 s.
        return fg.ok() && bed->run(5, [&] { return bed->unpaused > frames; });
    }
};

TEST(FlightGearWorld, ReadsTheAircraftIntoTheTokensInTheWritersUnits) {
    InFlight flight(0.01);
    Bed& bed = *flight.bed;
    ASSERT_TRUE(flight.connected(2)) << ::testing::PrintToString(bed.messages);
    const vkhost::SimState& s = bed.state;
    // 3000 ft × 0.3048 = 914.4 m.
    EXPECT_NEAR(s.token(T::ALTITUDE), 914.4, 1e-6);
    // 2400 ft above ground × 0.3048 = 731.52 m.
    EXPECT_NEAR(s.token(T::RADIO_HEIGHT), 731.52, 1e-6);
    EXPECT_NEAR(s.token(T::HEADING), 250.0, 1e-9);
    EXPECT_NEAR(s.token(T::MAGNETIC_HEADING), 240.5, 1e-9);
    EXPECT_NEAR(s.token(T::BANK), 10.0, 1e-9);
    // The sign flips: FlightGear's 2° reads as -2 in the token.
    EXPECT_NEAR(s.token(T::PITCH), -2.0, 1e-9);
    EXPECT_NEAR(s.token(T::AIRSPEED), 100.0, 1e-9);  // calibrated knots
    // -5 ft/s × 0.3048 = -1.524 m/s; × 256 = -390.144.
    EXPECT_NEAR(s.token(T::VERTICAL_SPEED), -5 * 0.3048 * 256, 1e-6);
    // 29.92 inHg × 3386.389 ≈ 101320.8 Pa ≈ 1013.21 hPa; × 16 ≈ 16211.3.
    EXPECT_NEAR(s.token(T::STATIC_PRESSURE), 29.92 * 3386.389 / 100 * 16, 1e-3);
    EXPECT_NEAR(s.token(T::OUTSIDE_TEMPERATURE), 15.0 * 256, 1e-6);
    EXPECT_NEAR(s.token(T::G_LOAD), 1.02 * 620, 1e-6);
    // The percent of rated rpm passed through unscaled: 2430 / 2700 = 0.9, read as 90.
    EXPECT_NEAR(s.token(T::ENG1_RPM), 90.0, 1e-9);   // 2430 of 2700 rpm
    EXPECT_EQ(s.token(T::ENG2_RPM), 0.0);            // one engine
    // 1400 °F → (1400 − 32) × 5/9 = 760 °C → 1033.15 K.
    EXPECT_NEAR(bed.world.aircraft().engines[0].exhaust_temperature, (1400 - 32) * 5.0 / 9.0 + 273.15, 1e-6);
    // 20 of 26 gallons as a fraction of 8388608 ≈ 6452775, within one count.
    EXPECT_NEAR(s.token(T::TANK_LEFT1_LEVEL), 20.0 / 26.0 * 8388608.0, 1.0);
    EXPECT_NEAR(s.token(T::TANK_LEFT1_CAPACITY), 26.0, 1e-9);
    EXPECT_EQ(s.token(T::ON_GROUND), 0.0);
    // the impact pressure that reads 100 kt on a sea-level calibrated indicator
    EXPECT_NEAR(bed.world.aircraft().dynamic_pressure, 1630.6, 1.0);
    EXPECT_TRUE(bed.told("flying with FlightGear"));
}

TEST(FlightGearWorld, SendsTheCockpitsControlsAndTunings) {
    InFlight flight(0.01);
    fgtest::FakeFgfs& fg = flight.fg;
    Bed& bed = *flight.bed;
    ASSERT_TRUE(flight.connected());
    using vkfg::Control;
    const vkfg::Mapping& map = bed.world.mapping();
    struct Case {
        uint32_t event, value;
        const char* path;
        double travel;     // of the cockpit's control
        Control control;   // whose scale the mapping writes it with
        uint32_t token;    // where it reads back in the cockpit's travel (0: not read back)
    };
    // Cases run in order against one world. The second FLAPS_INCR starts where the first left the
    // flaps. Axis values are in 16384ths of full travel: 8192 is 0.5, and -16384 cast to uint32 is
    // -1.0.
    const Case cases[] = {
        {E::AILERON_SET, 8192, "/controls/flight/aileron", 0.5, Control::Aileron, T::AILERON_POSITION},
        {E::ELEVATOR_SET, static_cast<uint32_t>(-16384), "/controls/flight/elevator", -1.0, Control::Elevator,
         T::ELEVATOR_POSITION},
        {E::ELEVATOR_TRIM_SET, 1638, "/controls/flight/elevator-trim", 1638 / 16384.0, Control::ElevatorTrim,
         T::ELEVATOR_TRIM},
        {E::RUDDER_SET, static_cast<uint32_t>(-4096), "/controls/flight/rudder", -0.25, Control::Rudder, 0},
        {E::THROTTLE1_SET, 16384, "/controls/engines/current-engine/throttle", 1.0, Control::Throttle, 0},
        {E::FLAPS_INCR, 0, "/controls/flight/flaps", 5.0 / 30.0, Control::Flaps, 0},
        {E::FLAPS_INCR, 0, "/controls/flight/flaps", 15.0 / 30.0, Control::Flaps, 0},
        {E::FLAPS_SET, 16383, "/controls/flight/flaps", 1.0, Control::Flaps, 0},
        {E::ADF1_SET_BCD32, 0x03950000, "/instrumentation/adf[0]/frequencies/selected-khz", 395.0,
         Control::AdfFrequency, 0},
    };
    // the shipped c172p gives the cockpit's full travel part of the Cessna's
    EXPECT_LT(map.write_scale(Control::Elevator), 1.0);
    for (const Case& c : cases) {
        // What the server should hold is the cockpit's travel times the mapping's write scale,
        // e.g. 0.5 × the aileron scale.
        const double expected = c.travel * map.write_scale(c.control);
        bed.world.key_event(c.event, c.value, bed.state);
        // Polls the fake's stored text, parsed as a number, for up to 3 s; the set travels in the
        // link's next write.
        bool arrived = bed.run(3, [&] { return std::abs(std::atof(fg.get(c.path).c_str()) - expected) < 1e-9; });
        EXPECT_TRUE(arrived) << c.path << " = " << fg.get(c.path) << ", expected " << expected;
        if (c.token == 0) continue;
        // what the cockpit set is what it reads back
        const double full = c.token == T::ENG1_THROTTLE ? 1.0 : 16384.0;
        bool read = bed.run(3, [&] { return std::abs(bed.state.token(c.token) - c.travel * full) < 1e-6 * full; });
        EXPECT_TRUE(read) << c.path << " reads back " << bed.state.token(c.token) << ", set " << c.travel * full;
    }
    // Gear up reaches the server as the text "false", parking brake as "true".
    bed.world.key_event(E::GEAR_UP, 0, bed.state);
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/controls/gear/gear-down") == "false"; }));
    bed.world.key_event(E::PARKING_BRAKES, 0, bed.state);
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/controls/gear/brake-parking") == "true"; }));
    // a wheel brake key acts while it keeps coming
    bed.world.key_event(E::BRAKES, 0, bed.state);
    // Brake-left is written as 1 while BRAKES keeps coming. Since the event is sent once, the
    // brake must also fall back to 0 on its own.
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/controls/gear/brake-left") == "1"; }));
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/controls/gear/brake-left") == "0"; }));
    // radios tuned on the panels
    bed.state.set_token(T::NAV1_FREQUENCY, 0x1330);
    bed.state.set_token(T::NAV2_OBS, 90);
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/instrumentation/nav[0]/frequencies/selected-mhz") == "113.3"; }));
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/instrumentation/nav[1]/radials/selected-deg") == "90"; }));
}

TEST(FlightGearWorld, FramesFollowFlightGearsSimulatedTime) {
    // FlightGear at half speed: 5 ms of simulated time per 10 ms frame
    InFlight flight(0.005);
    fgtest::FakeFgfs& fg = flight.fg;
    Bed& bed = *flight.bed;
    ASSERT_TRUE(flight.connected());
    double t0 = bed.world.sim_time();
    long u0 = bed.unpaused;
    auto wall0 = std::chrono::steady_clock::now();
    bed.run(1.5);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    double simulated = bed.world.sim_time() - t0;
    long frames = bed.unpaused - u0;
    // Unpaused frames should match simulated seconds divided by FRAME_SECONDS, within 1.5 frames.
    EXPECT_NEAR(frames, simulated / vkhost::FRAME_SECONDS, 1.5);
    // At half speed, frames run at about half the wall-clock rate, well under 0.75 of it.
    EXPECT_LT(frames, wall / vkhost::FRAME_SECONDS * 0.75) << "fewer frames than the wall clock would give";

    // paused there: paused here, simulated time stands, the panels keep running
    fg.set_time_step(0);
    fg.put("/sim/freeze/master", "true");
    ASSERT_TRUE(bed.run(3, [&] { return bed.state.paused(); }));
    long paused_frames = bed.frames, unpaused = bed.unpaused;
    // While paused, the cockpit's simulated-time token must not move, yet frames keep being paced
    // (more than 4 in 0.5 s).
    double sim_seconds = bed.state.token(vkhost::TOKEN_SIM_TIME);
    bed.run(0.5);
    EXPECT_EQ(bed.unpaused, unpaused);
    EXPECT_EQ(bed.state.token(vkhost::TOKEN_SIM_TIME), sim_seconds);
    EXPECT_GT(bed.frames - paused_frames, 4);
    fg.put("/sim/freeze/master", "false");
    fg.set_time_step(0.01);
    EXPECT_TRUE(bed.run(3, [&] { return !bed.state.paused(); }));

    // paused here: paused there
    bed.state.set_paused(true);
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/sim/freeze/master") == "true"; }));
    EXPECT_TRUE(bed.state.paused());
    bed.state.set_paused(false);
    EXPECT_TRUE(bed.run(3, [&] { return fg.get("/sim/freeze/master") == "false"; }));
    // Still unpaused 0.3 s later, so the freeze written earlier does not echo back and pause the
    // cockpit again.
    bed.run(0.3);
    EXPECT_FALSE(bed.state.paused());
}

TEST(FlightGearWorld, WaitsForAMissingFlightGearWithoutHangingAndGivesUpWhenTold) {
    uint16_t port = 0;
    {
        // The probe binds a free port, and its destructor closes the port again, leaving it with
        // no listener.
        fgtest::FakeFgfs probe;  // a port nobody listens on once it is gone
        port = probe.port();
    }
    // give_up of 1.0 lets the world declare FlightGear gone after about a second of refusals.
    Bed bed(port, 1.0);
    auto start = std::chrono::steady_clock::now();
    // One pace with a 0.3 s wait must return well within 0.5 s although the connection is refused.
    int due = bed.world.pace(bed.state, 0.3);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 0.5);
    EXPECT_GE(due, 0);
    EXPECT_TRUE(bed.state.paused());
    EXPECT_TRUE(bed.told("no FlightGear at 127.0.0.1:" + std::to_string(port)));
    EXPECT_TRUE(bed.run(3, [&] { return bed.world.gone(); }));
    EXPECT_GT(bed.frames, 5) << "the panels run while waiting";
    EXPECT_EQ(bed.unpaused, 0);
}

TEST(FlightGearWorld, TellsProgressWhileFlightGearStartsAndFliesWhenItAnswers) {
    // A silent fake accepts the connection but never answers and its clock stands, like FlightGear
    // still starting.
    fgtest::FakeFgfs fg;
    ASSERT_TRUE(fg.ok());
    c172p_in_flight(fg);
    fg.set_silent(true);
    Bed bed(fg.port());
    // Progress every 0.3 s means at least one "still waiting" shows up in the 1 s run.
    bed.world.link().progress_every = 0.3;
    bed.run(1.0);
    EXPECT_TRUE(bed.told("waiting for FlightGear"));
    EXPECT_TRUE(bed.told("still waiting"));
    EXPECT_EQ(bed.unpaused, 0);
    // The clock is set running before the fake starts answering, so the first rounds already show
    // time moving.
    fg.set_time_step(0.01);
    fg.set_silent(false);
    EXPECT_TRUE(bed.run(3, [&] { return bed.unpaused > 0; }));
}

TEST(FlightGearWorld, ReconnectsWhenFlightGearComesBack) {
    uint16_t port = 0;
    {
        fgtest::FakeFgfs fg;
        ASSERT_TRUE(fg.ok());
        port = fg.port();
        c172p_in_flight(fg);
        fg.set_time_step(0.01);
        Bed* bed = new Bed(port);
        ASSERT_TRUE(bed->run(5, [&] { return bed->unpaused > 0; }));
        // Closes the listening socket and the client, so the link sees its connection end.
        fg.stop();
        EXPECT_TRUE(bed->run(3, [&] { return bed->state.paused(); }));
        // a server that stops with our requests unread resets the connection instead of closing it
        EXPECT_TRUE(bed->told("closed the connection") || bed->told("lost FlightGear"))
            << (bed->messages.empty() ? std::string("(nothing said)") : bed->messages.back());
        long unpaused = bed->unpaused;
        bed->run(0.3);
        EXPECT_EQ(bed->unpaused, unpaused);

        // Rebinding the same port relies on the fake's SO_REUSEADDR.
        fgtest::FakeFgfs again(port);
        ASSERT_TRUE(again.ok());
        c172p_in_flight(again);
        // 5000 ft (1524 m) differs from the first server's altitude, so the check below proves the
        // values come from the new connection.
        again.put("/position/altitude-ft", 5000.0);
        again.set_time_step(0.01);
        EXPECT_TRUE(bed->run(5, [&] { return bed->flying() && bed->unpaused > unpaused; }));
        EXPECT_NEAR(bed->state.token(T::ALTITUDE), 1524.0, 1e-6);
        delete bed;
    }
}

TEST(FlightGearWorld, AnExtraLineNeverShiftsValuesOntoOtherPaths) {
    InFlight flight(0.01);
    fgtest::FakeFgfs& fg = flight.fg;
    Bed& bed = *flight.bed;
    ASSERT_TRUE(flight.connected());
    uint64_t rounds = bed.world.link().rounds();
    bool wrong = false;
    for (int i = 0; i < 5; ++i) {
        // An empty inject only clears, so even passes inject just the error line and odd passes
        // inject "12345". A lone number would shift values onto the wrong paths if answers were
        // taken by position alone.
        fg.inject_line(i % 2 ? "12345" : "");
        if (i % 2 == 0) fg.inject_line("-ERR something else");
        // Checked after every pace, not just at the end, so a single shifted round is caught.
        bed.run(0.2, [&] {
            wrong = wrong || std::abs(bed.state.token(T::ALTITUDE) - 914.4) > 1e-6 ||
                    std::abs(bed.state.token(T::HEADING) - 250.0) > 1e-9;
            return false;
        });
    }
    EXPECT_FALSE(wrong);
    // The extra lines must have been counted as garbage, and rounds must keep completing after
    // each resync.
    EXPECT_GT(bed.world.link().garbage(), 0u);
    EXPECT_GT(bed.world.link().rounds(), rounds + 3) << "rounds go on after the extra lines";
}

TEST(FlightGearWorld, AServerTalkingGarbageIsToldAndLeft) {
    fgtest::FakeFgfs fg;
    ASSERT_TRUE(fg.ok());
    c172p_in_flight(fg);
    // Every answer, values and error lines alike, becomes this text, so no round's mark ever comes
    // back. The limit is cut to 0.5 s.
    fg.set_garbage("\x01\xff garbage that is no value");
    Bed bed(fg.port());
    bed.world.link().garbage_limit_seconds = 0.5;
    EXPECT_TRUE(bed.run(4, [&] { return bed.told("does not answer like FlightGear's property server"); }));
    // The world must never unpause or count as flown on such a server.
    EXPECT_EQ(bed.unpaused, 0);
    EXPECT_FALSE(bed.world.flown());
}

}  // namespace
