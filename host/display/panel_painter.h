// Drawing gauges and panel windows with QPainter from what the host's element
// update left in each element's state. Elements are drawn in tree order, children
// over their parent; elements on the overlay layer (glass, drums, many lamps)
// come after all others of the gauge. A hidden element hides its children.
#pragma once

#include <QPainter>
#include <QRect>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host.h"
#include "host/display/pictures.h"

namespace vkdisplay {

// Where a panel window sits on the screen and how its panel units map to pixels.
struct ScreenPlace {
    QRect rect;              // screen pixels
    double panel_w = 1, panel_h = 1;  // the window's panel units (size_mm)
    double scale_x() const { return rect.width() / panel_w; }
    double scale_y() const { return rect.height() / panel_h; }
};

// The window's place on a screen of the given size: window_pos and window_size
// when given, else its panel size at one pixel per unit (shrunk to fit) at its
// anchor. Windows partly off the screen or of size 0 are clamped; each such
// correction adds one line to `problems`.
ScreenPlace place_on_screen(const vkhost::Window& window, QSize screen, std::vector<std::string>* problems);

// Draws the element tree of a gauge in its own pixel space (0, 0 is its top-left).
void paint_gauge(QPainter& p, const vkhost::GaugeInstance& gauge, Pictures& pictures,
                 Lighting lighting = Lighting::Day);

// What a window looked like, so that a redraw only paints again the gauges whose
// elements changed: each gauge at its size on the screen, the background scaled.
class PaintCache {
public:
    struct Gauge {
        uint64_t signature = 0;
        QImage image;
    };
    std::unordered_map<const vkhost::GaugeInstance*, Gauge> gauges;
    std::unordered_map<const vkhost::Window*, QImage> backgrounds;
    Lighting lighting = Lighting::Day;  // what the pictures above were drawn in
    void clear() { gauges.clear(), backgrounds.clear(); }
};

// A digest of everything that decides what a gauge looks like: the element
// states, hidden flags and texts.
uint64_t gauge_signature(const vkhost::GaugeInstance& gauge);

// Draws a window (background, then every installed gauge) into `target`, which
// shows panel units 0..panel_w x 0..panel_h. With a cache, unchanged gauges are
// copied from it.
void paint_window(QPainter& p, const vkhost::Window& window, const ScreenPlace& place, QRect target,
                  Pictures& pictures, PaintCache* cache = nullptr, Lighting lighting = Lighting::Day);

// The panel colour behind gauges when a window has no background picture.
inline constexpr QRgb PANEL_COLOR = 0xFF3F6E6A;

}  // namespace vkdisplay
