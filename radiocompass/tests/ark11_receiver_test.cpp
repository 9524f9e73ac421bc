// The ARK-11 receiver record: knobs, locks, memory follow-up, tuning words and
// the bearing pointer, without a host.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "radiocompass/ark11_receiver.h"

namespace {

// Builds a record that is switched on and latched. The channel is set directly rather than through
// ark11_select_channel. The cases below re-latch after changing power_switch, because the
// operations act on the latched state.
Ark11Receiver live_receiver(int channel = 0) {
    Ark11Receiver rx;
    ark11_write_band_table(rx);
    rx.power_switch = 1;
    ark11_latch_live(rx);
    rx.channel = channel;
    return rx;
}

// ---------------------------------------------------------------- band knob

struct BandCase {
    const char* name;
    int channel;
    int band_unlocked;
    int power;
    int start;
    // Any negative value calls ark11_band_down, and anything else calls ark11_band_up.
    int direction;  // -1 down, +1 up
    int expected;
};

class BandKnob : public ::testing::TestWithParam<BandCase> {};

// The band knob moves only while powered. On the direct channel 0 it moves while the band lock is
// closed (band_unlocked 0). On a preset it moves only while the lock is open. It wraps between 7
// and 0.
TEST_P(BandKnob, StepsWrapsAndObeysTheLock) {
    const BandCase& c = GetParam();
    Ark11Receiver rx = live_receiver(c.channel);
    rx.power_switch = c.power;
    // Latch again so that the power position of this case is the one the knob sees.
    ark11_latch_live(rx);
    rx.band_unlocked = c.band_unlocked;
    rx.band = static_cast<int8_t>(c.start);
    rx.channel_band[c.channel] = c.start;
    if (c.direction < 0) ark11_band_down(rx);
    else ark11_band_up(rx);
    EXPECT_EQ(rx.band, c.expected);
    // only the direct channel keeps every change; a preset stores on locking
    EXPECT_EQ(rx.channel_band[c.channel], c.channel == 0 ? c.expected : c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandKnob, ::testing::Values(
    BandCase{"down_from_0_wraps_to_7", 0, 0, 1, 0, -1, 7},
    BandCase{"up_from_7_wraps_to_0", 0, 0, 1, 7, +1, 0},
    BandCase{"up_in_the_middle", 0, 0, 1, 3, +1, 4},
    BandCase{"down_in_the_middle", 0, 0, 1, 3, -1, 2},
    BandCase{"direct_channel_unlocked_is_inert", 0, 1, 1, 3, +1, 3},
    BandCase{"preset_locked_is_inert", 3, 0, 1, 3, +1, 3},
    BandCase{"preset_unlocked_moves", 3, 1, 1, 7, +1, 0},
    BandCase{"switched_off_is_inert", 0, 0, 0, 3, -1, 3}),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- fine knob

struct FineCase {
    const char* name;
    int channel;
    int fine_unlocked;
    int start;
    // Change in hertz: ±500 in the fine cases and ±10000 in the coarse ones.
    int delta;
    int expected;
};

class FineKnob : public ::testing::TestWithParam<FineCase> {};

TEST_P(FineKnob, StepsClampsAndObeysTheLock) {
    const FineCase& c = GetParam();
    Ark11Receiver rx = live_receiver(c.channel);
    rx.fine_unlocked = c.fine_unlocked;
    rx.fine_hz = c.start;
    rx.channel_fine_hz[c.channel] = c.start;
    ark11_fine_step(rx, c.delta);
    EXPECT_EQ(rx.fine_hz, c.expected);
    EXPECT_EQ(rx.channel_fine_hz[c.channel], c.channel == 0 ? c.expected : c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, FineKnob, ::testing::Values(
    FineCase{"coarse_up_clamps_at_160000", 0, 0, 155000, 10000, 160000},
    FineCase{"fine_down_clamps_at_0", 0, 0, 300, -500, 0},
    FineCase{"fine_up", 0, 0, 0, 500, 500},
    FineCase{"coarse_down", 0, 0, 100000, -10000, 90000},
    FineCase{"at_top_stays", 0, 0, 160000, 500, 160000},
    FineCase{"coarse_down_near_bottom_clamps", 0, 0, 9500, -10000, 0},
    FineCase{"direct_channel_unlocked_is_inert", 0, 1, 5000, 500, 5000},
    FineCase{"preset_locked_is_inert", 3, 0, 5000, 500, 5000},
    FineCase{"preset_unlocked_moves", 3, 1, 5000, -10000, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- lock toggles

// A sequence of lock clicks and updates on channel 4, whose memory holds band 2
// and 1000 Hz; what ends up stored.
struct LockCase {
    const char* name;
    int start_band;
    int start_fine;
    const char* script;  // 'b' band lock click, 'f' fine lock click, 'u' update (latch), '+' band up, '>' fine up
    int expected_band_unlocked;
    int expected_fine_unlocked;
    // What channel 4's memory holds after the script, where it started as band 2 and 1000 Hz.
    int expected_stored_band;
    int expected_stored_fine;
};

class LockToggles : public ::testing::TestWithParam<LockCase> {};

// A store happens only when a lock is closed after an update has latched it open. In "bu+ub" the
// band lock opens, the update latches it, band goes 2→3, another update, then locking stores 3.
// "bbff" closes each lock before any latch, so nothing is stored. "bfubf" stores the untouched
// 5/3000.
TEST_P(LockToggles, StoreOnlyWhenLockingAnOpenLatchedLock) {
    const LockCase& c = GetParam();
    Ark11Receiver rx = live_receiver(4);
    rx.band = static_cast<int8_t>(c.start_band);
    rx.fine_hz = c.start_fine;
    rx.channel_band[4] = 2;
    rx.channel_fine_hz[4] = 1000;
    for (const char* s = c.script; *s; ++s) {
        switch (*s) {
        case 'b': ark11_toggle_band_lock(rx); break;
        case 'f': ark11_toggle_fine_lock(rx); break;
        case 'u': ark11_latch_locks(rx); break;
        case '+': ark11_band_up(rx); break;
        case '>': ark11_fine_step(rx, 500); break;
        }
    }
    EXPECT_EQ(rx.band_unlocked, c.expected_band_unlocked);
    EXPECT_EQ(rx.fine_unlocked, c.expected_fine_unlocked);
    EXPECT_EQ(rx.channel_band[4], c.expected_stored_band);
    EXPECT_EQ(rx.channel_fine_hz[4], c.expected_stored_fine);
    EXPECT_EQ(rx.channel_band[0], 0);  // a preset's locks never touch the direct channel
    EXPECT_EQ(rx.channel_fine_hz[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockToggles, ::testing::Values(
    LockCase{"program_band", 2, 1000, "bu+ub", 0, 0, 3, 1000},
    LockCase{"program_fine", 2, 1000, "fu>>>uf", 0, 0, 2, 2500},
    LockCase{"program_both", 2, 1000, "bfu+>ubf", 0, 0, 3, 1500},
    LockCase{"double_click_between_updates_stores_nothing", 5, 3000, "bbff", 0, 0, 2, 1000},
    LockCase{"same_clicks_with_an_update_between_store", 5, 3000, "bfubf", 0, 0, 5, 3000},
    LockCase{"lock_before_latch_stores_nothing", 2, 1000, "b+b", 0, 0, 2, 1000},
    LockCase{"unlocking_stores_nothing", 5, 3000, "ubf", 1, 1, 2, 1000},
    LockCase{"band_lock_does_not_store_fine", 2, 1000, "bfu+>ub", 0, 1, 3, 1000}),
    [](const auto& test) { return std::string(test.param.name); });

// On the direct channel, opening and closing the band lock across a latch leaves channel_band[0]
// at 0 even though the band is 5, and leaves the lock closed again.
TEST(LockToggles, DirectChannelLockStoresNothingExtra) {
    Ark11Receiver rx = live_receiver(0);
    rx.band = 5;
    ark11_latch_locks(rx);
    ark11_toggle_band_lock(rx);
    ark11_latch_locks(rx);
    ark11_toggle_band_lock(rx);
    EXPECT_EQ(rx.channel_band[0], 0);
    EXPECT_EQ(rx.band_unlocked, 0);
}

// A fresh record is not powered, yet the lock toggles, the power toggle and channel selection all
// take effect. Selecting 10 or -1 is rejected and keeps channel 9.
TEST(LockToggles, WorkWithoutPower) {
    Ark11Receiver rx;
    ark11_toggle_band_lock(rx);
    ark11_toggle_fine_lock(rx);
    ark11_toggle_power(rx);
    ark11_select_channel(rx, 9);
    EXPECT_EQ(rx.band_unlocked, 1);
    EXPECT_EQ(rx.fine_unlocked, 1);
    EXPECT_EQ(rx.power_switch, 1);
    EXPECT_EQ(rx.channel, 9);
    ark11_select_channel(rx, 10);
    ark11_select_channel(rx, -1);
    EXPECT_EQ(rx.channel, 9);
}

// ---------------------------------------------------------------- memory follow-up

struct FollowCase {
    const char* name;
    int start_fine;
    int target_fine;
    // One entry per update, ending with the target. A run that never settles is cut off after 200
    // updates by the loop below.
    std::vector<int> expected;  // fine_hz after each update until it settles
};

class MemoryFollowUp : public ::testing::TestWithParam<FollowCase> {};

// The stored band of channel 6 is 0, the same as the live band, so only fine_hz moves. The gap
// closes in 2000 Hz steps while it is over 2500 Hz, then in 500 Hz steps, and a remainder under
// 500 Hz snaps to the target. For example, 12501 has a gap of 2501 and goes to 10501, then 10001,
// then 10000.
TEST_P(MemoryFollowUp, MotorSpeedThenSnap) {
    const FollowCase& c = GetParam();
    Ark11Receiver rx = live_receiver(0);
    rx.fine_hz = c.start_fine;
    rx.channel_fine_hz[6] = c.target_fine;
    rx.channel_band[6] = 0;
    ark11_select_channel(rx, 6);
    std::vector<int> seen;
    for (int i = 0; i < 200 && (seen.empty() || seen.back() != c.target_fine); ++i) {
        ark11_follow_memory(rx);
        seen.push_back(rx.fine_hz);
    }
    EXPECT_EQ(seen, c.expected);
    // One more update after settling must leave the value on the target.
    ark11_follow_memory(rx);
    EXPECT_EQ(rx.fine_hz, c.target_fine);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryFollowUp, ::testing::Values(
    FollowCase{"six_steps_down", 16000, 10000, {14000, 12000, 11500, 11000, 10500, 10000}},
    FollowCase{"six_steps_up", 10000, 16000, {12000, 14000, 14500, 15000, 15500, 16000}},
    FollowCase{"remainder_below_500_in_one_step", 10300, 10000, {10000}},
    FollowCase{"remainder_from_file_after_half_steps", 11300, 10000, {10800, 10300, 10000}},
    FollowCase{"exactly_2500_takes_half_steps", 12500, 10000, {12000, 11500, 11000, 10500, 10000}},
    FollowCase{"just_over_2500_takes_a_big_step", 12501, 10000, {10501, 10001, 10000}},
    FollowCase{"minus_2501", 7499, 10000, {9499, 9999, 10000}}),
    [](const auto& test) { return std::string(test.param.name); });

// The band jumps straight to the stored 6, while fine moves only its first 2000 Hz step toward
// 50000. A preset with both locks open, or with power latched off, is not moved by the follow-up.
TEST(MemoryFollowUp, BandJumpsAtOnceAndLocksOrPowerStopIt) {
    Ark11Receiver rx = live_receiver(0);
    rx.channel_band[2] = 6;
    rx.channel_fine_hz[2] = 50000;
    ark11_select_channel(rx, 2);
    ark11_follow_memory(rx);
    EXPECT_EQ(rx.band, 6);
    EXPECT_EQ(rx.fine_hz, 2000);

    Ark11Receiver unlocked = live_receiver(2);
    unlocked.channel_band[2] = 6;
    unlocked.channel_fine_hz[2] = 50000;
    unlocked.band_unlocked = 1;
    unlocked.fine_unlocked = 1;
    ark11_follow_memory(unlocked);
    EXPECT_EQ(unlocked.band, 0);
    EXPECT_EQ(unlocked.fine_hz, 0);

    Ark11Receiver dead = live_receiver(2);
    dead.channel_band[2] = 6;
    dead.power_switch = 0;
    ark11_latch_live(dead);
    ark11_follow_memory(dead);
    EXPECT_EQ(dead.band, 0);
}

// ---------------------------------------------------------------- tuning words

struct WordCase {
    int hz;
    uint32_t word;
};

class Bcd32 : public ::testing::TestWithParam<WordCase> {};

// The frequency is taken in hundreds of hertz, with the remainder dropped, written as BCD digits
// and shifted up three nibbles. For example, 987650 gives 9876, which becomes 0x09876000. A value
// of zero or below gives 0.
TEST_P(Bcd32, PacksTenthsOfKilohertz) { EXPECT_EQ(ark11_bcd32(GetParam().hz), GetParam().word) << GetParam().hz; }

INSTANTIATE_TEST_SUITE_P(Cases, Bcd32, ::testing::Values(
    WordCase{120000, 0x01200000u},   // lowest frequency
    WordCase{345500, 0x03455000u},
    WordCase{1340000, 0x13400000u},  // highest frequency
    WordCase{1180000, 0x11800000u},
    WordCase{1020500, 0x10205000u},
    WordCase{987650, 0x09876000u},   // hundreds of hertz are dropped
    WordCase{280099, 0x02800000u},
    WordCase{0, 0x00000000u},
    WordCase{-500, 0x00000000u}));

// A fresh record with the band table written tunes band 0 at fine 0, which is 120000 Hz, so the
// first call reports a word. Repeating the call reports nothing until the band changes. Band 7
// gives 1180000 Hz, which is also stored in tuned_hz.
TEST(Retune, SendsOnlyWhenTheFrequencyChanges) {
    Ark11Receiver rx;
    ark11_write_band_table(rx);
    uint32_t word = 0;
    ASSERT_TRUE(ark11_retune(rx, &word));
    EXPECT_EQ(word, 0x01200000u);
    EXPECT_FALSE(ark11_retune(rx, &word));
    rx.band = 7;
    ASSERT_TRUE(ark11_retune(rx, &word));
    EXPECT_EQ(word, 0x11800000u);
    EXPECT_EQ(rx.tuned_hz, 1180000);
    EXPECT_FALSE(ark11_retune(rx, &word));
}

struct BandOfCase {
    int hz;
    int band;
};

class BandOf : public ::testing::TestWithParam<BandOfCase> {};

// Bands 1, 3 and 5 span 140000 Hz and the others span 160000 Hz. Each band owns its lower edge and
// ends 500 Hz below the next edge, so 419500 is still in band 1 and 420000 is in band 2.
TEST_P(BandOf, LowerEdgeBelongsToTheUpperBand) { EXPECT_EQ(ark11_band_of(GetParam().hz), GetParam().band) << GetParam().hz; }

INSTANTIATE_TEST_SUITE_P(Cases, BandOf, ::testing::Values(
    BandOfCase{120000, 0}, BandOfCase{279999, 0}, BandOfCase{280000, 1}, BandOfCase{419500, 1},
    BandOfCase{420000, 2}, BandOfCase{580000, 3}, BandOfCase{720000, 4}, BandOfCase{880000, 5},
    BandOfCase{1019500, 5}, BandOfCase{1020000, 6}, BandOfCase{1179500, 6}, BandOfCase{1180000, 7},
    BandOfCase{1340000, 7}));

// ---------------------------------------------------------------- pointer

struct PointerCase {
    const char* name;
    // Non-zero means the receiver is working, and zero leaves the needle where it stands.
    int gate;
    double signal;
    double bearing;
    double start;
    double jitter;
    double wander;
    double expected;
};

class Pointer : public ::testing::TestWithParam<PointerCase> {};

// With gate set and signal above 1, the needle goes to the bearing plus half the jitter: 123 +
// 0.75 = 123.75, with wander ignored. With a signal of 1 or less, it adds the wander instead (10 +
// 0.3). Wrapping then brings the value into 0..360, so 360 itself stays.
TEST_P(Pointer, StandsOnTheBearingOrWandersThenWraps) {
    const PointerCase& c = GetParam();
    Ark11Receiver rx;
    rx.signal = c.signal;
    rx.bearing_deg = c.bearing;
    rx.needle_deg = c.start;
    ark11_pointer_step(rx, c.gate, c.jitter, c.wander);
    ark11_wrap_needle(rx);
    EXPECT_NEAR(rx.needle_deg, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pointer, ::testing::Values(
    PointerCase{"wander_over_360_wraps", 1, 0.0, 0.0, 359.9, 0.0, 0.3, 0.2},
    PointerCase{"below_0_wraps", 1, 0.0, 0.0, 0.1, 0.0, -0.3, 359.8},
    PointerCase{"negative_start_wraps_unpowered", 0, 0.0, 0.0, -0.2, 0.0, 0.0, 359.8},
    PointerCase{"station_pulls_pointer_to_bearing", 1, 5.0, 123.0, 10.0, 1.5, 0.3, 123.75},
    PointerCase{"signal_exactly_1_is_no_station", 1, 1.0, 123.0, 10.0, 1.5, 0.3, 10.3},
    PointerCase{"bearing_near_0_with_negative_jitter_wraps", 1, 5.0, 0.2, 10.0, -1.0, 0.0, 359.7},
    PointerCase{"dead_receiver_keeps_pointer", 0, 5.0, 123.0, 10.0, 1.5, 0.3, 10.0},
    PointerCase{"exactly_360_stays", 1, 0.0, 0.0, 360.0, 0.0, 0.0, 360.0}),
    [](const auto& test) { return std::string(test.param.name); });

// At T = 0 every sine term vanishes, so receiver 1 gets 0.5 × (0.5 × 0.05 - 0.8 × 0.05) = -0.0075.
TEST(Pointer, WanderDriftsDownAndSwingsWithinBounds) {
    // at T = 0 only the two constant offsets remain: the mean creep per update
    EXPECT_NEAR(ark11_wander(0, 0.0), -0.0075, 1e-15);
    EXPECT_NEAR(ark11_wander(1, 0.0), -0.0075, 1e-15);
    // The two receivers use different periods, so their needles do not wander in step. The 0.8075
    // bound is checked only at these four times.
    for (double t : {1.0, 17.0, 600.0, 12345.0}) {
        const double w1 = 0.5 * (0.3 * (std::sin(t / 111) + std::sin(t / 166)) + 0.5 * (std::sin(t / 5) + 0.05) +
                                 0.8 * (std::sin(t / 23) - 0.05));
        const double w2 = 0.5 * (0.3 * (std::sin(t / 132) + std::sin(t / 178)) + 0.8 * (std::sin(t / 15) - 0.05) +
                                 0.5 * (std::sin(t / 6) + 0.05));
        EXPECT_NEAR(ark11_wander(0, t), w1, 1e-12) << t;
        EXPECT_NEAR(ark11_wander(1, t), w2, 1e-12) << t;
        EXPECT_LE(std::fabs(ark11_wander(0, t)), 0.8075);
    }
    // The jitter is compared at the single time 0.5 only.
    EXPECT_NEAR(ark11_jitter(0, 0.5), std::sin(1.455) + std::sin(1.0), 1e-12);
    EXPECT_NEAR(ark11_jitter(1, 0.5), std::sin(1.025) + std::sin(1.48), 1e-12);
}

struct BearingCase {
    double radians;
    double degrees;
};

class HostBearing : public ::testing::TestWithParam<BearingCase> {};

// The host bearing arrives in radians and is converted to degrees in the range 0..360, so -1 rad
// gives 302.70422. NaN and infinity give 0, and the signal value is copied unchanged.
TEST_P(HostBearing, NormalisedToOneTurn) {
    Ark11Receiver rx;
    ark11_take_host_reading(rx, GetParam().radians, 3.0);
    EXPECT_NEAR(rx.bearing_deg, GetParam().degrees, 1e-6) << GetParam().radians;
    EXPECT_EQ(rx.signal, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostBearing, ::testing::Values(
    BearingCase{0.0, 0.0},
    BearingCase{1.0, 57.29578},
    BearingCase{-1.0, 360.0 - 57.29578},
    BearingCase{7.0, std::fmod(7.0 * 57.29578, 360.0)},
    BearingCase{-20.0, std::fmod(-20.0 * 57.29578, 360.0) + 360.0},
    BearingCase{std::nan(""), 0.0},
    BearingCase{INFINITY, 0.0}));

}  // namespace
