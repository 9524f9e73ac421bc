// Test-bed helpers for the main panel's switch gauges: the DC bus through the
// navigation core, the picture a breaker shows, and the key events of interest.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/testbed.h"

namespace panel_test {

// Element order of every breaker: background, switch picture, luminous picture.
inline constexpr int BREAKER_SWITCH = 1;
inline constexpr int BREAKER_LUMINOUS = 2;
// A point inside the breaker's toggle area (0, 0, 16, 34).
inline constexpr int BREAKER_X = 8;
inline constexpr int BREAKER_Y = 17;

inline constexpr uint32_t TOKEN_BATTERY = sim_tokens::BATTERY_MASTER;
inline constexpr uint32_t TOKEN_GENERATOR_BUS = sim_tokens::GENERATORS_ONLINE;
inline constexpr uint32_t TOKEN_MASTER = sim_tokens::BUS_VOLTAGE;

using KeyList = std::vector<std::pair<uint32_t, uint32_t>>;

// A test bed with NAVGAU_System placed first, so dc_power is computed before the
// other gauges of each update.
class PanelBed {
public:
    PanelBed() { bed.place("mainpanel", "NAVGAU_System"); }

    vkhost::GaugeInstance& place(std::string_view gauge, int occurrence = 0) {
        return bed.place("mainpanel", gauge, "", 1, occurrence);
    }

    // DC bus as the navigation core derives it from the host's electrical tokens.
    void set_dc_power(bool on) {
        bed.set_token(TOKEN_BATTERY, on ? 1 : 0).set_token(TOKEN_GENERATOR_BUS, 0).set_token(TOKEN_MASTER, 1);
    }

    // The image an element showed in the last update (-1 none).
    int image(vkhost::GaugeInstance& gauge, int element) {
        const ELEMENT_HEADER* e = bed.element(gauge, element);
        return e ? e->state.image : -100;
    }

    // Both pictures of a breaker show the same image; returns it (or -100 when
    // they disagree).
    int breaker_image(vkhost::GaugeInstance& gauge) {
        const int a = image(gauge, BREAKER_SWITCH);
        return a == image(gauge, BREAKER_LUMINOUS) ? a : -100;
    }

    bool click_breaker(vkhost::GaugeInstance& gauge) { return bed.click(gauge, BREAKER_X, BREAKER_Y); }

    // The logged key events whose id is in `ids`, in order.
    KeyList events(std::initializer_list<uint32_t> ids) const {
        KeyList out;
        for (const vkhost::KeyEventRecord& k : bed.key_events()) {
            for (uint32_t id : ids) {
                if (k.id == id) out.emplace_back(k.id, k.value);
            }
        }
        return out;
    }

    vkhost::TestBed bed;
};

}  // namespace panel_test
