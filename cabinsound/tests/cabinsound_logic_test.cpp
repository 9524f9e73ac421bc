// cabinsound's pieces without the host: the file-name rules, the volume file
// and the sounds the build ships.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cabinsound/sound_files.h"
#include "gauge_core/wav_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// "/sim//gauges/" shows doubled and trailing separators disappearing; "/sim" + "../../x" gives ""
// because the second ".." finds nothing to pop.
TEST(SoundFiles, PathsResolveDotsByText) {
    struct Case { const char* base; const char* relative; const char* path; };
    const Case cases[] = {
        {"/sim/gauges", "\\..\\sound\\innermk.wav", "/sim/sound/innermk.wav"},
        {"/sim/gauges", "./a/./b.ini", "/sim/gauges/a/b.ini"},
        {"/sim//gauges/", "x.ini", "/sim/gauges/x.ini"},
        {"/sim", "../../x", ""},
        {"rel/gauges", "..\\sound\\a.wav", "rel/sound/a.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(join_path(c.base, c.relative), c.path) << c.base << " + " << c.relative;
}

// Every case uses folder "/sim/gauges", whose root is "/sim": names may climb into the root's
// other folders but not above it. A trailing blank is cut, so "vk42_sound.ini " equals the plain
// name, and "   " trims to empty.
TEST(SoundFiles, VolumeFileStaysInsideTheSimulatorRoot) {
    struct Case { const char* parameters; const char* path; };
    const Case cases[] = {
        {"vk42_sound.ini", "/sim/gauges/vk42_sound.ini"},
        {" vk42_sound.ini", "/sim/gauges/vk42_sound.ini"},
        {"vk42_sound.ini extra words", "/sim/gauges/vk42_sound.ini extra"},
        {"vk42_sound.ini ", "/sim/gauges/vk42_sound.ini"},
        {"..\\aircraft\\vk42\\sound.ini", "/sim/aircraft/vk42/sound.ini"},
        {"sub/../vk42.ini", "/sim/gauges/vk42.ini"},
        {"..\\..\\etc\\passwd", ""},
        {"../../etc/passwd", ""},
        {"..", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"C:\\sound.ini", ""},
        {"", ""},
        {"   ", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volume_file_path("/sim/gauges", c.parameters), c.path) << (c.parameters ? c.parameters : "(null)");
    }
    // An empty folder gives "" before the name is looked at.
    EXPECT_EQ(volume_file_path("", "vk42_sound.ini"), "");
}

// mkstemp fills in the XXXXXX and creates the file; the caller removes it after reading.
std::string temp_file(const std::string& content) {
    char name[] = "/tmp/cabinsound_volXXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    return name;
}

// Each text goes into its own temporary file; the expected values follow the declaration order
// thrust, beta, markers_vol, revers_vol, revers_vol_from_tower. The "[main]" case expects section
// and key names to match regardless of case, and "1e999" overflows strtod to infinity, which
// read_real rejects like "-inf".
TEST(VolumeFile, KeysOverrideTheirDefaultsOneByOne) {
    struct Case { const char* text; VolumeSettings expected; };
    const VolumeSettings d;
    const Case cases[] = {
        {"", d},
        {"[Main]\nThrust=-300.5\n", {-300.5, 19, -500, 0, -2000}},
        {"[main]\nbeta = 12.25\nMarkersVol=-1200\r\n", {-550, 12.25, -1200, 0, -2000}},
        {"[Main]\nReversVol=-100\nReversVolFromTower=-4000\n", {-550, 19, -500, -100, -4000}},
        {"[Other]\nThrust=1\n[Main]\nBeta=7\n", {-550, 7, -500, 0, -2000}},
        {"[Main]\nThrust=abc\nBeta=nan\nMarkersVol=abc\n", {-550, 19, 0, 0, -2000}},  // integers read as Windows does
        {"[Main]\nThrust=1e999\nBeta=-inf\n", d},
        {"[Main]\nThrust=12abc\nMarkersVol=-20x\n", {12, 19, -20, 0, -2000}},
        {"\x01\x02garbage\n[Main\nThrust\n=\n", d},
    };
    for (const Case& c : cases) {
        std::string file = temp_file(c.text);
        VolumeSettings s = read_volume_settings(file.c_str());
        std::remove(file.c_str());
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s.thrust, c.expected.thrust);
        EXPECT_EQ(s.beta, c.expected.beta);
        EXPECT_EQ(s.markers_vol, c.expected.markers_vol);
        EXPECT_EQ(s.revers_vol, c.expected.revers_vol);
        EXPECT_EQ(s.revers_vol_from_tower, c.expected.revers_vol_from_tower);
    }
    // A missing file keeps every default; an empty name returns at the first check of
    // read_volume_settings.
    VolumeSettings missing = read_volume_settings("/nonexistent/folder/vol.ini");
    EXPECT_EQ(missing.thrust, d.thrust);
    EXPECT_EQ(missing.markers_vol, d.markers_vol);
    EXPECT_EQ(read_volume_settings("").beta, d.beta);
}

Bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Dominant frequency of the first tone burst, from its zero crossings.
double burst_frequency(const WavImage& wav) {
    // Reads the data as 16-bit samples, which the calling test checks first.
    const auto* s = reinterpret_cast<const int16_t*>(wav.data);
    std::size_t n = wav.data_size / 2, i = 0;
    while (i < n && s[i] == 0) ++i;
    std::size_t start = i, crossings = 0;
    // Counts sign changes from the first nonzero sample until two zeros in a row end the burst;
    // two crossings make one cycle. At 22050 samples per second, 400 crossings over 22050 samples
    // give 200 cycles in 1 s, so 200 Hz.
    while (i + 1 < n && !(s[i] == 0 && s[i + 1] == 0)) {
        if ((s[i] < 0) != (s[i + 1] < 0)) ++crossings;
        ++i;
    }
    return crossings / 2.0 / (static_cast<double>(i - start) / wav.format.samples_per_sec);
}

// Each shipped file must parse as PCM (format tag 1), mono and 16-bit, with a byte rate equal to
// sample rate times block align; its length in seconds is data bytes over byte rate.
TEST(ShippedSounds, AreValidPcmWithTheMarkerTones) {
    struct Case { const char* file; double hz; double min_seconds; double max_seconds; };
    const Case cases[] = {
        {"outermk.wav", 400, 0.9, 1.1},
        {"middmk.wav", 1300, 0.6, 0.7},
        {"innermk.wav", 3000, 0.9, 1.1},
        {"rvr-1.wav", 0, 0.5, 3},
        {"rvr-2.wav", 0, 1, 4},
        {"rvr-3.wav", 0, 0.5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Read from the sound folder under VK_SIM_DIR.
        Bytes image = read_all(std::string(VK_SIM_DIR) + "/sound/" + c.file);
        WavImage wav{};
        ASSERT_TRUE(parse_wav(image.data(), image.size(), &wav));
        EXPECT_EQ(wav.format.format_tag, 1);
        EXPECT_EQ(wav.format.channels, 1);
        EXPECT_EQ(wav.format.bits_per_sample, 16);
        EXPECT_EQ(wav.format.avg_bytes_per_sec, wav.format.samples_per_sec * wav.format.block_align);
        double seconds = static_cast<double>(wav.data_size) / wav.format.avg_bytes_per_sec;
        EXPECT_GE(seconds, c.min_seconds);
        EXPECT_LE(seconds, c.max_seconds);
        // Files with hz 0 skip the tone check; the others must be within 3%, so 400 Hz accepts 388
        // to 412.
        if (c.hz > 0) {
            EXPECT_NEAR(burst_frequency(wav), c.hz, c.hz * 0.03);
        }
    }
}

}  // namespace
