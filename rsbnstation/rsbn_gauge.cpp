// The module rsbnstation: one invisible gauge, "rsbn-logic", whose callback owns
// the RSBN set (RsbnLogic). The set is created on the post-install that follows
// a connection of the gauge's panel window and dropped on disconnection, so the
// beacon file is read anew each time the window is connected.
//
// When the gauge is placed more than once, the placement whose post-install
// created the set owns it: only that one runs it and releases it, so the set
// advances once per panel update however many placements there are.
#include <memory>
#include <string>

#include "gauge_core/module.h"
#include "gauge_core/sim_path.h"
#include "rsbnstation/rsbn_gauge.h"
#include "rsbnstation/rsbn_logic.h"

extern "C" {
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {0, nullptr},
};
}

namespace {

bool createPending = false;
std::unique_ptr<RsbnLogic> logic;
GAUGEHDR* logic_owner = nullptr;

// Folder of the module file named by the host's module handle; empty when the
// host gives no name (or one too long to be whole).
std::string ModuleFolder(uintptr_t module_handle) {
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr || p->module_file_name == nullptr) return {};
    char path[SIM_PATH_MAX];
    uint32_t n = p->module_file_name(module_handle, path, sizeof path);
    if (n == 0 || n >= sizeof path - 1) return {};
    path[n] = '\0';
    char folder[SIM_PATH_MAX];
    folder_of_path(path, folder, sizeof folder);
    return folder;
}

void rsbn_logic_callback(GAUGEHDR* gauge, int32_t service_id, uintptr_t extra_data) {
    switch (service_id) {
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
        createPending = true;
        break;
    case PANEL_SERVICE_DISCONNECT:
        if (logic && gauge != logic_owner) break;
        logic.reset();
        logic_owner = nullptr;
        createPending = true;
        break;
    case PANEL_SERVICE_POST_INSTALL: {
        if (!createPending) break;
        std::string folder = ModuleFolder(extra_data);
        logic = std::make_unique<RsbnLogic>();
        logic_owner = gauge;
        createPending = false;
        logic->LoadStations(folder);
        break;
    }
    case PANEL_SERVICE_POST_UPDATE:
        if (logic && gauge == logic_owner) logic->Update();
        break;
    default:
        break;
    }
}

ELEMENT_STATIC_IMAGE rsbn_logic_face = static_image(0x6100, {0, 0});

}  // namespace

GAUGEHDR gauge_rsbn_logic = gauge_header("rsbn-logic", 100, &root<rsbn_logic_face>, nullptr, rsbn_logic_callback);

VK_LINKAGE(module_init_nothing, module_init_nothing, &gauge_rsbn_logic);

// The set as the tests see it (null while the gauge's window is disconnected).
RsbnLogic* rsbn_logic_instance() { return logic.get(); }
