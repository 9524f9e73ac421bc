// The real devices of panelhost: OpenAL Soft for sound, SDL2 for joysticks. A
// missing device is no error: sound handles are 0, joysticks absent, and the
// modules keep their defaults. (The keyboard hooks are the host's own: the display's
// keyboard and scenario commands feed them.)
#pragma once

#include <memory>

#include "host/platform.h"

namespace vkhost {

struct DeviceOptions {
    bool sound = true;
    bool joysticks = true;
};

std::unique_ptr<Platform> make_device_platform(const DeviceOptions& options);

}  // namespace vkhost
