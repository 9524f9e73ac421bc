// The instruments' warning requests as the cockpit warning sounds play them: the
// radio altimeter's tone for nineteen steps of four ticks, and the gear horn
// while the gear indicator's window is closed.
#include <gtest/gtest.h>

#include <utility>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;
using panel_test::PanelBed;

constexpr uint32_t HORN_BYTES = 22050;
constexpr uint32_t TONE_BYTES = 44100;

// The tone plays for nineteen work steps of four ticks (one tick an update here),
// in one piece, then keeps silent while the warning stays on; it sounds again
// only after the warning has been off.
TEST(WarningSounds, DangerHeightToneSoundsNineteenStepsAndAgainOnlyAfterTheWarningWasOff) {
    PanelBed p;
    p.place("GauSound");
    auto& knob = p.place("RV_WarnKey");
    auto& breaker = p.place("AZS_RV");
    p.set_dc_power(true);
    p.click_breaker(breaker);
    p.bed.click(knob, 100, 60);  // knob 0: the warning is on whenever powered
    // Updates with the tone on, and how many times it started, over `frames`.
    auto listen = [&](int frames) {
        int playing = 0, starts = 0;
        bool was = false;
        for (int frame = 0; frame < frames; ++frame) {
            p.bed.run_frames(1);
            const vkhost::FakeSound* tone = p.bed.sound_with_data_size(TONE_BYTES);
            EXPECT_NE(tone, nullptr);
            if (tone == nullptr) return std::pair{-1, -1};
            playing += tone->playing ? 1 : 0;
            starts += tone->playing && !was ? 1 : 0;
            was = tone->playing;
        }
        return std::pair{playing, starts};
    };
    EXPECT_EQ(listen(200), std::pair(19 * 4, 1)) << "(updates with the tone on, starts)";
    EXPECT_EQ(listen(300), std::pair(0, 0)) << "the warning still on";
    p.click_breaker(breaker);  // the warning off
    EXPECT_EQ(listen(20), std::pair(0, 0));
    p.click_breaker(breaker);  // and on again
    EXPECT_EQ(listen(200), std::pair(19 * 4, 1));
}

TEST(WarningSounds, GearHornSoundsWithTheGearIndicatorsWindowClosed) {
    PanelBed p;
    p.place("GauSound");
    p.bed.place("mainpanel", "GearInd", "", 2);
    p.set_dc_power(true);
    p.bed.close_window(2);
    p.bed.set_token(T::ENG1_LEVER, 0.2);  // levers near idle, gear up
    p.bed.run_frames(5);
    ASSERT_NE(p.bed.sound_with_data_size(HORN_BYTES), nullptr);
    EXPECT_TRUE(p.bed.sound_with_data_size(HORN_BYTES)->playing);
    p.bed.set_token(T::GEAR_RIGHT, 16383);
    p.bed.run_frames(2);
    EXPECT_FALSE(p.bed.sound_with_data_size(HORN_BYTES)->playing);
}

}  // namespace
