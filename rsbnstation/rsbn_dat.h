// The beacon file "rsbn_dat.cfg", beside the module file.
//
// Everything before the section header "[rsbn]" (exact name, letter case
// included) is skipped. From there on, every "key=value" entry is a beacon, also
// after later section headers:
//
//   12,55*4523,37*3712,190,NAME
//   channel, latitude degrees * hundredths of minutes, longitude degrees *
//   hundredths of minutes, height in whole metres, and an ignored rest of line
//
// Degrees and minutes each carry their own sign (-12*3000 is -11.5 degrees,
// -12*-3000 is -12.5); a height of 150.5 reads 150. The reader works on the line
// structure the way the beacon files were written for: before each key it drops
// one character (the newline after the header, or the first character of the
// line, so a one-letter key still works and a line starting with "=" is no
// entry), then looks for the next "=". An entry missing a separator is dropped,
// and reading goes on from the character after the one that did not fit. Beacons
// on a channel outside 1..40, or beyond the 20th of a channel, are dropped too.
//
// The reader keeps no line or name buffers, so lines and section names of any
// length are read in place.
#pragma once

#include <string>
#include <string_view>

#include "rsbnstation/rsbn_station.h"

constexpr const char* rsbn_beacon_file_name = "rsbn_dat.cfg";

// Adds the beacons of a beacon file's text to the table; returns how many were
// stored.
int ReadStations(std::string_view text, RsbnStationTable& table);

// Fills the table from "rsbn_dat.cfg" in `folder` (a folder path without or with
// a trailing separator). A missing or unreadable file leaves the table empty.
// Always true: the receiver runs with an empty table as with a full one.
bool LoadStations(const std::string& folder, RsbnStationTable& table);
