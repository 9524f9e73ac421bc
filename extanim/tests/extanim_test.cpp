// extanim through the test bed: the stop switch's events on every update, the
// light switches' events and overlays, the landing/taxi switch, the RPM needles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/testbed.h"

namespace {

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

Events events_of(const vkhost::TestBed& bed) {
    Events out;
    for (const auto& e : bed.key_events()) out.emplace_back(e.id, e.value);
    return out;
}

// The stop switch reads host named variables by number (865 L1, 866 L2, 873 P):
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
    std::vector<int32_t> values;  // 65820, 65821 on every update; none when empty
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
        set_named_by_id(bed, 865, c.l1);
        set_named_by_id(bed, 866, c.l2);
        set_named_by_id(bed, 873, c.p);
        if (c.engaged) {
            ASSERT_TRUE(bed.click(stop, 14, 22));
        }
        bed.clear_key_events();
        bed.run_frames(3);
        Events expected;
        for (int frame = 0; frame < 3 && !c.values.empty(); ++frame) {
            expected.emplace_back(65820, u32(c.values[0]));
            expected.emplace_back(65821, u32(c.values[1]));
        }
        EXPECT_EQ(events_of(bed), expected);
        EXPECT_EQ(bed.element(stop, 1)->state.image, c.engaged ? 1 : 0);
    }
}

TEST(Stopper, PressesOfEitherButtonToggleAndRepeatsDoNot) {
    vkhost::TestBed bed;
    auto& stop = bed.place("extanim", "stopper");
    set_named_by_id(bed, 865, 0.0);  // engaged: 163 to both, disengaged: nothing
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
        EXPECT_EQ(bed.key_events_with_id(65820).size(), s.engaged ? 1u : 0u);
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
        {"strobetumb", 11, 0, {{66052, 1}}},
        {"strobetumb", 11, 1, {{66053, 1}}},
        {"anotumb", 10, 0, {{66056, 1}, {66379, 0}}},
        {"anotumb", 10, 1, {{66057, 1}, {66379, 0}}},
        {"lgtouttumb", 805, 0, {{66383, 1}}},
        {"lgtouttumb", 805, 1, {{66384, 1}}},
        {"lgtouttumb", 805, 0.5, {{66384, 1}}},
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
    double taxi_light;  // token 369
    Events events;
    int position;
};

TEST(LandingTaxiSwitch, EachAreaSetsItsPositionAndTheLights) {
    const LandingCase cases[] = {
        {5, 0, {{66059, 1}}, 2},
        {5, 1, {{66240, 0}, {66059, 1}}, 2},
        {16, 0, {{66060, 1}}, 1},
        {16, 1, {{66240, 0}, {66060, 1}}, 1},
        {27, 0, {{66240, 0}, {66060, 1}}, 0},
        {27, 1, {{66060, 1}}, 0},  // taxi light already on: only the landing light goes off
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " taxi " << c.taxi_light);
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "lgttumb");
        bed.set_token(369, c.taxi_light);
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

TEST(RpmIndicator, NeedlesShowMinusTheTokenOver12_45) {
    struct Case { double token700; double token708; double upper; double lower; };
    const Case cases[] = {{-1245, -622.5, 100, 50}, {0, -1369.5, 0, 110}, {124.5, -12.45, -10, 1}};
    for (const Case& c : cases) {
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "rpmind");
        bed.set_token(700, c.token700).set_token(708, c.token708);
        bed.run_frames(1);
        EXPECT_NEAR(bed.element_by_resource(g, 0x3203)->state.value_x, c.upper, 1e-9);
        EXPECT_NEAR(bed.element_by_resource(g, 0x3202)->state.value_x, c.lower, 1e-9);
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

TEST(RpmIndicator, NeedlesPointAtTheDialMarks) {
    struct Case { double token; int x, y; };
    const Case cases[] = {{0, 148, 53}, {-622.5, 72, 162}, {-1245, 99, 31}, {-1369.5, 134, 41}};
    for (const Case& c : cases) {
        vkhost::TestBed bed;
        auto& g = bed.place("extanim", "rpmind");
        bed.set_token(700, c.token).set_token(708, c.token);
        bed.run_frames(1);
        for (uint32_t needle : {0x3202u, 0x3203u}) {
            double off = std::remainder(bed.element_by_resource(g, needle)->state.angle - direction(c.x, c.y), 360.0);
            EXPECT_NEAR(off, 0.0, 1e-6) << c.token << " needle " << std::hex << needle;
        }
    }
}

}  // namespace
