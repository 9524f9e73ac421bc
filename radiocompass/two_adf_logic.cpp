// Two_ADF_Logic: the invisible gauge that runs both ARK-11 receivers.
//
// Reads : the DC bus (volts), the simulation time (time base, seconds), the
//         18 Hz tick count; the ADF relative bearing (radians) and signal
//         aircraft variables, index 1 and 2 (sim_tokens.h names them all).
// Writes: the host's ADF 1 and ADF 2 frequencies by their BCD32 key events;
//         ARK11_STR1_POS and ARK11_STR2_POS (registered by name).
// Files : "ark11.dat" loaded on connect and saved on pre-kill; "ark11.cfg"
//         imported for one receiver when its panel's reload area is pressed.
// Nothing works unless this gauge is placed on a panel.
#include <cstdio>
#include <cstring>

#include "gauge_core/module.h"
#include "gauge_core/sim_path.h"
#include "gauge_core/sim_tokens.h"
#include "gauge_core/user_files.h"
#include "radiocompass/ark11_channels.h"
#include "radiocompass/ark11_state.h"

Ark11Receiver ark11_receivers[2];

namespace {

constexpr double BUS_ON_VOLTS = 20.0;
constexpr int32_t SIMVAR_ADF_SIGNAL = sim_aircraft_vars::ADF_SIGNAL;
constexpr int32_t SIMVAR_ADF_RADIAL = sim_aircraft_vars::ADF_BEARING;
constexpr const char* PUBLISHED_NAMES[2] = {"ARK11_STR1_POS", "ARK11_STR2_POS"};
constexpr uint32_t KEY_SET_FREQUENCY[2] = {ARK11_KEY_ADF1_SET, ARK11_KEY_ADF2_SET};

MODULE_VAR time_base = token(sim_tokens::SIM_TIME);
MODULE_VAR bus_volts = token(sim_tokens::BUS_VOLTAGE);
MODULE_VAR tick_count = token(sim_tokens::TICK18);

// The module handle the host gave with the post-install service: the fallback
// for finding the gauges folder when the host does not name its program.
uintptr_t module_handle = 0;
bool module_handle_known = false;
// The memory file could not be located at connect (the handle comes with the
// post-install that follows), so it is loaded then; nothing is saved before.
bool memory_load_pending = false;

bool gauges_folder(char* folder, std::size_t size) {
    folder[0] = '\0';
    PLATFORM_SERVICES* p = platform();
    if (p == nullptr) return false;
    char path[SIM_PATH_MAX];
    if (p->host_program_path != nullptr) {
        const uint32_t n = p->host_program_path(path, sizeof path);
        if (n > 0 && n < sizeof path) {
            path[n] = '\0';
            char program_folder[SIM_PATH_MAX];
            folder_of_path(path, program_folder, sizeof program_folder);
            if (program_folder[0] != '\0') {
                const int len = std::snprintf(folder, size, "%s/gauges", program_folder);
                return len > 0 && static_cast<std::size_t>(len) < size;
            }
        }
    }
    if (module_handle_known && p->module_file_name != nullptr) {
        const uint32_t n = p->module_file_name(module_handle, path, sizeof path);
        if (n > 0 && n < sizeof path) {
            path[n] = '\0';
            folder_of_path(path, folder, size);
            return folder[0] != '\0';
        }
    }
    folder[0] = '\0';
    return false;
}

// In a tree installed for all users the memory is the user's own copy once
// they saved one; until then the shipped file is read.
void load_memory() {
    char shipped[SIM_PATH_MAX];
    char path[SIM_PATH_MAX];
    ark11_file_path(ARK11_DAT_NAME, shipped, sizeof shipped);
    user_read_name(shipped, path, sizeof path);
    memory_load_pending = path[0] == '\0';
    if (!memory_load_pending) ark11_load_memory(path, ark11_receivers);
}

void save_memory() {
    if (memory_load_pending) return;  // never loaded: the file on disk is newer than our memory
    char shipped[SIM_PATH_MAX];
    char path[SIM_PATH_MAX];
    ark11_file_path(ARK11_DAT_NAME, shipped, sizeof shipped);
    if (user_save_name(shipped, path, sizeof path)) ark11_save_memory(path, ark11_receivers);
}

void import_channels(int r) {
    char shipped[SIM_PATH_MAX];
    char path[SIM_PATH_MAX];
    ark11_file_path(ARK11_CFG_NAME, shipped, sizeof shipped);
    user_read_name(shipped, path, sizeof path);
    ark11_import_channels(path, r + 1, ark11_receivers[r]);
}

void update() {
    for (int r = 0; r < 2; ++r) {
        Ark11Receiver& rx = ark11_receivers[r];
        ark11_latch_live(rx);  // the bus as the previous update saw it
        ark11_follow_memory(rx);
        uint32_t word = 0;
        if (ark11_retune(rx, &word)) trigger_key_event(KEY_SET_FREQUENCY[r], word);
        ark11_latch_locks(rx);
        if (rx.reload_requested == 1) {
            import_channels(r);
            rx.reload_requested = 0;
        }
    }

    const double seconds = token_value(&time_base);
    const int32_t powered = token_value(&bus_volts) > BUS_ON_VOLTS ? 1 : 0;
    int32_t gate[2];
    for (int r = 0; r < 2; ++r) {
        gate[r] = powered * ark11_receivers[r].power_switch;
        ark11_receivers[r].bus_powered = powered;
    }
    const double ticks = token_value(&tick_count);
    for (int r = 0; r < 2; ++r) {
        ark11_pointer_step(ark11_receivers[r], gate[r], ark11_jitter(r, seconds), ark11_wander(r, ticks));
    }
    for (Ark11Receiver& rx : ark11_receivers) ark11_wrap_needle(rx);

    // Kept for the pointer step of the next update.
    const int32_t radian = get_units_enum("radian");
    const int32_t number = get_units_enum("number");
    for (int r = 0; r < 2; ++r) {
        ark11_take_host_reading(ark11_receivers[r], aircraft_varget(SIMVAR_ADF_RADIAL, radian, r + 1),
                                aircraft_varget(SIMVAR_ADF_SIGNAL, number, r + 1));
    }
}

void two_adf_logic_callback(GAUGEHDR*, int32_t service_id, uintptr_t extra_data) {
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        for (int r = 0; r < 2; ++r)
            register_var_by_name(&ark11_receivers[r].needle_deg, TYPE_FLOAT64, PUBLISHED_NAMES[r]);
        break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
        for (Ark11Receiver& rx : ark11_receivers) ark11_write_band_table(rx);
        load_memory();
        break;
    case PANEL_SERVICE_POST_INSTALL:
        module_handle = extra_data;
        module_handle_known = true;
        if (memory_load_pending) load_memory();
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        update();
        break;
    case PANEL_SERVICE_PRE_KILL:
        save_memory();
        for (const char* name : PUBLISHED_NAMES) unregister_var_by_name(name);
        break;
    default:
        break;
    }
}

ELEMENT_STATIC_IMAGE logic_face = static_image(0x5A00, {0, 0});

}  // namespace

void ark11_file_path(const char* file_name, char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    char folder[SIM_PATH_MAX];
    if (!gauges_folder(folder, sizeof folder)) return;
    const int len = std::snprintf(out, size, "%s/%s", folder, file_name);
    if (len < 0 || static_cast<std::size_t>(len) >= size) out[0] = '\0';  // a cut path names another file
}

void ark11_reset_module_state() {
    for (Ark11Receiver& rx : ark11_receivers) rx = Ark11Receiver{};
    time_base = token(sim_tokens::SIM_TIME);
    bus_volts = token(sim_tokens::BUS_VOLTAGE);
    tick_count = token(sim_tokens::TICK18);
    module_handle = 0;
    module_handle_known = false;
    memory_load_pending = false;
}

GAUGEHDR gauge_two_adf_logic = gauge_header("Two_ADF_Logic", 20, &root<logic_face>, nullptr, two_adf_logic_callback);
