// The simulator state the modules read and write: token variables, the clock
// behind tokens 1, 5, 557 and 604, named variables shared by all modules,
// variables the modules publish by name, units, aircraft variables by id and
// index, failures, status word, view and the internal aircraft values.
//
// Nothing here allocates once a name or id has been seen: modules look values up
// on every frame (lampbox reads "bus27" from a frame hook, radiocompass asks for
// its units on every update), so the steady state of a frame stays heap-free.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vkhost {

// One panel update lasts 0.055 simulated seconds: the simulator's timer tick of
// about 18 per second, and the period the gauges' time integrations are built for
// (NAS-1 counts metres per update at 0.055 s).
constexpr double FRAME_SECONDS = 0.055;
constexpr int64_t FRAME_MICROSECONDS = 55000;
constexpr double FRAMES_PER_SECOND = 1.0 / FRAME_SECONDS;

// Token ids the clock owns.
enum : uint32_t {
    TOKEN_TICK18 = 1,          // frames since start
    TOKEN_CLOCK_SECOND = 5,    // seconds of the simulator clock, 0..59
    TOKEN_HOST_COUNTER = 557,  // frames, frozen while paused
    TOKEN_SIM_TIME = 604,      // simulation time in seconds, frozen while paused
    TOKEN_SIM_RATE = 336,      // simulation rate, 1 unless a scenario changes it
};

// Token ids below this bound have their own slot; larger ids read 0.
constexpr uint32_t TOKEN_LIMIT = 4096;

// Hash and equality that let unordered maps keyed by std::string be searched
// with a string_view, without building a std::string per lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

class SimState {
public:
    SimState();

    // ---- clock (advanced once per frame by the host)
    void advance_frame();
    uint64_t frame() const { return frame_; }
    double time() const { return static_cast<double>(frame_) * FRAME_SECONDS; }
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // ---- cockpit lighting, for whoever draws the panels: by day everything shows
    // as painted; at night only elements drawn lit (lamps, luminous markings) keep
    // their brightness, the rest is dark, or lit by the panel flood lights.
    enum class Lighting { Day, Night, PanelLights };
    void set_lighting(Lighting lighting) { lighting_ = lighting; }
    Lighting lighting() const { return lighting_; }

    // ---- tokens. Writing a clock token moves that clock to the value.
    double token(uint32_t id) const { return id < TOKEN_LIMIT ? tokens_[id] : 0.0; }
    // inline: a world writes some eighty tokens per frame, nearly all plain slots
    void set_token(uint32_t id, double value) {
        if (id < TOKEN_LIMIT && !clock_token(id)) {
            tokens_[id] = value;
        } else {
            set_clock_token(id, value);
        }
    }
    // The slot a MODULE_VAR binds to (a shared dummy for ids out of range).
    double* token_slot(uint32_t id);

    // ---- named variables: ids from 0, one f64 each, never removed
    int32_t check_named(std::string_view name) const;
    int32_t register_named(std::string_view name);
    bool named_valid(int32_t id) const { return id >= 0 && static_cast<std::size_t>(id) < named_.size(); }
    double named_value(int32_t id) const { return named_valid(id) ? named_[static_cast<std::size_t>(id)].value : 0.0; }
    // Returns true when the value changed.
    bool set_named_value(int32_t id, double value);
    const char* named_name(int32_t id) const;
    std::size_t named_count() const { return named_.size(); }

    // ---- variables a module published with register_var_by_name
    struct Registered {
        void* address;
        int32_t type;
        const void* owner_base;  // load address of the module that holds the variable
    };
    void register_by_name(void* address, int32_t type, std::string_view name, const void* owner_base);
    void unregister_by_name(std::string_view name);
    bool read_by_name(std::string_view name, double* value) const;
    void forget_owner(const void* owner_base);  // the module is going away
    const std::map<std::string, Registered, std::less<>>& registered() const { return registered_; }

    // ---- units
    static int32_t units_id(std::string_view name);   // -1 when unknown
    static const char* units_name(int32_t id);

    // ---- aircraft variables by id and index, internal values by offset
    double aircraft(int32_t id, int32_t index) const;
    void set_aircraft(int32_t id, int32_t index, double value);
    double internal_value(uint32_t offset) const;
    void set_internal_value(uint32_t offset, double value);

    // ---- failures, status word, view
    void set_failure(uint32_t key, bool failed);
    bool failed(uint32_t key) const;
    uint32_t status_word() const { return status_word_; }
    void set_status_word(uint32_t s) { status_word_ = s; }
    int32_t view() const { return view_; }
    void set_view(int32_t v) { view_ = v; }

private:
    static constexpr bool clock_token(uint32_t id) {
        return id == TOKEN_TICK18 || id == TOKEN_CLOCK_SECOND || id == TOKEN_HOST_COUNTER || id == TOKEN_SIM_TIME;
    }
    void set_clock_token(uint32_t id, double value);
    void write_clock_tokens();

    struct Named {
        std::string name;
        double value;
    };

    std::vector<double> tokens_;
    double dummy_token_ = 0.0;
    uint64_t frame_ = 0;
    int64_t tick_offset_ = 0;       // token 1 = frame + offset
    uint64_t host_counter_ = 0;     // token 557
    double sim_seconds_ = 0.0;      // token 604
    double clock_base_ = 0.0;       // token 5 = (base + sim seconds) mod 60
    uint64_t sim_frames_ = 0;       // unpaused frames since sim_seconds_ was last set
    double sim_seconds_base_ = 0.0;
    bool paused_ = false;
    Lighting lighting_ = Lighting::Day;

    std::deque<Named> named_;  // deque: names keep their address for get_name_of_named_variable
    std::unordered_map<std::string, int32_t, NameHash, NameEqual> named_index_;
    std::map<std::string, Registered, std::less<>> registered_;
    std::unordered_map<uint64_t, double> aircraft_;
    std::unordered_map<uint32_t, double> internal_;
    std::vector<uint32_t> failures_;
    uint32_t status_word_ = 1;  // panels active
    int32_t view_ = 1;          // the cockpit view
};

}  // namespace vkhost
