// Reading an instrument back the way the crew reads it: from where its elements
// stand (needle angles, drum positions, pointer and ball offsets, lit lamps), not
// from the values its callbacks returned. A whole-flight test compares these
// readings with the simulated world's own values.
//
//   auto& rv = ...;                                           // a placed RV_UM
//   double metres = readback::dial(bed.element(rv, 1));       // inverse of its table
//   double kmh = readback::dial(e, readback::LinearDial{0, -90, 1.5});  // a dial without table
//   double km = readback::counter({d3, d2, d1, d0}, 0.001);   // four rolling drums
//
// Readings that the element cannot give (no table, no update yet) are NaN.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gauge_core/gauge_decl.h"

namespace vkhost::readback {

// ---- needles

// The value a needle with a nonlinearity table shows: its shown angle taken back
// through the table, with the table's angles worked out from its points around the
// pivot as the host does (running on along the dial). An angle between two points
// reads the value between theirs; past the ends, the end's value. NaN without a
// table or before the first update.
double dial(const ELEMENT_HEADER* needle);

// A dial engraved with a linear scale, for needles that take their angle straight
// from the callback: `angle` (host degrees, 0 at 3 o'clock, clockwise) shows `value`
// and the needle turns `degrees_per_unit` per unit.
struct LinearDial {
    double value;
    double angle;
    double degrees_per_unit;
};
double dial(const ELEMENT_HEADER* needle, const LinearDial& scale);

// A needle that turns with a heading (a card or a bearing pointer): the shown
// angle plus `zero_angle` brought into 0..360 (a pointer standing at 12 o'clock,
// angle -90, reads 0 with zero_angle 90).
double bearing(const ELEMENT_HEADER* needle, double zero_angle = 90.0);

// ---- drums and tapes

// Where a moving image stands on its declared range of one axis: minimum + travel
// x (maximum - minimum). Drums travel in y, tapes in x.
enum class Axis { X, Y };
double travel_value(const ELEMENT_HEADER* moving_image, Axis axis = Axis::Y);

// The digit a rolling drum shows, with its fraction (2.5 = halfway from 2 to 3):
// the position on its range in hundreds, 0 <= digit < 10.
double drum_digit(const ELEMENT_HEADER* drum);

// A counter of rolling drums, highest first. Every drum but the last reads its
// whole digit (a drum that rolls with the lower one still shows the lower digit
// until the lower drum has passed 9); the last reads on continuously. `unit` is
// the value of one of the last drum's digits: a DME counter in kilometres with
// 100 m on its last drum reads counter({d3, d2, d1, d0}, 0.1).
double counter(std::initializer_list<const ELEMENT_HEADER*> drums, double unit);

// ---- sliders, sprites and icons

// Where a slider's or sprite's picture is moved to, in gauge pixels (right and
// down positive), from its declared position.
struct Offset {
    double x;
    double y;
};
Offset offset(const ELEMENT_HEADER* slider_or_sprite);

// The image an icon shows: -1 none, else its index; a hidden icon shows none.
int icon(const ELEMENT_HEADER* icon);

// ---- pictures

// Width and height of a PNG file, from its header; {0, 0} when the file is not a
// PNG it can read.
struct Size {
    int width;
    int height;
};
Size png_size(const std::string& path);

// ---- comparing with the world

// One row per instrument: what it shows, the world's value, the instrument's
// resolution, and the worst error seen over a flight.
class Table {
public:
    // Adds a row; returns its index for check().
    int row(std::string instrument, std::string quantity, std::string unit, double tolerance);
    // One reading at a moment of the flight (seconds). A NaN reading or world
    // value counts as an error larger than any tolerance.
    void check(int row, double moment, double shown, double world);
    // Rows whose worst error is beyond their tolerance.
    std::vector<std::string> failing() const;
    bool passes(int row) const;
    std::string name(int row) const;  // "instrument quantity"
    // The table with the worst error of every row and the moment it was seen.
    std::string report() const;
    // The readings of a row that were off, at most `limit` lines.
    std::string misses(int row, int limit = 8) const;

private:
    struct Miss {
        double moment, shown, world;
    };
    struct Row {
        std::string instrument, quantity, unit;
        double tolerance;
        double worst = 0;
        double worst_moment = -1, worst_shown = 0, worst_world = 0;
        int readings = 0;
        bool unreadable = false;
        std::vector<Miss> misses;
    };
    std::vector<Row> rows_;
};

}  // namespace vkhost::readback
