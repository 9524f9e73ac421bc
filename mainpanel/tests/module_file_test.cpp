// The built module file as the host meets it: loaded with dlopen, it shows exactly
// Linkage and ImportTable, and the gauge names read through Linkage (what
// "panelhost --list-gauges" prints) are the inventory in order.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gauge_core/gauge_decl.h"
#include "mainpanel/tests/expected_gauges.h"

namespace {

const std::string MODULE_PATH = std::string(VK_SIM_DIR) + "/gauges/mainpanel.so";

class MainpanelModuleFile : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(MODULE_PATH.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }
    void* handle_ = nullptr;
};

// The names in the module's Linkage list, read without knowing its length.
std::vector<std::string> gauge_names(const void* linkage) {
    std::vector<std::string> names;
    const auto* list = reinterpret_cast<GAUGEHDR* const*>(static_cast<const char*>(linkage) + LINKAGE_GAUGES_OFFSET);
    for (; *list != nullptr && names.size() < 1000; ++list) names.emplace_back((*list)->gauge_name);
    return names;
}

TEST_F(MainpanelModuleFile, ExportsLinkageAndImportTable) {
    EXPECT_NE(dlsym(handle_, "Linkage"), nullptr);
    EXPECT_NE(dlsym(handle_, "ImportTable"), nullptr);
}

TEST_F(MainpanelModuleFile, HidesGaugesStateAndHelpers) {
    for (const char* symbol : {"gauge_AZS_PVD", "gauge_NAVGAU_System", "dc_power", "azs_pt1000", "fary_position",
                               "gauge_no_service", "gauge_std_update", "panels", "trigger_key_event",
                               "_Z16gauge_no_serviceP8GAUGEHDRim", "_Z6panelsv"}) {
        EXPECT_EQ(dlsym(handle_, symbol), nullptr) << symbol << " is visible";
    }
}

TEST_F(MainpanelModuleFile, ListsTheGaugesInDeclarationOrder) {
    const void* linkage = dlsym(handle_, "Linkage");
    ASSERT_NE(linkage, nullptr);
    EXPECT_EQ(static_cast<const LINKAGE_HEAD*>(linkage)->module_id, 0x13u);
    const std::vector<std::string> names = gauge_names(linkage);
    ASSERT_EQ(names.size(), mainpanel_test::EXPECTED_GAUGES.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], mainpanel_test::EXPECTED_GAUGES[i].name) << "entry " << i + 1;
}

}  // namespace
