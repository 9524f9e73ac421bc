// Driving a gauge's static declarations without a host: a click is the gauge's own
// mouse callback, found in its mouse list, and the module variables are the copies
// linked into the test program.
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"

namespace mainpanel_test {

// Calls the first child area that contains the point and takes the button, as the
// host would (nested parents offset nothing); false when there is none.
inline bool click(GAUGEHDR& gauge, int x, int y, uint32_t button = MOUSE_LEFTSINGLE) {
    for (const MOUSERECT* r = gauge.mouse_rect; r && r->rect_flags != MOUSE_RECT_EOL; ++r) {
        if (r->rect_flags != MOUSE_RECT_CHILD || (r->event_type & button) == 0) continue;
        const PIXBOX& b = r->relative_box;
        if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) continue;
        MOUSE_POINT point{{x, y}, &gauge};
        return r->mouse_function(&point.point, button);
    }
    return false;
}

// Puts a module variable back when the test ends, so cases do not leak.
template <typename T>
class Keep {
public:
    explicit Keep(T& v) : var_(v), saved_(v) {}
    ~Keep() { var_ = saved_; }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& var_;
    T saved_;
};

}  // namespace mainpanel_test
