// The artwork generator behind vk_artwork (see artwork.cpp), a library so that
// tests and the benchmark can run it.
#pragma once

#include <string>

namespace vkartwork {

// The modules whose pictures are drawn, from the simulator's gauges folder.
inline constexpr const char* MODULES[] = {"mainpanel", "rsbnstation", "cabinsound", "extanim", "lampbox",
                                          "radiocompass", "flightinstruments"};

struct Summary {
    int modules = 0, gauges = 0, pictures = 0, written = 0, backgrounds = 0;
};

// Draws into root (ending with '/'); panel_cfg empty = root/panel/panel.cfg. Needs
// a QGuiApplication and the fonts loaded. False when a module cannot be loaded
// or a file cannot be written (said on standard error).
bool draw_all(const std::string& root, const std::string& panel_cfg, Summary* summary);

}  // namespace vkartwork
