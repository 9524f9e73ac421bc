// The gauge gallery: every gauge of the modules drawn by the host's own painter
// at three states of its moving parts (minimum, middle, maximum), side by side
// on contact sheets, so a person can look at every face at once.
//
// The gauges run in the default panel as in the cockpit (the ready-to-fly start,
// every window open); then each moving element is set to a state and the gauge is
// drawn as the screen would draw it:
//   needles on a scale written beside their gauge: the scale's first, middle and
//     last value; needles with a table: its lowest, middle and highest value;
//   drums and tapes: their first cell, the middle one and the last one (the cells
//     of the face beside the gauge, else the usual 0..9 of a digit drum, else the
//     ends and middle of the element's range);
//   lamps and other pictures chosen by number: the first, middle and last picture;
//   needles and cards without a scale (heading cards, horizons, knobs): turned 0,
//     120 and 240° from where the gauge put them at the start;
//   sliders and the small sprites (balls, markers): where the gauge puts them.
// Texts (counters printed by the gauge) show what the gauge prints at the start.
// A fourth column shows the gauge untouched at the start, captioned with what its
// parts hold (a drum's caption is the cell its value should show), so a picture
// that disagrees with its gauge's values shows there too.
#pragma once

#include <string>
#include <vector>

namespace vkgallery {

// The columns: the three states, then the gauge as it reads at the ready-to-fly
// start, untouched (its callbacks' own values: what a crew sees on the runway).
enum class State { Min, Mid, Max, Start };
inline constexpr State STATES[] = {State::Min, State::Mid, State::Max, State::Start};
const char* state_name(State s);

struct Options {
    std::string sim_root;             // the simulator tree, ending with '/'
    std::string out_dir;              // where the sheets go (made when missing)
    // "module" or "module:Gauge Name"; empty: every module of the cockpit.
    std::vector<std::string> only;
    int cell_height = 190;            // most pixels a gauge's picture takes up and down
    int cell_width = 520;             // ... and across (wide panels shrink to it)
    int sheet_width = 1800;           // rows of gauges are packed up to this width
    int sheet_height = 1500;          // a module's gauges continue on another sheet past this
};

// One contact sheet written: "<module>.png", or "<module>-<n>.png" when a module
// takes more than one. Its PNG text "vk-cells" lists the cells as
// "x,y,w,h=module:gauge:state" (the gauge's picture, without its caption), one per
// column for every gauge.
struct Sheet {
    std::string file;                 // full path
    std::string module;
    int gauges = 0;
    int cells = 0;
};

// Writes the sheets. Needs a QGuiApplication with the panel fonts loaded. False
// with the reason when a module cannot be loaded, a requested gauge does not
// exist or a sheet cannot be written.
bool write_gallery(const Options& options, std::vector<Sheet>* sheets, std::string* error);

}  // namespace vkgallery
