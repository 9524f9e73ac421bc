/*
 * Provides the test harness around Host. TestBed owns a Host wired to a FakePlatform and a list
 * that collects every host message. Its methods forward to the host and its SimState, and the
 * setters return the bed so calls can be chained. TempSimRoot makes a throwaway simulator tree
 * whose gauges folder links to the build's modules. Both default to the VK_SIM_DIR root unless
 * set_default_sim_root changes it first.
 */
#include "host/testbed.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/fake_platform.h"
#include "host/host.h"
#include "host/scenario.h"

#ifndef VK_SIM_DIR
#error "the test bed needs VK_SIM_DIR, the build's simulator tree"
#endif

namespace vkhost {

namespace fs = std::filesystem;

namespace {
std::string& default_root() {
    // The static starts from the build's tree on first use; later calls to set_default_sim_root
    // affect only beds and roots made afterwards.
    static std::string root = VK_SIM_DIR;
    return root;
}
}  // namespace

void set_default_sim_root(std::string_view root) { default_root() = std::string(root); }
const std::string& default_sim_root() { return default_root(); }

// ---------------------------------------------------------------- TempSimRoot

TempSimRoot::TempSimRoot() {
    fs::path base = fs::temp_directory_path() / "vksim.XXXXXX";
    std::string pattern = base.string();
    // mkdtemp replaces the X's in place. path_ ends in '/', so file() can append relative paths
    // directly.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary simulator root");
    path_ = pattern + "/";
    for (const char* folder : {"gauges", "panel", "sound"}) fs::create_directories(path_ + folder);
    std::error_code ec;
    // Errors go to ec and are ignored, so a missing gauges folder leaves an empty gauges
    // directory.
    for (const auto& entry : fs::directory_iterator(fs::path(default_sim_root()) / "gauges", ec)) {
        // Only .so files are linked.
        if (entry.path().extension() != ".so") continue;
        fs::create_symlink(entry.path(), fs::path(path_) / "gauges" / entry.path().filename(), ec);
    }
}

TempSimRoot::~TempSimRoot() {
    std::error_code ec;
    fs::remove_all(path_, ec);  // removes the links, never what they point at
}

std::string TempSimRoot::file(std::string_view relative) const { return path_ + std::string(relative); }

void TempSimRoot::write_file(std::string_view relative, std::string_view content) const {
    fs::path p = file(relative);
    fs::create_directories(p.parent_path());
    // Parent folders are created first, and an existing file is truncated; a failed write throws.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempSimRoot::read_file(std::string_view relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    // A missing file reads as an empty string, the same as an empty file.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------- TestBed

namespace {
std::string root_of(const TestBedOptions& options) {
    std::string root = options.sim_root.empty() ? default_sim_root() : options.sim_root;
    // A trailing slash is added because the host paths are built by concatenation, as in root +
    // "panelhost".
    if (root.back() != '/') root += '/';
    return root;
}
}  // namespace

struct TestBed::Impl {
    // Members are built in declaration order, so messages exists before the host that may log into
    // it, and the platform before the host that gets its address. Impl stays on the heap, so the
    // captured this stays valid.
    explicit Impl(const TestBedOptions& options)
        : platform(options.sound_frames),
          host(HostOptions{root_of(options), &platform, root_of(options) + "panelhost", true,
                           [this](const std::string& line) { messages.push_back(line); }, options.world}) {}

    std::vector<std::string> messages;
    FakePlatform platform;
    Host host;
};

TestBed::TestBed() : TestBed(TestBedOptions{}) {}

TestBed::TestBed(const TestBedOptions& options) : impl_(std::make_unique<Impl>(options)) {}

TestBed::~TestBed() = default;

Host& TestBed::host() { return impl_->host; }

const std::vector<std::string>& TestBed::messages() const { return impl_->messages; }

GaugeInstance& TestBed::place(std::string_view module, std::string_view gauge, std::string_view parameters,
                              uint32_t window, int occurrence) {
    Host& h = impl_->host;
    std::string error;
    // Each step throws with the module, gauge and occurrence named when it fails. A window that
    // does not exist yet is created and opened, while an existing one is left as it is.
    Module* m = h.load_module(module, &error);
    if (m == nullptr) throw std::runtime_error("module \"" + std::string(module) + "\" cannot be loaded: " + error);
    const GAUGEHDR* g = m->gauge(gauge, occurrence);
    if (g == nullptr) {
        throw std::runtime_error("module \"" + std::string(module) + "\" has no gauge \"" + std::string(gauge) + "\"" +
                                 (occurrence ? " (occurrence " + std::to_string(occurrence) + ")" : ""));
    }
    Window* w = h.find_window(window);
    if (w == nullptr) {
        w = &h.window(window);
        h.open_window(window);  // windows of the test bed start open
    }
    return h.place(*w, *m, *g, parameters, PIXBOX{0, 0, static_cast<int32_t>(g->size_x_mm), static_cast<int32_t>(g->size_x_mm)});
}

void TestBed::place_panel(std::string_view panel_cfg_text) {
    impl_->host.load_panel(parse_panel_config(panel_cfg_text, "panel.cfg"));
}

void TestBed::load_scenario(std::string_view scenario_text) {
    // Parse warnings go into the host messages, and the initial state is applied at once, before
    // any run_frame.
    Scenario s = parse_scenario(scenario_text, "scenario");
    for (const std::string& w : s.warnings) impl_->host.message(w);
    impl_->host.set_scenario(std::make_unique<ScenarioPlayer>(std::move(s)));
    impl_->host.apply_initial_scenario_state();
}

void TestBed::open_window(uint32_t ident) {
    // The window is created first when it is missing, as place does, so open_window has one to
    // open.
    impl_->host.window(ident);
    impl_->host.open_window(ident);
}

void TestBed::close_window(uint32_t ident) { impl_->host.close_window(ident); }

void TestBed::toggle_window(uint32_t ident) { impl_->host.toggle_window(ident); }

bool TestBed::window_open(uint32_t ident) const {
    Window* w = impl_->host.find_window(ident);
    return w != nullptr && w->open;
}

void TestBed::run_frames(int frames) {
    for (int i = 0; i < frames; ++i) impl_->host.run_frame();
}

void TestBed::run_seconds(double seconds) {
    // Rounds to the nearest whole frame: 1 s is 18.18 frames, which runs 18 (0.99 s), and anything
    // under 0.0275 s runs none.
    run_frames(static_cast<int>(std::lround(seconds / FRAME_SECONDS)));
}

double TestBed::time() const { return impl_->host.time(); }

uint64_t TestBed::frame() const { return impl_->host.frame(); }

TestBed& TestBed::set_token(uint32_t id, double value) {
    impl_->host.state().set_token(id, value);
    return *this;
}

double TestBed::token(uint32_t id) const { return impl_->host.state().token(id); }

TestBed& TestBed::set_named(std::string_view name, double value) {
    impl_->host.set_named(name, value);
    return *this;
}

double TestBed::named(std::string_view name) const {
    const SimState& s = impl_->host.state();
    // An unknown name gives id -1, which reads 0, and the name is not registered.
    return s.named_value(s.check_named(name));
}

bool TestBed::has_named(std::string_view name) const { return impl_->host.state().check_named(name) >= 0; }

TestBed& TestBed::set_aircraft_var(int32_t id, int32_t index, double value) {
    impl_->host.state().set_aircraft(id, index, value);
    return *this;
}

TestBed& TestBed::set_failure(uint32_t key, bool failed) {
    impl_->host.state().set_failure(key, failed);
    return *this;
}

TestBed& TestBed::set_paused(bool paused) {
    impl_->host.state().set_paused(paused);
    return *this;
}

TestBed& TestBed::set_status_word(uint32_t s) {
    impl_->host.state().set_status_word(s);
    return *this;
}

TestBed& TestBed::set_view(int32_t view) {
    impl_->host.state().set_view(view);
    return *this;
}

double TestBed::registered(std::string_view name) const {
    double v = 0.0;
    // An unknown name or an unsupported type reads 0; has_registered tells these apart from a real
    // 0.
    return impl_->host.state().read_by_name(name, &v) ? v : 0.0;
}

bool TestBed::has_registered(std::string_view name) const {
    double v = 0.0;
    return impl_->host.state().read_by_name(name, &v);
}

double TestBed::internal_value(uint32_t offset) const { return impl_->host.state().internal_value(offset); }

bool TestBed::click(GaugeInstance& gauge, int x, int y, uint32_t button) {
    return impl_->host.click(gauge, {x, y}, button);
}

bool TestBed::hold(GaugeInstance& gauge, int x, int y, uint32_t button, int frames) {
    // The press is held while the frames run, so repeat areas can repeat, and it is released even
    // when no gauge took it.
    bool taken = impl_->host.mouse_press(gauge, {x, y}, button);
    run_frames(frames);
    impl_->host.mouse_release();
    return taken;
}

int32_t TestBed::cursor_at(GaugeInstance& gauge, int x, int y) { return impl_->host.cursor(gauge, {x, y}); }

std::string TestBed::tooltip_at(GaugeInstance& gauge, int x, int y) { return impl_->host.tooltip(gauge, {x, y}); }

namespace {
uint32_t key_data(uint32_t scan_code, uint32_t repeat, bool alt, bool released) {
    // Follows the Windows keyboard message lParam layout: repeat count in bits 0-15, scan code in
    // bits 16-23, bit 29 for Alt. Scan 0x1E with repeat 1 gives 0x001E0001, and released
    // 0xC01E0001.
    uint32_t data = (repeat & 0xFFFFu) | ((scan_code & 0xFFu) << 16);
    if (alt) data |= 1u << 29;
    if (released) data |= (1u << 30) | (1u << 31);  // previous state down, key released
    return data;
}
}  // namespace

void TestBed::key_down(uint32_t scan_code, bool alt, uint32_t repeat) {
    impl_->host.keyboard(key_data(scan_code, repeat, alt, false));
}

void TestBed::key_up(uint32_t scan_code) {
    // A release always carries repeat 1 and no Alt.
    impl_->host.keyboard(key_data(scan_code, 1, false, true));
}

void TestBed::send_key_event(uint32_t id, uint32_t value) { impl_->host.send_key_event(id, value); }

const std::vector<KeyEventRecord>& TestBed::key_events() const { return impl_->host.key_log(); }

std::vector<KeyEventRecord> TestBed::key_events_with_id(uint32_t id) const {
    // Returns a copy of the matching records in log order.
    std::vector<KeyEventRecord> out;
    for (const KeyEventRecord& k : impl_->host.key_log()) {
        if (k.id == id) out.push_back(k);
    }
    return out;
}

void TestBed::clear_key_events() { impl_->host.clear_key_log(); }

ELEMENT_HEADER* TestBed::element(GaugeInstance& gauge, int preorder_index) {
    // A negative or too large index gives nullptr.
    if (preorder_index < 0 || static_cast<std::size_t>(preorder_index) >= gauge.elements.size()) return nullptr;
    return gauge.elements[static_cast<std::size_t>(preorder_index)];
}

ELEMENT_HEADER* TestBed::element_by_resource(GaugeInstance& gauge, uint32_t resource_id) {
    // Returns the first element with that resource id, in the order of gauge.elements.
    for (ELEMENT_HEADER* e : gauge.elements) {
        if (e->resource_id == resource_id) return e;
    }
    return nullptr;
}

GAUGEHDR* TestBed::header(GaugeInstance& gauge) { return &gauge.header; }

std::vector<FakeSound> TestBed::sounds() const { return impl_->platform.sounds(); }

const FakeSound* TestBed::sound_with_data_size(uint32_t bytes) const {
    for (const FakeSound& s : impl_->platform.sounds()) {
        if (s.data.size() == bytes && !s.released) return &s;
    }
    return nullptr;
}

void TestBed::set_joystick(uint32_t index, bool present, const JOY_STATE& state, const JOY_CAPS& caps) {
    impl_->platform.set_joystick(index, present, state, caps);
}

// True while at least one keyboard hook is installed.
bool TestBed::keyboard_hook_installed() const { return impl_->host.keyboard_hook_count() > 0; }

}  // namespace vkhost
