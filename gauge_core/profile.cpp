// INI profile reader and writer; see profile.h for the behaviour contract.
//
// The file is held as a list of lines, each with its own terminator, so a
// writer can change or remove one line and put every other byte back exactly
// as it was read. Nothing here has a fixed-size line or name buffer.
#include "gauge_core/profile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// The Windows reader drops one pair of matching quotes around a value.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Windows trims only trailing spaces from the caller's default text.
std::string_view default_of(const char* text) {
    std::string_view d = text ? std::string_view(text) : std::string_view();
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    return d;
}

struct Line {
    std::string text;  // without terminator
    std::string eol;   // "\n", "\r\n", "\r" or "" for a last line without one
};

enum class Kind { Other, Section, Entry };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // trimmed section or key name
    std::string_view value;  // entries: trimmed, unquoted value
    size_t value_pos = 0;    // entries: offset of the first character after '='
};

class Document {
public:
    explicit Document(const std::string& data) {
        size_t pos = 0;
        const size_t n = data.size();
        while (pos < n) {
            size_t end = pos;
            while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
            Line line;
            line.text.assign(data, pos, end - pos);
            if (end < n) {
                if (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
                    line.eol = "\r\n";
                else
                    line.eol = std::string(1, data[end]);
            }
            pos = end + line.eol.size();
            lines_.push_back(std::move(line));
        }
        has_bom_ = data.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
    }

    std::string serialize() const {
        std::string out;
        for (const Line& l : lines_) {
            out += l.text;
            out += l.eol;
        }
        return out;
    }

    size_t size() const { return lines_.size(); }

    Parsed parse(size_t index) const {
        std::string_view text = lines_[index].text;
        size_t skipped = 0;
        // A UTF-8 mark in front of the first section would otherwise hide it.
        if (index == 0 && has_bom_) skipped = kUtf8Bom.size();
        text.remove_prefix(skipped);
        Parsed p;
        const std::string_view lead = trim(text);
        if (!lead.empty() && lead.front() == '[') {
            const size_t close = lead.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                p.kind = Kind::Section;
                p.name = trim(lead.substr(1, close - 1));
                return p;
            }
        }
        const size_t eq = text.find('=');
        if (eq != std::string_view::npos) {
            p.kind = Kind::Entry;
            p.name = trim(text.substr(0, eq));
            p.value = unquote(trim(text.substr(eq + 1)));
            p.value_pos = skipped + eq + 1;
        }
        return p;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);
    // Header index of the section formed by the keys above the first header:
    // it has no header line, its body starts at line 0.
    static constexpr size_t kTop = npos - 1;

    // Index of the section's header line; kTop for the empty name when keys
    // stand above the first header (that section comes first in the file).
    size_t find_section(std::string_view name) const {
        name = trim(name);
        if (name.empty() && top_has_entries()) return kTop;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Parsed p = parse(i);
            if (p.kind == Kind::Section && same_name(p.name, name)) return i;
        }
        return npos;
    }

    static size_t body_begin(size_t header) { return header == kTop ? 0 : header + 1; }

    // One past the last line of the section whose header is at `header`.
    size_t section_end(size_t header) const {
        for (size_t i = body_begin(header); i < lines_.size(); ++i)
            if (parse(i).kind == Kind::Section) return i;
        return lines_.size();
    }

    size_t find_entry(size_t header, std::string_view key) const {
        key = trim(key);
        const size_t end = section_end(header);
        for (size_t i = body_begin(header); i < end; ++i) {
            const Parsed p = parse(i);
            if (p.kind == Kind::Entry && same_name(p.name, key)) return i;
        }
        return npos;
    }

    // Section first, then key; npos when either is missing.
    size_t find(std::string_view section, std::string_view key) const {
        const size_t header = find_section(section);
        return header == npos ? npos : find_entry(header, key);
    }

    std::vector<std::string> section_names() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Parsed p = parse(i);
            if (p.kind == Kind::Section) add_unique(names, p.name);
        }
        return names;
    }

    std::vector<std::string> keys(std::string_view section) const {
        std::vector<std::string> names;
        const size_t header = find_section(section);
        if (header == npos) return names;
        const size_t end = section_end(header);
        for (size_t i = body_begin(header); i < end; ++i) {
            const Parsed p = parse(i);
            if (p.kind == Kind::Entry) add_unique(names, p.name);
        }
        return names;
    }

    void set(std::string_view section, std::string_view key, std::string_view value) {
        section = trim(section);
        key = trim(key);
        size_t header = find_section(section);
        if (header == npos) {
            terminate_last_line();
            lines_.push_back(Line{"[" + std::string(section) + "]", eol()});
            lines_.push_back(Line{std::string(key) + "=" + std::string(value), eol()});
            return;
        }
        const size_t entry = find_entry(header, key);
        if (entry != npos) {
            // Keep the key's spelling, the blanks around '=' and the line's own
            // terminator; only the value text changes.
            // A value that already reads as asked for leaves the line alone.
            if (parse(entry).value == value) return;
            Line& line = lines_[entry];
            size_t start = parse(entry).value_pos;
            while (start < line.text.size() && is_blank(line.text[start])) ++start;
            if (value.empty()) start = parse(entry).value_pos;
            line.text.replace(start, std::string::npos, value);
            return;
        }
        // (the section above the first header has an entry, so `last` is a line)
        size_t last = header;
        const size_t end = section_end(header);
        for (size_t i = body_begin(header); i < end; ++i)
            if (!trim(lines_[i].text).empty()) last = i;
        if (lines_[last].eol.empty()) lines_[last].eol = eol();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1),
                      Line{std::string(key) + "=" + std::string(value), eol()});
    }

    void erase_key(std::string_view section, std::string_view key) {
        const size_t entry = find(section, key);
        if (entry != npos) erase_line(entry);
    }

    void erase_section(std::string_view section) {
        const size_t header = find_section(section);
        if (header == npos) return;
        const size_t end = section_end(header);
        if (header == kTop) {
            // No header to take along: the keys go, the comments above the
            // first section stay.
            for (size_t i = end; i-- > 0;)
                if (parse(i).kind == Kind::Entry) erase_line(i);
            return;
        }
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
        // Keep the file's first line: it carries the UTF-8 mark, if any.
        if (header == 0 && has_bom_ && !lines_.empty())
            lines_[0].text.insert(0, kUtf8Bom);
    }

private:
    bool top_has_entries() const {
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Kind kind = parse(i).kind;
            if (kind == Kind::Section) return false;
            if (kind == Kind::Entry) return true;
        }
        return false;
    }

    // Removes one line; the file's first line carries the UTF-8 mark, if any,
    // which then moves to the new first line.
    void erase_line(size_t index) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
        if (index == 0 && has_bom_) {
            if (lines_.empty())
                lines_.push_back(Line{std::string(kUtf8Bom), ""});
            else
                lines_[0].text.insert(0, kUtf8Bom);
        }
    }

    // New lines follow the file's first terminator so a CRLF file stays CRLF.
    std::string eol() const {
        for (const Line& l : lines_)
            if (!l.eol.empty()) return l.eol;
        return "\n";
    }

    void terminate_last_line() {
        if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol();
    }

    static void add_unique(std::vector<std::string>& names, std::string_view name) {
        for (const std::string& n : names)
            if (same_name(n, name)) return;
        names.emplace_back(name);
    }

    std::vector<Line> lines_;
    bool has_bom_ = false;
};

enum class Load { Ok, Missing, Failed };

// Reads a whole regular file. Only a file that does not exist counts as
// missing; anything else that stops the read is a failure, so that a writer
// never replaces a file it could not read with a new one.
Load load_file(const char* file_name, std::string& data) {
    data.clear();
    if (!file_name || !*file_name) return Load::Failed;
    // O_NONBLOCK keeps a FIFO or device with this name from hanging the caller.
    const int fd = ::open(file_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? Load::Missing : Load::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Load::Failed;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            data.clear();
            return Load::Failed;
        }
        data.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return Load::Ok;
}

// Copies `text` into the caller's buffer, cut to size-1 characters.
uint32_t copy_out(std::string_view text, char* buffer, uint32_t size) {
    const size_t n = text.size() < size - 1u ? text.size() : size - 1u;
    if (n) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<uint32_t>(n);
}

// Windows name lists: each name NUL-terminated, one more NUL at the end. A
// list that does not fit is cut, ends in two NULs and returns size-2.
uint32_t copy_list(const std::vector<std::string>& names, char* buffer, uint32_t size) {
    std::string list;
    for (const std::string& n : names) {
        list += n;
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        if (!list.empty()) std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<uint32_t>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool has_line_break(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Rejects names and values that would not read back as written: a line break
// or NUL would start a new line (and could plant foreign sections or keys), a
// '=' inside a key would move the key/value split, and a key that looks like a
// section header would end the section.
bool writable(const Change& c) {
    if (has_line_break(c.section)) return false;
    if (c.delete_section) return true;
    if (has_line_break(c.key) || c.key.find('=') != std::string::npos) return false;
    const std::string_view key = trim(c.key);
    const bool bracket = !key.empty() && key.front() == '[';
    if (bracket && key.find(']') != std::string_view::npos) return false;
    if (c.delete_key) return true;
    if (has_line_break(c.value)) return false;
    // "[a" with the value "b]" makes the line "[a=b]": a section header.
    return !(bracket && c.value.find(']') != std::string::npos);
}

void sync_directory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Rewrites an existing file through its own inode, for a file that may be
// written in a folder that may not. Should a write fail half-way, the old bytes
// are put back, so the file is either old or new whenever this returns.
bool rewrite_in_place(const std::string& path, const std::string& data, const std::string& old_data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    auto put = [fd](const std::string& bytes) {
        return ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) &&
               ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    };
    bool ok = put(data);
    if (!ok) put(old_data);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// Writes `data` to a new file beside `path` and renames it over `path`, so
// readers see either the old or the new file, never a part of one.
bool replace_file(const std::string& path, const std::string& data, const struct stat* original) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // Cut so that the temporary name stays within the file-name length limit.
    const std::string base = (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 160);
    static std::atomic<unsigned> counter{0};

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + "/." + base + ".tmp" + std::to_string(::getpid()) + "." +
               std::to_string(counter.fetch_add(1));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = write_all(fd, data);
    if (ok && original) {
        // Owner first: changing it may clear set-id bits that fchmod restores.
        if (::fchown(fd, original->st_uid, original->st_gid) != 0) {
            // Only a privileged writer can hand a file to another owner.
        }
        ok = ::fchmod(fd, original->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_directory(dir);
    return true;
}

// Follows symbolic links from `name` to the name of what they end at (which may
// not exist). False for a loop or a link that cannot be read.
bool resolve_links(const std::string& name, std::string& path) {
    path = name;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat lst {};
        if (::lstat(path.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) return true;
        std::string target(static_cast<size_t>(lst.st_size > 0 ? lst.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
        target.resize(static_cast<size_t>(n));
        if (target.front() != '/') {
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    return false;
}

bool apply(const std::string& file_name, const std::vector<Change>& changes) {
    if (file_name.empty() || file_name.find('\0') != std::string::npos) return false;
    for (const Change& c : changes)
        if (!writable(c)) return false;

    // Through a symbolic link the linked file is updated, the link stays; a link
    // to a file not yet there creates that file.
    std::string path;
    if (!resolve_links(file_name, path)) return false;

    std::string data;
    const Load load = load_file(path.c_str(), data);
    if (load == Load::Failed) return false;
    struct stat st {};
    const bool existed = load == Load::Ok && ::stat(path.c_str(), &st) == 0;
    // A read-only file stays unchanged, as on Windows, although the rename
    // below would get past its permission bits.
    if (existed && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;

    Document doc(data);
    for (const Change& c : changes) {
        if (c.delete_section)
            doc.erase_section(c.section);
        else if (c.delete_key)
            doc.erase_key(c.section, c.key);
        else
            doc.set(c.section, c.key, c.value);
    }
    const std::string updated = doc.serialize();
    if (updated == data) return true;  // nothing to change, nothing to write
    if (replace_file(path, updated, existed ? &st : nullptr)) return true;
    // A folder that refuses new files may still hold a file that can be written.
    return existed && rewrite_in_place(path, updated, data);
}

// Leading optional sign and decimal digits, wrapping like the Windows reader.
int32_t leading_int(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10u + static_cast<uint32_t>(s[i] - '0');
    if (negative) n = 0u - n;
    return static_cast<int32_t>(n);
}

}  // namespace

uint32_t get_string(const char* section, const char* key, const char* default_text, char* buffer,
                    uint32_t size, const char* file_name) {
    if (!buffer || size == 0) return 0;
    std::string data;
    load_file(file_name, data);
    const Document doc(data);
    if (!section) return copy_list(doc.section_names(), buffer, size);
    if (!key) return copy_list(doc.keys(section), buffer, size);
    const size_t line = doc.find(section, key);
    if (line == Document::npos) return copy_out(default_of(default_text), buffer, size);
    return copy_out(doc.parse(line).value, buffer, size);
}

int32_t get_int(const char* section, const char* key, int32_t default_value, const char* file_name) {
    if (!section || !key) return default_value;
    std::string data;
    load_file(file_name, data);
    const Document doc(data);
    const size_t line = doc.find(section, key);
    if (line == Document::npos) return default_value;
    const std::string_view value = doc.parse(line).value;
    // An empty value reads as no value at all, as on Windows.
    if (value.empty()) return default_value;
    return leading_int(value);
}

bool write_string(const char* section, const char* key, const char* value, const char* file_name) {
    if (!section || !file_name) return false;
    Change c;
    c.section = section;
    if (!key) {
        c.delete_section = true;
    } else {
        c.key = key;
        if (value)
            c.value = value;
        else
            c.delete_key = true;
    }
    return apply(file_name, {c});
}

std::string read(const std::string& file_name, const std::string& section, const std::string& key,
                 const std::string& default_text) {
    std::string data;
    load_file(file_name.c_str(), data);
    const Document doc(data);
    const size_t line = doc.find(section, key);
    if (line == Document::npos) return std::string(default_of(default_text.c_str()));
    return std::string(doc.parse(line).value);
}

bool exists(const std::string& file_name, const std::string& section, const std::string& key) {
    std::string data;
    load_file(file_name.c_str(), data);
    return Document(data).find(section, key) != Document::npos;
}

std::vector<std::string> section_names(const std::string& file_name) {
    std::string data;
    load_file(file_name.c_str(), data);
    return Document(data).section_names();
}

std::vector<std::string> section_keys(const std::string& file_name, const std::string& section) {
    std::string data;
    load_file(file_name.c_str(), data);
    return Document(data).keys(section);
}

bool write_many(const std::string& file_name, const std::vector<Change>& changes) {
    return apply(file_name, changes);
}

}  // namespace profile
