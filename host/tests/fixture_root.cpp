// The host's tests run their test beds on the test simulator tree: the build's
// simulator tree plus the fixture modules, which stay out of the tree a user sees.
#include "host/testbed.h"

namespace {
const bool fixture_root = [] {
    vkhost::set_default_sim_root(VK_TEST_SIM_DIR);
    return true;
}();
}  // namespace
