// The readout printed at the end of a headless run: windows open or closed, each
// placed gauge with what its elements show, named and registered variables, and
// the key events by id. Sorted and formatted so that two runs can be compared
// line by line.
//
//   readout at t=10.000 s (frame 180)
//   window 1 "Main panel": open
//     mainpanel!A_Pilot: icon=1 needle=-12.5 text="118.00" hidden
//   named variables:
//     bus27 = 1
//   key events:
//     65708 x180 last=4660
#pragma once

#include <string>

namespace vkhost {

class Host;
struct GaugeInstance;

// "icon=1 needle=-12.5 text=\"118.00\"": the non-static elements in tree order.
std::string element_summary(const GaugeInstance& gauge);
std::string readout(Host& host);
// "12.5", "0", "-3.25": two decimals at most, no trailing zeros.
std::string short_number(double value);

}  // namespace vkhost
