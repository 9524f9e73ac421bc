// Panel configurations placed by the host: problems named by file and line while
// the rest runs, and the default panel matching the modules that are built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "host/fake_platform.h"
#include "host/host.h"
#include "host/testbed.h"

namespace vkhost {
namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PanelLoading, ProblemsGiveOneLineEachAndTheRestOfThePanelRuns) {
    TestBed bed;
    bed.place_panel(
        "[Window Titles]\n"
        "Window00=Main\n"
        "[Window00]\n"
        "ident=MAIN_PANEL\n"
        "gauge00=zz_testgauges!Lifecycle Probe, 0, 0, 20, 20, one\n"
        "gauge01=zz_nosuchmodule!Anything, 0, 0\n"
        "gauge02=zz_testgauges!No Such Gauge, 0, 0\n"
        "gauge03=zz_testgauges!Mouse Areas, 0, 0, 100, 100, 4\n"
        "gauge04=broken line\n"
        "gauge05=zz_nosuchmodule!Other, 0, 0\n"
        "[Window01]\n"
        "ident=40\n"
        "visible=0\n"
        "gauge00=zz_testgauges2!Named Reader, 0, 0\n");
    const auto& m = bed.messages();
    // Four problems are reported. The broken gauge04 entry comes first, ahead of the load problems
    // of gauge01, gauge02 and gauge05.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].rfind("panel.cfg:9: expected module!Gauge Name", 0), 0u) << m[0];
    // rfind from position 0 tests a prefix; the reason the module cannot be loaded follows the
    // parenthesis.
    EXPECT_EQ(m[1].rfind("panel.cfg:6: module \"zz_nosuchmodule\" cannot be loaded (", 0), 0u) << m[1];
    EXPECT_EQ(m[2], "panel.cfg:7: module \"zz_testgauges\" has no gauge \"No Such Gauge\"");
    EXPECT_EQ(m[3].rfind("panel.cfg:10: module \"zz_nosuchmodule\" cannot be loaded (", 0), 0u) << m[3];

    Window* main = bed.host().find_window(1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->title, "Main");
    // Only gauge00 and gauge03 were placed, so Mouse Areas is second and keeps the width of 100
    // from its entry.
    ASSERT_EQ(main->gauges.size(), 2u);
    EXPECT_EQ(main->gauges[1]->gauge_name, "Mouse Areas");
    EXPECT_EQ(main->gauges[1]->box.w, 100);
    EXPECT_TRUE(bed.window_open(1));
    EXPECT_FALSE(bed.window_open(40));
    bed.run_frames(1);
    // The entry's last field "4" became the gauge's user data.
    EXPECT_EQ(bed.header(*main->gauges[1])->user_data, 4u);
    EXPECT_TRUE(bed.click(*main->gauges[1], 5, 5));
    bed.open_window(40);
    // Opening window 40 installs Named Reader, after which zz_readback is registered.
    EXPECT_TRUE(bed.has_registered("zz_readback"));
}

// ---------------------------------------------------------------- the default panel

const std::string DEFAULT_PANEL = std::string(VK_SOURCE_DIR) + "/host/data/panel.cfg";
// The modules the default panel may name. The tests below check against this list both ways: that
// every placed gauge names one of these modules, and that every built module's gauges are placed.
const char* const PRODUCT_MODULES[] = {"mainpanel", "rsbnstation", "cabinsound", "extanim",
                                       "lampbox",   "radiocompass", "flightinstruments"};

TEST(DefaultPanel, ReadsWithoutProblemsAndHasEveryWindowTheGaugesOpenAndClose) {
    PanelConfig cfg = read_panel_config(DEFAULT_PANEL);
    EXPECT_TRUE(cfg.warnings.empty()) << cfg.warnings.front();
    std::set<uint32_t> idents;
    for (const PanelWindow& w : cfg.windows) {
        EXPECT_TRUE(w.has_ident) << w.number;
        EXPECT_FALSE(w.title.empty()) << w.number;
        idents.insert(w.ident);
        for (const PanelGauge& g : w.gauges) {
            EXPECT_TRUE(std::find(std::begin(PRODUCT_MODULES), std::end(PRODUCT_MODULES), g.module) !=
                        std::end(PRODUCT_MODULES))
                << g.module << " line " << g.line;
        }
    }
    // Idents the default panel must define.
    for (uint32_t ident : {1u, 21000u, 32u, 33u, 34u, 35u, 36u, 37u, 75u, 11700u, 11800u, 12600u, 12700u}) {
        EXPECT_TRUE(idents.count(ident)) << "window " << ident;
    }
    // The copy in the simulator tree must match the source panel byte for byte.
    EXPECT_EQ(file_text(std::string(VK_SIM_DIR) + "/panel/panel.cfg"), file_text(DEFAULT_PANEL));
}

TEST(DefaultPanel, PlacesEveryGaugeOfEveryBuiltModule) {
    PanelConfig cfg = read_panel_config(DEFAULT_PANEL);
    std::set<std::string> placed;
    for (const PanelWindow& w : cfg.windows) {
        for (const PanelGauge& g : w.gauges) placed.insert(g.module + "!" + g.gauge);
    }
    FakePlatform platform;
    Host host({std::string(VK_SIM_DIR) + "/", &platform, "", false, [](const std::string&) {}});
    int modules_found = 0;
    for (const char* name : PRODUCT_MODULES) {
        // Modules that are not built are passed over; if none is built, the test is skipped
        // instead of passing with nothing checked.
        if (!std::filesystem::exists(std::string(VK_SIM_DIR) + "/gauges/" + name + ".so")) continue;
        std::string error;
        Module* m = host.load_module(name, &error);
        ASSERT_NE(m, nullptr) << name << ": " << error;
        ++modules_found;
        // Every gauge a built module exports must appear in the panel as module!gauge.
        for (const GAUGEHDR* g : m->gauges) {
            EXPECT_TRUE(placed.count(std::string(name) + "!" + g->gauge_name)) << name << "!" << g->gauge_name;
        }
    }
    if (modules_found == 0) GTEST_SKIP() << "no cockpit module is built yet";
}

TEST(DefaultPanel, RunsWithWhateverModulesExistAndReportsOnlyMissingOnes) {
    TestBed bed;
    bed.place_panel(file_text(DEFAULT_PANEL));
    // Every message must be a load failure, and of a module that is not built.
    for (const std::string& m : bed.messages()) {
        EXPECT_NE(m.find("cannot be loaded"), std::string::npos) << m;
        bool built = false;
        for (const char* name : PRODUCT_MODULES) {
            bool named = m.find(std::string("\"") + name + "\"") != std::string::npos;
            built = built || (named && std::filesystem::exists(std::string(VK_SIM_DIR) + "/gauges/" + name + ".so"));
        }
        EXPECT_FALSE(built) << m;
    }
    bed.run_seconds(2);
    EXPECT_TRUE(bed.window_open(1));
}

}  // namespace
}  // namespace vkhost
