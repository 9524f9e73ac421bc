/*
 * Reads whole files and splits, trims and parses their text for the host's file readers.
 * read_text_file fills a caller's string. split_lines, split, strip_comment and trim return views
 * into that string, so those views hold only while it lives unchanged. The number parsers accept a
 * value only when it fills the whole trimmed text.
 */
#include "host/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vkhost {

bool read_text_file(const std::string& path, std::string& text, std::string& why) {
    // Cleared first so a failed read never leaves an earlier file's text behind; the read-error
    // path clears it again to drop whatever was already appended.
    text.clear();
    // O_NONBLOCK: a FIFO of that name must not stop the host before it starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself fails, st stays zeroed, so the reason given is "is not a regular file".
        why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        ::close(fd);
        return false;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            text.clear();
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// Only space, tab and CR are stripped, never LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only ASCII A-Z are folded; every other byte compares as it is.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Empty text gives no lines, and a final LF adds no empty line: "a\n\nb" gives "a", "", "b", while
// "a\n" gives just "a". A CR is dropped only at a line's end.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> split(std::string_view s, char sep, std::size_t max_fields) {
    std::vector<std::string_view> fields;
    while (true) {
        // With max_fields 2, "a,b,c" gives "a" and "b,c". With 1 the whole text is one field.
        // Empty input still gives one empty field.
        if (max_fields != 0 && fields.size() + 1 == max_fields) {
            fields.push_back(s);
            break;
        }
        std::size_t at = s.find(sep);
        fields.push_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return fields;
}

std::string_view strip_comment(std::string_view line) {
    std::string_view t = trim(line);
    // The ';' test looks past leading blanks, but the "//" search and the result use the untrimmed
    // line.
    if (!t.empty() && t.front() == ';') return {};
    std::size_t at = line.find("//");
    return at == std::string_view::npos ? line : line.substr(0, at);
}

bool parse_u32(std::string_view text, uint32_t* value) {
    text = trim(text);
    int base = 10;
    // The text needs more than two characters, so a bare "0x" stays base 10 and fails when
    // from_chars stops after the 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    // from_chars for an unsigned type takes no sign, so "-1" or "+1" fails here; a value too large
    // for 32 bits gives an error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parse_i32(std::string_view text, int32_t* value) {
    text = trim(text);
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    uint32_t magnitude = 0;
    if (!parse_u32(text, &magnitude)) return false;
    // The negative limit is one larger: "-2147483648" passes and is negated through int64_t, so
    // int32_t never overflows.
    if (magnitude > (negative ? 2147483648u : 2147483647u)) return false;
    *value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

bool parse_double(std::string_view text, double* value) {
    text = trim(text);
    if (text.empty()) return false;
    bool negative = text.front() == '-';
    std::string_view body = text;
    if (negative || text.front() == '+') body.remove_prefix(1);
    // Hexadecimal goes through the integer parser, so only whole numbers are taken: "-0x10" gives
    // -16.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        uint32_t whole = 0;
        if (!parse_u32(body, &whole)) return false;
        *value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
        return true;
    }
    // A second sign, as in "--1" or "+-1", is refused here, since from_chars would itself accept a
    // leading minus.
    if (body.empty() || body.front() == '+' || body.front() == '-') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(v)) return false;
    *value = negative ? -v : v;
    return true;
}

std::string two_digits(int n) {
    char text[16];
    // Pads to two digits: 5 gives "05". A negative keeps its sign: -5 gives "-5".
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string number_text(double value) {
    char text[64];
    // Without a format, to_chars writes the shortest text that reads back as the same value; "?"
    // marks a failure.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "?";
    return std::string(text, end);
}

}  // namespace vkhost
