#include "host/world/nav_dat.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/text.h"

namespace vkhost {

namespace {

constexpr double FEET = 0.3048;
constexpr double NAUTICAL_MILE = 1852.0;
constexpr std::size_t MAX_FILE = 64u << 20;  // a worldwide file is a few MB

// Blank-separated fields; the last one keeps the rest of the line once `count`
// fields have been taken.
std::vector<std::string_view> fields_of(std::string_view line, std::size_t count) {
    std::vector<std::string_view> f;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (f.size() + 1 == count) {
            f.push_back(trim(line.substr(i)));
            break;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        f.push_back(line.substr(start, i - start));
    }
    return f;
}

bool real(std::string_view text, double low, double high, double* out) {
    double v = 0;
    if (!parse_double(text, &v) || !std::isfinite(v) || v < low || v > high) return false;
    *out = v;
    return true;
}

bool whole(std::string_view text, double low, double high, int32_t* out) {
    double v = 0;
    if (!real(text, low, high, &v) || v != std::floor(v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

NavDat parse_nav_dat(std::string_view text, std::string_view file_name) {
    NavDat out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line_number = 0;
    for (std::string_view raw : split_lines(text)) {
        ++line_number;
        std::string_view line = trim(raw);
        if (line.empty()) continue;
        auto warn = [&](const std::string& what) {
            out.warnings.push_back(std::string(file_name) + ":" + std::to_string(line_number) + ": " + what);
        };
        if (line_number <= 2 && (line == "I" || line == "A" || line.substr(0, 3) == "810" ||
                                 line.substr(0, 3) == "740" || line.substr(0, 4) == "1100")) {
            continue;  // origin marker and version line
        }
        std::vector<std::string_view> f = fields_of(line, 11);
        int32_t code = 0;
        if (!whole(f[0], 0, 10000, &code)) {
            warn("expected a row code, not \"" + std::string(f[0]) + "\"");
            continue;
        }
        if (code == 99) break;  // end of the file
        Navaid n;
        switch (code) {
            case 2: n.kind = Navaid::Kind::Ndb; break;
            case 3: n.kind = Navaid::Kind::Vor; break;
            case 4:
            case 5: n.kind = Navaid::Kind::Localizer; break;
            case 6: n.kind = Navaid::Kind::Glideslope; break;
            case 7: n.kind = Navaid::Kind::OuterMarker; break;
            case 8: n.kind = Navaid::Kind::MiddleMarker; break;
            case 9: n.kind = Navaid::Kind::InnerMarker; break;
            case 12:
            case 13: n.kind = Navaid::Kind::Dme; break;
            default: warn("row code " + std::to_string(code) + " is not a navaid this reader knows; skipped"); continue;
        }
        if (f.size() < 9) {
            warn("a row of code " + std::to_string(code) + " needs at least 9 fields");
            continue;
        }
        double elevation_ft = 0, range_nm = 0, extra = 0;
        int32_t frequency = 0;
        bool ok = real(f[1], -90, 90, &n.latitude) && real(f[2], -180, 180, &n.longitude) &&
                  real(f[3], -2000, 30000, &elevation_ft) && whole(f[4], 0, 200000, &frequency) &&
                  real(f[5], 0, 2000, &range_nm) && real(f[6], -1e9, 1e9, &extra);
        if (!ok) {
            warn("latitude, longitude, elevation, frequency, range or the seventh field is not a number in range");
            continue;
        }
        n.elevation = elevation_ft * FEET;
        n.frequency = frequency;
        n.range = range_nm * NAUTICAL_MILE;
        n.ident = std::string(f[7]);
        for (std::size_t i = 8; i < f.size(); ++i) {
            if (!n.name.empty()) n.name += ' ';
            n.name += f[i];
        }
        switch (n.kind) {
            case Navaid::Kind::Vor:
                ok = extra >= -180 && extra <= 180;
                n.variation = extra;
                break;
            case Navaid::Kind::Glideslope: {
                double angle = std::floor(extra / 1000.0) / 100.0;  // angle x 100000 + bearing
                n.course = extra - std::floor(extra / 1000.0) * 1000.0;
                n.glide_angle = angle;
                ok = angle > 0.5 && angle < 10 && n.course >= 0 && n.course <= 360;
                break;
            }
            case Navaid::Kind::Localizer:
            case Navaid::Kind::OuterMarker:
            case Navaid::Kind::MiddleMarker:
            case Navaid::Kind::InnerMarker:
                ok = extra >= 0 && extra <= 360;
                n.course = extra;
                break;
            case Navaid::Kind::Dme:
                ok = extra >= -100 && extra <= 100;
                n.dme_bias = extra * NAUTICAL_MILE;
                break;
            case Navaid::Kind::Ndb: break;
        }
        bool radio = n.kind != Navaid::Kind::OuterMarker && n.kind != Navaid::Kind::MiddleMarker &&
                     n.kind != Navaid::Kind::InnerMarker;
        if (ok && radio && n.kind != Navaid::Kind::Ndb) ok = n.frequency >= 10800 && n.frequency <= 13600;
        if (ok && n.kind == Navaid::Kind::Ndb) ok = n.frequency >= 100 && n.frequency <= 2000;
        if (!ok) {
            warn("the course, angle, variation, bias or frequency is out of range");
            continue;
        }
        out.navaids.push_back(std::move(n));
    }
    return out;
}

NavDat read_nav_dat(const std::string& path) {
    NavDat out;
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (file == nullptr) {
        out.error = path + ": cannot be read";
        return out;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        int n = gzread(file, buffer, sizeof buffer);
        if (n < 0) {
            out.error = path + ": cannot be read (damaged compressed data)";
            gzclose(file);
            return out;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > MAX_FILE) {
            out.error = path + ": larger than a navaid file can be";
            gzclose(file);
            return out;
        }
    }
    gzclose(file);
    if (text.empty()) {
        // an empty or unreadable file (a folder, say) holds no stations
        std::ifstream probe(path);
        if (!probe) {
            out.error = path + ": cannot be read";
            return out;
        }
    }
    NavDat parsed = parse_nav_dat(text, path);
    return parsed;
}

}  // namespace vkhost
