// The autopilot flying the simulated world, from the scenario files in scenarios/:
// the default panel, the crew's clicks and keys of the scenario, and the world's
// flight model closing the loop. Each flight samples the world's tokens every frame
// and checks what a pilot would: the new course captured and held, the altitude
// recovered, the pitch stepped by the wheel, the autopilot let go by the Z key, the
// elevator unloaded by the trim, the aircraft led onto the NAS-1 track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/angles.h"
#include "host/host.h"
#include "host/instance.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
using vkhost::wrap180;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Sample {
    double t;
    double heading, bank, pitch, altitude, elevator, trim, east, north;
};

class ClosedLoop : public ::testing::Test {
protected:
    void fly(const char* scenario, double seconds) {
        bed.place_panel(read_file(std::string(VK_SIM_DIR) + "/panel/panel.cfg"));
        bed.load_scenario(read_file(std::string(VK_SOURCE_DIR) + "/scenarios/" + scenario));
        for (const std::string& m : bed.messages()) ADD_FAILURE() << m;
        run_until(seconds);
    }
    void run_until(double seconds) {
        const int frames = static_cast<int>((seconds - bed.time()) / 0.055);
        samples.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            bed.run_frames(1);
            samples.push_back(sample());
        }
    }
    Sample sample() const {
        const double lon = bed.token(T::LONGITUDE) * 360.0 / 281474976710656.0;
        const double east = (lon - 37.70) * (111412.84 * std::cos(55.80 * 3.141592653589793 / 180.0));
        const double north = bed.token(T::LATITUDE) - 55.80 * 111130.0;
        double bank = bed.token(T::BANK);
        if (bank > 180.0) bank -= 360.0;
        return {bed.time(),          bed.token(T::HEADING),           bank,
                -bed.token(T::PITCH), bed.token(T::ALTITUDE),          bed.token(T::ELEVATOR_POSITION),
                bed.token(T::ELEVATOR_TRIM), east,                north};
    }
    const Sample& at(double t) const {
        for (const Sample& s : samples)
            if (s.t >= t) return s;
        return samples.back();
    }
    // The first time from which `inside` holds for every later sample up to `until`.
    template <typename F>
    double settled_from(double from, double until, F inside) const {
        double since = -1;
        for (const Sample& s : samples) {
            if (s.t < from || s.t > until) continue;
            if (!inside(s)) since = -1;
            else if (since < 0) since = s.t;
        }
        return since;
    }
    vkhost::GaugeInstance& gauge(uint32_t window, const char* name) {
        for (vkhost::GaugeInstance* g : bed.host().find_window(window)->gauges)
            if (g->gauge_name == name) return *g;
        ADD_FAILURE() << name;
        return *bed.host().find_window(window)->gauges.front();
    }

    vkhost::TestBed bed;
    std::vector<Sample> samples;
};

// Engaged level holding the GPK-52 heading; the course set 90 degrees right and
// the selector at 0: the new course is captured within 2 degrees and held, with the
// bank never beyond the autopilot's 25 degrees (as its attitude indicator shows it).
TEST_F(ClosedLoop, HeadingChangeOf90IsCapturedAndHeld) {
    fly("autopilot_heading.scenario", 80);
    const double start = at(79.0).heading;
    EXPECT_NEAR(wrap180(start - at(62.0).heading), 0.0, 1.0);  // held after engagement
    // the set course 90 degrees right of the gyro's heading: the heading pointer
    // shows gyro heading - course - 90
    auto& gpk = gauge(1, "GPK52_IND");
    const double pointer = bed.element(gpk, 2)->state.value_x;
    const int steps = static_cast<int>(std::lround(std::fmod(pointer + 90.0 + 90.0 + 720.0, 360.0)));
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(bed.click(gpk, 15, 260));
    ASSERT_TRUE(bed.click(gauge(32, "AP_Pult_X"), 170, 35));  // selector 0: hold the set course
    run_until(240);
    double max_bank = 0;
    for (const Sample& s : samples)
        if (s.t > 61.5) max_bank = std::max(max_bank, std::fabs(s.bank));
    // The autopilot limits the bank the attitude indicator shows to 25 degrees; in
    // a turn the gyro shows less than the true bank by its turn error (below a degree).
    EXPECT_LE(max_bank, 26.0);
    const double target = start + 90.0;
    const double settled =
        settled_from(80.0, 240.0, [&](const Sample& s) { return std::fabs(wrap180(s.heading - target)) <= 2.0; });
    ASSERT_GT(settled, 0) << "heading at the end " << samples.back().heading << ", target " << target;
    EXPECT_LT(settled - 80.0, 150.0);
    std::printf("[ measured ] heading +90: within 2 degrees %.1f s after the course was set; max bank %.1f\n",
                settled - 80.0, max_bank);
}

TEST_F(ClosedLoop, AltitudeHoldPitchWheelTrimAndDisconnectKey) {
    fly("autopilot_altitude.scenario", 210);
    auto& pult = gauge(32, "AP_Pult_X");
    const double reference = at(63.2).altitude;
    double peak = 0;
    for (const Sample& s : samples)
        if (s.t > 63.2 && s.t < 120) peak = std::max(peak, s.altitude - reference);
    EXPECT_GT(peak, 80.0);  // the disturbance
    const double settled =
        settled_from(82.0, 149.0, [&](const Sample& s) { return std::fabs(s.altitude - reference) <= 15.0; });
    ASSERT_GT(settled, 0) << "altitude at 149 s " << at(149.0).altitude << " reference " << reference;
    std::printf("[ measured ] altitude disturbance %.0f m: within 15 m %.1f s after the release\n", peak,
                settled - 82.0);
    double lowest = 0;  // below the held altitude, as the altimeter shows it, after the release
    for (const Sample& s : samples)
        if (s.t > 82.0 && s.t < 149.0) lowest = std::min(lowest, s.altitude - reference);
    std::printf("[ measured ] altitude undershoot after the release %.1f m\n", lowest);
    EXPECT_GT(lowest, -50.0) << "the recovery sinks no more than about half the disturbance below the held altitude";

    // the pitch wheel: ten steps of 0.05 degrees nose down
    const double pitch_before = at(149.5).pitch;
    std::printf("[ measured ] pitch wheel, 10 steps: pitch %.2f -> %.2f degrees\n", pitch_before, at(180.0).pitch);
    EXPECT_NEAR(at(180.0).pitch - pitch_before, -0.5, 0.15);

    // trim: the elevator the autopilot holds is unloaded
    std::printf("[ measured ] elevator after engagement %.0f, at 149 s %.0f; trim %.0f -> %.0f\n",
                at(66.0).elevator, at(149.0).elevator, at(61.0).trim, at(149.0).trim);
    EXPECT_LT(std::fabs(at(149.0).elevator), std::max(400.0, 0.5 * std::fabs(at(66.0).elevator)));

    // the Z key: ready, no more autopilot commands
    EXPECT_EQ(bed.element(pult, 10)->state.image, 0);   // ready lamp
    EXPECT_EQ(bed.element(pult, 11)->state.image, -1);  // engaged lamp
    std::size_t after = 0;
    for (const vkhost::KeyEventRecord& k : bed.key_events_with_id(sim_events::AILERON_SET)) after += k.time > 190.2 ? 1 : 0;
    EXPECT_EQ(after, 0u);
}

// Engaged holding the gyro heading; the map angle set to the gyro's heading, the
// deviation counter to 3000 m right of the track and coupled: the aircraft turns
// onto the track (left), reaches it without a large overshoot and follows it.
TEST_F(ClosedLoop, TrackFollowingConvergesFrom3KmAbeam) {
    fly("autopilot_track.scenario", 65);
    // the gyro's heading from the GPK-52 indicator (course mark at 0): pointer + 90
    auto& gpk = gauge(1, "GPK52_IND");
    const double gyro = std::fmod(bed.element(gpk, 2)->state.value_x + 90.0 + 720.0, 360.0);
    const int quarters = static_cast<int>(std::lround(gyro / 0.25)) % 1440;  // from the map angle 0 at load
    auto& angle = gauge(34, "NAS_1_Ugol_Karty");
    for (int i = 0; i < quarters / 20; ++i) ASSERT_TRUE(bed.click(angle, 168, 110));  // +5 degrees
    for (int i = 0; i < quarters % 20; ++i) ASSERT_TRUE(bed.click(angle, 133, 110));  // +0.25 degrees
    const double map_angle = quarters * 0.25;
    run_until(72.5);
    auto& lbu = gauge(34, "NAS_1_LBU");
    ASSERT_EQ(bed.element(lbu, 1)->state.image, 0) << "coupling lamp";
    // The track in the world: the map angle turned by the gyro's offset from true
    // heading, 3000 m left of where the aircraft was when coupled (72 s).
    const Sample& coupled = at(72.0);
    const double track = (coupled.heading + map_angle - gyro) * 3.141592653589793 / 180.0;
    const double origin_east = coupled.east - 3000.0 * std::cos(track);
    const double origin_north = coupled.north + 3000.0 * std::sin(track);
    auto cross_track = [&](const Sample& s) {  // metres right of the track
        return (s.east - origin_east) * std::cos(track) - (s.north - origin_north) * std::sin(track);
    };
    EXPECT_NEAR(cross_track(coupled), 3000.0, 5.0);
    run_until(472);

    const double settled = settled_from(72.0, 472.0, [&](const Sample& s) { return std::fabs(cross_track(s)) <= 200.0; });
    ASSERT_GT(settled, 0) << "cross-track at the end " << cross_track(samples.back());
    EXPECT_LT(settled - 72.0, 150.0);
    double beyond = 0, max_bank = 0;  // the largest excursion past the track (an S-turn) and bank
    for (const Sample& s : samples) {
        if (s.t < 72.0) continue;
        beyond = std::min(beyond, cross_track(s));
        max_bank = std::max(max_bank, std::fabs(s.bank));
    }
    EXPECT_GT(beyond, -150.0);
    EXPECT_LE(max_bank, 20.5);  // the track loop asks for at most 20 degrees
    EXPECT_LT(std::fabs(cross_track(samples.back())), 50.0);
    EXPECT_NEAR(wrap180(samples.back().heading - track * 180.0 / 3.141592653589793), 0.0, 1.0);
    // the deviation counter agrees with the world
    const double counter = (bed.element(lbu, 2)->state.value_x + 90.0) / 0.006;
    EXPECT_NEAR(counter, cross_track(samples.back()), 50.0);
    std::printf("[ measured ] track from 3000 m abeam: within 200 m %.1f s after coupling; largest excursion past "
                "the track %.0f m; max bank %.1f; at %.0f s %.0f m (counter %.0f m)\n",
                settled - 72.0, -beyond, max_bank, samples.back().t - 72.0, cross_track(samples.back()), counter);
}

// Engaged level; the trim run 10 percent nose down at 70 s. The pitch channel holds
// the attitude with up elevator; with the automatic trim switch on the trim is
// walked back and the elevator unloads, with it off the elevator stays deflected.
class TrimUnload : public ClosedLoop, public ::testing::WithParamInterface<bool> {};

TEST_P(TrimUnload, TheAutomaticTrimWalksTheTrimBackAndTheElevatorUnloads) {
    const bool trim_on = GetParam();
    fly("autopilot_trim.scenario", 65);
    if (!trim_on) {
        ASSERT_TRUE(bed.click(gauge(32, "AP_Pult_X"), 70, 20));  // automatic trim switch off
    }
    run_until(70);
    // the trim run 10 percent (1638 of 16384 axis units) nose down from where it was
    const double trimmed = bed.token(T::ELEVATOR_TRIM);
    const double blip = trimmed + 1638.0;
    bed.send_key_event(sim_events::ELEVATOR_TRIM_SET, static_cast<uint32_t>(static_cast<int32_t>(blip)));
    run_until(190);
    const double pitch = at(69.0).pitch;
    const Sample& held = at(75.0);
    std::printf("[ measured ] trim %s: trim %.0f at 69 s, %.0f at 71 s, %.0f at 190 s; elevator %.0f at 75 s, "
                "%.0f at 130 s, %.0f at 190 s; pitch %.2f -> %.2f degrees\n",
                trim_on ? "on" : "off", at(69.0).trim, at(71.0).trim, samples.back().trim, held.elevator,
                at(130.0).elevator, samples.back().elevator, pitch, samples.back().pitch);
    EXPECT_NEAR(at(71.0).trim, blip, 10.0);
    EXPECT_LT(held.elevator, -1200.0);  // the pitch channel holds against the trim
    double worst = 0;
    for (const Sample& s : samples)
        if (s.t > 75.0) worst = std::max(worst, std::fabs(s.pitch - pitch));
    EXPECT_LT(worst, 0.5) << "the pitch is held";
    if (trim_on) {
        EXPECT_LT(samples.back().trim, trimmed + 400.0);
        EXPECT_LT(std::fabs(samples.back().elevator), 300.0);
    } else {
        EXPECT_NEAR(samples.back().trim, blip, 10.0);
        EXPECT_LT(samples.back().elevator, -1200.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, TrimUnload, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TrimOn" : "TrimOff"; });

}  // namespace
