// Qt warns "XDG_RUNTIME_DIR not set" on every start where the variable is
// missing (root shells, containers, cron jobs, build steps). A program of ours
// that makes a QGuiApplication holds one of these first: where the variable is
// missing it points it at a private folder (mode 0700, as Qt asks) that is
// removed again when the object goes away. Where it is set nothing changes.
#pragma once

#include <string>

namespace vkdisplay {

class PrivateRuntimeDir {
public:
    PrivateRuntimeDir();
    ~PrivateRuntimeDir();
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

    // The folder made, empty when the variable was set already (or none could be made).
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace vkdisplay
