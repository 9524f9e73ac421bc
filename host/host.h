// The replacement host: loads gauge modules, places their gauges in panel
// windows, runs the lifecycle and the 0.055-second frame, takes mouse and
// keyboard input and keeps the simulator state the modules read.
//
// Lifecycle (every module relies on this order):
//   load     dlopen, fill every ImportTable entry, module init, read Linkage.
//   open     for all gauges of the window, phase by phase in placement order:
//            query routine, pre-install (2), install routine, connect (14),
//            post-install (3, extra data = module handle), pre-initialize (4),
//            initialize routine, post-initialize (5), panel open (16).
//   frame    clock tokens advance; the world steps; hooks 2; pre-update (6) to every installed
//            gauge; hooks 3; element-tree update (update routine); post-update (7);
//            hooks 0x24; queued key events delivered; queued window changes applied.
//            Gauges in window order, then placement order.
//   close    pre-kill (12), disconnect (15), kill routine, post-kill (13).
//   unload   reverse order of loading: module deinit, dlclose.
// Window changes and key events asked for inside a callback are queued; the
// queues are worked off after the frame and after each input, so nothing a
// callback asks for disturbs the frame in progress.
//
// One Host is active at a time: the C tables the modules call reach it through
// Host::active().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/host_interface.h"
#include "host/instance.h"
#include "host/module_loader.h"
#include "host/panel_config.h"
#include "host/platform.h"
#include "host/sim_state.h"
#include "host/testbed.h"
#include "host/world/world.h"

namespace vkhost {

class ScenarioPlayer;

struct Window {
    uint32_t ident = 0;
    std::string title;
    int number = -1;                  // NN of [WindowNN], -1 when made by the host
    int size_mm_x = 0, size_mm_y = 0;
    int position = 0;                 // anchor on the screen, 0..8 (top-left ... bottom-right)
    std::string background;           // picture in the panel folder, empty = none
    double pos_x = -1, pos_y = -1;    // fractions of the screen, -1 = by the anchor
    double size_x = -1, size_y = -1;  // fractions of the screen, -1 = from size_mm
    bool shown = true;                // false: its gauges run, but it is not put on the screen
    bool open = false;
    std::vector<GaugeInstance*> gauges;  // placement order
};

struct KeyEventCount {
    uint64_t count = 0;
    uint32_t last_value = 0;
};

// Told about what happens, for traces and readouts.
class HostObserver {
public:
    virtual ~HostObserver() = default;
    virtual void key_event(double time, uint32_t id, uint32_t value) { (void)time, (void)id, (void)value; }
    virtual void named_changed(double time, const char* name, double value) { (void)time, (void)name, (void)value; }
    // A window change asked for an ident the panel does not define; nothing happened.
    virtual void window_ignored(double time, uint32_t ident) { (void)time, (void)ident; }
};

struct HostOptions {
    std::string sim_root;              // folder holding gauges/, ends with '/'
    Platform* platform = nullptr;      // required, outlives the host
    std::string program_path;          // what host_program_path reports
    bool keep_key_log = true;          // every key event in key_log() (the test bed reads it)
    // One line per problem found in panel files, scenario files and modules.
    std::function<void(const std::string&)> message;
    // The simulated world (not owned, outlives the host); null: the host makes
    // its own BuiltinWorld, dormant until a scenario or test starts it.
    World* world = nullptr;
    // Size of a module's picture, false when it has none: the face picture's size
    // is a gauge's pixel space. Without it a gauge's pixels are its box.
    std::function<bool(const std::string& module, uint32_t resource, PIXPOINT* size)> picture_size;
};

class Host : private ElementContext {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* active();

    // ---- modules
    // "mainpanel" loads <root>/gauges/mainpanel.so; a text holding '/' is a path.
    // Null with the reason in `error` when the module cannot be loaded.
    Module* load_module(std::string_view name_or_path, std::string* error = nullptr);
    const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
    const Module* module_by_handle(uintptr_t handle) const;

    // ---- windows
    Window& window(uint32_t ident, std::string_view title = {});  // made (closed) when missing
    Window* find_window(uint32_t ident);
    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
    void open_window(uint32_t ident);
    void close_window(uint32_t ident);
    void toggle_window(uint32_t ident);
    // Queues a change (the form used by callbacks and key events).
    enum class WindowChange { Open, Close, Toggle };
    void request_window_change(uint32_t ident, WindowChange change);

    // ---- placing gauges
    // The instance is installed at once when the window is open. A box height of 0
    // follows the face picture's aspect ratio (or the declared height, else the width).
    GaugeInstance& place(Window& window, Module& module, const GAUGEHDR& gauge, std::string_view parameters,
                         PIXBOX box = {0, 0, 0, 0});
    const std::vector<std::unique_ptr<GaugeInstance>>& instances() const { return instances_; }
    // Makes the windows of a panel, places its gauges (one message per problem)
    // and opens the visible windows. Returns the number of gauges placed.
    int load_panel(const PanelConfig& panel);

    // ---- frames
    void run_frame();
    uint64_t frame() const { return state_.frame(); }
    double time() const { return state_.time(); }
    void set_scenario(std::unique_ptr<ScenarioPlayer> scenario);
    // Applies what the scenario sets at time 0 (token values and other state)
    // before any window opens, so gauges install on them.
    void apply_initial_scenario_state();

    // ---- input
    // A press on a gauge; the button stays held until release (repeat areas
    // fire 9 frames after the press, then every 2 frames). False when no child
    // area took it.
    bool mouse_press(GaugeInstance& gauge, PIXPOINT point, uint32_t button);
    void mouse_release();
    bool click(GaugeInstance& gauge, PIXPOINT point, uint32_t button);
    int32_t cursor(GaugeInstance& gauge, PIXPOINT point) const;
    std::string tooltip(GaugeInstance& gauge, PIXPOINT point);
    // Keyboard data (keyboard-message layout) through every installed keyboard hook,
    // in installation order; the display's keyboard and scenario commands feed it.
    void keyboard(uint32_t key_data);
    // A key event as if from the simulator: queued, delivered now unless a frame
    // or callback is in progress.
    void send_key_event(uint32_t id, uint32_t value);

    // ---- state
    SimState& state() { return state_; }
    const SimState& state() const { return state_; }
    World& world() { return *world_; }
    Platform& platform() { return *options_.platform; }
    void set_named(std::string_view name, double value);
    const std::vector<KeyEventRecord>& key_log() const { return key_log_; }
    void clear_key_log() { key_log_.clear(); }
    const std::unordered_map<uint32_t, KeyEventCount>& key_counts() const { return key_counts_; }
    void set_observer(HostObserver* observer) { observer_ = observer; }
    void message(const std::string& line);
    const std::string& sim_root() const { return options_.sim_root; }
    const std::string& program_path() const { return options_.program_path; }

    // ---- services behind the C tables (host_tables.cpp)
    void queue_key_event(uint32_t id, uint32_t value);
    void register_key_handler(KeyEventHandler handler, void* user_data);
    void unregister_key_handler(KeyEventHandler handler, void* user_data);
    bool register_hook(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b);
    bool unregister_hook(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b);
    // The thread keyboard hook: handle > 0, 0 for a null procedure.
    uintptr_t install_keyboard_hook(KeyboardHookProc proc);
    bool remove_keyboard_hook(uintptr_t handle);
    std::size_t keyboard_hook_count() const;
    void bind_var(MODULE_VAR& var);
    void refresh_var(MODULE_VAR& var);
    void named_value_set(int32_t id, double value);
    void update_elements(ELEMENT_HEADER* root) { elements_update(root, *this); }
    void install_elements(ELEMENT_HEADER* root) { elements_install(root, *this); }
    int64_t performance_counter() const;

private:
    // ElementContext
    bool failed(uint32_t key) const override { return state_.failed(key); }
    void bind(MODULE_VAR& var) override { bind_var(var); }
    void refresh(MODULE_VAR& var) override { refresh_var(var); }

    struct Hook {
        uint32_t id;
        HostHookCallback callback;
        uintptr_t a, b;
        const void* owner;
        bool removed;
    };
    struct KeyboardHook {
        uintptr_t handle;
        KeyboardHookProc proc;
        const void* owner;
        bool removed;
    };
    struct KeyHandler {
        KeyEventHandler handler;
        void* user_data;
        const void* owner;
        bool removed;
    };
    struct QueuedKey {
        uint32_t id, value;
    };
    struct QueuedWindow {
        uint32_t ident;
        WindowChange change;
    };
    struct Held {
        GaugeInstance* gauge = nullptr;
        const MOUSERECT* rect = nullptr;
        PIXPOINT point{};
        uint32_t button = 0;
        uint32_t frames = 0;
    };
    // Marks a stretch of calls into modules; the queues are worked off when the
    // outermost one ends.
    class Busy {
    public:
        explicit Busy(Host& host) : host_(host) { ++host_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Host& host_;
    };

    void install(const std::vector<GaugeInstance*>& gauges);
    void kill(const std::vector<GaugeInstance*>& gauges);
    void apply_window_change(uint32_t ident, WindowChange change);
    void service(GaugeInstance& g, int32_t id, uintptr_t extra = 0);
    void call_hooks(uint32_t id);
    void deliver_key(uint32_t id, uint32_t value);
    void flush();
    void repeat_held_button();
    void call_mouse(GaugeInstance& gauge, const MOUSERECT& rect, PIXPOINT point, uint32_t flags);
    void unload_all();
    void compact_lists();

    HostOptions options_;
    SimState state_;
    std::unique_ptr<World> own_world_;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Module>> modules_;
    std::unordered_map<std::string, std::string> failed_modules_;  // name -> reason
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<std::unique_ptr<GaugeInstance>> instances_;
    std::vector<Hook> hooks_;
    std::vector<KeyHandler> key_handlers_;
    std::vector<KeyboardHook> keyboard_hooks_;
    uintptr_t next_keyboard_hook_ = 1;
    int iterating_ = 0;  // > 0 while hooks or handlers are being called
    std::vector<QueuedKey> key_queue_, key_batch_;
    std::vector<QueuedWindow> window_queue_, window_batch_;
    std::vector<KeyEventRecord> key_log_;
    std::unordered_map<uint32_t, KeyEventCount> key_counts_;
    std::vector<GaugeInstance*> frame_gauges_;
    Held held_;
    MOUSE_POINT mouse_point_{};
    HostObserver* observer_ = nullptr;
    std::unique_ptr<ScenarioPlayer> scenario_;
    int busy_ = 0;
    bool flushing_ = false;
};

}  // namespace vkhost
