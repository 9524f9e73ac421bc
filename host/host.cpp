/*
 * Runs one active host for gauge modules: it loads modules, places their gauges in windows, and
 * steps frames that call the world, hooks and each installed gauge in a fixed order. Work that
 * gauge code triggers runs inside a Busy scope, which raises busy_; key events and window changes
 * raised during that time are only queued. When the outermost Busy ends, flush works the queues
 * off in rounds. Hooks, key handlers and keyboard hooks are only marked as removed while a list is
 * being walked, and compact_lists erases them later. Each registration records the object its code
 * lives in, so unloading a module can drop whatever it left registered.
 */
#include "host/host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/host_tables.h"
#include "host/mouse.h"
#include "host/scenario.h"
#include "host/world/builtin_world.h"
#include "host/world/key_table.h"

namespace vkhost {

namespace {

// Set by the constructor and cleared by the destructor; active() returns it, and a second Host
// throws while it is set.
Host* g_active = nullptr;

// Rounds of key delivery and window changes worked off in one go; a module that
// answers every event with another one cannot keep the host in a loop.
constexpr int MAX_FLUSH_ROUNDS = 64;
constexpr uint32_t REPEAT_FIRST = 9;   // frames from press to the first repeat (0.5 s)
constexpr uint32_t REPEAT_EVERY = 2;   // frames between later repeats
// Tooltips take at most this many arguments; tooltip() ignores any beyond it.
constexpr uint32_t TOOLTIP_MAX_ARGS = 16;

// Copies the bits of the function pointer into a void*, with static_assert ensuring the sizes
// match, and asks object_base_of for the base of the loaded object holding that code; unload_all
// compares this value with each module's base.
template <typename F>
const void* owner_of_function(F function) {
    void* address = nullptr;
    static_assert(sizeof function == sizeof address);
    std::memcpy(&address, &function, sizeof address);
    return object_base_of(address);
}

// Strips the directory and at most one known extension: "/sim/gauges/mainpanel.so" gives
// "mainpanel". A bare ".so" is kept, because the name must be longer than the extension.
std::string module_name_of(std::string_view text) {
    std::string name(text);
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    for (std::string_view ext : {".so", ".gau", ".dll"}) {
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            name.resize(name.size() - ext.size());
            break;
        }
    }
    return name;
}

}  // namespace

// Only the outermost Busy flushes. If a flush is already running, its own loop picks up whatever
// was queued.
Host::Busy::~Busy() {
    if (--host_.busy_ == 0 && !host_.flushing_) host_.flush();
}

Host::Host(HostOptions options) : options_(std::move(options)) {
    if (g_active != nullptr) throw std::logic_error("only one host can be active at a time");
    if (options_.platform == nullptr) throw std::invalid_argument("a host needs a platform");
    // The trailing slash lets paths such as sim_root + "gauges/" be joined directly; an empty root
    // stays empty.
    if (!options_.sim_root.empty() && options_.sim_root.back() != '/') options_.sim_root += '/';
    key_queue_.reserve(256);
    key_batch_.reserve(256);
    window_queue_.reserve(64);
    window_batch_.reserve(64);
    frame_gauges_.reserve(256);
    key_counts_.reserve(128);
    // The host builds its own world only when none is given, and world_ points at whichever one is
    // in use.
    if (options_.world == nullptr) own_world_ = std::make_unique<BuiltinWorld>(options_.platform);
    world_ = options_.world != nullptr ? options_.world : own_world_.get();
    world_->set_message_sink([this](const std::string& line) { message(line); });
    g_active = this;
}

// Modules are unloaded before g_active is cleared, so their deinit code still finds this host
// active.
Host::~Host() {
    unload_all();
    if (g_active == this) g_active = nullptr;
}

Host* Host::active() { return g_active; }

void Host::message(const std::string& line) {
    if (options_.message) {
        options_.message(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// ---------------------------------------------------------------- modules

Module* Host::load_module(std::string_view name_or_path, std::string* error) {
    // A name with a slash is taken as a path; otherwise "mainpanel" becomes sim_root +
    // "gauges/mainpanel.so". The module is identified by its stripped name either way.
    std::string name = module_name_of(name_or_path);
    std::string path = name_or_path.find('/') != std::string_view::npos
                           ? std::string(name_or_path)
                           : options_.sim_root + "gauges/" + name + ".so";
    // Loading the same name again returns the loaded module, and a name that failed once returns
    // its cached error without another attempt.
    for (auto& m : modules_) {
        if (m->name == name) return m.get();
    }
    if (auto it = failed_modules_.find(name); it != failed_modules_.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    std::error_code ec;
    // If the path cannot be made absolute, it is used as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (!ec) path = absolute.string();

    auto module = std::make_unique<Module>();
    module->name = name;
    std::string why;
    if (!open_module(path, *module, why)) {
        failed_modules_[name] = why;
        if (error) *error = why;
        return nullptr;
    }
    // Handles are 1-based positions in modules_, so module_by_handle reads modules_[handle - 1]
    // and 0 means no module.
    module->handle = modules_.size() + 1;
    fill_import_table(module_import_table(*module));
    modules_.push_back(std::move(module));
    Module* m = modules_.back().get();
    // Events that module_init sends are held until it returns, and are then flushed.
    Busy busy(*this);
    if (m->linkage->module_init) m->linkage->module_init();
    return m;
}

const Module* Host::module_by_handle(uintptr_t handle) const {
    if (handle == 0 || handle > modules_.size()) return nullptr;
    return modules_[handle - 1].get();
}

// Clears any held button, then sets flushing_ so that nothing queued during unloading is
// delivered. Open windows are closed, which kills their gauges, before the instances are
// destroyed. Modules are unloaded in reverse load order.
void Host::unload_all() {
    held_ = {};
    flushing_ = true;  // nothing queued from here on is delivered
    for (auto& w : windows_) {
        if (w->open) apply_window_change(w->ident, WindowChange::Close);
    }
    instances_.clear();
    windows_.clear();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
        Module& m = **it;
        if (m.linkage && m.linkage->module_deinit) m.linkage->module_deinit();
        // what the module left registered must not outlive its code and data
        for (Hook& h : hooks_) h.removed = h.removed || h.owner == m.base;
        for (KeyHandler& k : key_handlers_) k.removed = k.removed || k.owner == m.base;
        for (KeyboardHook& k : keyboard_hooks_) k.removed = k.removed || k.owner == m.base;
        state_.forget_owner(m.base);
        compact_lists();
        // A module that cannot be closed is reported once per name for the life of the process,
        // which is why told is static.
        if (!close_module(m)) {
            static std::vector<std::string> told;  // once per module and process
            if (std::find(told.begin(), told.end(), m.name) == told.end()) {
                told.push_back(m.name);
                std::fprintf(stderr,
                             "host: module %s stays loaded after unloading (unique symbols; build it with "
                             "-fno-gnu-unique); its state carries over to the next load\n",
                             m.name.c_str());
            }
        }
    }
    // Whatever was queued while unloading is dropped here, and flushing_ is lowered only after
    // that.
    modules_.clear();
    key_queue_.clear();
    window_queue_.clear();
    flushing_ = false;
}

// ---------------------------------------------------------------- windows

Window& Host::window(uint32_t ident, std::string_view title) {
    // Finds or creates a window by ident. An empty title leaves an existing window's title
    // unchanged.
    if (Window* w = find_window(ident)) {
        if (!title.empty()) w->title = std::string(title);
        return *w;
    }
    auto w = std::make_unique<Window>();
    w->ident = ident;
    w->title = std::string(title);
    windows_.push_back(std::move(w));
    return *windows_.back();
}

Window* Host::find_window(uint32_t ident) {
    for (auto& w : windows_) {
        if (w->ident == ident) return w.get();
    }
    return nullptr;
}

void Host::open_window(uint32_t ident) { request_window_change(ident, WindowChange::Open); }
void Host::close_window(uint32_t ident) { request_window_change(ident, WindowChange::Close); }
void Host::toggle_window(uint32_t ident) { request_window_change(ident, WindowChange::Toggle); }

// Outside any Busy scope the change is applied at once through flush; inside one it waits until
// the outermost Busy ends.
void Host::request_window_change(uint32_t ident, WindowChange change) {
    window_queue_.push_back({ident, change});
    if (busy_ == 0 && !flushing_) flush();
}

void Host::apply_window_change(uint32_t ident, WindowChange change) {
    Window* w = find_window(ident);
    if (w == nullptr) {  // idents the panel does not define are ignored
        if (observer_) observer_->window_ignored(state_.time(), ident);
        return;
    }
    // Toggle is resolved against the current state, and a change to the state the window already
    // has does nothing.
    bool open = change == WindowChange::Open || (change == WindowChange::Toggle && !w->open);
    if (open == w->open) return;
    // open is set before the gauges are installed, and cleared only after they are killed.
    if (open) {
        w->open = true;
        install(w->gauges);
    } else {
        kill(w->gauges);
        w->open = false;
    }
}

void Host::service(GaugeInstance& g, int32_t id, uintptr_t extra) {
    if (g.header.gauge_callback) g.header.gauge_callback(&g.header, id, extra);
}

// Only gauges not yet installed take part, and all of them are marked installed first so that a
// nested call skips them. Each phase runs over every gauge before the next one starts: query,
// pre-install, install, connect, post-install (which passes the module handle), pre-initialize,
// initialize, post-initialize, then panel open.
void Host::install(const std::vector<GaugeInstance*>& gauges) {
    Busy busy(*this);
    // a copy: nothing may change the list while the phases run
    std::vector<GaugeInstance*> list;
    for (GaugeInstance* g : gauges) {
        if (!g->installed) list.push_back(g);
    }
    for (GaugeInstance* g : list) g->installed = true;
    for (GaugeInstance* g : list) {
        if (g->header.query_routine) g->header.query_routine(&g->header);
    }
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_PRE_INSTALL);
    for (GaugeInstance* g : list) {
        if (g->header.install_routine) g->header.install_routine(&g->header, nullptr);
    }
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_CONNECT_TO_WINDOW);
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_POST_INSTALL, g->module->handle);
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_PRE_INITIALIZE);
    for (GaugeInstance* g : list) {
        if (g->header.initialize_routine) g->header.initialize_routine(&g->header);
    }
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_POST_INITIALIZE);
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_PANEL_OPEN);
}

// Mirrors install. A held button whose gauge is in the list is dropped even if that gauge is not
// installed. installed is cleared only after all kill phases have run.
void Host::kill(const std::vector<GaugeInstance*>& gauges) {
    Busy busy(*this);
    std::vector<GaugeInstance*> list;
    for (GaugeInstance* g : gauges) {
        if (g->installed) list.push_back(g);
        if (held_.gauge == g) held_ = {};
    }
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_PRE_KILL);
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_DISCONNECT);
    for (GaugeInstance* g : list) {
        if (g->header.kill_routine) g->header.kill_routine(&g->header);
    }
    for (GaugeInstance* g : list) service(*g, PANEL_SERVICE_POST_KILL);
    for (GaugeInstance* g : list) g->installed = false;
}

// The face size comes from the picture of the first element, unless its id is 0xFFFFFFFF or
// picture_size is absent or fails. Without a height, the box takes the face's proportions: width
// 200 with a 400x300 face gives round(200 * 300 / 400) = 150. Failing that, it uses size_y_mm, or
// else the width.
GaugeInstance& Host::place(Window& w, Module& module, const GAUGEHDR& gauge, std::string_view parameters,
                           PIXBOX box) {
    auto instance = std::make_unique<GaugeInstance>();
    GaugeInstance& g = *instance;
    g.module = &module;
    g.prototype = &gauge;
    g.window = &w;
    g.module_name = module.name;
    g.gauge_name = gauge.gauge_name ? gauge.gauge_name : "";
    g.parameters = std::string(parameters);
    g.box = box;
    const ELEMENT_HEADER* face = gauge.elements_list ? *gauge.elements_list : nullptr;
    PIXPOINT size{};
    if (face != nullptr && face->resource_id != 0xFFFFFFFFu && options_.picture_size &&
        options_.picture_size(g.module_name, face->resource_id, &size) && size.x > 0 && size.y > 0) {
        g.face = size;
    }
    if (g.box.h <= 0) {
        if (g.face.x > 0 && g.box.w > 0) {
            g.box.h = static_cast<int32_t>(std::lround(static_cast<double>(g.box.w) * g.face.y / g.face.x));
        } else {
            g.box.h = gauge.size_y_mm ? static_cast<int32_t>(gauge.size_y_mm) : g.box.w;
        }
    }
    std::vector<std::string> problems;
    g.build(problems);
    // Build problems are reported as "module!problem".
    for (const std::string& p : problems) message(module.name + "!" + p);
    instances_.push_back(std::move(instance));
    w.gauges.push_back(&g);
    // A gauge placed in a window that is already open is installed immediately.
    if (w.open) install({&g});
    return g;
}

// Skips windows without an ident. A gauge whose module or gauge name cannot be found is reported
// as "file:line: …" and skipped. A width of 0 takes size_x_mm. Visible windows are opened only
// after every window is filled, and the function returns the number of gauges placed.
int Host::load_panel(const PanelConfig& panel) {
    for (const std::string& w : panel.warnings) message(w);
    int placed = 0;
    std::vector<uint32_t> to_open;
    for (const PanelWindow& pw : panel.windows) {
        if (!pw.has_ident) continue;
        Window& w = window(pw.ident, pw.title);
        w.number = pw.number;
        w.size_mm_x = pw.size_mm_x;
        w.size_mm_y = pw.size_mm_y;
        w.position = pw.position;
        w.background = pw.background;
        w.shown = pw.shown;
        w.pos_x = pw.pos_x, w.pos_y = pw.pos_y, w.size_x = pw.size_x, w.size_y = pw.size_y;
        for (const PanelGauge& pg : pw.gauges) {
            auto where = panel.file_name + ":" + std::to_string(pg.line) + ": ";
            std::string error;
            Module* m = load_module(pg.module, &error);
            if (m == nullptr) {
                message(where + "module \"" + pg.module + "\" cannot be loaded (" + error + ")");
                continue;
            }
            const GAUGEHDR* gauge = m->gauge(pg.gauge);
            if (gauge == nullptr) {
                message(where + "module \"" + pg.module + "\" has no gauge \"" + pg.gauge + "\"");
                continue;
            }
            PIXBOX box{pg.x, pg.y, pg.w, pg.h};
            if (box.w == 0) box.w = static_cast<int32_t>(gauge->size_x_mm);
            place(w, *m, *gauge, pg.parameters, box);
            ++placed;
        }
        if (pw.visible) to_open.push_back(pw.ident);
    }
    for (uint32_t ident : to_open) open_window(ident);
    return placed;
}

// ---------------------------------------------------------------- frames

void Host::set_scenario(std::unique_ptr<ScenarioPlayer> scenario) { scenario_ = std::move(scenario); }

void Host::apply_initial_scenario_state() {
    if (scenario_) scenario_->apply_initial_state(*this);
}

// The scenario acts before Busy begins, so its events are delivered at once. The frame then
// advances, the world steps unless paused, and the platform sees the frame. Only installed gauges
// in open windows are updated, between hooks for frame start, frame and frame end. The held-button
// repeat runs after the queues are flushed.
void Host::run_frame() {
    // the scenario acts between frames, like the crew: what is due by the time
    // the clock shows now happens before the next frame
    if (scenario_) scenario_->apply(*this, time());
    {
        Busy busy(*this);
        state_.advance_frame();
        if (!state_.paused()) world_->step(state_, FRAME_SECONDS);
        options_.platform->frame(state_.frame());
        frame_gauges_.clear();
        for (auto& w : windows_) {
            if (!w->open) continue;
            for (GaugeInstance* g : w->gauges) {
                if (g->installed) frame_gauges_.push_back(g);
            }
        }
        call_hooks(HOOK_FRAME_START);
        for (GaugeInstance* g : frame_gauges_) service(*g, PANEL_SERVICE_PRE_UPDATE);
        call_hooks(HOOK_FRAME);
        for (GaugeInstance* g : frame_gauges_) {
            if (g->header.update_routine) g->header.update_routine(&g->header);
        }
        for (GaugeInstance* g : frame_gauges_) service(*g, PANEL_SERVICE_POST_UPDATE);
        call_hooks(HOOK_FRAME_END);
    }  // queues worked off here
    repeat_held_button();
}

// Simulated, not wall-clock, time: frame 100 gives 100 * FRAME_MICROSECONDS.
int64_t Host::performance_counter() const {
    // microseconds of simulated time
    return static_cast<int64_t>(state_.frame()) * FRAME_MICROSECONDS;
}

// n is fixed before the loop, so hooks registered during the calls wait until the next frame. Each
// entry is copied because a push_back may reallocate the list. iterating_ keeps compact_lists from
// erasing while indexes are in use.
void Host::call_hooks(uint32_t id) {
    ++iterating_;
    for (std::size_t i = 0, n = hooks_.size(); i < n; ++i) {
        Hook h = hooks_[i];
        if (!h.removed && h.id == id) h.callback(id, static_cast<uintptr_t>(state_.frame()), h.a, h.b);
    }
    --iterating_;
    compact_lists();
}

// Does nothing while any walk over the lists is in progress, at any depth; the outermost walk
// compacts when it finishes.
void Host::compact_lists() {
    if (iterating_ > 0) return;
    std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
    std::erase_if(key_handlers_, [](const KeyHandler& k) { return k.removed; });
    std::erase_if(keyboard_hooks_, [](const KeyboardHook& k) { return k.removed; });
}

bool Host::register_hook(uint32_t id, HostHookCallback callback, uintptr_t a, uintptr_t b) {
    if (callback == nullptr) return false;
    hooks_.push_back({id, callback, a, b, owner_of_function(callback), false});
    return true;
}

// Matches on id and callback only; a and b are ignored, and only the first live match is removed.
bool Host::unregister_hook(uint32_t id, HostHookCallback callback, uintptr_t, uintptr_t) {
    for (Hook& h : hooks_) {
        if (!h.removed && h.id == id && h.callback == callback) {
            h.removed = true;
            compact_lists();
            return true;
        }
    }
    return false;
}

// Returns 0 for a null proc; otherwise each hook gets the next value of a counter as its handle.
uintptr_t Host::install_keyboard_hook(KeyboardHookProc proc) {
    if (proc == nullptr) return 0;
    keyboard_hooks_.push_back({next_keyboard_hook_, proc, owner_of_function(proc), false});
    return next_keyboard_hook_++;
}

bool Host::remove_keyboard_hook(uintptr_t handle) {
    for (KeyboardHook& k : keyboard_hooks_) {
        if (!k.removed && k.handle == handle) {
            k.removed = true;
            compact_lists();
            return true;
        }
    }
    return false;
}

// Counts only hooks not marked removed, since marked ones can remain until compaction.
std::size_t Host::keyboard_hook_count() const {
    return static_cast<std::size_t>(
        std::count_if(keyboard_hooks_.begin(), keyboard_hooks_.end(), [](const KeyboardHook& k) { return !k.removed; }));
}

void Host::register_key_handler(KeyEventHandler handler, void* user_data) {
    if (handler == nullptr) return;
    key_handlers_.push_back({handler, user_data, owner_of_function(handler), false});
}

// Marks only the first live entry matching both handler and user_data.
void Host::unregister_key_handler(KeyEventHandler handler, void* user_data) {
    for (KeyHandler& k : key_handlers_) {
        if (!k.removed && k.handler == handler && k.user_data == user_data) {
            k.removed = true;
            break;
        }
    }
    compact_lists();
}

// ---------------------------------------------------------------- key events and queues

void Host::queue_key_event(uint32_t id, uint32_t value) { key_queue_.push_back({id, value}); }

// Unlike queue_key_event, this flushes at once when the host is idle.
void Host::send_key_event(uint32_t id, uint32_t value) {
    queue_key_event(id, value);
    if (busy_ == 0 && !flushing_) flush();
}

// Window effects use the event's value as the window ident and are only queued. After that the
// world handles the event, then the log, counts and observer record it, and last every live key
// handler receives it, walked like the hooks.
void Host::deliver_key(uint32_t id, uint32_t value) {
    for (const KeyEffectEntry& e : key_effects_of(id)) {
        switch (e.effect) {
            case KeyEffect::WindowOpen: window_queue_.push_back({value, WindowChange::Open}); break;
            case KeyEffect::WindowClose: window_queue_.push_back({value, WindowChange::Close}); break;
            case KeyEffect::WindowToggle: window_queue_.push_back({value, WindowChange::Toggle}); break;
            default: break;  // token effects: the world's
        }
    }
    world_->key_event(id, value, state_);
    double now = state_.time();
    if (options_.keep_key_log) key_log_.push_back({now, id, value});
    KeyEventCount& count = key_counts_[id];
    ++count.count;
    count.last_value = value;
    if (observer_) observer_->key_event(now, id, value);
    ++iterating_;
    for (std::size_t i = 0, n = key_handlers_.size(); i < n; ++i) {
        KeyHandler k = key_handlers_[i];
        if (!k.removed) k.handler(id, value, k.user_data);
    }
    --iterating_;
    compact_lists();
}

// Each round swaps the queue into a batch, so events raised during delivery go to the next round;
// keys go before window changes. After 64 rounds, anything still queued waits for the next flush.
void Host::flush() {
    if (flushing_) return;
    flushing_ = true;
    for (int round = 0; round < MAX_FLUSH_ROUNDS && (!key_queue_.empty() || !window_queue_.empty()); ++round) {
        key_batch_.clear();
        std::swap(key_batch_, key_queue_);
        for (const QueuedKey& k : key_batch_) deliver_key(k.id, k.value);
        window_batch_.clear();
        std::swap(window_batch_, window_queue_);
        for (const QueuedWindow& w : window_batch_) apply_window_change(w.ident, w.change);
    }
    flushing_ = false;
}

// ---------------------------------------------------------------- input

void Host::call_mouse(GaugeInstance& gauge, const MOUSERECT& rect, PIXPOINT point, uint32_t flags) {
    Busy busy(*this);
    mouse_point_ = MOUSE_POINT{point, &gauge.header};
    if (rect.mouse_function) rect.mouse_function(&mouse_point_.point, flags);
}

// Any earlier hold is dropped. The repeat bit is masked out of the button, and a hold is recorded
// only when the hit rectangle asks for repeats.
bool Host::mouse_press(GaugeInstance& gauge, PIXPOINT point, uint32_t button) {
    held_ = {};
    if (!gauge.installed) return false;  // a closed window takes no clicks
    uint32_t flags = button & ~MOUSE_DOWN_REPEAT;
    const MOUSERECT* rect = hit_test(gauge.header.mouse_rect, point, flags);
    if (rect == nullptr) return false;
    if (rect->event_type & MOUSE_DOWN_REPEAT) held_ = Held{&gauge, rect, point, flags, 0};
    call_mouse(gauge, *rect, point, flags);
    return true;
}

void Host::mouse_release() { held_ = {}; }

// The immediate release means a click never repeats.
bool Host::click(GaugeInstance& gauge, PIXPOINT point, uint32_t button) {
    bool taken = mouse_press(gauge, point, button);
    mouse_release();
    return taken;
}

// frames counts run_frame calls since the press, so repeats fire at frames 9, 11, 13 and so on. h
// is a copy because the mouse call can kill the gauge and reset held_.
void Host::repeat_held_button() {
    if (held_.gauge == nullptr) return;
    if (!held_.gauge->installed) {
        held_ = {};
        return;
    }
    ++held_.frames;
    if (held_.frames >= REPEAT_FIRST && (held_.frames - REPEAT_FIRST) % REPEAT_EVERY == 0) {
        Held h = held_;
        call_mouse(*h.gauge, *h.rect, h.point, h.button | MOUSE_DOWN_REPEAT);
    }
}

int32_t Host::cursor(GaugeInstance& gauge, PIXPOINT point) const { return cursor_at(gauge.header.mouse_rect, point); }

// Each argument reads its variable by id on a copy, multiplies it by its scale and, if present,
// passes it through the numeric callback. At most 16 values reach format_tooltip.
std::string Host::tooltip(GaugeInstance& gauge, PIXPOINT point) {
    const MOUSERECT* r = tooltip_at(gauge.header.mouse_rect, point);
    if (r == nullptr) return {};
    Busy busy(*this);
    double values[TOOLTIP_MAX_ARGS] = {};
    uint32_t count = std::min(r->tooltip_args ? r->tooltip_arg_count : 0u, TOOLTIP_MAX_ARGS);
    for (uint32_t i = 0; i < count; ++i) {
        const MOUSE_ARG& arg = r->tooltip_args[i];
        MODULE_VAR var = arg.source_var;
        if (var.id != 0) refresh_var(var);
        double scaled = var.var_value * arg.scale;
        values[i] = arg.numeric_callback ? arg.numeric_callback(scaled, &var, &gauge.header) : scaled;
    }
    return format_tooltip(r->tooltip_text, values, count);
}

// Walked like call_hooks, inside Busy so that events the hooks send are flushed afterwards.
void Host::keyboard(uint32_t key_data) {
    Busy busy(*this);
    ++iterating_;
    for (std::size_t i = 0, n = keyboard_hooks_.size(); i < n; ++i) {
        const KeyboardHook h = keyboard_hooks_[i];
        if (!h.removed) h.proc(key_data);
    }
    --iterating_;
    compact_lists();
}

// ---------------------------------------------------------------- variables

void Host::bind_var(MODULE_VAR& var) {
    var.var_ptr = state_.token_slot(var.id);
    var.var_type = TYPE_FLOAT64;
}

// Only the value is taken from the state, by id; var_ptr is bound only when it is null.
void Host::refresh_var(MODULE_VAR& var) {
    // read by id: a record bound by an earlier host (module globals can outlive
    // one) must not lead to that host's storage
    if (var.var_ptr == nullptr) bind_var(var);
    var.var_old = var.var_value;
    var.var_value = state_.token(var.id);
}

void Host::named_value_set(int32_t id, double value) {
    // The observer hears of the new value only when set_named_value returns true.
    if (state_.set_named_value(id, value) && observer_) observer_->named_changed(state_.time(), state_.named_name(id), value);
}

// Registers the name to get its id, then sets the value as named_value_set does.
void Host::set_named(std::string_view name, double value) { named_value_set(state_.register_named(name), value); }

}  // namespace vkhost
