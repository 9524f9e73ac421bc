// The panel configuration in the simulator's panel.cfg format:
//
//   [Window Titles]
//   Window00=Main panel
//   [Window00]
//   ident=MAIN_PANEL          ; or a number (decimal or 0x hex)
//   size_mm=1024,768
//   position=0
//   visible=1
//   file=main.png             ; background picture in the panel folder
//   shown=0                   ; runs its gauges without a window on the screen
//   window_pos=0.0,0.1        ; top-left corner on the screen, fractions of its size
//   window_size=0.6,0.57      ; size on the screen, fractions of its size
//   gauge00=mainpanel!A_Pilot, 10, 20, 60, 60
//   gauge01=mainpanel!Upper Panel Toggle, 0, 0     ; gauge names may hold blanks
//   gauge02=mainpanel!COM_Radio, 100, 0, 200, 100, 2  ; text after the size: parameters
//
// Comments start with ';' or "//". Keys the host gives no meaning to are ignored.
// Malformed lines give one warning naming file and line and are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/text.h"

namespace vkhost {

struct PanelGauge {
    std::string module;      // "mainpanel" (file extension dropped)
    std::string gauge;       // "Upper Panel Toggle"
    int x = 0, y = 0;
    int w = 0, h = 0;        // 0 = not given
    std::string parameters;  // text after the size, trimmed
    int line = 0;
};

struct PanelWindow {
    int number = 0;          // NN of [WindowNN]
    std::string title;       // from [Window Titles]
    uint32_t ident = 0;
    bool has_ident = false;
    int size_mm_x = 0, size_mm_y = 0;
    int position = 0;
    bool visible = true;
    std::string background;  // file=: picture in the panel folder
    bool shown = true;       // shown=0: the gauges run but the window is not put on the screen
    // window_pos= and window_size=: fractions of the screen, -1 = not given
    double pos_x = -1, pos_y = -1, size_x = -1, size_y = -1;
    int line = 0;            // of the section header
    std::vector<PanelGauge> gauges;
};

struct PanelConfig {
    std::string file_name;
    ReadStatus status = ReadStatus::Ok;  // Unreadable: the file could not be read at all
    std::vector<PanelWindow> windows;   // in file order
    std::vector<std::string> warnings;  // "file:line: text"
};

// Window idents the host knows by name.
bool window_ident_by_name(std::string_view name, uint32_t* ident);

PanelConfig parse_panel_config(std::string_view text, std::string_view file_name);
// Reads the file; an unreadable one (missing, a folder, ...) gives an empty
// panel with status Unreadable and one warning saying why.
PanelConfig read_panel_config(const std::string& path);

}  // namespace vkhost
