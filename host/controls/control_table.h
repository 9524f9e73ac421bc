// The crew's names of the cockpit's controls, from a table beside the panel file
// (panel/controls.txt): a tooltip for every mouse area whose gauge gives none of
// its own, with the state of the control read from one of the gauge's elements,
// and the caption painted under a switch or breaker. The table is plain data, so
// anyone can rename a control without touching a module.
//
//   module!Gauge Name | areas | name [| state]
//   module!Gauge Name | caption | text
//
// areas: the gauge's mouse areas in declaration order from 0 ("3", "0-5"), or "*"
// for every area no other row of the gauge names. state: "icon N: 0=off, 2=on"
// (the image element N shows; elements counted in tree order from 0, an image the
// list does not name shows as its number, no image as "-"), or "text N" (what
// string element N shows). The tooltip reads "name — state".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gauge_core/gauge_decl.h"

namespace vkhost {
struct GaugeInstance;
}

namespace vkcontrols {

// Rows longer than this, and tables with more rows, are cut with a message.
constexpr std::size_t MAX_LINE = 1024;
constexpr std::size_t MAX_ROWS = 20000;
constexpr int MAX_AREA = 4095;

struct Row {
    std::string module, gauge;
    bool caption = false;          // a caption row: `name` is the caption
    bool every = false;            // "*": the areas no other row names
    int first_area = 0, last_area = 0;
    std::string name;
    enum class State { None, Icon, Text } state = State::None;
    int element = 0;
    std::vector<std::pair<int, std::string>> labels;  // icon image -> word
    int line = 0;
};

class ControlTable {
public:
    // Bad rows are skipped with "file:line: text" in `problems`.
    static ControlTable parse(std::string_view text, std::string_view file_name, std::vector<std::string>* problems);
    // A missing file is an empty table; an unreadable one too, with a message.
    static ControlTable read(const std::string& path, std::vector<std::string>* problems);

    // The row naming mouse area `area` of a gauge, or null.
    const Row* row(std::string_view module, std::string_view gauge, int area) const;
    // "name — state" for the area of the placed gauge; empty when no row names it.
    std::string tooltip(const vkhost::GaugeInstance& gauge, int area) const;
    // The caption under a gauge; empty when it has none.
    std::string caption(std::string_view module, std::string_view gauge) const;
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

// The mouse area (a child record, counted in declaration order from 0) that takes
// a click at the point whatever the button, or -1.
int area_at(const MOUSERECT* list, PIXPOINT point);
// How many mouse areas the list declares.
int area_count(const MOUSERECT* list);

}  // namespace vkcontrols
