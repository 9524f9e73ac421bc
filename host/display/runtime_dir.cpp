/*
 * Sets XDG_RUNTIME_DIR to a new mkdtemp folder when the variable is unset or empty; the destructor
 * removes only a folder it made, with everything in it.
 */
#include "host/display/runtime_dir.h"

#include <stdlib.h>

#include <filesystem>

namespace vkdisplay {

PrivateRuntimeDir::PrivateRuntimeDir() {
    const char* set = ::getenv("XDG_RUNTIME_DIR");
    if (set != nullptr && set[0] != '\0') return;
    std::error_code ec;
    // mkdtemp overwrites the trailing XXXXXX in place, so the buffer must be writable.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vk42-runtime-XXXXXX").string();
    if (ec) pattern = "/tmp/vk42-runtime-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;  // Qt then warns as it would have
    path_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

PrivateRuntimeDir::~PrivateRuntimeDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace vkdisplay
