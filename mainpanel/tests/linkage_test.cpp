// The module's static declarations as the host reads them: the Linkage list, the
// gauge headers, their element trees and mouse lists, and the host tables asked
// for in ImportTable.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/module.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/tests/declaration_checks.h"
#include "mainpanel/tests/expected_gauges.h"

// The module's exported record, declared with C linkage so the tests read the same object the host
// would.
extern "C" MainpanelLinkage Linkage;

namespace {

using mainpanel_test::EXPECTED_GAUGES;

// The index must be below MAINPANEL_GAUGE_COUNT and its entry non-null; the listing test asserts
// the entries are non-null.
const GAUGEHDR& gauge_at(std::size_t i) { return *Linkage.gauges[i]; }

// occurrence picks the n-th match from 0. It is decremented only when the name matches: with 1,
// the first match tests 1 == 0 and drops to 0, and the second match returns.
const GAUGEHDR* find_gauge(std::string_view name, int occurrence = 0) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        if (gauge_at(i).gauge_name == name && occurrence-- == 0) return Linkage.gauges[i];
    }
    return nullptr;
}

TEST(MainpanelLinkage, HeadIsTheHostsModuleRecord) {
    EXPECT_EQ(Linkage.head.module_id, 0x13u);
    EXPECT_EQ(Linkage.head.module_status, 0u);
    EXPECT_EQ(Linkage.head.module_version, 0u);
    EXPECT_EQ(Linkage.head.link_version, 0x900u);
    EXPECT_NE(Linkage.head.module_init, nullptr);
    EXPECT_NE(Linkage.head.module_deinit, nullptr);
    // The list has MAINPANEL_GAUGE_COUNT + 1 entries, the last one null.
    EXPECT_EQ(Linkage.gauges[MAINPANEL_GAUGE_COUNT], nullptr) << "the gauge list is null-ended";
}

// EXPECTED_GAUGES gives each name and width in Linkage order; every height must be 0. Messages
// number the entries from 1.
TEST(MainpanelLinkage, ListsEveryGaugeByNameAndWidthInTableOrder) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        ASSERT_NE(Linkage.gauges[i], nullptr) << "entry " << i + 1;
        const GAUGEHDR& g = gauge_at(i);
        ASSERT_NE(g.gauge_name, nullptr) << "entry " << i + 1;
        EXPECT_EQ(std::string_view(g.gauge_name), EXPECTED_GAUGES[i].name) << "entry " << i + 1;
        EXPECT_EQ(g.size_x_mm, EXPECTED_GAUGES[i].width_mm) << g.gauge_name;
        EXPECT_EQ(g.size_y_mm, 0u) << g.gauge_name;
    }
}

// The set drops duplicate pointers, so an equal size proves no header appears twice. This is why
// the second USH_key_2 needs its own header, gauge_USH_key_2_b.
TEST(MainpanelLinkage, EveryEntryIsADistinctHeader) {
    std::set<const GAUGEHDR*> headers(Linkage.gauges, Linkage.gauges + MAINPANEL_GAUGE_COUNT);
    EXPECT_EQ(headers.size(), MAINPANEL_GAUGE_COUNT);
}

// Both same-named headers are pinned to list positions 58 and 103, and the null third lookup shows
// there are exactly two.
TEST(MainpanelLinkage, UshKey2IsDeclaredTwiceAsTwoGauges) {
    const GAUGEHDR* first = find_gauge("USH_key_2", 0);
    const GAUGEHDR* second = find_gauge("USH_key_2", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, &gauge_USH_key_2);
    EXPECT_EQ(second, &gauge_USH_key_2_b);
    EXPECT_EQ(find_gauge("USH_key_2", 2), nullptr);
    EXPECT_EQ(Linkage.gauges[58], first);
    EXPECT_EQ(Linkage.gauges[103], second);
}

// Names with spaces must match exactly; the underscore spellings must not exist.
TEST(MainpanelLinkage, NamesWithBlanksAreKeptLetterForLetter) {
    for (std::string_view name :
         {"Upper Panel Toggle", "EUP_R Toggle", "Nav Panel Open", "SPU Panel Toggle", "NAV Panel Close"}) {
        EXPECT_NE(find_gauge(name), nullptr) << name;
    }
    EXPECT_EQ(find_gauge("Upper_Panel_Toggle"), nullptr);
    EXPECT_EQ(find_gauge("EUP_R_Toggle"), nullptr);
}

TEST(MainpanelLinkage, HeadersCarryVersionAndTheStandardRoutines) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        const GAUGEHDR& g = gauge_at(i);
        SCOPED_TRACE(g.gauge_name);
        EXPECT_EQ(g.gauge_header_version, 800u);
        EXPECT_EQ(g.query_routine, gauge_std_query);
        EXPECT_EQ(g.install_routine, gauge_std_install);
        EXPECT_EQ(g.initialize_routine, gauge_std_initialize);
        EXPECT_EQ(g.update_routine, gauge_std_update);
        EXPECT_EQ(g.generate_routine, gauge_std_generate);
        EXPECT_EQ(g.draw_routine, gauge_std_draw);
        EXPECT_EQ(g.kill_routine, gauge_std_kill);
        EXPECT_EQ(g.reserved1, nullptr);
        EXPECT_EQ(g.user_data, 0u);
        EXPECT_EQ(g.parameters, nullptr);
        EXPECT_EQ(g.host_instance, nullptr);
    }
}

// Gauges without service work pass gauge_no_service rather than null, so only this one gauge may
// carry a null callback.
TEST(MainpanelLinkage, OnlyNasCounterResetLacksAGaugeCallback) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        const GAUGEHDR& g = gauge_at(i);
        if (std::string_view(g.gauge_name) == "NAS_Counter_Reset") {
            EXPECT_EQ(g.gauge_callback, nullptr);
        } else {
            EXPECT_NE(g.gauge_callback, nullptr) << g.gauge_name;
        }
    }
}

// These gauges have a null mouse list rather than an empty one, which mouse_list_problems would
// flag.
TEST(MainpanelLinkage, GaugesThatTakeNoClicksHaveNoMouseList) {
    for (std::string_view name : {"IniPanel", "Antiice_Kr_Lamp", "Antiice_Eng_Lamp"}) {
        const GAUGEHDR* g = find_gauge(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->mouse_rect, nullptr) << name;
    }
}

TEST(MainpanelLinkage, EveryElementTreeIsWellFormed) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        int elements = 0;
        for (const std::string& problem : mainpanel_test::element_tree_problems(gauge_at(i), &elements))
            ADD_FAILURE() << problem;
        // A gauge without a root comes back with 0 elements, so this check fails for it as well.
        EXPECT_GE(elements, 1) << gauge_at(i).gauge_name;
    }
}

TEST(MainpanelLinkage, EveryMouseListIsWellFormed) {
    for (std::size_t i = 0; i < MAINPANEL_GAUGE_COUNT; ++i) {
        for (const std::string& problem : mainpanel_test::mouse_list_problems(gauge_at(i))) ADD_FAILURE() << problem;
    }
}

TEST(MainpanelLinkage, AsksForPanelsPlatformHooksAndAircraftTables) {
    const uint32_t expected[] = {HOST_TABLE_PANELS, HOST_TABLE_PLATFORM, HOST_TABLE_HOOKS, HOST_TABLE_AIRCRAFT};
    std::size_t n = 0;
    // The ImportTable list ends at fnID 0. ASSERT_LT stops the test before expected is indexed
    // past its end.
    while (ImportTable[n].fnID != 0) {
        ASSERT_LT(n, std::size(expected)) << "unexpected table " << ImportTable[n].fnID;
        EXPECT_EQ(ImportTable[n].fnID, expected[n]);
        ++n;
    }
    EXPECT_EQ(n, std::size(expected));
    EXPECT_EQ(ImportTable[n].fnptr, nullptr) << "the list ends with (0, null)";
}

// The checks themselves catch the faults they are there for.
TEST(DeclarationChecks, FindCyclesPicturelessIconsAndOpenParents) {
    // An icon with no pictures but with a callback gives exactly one problem, hence the size 1
    // below.
    static ELEMENT_ICON empty_icon = icon(1, {0, 0}, 0, [](ELEMENT_ICON*) { return 0.0; });
    static ELEMENT_STATIC_IMAGE looped = static_image(2, {0, 0});
    static ELEMENT_HEADER* loop[] = {&looped.header, nullptr};
    // The child list names looped itself, so the link is set after looped exists, and the walk
    // meets looped as its own ancestor.
    looped.header.next_element = loop;
    // icon_gauge starts at roots[0], and only the first entry is walked, so looped stays out of
    // icon_gauge's tree.
    static ELEMENT_HEADER* roots[] = {&empty_icon.header, &looped.header};
    // A parent that is never closed, which mouse_list_problems reports as left open.
    static MOUSERECT open_parent[] = {mouse_parent(), mouse_end()};

    GAUGEHDR icon_gauge = gauge_header("icon", 10, &roots[0], nullptr, gauge_no_service);
    GAUGEHDR loop_gauge = gauge_header("loop", 10, &roots[1], open_parent, gauge_no_service);
    GAUGEHDR rootless = gauge_header("rootless", 10, nullptr, nullptr, gauge_no_service);

    EXPECT_EQ(mainpanel_test::element_tree_problems(icon_gauge).size(), 1u);
    EXPECT_FALSE(mainpanel_test::element_tree_problems(loop_gauge).empty());
    EXPECT_FALSE(mainpanel_test::element_tree_problems(rootless).empty());
    EXPECT_FALSE(mainpanel_test::mouse_list_problems(loop_gauge).empty());
}

}  // namespace
