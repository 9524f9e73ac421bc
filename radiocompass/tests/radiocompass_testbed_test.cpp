// The radiocompass module loaded by the replacement host: the crew clicks its
// panels, the host radios receive their frequencies, the files live in the
// simulator's gauges folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/sim_state.h"
#include "host/testbed.h"
#include "radiocompass/ark11_channels.h"

namespace fs = std::filesystem;
using vkhost::GaugeInstance;
using vkhost::TempSimRoot;
using vkhost::TestBed;
using vkhost::TestBedOptions;

namespace {

namespace T = sim_tokens;
namespace A = sim_aircraft_vars;

// The host radios' key event ids; the first receiver tunes the first radio and the second the
// second.
constexpr uint32_t KEY_ADF1 = sim_events::ADF1_SET_BCD32;
constexpr uint32_t KEY_ADF2 = sim_events::ADF2_SET_BCD32;
constexpr uint32_t L = MOUSE_LEFTSINGLE;
constexpr uint32_t R = MOUSE_RIGHTSINGLE;

// Centres of the panel's areas.
struct Spot {
    int x, y;
};
// BAND_UP and BAND_LOCK lie 33 pixels apart; x 106 between them is the gap PanelSurface expects to
// show no cursor.
constexpr Spot BAND_UP{88, 300}, BAND_LOCK{121, 300}, BAND_DOWN{155, 300};
constexpr Spot FINE_UP{191, 179}, FINE_LOCK{224, 179}, FINE_DOWN{258, 179};
constexpr Spot POWER{56, 57}, RELOAD{298, 20};
// Indexed by channel number: CHANNEL[4] selects channel 4.
constexpr Spot CHANNEL[10] = {{45, 148}, {18, 170}, {18, 211}, {18, 252}, {18, 293},
                              {18, 334}, {45, 312}, {45, 271}, {45, 230}, {45, 189}};

// Pre-order positions of the panel's elements.
enum { FACE, STRIP, BAND_A, BAND_B, FINE_A, FINE_B, POWER_IMAGE, CHANNEL_IMAGE };

// The word the host radio must receive for a frequency in hertz, produced by the module's own
// encoder.
uint32_t word(int hz) { return ark11_bcd32(hz); }

// Both panels, the indicator and the logic in window 1 of a simulator root of
// their own, with the DC bus at 27 V.
class Ark11Bed {
public:
    // Places the logic, the indicator and both panels in that order, then sets the bus to 27 V so
    // power_on gives live receivers.
    explicit Ark11Bed(const TempSimRoot& root) : bed_(TestBedOptions{root.path(), 0}) {
        logic = &bed_.place("radiocompass", "Two_ADF_Logic");
        ind = &bed_.place("radiocompass", "Two_ADF_IND");
        pult[0] = &bed_.place("radiocompass", "ARK11_1_Pult");
        pult[1] = &bed_.place("radiocompass", "ARK11_2_Pult");
        bed_.set_token(T::BUS_VOLTAGE, 27.0);
    }
    TestBed& bed() { return bed_; }
    // Returns false when no area at the spot takes the button.
    bool click(int receiver, Spot s, uint32_t button = L) { return bed_.click(*pult[receiver], s.x, s.y, button); }
    // Switches a receiver on and lets the bus flag settle.
    void power_on(int receiver) {
        click(receiver, POWER);
        bed_.run_frames(2);
    }
    std::vector<uint32_t> words(uint32_t key) const {
        std::vector<uint32_t> out;
        for (const auto& e : bed_.key_events_with_id(key)) out.push_back(e.value);
        return out;
    }
    // The fine group's tooltip shows the tuned frequency in kHz with one decimal, for example
    // "120.5".
    std::string tuned(int receiver) { return bed_.tooltip_at(*pult[receiver], FINE_UP.x, FINE_UP.y); }
    // The band group's tooltip shows the current band's base frequency in kHz.
    std::string band_edge(int receiver) { return bed_.tooltip_at(*pult[receiver], BAND_UP.x, BAND_UP.y); }
    // Index is the element's pre-order position in the panel, as named by the enum above.
    ELEMENT_HEADER* element(int receiver, int index) { return bed_.element(*pult[receiver], index); }
    bool hidden(int receiver, int index) { return (element(receiver, index)->image_flags & IMAGE_HIDDEN) != 0; }

    // Set from the references bed_.place returns.
    GaugeInstance* logic;
    GaugeInstance* ind;
    GaugeInstance* pult[2];

private:
    TestBed bed_;
};

// Reads the whole file as bytes; a missing file gives an empty string, which callers check through
// the size or with ASSERT_FALSE(empty).
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------- tuning

TEST(Radiocompass, StartTunesBothHostRadiosTo120kHzOnce) {
    TempSimRoot root;
    Ark11Bed a(root);
    // Twenty frames, yet one word per radio: the start tuning is sent once.
    a.bed().run_frames(20);
    EXPECT_EQ(a.words(KEY_ADF1), std::vector<uint32_t>{0x01200000u});
    EXPECT_EQ(a.words(KEY_ADF2), std::vector<uint32_t>{0x01200000u});
    EXPECT_EQ(a.tuned(0), "120.0");
    EXPECT_EQ(a.band_edge(1), "120.0");
}

// Clicks on the direct channel of a powered receiver, then the word the host
// radio got last and the tooltips.
struct KnobCase {
    const char* name;
    std::vector<std::pair<Spot, uint32_t>> clicks;
    // The frequency in hertz expected both in the tooltip and in the last word sent to radio 2.
    int expected_hz;
    const char* band_edge_khz;
};

class DirectTuning : public ::testing::TestWithParam<KnobCase> {};

TEST_P(DirectTuning, BandWrapsAndFineClamps) {
    const KnobCase& c = GetParam();
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(1);
    // Drops the start word sent during power_on, so the check only sees words caused by the
    // clicks.
    a.bed().clear_key_events();
    for (const auto& [spot, button] : c.clicks) {
        ASSERT_TRUE(a.click(1, spot, button));
        a.bed().run_frames(1);
    }
    a.bed().run_frames(2);
    char khz[16];
    // One decimal of kilohertz, as the tooltip shows it: 130000 becomes "130.0".
    std::snprintf(khz, sizeof khz, "%.1f", c.expected_hz * 0.001);
    EXPECT_EQ(a.tuned(1), khz);
    EXPECT_EQ(a.band_edge(1), c.band_edge_khz);
    const std::vector<uint32_t> sent = a.words(KEY_ADF2);
    // 120 kHz is the start frequency, so a click that changes nothing may send no word at all; any
    // word that is sent must still be 120 kHz.
    if (c.expected_hz == 120000) {
        EXPECT_TRUE(sent.empty() || sent.back() == word(120000));
    } else {
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), word(c.expected_hz));
    }
    EXPECT_TRUE(a.words(KEY_ADF1).empty());  // the other radio is left alone
}

// Short names for the case table below.
const Spot BU = BAND_UP, BD = BAND_DOWN, FU = FINE_UP, FD = FINE_DOWN;

// Bands wrap: down from 0 gives 7 (1180.0), and eight ups return to 0. Fine clamps: after band 7,
// seventeen 10 kHz steps ask for 170000 Hz, but 160000 is the top, giving 1340000. coarse_down:
// +10000, -500 gives 9500, -10000 clamps at 0, and -500 stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, DirectTuning, ::testing::Values(
    KnobCase{"band_down_from_0_wraps_to_7", {{BD, L}}, 1180000, "1180.0"},
    KnobCase{"band_up_right_button", {{BU, R}}, 280000, "280.0"},
    KnobCase{"band_up_8_times_comes_round", {{BU, L}, {BU, L}, {BU, L}, {BU, L}, {BU, L}, {BU, L}, {BU, L}, {BU, L}}, 120000, "120.0"},
    KnobCase{"band_7_then_up_wraps_to_0", {{BD, L}, {BU, R}}, 120000, "120.0"},
    KnobCase{"fine_left_500", {{FU, L}}, 120500, "120.0"},
    KnobCase{"fine_right_10000", {{FU, R}}, 130000, "120.0"},
    KnobCase{"fine_down_at_0_stays", {{FD, L}, {FD, R}}, 120000, "120.0"},
    KnobCase{"fine_clamps_at_160000", {{BD, L}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R},
                                       {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}, {FU, R}},
             1340000, "1180.0"},
    KnobCase{"coarse_down_clamps_at_0", {{FU, R}, {FD, L}, {FD, R}, {FD, L}}, 120000, "120.0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Radiocompass, FineKnobRepeatsWhileHeldAtTheHostsCadence) {
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(0);
    // press, then repeats 9 frames later and every 2 frames after: frames 9, 11, 13, 15, 17
    ASSERT_TRUE(a.bed().hold(*a.pult[0], FINE_UP.x, FINE_UP.y, L, 18));
    a.bed().run_frames(1);
    // The press and five repeats make six 500 Hz steps: 120.0 + 3.0 = 123.0.
    EXPECT_EQ(a.tuned(0), "123.0");
    // the band knob takes one step per press, however long it is held
    ASSERT_TRUE(a.bed().hold(*a.pult[0], BAND_UP.x, BAND_UP.y, L, 18));
    a.bed().run_frames(1);
    // One band step, 120.0 to 280.0, despite the same 18-frame hold.
    EXPECT_EQ(a.band_edge(0), "280.0");
}

TEST(Radiocompass, BusAtExactlyTwentyVoltsLeavesTheKnobsInertButTheRadioTuned) {
    TempSimRoot root;
    Ark11Bed a(root);
    // At exactly 20 V the receiver is not live even after power_on.
    a.bed().set_token(T::BUS_VOLTAGE, 20.0);
    a.power_on(0);
    a.click(0, BAND_DOWN);
    a.click(0, FINE_UP, R);
    a.bed().run_frames(2);
    // Neither click moved anything: still 120.0.
    EXPECT_EQ(a.tuned(0), "120.0");
    EXPECT_EQ(a.bed().element(*a.pult[0], CHANNEL_IMAGE)->state.image, -1);  // channel display dark
    EXPECT_EQ(a.bed().element(*a.pult[0], POWER_IMAGE)->state.image, 1);     // the switch still shows on
    // 20.5 V, and two frames for the live flag to settle.
    a.bed().set_token(T::BUS_VOLTAGE, 20.5);
    a.bed().run_frames(2);
    a.click(0, BAND_DOWN);
    a.bed().run_frames(1);
    // Band down from 0 wraps to band 7, 1180.0 kHz.
    EXPECT_EQ(a.tuned(0), "1180.0");
    EXPECT_EQ(a.bed().element(*a.pult[0], CHANNEL_IMAGE)->state.image, 0);
}

// ---------------------------------------------------------------- memory follow-up

TEST(Radiocompass, SixStepRetuneOntoAPresetSixKilohertzBelow) {
    TempSimRoot root;
    // Channel 0 stores band 1 with 16000 Hz (296.0 kHz) and channel 4 stores band 1 with 10000 Hz
    // (290.0 kHz), 6 kHz lower.
    Ark11Receiver memory[2];
    memory[0].channel_band[0] = 1;
    memory[0].channel_fine_hz[0] = 16000;
    memory[0].channel_band[4] = 1;
    memory[0].channel_fine_hz[4] = 10000;
    uint8_t image[ARK11_DAT_SIZE];
    // The encoded file is written before the bed is built, so placing the gauges loads it.
    ark11_encode_memory(memory, image);
    root.write_file("gauges/ark11.dat", std::string(reinterpret_cast<char*>(image), sizeof image));

    Ark11Bed a(root);
    a.power_on(0);
    a.bed().run_frames(30);  // the direct channel's memory pulls the knobs to 296.0 kHz
    ASSERT_EQ(a.tuned(0), "296.0");
    a.bed().clear_key_events();
    a.click(0, CHANNEL[4]);
    a.bed().run_frames(10);
    // The retune steps 2 kHz while more than 2 kHz remain (296 to 294 to 292), then 500 Hz steps
    // the rest of the way down to 290.
    EXPECT_EQ(a.words(KEY_ADF1), (std::vector<uint32_t>{word(294000), word(292000), word(291500), word(291000),
                                                         word(290500), word(290000)}));
    std::vector<double> times;
    for (const auto& e : a.bed().key_events_with_id(KEY_ADF1)) times.push_back(e.time);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], vkhost::FRAME_SECONDS, 1e-9);  // one per update
    }
    // Afterwards the strip shows the preset's fine part, 10000 Hz.
    EXPECT_EQ(a.bed().element(*a.pult[0], STRIP)->state.value_x, 10000.0);
    EXPECT_EQ(a.bed().element(*a.pult[0], CHANNEL_IMAGE)->state.image, 4);
}

// ---------------------------------------------------------------- lock toggles

TEST(Radiocompass, ProgrammingAPresetByItsLocks) {
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(0);
    // Channel 7 starts as a locked preset, so the knobs must do nothing there.
    a.click(0, CHANNEL[7]);
    a.bed().run_frames(1);
    // locked preset: the knobs do nothing
    a.click(0, BAND_UP);
    a.click(0, FINE_UP, R);
    a.bed().run_frames(1);
    EXPECT_EQ(a.tuned(0), "120.0");

    a.click(0, BAND_LOCK);
    EXPECT_FALSE(a.hidden(0, BAND_A));  // the images change at the next update
    a.bed().run_frames(1);
    // The open band lock hides the locked image and shows the open one.
    EXPECT_TRUE(a.hidden(0, BAND_A));
    EXPECT_FALSE(a.hidden(0, BAND_B));
    a.click(0, BAND_UP);
    a.click(0, BAND_UP);
    a.click(0, BAND_LOCK);  // stores band 2 in channel 7
    a.click(0, FINE_LOCK);
    a.bed().run_frames(1);
    EXPECT_FALSE(a.hidden(0, BAND_A));
    EXPECT_TRUE(a.hidden(0, FINE_A));
    EXPECT_FALSE(a.hidden(0, FINE_B));
    // Five 10 kHz steps plus one 500 Hz step make 50500 Hz.
    for (int i = 0; i < 5; ++i) a.click(0, FINE_UP, R);
    a.click(0, FINE_UP, L);
    a.click(0, FINE_LOCK);  // stores 50500 Hz
    a.bed().run_frames(1);
    // Band 2's base 420.0 plus 50.5 gives 470.5.
    EXPECT_EQ(a.tuned(0), "470.5");

    // away to channel 0 and back: the receiver retunes itself to the preset
    a.click(0, CHANNEL[0]);
    // Channel 0 still holds band 0 and 0 Hz, so the receiver goes back to 120.0.
    a.bed().run_frames(60);
    EXPECT_EQ(a.tuned(0), "120.0");
    a.click(0, CHANNEL[7]);
    a.bed().run_frames(60);
    EXPECT_EQ(a.tuned(0), "470.5");
    // The host radio's last word matches the recalled preset.
    EXPECT_EQ(a.words(KEY_ADF1).back(), word(470500));
}

struct LockClickCase {
    const char* name;
    bool update_between;  // an update between opening and closing the lock
    const char* expected_khz;
};

class LockDoubleClick : public ::testing::TestWithParam<LockClickCase> {};

TEST_P(LockDoubleClick, StoresOnlyWhenTheOpenLockWasSeenByAnUpdate) {
    const LockClickCase& c = GetParam();
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(1);
    // Channel 2 is opened, set to band 1 and locked again, so the preset holds band 1 before the
    // tested sequence starts.
    a.click(1, CHANNEL[2]);
    a.click(1, BAND_LOCK);
    a.bed().run_frames(1);
    a.click(1, BAND_UP);  // band 1 on the unlocked preset
    a.bed().run_frames(1);
    a.click(1, BAND_LOCK);  // locked: band 1 stored
    a.bed().run_frames(1);
    // open, turn, close again: the close stores the knob only when an update
    // saw the lock open
    a.click(1, BAND_LOCK);
    if (c.update_between) a.bed().run_frames(1);
    a.click(1, BAND_UP);
    a.click(1, BAND_LOCK);
    // Forty frames let the receiver settle on whatever the preset now holds.
    a.bed().run_frames(40);
    EXPECT_EQ(a.tuned(1), c.expected_khz);
}

// Without an update, the band stays at 1 (280.0); with one, band 2 is stored (420.0).
INSTANTIATE_TEST_SUITE_P(Cases, LockDoubleClick, ::testing::Values(
    LockClickCase{"double_click_between_updates", false, "280.0"},
    LockClickCase{"with_an_update_between", true, "420.0"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- files

TEST(Radiocompass, SaveAtCloseAndLoadAtOpenRoundTripsBothMemories) {
    TempSimRoot root;
    {
        // The inner scope ends the first bed, so its window is gone before the file is read back.
        Ark11Bed a(root);
        a.power_on(0);
        a.power_on(1);
        a.click(0, BAND_DOWN);          // receiver 1 channel 0: band 7
        a.click(0, FINE_UP, R);         // + 10 kHz
        // Receiver 2 goes to channel 9 and opens its fine lock; the frame lets an update see the
        // open lock before the step and the close.
        a.click(1, CHANNEL[9]);
        a.click(1, FINE_LOCK);
        a.bed().run_frames(1);
        a.click(1, FINE_UP);            // receiver 2 channel 9: 500 Hz
        a.click(1, FINE_LOCK);
        a.bed().run_frames(1);
        a.bed().close_window(1);        // pre-kill saves
        // Closing the window also withdraws both published names.
        EXPECT_FALSE(a.bed().has_registered("ARK11_STR1_POS"));
        EXPECT_FALSE(a.bed().has_registered("ARK11_STR2_POS"));
    }
    const std::string bytes = file_text(root.file("gauges/ark11.dat"));
    // 160 bytes: two receivers, each with ten bands and ten fines of four bytes.
    ASSERT_EQ(bytes.size(), 160u);
    Ark11Receiver saved[2];
    ark11_decode_memory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved);
    EXPECT_EQ(saved[0].channel_band[0], 7);
    EXPECT_EQ(saved[0].channel_fine_hz[0], 10000);
    EXPECT_EQ(saved[1].channel_fine_hz[9], 500);
    // Only the fine part changed, so channel 9's band stays 0.
    EXPECT_EQ(saved[1].channel_band[9], 0);
    // Saving leaves nothing in the gauges folder but module files and the memory file.
    for (const auto& entry : fs::directory_iterator(root.file("gauges")))
        EXPECT_TRUE(entry.path().extension() == ".so" || entry.path().filename() == "ark11.dat") << entry.path();

    // a new run finds both memories again
    Ark11Bed b(root);
    b.power_on(0);
    b.power_on(1);
    b.bed().run_frames(60);
    // Band 7 at 1180.0 plus 10 kHz gives 1190.0.
    EXPECT_EQ(b.tuned(0), "1190.0");
    b.click(1, CHANNEL[9]);
    b.bed().run_frames(3);
    // Band 0 at 120.0 plus 500 Hz gives 120.5.
    EXPECT_EQ(b.tuned(1), "120.5");
}

TEST(Radiocompass, ClosingSavesAndReopeningLoadsTheFileAgain) {
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(0);
    a.click(0, BAND_UP);
    a.bed().run_frames(1);
    a.bed().close_window(1);
    std::string bytes = file_text(root.file("gauges/ark11.dat"));
    ASSERT_EQ(bytes.size(), 160u);
    // Byte 0 is the low byte of receiver 1's channel 0 band.
    EXPECT_EQ(bytes[0], 1);  // receiver 1 channel 0: band 1

    // Changed to band 3 behind the module's back; opening the window must read the file again.
    bytes[0] = 3;  // changed while the window is closed
    root.write_file("gauges/ark11.dat", bytes);
    a.bed().open_window(1);
    EXPECT_TRUE(a.bed().has_registered("ARK11_STR1_POS"));
    a.bed().run_frames(2);
    // Band 3's base, 580.0 kHz, with a fine part of 0.
    EXPECT_EQ(a.tuned(0), "580.0");
}

TEST(Radiocompass, DamagedMemoryFileIsLimitedToTunableValues) {
    TempSimRoot root;
    std::string image(160, '\0');
    // Writes v as four little-endian bytes. The layout is receiver 1's bands at 0, its fines at
    // 40, receiver 2's bands at 80 and its fines at 120, ten int32 values each.
    auto put = [&](std::size_t offset, int32_t v) {
        for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    };
    put(0, 9);             // receiver 1 channel 0 band 9
    put(40, 999999);       // receiver 1 channel 0 fine 999999 Hz
    put(80 + 4, -3);       // receiver 2 channel 1 band -3
    put(120 + 4, -77);     // receiver 2 channel 1 fine -77 Hz
    root.write_file("gauges/ark11.dat", image);
    Ark11Bed a(root);
    a.power_on(0);
    a.power_on(1);
    a.click(1, CHANNEL[1]);
    a.bed().run_frames(120);
    // Band 9 is limited to 7 and 999999 Hz to 160000, giving 1180.0 + 160.0 = 1340.0.
    EXPECT_EQ(a.tuned(0), "1340.0");
    // Band -3 and fine -77 are raised to 0, giving 120.0.
    EXPECT_EQ(a.tuned(1), "120.0");
    EXPECT_EQ(a.words(KEY_ADF1).back(), word(1340000));
}

// kanal values imported by the reload button, then the channel selected.
struct KanalCase {
    int channel;
    const char* expected_tuned;
    const char* expected_band_edge;
};

class KanalImport : public ::testing::TestWithParam<KanalCase> {};

TEST_P(KanalImport, BandEdgesRangeAndGrid) {
    const KanalCase& c = GetParam();
    TempSimRoot root;
    // CRLF line ends, with receiver 2's section first, so section matching may depend neither on
    // order nor on bare LF.
    root.write_file("gauges/ark11.cfg",
                    "[ARK11_2]\r\n"
                    "kanal_1=279999\r\n"
                    "kanal_2=280000\r\n"
                    "kanal_3=1340000\r\n"
                    "kanal_4=90000\r\n"
                    "kanal_5=345999\r\n"
                    "kanal_6=1179999\r\n"
                    "kanal_7=1180000\r\n"
                    "kanal_8=-2\r\n"
                    "[ARK11_1]\r\n"
                    "kanal_1=1000000\r\n");
    Ark11Bed a(root);
    a.power_on(1);
    ASSERT_TRUE(a.click(1, RELOAD));
    a.bed().run_frames(1);
    a.click(1, CHANNEL[c.channel]);
    a.bed().run_frames(120);  // up to 80 updates of retuning at 2 kHz
    EXPECT_EQ(a.tuned(1), c.expected_tuned) << c.channel;
    EXPECT_EQ(a.band_edge(1), c.expected_band_edge) << c.channel;
    EXPECT_EQ(a.tuned(0), "120.0");  // receiver 1 imported nothing
}

// kanal_N fills channel N. Values are floored to the 500 Hz grid (345999 becomes 345.5) and fall
// into the highest band whose base does not exceed them.
INSTANTIATE_TEST_SUITE_P(Cases, KanalImport, ::testing::Values(
    KanalCase{1, "279.5", "120.0"},    // top of band 0
    KanalCase{2, "280.0", "280.0"},    // an edge starts the upper band
    KanalCase{3, "1340.0", "1180.0"},  // top of the range
    KanalCase{4, "120.0", "120.0"},    // below the range: clamped
    KanalCase{5, "345.5", "280.0"},    // down to the 500 Hz grid
    KanalCase{6, "1179.5", "1020.0"},
    KanalCase{7, "1180.0", "1180.0"},
    KanalCase{8, "120.0", "120.0"},    // -2 keeps the channel
    KanalCase{9, "120.0", "120.0"}));  // missing key keeps it too

TEST(Radiocompass, ShippedPresetFileIsInTheSimulatorsGaugesFolder) {
    TempSimRoot root;
    // The shipped preset file is read from the simulator directory given by VK_SIM_DIR and copied
    // into the temporary root.
    const std::string shipped = file_text(std::string(VK_SIM_DIR) + "/gauges/ark11.cfg");
    ASSERT_FALSE(shipped.empty());
    root.write_file("gauges/ark11.cfg", shipped);
    Ark11Bed a(root);
    a.power_on(0);
    a.click(0, RELOAD);
    a.bed().run_frames(1);
    a.click(0, CHANNEL[1]);
    a.bed().run_frames(60);
    EXPECT_EQ(a.tuned(0), "345.5");
    EXPECT_EQ(file_text(root.file("gauges/ark11.cfg")), shipped);  // the import only reads
}

// ---------------------------------------------------------------- pointers

TEST(Radiocompass, PointersStandOnTheStationOrWanderAndArePublished) {
    TempSimRoot root;
    Ark11Bed a(root);
    a.power_on(0);
    a.power_on(1);
    a.bed().set_aircraft_var(A::ADF_BEARING, 1, -std::acos(-1.0) / 2);  // station 90 degrees left
    a.bed().set_aircraft_var(A::ADF_SIGNAL, 1, 20.0);
    a.bed().set_aircraft_var(A::ADF_SIGNAL, 2, 0.5);                   // no station for receiver 2
    a.bed().run_frames(40);
    // The bearing of -90 degrees wraps to 270.
    const double p1 = a.bed().registered("ARK11_STR1_POS");
    EXPECT_NEAR(p1, 270.0, 1.0);
    const double p2 = a.bed().registered("ARK11_STR2_POS");
    // 18 × 60 frames, one simulated minute at 18 frames a second.
    a.bed().run_frames(18 * 60);
    const double p2_later = a.bed().registered("ARK11_STR2_POS");
    EXPECT_NE(p2_later, p2);  // it creeps
    EXPECT_GE(p2_later, 0.0);
    EXPECT_LE(p2_later, 360.0);

    // the indicator needle is the pointer less 90 degrees
    auto* needle_1 = reinterpret_cast<ELEMENT_NEEDLE*>(a.bed().element(*a.ind, 2));
    // Element 2 of the indicator is receiver 1's pointer needle; its last drawn value is the
    // pointer less 90.
    EXPECT_NEAR(needle_1->header.state.value_x, a.bed().registered("ARK11_STR1_POS") - 90.0, 1.0);

    // switched off: frozen
    a.click(0, POWER);
    a.bed().run_frames(2);
    const double frozen = a.bed().registered("ARK11_STR1_POS");
    a.bed().run_frames(50);
    EXPECT_EQ(a.bed().registered("ARK11_STR1_POS"), frozen);
}

// ---------------------------------------------------------------- panel surface

struct SurfaceCase {
    const char* name;
    Spot spot;
    int32_t cursor;
    const char* tooltip;  // with the receiver at 345.5 kHz
};

class PanelSurface : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(PanelSurface, CursorsAndTooltips) {
    const SurfaceCase& c = GetParam();
    TempSimRoot root;
    // Channel 3 becomes 345.5 kHz after reload, which puts the receiver in band 1 (280.0).
    root.write_file("gauges/ark11.cfg", "[ARK11_1]\nkanal_3=345500\n");
    Ark11Bed a(root);
    a.power_on(0);
    a.click(0, RELOAD);
    a.click(0, CHANNEL[3]);
    a.bed().run_frames(60);
    EXPECT_EQ(a.bed().cursor_at(*a.pult[0], c.spot.x, c.spot.y), c.cursor);
    // Areas without a tooltip row, and the bare face, give an empty tooltip.
    EXPECT_EQ(a.bed().tooltip_at(*a.pult[0], c.spot.x, c.spot.y), c.tooltip);
}

// The gap and bare-face spots check that no cursor shows outside the child areas.
INSTANTIATE_TEST_SUITE_P(Cases, PanelSurface, ::testing::Values(
    SurfaceCase{"band_up", BAND_UP, CURSOR_UPARROW, "280.0"},
    SurfaceCase{"band_lock", BAND_LOCK, CURSOR_HAND, "280.0"},
    SurfaceCase{"band_down", BAND_DOWN, CURSOR_DOWNARROW, "280.0"},
    SurfaceCase{"band_group_gap", Spot{106, 300}, CURSOR_NONE, "280.0"},
    SurfaceCase{"fine_up", FINE_UP, CURSOR_UPARROW, "345.5"},
    SurfaceCase{"fine_lock", FINE_LOCK, CURSOR_HAND, "345.5"},
    SurfaceCase{"fine_down", FINE_DOWN, CURSOR_DOWNARROW, "345.5"},
    SurfaceCase{"power", POWER, CURSOR_HAND, ""},
    SurfaceCase{"channel_5", CHANNEL[5], CURSOR_HAND, ""},
    SurfaceCase{"reload", RELOAD, CURSOR_HAND, ""},
    SurfaceCase{"bare_face", Spot{150, 60}, CURSOR_NONE, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Radiocompass, ModuleListsItsFourGauges) {
    TempSimRoot root;
    TestBed bed(TestBedOptions{root.path(), 0});
    for (const char* name : {"Two_ADF_Logic", "Two_ADF_IND", "ARK11_1_Pult", "ARK11_2_Pult"})
        EXPECT_NO_THROW(bed.place("radiocompass", name)) << name;
    // A name that the module does not declare makes place throw.
    EXPECT_THROW(bed.place("radiocompass", "Two_ADF_Pult"), std::runtime_error);
}

}  // namespace
