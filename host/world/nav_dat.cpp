/*
 * Reads a navaid file into a NavDat: read_nav_dat pulls the whole file through zlib into one
 * string, refusing folders, damaged or cut-short compressed data and oversized files, then hands
 * the text to parse_nav_dat. The parser drops a UTF-8 byte order mark, walks the text line by
 * line, skips the two header lines, splits each row into fields and checks every number against a
 * range before converting feet and nautical miles to metres and wrapping angles. Each row either
 * becomes one Navaid or is skipped with a "file:line: text" warning. Warnings stop being stored at
 * MAX_WARNINGS and are only counted after that.
 */
#include "host/world/nav_dat.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/angles.h"
#include "host/text.h"

namespace vkhost {

namespace {

constexpr double FEET = 0.3048;
constexpr double NAUTICAL_MILE = 1852.0;
// Checked after each append, so the text can pass this by at most one read buffer before the file
// is refused.
constexpr std::size_t MAX_FILE = 64u << 20;  // a worldwide file is a few MB
constexpr std::size_t MAX_QUOTED = 40;       // bytes of a bad field shown in its warning
// A row needs nine fields; the ninth and later ones form the name, and the eleventh takes the rest
// of the line, so a long name keeps its words and their spacing.
constexpr std::size_t MAX_FIELDS = 11;

struct Fields {
    std::array<std::string_view, MAX_FIELDS> f;
    std::size_t size = 0;
};

// Line endings are not blanks here because next_line has already cut them off.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Blank-separated fields; the last one keeps the rest of the line once
// MAX_FIELDS - 1 fields have been taken.
Fields fields_of(std::string_view line) {
    Fields out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        // Once ten fields are taken, the rest of the line becomes the last field, with trailing
        // blanks trimmed.
        if (out.size + 1 == MAX_FIELDS) {
            out.f[out.size++] = trim(line.substr(i));
            break;
        }
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        out.f[out.size++] = line.substr(start, i - start);
    }
    return out;
}

// The next line of `text` from `at`, without its LF, CRLF or CR ending; `at`
// moves past the ending.
std::string_view next_line(std::string_view text, std::size_t& at) {
    std::size_t start = at;
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        at = text.size();
        return text.substr(start);
    }
    at = end + 1;
    // A CR followed by LF counts as one ending, so CRLF text yields no empty line between rows.
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return text.substr(start, end - start);
}

// A field as a warning shows it: bytes that could steer a terminal written as
// \xNN, and a long field cut short, so that a binary file prints as text.
std::string shown(std::string_view field) {
    std::string out;
    std::size_t n = std::min(field.size(), MAX_QUOTED);
    for (std::size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(field[i]);
        // Quotes and backslashes are escaped too, so the field reads unambiguously inside the
        // quotes of its warning; a 50-byte field shows 40 bytes and then "...".
        if (c < 0x20 || c == 0x7F || c >= 0x80 || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (field.size() > n) out += "...";
    return out;
}

bool real(std::string_view text, double low, double high, double* out) {
    double v = 0;
    // NaN passes both bound comparisons, so the isfinite test is what rejects it; both bounds are
    // inclusive.
    if (!parse_double(text, &v) || !std::isfinite(v) || v < low || v > high) return false;
    *out = v;
    return true;
}

bool whole(std::string_view text, double low, double high, int32_t* out) {
    double v = 0;
    // The range check comes first, so the cast only sees values inside the caller's bounds, all of
    // which fit int32_t; "11030.0" gives 11030 and "110.5" is refused.
    if (!real(text, low, high, &v) || v != std::floor(v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

NavDat parse_nav_dat(std::string_view text, std::string_view file_name) {
    NavDat out;
    const std::string file(file_name);
    std::size_t suppressed = 0;
    bool ended = false;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line_number = 0;
    for (std::size_t at = 0; at < text.size() && !ended;) {
        std::string_view line = trim(next_line(text, at));
        // Blank lines are counted as well, so a warning's number matches the line in the file.
        ++line_number;
        if (line.empty()) continue;
        auto warn = [&](const std::string& what) {
            if (out.warnings.size() >= MAX_WARNINGS) {
                ++suppressed;
                return;
            }
            out.warnings.push_back(file + ":" + std::to_string(line_number) + ": " + what);
        };
        // The header is only recognised in the first two lines; such text further down fails as an
        // unknown row code.
        if (line_number <= 2 && (line == "I" || line == "A" || line.substr(0, 3) == "810" ||
                                 line.substr(0, 3) == "740" || line.substr(0, 4) == "1100")) {
            continue;  // origin marker and version line
        }
        Fields fields = fields_of(line);
        const auto& f = fields.f;
        int32_t code = 0;
        // The trimmed line is not empty here, so there is always at least one field to read.
        if (!whole(f[0], 0, 10000, &code)) {
            warn("expected a row code, not \"" + shown(f[0]) + "\"");
            continue;
        }
        // Rows after the end row are never read.
        if (code == 99) {
            ended = true;
            break;
        }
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
            // This continue leaves the switch and moves on to the next line.
            default: warn("row code " + std::to_string(code) + " is not a navaid this reader knows; skipped"); continue;
        }
        // The nine fields are code, latitude, longitude, elevation, frequency, range, the seventh
        // field, ident and at least one word of name.
        if (fields.size < 9) {
            warn("a row of code " + std::to_string(code) + " needs at least 9 fields");
            continue;
        }
        double elevation_ft = 0, range_nm = 0, extra = 0;
        int32_t frequency = 0;
        // The && chain stops at the first field that fails, and any earlier fields it set are
        // discarded along with n.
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
        for (std::size_t i = 8; i < fields.size; ++i) {
            if (!n.name.empty()) n.name += ' ';
            n.name += f[i];
        }
        // Angles: some files write a variation west of north as 352.1 rather
        // than -7.9, or a course just past north as 360.192.
        switch (n.kind) {
            case Navaid::Kind::Vor:
                // The range is checked on the raw value, before wrapping, so only -360..360 is
                // accepted.
                ok = extra >= -360 && extra <= 360;
                n.variation = wrap180(extra);
                break;
            case Navaid::Kind::Glideslope: {
                // For example, 300123.456 gives floor(300.123456) = 300, so the angle is 3.00
                // degrees and the course is 123.456; a negative value gives a negative angle and
                // is refused.
                double angle = std::floor(extra / 1000.0) / 100.0;  // angle x 100000 + bearing
                double course = extra - std::floor(extra / 1000.0) * 1000.0;
                n.glide_angle = angle;
                ok = angle > 0.5 && angle < 10 && course <= 720;
                n.course = wrap360(course);
                break;
            }
            case Navaid::Kind::Localizer:
            case Navaid::Kind::OuterMarker:
            case Navaid::Kind::MiddleMarker:
            case Navaid::Kind::InnerMarker:
                ok = extra >= -360 && extra <= 720;
                n.course = wrap360(extra);
                break;
            case Navaid::Kind::Dme:
                ok = extra >= -100 && extra <= 100;
                // A bias of up to 100 nautical miles either way, stored in metres.
                n.dme_bias = extra * NAUTICAL_MILE;
                break;
            case Navaid::Kind::Ndb: break;
        }
        // Marker beacons get no frequency check.
        bool radio = n.kind != Navaid::Kind::OuterMarker && n.kind != Navaid::Kind::MiddleMarker &&
                     n.kind != Navaid::Kind::InnerMarker;
        // The VHF band from 108.00 to 136.00 MHz, written as MHz x 100.
        if (ok && radio && n.kind != Navaid::Kind::Ndb) ok = n.frequency >= 10800 && n.frequency <= 13600;
        if (ok && n.kind == Navaid::Kind::Ndb) ok = n.frequency >= 100 && n.frequency <= 2000;
        if (!ok) {
            warn("the course, angle, variation, bias or frequency is out of range");
            continue;
        }
        out.navaids.push_back(std::move(n));
    }
    // This summary comes after the capped list, so warnings can hold one more entry than
    // MAX_WARNINGS.
    if (suppressed > 0) out.warnings.push_back(file + ": " + std::to_string(suppressed) + " more warnings not shown");
    // The function returns before the end-row check, so an empty file reports only this error
    // together with its first warning.
    if (out.navaids.empty()) {
        out.error = file + ": no navaids in the file";
        if (!out.warnings.empty()) out.error += " (first problem: " + out.warnings.front() + ")";
        return out;
    }
    if (!ended) out.warnings.push_back(file + ": no end row \"99\": the file may be cut short");
    return out;
}

NavDat read_nav_dat(const std::string& path) {
    NavDat out;
    std::error_code ec;
    // If the check itself fails, ec takes the error and gzopen below reports the problem instead.
    if (std::filesystem::is_directory(path, ec)) {
        out.error = path + ": is a directory, not a navaid file";
        return out;
    }
    // Cleared so that a failure that leaves errno untouched does not show an older error's text.
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (file == nullptr) {
        out.error = path + ": cannot be read" + (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "");
        return out;
    }
    // What zlib says went wrong; a read error of the file itself in its own words.
    auto trouble = [&file]() {
        int code = Z_OK;
        const char* what = gzerror(file, &code);
        if (code == Z_ERRNO) return std::string(std::strerror(errno));
        return std::string(what != nullptr ? what : "unknown error");
    };
    std::string text;
    char buffer[65536];
    for (;;) {
        int n = gzread(file, buffer, sizeof buffer);
        if (n < 0) {
            out.error = path + ": cannot be read (" + trouble() + ")";
            gzclose(file);
            return out;
        }
        // Zero is either a clean end or a compressed stream that stopped early; gzerror tells the
        // two apart, and Z_BUF_ERROR marks the cut-short case.
        if (n == 0) {
            // 0 is also what a compressed stream that stops early gives
            int code = Z_OK;
            gzerror(file, &code);
            if (code != Z_OK) {
                out.error = path + (code == Z_BUF_ERROR ? ": the compressed data ends early: the file is cut short"
                                                        : ": cannot be read (" + trouble() + ")");
                gzclose(file);
                return out;
            }
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > MAX_FILE) {
            out.error = path + ": larger than a navaid file can be";
            gzclose(file);
            return out;
        }
    }
    // Closing can also report a truncated compressed stream, so its result decides whether the
    // text is used at all.
    if (int closed = gzclose(file); closed != Z_OK) {
        out.error = path + (closed == Z_BUF_ERROR ? ": the compressed data ends early: the file is cut short"
                                                  : ": cannot be read (closing it failed)");
        return out;
    }
    // The path is used as the file name in every warning.
    return parse_nav_dat(text, path);
}

}  // namespace vkhost
