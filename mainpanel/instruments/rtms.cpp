// Fuel flow meters with remaining-fuel counters RTMS_1 and RTMS_2, one per engine.
//
// The crew sets the counter with the knobs; the meter runs it down by the
// measured flow once every six clock seconds. Flow and run-down are computed in
// the system update (rtms_update, called by NAVGAU_System), so the counter keeps
// counting while its window is closed. The counter starts at an arbitrary value
// taken from the tick count at the first connection after the module is loaded;
// reconnecting a window never resets what the crew set.
//
// The three drums read thousands, hundreds and tens of kilograms, so the counter
// holds 0..9990 kg.
//
// Reads: tokens 638 / 657 (fuel flow,
// pounds per hour), 5 (clock seconds), 1 (tick count, for the start value).
// Images: 0x9440 RTMS_1 face, 0x9441 glass, 0x9442 needle, 0x9443 drum strip;
// 0x9480.. the same for RTMS_2.
#include <cstdint>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/faces.h"
#include "mainpanel/instruments/rtms_face.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/instruments/instrument_steps.h"
#include "mainpanel/nav_core/nav_helpers.h"

namespace {

double rtms_flow_kgh[2] = {0.0, 0.0};           // fuel flow, kg/h, per engine
double rtms_counter_kg[2] = {1235.0, 1235.0};   // remaining fuel set by the crew, kg

constexpr double KG_PER_LB = 0.453592;
constexpr double FLOW_MAX = 1230.0;            // kg/h, end of the scale
constexpr double HOURS_PER_RUN_DOWN = 0.001667;  // six seconds
constexpr uint32_t RUN_DOWN_PERIOD = 6;        // clock seconds
constexpr uint32_t RUN_DOWN_HALF_PERIOD = 3;
constexpr double COUNTER_MAX = 9990.0;         // 999 tens of kilograms on the drums

MODULE_VAR flow_tokens[2] = {token(sim_tokens::ENG1_FUEL_FLOW), token(sim_tokens::ENG2_FUEL_FLOW)};
MODULE_VAR seconds_token = token(sim_tokens::CLOCK_SECOND);
MODULE_VAR tick_token = token(sim_tokens::TICK18);

TickDivider run_down_divider[2];
int counter_x10[2] = {0, 0};  // tenths of a kilogram, for the drums
bool seeded[2] = {false, false};

double limited_counter(double kg) {
    if (!(kg > 0.0)) return 0.0;
    return kg > COUNTER_MAX ? COUNTER_MAX : kg;
}

void set_counter(int engine, double kg) {
    rtms_counter_kg[engine] = limited_counter(kg);
    counter_x10[engine] = static_cast<int>(rtms_counter_kg[engine] * 10.0);
}

// The drums of N tenths of a kilogram, 0..999 each over ten digits: a drum rolls
// into its next digit while the drum to its right passes from 9 to 0.
int drum(int n, int index) {
    const int d0 = n % 1000;
    if (index == 0) return d0;
    const int d1 = (n % 10000 - d0) / 10 + (d0 > 900 ? d0 - 900 : 0);
    if (index == 1) return d1;
    return (n % 100000 - n % 10000) / 100 + (d1 > 900 ? d1 - 900 : 0);
}

template <int Engine>
void rtms_callback(GAUGEHDR*, int32_t service_id, uintptr_t) {
    if (service_id != PANEL_SERVICE_CONNECT_TO_WINDOW || seeded[Engine]) return;
    seeded[Engine] = true;
    const uint32_t t = trunc_u32(token_value(&tick_token));
    set_counter(Engine, Engine == 0 ? t % 1234 : (t % 593) * 2.0);
}

template <int Engine>
double flow_needle(ELEMENT_NEEDLE*) {
    const double flow = rtms_flow_kgh[Engine];
    return RTMS_FLOW_NEEDLE.angle_of(flow > 0.0 ? (flow < FLOW_MAX ? flow : FLOW_MAX) : 0.0);
}

template <int Engine, int Index>
double drum_value(ELEMENT_MOVING_IMAGE*) {
    return drum(counter_x10[Engine], Index);
}

template <int Engine, int Step>
bool counter_step(PIXPOINT*, uint32_t) {
    set_counter(Engine, rtms_counter_kg[Engine] + Step);
    return true;
}

// One meter's elements and knobs; Engine 0 or 1, Id its first image.
template <int Engine, uint32_t Id>
struct Meter {
    static inline ELEMENT_STATIC_IMAGE glass = static_image(Id + 1, {0, 0}, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE left_drum =
        moving_image(Id + 3, {75, 100}, 0, 0, nullptr, 0, 1000, drum_value<Engine, 2>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE middle_drum =
        moving_image(Id + 3, {100, 100}, 0, 0, nullptr, 0, 1000, drum_value<Engine, 1>, GLASS_FLAGS);
    static inline ELEMENT_MOVING_IMAGE right_drum =
        moving_image(Id + 3, {125, 100}, 0, 0, nullptr, 0, 1000, drum_value<Engine, 0>, GLASS_FLAGS);
    static inline ELEMENT_NEEDLE hand =
        needle(Id + 2, {125, 125}, {6, 90}, flow_needle<Engine>).source(Engine == 0 ? sim_tokens::ENG1_FUEL_FLOW : sim_tokens::ENG2_FUEL_FLOW);
    // Spelled out: children<> of a class template's members crashes clang 14.
    static inline ELEMENT_HEADER* face_next[] = {&hand.header, &right_drum.header, &middle_drum.header,
                                                 &left_drum.header, &glass.header, nullptr};
    static inline ELEMENT_STATIC_IMAGE face = static_image(Id, {0, 0}).next(face_next);
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_child({87, 179, 38, 19}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<Engine, -100>),
        mouse_child({88, 205, 37, 45}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, counter_step<Engine, -1>),
        mouse_child({125, 205, 37, 45}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<Engine, 1>),
        mouse_child({125, 179, 38, 19}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, counter_step<Engine, 100>),
        mouse_end_parent(),
        mouse_end(),
    };
};

using Meter1 = Meter<0, 0x9440>;
using Meter2 = Meter<1, 0x9480>;

}  // namespace

void rtms_update() {
    const uint32_t seconds = trunc_u32(token_value(&seconds_token));
    for (int e = 0; e < 2; ++e) {
        rtms_flow_kgh[e] = token_value(&flow_tokens[e]) * KG_PER_LB;
        if (divider_due(run_down_divider[e], seconds, RUN_DOWN_PERIOD, RUN_DOWN_HALF_PERIOD)) {
            set_counter(e, rtms_counter_kg[e] - rtms_flow_kgh[e] * HOURS_PER_RUN_DOWN);
        } else {
            set_counter(e, rtms_counter_kg[e]);
        }
    }
}

constinit GAUGEHDR gauge_RTMS_1 = gauge_header("RTMS_1", 100, &root<Meter1::face>, Meter1::mouse, rtms_callback<0>);
constinit GAUGEHDR gauge_RTMS_2 = gauge_header("RTMS_2", 100, &root<Meter2::face>, Meter2::mouse, rtms_callback<1>);
