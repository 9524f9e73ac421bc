// "ACHS_1": the aircraft clock. The main dial's hour, minute and second hands show
// the simulator's time; the upper small dial the flight time (hours and minutes
// since the wheels left the ground, summed over the flights), the lower one the
// stopwatch (minutes, one turn per 30, and seconds). The button at the upper right
// starts, stops and resets the stopwatch. Every hand reads the one set of marks
// 0..12 (the hour numerals), each at its own reach and in its own units.
#include <cmath>

#include "flightinstruments/flightinstruments.h"
#include "flightinstruments/scales.h"

namespace {

using fi_scales::Mark;

constexpr PIXPOINT PIVOT{100, 100};
constexpr PIXPOINT FLIGHT_PIVOT{100, 58};
constexpr PIXPOINT STOPWATCH_PIVOT{100, 142};
constexpr Mark HOUR_MARKS[] = {
    {0, 0},   {1, 30},   {2, 60},   {3, 90},   {4, 120},  {5, 150}, {6, 180},
    {7, 210}, {8, 240},  {9, 270},  {10, 300}, {11, 330}, {12, 360},
};
constexpr auto MINUTE_SCALE = fi_scales::table(PIVOT, 80, HOUR_MARKS);
constexpr auto HOUR_SCALE = fi_scales::table(PIVOT, 50, HOUR_MARKS);
constexpr auto SECOND_SCALE = fi_scales::table(PIVOT, 78, HOUR_MARKS);
constexpr auto SMALL_LONG_SCALE = fi_scales::table(FLIGHT_PIVOT, 18, HOUR_MARKS);
constexpr auto SMALL_SHORT_SCALE = fi_scales::table(FLIGHT_PIVOT, 12, HOUR_MARKS);
constexpr auto STOP_LONG_SCALE = fi_scales::table(STOPWATCH_PIVOT, 18, HOUR_MARKS);
constexpr auto STOP_SHORT_SCALE = fi_scales::table(STOPWATCH_PIVOT, 12, HOUR_MARKS);

// Position on the 0..12 marks of a time that makes one turn per `period` seconds.
double on_dial(double seconds, double period) {
    const double turns = seconds / period;
    return 12.0 * (turns - std::floor(turns));
}

double hour_hand(ELEMENT_NEEDLE*) { return on_dial(fi_clock_seconds, 12 * 3600.0); }
double minute_hand(ELEMENT_NEEDLE*) { return on_dial(fi_clock_seconds, 3600.0); }
double second_hand(ELEMENT_NEEDLE*) { return on_dial(std::floor(fi_clock_seconds), 60.0); }
double flight_hours(ELEMENT_NEEDLE*) { return on_dial(fi_flight_seconds, 12 * 3600.0); }
double flight_minutes(ELEMENT_NEEDLE*) { return on_dial(fi_flight_seconds, 3600.0); }
double stopwatch_minutes(ELEMENT_NEEDLE*) { return on_dial(fi_stopwatch_seconds, 1800.0); }
double stopwatch_seconds(ELEMENT_NEEDLE*) { return on_dial(fi_stopwatch_seconds, 60.0); }
double button(ELEMENT_NEEDLE*) { return fi_stopwatch_state == FI_STOPWATCH_RUNNING ? -45.0 : -90.0; }

bool stopwatch_button(PIXPOINT*, uint32_t) {
    fi_stopwatch_state = fi_stopwatch_state == FI_STOPWATCH_RESET     ? FI_STOPWATCH_RUNNING
                         : fi_stopwatch_state == FI_STOPWATCH_RUNNING ? FI_STOPWATCH_STOPPED
                                                                      : FI_STOPWATCH_RESET;
    if (fi_stopwatch_state == FI_STOPWATCH_RESET) fi_stopwatch_seconds = 0;
    return true;
}

ELEMENT_NEEDLE achs_minute = needle(0xA402, PIVOT, {12, 4}, minute_hand).table(MINUTE_SCALE.entries);
ELEMENT_NEEDLE achs_flight_minutes = needle(0xA405, FLIGHT_PIVOT, {4, 2}, flight_minutes).table(SMALL_LONG_SCALE.entries);
ELEMENT_NEEDLE achs_flight_hours = needle(0xA406, FLIGHT_PIVOT, {4, 3}, flight_hours).table(SMALL_SHORT_SCALE.entries);
ELEMENT_NEEDLE achs_stop_seconds = needle(0xA407, STOPWATCH_PIVOT, {4, 2}, stopwatch_seconds).table(STOP_LONG_SCALE.entries);
ELEMENT_NEEDLE achs_stop_minutes = needle(0xA408, STOPWATCH_PIVOT, {4, 3}, stopwatch_minutes).table(STOP_SHORT_SCALE.entries);
ELEMENT_NEEDLE achs_hour = needle(0xA403, PIVOT, {10, 5}, hour_hand).table(HOUR_SCALE.entries);
ELEMENT_NEEDLE achs_second = needle(0xA404, PIVOT, {16, 2}, second_hand).table(SECOND_SCALE.entries);
ELEMENT_NEEDLE achs_button = needle(0xA409, {178, 22}, {12, 12}, button);
ELEMENT_STATIC_IMAGE achs_glass = static_image(0xA401, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_OVERLAY_LAYER);
ELEMENT_STATIC_IMAGE achs_face =
    static_image(0xA400, {0, 0})
        .next(children<achs_minute, achs_flight_minutes, achs_flight_hours, achs_stop_seconds, achs_stop_minutes,
                       achs_hour, achs_second, achs_button, achs_glass>);

MOUSERECT achs_mouse[] = {
    mouse_parent(),
    mouse_child({164, 8, 28, 28}, CURSOR_HAND, MOUSE_LEFTSINGLE, stopwatch_button),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR gauge_ACHS_1 = gauge_header("ACHS_1", 100, &root<achs_face>, achs_mouse, fi_gauge_callback);
