// One placement of a gauge in a panel window. Each placement owns a copy of the
// module's gauge header and of its element tree, so element callbacks see the
// element of their own instance and reach the instance (user data, parameters
// text) through the copy's gauge_header back-pointer. The module's own
// declarations are never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gauge_core/gauge_decl.h"

namespace vkhost {

struct Module;
struct Window;

struct GaugeInstance {
    Module* module = nullptr;
    const GAUGEHDR* prototype = nullptr;
    Window* window = nullptr;
    std::string module_name;
    std::string gauge_name;
    std::string parameters;
    PIXBOX box{};              // placement in the window, in the window's panel units
    // The gauge's own pixel space: the size of its face picture (positions, pivots
    // and mouse boxes are in these pixels); {0, 0} when there is no face picture,
    // and then the box size serves.
    PIXPOINT face{};
    GAUGEHDR header{};         // this instance's copy
    ELEMENT_HEADER* root = nullptr;  // header.elements_list points here
    std::vector<ELEMENT_HEADER*> elements;  // pre-order, for inspection
    bool installed = false;

    // Copy of the prototype's element tree; problems (cycles, unknown kinds) are
    // appended to `problems` as text.
    void build(std::vector<std::string>& problems);

private:
    std::unique_ptr<std::max_align_t[]> arena_;
};

// The size of the gauge's pixel space (face, else the box size).
PIXPOINT gauge_pixels(const GaugeInstance& g);
// A point of the window (panel units) in the gauge's pixels.
PIXPOINT gauge_point(const GaugeInstance& g, double panel_x, double panel_y);
// The topmost gauge of the list whose box holds the point (panel units), or null.
GaugeInstance* gauge_at(const std::vector<GaugeInstance*>& gauges, double panel_x, double panel_y);

// Size of the record of an element kind (0 for unknown kinds).
std::size_t element_size(uint32_t kind);

// What the element-list operations of PANELS need from the host.
class ElementContext {
public:
    virtual bool failed(uint32_t key) const = 0;
    virtual void bind(MODULE_VAR& var) = 0;     // initialize_var
    virtual void refresh(MODULE_VAR& var) = 0;  // lookup_var

protected:
    ~ElementContext() = default;
};

// Binds every source variable of the tree and resets the host-owned state.
void elements_install(ELEMENT_HEADER* root, ElementContext& host);
// One update of the tree: source variables refreshed before each callback,
// values turned into angles and images, rate limits, hidden subtrees skipped,
// failure records freezing their element.
void elements_update(ELEMENT_HEADER* root, ElementContext& host);

// Needle angle for a value through the (host-computed) table: interpolated
// between the entries bracketing the value, clamped to the ends.
double nonlinear_angle(const NONLINEARITY* table, uint32_t count, double value);

// Direction of `point` seen from `pivot` in degrees, 0 = right, clockwise
// positive (screen y grows downward), so -90 is straight up.
double direction_degrees(PIXPOINT pivot, PIXPOINT point);

// Moves `current` toward `target` by at most `max_step` degrees (max_step 0 = at
// once); lands exactly on the target. A needle that wraps (a heading card) turns
// the short way round; one that does not (a dial with a table, whose angles run
// unwrapped along the scale) moves along the scale, so it never sweeps through
// the unmarked part of a dial wider than half a turn.
double rate_limited_angle(double current, double target, double max_step, bool wraps = true);

}  // namespace vkhost
