#include "gauge_core/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t NAME_MAX_BYTES = 4096;

bool is_separator(char c) { return c == '/'; }

void clear(char* out, std::size_t size) {
    if (size > 0) out[0] = '\0';
}

// out = a + b, false when it does not fit.
bool join(char* out, std::size_t size, const char* a, const char* b) {
    const int n = std::snprintf(out, size, "%s%s", a, b);
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        clear(out, size);
        return false;
    }
    return true;
}

bool is_regular_file(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Length of the folder part of path[0..length): up to (not including) the last
// run of separators before the last name; 0 when there is none.
std::size_t parent_length(const char* path, std::size_t length) {
    while (length > 0 && is_separator(path[length - 1])) --length;  // trailing separators
    while (length > 0 && !is_separator(path[length - 1])) --length;  // the last name
    while (length > 1 && is_separator(path[length - 1])) --length;  // separators before it
    return length;
}

// Makes every folder of path's folder part, like mkdir -p.
bool make_folders_for(const char* path) {
    char folder[NAME_MAX_BYTES];
    const std::size_t length = parent_length(path, std::strlen(path));
    if (length == 0 || length >= sizeof folder) return length == 0;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    for (std::size_t i = 1; i <= length; ++i) {
        if (i < length && !is_separator(folder[i])) continue;
        const char keep = folder[i];
        folder[i] = '\0';
        if (::mkdir(folder, 0777) != 0 && errno != EEXIST) return false;
        folder[i] = keep;
    }
    struct stat st {};
    return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies from to a new file to, through a temporary file beside it, so that a
// failed copy leaves no half-written user file behind.
bool copy_file(const char* from, const char* to) {
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char temp[NAME_MAX_BYTES];
    if (!join(temp, sizeof temp, to, ".XXXXXX")) {
        ::close(in);
        return false;
    }
    const int out = ::mkstemp(temp);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    ::close(in);
    // The user's copy is the user's to change, whatever the shipped file allowed.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(out, 0666 & ~mask);
    ok = ::close(out) == 0 && ok;
    if (ok && ::rename(temp, to) == 0) return true;
    ::unlink(temp);
    return false;
}

// Length of the root folder of the installed tree the path lies in (the folder
// holding the marker), 0 when it lies in none.
std::size_t installed_root(const char* path) {
    if (path == nullptr) return 0;
    const std::size_t length = std::strlen(path);
    if (length == 0 || length >= NAME_MAX_BYTES) return 0;
    char marker[NAME_MAX_BYTES];
    std::size_t folder = length;
    for (int level = 0; level < INSTALLED_TREE_DEPTH; ++level) {
        folder = parent_length(path, folder);
        if (folder == 0) return 0;
        const int n = std::snprintf(marker, sizeof marker, "%.*s/%s", static_cast<int>(folder), path,
                                    INSTALLED_TREE_MARKER);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof marker) return 0;
        if (is_regular_file(marker)) return folder;
    }
    return 0;
}

}  // namespace

bool user_data_folder(char* out, std::size_t size) {
    clear(out, size);
    const char* own = std::getenv("VK42_USER_DATA");
    if (own != nullptr && own[0] == '/') return join(out, size, own, "");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Desktop programs ignore a relative XDG_DATA_HOME: it would name a different folder from every working directory.
    if (xdg != nullptr && xdg[0] == '/') return join(out, size, xdg, "/vk42");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return join(out, size, home, "/.local/share/vk42");
    return false;
}

bool user_copy_name(const char* shipped_path, char* out, std::size_t size) {
    clear(out, size);
    const std::size_t root = installed_root(shipped_path);
    if (root == 0) return false;
    const char* relative = shipped_path + root;
    while (is_separator(*relative)) ++relative;
    if (*relative == '\0') return false;
    char base[NAME_MAX_BYTES];
    if (!user_data_folder(base, sizeof base)) return false;
    const int n = std::snprintf(out, size, "%s/%s", base, relative);
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        clear(out, size);
        return false;
    }
    return true;
}

char* user_read_name(const char* shipped_path, char* out, std::size_t size) {
    if (size == 0) return out;
    char copy[NAME_MAX_BYTES];
    if (user_copy_name(shipped_path, copy, sizeof copy) && is_regular_file(copy) && join(out, size, copy, "")) {
        return out;
    }
    join(out, size, shipped_path != nullptr ? shipped_path : "", "");
    return out;
}

bool user_save_name(const char* shipped_path, char* out, std::size_t size) {
    clear(out, size);
    if (shipped_path == nullptr || shipped_path[0] == '\0') return false;
    // An installed tree is never written, even when no user folder can be named.
    if (installed_root(shipped_path) == 0) return join(out, size, shipped_path, "");
    char copy[NAME_MAX_BYTES];
    if (!user_copy_name(shipped_path, copy, sizeof copy)) return false;
    if (!is_regular_file(copy)) {
        if (!make_folders_for(copy)) return false;
        if (is_regular_file(shipped_path) && !copy_file(shipped_path, copy)) return false;
    }
    return join(out, size, copy, "");
}
