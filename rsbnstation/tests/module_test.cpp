// The built module as the host sees it: its gauge list.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>

#include "gauge_core/gauge_decl.h"

namespace {

const std::string module_path = VK_SIM_DIR "/gauges/rsbnstation.so";

TEST(RsbnModule, DeclaresTheInvisibleLogicGauge) {
    // RTLD_NOW resolves every symbol at load, so an unresolved import fails here and dlerror()
    // explains why; RTLD_LOCAL keeps the module's symbols out of later lookups.
    void* module = ::dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto* head = static_cast<const LINKAGE_HEAD*>(::dlsym(module, "Linkage"));
    auto* imports = static_cast<const IMPORT_ENTRY*>(::dlsym(module, "ImportTable"));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(head->module_id, LINKAGE_MODULE_ID);
    EXPECT_EQ(head->link_version, LINKAGE_LINK_VERSION);
    EXPECT_EQ(imports[0].fnID, 0x0Fu);

    // The gauge list is an array of GAUGEHDR pointers found at a fixed byte offset from the
    // linkage head and ended by a null, so a null second entry means exactly one gauge.
    auto* gauges = reinterpret_cast<GAUGEHDR* const*>(reinterpret_cast<const char*>(head) + LINKAGE_GAUGES_OFFSET);
    ASSERT_NE(gauges[0], nullptr);
    EXPECT_EQ(gauges[1], nullptr);
    const GAUGEHDR& g = *gauges[0];
    EXPECT_STREQ(g.gauge_name, "rsbn-logic");
    EXPECT_EQ(g.gauge_header_version, 800u);
    EXPECT_EQ(g.size_x_mm, 100u);
    EXPECT_EQ(g.size_y_mm, 0u);
    EXPECT_EQ(g.mouse_rect, nullptr);
    EXPECT_NE(g.gauge_callback, nullptr);
    ASSERT_NE(g.elements_list, nullptr);
    // elements_list points at the first element pointer; the gauge's face is one static image with
    // nothing chained after it.
    const ELEMENT_HEADER* face = *g.elements_list;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(face->next_element, nullptr);
    ::dlclose(module);
}

}  // namespace
