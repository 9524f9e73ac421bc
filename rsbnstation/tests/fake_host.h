// A minimal host for driving the module's code in-process: named variables,
// token values and the module file name, filled into the module's ImportTable.
// (The full host and its test bed load the built module; this one lets the
// tests reach the logic object and its receiver directly.)
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gauge_core/host_interface.h"
#include "rsbnstation/rsbn_constants.h"

struct FakeHost {
    static inline std::vector<std::pair<std::string, double>> named;
    static inline std::map<uint32_t, double> tokens;
    static inline std::string module_path;
    static inline int units_queries = 0;
    static inline int registrations = 0;
    static inline std::vector<std::string> writes;  // names in the order written
    static constexpr int32_t number_units = 7;

    static int32_t check(const char* name) {
        for (std::size_t i = 0; i < named.size(); ++i)
            if (named[i].first == name) return static_cast<int32_t>(i);
        return -1;
    }
    static int32_t reg(const char* name) {
        ++registrations;
        int32_t id = check(name);
        if (id >= 0) return id;
        named.emplace_back(name, 0.0);
        return static_cast<int32_t>(named.size() - 1);
    }
    // Values pass only in the "number" units, so a set that never asked for
    // them reads and writes nothing.
    static double get(int32_t id, int32_t units) {
        if (units != number_units) return 0.0;
        return id >= 0 && id < static_cast<int32_t>(named.size()) ? named[id].second : 0.0;
    }
    static void set(int32_t id, double v, int32_t units) {
        if (units != number_units || id < 0 || id >= static_cast<int32_t>(named.size())) return;
        named[id].second = v;
        writes.push_back(named[id].first);
    }
    static int32_t units(const char* name) {
        ++units_queries;
        return std::strcmp(name, "number") == 0 ? number_units : -1;
    }
    static void init_var(MODULE_VAR* v) { v->var_ptr = &tokens; }
    static void lookup(MODULE_VAR* v) {
        v->var_old = v->var_value;
        auto it = tokens.find(v->id);
        v->var_value = it == tokens.end() ? 0.0 : it->second;
    }
    static uint32_t module_name(uintptr_t, char* buffer, uint32_t size) {
        if (module_path.empty() || size == 0) return 0;
        std::size_t n = std::min<std::size_t>(module_path.size(), size - 1);
        std::memcpy(buffer, module_path.data(), n);
        buffer[n] = '\0';
        return static_cast<uint32_t>(n);
    }

    static inline PANELS panels_table = [] {
        PANELS p{};
        p.check_named_variable = check;
        p.register_named_variable = reg;
        p.get_named_variable_typed_value = get;
        p.set_named_variable_typed_value = set;
        p.get_units_enum = units;
        p.initialize_var = init_var;
        p.lookup_var = lookup;
        return p;
    }();
    static inline PLATFORM_SERVICES platform_table = [] {
        PLATFORM_SERVICES p{};
        p.module_file_name = module_name;
        return p;
    }();

    // Fills the module's ImportTable and starts from an empty simulator.
    static void Install() {
        ImportTable[0].fnptr = &panels_table;
        ImportTable[1].fnptr = &platform_table;
        named.clear();
        tokens.clear();
        writes.clear();
        registrations = 0;
        module_path.clear();
    }

    static void SetNamed(const std::string& name, double v) { set(reg(name.c_str()), v, number_units); }
    static double Named(const std::string& name) {
        int32_t id = check(name.c_str());
        return id < 0 ? 0.0 : named[id].second;
    }

    // Aircraft position in the host's token units.
    static void PlaceAircraft(double lon_deg, double lat_deg, double alt_m) {
        tokens[72] = lon_deg * rsbn_deg_to_rad / (rsbn_pi / 140737488355328.0);
        tokens[71] = lat_deg * rsbn_deg_to_rad / (rsbn_pi * 4.9991251530982076e-08);
        tokens[73] = alt_m;
    }
};
