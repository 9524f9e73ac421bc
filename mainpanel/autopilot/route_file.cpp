/*
 * Turns route-file text into RouteLeg values and finds route files on disk. Cursor walks one line
 * field by field for parse_route_line, which builds a leg in a local copy and hands it out only
 * after every field converts and passes its range check. read_route_leg streams a file in fixed
 * blocks, keeps only the wanted line and passes it to parse_route_line. route_file_at lists a
 * folder's ".dat" files in sorted order, so an index picks the same file on each call while the
 * folder is unchanged.
 */
#include "mainpanel/autopilot/route_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A cursor over one line, converting fields the way the utility's format reads them.
struct Cursor {
    const char* p;
    const char* end;

    void skip_blanks() {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f')) ++p;
    }
    // Optional blanks, an optional sign, then a number in plain or exponent form.
    bool real(double* out) {
        skip_blanks();
        // std::from_chars takes no leading plus, so a single '+' is stepped over here; in "+-5" it
        // is left in place and the conversion fails.
        if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
        auto [next, ec] = std::from_chars(p, end, *out, std::chars_format::general);
        if (ec != std::errc() || next == p) return false;
        p = next;
        // from_chars also accepts "inf" and "nan"; they are refused here as not finite.
        return std::isfinite(*out);
    }
    bool integer(int* out) {
        skip_blanks();
        if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
        // A value outside int gives result_out_of_range and so a failed field.
        auto [next, ec] = std::from_chars(p, end, *out);
        if (ec != std::errc() || next == p) return false;
        p = next;
        return true;
    }
    bool literal(char c) {
        // No blanks are skipped before a separator: "1 ,2" fails at the comma.
        if (p >= end || *p != c) return false;
        ++p;
        return true;
    }
};

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool distance_ok(double v) { return std::fabs(v) <= ROUTE_DISTANCE_LIMIT; }

bool ends_in_dat(const char* name) {
    const std::size_t n = std::strlen(name);
    // "a.DAT" (5 characters) passes; ".dat" alone does not.
    if (n < 5) return false;  // a name besides the extension
    const char* ext = name + n - 4;
    return ext[0] == '.' && (ext[1] == 'd' || ext[1] == 'D') && (ext[2] == 'a' || ext[2] == 'A') &&
           (ext[3] == 't' || ext[3] == 'T');
}

}  // namespace

bool parse_route_line(const char* line, std::size_t length, RouteLeg* leg) {
    if (line == nullptr || leg == nullptr) return false;
    // The line end is not part of the name when the closing quote is missing.
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
    Cursor c{line, line + length};
    RouteLeg t;  // a leg is committed whole or not at all
    // The file's field order: these five reals, then the seven integers below, each followed by
    // its comma.
    double* reals[] = {&t.map_angle, &t.s, &t.z, &t.lbu, &t.switch_dist};
    for (double* r : reals) {
        if (!c.real(r) || !c.literal(',')) return false;
    }
    int* integers[] = {&t.channel, &t.mode, &t.set_track, &t.set_arc_range, &t.set_pt_track, &t.set_pt_azimuth,
                       &t.set_pt_range};
    for (int* i : integers) {
        if (!c.integer(i) || !c.literal(',')) return false;
    }
    if (!c.literal('"')) return false;
    const char* name = c.p;
    const char* name_end = static_cast<const char*>(std::memchr(name, '"', static_cast<std::size_t>(c.end - name)));
    // Without a closing quote the name runs to the line end; any text after a closing quote is not
    // examined.
    if (name_end == nullptr) name_end = c.end;
    if (name_end == name) return false;  // the name field needs at least one character
    // a NUL byte ends the name as it ends the text shown for it
    const std::size_t kept = strnlen(name, std::min(static_cast<std::size_t>(name_end - name), ROUTE_NAME_MAX - 1));
    // Zero when the name's first byte is NUL.
    if (kept == 0) return false;
    std::memcpy(t.name, name, kept);
    t.name[kept] = '\0';

    const bool valid = t.map_angle >= 0.0 && t.map_angle <= 360.0 && distance_ok(t.s) && distance_ok(t.z) &&
                       distance_ok(t.lbu) && distance_ok(t.switch_dist) && in_range(t.channel, 0, 49) &&
                       in_range(t.mode, 0, 6) && in_range(t.set_track, 0, 3600) && in_range(t.set_arc_range, 0, 5000) &&
                       in_range(t.set_pt_track, 0, 3600) && in_range(t.set_pt_azimuth, 0, 3600) &&
                       in_range(t.set_pt_range, 0, 9000);
    if (!valid) return false;
    *leg = t;
    return true;
}

bool read_route_leg(const char* path, int number, RouteLeg* leg) {
    if (path == nullptr || *path == '\0' || number < 1 || leg == nullptr) return false;
    // Plain reads into stack buffers: the automatic leg advance calls this from
    // the panel update, where nothing is allocated.
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char block[4096];
    // One byte beyond ROUTE_LINE_MAX holds the NUL written after the longest kept line.
    char line[ROUTE_LINE_MAX + 1];
    std::size_t length = 0;
    bool too_long = false;
    bool found = false;
    bool done = false;
    int line_no = 1;
    while (!done) {
        // A failed read (-1) ends the file just as a read of 0 bytes does.
        const ssize_t n = read(fd, block, sizeof block);
        const bool at_end = n <= 0;
        // At the end one pass runs with a made-up line end, so a last line without '\n' is still
        // parsed. Example: number 2 and "a\nb" keep 'b', then this pass parses it.
        const std::size_t count = at_end ? 1 : static_cast<std::size_t>(n);
        for (std::size_t i = 0; i < count && !done; ++i) {
            const bool line_end = at_end || block[i] == '\n';
            if (!line_end) {
                if (line_no == number) {
                    // Characters past ROUTE_LINE_MAX are dropped and mark the line too long, so it
                    // is refused whole rather than parsed cut short.
                    if (length < ROUTE_LINE_MAX) line[length++] = block[i];
                    else too_long = true;
                }
                continue;
            }
            // A line ends here; a last line without its line end counts too.
            if (line_no == number && (!at_end || length > 0)) {
                line[length] = '\0';
                found = !too_long && parse_route_line(line, length, leg);
            }
            ++line_no;
            // Reading stops as soon as the wanted line is over; the rest of the file is not read.
            done = at_end || line_no > number;
        }
    }
    close(fd);
    return found;
}

int route_file_at(const char* folder, int index, char* name, std::size_t size) {
    if (folder == nullptr || *folder == '\0') return 0;
    DIR* dir = opendir(folder);
    if (dir == nullptr) return 0;
    std::vector<std::string> names;
    std::string path;
    while (const dirent* e = readdir(dir)) {
        if (!ends_in_dat(e->d_name)) continue;
        path.assign(folder);
        // folder is not empty here, so back() is valid.
        if (path.back() != '/') path += '/';
        path += e->d_name;
        struct stat st {};
        // stat follows links, so a link to a regular file counts; a directory named "*.dat" does
        // not.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.emplace_back(e->d_name);
    }
    closedir(dir);
    // readdir gives no fixed order; sorting by byte value makes indexes stable, with uppercase
    // first ("B.dat" before "a.dat").
    std::sort(names.begin(), names.end());
    // The count is capped at 1 048 576 so it always fits the int result.
    const int count = static_cast<int>(std::min<std::size_t>(names.size(), 1u << 20));
    if (name != nullptr && size > 0) {
        name[0] = '\0';
        if (index >= 0 && index < count) {
            const std::string& n = names[static_cast<std::size_t>(index)];
            // Copies only when the name and its NUL fit; otherwise name stays empty while the
            // count is still returned.
            if (n.size() < size) std::memcpy(name, n.c_str(), n.size() + 1);
        }
    }
    return count;
}
