// extanim through the test bed: the stop switch's events on every update, the
// light switches' events and overlays, the landing/taxi switch, the RPM needles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "host/host.h"
#include "host/testbed.h"

namespace {

namespace T = sim_tokens;
namespace E = sim_events;
namespace N = sim_named_ids;

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

Events events_of(const vkhost::TestBed& bed) {
    Events out;
    for (const auto& e : bed.key_events()) out.emplace_back(e.id, e.value);
    return out;
}

// The stop switch reads host named variables by number (L1, L2, P):
// make sure variables with those ids exist and set them.
void set_named_by_id(vkhost::TestBed& bed, int32_t id, double value) {
    auto& state = bed.host().state();
    while (static_cast<int32_t>(state.named_count()) <= id) {
        state.register_named("filler_" + std::to_string(state.named_count()));
    }
    bed.set_named(state.named_name(id), value);
}

bool hidden(ELEMENT_HEADER* e) { return (e->image_flags & IMAGE_HIDDEN) != 0; }

uint32_t u32(int32_t v) { return static_cast<uint32_t>(v); }

struct StopperCase {
    bool engaged;
    double l1, l2, p;
    std::vector<int32_t> values;  // both throttle commands on every update; none when empty
};

TEST(Stopper, SendsTheConditionedEventsOnEveryUpdate) {
    const StopperCase cases[] = {
        {false, 0.05, 0.0, 1.0, {-819, -819}},
        {false, 0.05, 0.0, 0.0, {}},
        {false, -0.5, -0.25, 0.0, {8192, 4096}},
        {false, 0.5, 0.5, 1.0, {}},
        {true, -0.5, 0.0, 0.0, {8192, 8192}},
        {true, 0.0, 0.0, 0.0, {163, 163}},
        {true, 0.3, 0.0, 1.0, {}},
    };
    for (const StopperCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "engaged " << c.engaged << " L1 " << c.l1 << " L2 " << c.l2 << " P " << c.p);
        vkhost::TestBed bed;
        auto& stop = bed.place("extanim", "stopper");
        set_named_by_id(bed, N::STOP_LEVER_1, c.l1);
        set_named_by_id(bed, N::STOP_LEVER_2, c.l2);
        set_named_by_id(bed, N::STOP_P, c.p);
        if (c.engaged) {
            ASSERT_TRUE(bed.click(stop, 14, 22));
        }
        bed.clear_key_events();
        bed.run_frames(3);
        Events expected;
        for (int frame = 0; frame < 3 && !c.values.empty(); ++frame) {
            expected.emplace_back(E::THROTTLE1_SET, u32(c.values[0]));
            expected.emplace_back(E::THROTTLE2_SET, u32(c.values[1]));
        }
        EXPECT_EQ(events_of(bed), expected);
        EXPECT_EQ(bed.element(stop, 1)->state.image, c.engaged ? 1 : 0);
    }
}

TEST(Stopper, PressesOfEitherButtonToggleAndRepeatsDoNot) {
    vkhost::TestBed bed;
    auto& stop = bed.place("extanim", "stopper");
    set_named_by_id(bed, N::STOP_LEVER_1, 0.0);  // engaged: 163 to both, disengaged: nothing
    struct Step { uint32_t button; int hold_frames; bool engaged; };
    const Step steps[] = {
        {MOUSE_LEFTSINGLE, 0, true},
        {MOUSE_RIGHTSINGLE, 0, false},
        {MOUSE_LEFTSINGLE, 40, true},   // held well past the repeat delay: still one toggle
        {MOUSE_RIGHTSINGLE, 40, false},
    };
    for (const Step& s : steps) {
        if (s.hold_frames > 0) {
            ASSERT_TRUE(bed.hold(stop, 5, 5, s.button, s.hold_frames));
        } else {
            ASSERT_TRUE(bed.click(stop, 5, 5, s.button));
        }
        bed.clear_key_events();
        bed.run_frames(1);
        EXPECT_EQ(bed.key_events_with_id(E::THROTTLE1_SET).size(), s.engaged ? 1u : 0u);
        EXPECT_EQ(bed.element(stop, 1)->state.image, s.engaged ? 1 : 0);
    }
    EXPECT_FALSE(bed.click(stop, 28, 44));  // just outside the 28 x 44 switch
}

TEST(Stopper, TakesThePropBetaVariableAtPreInstall) {
    vkhost::TestBed bed;
    EXPECT_FALSE(bed.has_named("PROP1_BETA"));
    bed.place("extanim", "stopper");
    EXPECT_TRUE(bed.has_named("PROP1_BETA"));
}

struct LightCase {
    const char* gauge;
    uint32_t token;
    double value;
    Events events;
};

TEST(LightSwitches, PressSendsTheEventForTheOtherStateAndOverlaysShowTheLight) {
    const LightCase cases[] = {
        {"strobetumb", T::STROBE_LIGHTS, 0, {{E::STROBES_ON, 1}}},
        {"strobetumb", T::STROBE_LIGHTS, 1, {{E::STROBES_OFF, 1}}},
        {"anotumb", T::NAV_LIGHTS, 0, {{E::NAV_LIGHTS_ON, 1}, {E::NAV_LIGHTS_LEAD, 0}}},
        {"anotumb", T::NAV_LIGHTS, 1, {{E::NAV_LIGHTS_OFF, 1}, {E::NAV_LIGHTS_LEAD, 0}}},
        {"lgtouttumb", T::LANDING_LIGHTS_2, 0, {{E::LANDING_LIGHTS_2_ON, 1}}},
        {"lgtouttumb", T::LANDING_LIGHTS_2, 1, {{E::LANDING_LIGHTS_2_OFF, 1}}},
        {"lgtouttumb", T::LANDING_LIGHTS_2, 0.5, {{E::LANDING_LIGHTS_2_OFF, 1}}},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gauge << " token " << c.token << " = " << c.value);
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", c.gauge);
        bed.set_token(c.token, c.value);
        bed.run_frames(1);
        bool on = c.value != 0;
        EXPECT_EQ(bed.element(g, 1)->state.image, on ? 1 : 0);
        EXPECT_EQ(hidden(bed.element(g, 2)), !on);  // overlay A with the light on
        EXPECT_EQ(hidden(bed.element(g, 3)), on);   // overlay B with the light off
        bed.clear_key_events();
        ASSERT_TRUE(bed.click(g, 8, 17, on ? MOUSE_RIGHTSINGLE : MOUSE_LEFTSINGLE));
        EXPECT_EQ(events_of(bed), c.events);
    }
}

TEST(LightSwitches, HoldingASwitchSendsOnlyOnce) {
    vkhost::TestBed bed;
    auto& g = bed.place("extanim", "strobetumb");
    bed.run_frames(1);
    bed.clear_key_events();
    ASSERT_TRUE(bed.hold(g, 8, 17, MOUSE_LEFTSINGLE, 40));
    EXPECT_EQ(bed.key_events().size(), 1u);
}

struct LandingCase {
    int y;              // which third of the switch
    double taxi_light;  // the taxi light's token
    Events events;
    int position;
};

TEST(LandingTaxiSwitch, EachAreaSetsItsPositionAndTheLights) {
    const LandingCase cases[] = {
        {5, 0, {{E::LANDING_LIGHTS_ON, 1}}, 2},
        {5, 1, {{E::TAXI_LIGHT_TOGGLE, 0}, {E::LANDING_LIGHTS_ON, 1}}, 2},
        {16, 0, {{E::LANDING_LIGHTS_OFF, 1}}, 1},
        {16, 1, {{E::TAXI_LIGHT_TOGGLE, 0}, {E::LANDING_LIGHTS_OFF, 1}}, 1},
        {27, 0, {{E::TAXI_LIGHT_TOGGLE, 0}, {E::LANDING_LIGHTS_OFF, 1}}, 0},
        {27, 1, {{E::LANDING_LIGHTS_OFF, 1}}, 0},  // taxi light already on: only the landing light goes off
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " taxi " << c.taxi_light);
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "lgttumb");
        bed.set_token(T::TAXI_LIGHT, c.taxi_light);
        bed.run_frames(1);
        EXPECT_EQ(bed.element(g, 1)->state.image, 1);  // off after install
        bed.clear_key_events();
        ASSERT_TRUE(bed.click(g, 8, c.y));
        EXPECT_EQ(events_of(bed), c.events);
        bed.run_frames(1);
        EXPECT_EQ(bed.element(g, 1)->state.image, c.position);
        // overlay A for position 2, B for 1, C for 0
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hidden(bed.element(g, 2 + i)), c.position != 2 - i) << i;
    }
}

// The needles show the propeller speeds in percent, as the world writes them.
TEST(RpmIndicator, NeedlesShowThePercentOfTheirEngine) {
    struct Case { double engine1; double engine2; };
    const Case cases[] = {{100, 50}, {0, 110}, {73.75, 101.5}};
    for (const Case& c : cases) {
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "rpmind");
        bed.set_token(T::ENG1_PROP_RPM, c.engine1).set_token(T::ENG2_PROP_RPM, c.engine2);
        bed.run_frames(1);
        EXPECT_NEAR(bed.element_by_resource(g, 0x3203)->state.value_x, c.engine1, 1e-9);  // upper needle
        EXPECT_NEAR(bed.element_by_resource(g, 0x3202)->state.value_x, c.engine2, 1e-9);
    }
}

// Elements draw in tree order: the dial, its overlay picture, then both needles.
TEST(RpmIndicator, OverlayLiesBetweenDialAndNeedles) {
    vkhost::TestBed bed;
    auto& g = bed.place("extanim", "rpmind");
    std::vector<uint32_t> order;
    for (int i = 0; i < 4; ++i) order.push_back(bed.element(g, i)->resource_id);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x3200, 0x3204, 0x3202, 0x3203}));
}

// Direction of a dial point around the needles' pivot, in the host's angle
// convention (degrees from +x towards +y on screen).
double direction(int x, int y) { return std::atan2(y - 100.0, x - 100.0) * 180.0 / 3.14159265358979323846; }

struct DialMark { double percent; int x, y; };
constexpr DialMark rpm_marks[] = {{0, 148, 53},  {10, 166, 86}, {20, 163, 122}, {30, 141, 153},
                                  {40, 108, 167}, {50, 72, 162}, {60, 43, 138},  {70, 31, 104},
                                  {80, 38, 67},  {90, 63, 41},  {100, 99, 31},  {110, 134, 41}};

TEST(RpmIndicator, NeedlesPointAtTheDialMarks) {
    for (const DialMark& m : {rpm_marks[0], rpm_marks[5], rpm_marks[7], rpm_marks[10], rpm_marks[11]}) {
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "rpmind");
        bed.set_token(T::ENG1_PROP_RPM, m.percent).set_token(T::ENG2_PROP_RPM, m.percent);
        bed.run_frames(1);
        for (uint32_t needle : {0x3202u, 0x3203u}) {
            double off = std::remainder(bed.element_by_resource(g, needle)->state.angle - direction(m.x, m.y), 360.0);
            EXPECT_NEAR(off, 0.0, 1e-6) << m.percent << " needle " << std::hex << needle;
        }
    }
}

// A needle's angle read back through the dial's marks, as the crew reads it:
// the percent between the two marks it points between (NaN in the gap between
// 110 and 0).
double dial_reading(double angle) {
    double dirs[std::size(rpm_marks)];
    for (std::size_t i = 0; i < std::size(rpm_marks); ++i) {
        dirs[i] = direction(rpm_marks[i].x, rpm_marks[i].y);
        while (i > 0 && dirs[i] < dirs[i - 1]) dirs[i] += 360;  // the scale runs clockwise
    }
    double a = angle;
    while (a < dirs[0]) a += 360;
    while (a >= dirs[0] + 360) a -= 360;
    for (std::size_t i = 0; i + 1 < std::size(rpm_marks); ++i) {
        if (a >= dirs[i] && a <= dirs[i + 1]) {
            return rpm_marks[i].percent + 10 * (a - dirs[i]) / (dirs[i + 1] - dirs[i]);
        }
    }
    return std::nan("");
}

// On the built-in world: both engines at idle, then engine 1 to full power. Each
// needle reads its own engine's propeller speed off the dial.
TEST(RpmIndicator, ReadsThePropellerSpeedsOfTheWorld) {
    vkhost::TestBed bed;
    auto& g = bed.place("extanim", "rpmind");
    bed.load_scenario(
        "0 world elevation 180\n0 world position 55.6 37.0 180\n0 world heading 90\n0 world state ground\n"
        "0 world throttle 0\n0 world start\n10 world throttle 1 1\n");
    double high = 0;
    for (double t : {3.0, 9.0, 11.0, 14.0, 25.0}) {
        bed.run_seconds(t - bed.time());
        SCOPED_TRACE(::testing::Message() << "at " << t << " s");
        double engine1 = bed.token(T::ENG1_PROP_RPM), engine2 = bed.token(T::ENG2_PROP_RPM);
        ASSERT_GE(engine1, 70);  // the world runs its engines
        EXPECT_NEAR(dial_reading(bed.element_by_resource(g, 0x3203)->state.angle), engine1, 0.2);
        EXPECT_NEAR(dial_reading(bed.element_by_resource(g, 0x3202)->state.angle), engine2, 0.2);
        high = std::max(high, engine1 - engine2);
    }
    EXPECT_GT(high, 20);  // engine 1 went up alone
}

}  // namespace
