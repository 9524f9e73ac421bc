// Receiver tuning, channel words, receiver type rule, KURS-MP deviations and the
// DME counter, driven on the in-process host.
#include <string>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/tests/nav_fixture.h"

namespace navtest {
namespace {

namespace T = sim_tokens;

constexpr uint32_t TUNE_NAV1 = sim_events::NAV1_SET;
constexpr uint32_t TUNE_NAV2 = sim_events::NAV2_SET;

// The BCD16 word of a four-digit decimal number, read as hexadecimal digits.
int bcd_of_decimal(int decimal) { return std::stoi(std::to_string(decimal % 10000), nullptr, 16); }

class Receivers : public NavCoreTest {
protected:
    void SetUp() override {
        NavCoreTest::SetUp();
        system_m = 1;
        // Channel n gets 116.00 + 0.05 × (n − 1) MHz, so channel 1 is 116.00 and channel 40 is
        // 117.95, which gives the words 0x1600 and 0x1795 that the channel tests expect.
        for (int n = 1; n <= KANAL_FR_LAST; ++n) kanal_fr[n] = 116.0 + 0.05 * (n - 1);
        power(true);
    }
    // The last tuning value of one update, and how many tuning events it sent.
    struct Tuning {
        uint32_t count;
        int64_t value;
    };
    // This runs exactly one update between a clear and a read. The tests expect last_value to be
    // -1 when no event of that id was sent.
    Tuning tune_once(uint32_t event) {
        host->clear_events();
        update();
        return {host->count_events(event), host->last_value(event)};
    }
};

TEST_F(Receivers, FrequencyWordFollowsThePanelOneUpdateLate) {
    kursmp1_on = 1;
    kursmp2_on = 1;
    // Two updates are needed so that the panel digits are latched and the tuning word built from
    // them is already in place before the first measured update.
    update(2);
    EXPECT_EQ(tune_once(TUNE_NAV1).value, 0x1050);
    EXPECT_EQ(tune_once(TUNE_NAV2).value, 0x1390);
    nav1_freq_set = 1150;
    Tuning t = tune_once(TUNE_NAV1);
    EXPECT_EQ(t.count, 1u);
    EXPECT_EQ(t.value, 0x1050);  // the digits of the previous update
    // In the same update the digits already show 1150 while the sent word still carries 1050. The
    // tuning goes out before the digits are recomputed, which is where the one-update lag comes
    // from.
    EXPECT_EQ(nav1_digits[0] * 1000 + nav1_digits[1] * 100 + nav1_digits[2] * 10 + nav1_digits[3], 1150);
    EXPECT_EQ(tune_once(TUNE_NAV1).value, 0x1150);
    EXPECT_EQ(tune_once(TUNE_NAV1).value, 0x1150);  // re-tuned on every update
}

TEST_F(Receivers, FrequencyWordsOfThePanelRange) {
    kursmp1_on = 1;
    for (int f : {800, 1050, 1105, 1390, 1795}) {
        nav1_freq_set = f;
        // This extra update absorbs the one-update lag, so the measured update sends the word for
        // f. For example, 1795 becomes 0x1795 and 800 becomes 0x0800.
        update();
        EXPECT_EQ(tune_once(TUNE_NAV1).value, bcd_of_decimal(f)) << f;
    }
}

TEST_F(Receivers, OnlyPoweredEquipmentTunes) {
    struct Case {
        bool dc;
        int k1, k2, rsbn;
        uint32_t nav1_events, nav2_events;
    };
    // KURS-MP 1 tunes receiver 1, while KURS-MP 2 or the RSBN tunes receiver 2. Without DC power
    // nothing is tuned, even with every switch on.
    const Case cases[] = {
        {true, 1, 0, 0, 1, 0}, {true, 0, 1, 0, 0, 1}, {true, 0, 0, 1, 0, 1},
        {true, 1, 0, 1, 1, 1}, {false, 1, 1, 1, 0, 0}, {true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dc << c.k1 << c.k2 << c.rsbn);
        power(c.dc);
        kursmp1_on = c.k1;
        kursmp2_on = c.k2;
        rsbn_on = c.rsbn;
        // The first update lets the power flags catch up with the scripted bus, so only the
        // second, cleared update is counted.
        update();
        host->clear_events();
        update();
        EXPECT_EQ(host->count_events(TUNE_NAV1), c.nav1_events);
        EXPECT_EQ(host->count_events(TUNE_NAV2), c.nav2_events);
    }
}

TEST_F(Receivers, RsbnChannelWords) {
    struct Case {
        int channel;
        int64_t word;  // -1: receiver 2 is not tuned
    };
    // Channel 0 sends the manual BCD word unchanged. Channels with no table entry, including
    // negative ones, send nothing.
    const Case cases[] = {
        {1, 0x1600}, {2, 0x1605}, {7, 0x1630}, {40, 0x1795},
        {0, 0x1234},             // manual frequency
        {41, -1}, {49, -1},      // no table entry: no frequency to tune
        {-3, -1},
    };
    rsbn_on = 1;
    rsbn_manual_bcd = 0x1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        rsbn_channel_set = c.channel;
        update();  // the channel is latched after the tuning events
        const Tuning t = tune_once(TUNE_NAV2);
        EXPECT_EQ(t.count, c.word < 0 ? 0u : 1u);
        EXPECT_EQ(t.value, c.word);
        // The set channel is latched even when it has no frequency, so rsbn_channel can hold 41 or
        // -3.
        EXPECT_EQ(rsbn_channel, c.channel);
    }
}

TEST_F(Receivers, EveryDefaultChannelTunesItsOwnFrequency) {
    rsbn_on = 1;
    for (int n = 1; n <= KANAL_FR_LAST; ++n) {
        rsbn_channel_set = n;
        update();
        // The value 11600 + 5 × (n − 1) is the frequency in units of 10 kHz, and % 10000 drops its
        // leading 1. Channel 3 gives 11610, then 1610, then 0x1610.
        EXPECT_EQ(tune_once(TUNE_NAV2).value, bcd_of_decimal(11600 + 5 * (n - 1))) << "channel " << n;
    }
}

TEST_F(Receivers, ChannelChangeTunesOneUpdateLate) {
    rsbn_on = 1;
    rsbn_channel_set = 1;
    update(2);
    rsbn_channel_set = 2;
    // The switch to channel 2 still sends channel 1's word for one update, and channel 2's word
    // arrives on the next one.
    EXPECT_EQ(tune_once(TUNE_NAV2).value, 0x1600);
    EXPECT_EQ(tune_once(TUNE_NAV2).value, 0x1605);
}

TEST_F(Receivers, LandingModeTunesReceiver2ToTheKursMpFrequency) {
    nav2_freq_set = 1110;
    // The steps are called directly rather than through update. Calling the word step twice
    // carries 1110 through the one-update lag into receiver 2's KURS-MP word.
    receivers_update_words();
    receivers_update_words();
    rsbn_on = 1;
    // dc_power is set by hand because the tuning step reads the flag, and no bus update runs here.
    dc_power = 1;
    rsbn_landing = 1;
    rsbn_channel = 1;
    host->clear_events();
    receivers_send_tuning();
    EXPECT_EQ(host->count_events(TUNE_NAV2), 1u);
    EXPECT_EQ(host->last_value(TUNE_NAV2), 0x1110);
    EXPECT_EQ(rsbn_landing_bcd, 0x1110);
    rsbn_landing = 0;
    host->clear_events();
    receivers_send_tuning();
    // With landing cleared, receiver 2 falls back to the channel 1 word, 0x1600.
    EXPECT_EQ(host->last_value(TUNE_NAV2), 0x1600);
}

TEST_F(Receivers, ReceiverTypeRule) {
    struct Case {
        int rule;
        double word, declination;
        int rsbn_ok, kursmp_ok;
    };
    // Under rule 1 a receiver is RSBN only when its word is at least 0x1600 and its declination is
    // exactly 0. Every other combination is KURS-MP, and any other rule value marks both as
    // usable.
    const Case cases[] = {
        {1, 0x1600, 0, 1, 0},     // 116.00 MHz, declination exactly 0: RSBN beacon
        {1, 0x1795, 0, 1, 0},
        {1, 0x1595, 0, 0, 1},     // 115.95 MHz: KURS-MP
        {1, 0x1600, 1, 0, 1},     // any declination: KURS-MP
        {1, 0x1600, -0.5, 0, 1},
        {1, 0x1050, 0, 0, 1},
        {0, 0x1600, 0, 1, 1},     // other rules: every receiver serves both
        {0, 0x1050, 7, 1, 1},
        {2, 0x1600, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " word " << c.word << " decl " << c.declination);
        system_m = c.rule;
        host->set(T::NAV1_FREQUENCY, c.word).set(T::NAV1_DECLINATION, c.declination).set(T::NAV2_FREQUENCY, c.word).set(T::NAV2_DECLINATION, c.declination);
        receivers_update_type_rule();
        EXPECT_EQ(nav1_rsbn_ok, c.rsbn_ok);
        EXPECT_EQ(nav1_kursmp_ok, c.kursmp_ok);
        EXPECT_EQ(nav2_rsbn_ok, c.rsbn_ok);
        EXPECT_EQ(nav2_kursmp_ok, c.kursmp_ok);
    }
    // the receivers are judged independently
    system_m = 1;
    host->set(T::NAV1_FREQUENCY, 0x1600).set(T::NAV1_DECLINATION, 0).set(T::NAV2_FREQUENCY, 0x1600).set(T::NAV2_DECLINATION, 12);
    receivers_update_type_rule();
    EXPECT_EQ(nav1_rsbn_ok, 1);
    EXPECT_EQ(nav2_rsbn_ok, 0);
    EXPECT_EQ(nav2_kursmp_ok, 1);
}

TEST_F(Receivers, FlagsAndKursMpDeviations) {
    struct Case {
        int k1, k2;
        double t40, t41, t50, t882;
        double loc1, gs1, loc2, gs2;
    };
    // Host CDI ±127 scales to ±100 and GSI ±119 scales to ±100, so 63.5 becomes 50 and -12.7
    // becomes -10. A receiver that is switched off reads 0 whatever the host reports.
    const Case cases[] = {
        {1, 1, 127, -119, -63.5, 59.5, 100, -100, -50, 50},
        {0, 1, 127, -119, 127, 119, 0, 0, 100, 100},
        {1, 0, -12.7, 11.9, 127, 119, -10, 10, 0, 0},
        {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        kursmp1_on = c.k1;
        kursmp2_on = c.k2;
        host->set(T::NAV1_CDI, c.t40).set(T::NAV1_GSI, c.t41).set(T::NAV2_CDI, c.t50).set(T::NAV2_GSI, c.t882);
        host->set(T::NAV1_FLAG, 1).set(T::NAV2_FLAG, 0).set(T::NAV1_GS_FLAG, 1.9).set(T::NAV2_GS_FLAG, -0.5);
        update();
        EXPECT_NEAR(kursmp1_loc_dev, c.loc1, 1e-9);
        EXPECT_NEAR(kursmp1_gs_dev, c.gs1, 1e-9);
        EXPECT_NEAR(kursmp2_loc_dev, c.loc2, 1e-9);
        EXPECT_NEAR(kursmp2_gs_dev, c.gs2, 1e-9);
        EXPECT_EQ(nav1_course_needle, c.t40);
        EXPECT_EQ(nav1_loc_flag, 1);
        EXPECT_EQ(nav2_signal, 0);
        // The flag tokens 1.9 and -0.5 become 1 and 0. They are truncated toward zero, not
        // rounded.
        EXPECT_EQ(nav1_gs_flag, 1);  // truncated
        EXPECT_EQ(nav2_gs_flag, 0);
    }
}

class Dme : public Receivers {
protected:
    void SetUp() override {
        Receivers::SetUp();
        kursmp_power_sw = 1;
        kursmp1_on = 1;
        kursmp2_on = 1;
        // both receivers on KURS-MP beacons
        host->set(T::NAV1_FREQUENCY, 0x1050).set(T::NAV1_DECLINATION, 100).set(T::NAV2_FREQUENCY, 0x1110).set(T::NAV2_DECLINATION, 100);
        host->set(T::GROUND_SPEED_ALONG, 0);  // standing: every update resamples
    }
    // standing, the counter closes half the remaining gap per update: 200 updates settle any distance here
    void settle(int frames = 200) { update(frames); }
    std::array<int, 4> drums() const { return {dme_drum0, dme_drum1, dme_drum2, dme_drum3}; }
};

TEST_F(Dme, CounterSettlesOnTheSelectedReceiversDistance) {
    host->set(T::NAV1_DME, 10).set(T::NAV2_DME, 20);
    settle();
    EXPECT_EQ(dme_valid, 1.0);
    EXPECT_DOUBLE_EQ(dme_distance, 18520.0);
    // Distances arrive in nautical miles, and 10 NM is 18520 m. The first drum holds the metres
    // within the kilometre (520), and each later drum holds one decimal digit of kilometres times
    // 100: 8, then 1, then 0.
    EXPECT_EQ(drums(), (std::array<int, 4>{520, 800, 100, 0}));
    // dme_source 0 reads receiver 1 and dme_source 1 reads receiver 2. Receiver 2's 20 NM gives
    // 37040 m, which shows as 40, 700, 300, 0.
    dme_source = 1;
    settle();
    EXPECT_DOUBLE_EQ(dme_distance, 37040.0);
    EXPECT_EQ(drums(), (std::array<int, 4>{40, 700, 300, 0}));
}

TEST_F(Dme, MovesAtMost650MetresPerUpdate) {
    host->set(T::NAV1_DME, 0.5);
    settle();
    // The start is 0.5 NM, which is 926 m.
    host->set(T::NAV1_DME, 50);  // 92.6 km away at once
    update();
    EXPECT_DOUBLE_EQ(dme_distance, 926.0 + 650.0);  // rate 100 + error 550
}

TEST_F(Dme, CounterFreezesWithoutAValidDistance) {
    struct Case {
        const char* what;
        double source;
        double t31, t35;
        double t48;  // receiver 1 declination: 0 with 116 MHz makes it an RSBN beacon
        double t24;
        double frozen_at;
    };
    const Case cases[] = {
        {"receiver 2 selected, no DME", 1, 30, -1, 100, 0x1050, 9260.0},
        {"receiver 1 selected, no DME", 0, -1, 30, 100, 0x1050, 9260.0},
        // the receiver type is decided after the DME step: one more update of movement
        {"receiver 1 on an RSBN beacon", 0, 30, 30, 0, 0x1600, 9260.0 + 650.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dme_source = 0;
        host->set(T::NAV1_FREQUENCY, 0x1050).set(T::NAV1_DECLINATION, 100).set(T::NAV1_DME, 5).set(T::NAV2_DME, 5);
        settle();
        ASSERT_DOUBLE_EQ(dme_distance, 9260.0);
        const auto before = drums();
        dme_source = c.source;
        host->set(T::NAV1_DME, c.t31).set(T::NAV2_DME, c.t35).set(T::NAV1_DECLINATION, c.t48).set(T::NAV1_FREQUENCY, c.t24);
        settle(40);
        EXPECT_EQ(dme_valid, 0.0);
        EXPECT_DOUBLE_EQ(dme_distance, c.frozen_at);
        // The drums are only compared with their earlier reading in the cases where the distance
        // did not move at all.
        if (c.frozen_at == 9260.0) {
            EXPECT_EQ(drums(), before);
        }
        const auto frozen = drums();
        settle(40);
        EXPECT_EQ(drums(), frozen);
    }
}

TEST_F(Dme, GateStopsTheCounter) {
    host->set(T::NAV1_DME, 5);
    settle();
    ASSERT_DOUBLE_EQ(dme_distance, 9260.0);
    host->set(T::NAV1_DME, 6);
    kursmp_power_sw = 0;
    settle(40);
    EXPECT_DOUBLE_EQ(dme_distance, 9260.0);
    // The power switch only gates the counter. The distance stays valid while the counter holds.
    EXPECT_EQ(dme_valid, 1.0);
    kursmp_power_sw = 1;
    power(false);
    settle(40);
    EXPECT_DOUBLE_EQ(dme_distance, 9260.0);
    power(true);
    kursmp_power_sw = 0;
    host->set_paused(true);
    // Sixty updates give the pause check time to clear sim_running before the switch goes back on.
    settle(60);
    ASSERT_EQ(sim_running, 0);
    kursmp_power_sw = 1;  // everything on, but the simulation stands
    settle(40);
    EXPECT_DOUBLE_EQ(dme_distance, 9260.0);
    host->set_paused(false);
    settle();
    // Once running again, the counter settles on the scripted 6 NM, which is 11112 m.
    EXPECT_DOUBLE_EQ(dme_distance, 11112.0);
}

}  // namespace
}  // namespace navtest
