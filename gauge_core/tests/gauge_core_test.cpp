// The declaration helpers and the module side of the host interface, without a
// host and on the test bed's in-process host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gauge_core/module.h"
#include "gauge_core/sim_path.h"
#include "gauge_core/sim_tokens.h"
#include "host/inprocess_host.h"

extern "C" {
// Import table ended by a zero entry; its pointers stay null until an InProcessHost is built on
// it, and are null again once that host is gone.
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {0, nullptr},
};
}

namespace {

double lamp_cb(ELEMENT_ICON*) { return 1; }
double hand_cb(ELEMENT_NEEDLE*) { return 45; }
bool click_cb(PIXPOINT*, uint32_t) { return true; }

// {4, 40} becomes the needle's offset and rate(10) its max_degrees_per_tick, as the first test
// checks.
ELEMENT_NEEDLE hand = needle(0x11, {50, 50}, {4, 40}, hand_cb).rate(10).source(sim_tokens::AIRSPEED);
ELEMENT_ICON lamp = icon(0x12, {5, 5}, 2, lamp_cb).hidden();
// children<hand, lamp> gives face a null-ended list of the two headers as its next_element.
ELEMENT_STATIC_IMAGE face = static_image(0x10, {0, 0}).next(children<hand, lamp>);
MOUSERECT mouse[] = {
    mouse_parent(),
    mouse_child({0, 0, 20, 20}, CURSOR_HAND, MOUSE_LEFTSINGLE, click_cb),
    mouse_end_parent(),
    mouse_end(),
};
GAUGEHDR gauge_a = gauge_header("Gauge A", 20, &root<face>, mouse, gauge_no_service);
GAUGEHDR gauge_b = gauge_header("Gauge B", 30, &root<face>, nullptr, nullptr);

// Places both gauges in order at LINKAGE_GAUGES_OFFSET, ended by null.
const auto linkage = make_linkage(module_init_nothing, module_init_nothing, &gauge_a, &gauge_b);

TEST(GaugeDeclarations, BuildersFillTheRecords) {
    EXPECT_EQ(face.header.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    ASSERT_NE(face.header.next_element, nullptr);
    EXPECT_EQ(face.header.next_element[0], &hand.header);
    EXPECT_EQ(face.header.next_element[1], &lamp.header);
    EXPECT_EQ(face.header.next_element[2], nullptr);
    EXPECT_EQ(hand.max_degrees_per_tick, 10.0);
    EXPECT_EQ(hand.source_var.id, sim_tokens::AIRSPEED);
    EXPECT_EQ(hand.header.ofs.y, 40);
    EXPECT_EQ(lamp.header.image_flags, IMAGE_USE_TRANSPARENCY | IMAGE_HIDDEN);
    EXPECT_EQ(lamp.picture_count, 2u);
    EXPECT_EQ(*gauge_a.elements_list, &face.header);
    EXPECT_EQ(gauge_a.gauge_header_version, 800u);
    EXPECT_EQ(std::string(gauge_a.gauge_name), "Gauge A");
    // mouse[1] is the child rectangle from mouse_child; mouse[3], from mouse_end, carries the
    // end-of-list flag.
    EXPECT_EQ(mouse[1].event_type, 0x20000000u);
    EXPECT_EQ(mouse[3].rect_flags, MOUSE_RECT_EOL);
}

TEST(GaugeDeclarations, LinkageListsGaugesInOrderEndedByNull) {
    EXPECT_EQ(linkage.head.module_id, 0x13u);
    EXPECT_EQ(linkage.head.link_version, 0x900u);
    // The gauge list is reached by byte offset from the start of the linkage, not through a
    // member.
    auto* list = reinterpret_cast<GAUGEHDR* const*>(reinterpret_cast<const char*>(&linkage) + LINKAGE_GAUGES_OFFSET);
    EXPECT_EQ(list[0], &gauge_a);
    EXPECT_EQ(list[1], &gauge_b);
    EXPECT_EQ(list[2], nullptr);
}

// With no host, a lookup leaves 0, a named-variable check gives -1, a window command gives false,
// and a key event must return quietly.
TEST(HostInterface, OperationsAreNeutralWithoutAHost) {
    MODULE_VAR v = token(sim_tokens::AIRSPEED);
    lookup_var(&v);
    EXPECT_EQ(v.var_value, 0.0);
    EXPECT_EQ(check_named_variable("bus27"), -1);
    EXPECT_FALSE(panel_window_toggle(75));
    trigger_key_event(sim_events::NAV1_SET, 1);  // must not crash
    EXPECT_EQ(platform(), nullptr);
}

TEST(HostInterface, OperationsReachTheTablesTheHostFilled) {
    // Starts non-empty so the check after the block proves sim_root_from_module wrote it while the
    // host lived.
    char root[64] = "unset";
    {
        auto host = std::make_unique<vkhost::InProcessHost>(ImportTable);
        host->set(sim_tokens::OUTSIDE_TEMPERATURE, 42.0).set_module_path("/opt/sim/gauges/mainpanel.so");
        trigger_key_event(sim_events::NAV1_SET, 0x1234);
        MODULE_VAR v = token(sim_tokens::OUTSIDE_TEMPERATURE);
        EXPECT_EQ(token_value(&v), 42.0);
        sim_root_from_module(7, root, sizeof root);
        ASSERT_EQ(host->event_count(), 1u);
        EXPECT_EQ(host->event(0).id, sim_events::NAV1_SET);
        EXPECT_EQ(host->event(0).value, 0x1234u);
    }
    // Grandparent folder of the module path the host was given.
    EXPECT_STREQ(root, "/opt/sim/");
    // the host's tables leave with it
    EXPECT_EQ(panels(), nullptr);
    EXPECT_EQ(platform(), nullptr);
}

TEST(SimPath, RootIsTheGrandparentFolderOfTheModule) {
    struct Case { const char* module; const char* root; };
    // A backslash path keeps its inner separators and only the root's trailing one becomes '/';
    // fewer than two separators give an empty root.
    const Case cases[] = {
        {"/opt/sim/gauges/mainpanel.so", "/opt/sim/"},
        {"C:\\Sim\\Gauges\\mod.gau", "C:\\Sim/"},
        {"gauges/mod.so", ""},
        {"mod.so", ""},
        {"", ""},
        {"/gauges/mod.so", "/"},
    };
    for (const Case& c : cases) {
        char root[SIM_PATH_MAX];
        sim_root_from_path(c.module, root, sizeof root);
        EXPECT_STREQ(root, c.root) << c.module;
    }
}

TEST(SimPath, FileNamesConcatenateAndCutAtTheBuffer) {
    char out[64];
    // The doubled slash from joining is kept, and every backslash turns into '/'.
    EXPECT_STREQ(sim_file_name("/opt/sim/", "\\panel\\qmx_navgau.cfg", out, sizeof out),
                 "/opt/sim//panel/qmx_navgau.cfg");
    EXPECT_STREQ(sim_file_name("", "\\panel\\x.cfg", out, sizeof out), "/panel/x.cfg");
    char small[8];
    // An 8-byte buffer holds 7 characters and the NUL.
    EXPECT_STREQ(sim_file_name("/opt/sim/", "/panel", small, sizeof small), "/opt/si");
    char folder[64];
    folder_of_path("/opt/sim/gauges/snd.so", folder, sizeof folder);
    EXPECT_STREQ(folder, "/opt/sim/gauges");
    char tiny[4];
    // The root is cut to 3 characters, and its separator, cut off, is never rewritten.
    sim_root_from_path("/opt/sim/gauges/mainpanel.so", tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "/op");
}

}  // namespace
