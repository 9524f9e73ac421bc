// A deterministic test bed over the replacement host: load real gauge modules,
// place gauges, script the simulator state, run frames, click, press keys, and
// inspect what the modules did. Time is simulated (one frame = 0.055 s) and the
// platform (sound, joysticks, counter) is a recording fake.
//
//   vkhost::TestBed bed;
//   auto& nav = bed.place("mainpanel", "NAVGAU_System");
//   bed.set_token(364, 1).set_token(753, 1);
//   bed.run_frames(40);
//   EXPECT_EQ(bed.key_events_with_id(65708).size(), 40u);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/host_interface.h"

namespace vkhost {

class Host;
class World;
struct GaugeInstance;

struct KeyEventRecord {
    double time;        // simulated seconds
    uint32_t id;
    uint32_t value;
};

// One sound buffer as the fake platform saw it.
struct FakeSound {
    uint32_t handle = 0;
    SOUND_FORMAT format{};
    std::vector<uint8_t> data;
    int32_t volume = 0;       // hundredths of a decibel
    int32_t pan = 0;
    uint32_t frequency = 0;
    bool playing = false;
    bool looping = false;
    uint32_t play_count = 0;  // number of play calls
    uint32_t position_sets = 0;  // number of calls that set the play position (rewinds)
    bool released = false;
};

struct TestBedOptions {
    // Simulator root whose gauges/ folder holds the modules (default:
    // default_sim_root()). Tests that need their own settings files make a
    // temporary root (see TempSimRoot) and point here.
    std::string sim_root;
    // A one-shot sound finishes after this many frames in the fake (0 = when its
    // data would have played at its format's byte rate).
    uint32_t sound_frames = 0;
    // The world the host flies in (not owned, outlives the bed); null: the
    // host's own built-in world, dormant until a scenario starts it. The caller
    // of an outside world paces the frames (run_frames as it says they are due).
    World* world = nullptr;
};

// The root of test beds whose options name none, and the one whose modules
// TempSimRoot links: the build's sim tree unless the program names another before
// its first test bed (the host's own tests name the test tree, which also holds the
// fixture modules that stay out of the sim tree a user sees).
void set_default_sim_root(std::string_view root);
const std::string& default_sim_root();

// A fresh temporary simulator root with gauges/ linking to the modules of
// default_sim_root() and empty panel/, sound/ folders. Removed when the returned
// object dies.
class TempSimRoot {
public:
    TempSimRoot();
    ~TempSimRoot();
    TempSimRoot(const TempSimRoot&) = delete;
    TempSimRoot& operator=(const TempSimRoot&) = delete;
    const std::string& path() const { return path_; }   // ends with '/'
    std::string file(std::string_view relative) const;  // path() + relative
    void write_file(std::string_view relative, std::string_view content) const;
    std::string read_file(std::string_view relative) const;

private:
    std::string path_;
};

class TestBed {
public:
    TestBed();
    explicit TestBed(const TestBedOptions& options);
    ~TestBed();
    TestBed(const TestBed&) = delete;
    TestBed& operator=(const TestBed&) = delete;

    Host& host();

    // ---- placing gauges
    // Places the gauge named `gauge` of module `module` ("mainpanel" loads
    // gauges/mainpanel.so on first use) in panel window `window` and installs it
    // when the window is open (windows start open). `occurrence` picks among
    // gauges of the same name in Linkage order (USH_key_2 exists twice).
    GaugeInstance& place(std::string_view module, std::string_view gauge, std::string_view parameters = "",
                         uint32_t window = 1, int occurrence = 0);
    // Places every gauge of the panel configuration text (panel.cfg format).
    void place_panel(std::string_view panel_cfg_text);
    // Plays a scenario (scenario file format) from now on: its state commands at
    // time 0 apply at once, the rest between the frames they are due in.
    void load_scenario(std::string_view scenario_text);
    // Lines the host reported: panel and scenario problems, module load failures.
    const std::vector<std::string>& messages() const;

    // ---- windows (idents)
    void open_window(uint32_t ident);
    void close_window(uint32_t ident);
    void toggle_window(uint32_t ident);
    bool window_open(uint32_t ident) const;

    // ---- time
    void run_frames(int frames);
    void run_seconds(double seconds);
    double time() const;          // simulated seconds since start
    uint64_t frame() const;

    // ---- simulator state (chainable setters)
    TestBed& set_token(uint32_t id, double value);
    double token(uint32_t id) const;
    TestBed& set_named(std::string_view name, double value);  // creates when missing
    double named(std::string_view name) const;                // 0 when missing
    bool has_named(std::string_view name) const;
    TestBed& set_aircraft_var(int32_t id, int32_t index, double value);
    TestBed& set_failure(uint32_t key, bool failed);
    TestBed& set_paused(bool paused);       // freezes token 557 and 604
    TestBed& set_status_word(uint32_t s);   // host table 0x02
    TestBed& set_view(int32_t view);        // host table 0x03
    // A variable a module published with register_var_by_name, as f64.
    double registered(std::string_view name) const;
    bool has_registered(std::string_view name) const;
    // Internal aircraft values written through host table 0x19, by offset.
    double internal_value(uint32_t offset) const;

    // ---- input
    // Click at gauge coordinates with a mask (MOUSE_LEFTSINGLE, MOUSE_RIGHTSINGLE).
    // Returns false when no child area accepted the click.
    bool click(GaugeInstance& gauge, int x, int y, uint32_t button = MOUSE_LEFTSINGLE);
    // Hold the button for `frames` frames (repeat areas fire at the host's cadence).
    bool hold(GaugeInstance& gauge, int x, int y, uint32_t button, int frames);
    int32_t cursor_at(GaugeInstance& gauge, int x, int y);
    std::string tooltip_at(GaugeInstance& gauge, int x, int y);
    // Keyboard through the thread keyboard hook (scan codes).
    void key_down(uint32_t scan_code, bool alt = false, uint32_t repeat = 1);
    void key_up(uint32_t scan_code);
    // A key event as if sent by the simulator or another gauge.
    void send_key_event(uint32_t id, uint32_t value);

    // ---- inspection
    const std::vector<KeyEventRecord>& key_events() const;
    std::vector<KeyEventRecord> key_events_with_id(uint32_t id) const;
    void clear_key_events();
    // The element of a placed gauge: by pre-order index in its tree (0 = root) or
    // the first one with the resource id.
    ELEMENT_HEADER* element(GaugeInstance& gauge, int preorder_index);
    ELEMENT_HEADER* element_by_resource(GaugeInstance& gauge, uint32_t resource_id);
    GAUGEHDR* header(GaugeInstance& gauge);
    // Fake platform
    std::vector<FakeSound> sounds() const;
    const FakeSound* sound_with_data_size(uint32_t bytes) const;
    void set_joystick(uint32_t index, bool present, const JOY_STATE& state = {}, const JOY_CAPS& caps = {});
    bool keyboard_hook_installed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vkhost
