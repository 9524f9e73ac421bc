// Any text as a scenario: no crash, every warning names the file, commands come
// sorted by time with values the host can take, and playing all of them into a
// host without modules stays defined.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "host/fake_platform.h"
#include "host/host.h"
#include "host/scenario.h"
#include "host/sim_state.h"

namespace {

bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

void check(const vkhost::Scenario& s) {
    using Kind = vkhost::ScenarioCommand::Kind;
    constexpr double COUNTER_MAX = 9007199254740992.0;  // 2^53
    double previous = 0;
    for (const std::string& w : s.warnings)
        if (w.rfind("fuzz.scenario:", 0) != 0) std::abort();
    for (const vkhost::ScenarioCommand& c : s.commands) {
        if (!within(c.time, previous, std::numeric_limits<double>::max())) std::abort();
        previous = c.time;
        switch (c.kind) {
            case Kind::Token:
            case Kind::Ramp:
                if (c.id >= vkhost::TOKEN_LIMIT || !std::isfinite(c.value)) std::abort();
                if ((c.id == 1 || c.id == 557) && !within(c.value, 0, COUNTER_MAX)) std::abort();
                break;
            case Kind::View:
                if (!within(c.value, INT32_MIN, INT32_MAX)) std::abort();
                break;
            case Kind::Status:
                if (!within(c.value, INT32_MIN, UINT32_MAX)) std::abort();
                break;
            case Kind::JoyAxis:
                if (!within(c.value, 0, 65535) || c.index < 0 || c.index > 5 || c.id > 1) std::abort();
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vkhost::Scenario s = vkhost::parse_scenario(text, "fuzz.scenario");
    check(s);

    // Every command at once, whatever its time, then a frame that sees them.
    static vkhost::FakePlatform platform;
    vkhost::Host host(vkhost::HostOptions{"/nonexistent/", &platform, "", false, [](const std::string&) {}});
    vkhost::ScenarioPlayer player(std::move(s));
    player.apply_initial_state(host);
    player.apply(host, std::numeric_limits<double>::infinity());
    host.run_frame();
    return 0;
}
