// The aircraft on the ground: brakes and the parking brake stop a landing roll,
// the rudder steers the nose wheel (and skids in the air), the nose comes up
// only near the lift-off speed, touchdowns are judged (a crash stops the world
// until "world reset"), and a start ready to fly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "gauge_core/sim_tokens.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

namespace T = sim_tokens;
namespace E = sim_events;
// Degrees to radians, because the flight state holds its angles in radians: 1 * DEG, about
// 0.01745, is one degree of pitch, and bank_deg * DEG writes a bank into the state.
constexpr double DEG = std::numbers::pi / 180.0;

// Rolling along the runway at `kmh`, levers at idle.
void roll(WorldBed& bed, double kmh) {
    // The settings come first and "start" comes last. Speed is given in km/h, while the state's
    // tas is in m/s, which is why the checks multiply it by 3.6.
    bed.command("elevation 180");
    bed.command("position 55.6 37.2 0");
    bed.command("heading 270");
    bed.command("state ground");
    bed.command("speed " + std::to_string(kmh));
    bed.command("throttle 0");
    bed.command("start");
}

// Metres along the ground from where the bed stood at `latitude`, `longitude`.
double metres_from(const WorldBed& bed, double latitude, double longitude) {
    // geod_solve is given both points with "-i", and its third value is taken as the distance in
    // metres. A result with any other number of values gives -1.
    const auto& s = bed.world.flight().state();
    auto r = geod_solve("-i", std::to_string(latitude) + " " + std::to_string(longitude) + " " +
                                  std::to_string(s.latitude) + " " + std::to_string(s.longitude));
    return r.size() == 3 ? r[2] : -1;
}

TEST(WorldGround, HeldBrakesStopALandingRollOnTheRunway) {
    WorldBed braked, free;
    roll(braked, 200);
    roll(free, 200);
    double seconds = 0;
    // Both beds step through the same frames, so the free one has rolled exactly as long as the
    // braked one took to stop. The loop gives up after 60 seconds.
    while (braked.world.flight().state().tas > 0 && seconds < 60) {
        braked.key(E::BRAKES, 0);  // a held key: the event every frame
        braked.run(vkhost::FRAME_SECONDS);
        free.run(vkhost::FRAME_SECONDS);
        seconds += vkhost::FRAME_SECONDS;
    }
    // From 200 km/h, about 55.6 m/s, the braked aircraft must stop within 20 s and within 700 m of
    // the position that roll gave it.
    EXPECT_LT(seconds, 20.0);
    EXPECT_LT(metres_from(braked, 55.6, 37.2), 700.0);
    // Both bounds are in km/h, so tas (m/s) is multiplied by 3.6: from the 200 km/h start it must
    // still be above 120 and below 190.
    EXPECT_GT(free.world.flight().state().tas * 3.6, 120.0) << "without brakes it rolls on";
    EXPECT_LT(free.world.flight().state().tas * 3.6, 190.0) << "slowed by drag and rolling friction";
    // Twenty more seconds pass with no brake events, and a stopped aircraft at idle must not
    // creep.
    braked.run(20);
    EXPECT_EQ(braked.world.flight().state().tas, 0) << "at idle it stays stopped";
    EXPECT_EQ(braked.token(T::GROUND_SPEED_ALONG), 0);
}

TEST(WorldGround, BrakesActWhileTheirEventsKeepComingAndTheParkingBrakeToggles) {
    WorldBed bed;
    roll(bed, 60);
    // A single event is sent here. 0.2 s later the left brake is full and the right one is
    // untouched; by 1.2 s it has let go. So a brake lasts only while its events keep coming.
    bed.key(E::BRAKES_LEFT, 0);
    bed.run(0.2);
    EXPECT_EQ(bed.world.aircraft().brake_left, 1);
    EXPECT_EQ(bed.world.aircraft().brake_right, 0);
    bed.run(1.0);
    EXPECT_EQ(bed.world.aircraft().brake_left, 0) << "released when the events stop";

    // The parking brake is a toggle. This first event sets it, and it holds the aircraft at full
    // throttle for 30 s although no further events are sent.
    bed.key(E::PARKING_BRAKES, 0);
    bed.command("throttle 1");
    bed.run(30);
    EXPECT_EQ(bed.world.flight().state().tas, 0) << "held at full power";
    EXPECT_TRUE(bed.world.aircraft().parking_brake);
    // The second event clears the toggle.
    bed.key(E::PARKING_BRAKES, 0);
    bed.run(5);
    EXPECT_GT(bed.world.flight().state().tas, 5.0) << "released, it rolls";
}

TEST(WorldGround, RudderAndOneSidedBrakeSteer) {
    // Each case sends its event every frame for 40 frames at 30 km/h with a little power. sign is
    // +1 where the heading should grow from 270, a turn to the right, and -1 where it should
    // shrink.
    struct Case {
        uint32_t event;
        int32_t value;
        double sign;  // of the heading change
    } cases[] = {{E::RUDDER_SET, 8192, 1}, {E::RUDDER_SET, -8192, -1}, {E::BRAKES_RIGHT, 0, 1}, {E::BRAKES_LEFT, 0, -1}};
    for (const Case& c : cases) {
        WorldBed bed;
        roll(bed, 30);
        bed.command("throttle 0.2");
        for (int i = 0; i < 40; ++i) {
            // The event carries a 32-bit word, so a negative rudder value goes as its
            // two's-complement bit pattern.
            bed.key(c.event, static_cast<uint32_t>(c.value));
            bed.run(vkhost::FRAME_SECONDS);
        }
        // remainder folds the change into -180..180. A heading of 10 gives 10 - 270 = -260, folded
        // to +100; a heading of 265 gives -5.
        double turned = std::remainder(bed.token(T::HEADING) - 270, 360.0);
        EXPECT_GT(turned * c.sign, 5.0) << c.event << " " << c.value;
        // The turn is bounded both ways: at least 5 degrees, less than 90 in 40 frames, and the
        // wheels stay on the ground.
        EXPECT_LT(std::abs(turned), 90.0);
        EXPECT_EQ(bed.token(T::ON_GROUND), 1);
    }
    // in the air the rudder skids: the heading turns, the ball goes outward
    WorldBed air;
    air.fly(55, 37, 1500, 90, 400);
    // Twice the rudder value used on the ground, held for 3 seconds at height.
    air.key(E::RUDDER_SET, 16384);
    air.run(3);
    EXPECT_GT(air.token(T::TURN_RATE), 300.0) << "about 4 degrees per second";
    EXPECT_LT(air.token(T::SLIP_BALL), -20.0);
}

TEST(WorldGround, TheNoseComesUpOnlyNearTheLiftOffSpeed) {
    WorldBed bed;
    // A standing start: two flap steps, then 10 seconds for the flaps to run out before the stick
    // and the power go in.
    roll(bed, 0);
    bed.key(E::FLAPS_INCR, 0);
    bed.key(E::FLAPS_INCR, 0);  // 15 degrees
    bed.run(10);
    bed.key(E::ELEVATOR_SET, static_cast<uint32_t>(-16384));  // stick fully back from the start
    bed.command("throttle 1");
    // Zero stands for "not yet". rotated_at takes tas on the first frame the pitch passes one
    // degree, and lifted_at takes it on the first frame off the ground, which also ends the loop
    // after at most 60 seconds of frames.
    double rotated_at = 0, lifted_at = 0;
    for (int i = 0; i < static_cast<int>(60 / vkhost::FRAME_SECONDS) && lifted_at == 0; ++i) {
        bed.run(vkhost::FRAME_SECONDS);
        const auto& s = bed.world.flight().state();
        if (rotated_at == 0 && s.pitch > 1 * DEG) rotated_at = s.tas;
        if (!s.on_ground) lifted_at = s.tas;
    }
    // 30 to 50 m/s is 108 to 180 km/h. Lift-off must follow rotation and come below 65 m/s, 234
    // km/h.
    EXPECT_GT(rotated_at, 30.0) << "m/s: the weight holds the nose down below";
    EXPECT_LT(rotated_at, 50.0);
    EXPECT_GT(lifted_at, rotated_at);
    EXPECT_LT(lifted_at, 65.0);
    // gtest evaluates the streamed text only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(bed.messages.empty()) << bed.messages.front();
}

// The aircraft in the landing configuration (gear down, flaps 30) put half a
// metre above the runway, descending at `sink` m/s at a bank and pitch held.
void touch(WorldBed& bed, double sink, double bank_deg, double pitch_deg = 3) {
    // The aircraft starts in the air, 300 m up, and flies 16 s so the gear and flaps are out. The
    // state is then overwritten to place it over the runway.
    bed.command("elevation 180");
    bed.command("position 55.6 37.2 300");
    bed.command("heading 270");
    bed.command("speed 220");
    bed.command("state air");
    bed.command("throttle 0");
    bed.command("start");
    bed.key(E::GEAR_DOWN, 0);
    bed.key(E::FLAPS_DOWN, 0);
    bed.command("pitch 3");
    bed.run(16);
    auto& s = bed.world.flight().state();
    // Half a metre above the runway elevation of 180 set above.
    s.altitude = 180.5;
    s.tas = 220 / 3.6;
    // A flight-path angle whose sine is sink over speed gives the wanted descent. For example,
    // sink 1.5 at 61.1 m/s gives about -0.0246 rad, or -1.4 degrees.
    s.gamma = -std::asin(sink / s.tas);
    s.bank = bank_deg * DEG;
    s.pitch = pitch_deg * DEG;
    // The commands repeat the bank and pitch after the direct writes, so that they are held
    // through the descent.
    bed.command("bank " + std::to_string(bank_deg));
    bed.command("pitch " + std::to_string(pitch_deg));
}

TEST(WorldGround, TouchdownsAreJudgedByTheirSinkRateAndAttitude) {
    struct Case {
        double sink, bank, pitch;
        bool crash;
    } cases[] = {{1.5, 0, 3, false}, {2.5, 5, 2, false}, {4.5, 0, 3, true}, {1.0, 12, 3, true}, {1.0, 0, -4, true}};
    for (const Case& c : cases) {
        WorldBed bed;
        touch(bed, c.sink, c.bank, c.pitch);
        // Two seconds cover the half-metre drop and the contact.
        bed.run(2);
        EXPECT_EQ(bed.token(T::ON_GROUND), 1);
        EXPECT_EQ(bed.world.crashed(), c.crash) << c.sink << " " << c.bank << " " << c.pitch;
        if (!c.crash) {
            EXPECT_TRUE(bed.messages.empty()) << bed.messages.front();
            continue;
        }
        ASSERT_EQ(bed.messages.size(), 1u);
        double sink = 0, bank = 0, pitch = 0;
        const std::string& m = bed.messages[0];
        // sscanf returns how many fields it filled, so all three numbers must match the fixed
        // wording.
        ASSERT_EQ(std::sscanf(m.c_str(), "world: crash at touchdown: sink rate %lf m/s, bank %lf deg, pitch %lf deg",
                              &sink, &bank, &pitch), 3) << m;
        // the figures of the contact itself, near those the aircraft was put down with
        const vkhost::Touchdown& t = bed.world.flight().last_touchdown();
        // The message's figures agree with last_touchdown to within its printed rounding. Those
        // figures lie near the values the aircraft was set up with, with the loosest margin on
        // sink.
        EXPECT_NEAR(sink, t.sink_rate, 0.05) << m;
        EXPECT_NEAR(bank, t.bank, 0.05) << m;
        EXPECT_NEAR(pitch, t.pitch, 0.05) << m;
        EXPECT_NEAR(t.sink_rate, c.sink, 1.5) << m;
        EXPECT_NEAR(t.bank, c.bank, 0.5) << m;
        EXPECT_NEAR(t.pitch, c.pitch, 0.5) << m;
        // The crash message names the command that recovers.
        EXPECT_NE(bed.messages[0].find("world reset"), std::string::npos) << bed.messages[0];
    }
}

TEST(WorldGround, ACrashStopsTheWorldUntilReset) {
    WorldBed bed;
    // A sink of 6 m/s is beyond the 4.5 that already crashed above.
    touch(bed, 6, 0);
    bed.run(1);
    ASSERT_TRUE(bed.world.crashed());
    const double north = bed.token(T::LATITUDE), east = bed.token(T::LONGITUDE);
    EXPECT_EQ(bed.token(T::GROUND_SPEED_ALONG), 0);
    // Power is applied after the crash, yet latitude and longitude must not change over the next
    // 10 s.
    bed.key(E::THROTTLE1_SET, 16384);
    bed.run(10);
    EXPECT_EQ(bed.token(T::LATITUDE), north) << "stands still";
    EXPECT_EQ(bed.token(T::LONGITUDE), east);
    // There is still only the one crash message after ten more seconds.
    EXPECT_EQ(bed.messages.size(), 1u) << "told once";

    // reset brings back the state given at "start" in touch (55.6, 300 m, 220 km/h, in the air),
    // not the one written into the state afterwards.
    bed.command("reset");
    EXPECT_FALSE(bed.world.crashed());
    const auto& s = bed.world.flight().state();
    EXPECT_EQ(s.latitude, 55.6) << "the state at the start";
    EXPECT_EQ(s.altitude, 300);
    // 220 km/h went through / 3.6 and back, so the check is near rather than equal.
    EXPECT_NEAR(s.tas * 3.6, 220, 1e-9);
    EXPECT_EQ(bed.token(T::ON_GROUND), 0);
    bed.run(1);
    // The differences in latitude and longitude are summed, so any movement at all counts.
    EXPECT_GT(std::abs(bed.token(T::LATITUDE) - north) + std::abs(bed.token(T::LONGITUDE) - east), 0) << "flies again";

    WorldBed never_started;
    std::string error;
    // reset needs a prior start: on a fresh bed it returns false and fills error.
    EXPECT_FALSE(never_started.world.run_command("reset", never_started.state, &error));
    EXPECT_NE(error.find("not been started"), std::string::npos) << error;
}

TEST(WorldGround, ReadyToFlyOnTheRunwayOrInTheAir) {
    WorldBed ground;
    // "ready ground" puts the aircraft at the elevation of 150, not the 2000 given here. It stands
    // at idle with the engine running, the generators on, flaps 15 and the gear down.
    ground.command("elevation 150");
    ground.command("position 55.6 37.2 2000");
    ground.command("heading 250");
    ground.command("ready ground");
    ground.run(5);
    EXPECT_TRUE(ground.world.running());
    EXPECT_EQ(ground.token(T::ON_GROUND), 1);
    EXPECT_EQ(ground.token(T::ALTITUDE), 150);
    EXPECT_EQ(ground.world.flight().state().tas, 0) << "idle does not move it";
    EXPECT_GT(ground.token(T::ENG1_RPM), 60);
    EXPECT_EQ(ground.token(T::BUS_VOLTAGE), 28.5) << "generators on";
    EXPECT_NEAR(ground.world.flaps(), 15, 1e-9);
    EXPECT_EQ(ground.token(T::GEAR_LEFT), 16383);
    // Full power and back stick for a minute must end in the air with no message.
    ground.command("throttle 1");
    ground.key(E::ELEVATOR_SET, static_cast<uint32_t>(-12000));
    ground.run(60);
    EXPECT_EQ(ground.token(T::ON_GROUND), 0) << "it takes off";
    EXPECT_TRUE(ground.messages.empty()) << ground.messages.front();

    WorldBed air;
    air.command("elevation 150");
    air.command("position 55.6 37.2 0");
    // "ready air" puts the aircraft 300 m above the elevation of 150, with the gear up. 120 s
    // later, with no input, it must still be within 60 m of that altitude and near 380 km/h.
    air.command("ready air");
    const double altitude = air.token(T::ALTITUDE);
    EXPECT_EQ(altitude, 450);
    air.run(120);
    EXPECT_EQ(air.token(T::ON_GROUND), 0);
    EXPECT_NEAR(air.token(T::ALTITUDE), altitude, 60) << "trimmed level, power for the speed";
    EXPECT_NEAR(air.world.flight().state().tas * 3.6, 380, 15);
    EXPECT_EQ(air.token(T::GEAR_NOSE), 0);
    EXPECT_EQ(air.token(T::BUS_VOLTAGE), 28.5);
}

}  // namespace
}  // namespace worldtest
