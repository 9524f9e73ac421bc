// cabinsound through the test bed: the nine sounds on the fake sound service,
// the volume file named in the placement, the view rules, the marker tones and
// the reverse state machine of each engine.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/module_loader.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
namespace A = sim_aircraft_vars;

// The sounds in the order of the module's table (and of their creation).
enum Sound { RING_IM, RING_MM, RING_OM, REV1_1, REV2_1, REV3_1, REV1_2, REV2_2, REV3_2, SOUND_COUNT };

constexpr uint32_t ONE_SHOT_FRAMES = 6;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const wav_files[] = {"innermk.wav", "middmk.wav", "outermk.wav", "rvr-1.wav", "rvr-2.wav", "rvr-3.wav"};

// A simulator root of its own with the shipped sounds and a volume file.
struct Cabin {
    explicit Cabin(const std::string& volume_file = "[Main]\nThrust=-550\nBeta=19\nMarkersVol=-700\nReversVol=-100\n"
                                                    "ReversVolFromTower=-2500\n",
                   const char* parameters = "cabin.ini", bool with_sounds = true) {
        if (with_sounds) {
            for (const char* f : wav_files) {
                root.write_file(std::string("sound/") + f, read_all(std::string(VK_SIM_DIR) + "/sound/" + f));
            }
        }
        root.write_file("gauges/cabin.ini", volume_file);
        vkhost::TestBedOptions options;
        options.sim_root = root.path();
        options.sound_frames = ONE_SHOT_FRAMES;
        bed = std::make_unique<vkhost::TestBed>(options);
        bed->place("cabinsound", "snd", parameters);
    }
    vkhost::FakeSound sound(Sound s) const { return bed->sounds().at(s); }
    // lever -1..1 (negative: reverse range), as the throttle token carries it
    void engine(int n, double lever, double blade_degrees) {
        bed->set_token(n == 1 ? T::ENG1_THROTTLE : T::ENG2_THROTTLE, lever)
            .set_token(n == 1 ? T::ENG1_BLADE_ANGLE : T::ENG2_BLADE_ANGLE, blade_degrees / DEGREES_PER_RADIAN);
    }

    vkhost::TempSimRoot root;
    std::unique_ptr<vkhost::TestBed> bed;
};

// The host tables the module asks for, in its order: the panel and platform
// services, then the simulator's own tables.
TEST(CabinSounds, AsksForItsHostTables) {
    vkhost::TestBed bed;
    vkhost::Module* module = bed.host().load_module("cabinsound");
    ASSERT_NE(module, nullptr);
    std::vector<uint32_t> ids;
    for (const IMPORT_ENTRY* e = vkhost::module_import_table(*module); e && (e->fnID != 0 || e->fnptr); ++e)
        ids.push_back(e->fnID);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x0F, 0x50, 0x02, 0x01, 0x19, 0x10, 0x03, 0x14, 0x0A}));
}

TEST(CabinSounds, NineBuffersPannedByEngineWithTheFileVolumes) {
    Cabin cabin;
    cabin.bed->run_frames(1);
    auto sounds = cabin.bed->sounds();
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(SOUND_COUNT));
    const int32_t pans[] = {0, 0, 0, -10000, -10000, -10000, 10000, 10000, 10000};
    const int32_t volumes[] = {-700, -700, -700, -100, -100, -100, -100, -100, -100};
    for (int i = 0; i < SOUND_COUNT; ++i) {
        EXPECT_EQ(sounds[i].pan, pans[i]) << i;
        EXPECT_EQ(sounds[i].volume, volumes[i]) << i;
        EXPECT_FALSE(sounds[i].playing) << i;
    }
    // one file, a buffer per engine
    EXPECT_EQ(sounds[REV1_1].data, sounds[REV1_2].data);
    EXPECT_NE(sounds[REV1_1].handle, sounds[REV1_2].handle);
    EXPECT_EQ(sounds[RING_OM].data.size() + 44, read_all(std::string(VK_SIM_DIR) + "/sound/outermk.wav").size());
    EXPECT_EQ(sounds[RING_OM].format.samples_per_sec, 22050u);
}

TEST(CabinSounds, VolumeFileMissingOrOutsideTheRootGivesTheDefaults) {
    struct Case { const char* parameters; int32_t markers; int32_t reverse; };
    const Case cases[] = {
        {"cabin.ini", -700, -100},
        {"missing.ini", -500, 0},
        {"", -500, 0},
        {"../../cabin.ini", -500, 0},
        {"/etc/passwd", -500, 0},
        {"..\\gauges\\cabin.ini", -700, -100},
    };
    for (const Case& c : cases) {
        Cabin cabin("[Main]\nMarkersVol=-700\nReversVol=-100\n", c.parameters);
        cabin.bed->run_frames(1);
        EXPECT_EQ(cabin.sound(RING_IM).volume, c.markers) << c.parameters;
        EXPECT_EQ(cabin.sound(REV2_2).volume, c.reverse) << c.parameters;
    }
}

TEST(CabinSounds, MissingOrDamagedFilesLeaveOnlyThoseSoundsOut) {
    {
        Cabin cabin("", "cabin.ini", false);
        cabin.bed->set_aircraft_var(A::INNER_MARKER, 0, 1);
        cabin.engine(1, -0.5, 0);
        cabin.bed->run_frames(30);
        EXPECT_TRUE(cabin.bed->sounds().empty());
    }
    {
        // a broken inner-marker file and a cut reverse loop, in a fresh root
        vkhost::TempSimRoot root;
        for (const char* f : wav_files) {
            std::string bytes = read_all(std::string(VK_SIM_DIR) + "/sound/" + f);
            if (std::string(f) == "innermk.wav") bytes.replace(8, 4, "JUNK");
            if (std::string(f) == "rvr-2.wav") bytes.resize(1000);
            root.write_file(std::string("sound/") + f, bytes);
        }
        vkhost::TestBedOptions options;
        options.sim_root = root.path();
        vkhost::TestBed bed(options);
        bed.place("cabinsound", "snd");
        bed.set_aircraft_var(A::INNER_MARKER, 0, 1).set_aircraft_var(A::MIDDLE_MARKER, 0, 1);
        bed.run_frames(2);
        auto sounds = bed.sounds();
        ASSERT_EQ(sounds.size(), 8u);  // RingIM left out
        EXPECT_TRUE(sounds[0].playing);  // RingMM is now first and plays
        EXPECT_EQ(sounds[3].data.size(), 1000u - 44u);  // the loop keeps what the file holds
    }
}

TEST(Markers, EachToneLoopsWhileItsMarkerIsReceived) {
    struct Step { double inner, middle, outer; bool im, mm, om; };
    const Step steps[] = {
        {0, 0, 0, false, false, false},
        {0, 0, 1, false, false, true},
        {0, 1, 0, false, true, false},
        {1, 0, 0, true, false, false},
        {1, 1, 1, true, true, true},
        {0, 0, 0, false, false, false},
    };
    Cabin cabin;
    for (const Step& s : steps) {
        cabin.bed->set_aircraft_var(A::INNER_MARKER, 0, s.inner)
            .set_aircraft_var(A::MIDDLE_MARKER, 0, s.middle)
            .set_aircraft_var(A::OUTER_MARKER, 0, s.outer);
        cabin.bed->run_frames(20);  // longer than a one-shot: the tones must loop
        SCOPED_TRACE(::testing::Message() << s.inner << s.middle << s.outer);
        EXPECT_EQ(cabin.sound(RING_IM).playing, s.im);
        EXPECT_EQ(cabin.sound(RING_MM).playing, s.mm);
        EXPECT_EQ(cabin.sound(RING_OM).playing, s.om);
        EXPECT_TRUE(!s.om || cabin.sound(RING_OM).looping);
    }
    EXPECT_EQ(cabin.sound(RING_OM).play_count, 2u);  // started once per passage, not every update
}

TEST(ViewVolumes, FollowTheStatusWordAndTheView) {
    struct Step { uint32_t status; int32_t view; int32_t marker; int32_t reverse; };
    const Step steps[] = {
        {1, 1, -700, -100},
        {1, 2, -700, -100},
        {1, 3, -10000, -2500},    // tower: markers silent, reverse from the tower
        {1, 1, -700, -100},
        {1, 5, -10000, -100},     // any other outside view
        {0, 5, -10000, -10000},   // panels inactive: everything silent
        {1, 1, -700, -100},
        {0, 1, -10000, -10000},
        {0, 3, -10000, -10000},
        {1, 3, -10000, -2500},
        {1, 2, -700, -100},
    };
    Cabin cabin;
    cabin.bed->set_aircraft_var(A::OUTER_MARKER, 0, 1);
    cabin.engine(1, -0.5, 0);
    cabin.bed->run_frames(ONE_SHOT_FRAMES + 2);  // the reverse start is over, its loop plays
    for (const Step& s : steps) {
        cabin.bed->set_status_word(s.status).set_view(s.view);
        cabin.bed->run_frames(2);
        SCOPED_TRACE(::testing::Message() << "status " << s.status << " view " << s.view);
        EXPECT_EQ(cabin.sound(RING_OM).volume, s.marker);
        EXPECT_EQ(cabin.sound(RING_IM).volume, s.marker);
        EXPECT_EQ(cabin.sound(REV1_1).volume, s.reverse);
        EXPECT_EQ(cabin.sound(REV2_2).volume, s.reverse);
        EXPECT_TRUE(cabin.sound(RING_OM).playing);  // silent, but still playing
        EXPECT_TRUE(cabin.sound(REV2_1).playing);
    }
    EXPECT_EQ(cabin.sound(RING_OM).play_count, 1u);
}

// One engine through its reverse cycle; what plays after each step.
struct ReverseStep {
    const char* what;
    double lever;
    double blade_degrees;
    int frames;
    bool start, loop, end;
    uint32_t starts, loops, ends;  // play counts so far
};

void run_reverse(int engine, const ReverseStep* steps, std::size_t count) {
    Cabin cabin;
    const Sound start = engine == 1 ? REV1_1 : REV1_2;
    const Sound other = engine == 1 ? REV1_2 : REV1_1;
    for (std::size_t i = 0; i < count; ++i) {
        const ReverseStep& s = steps[i];
        cabin.engine(engine, s.lever, s.blade_degrees);
        cabin.bed->run_frames(s.frames);
        SCOPED_TRACE(::testing::Message() << "engine " << engine << ": " << s.what);
        auto sounds = cabin.bed->sounds();
        EXPECT_EQ(sounds[start].playing, s.start);
        EXPECT_EQ(sounds[start + 1].playing, s.loop);
        EXPECT_EQ(sounds[start + 2].playing, s.end);
        EXPECT_EQ(sounds[start].play_count, s.starts);
        EXPECT_EQ(sounds[start + 1].play_count, s.loops);
        EXPECT_EQ(sounds[start + 2].play_count, s.ends);
        EXPECT_TRUE(!s.loop || sounds[start + 1].looping);
        EXPECT_FALSE(sounds[start].looping);
        // the other engine stays quiet
        for (int k = 0; k < 3; ++k) EXPECT_EQ(sounds[other + k].play_count, 0u);
    }
}

TEST(Reverse, StartLoopEndCycle) {
    const ReverseStep steps[] = {
        {"forward thrust", 0, 30, 3, false, false, false, 0, 0, 0},
        {"lever back, blades still coarse", -0.5, 25, 3, false, false, false, 0, 0, 0},
        {"reverse entered", -0.5, 10, 1, true, false, false, 1, 0, 0},
        {"start still playing", -0.5, 10, ONE_SHOT_FRAMES - 2, true, false, false, 1, 0, 0},
        {"start over: loop", -0.5, 10, 3, false, true, false, 1, 1, 0},
        {"loop goes on", -0.5, 10, 40, false, true, false, 1, 1, 0},
        {"reverse left: end", 0, 10, 1, false, false, true, 1, 1, 1},
        {"end over", 0, 10, ONE_SHOT_FRAMES + 1, false, false, false, 1, 1, 1},
        {"reverse again", -0.5, 0, 1, true, false, false, 2, 1, 1},
    };
    run_reverse(1, steps, std::size(steps));
    run_reverse(2, steps, std::size(steps));
}

TEST(Reverse, LeavingDuringTheStartGoesStraightToTheLoopNextTime) {
    const ReverseStep steps[] = {
        {"reverse entered", -0.5, 10, 1, true, false, false, 1, 0, 0},
        {"left during the start: no end sound", 0, 30, 2, true, false, false, 1, 0, 0},
        {"start runs out", 0, 30, ONE_SHOT_FRAMES, false, false, false, 1, 0, 0},
        {"reverse again: loop at once", -0.5, 10, 1, false, true, false, 1, 1, 0},
        {"reverse left: end", 0, 30, 1, false, false, true, 1, 1, 1},
    };
    run_reverse(1, steps, std::size(steps));
}

// "Thrust" is in the throttle's axis units (-550 of 16384), the lever token
// runs -1..1: the threshold is the lever at -550 / 16384.
TEST(Reverse, ThresholdsLeverStrictBladeInclusive) {
    const double beta_radians = 19 / DEGREES_PER_RADIAN;
    const double thrust_lever = -550 / T::THROTTLE_AXIS_UNITS;
    struct Case { double lever; double blade_radians; bool reversing; };
    const Case cases[] = {
        {thrust_lever, 0, false},                                   // lever exactly at Thrust
        {std::nextafter(thrust_lever, -1.0), 0, true},
        {-0.5, beta_radians, true},                                 // blade exactly at Beta
        {-0.5, std::nextafter(beta_radians, 1.0), false},
        {-0.5, -0.3, true},
        {-1.0, 0, true},                                            // full reverse
        {0, 0, false},                                              // idle
        {-0.03, 0, false},                                          // within 550 of 16384 of idle
    };
    for (const Case& c : cases) {
        Cabin cabin;
        cabin.bed->set_token(T::ENG2_THROTTLE, c.lever).set_token(T::ENG2_BLADE_ANGLE, c.blade_radians);
        cabin.bed->run_frames(1);
        EXPECT_EQ(cabin.sound(REV1_2).playing, c.reversing) << c.lever << " " << c.blade_radians;
    }
}

// Reverse on the ground on the built-in world, which writes the levers -1..1:
// with a volume file a user already has and with the one we ship, both engines
// play start, loop and end, each on its own side.
TEST(Reverse, PlaysOnTheWorldWithAnOldAndTheShippedVolumeFile) {
    const std::string shipped = read_all(std::string(VK_SIM_DIR) + "/gauges/vk42_sound.ini");
    ASSERT_NE(shipped.find("Thrust=-550"), std::string::npos);
    const std::string files[] = {
        "[Main]\r\nThrust=-550\r\nBeta=19\r\nMarkersVol=-500\r\nReversVol=0\r\nReversVolFromTower=-2000\r\n",
        shipped,
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Cabin cabin(file);
        cabin.bed->load_scenario(
            "0 world elevation 180\n0 world position 55.6 37.0 180\n0 world heading 90\n0 world state ground\n"
            "0 world throttle 0\n0 world start\n5 world throttle -0.6\n15 world throttle 0\n");
        cabin.bed->run_seconds(4.9);
        for (int s = REV1_1; s <= REV3_2; ++s) EXPECT_EQ(cabin.sound(static_cast<Sound>(s)).play_count, 0u) << s;
        cabin.bed->run_seconds(1);  // the levers went to -0.6
        ASSERT_LT(cabin.bed->token(T::ENG1_THROTTLE), -0.5);
        EXPECT_EQ(cabin.sound(REV1_1).play_count, 1u);  // the start sound, once
        EXPECT_EQ(cabin.sound(REV1_2).play_count, 1u);
        cabin.bed->run_seconds(5);
        for (Sound loop : {REV2_1, REV2_2}) {
            EXPECT_TRUE(cabin.sound(loop).playing) << loop;
            EXPECT_TRUE(cabin.sound(loop).looping) << loop;
        }
        EXPECT_EQ(cabin.sound(REV2_1).pan, -10000);
        EXPECT_EQ(cabin.sound(REV2_2).pan, 10000);
        cabin.bed->run_seconds(5.1);  // levers back to idle
        for (Sound end : {REV3_1, REV3_2}) EXPECT_EQ(cabin.sound(end).play_count, 1u) << end;
        EXPECT_FALSE(cabin.sound(REV2_1).playing);
        EXPECT_FALSE(cabin.sound(REV2_2).playing);
    }
}

}  // namespace
