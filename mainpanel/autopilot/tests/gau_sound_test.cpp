// GauSound on the test bed's recording sound service: loading the two warning
// sounds, starting, stopping and resuming them (never rewound), the sound switch,
// and releasing every buffer that was made even when loading failed half-way.
// The gauge compiled into this program is placed in-process, so the tests write
// the warning requests that the gear indicator and the radio altimeter own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gauge_core/wav_image.h"
#include "host/host.h"
#include "host/host_tables.h"
#include "host/testbed.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instruments_state.h"
#include "mainpanel/nav_core/settings.h"

namespace {

constexpr uint32_t HORN_BYTES = 22050;  // half a second of 22050 Hz 16-bit mono
constexpr uint32_t TONE_BYTES = 44100;  // one second

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GauSound alone in a simulator root that holds the chosen sound files.
struct SoundBed {
    vkhost::TempSimRoot root;
    std::unique_ptr<vkhost::TestBed> bed;
    vkhost::Module module;
    vkhost::GaugeInstance* gauge = nullptr;

    SoundBed(bool horn, bool tone, const std::string& tone_bytes = "") {
        const std::string shipped = std::string(VK_SIM_DIR) + "/sound/";
        if (horn) root.write_file("sound/horn.wav", read_all(shipped + "horn.wav"));
        if (tone) root.write_file("sound/sound400.wav", tone_bytes.empty() ? read_all(shipped + "sound400.wav") : tone_bytes);
        gear_warn_sound = takeoff_warn_sound = rv_warn_sound = 0;
        sound_on = 1;
        vkhost::TestBedOptions o;
        o.sim_root = root.path();
        bed = std::make_unique<vkhost::TestBed>(o);
        vkhost::fill_import_table(ImportTable);
        vkhost::Host& host = bed->host();
        // The root comes from a module file in <root>/gauges, as NAVGAU_System finds it.
        const vkhost::Module* anchor = host.load_module("lampbox");
        if (anchor != nullptr) set_sim_root(anchor->handle);
        module.name = "mainpanel-in-process";
        module.gauges = {&gauge_GauSound};
        host.window(10);
        bed->open_window(10);
        gauge = &host.place(*host.find_window(10), module, gauge_GauSound, "");
    }
    ~SoundBed() {
        bed.reset();
        for (IMPORT_ENTRY* e = ImportTable; e->fnID != 0; ++e) e->fnptr = nullptr;
    }
    const vkhost::FakeSound* horn() const { return bed->sound_with_data_size(HORN_BYTES); }
    const vkhost::FakeSound* tone() const { return bed->sound_with_data_size(TONE_BYTES); }
};

TEST(GauSound, LoadsBothSoundsAtInstallRewoundOnce) {
    SoundBed s(true, true);
    ASSERT_NE(s.horn(), nullptr);
    ASSERT_NE(s.tone(), nullptr);
    EXPECT_EQ(s.horn()->format.samples_per_sec, 22050u);
    EXPECT_EQ(s.tone()->format.bits_per_sample, 16);
    EXPECT_EQ(s.horn()->position_sets, 1u);
    s.bed->run_frames(5);
    EXPECT_FALSE(s.horn()->playing);
    EXPECT_FALSE(s.tone()->playing);
}

TEST(GauSound, WarningsStartStopAndResumeWithoutRewind) {
    SoundBed s(true, true);
    // requests and switch before an update -> horn and tone playing after it
    struct Step {
        int gear, takeoff, rv, switch_on;
        bool horn, tone;
        uint32_t horn_plays, tone_plays;
    };
    const Step steps[] = {
        {0, 0, 0, 1, false, false, 0, 0},
        {1, 0, 0, 1, true, false, 1, 0},
        {1, 0, 1, 1, true, true, 1, 1},
        {1, 0, 1, 0, false, false, 1, 1},  // the switch stops both at the next update
        {1, 0, 1, 1, true, true, 2, 2},    // and lets them resume where they stood
        {0, 1, 0, 1, true, false, 2, 2},   // take-off warning keeps the horn going; the tone stops mid-sound
        {0, 0, 0, 1, false, false, 2, 2},
        {0, 1, 1, 1, true, true, 3, 3},
    };
    int n = 0;
    for (const Step& st : steps) {
        ++n;
        gear_warn_sound = st.gear;
        takeoff_warn_sound = st.takeoff;
        rv_warn_sound = st.rv;
        sound_on = st.switch_on;
        s.bed->run_frames(1);
        EXPECT_EQ(s.horn()->playing, st.horn) << "step " << n;
        EXPECT_EQ(s.tone()->playing, st.tone) << "step " << n;
        EXPECT_EQ(s.horn()->play_count, st.horn_plays) << "step " << n;
        EXPECT_EQ(s.tone()->play_count, st.tone_plays) << "step " << n;
        if (st.horn) {
            EXPECT_TRUE(s.horn()->looping) << "step " << n;
        }
    }
    EXPECT_EQ(s.horn()->position_sets, 1u) << "only the load rewinds";
    EXPECT_EQ(s.tone()->position_sets, 1u);
}

TEST(GauSound, ClosingTheWindowReleasesBothBuffers) {
    SoundBed s(true, true);
    s.bed->close_window(10);
    for (const auto& f : s.bed->sounds()) EXPECT_TRUE(f.released) << f.handle;
    s.bed->open_window(10);  // a reinstall makes them again
    std::size_t live = 0;
    for (const auto& f : s.bed->sounds()) live += f.released ? 0 : 1;
    EXPECT_EQ(live, 2u);
}

// The built module, fresh for each case: a failed load marks the whole module
// silent until it is loaded again.
TEST(GauSound, AFailedLoadStillReleasesWhatWasMade) {
    struct Case {
        const char* what;
        bool tone_present;
        std::string tone_bytes;
    };
    const Case cases[] = {{"tone missing", false, ""}, {"tone malformed", true, "RIFF....WAVEjunk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vkhost::TempSimRoot root;
        root.write_file("sound/horn.wav", read_all(std::string(VK_SIM_DIR) + "/sound/horn.wav"));
        if (c.tone_present) root.write_file("sound/sound400.wav", c.tone_bytes);
        vkhost::TestBedOptions o;
        o.sim_root = root.path();
        vkhost::TestBed bed(o);
        bed.place("mainpanel", "NAVGAU_System", "", 10);
        bed.place("mainpanel", "GauSound", "", 11);
        bed.run_frames(2);
        const vkhost::FakeSound* horn = bed.sound_with_data_size(HORN_BYTES);
        ASSERT_NE(horn, nullptr) << "the horn was made before the tone failed";
        EXPECT_EQ(bed.sounds().size(), 1u);
        bed.close_window(11);
        for (const auto& f : bed.sounds()) EXPECT_TRUE(f.released) << f.handle;
        bed.open_window(11);
        EXPECT_EQ(bed.sounds().size(), 1u) << "nothing more is made until the module is loaded again";
    }
}

TEST(GauSound, ShippedWarningSoundsAreTheirTones) {
    struct Case {
        const char* file;
        uint32_t bytes;
        double hz;  // strongest zero-crossing rate
    };
    const Case cases[] = {{"horn.wav", HORN_BYTES, 0}, {"sound400.wav", TONE_BYTES, 400}};
    for (const Case& c : cases) {
        const std::string bytes = read_all(std::string(VK_SIM_DIR) + "/sound/" + c.file);
        std::vector<uint8_t> image(bytes.begin(), bytes.end());
        WavImage wav{};
        ASSERT_TRUE(parse_wav(image.data(), image.size(), &wav)) << c.file;
        EXPECT_EQ(wav.data_size, c.bytes) << c.file;
        const auto* samples = reinterpret_cast<const int16_t*>(wav.data);
        const std::size_t n = wav.data_size / 2;
        ASSERT_GT(n, 3u) << c.file;
        int rises = 0;
        int largest_step = 0;
        int largest_bend = 0;  // second difference: how sharply the wave turns
        for (std::size_t i = 1; i < n; ++i) {
            rises += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
            largest_step = std::max(largest_step, std::abs(samples[i] - samples[i - 1]));
            if (i + 1 < n) largest_bend = std::max(largest_bend, std::abs(samples[i + 1] - 2 * samples[i] + samples[i - 1]));
        }
        if (c.hz > 0) {
            EXPECT_NEAR(rises / (n / 22050.0), c.hz, c.hz * 0.03) << c.file;
        }
        EXPECT_GT(largest_step, 1000) << c.file << " is not silent";
        // A seamless loop: played round, the wave runs on from its last sample into
        // its first as smoothly as anywhere inside (a jump, or a kink where the
        // wave turns back, bends it more sharply than any sample of the sound).
        const int bend_before_seam = std::abs(samples[0] - 2 * samples[n - 1] + samples[n - 2]);
        const int bend_after_seam = std::abs(samples[1] - 2 * samples[0] + samples[n - 1]);
        EXPECT_LE(bend_before_seam, largest_bend + 2) << c.file;
        EXPECT_LE(bend_after_seam, largest_bend + 2) << c.file;
    }
}

}  // namespace
