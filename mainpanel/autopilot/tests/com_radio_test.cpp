// COM_Radio on the test bed: which host radio a placement operates, the
// frequency words both ways, the knobs' steps and limits, the off frequency, and
// the crew's frequency surviving the window's reopening. The once-a-second
// exchange runs in the navigation core's update, so NAVGAU_System is placed too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/autopilot/com_radio.h"
#include "mainpanel/autopilot/com_radio_face.h"

namespace {

namespace T = sim_tokens;

// The navigation core and the radio sit in different windows, so IniPanel's opening and closing of
// INTERCOM_WINDOW leaves the core still running the radio's exchange.
constexpr uint32_t SYSTEMS_WINDOW = 10;
constexpr uint32_t INTERCOM_WINDOW = 37;
constexpr uint32_t COM1_EVENT = sim_events::COM1_SET;
constexpr uint32_t COM2_EVENT = sim_events::COM2_SET;
constexpr uint32_t COM1_TOKEN = T::COM1_FREQUENCY;
// A set that is off sends this word on each acting tick, and a newly placed set sends it once on
// its first frame.
constexpr uint32_t IDLE_WORD = 0x2280;  // 122.800 MHz

struct Point {
    int x, y;
};
// Click points in the radio face's coordinates; per the step table, a left click moves 1 MHz or 25
// kHz and a right click moves 5 MHz or 100 kHz.
constexpr Point MHZ_DOWN{25, 115};
constexpr Point MHZ_UP{55, 115};
constexpr Point KHZ_DOWN{125, 115};
constexpr Point KHZ_UP{155, 115};
constexpr Point POWER{95, 170};
// Element indices of the placed gauge; the four drums must stay consecutive from 1 because
// shown_khz and the drum loops iterate TENS_MHZ..TENS_KHZ.
enum Element { TENS_MHZ = 1, MHZ, HUNDREDS_KHZ, TENS_KHZ, GLASS, POWER_SWITCH };

struct Radio {
    // Each Radio owns a separate bed, so every case in a table loop starts from a fresh world with
    // no key events carried over.
    std::unique_ptr<vkhost::TestBed> bed = std::make_unique<vkhost::TestBed>();
    vkhost::GaugeInstance* com = nullptr;
    explicit Radio(const char* parameters = "1") {
        bed->place("mainpanel", "NAVGAU_System", "", SYSTEMS_WINDOW);
        com = &bed->place("mainpanel", "COM_Radio", parameters, INTERCOM_WINDOW);
    }
    // Runs up to and including the next acting tick (token 1 a multiple of 18).
    void next_acting_tick() {
        // do-while always runs at least one frame, so two calls in a row reach two distinct acting
        // ticks even when the bed already stands on one.
        do {
            bed->run_frames(1);
        } while (static_cast<uint64_t>(bed->token(T::TICK18)) % 18 != 0);
    }
    // The frequency the drums show, in kHz (the leading 1 is painted).
    int shown_khz() {
        int khz = 100000;
        // scale[0] is padding so that the enum value indexes its place value directly.
        const int scale[] = {0, 10000, 1000, 100, 10};
        // A drum's digit is 9 - value_y; for 122800 the drums give 2,2,8,0, so 100000 + 20000 +
        // 2000 + 800 + 0 = 122800.
        for (int e = TENS_MHZ; e <= TENS_KHZ; ++e) khz += (9 - static_cast<int>(bed->element(*com, e)->state.value_y)) * scale[e];
        return khz;
    }
    bool click(Point p, uint32_t button = MOUSE_LEFTSINGLE) { return bed->click(*com, p.x, p.y, button); }
    std::vector<uint32_t> sent(uint32_t event) const {
        std::vector<uint32_t> v;
        // Values of every recorded key event with that id, in the order they were sent.
        for (const auto& k : bed->key_events_with_id(event)) v.push_back(k.value);
        return v;
    }
};

TEST(ComRadio, ParametersChooseTheHostRadio) {
    struct Case {
        const char* parameters;
        uint32_t event;
    };
    // Per the table, only "2", "-2" and " 2 com" reach COM2; other numbers, text, empty and
    // out-of-range input all fall back to COM1.
    const Case cases[] = {{"1", COM1_EVENT},  {"2", COM2_EVENT},        {"-2", COM2_EVENT},
                          {"3", COM1_EVENT},  {"", COM1_EVENT},         {"abc", COM1_EVENT},
                          {" 2 com", COM2_EVENT}, {"-2147483648", COM1_EVENT}, {"99999999999999999999999", COM1_EVENT}};
    for (const Case& c : cases) {
        Radio r(c.parameters);
        r.bed->run_frames(1);
        const uint32_t other = c.event == COM1_EVENT ? COM2_EVENT : COM1_EVENT;
        EXPECT_EQ(r.sent(c.event), std::vector<uint32_t>{IDLE_WORD}) << c.parameters;
        EXPECT_TRUE(r.sent(other).empty()) << c.parameters;
        // user_data records the chosen radio: 0 for COM1, 1 for COM2.
        EXPECT_EQ(r.bed->header(*r.com)->user_data, c.event == COM1_EVENT ? 0u : 1u) << c.parameters;
    }
}

TEST(ComRadio, FrequencyWordsEncodeAndDecode) {
    struct Case {
        uint32_t khz;
        uint32_t word;
    };
    // The word holds the four digits after the leading 1 as hex nibbles (tens MHz, MHz, hundreds
    // kHz, tens kHz): 122725 packs to 0x2272, and 0x2272 decodes back to 122725.
    const Case cases[] = {{122725, 0x2272}, {118000, 0x1800}, {136975, 0x3697}, {122800, 0x2280}, {100000, 0x0000}};
    for (const Case& c : cases) {
        EXPECT_EQ(com_encode(c.khz), c.word) << c.khz;
        uint32_t khz = 0;
        ASSERT_TRUE(com_decode(c.word, &khz)) << std::hex << c.word;
        EXPECT_EQ(khz, c.khz) << std::hex << c.word;
    }
    struct Decode {
        uint32_t word;
        bool ok;
        uint32_t khz;
    };
    // A last nibble of 3 or 9 decodes to 122700 and 5 to 122750; any nibble above 9, or a word
    // wider than 16 bits, makes decode fail.
    const Decode decodes[] = {{0x2273, true, 122700}, {0x2275, true, 122750}, {0x2279, true, 122700},
                              {0x227A, false, 0},     {0x2A70, false, 0},     {0xF270, false, 0},
                              {0x12270, false, 0}};
    for (const Decode& d : decodes) {
        uint32_t khz = 0;
        EXPECT_EQ(com_decode(d.word, &khz), d.ok) << std::hex << d.word;
        if (d.ok) {
            EXPECT_EQ(khz, d.khz) << std::hex << d.word;
        }
    }
}

TEST(ComRadio, KnobsStepWithinTheBandAndAreSentOnTheThirdActingTick) {
    Radio r;
    r.next_acting_tick();
    r.click(MHZ_UP);
    r.bed->run_frames(1);
    // The click before the power switch must leave the drums at the idle 122800.
    EXPECT_EQ(r.shown_khz(), 122800) << "knobs are dead while the set is off";
    ASSERT_TRUE(r.click(POWER));
    r.next_acting_tick();
    // (knob, button, clicks) -> frequency; the drums show it to 10 kHz.
    struct Step {
        Point knob;
        uint32_t button;
        int clicks;
        int khz;
    };
    // Rows run in order, each starting where the last ended; the band is clamped at 118000 and
    // 136975 with no wrap in either direction.
    const Step steps[] = {
        {MHZ_UP, MOUSE_LEFTSINGLE, 1, 123800},    {MHZ_UP, MOUSE_RIGHTSINGLE, 1, 128800},
        {KHZ_UP, MOUSE_LEFTSINGLE, 1, 128825},    {KHZ_UP, MOUSE_RIGHTSINGLE, 1, 128925},
        {KHZ_DOWN, MOUSE_LEFTSINGLE, 1, 128900},  {KHZ_DOWN, MOUSE_RIGHTSINGLE, 1, 128800},
        {MHZ_DOWN, MOUSE_LEFTSINGLE, 1, 127800},  {MHZ_DOWN, MOUSE_RIGHTSINGLE, 2, 118000},
        {KHZ_UP, MOUSE_RIGHTSINGLE, 5, 118500},   {MHZ_DOWN, MOUSE_RIGHTSINGLE, 1, 118000},  // no wrap
        {KHZ_DOWN, MOUSE_LEFTSINGLE, 1, 118000},  {MHZ_UP, MOUSE_RIGHTSINGLE, 4, 136975},
        {KHZ_UP, MOUSE_LEFTSINGLE, 1, 136975},    {KHZ_DOWN, MOUSE_LEFTSINGLE, 1, 136950},
        {KHZ_UP, MOUSE_RIGHTSINGLE, 1, 136975},
    };
    for (const Step& st : steps) {
        for (int i = 0; i < st.clicks; ++i) ASSERT_TRUE(r.click(st.knob, st.button));
        r.bed->run_frames(1);
        // The drums show only to 10 kHz, so 128825 is expected as 128820.
        EXPECT_EQ(r.shown_khz(), st.khz - st.khz % 10) << st.khz;
    }
    // Cleared so that only sends caused by the clicks above are counted.
    r.bed->clear_key_events();
    r.next_acting_tick();
    r.next_acting_tick();
    EXPECT_TRUE(r.sent(COM1_EVENT).empty()) << "two acting ticks of delay";
    r.next_acting_tick();
    // 136975 goes out as 0x3697.
    EXPECT_EQ(r.sent(COM1_EVENT), std::vector<uint32_t>{0x3697});
}

TEST(ComRadio, AnOnSetFollowsTheHostAndIgnoresWordsThatAreNoFrequency) {
    Radio r;
    ASSERT_TRUE(r.click(POWER));
    r.next_acting_tick();  // the power switch's send
    struct Step {
        uint32_t word;
        int khz;
    };
    // (the drums show tens of kilohertz: 122.725 shows as 122.72)
    const Step steps[] = {{0x2272, 122720}, {0x2273, 122700}, {0x1855, 118550}, {0x18A5, 118550}, {0xFFFF, 118550}};
    for (const Step& s : steps) {
        // Changes the host's frequency directly, as another radio control would; an on set must
        // copy it onto its drums.
        r.bed->set_token(COM1_TOKEN, s.word);
        r.next_acting_tick();
        r.bed->run_frames(1);
        // 0x18A5 and 0xFFFF fail to decode, so the drums keep the last valid 118550.
        EXPECT_EQ(r.shown_khz(), s.khz) << std::hex << s.word;
        for (int e = TENS_MHZ; e <= TENS_KHZ; ++e) {
            const double v = r.bed->element(*r.com, e)->state.value_y;
            // Even for rejected words, no drum may be left outside 0..9.
            EXPECT_TRUE(v >= 0 && v <= 9) << "drum " << e << " at " << v;
        }
    }
}

// What the crew reads: the cells of the drum pictures (the face's cells) at the
// values the drums stand at spell the frequency (they once read "77 19" at 122.80).
TEST(ComRadio, TheDrumPicturesSpellTheFrequency) {
    Radio r;
    ASSERT_TRUE(r.click(POWER));
    r.next_acting_tick();
    struct Step {
        uint32_t word;
        const char* digits;  // after the painted leading 1
    };
    const Step steps[] = {{0x2280, "2280"}, {0x1855, "1855"}, {0x3697, "3697"}};
    for (const Step& s : steps) {
        r.bed->set_token(COM1_TOKEN, s.word);
        r.next_acting_tick();
        r.bed->run_frames(1);
        std::string shown;
        for (int e = TENS_MHZ; e <= TENS_KHZ; ++e) {
            char cell[16];
            // Turns each drum's value into the text of the face cell it shows, using the drum's
            // entry in COM_RADIO_DRUMS.
            face::cell_text(COM_RADIO_DRUMS[e - TENS_MHZ], r.bed->element(*r.com, e)->state.value_y, cell, sizeof cell);
            shown += cell;
        }
        EXPECT_EQ(shown, s.digits) << std::hex << s.word;
    }
}

TEST(ComRadio, AnOffSetHoldsTheHostAt122800) {
    Radio r;
    r.next_acting_tick();
    // The host is moved away from the idle frequency while the set is off.
    r.bed->set_token(COM1_TOKEN, 0x3000);
    r.bed->clear_key_events();
    r.next_acting_tick();
    r.next_acting_tick();
    // Each acting tick overrides the host with the idle word, and the drums stay at 122800.
    EXPECT_EQ(r.sent(COM1_EVENT), (std::vector<uint32_t>{IDLE_WORD, IDLE_WORD}));
    EXPECT_EQ(r.shown_khz(), 122800);
}

TEST(ComRadio, TheCrewsFrequencySurvivesReopeningAndTheStartUpSequence) {
    Radio r;
    r.bed->place("mainpanel", "IniPanel", "", SYSTEMS_WINDOW);  // opens and closes the intercom window 18 times
    ASSERT_TRUE(r.click(POWER));
    ASSERT_TRUE(r.click(MHZ_UP));
    // 80 frames cover IniPanel's window cycling and enough acting ticks for the knob turn to be
    // sent.
    r.bed->run_frames(80);
    EXPECT_FALSE(r.bed->window_open(INTERCOM_WINDOW));
    r.bed->open_window(INTERCOM_WINDOW);
    r.bed->run_frames(1);
    EXPECT_EQ(r.shown_khz(), 123800);
    // Image 1 is the power switch standing on after the window reopened.
    EXPECT_EQ(r.bed->element(*r.com, POWER_SWITCH)->state.image, 1);
    const auto sent = r.sent(COM1_EVENT);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), IDLE_WORD) << "the first install's seed";
    EXPECT_EQ(sent.back(), 0x2380u) << "the knob turn was sent with the window closed";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), IDLE_WORD), 1) << "no reinstall re-seeds the radio";
}

}  // namespace
