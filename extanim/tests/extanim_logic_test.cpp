// extanim's decisions without the host: the stop switch's commands and which
// mouse events count as a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "extanim/extanim.h"
#include "extanim/stopper.h"
#include "gauge_core/sim_tokens.h"

namespace {

struct StopperCase {
    bool engaged;
    double l1, l2, p;
    std::vector<int32_t> values;  // values of the two throttle commands, none when empty
};

TEST(Stopper, CommandsFollowTheSwitchAndTheLevers) {
    const StopperCase cases[] = {
        // disengaged, near idle: only a positive L1 with positive P, as a negative command
        {false, 0.05, 0.9, 1.0, {-819, -819}},
        {false, 0.05, 0.9, 0.0, {}},
        {false, 0.05, 0.9, -1.0, {}},
        {false, 0.0, 0.0, 1.0, {}},
        {false, -0.05, -0.5, 1.0, {}},
        {false, 0.0799, 0.0, 1.0, {-1309, -1309}},
        // disengaged, lever beyond 0.08: reverse side only, each engine its own value
        {false, -0.5, -0.25, 0.0, {8192, 4096}},
        {false, -0.08, 0.25, 0.0, {1310, 4096}},
        {false, 0.08, 0.5, 1.0, {}},
        {false, 0.5, 0.5, 1.0, {}},
        // engaged: any negative L1 goes to both, exactly 0 gives 163
        {true, -0.5, 0.9, 0.0, {8192, 8192}},
        {true, -0.01, 0.0, 0.0, {163, 163}},
        {true, 0.0, -0.7, 0.0, {163, 163}},
        {true, -0.0, 0.0, 0.0, {163, 163}},
        {true, 0.3, 0.0, 1.0, {}},
        {true, 1e-9, 0.0, 1.0, {}},
        // values no engine gives must still not break the conversion
        {true, -1e30, 0.0, 0.0, {INT32_MAX, INT32_MAX}},
        {false, -1e30, 1e30, 0.0, {INT32_MAX, INT32_MAX}},
        {false, std::nan(""), 0.0, 1.0, {}},
        {true, std::nan(""), 0.0, 1.0, {}},
    };
    for (const StopperCase& c : cases) {
        StopperCommand out[2];
        int n = stopper_commands(c.engaged, c.l1, c.l2, c.p, out);
        SCOPED_TRACE(::testing::Message() << "engaged " << c.engaged << " L1 " << c.l1 << " L2 " << c.l2 << " P " << c.p);
        ASSERT_EQ(n, static_cast<int>(c.values.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].event, i == 0 ? sim_events::THROTTLE1_SET : sim_events::THROTTLE2_SET);
            EXPECT_EQ(out[i].value, c.values[i]);
        }
    }
}

TEST(SwitchMouse, OnlyAFreshPressOfEitherButtonActs) {
    struct Case { uint32_t flags; bool press; };
    const Case cases[] = {
        {MOUSE_LEFTSINGLE, true},
        {MOUSE_RIGHTSINGLE, true},
        {MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT, false},
        {MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT, false},
        {MOUSE_DOWN_REPEAT, false},
        {0x00080000, false},  // left release
        {0x00020000, false},  // right release
        {0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_press(c.flags), c.press) << std::hex << c.flags;
}

}  // namespace
