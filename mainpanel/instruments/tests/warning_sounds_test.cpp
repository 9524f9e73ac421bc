// The instruments' warning requests as the cockpit warning sounds play them: the
// radio altimeter's tone for nineteen steps of four ticks, and the gear horn
// while the gear indicator's window is closed.
#include <gtest/gtest.h>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/instruments/tests/panel_bed.h"

namespace {

namespace T = sim_tokens;
using panel_test::PanelBed;

constexpr uint32_t HORN_BYTES = 22050;
constexpr uint32_t TONE_BYTES = 44100;

TEST(WarningSounds, DangerHeightToneSoundsAboutFourSecondsAfterTheWarningComesOn) {
    PanelBed p;
    p.place("GauSound");
    auto& knob = p.place("RV_WarnKey");
    p.set_dc_power(true);
    p.click_breaker(p.place("AZS_RV"));
    p.bed.click(knob, 100, 60);  // knob 0: the warning is on whenever powered
    int playing = 0;
    for (int frame = 0; frame < 200; ++frame) {
        p.bed.run_frames(1);
        const vkhost::FakeSound* tone = p.bed.sound_with_data_size(TONE_BYTES);
        ASSERT_NE(tone, nullptr);
        playing += tone->playing ? 1 : 0;
    }
    EXPECT_NEAR(playing, 19 * 4, 6) << "updates with the tone on";
    EXPECT_FALSE(p.bed.sound_with_data_size(TONE_BYTES)->playing);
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
