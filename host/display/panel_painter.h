// Drawing gauges and panel windows with QPainter from what the host's element
// update left in each element's state. Elements are drawn in tree order, children
// over their parent; elements on the overlay layer (glass, drums, many lamps)
// come after all others of the gauge. A hidden element hides its children.
#pragma once

#include <QPainter>
#include <QRect>
#include <QRegion>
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

// What the windows looked like, so that a redraw paints again only the gauges
// whose elements changed and only the pixels they cover: each gauge at its size on
// the screen, each window's background scaled, each window's whole picture, and
// the screen the windows were last put on.
class PaintCache {
public:
    struct Gauge {
        uint64_t signature = 0;
        QImage image;
        QRect pixels;  // where the image lies in its window's picture; empty when not drawn
        // The elements in the order they were drawn, with their states then, and the
        // still pictures below and above the ones that changed: `under` holds the
        // elements before `under_end`, `over` those from `over_begin` on.
        std::vector<const ELEMENT_HEADER*> drawn;
        std::vector<uint64_t> states;
        QImage under, over;
        std::size_t under_end = 0, over_begin = 0;
    };
    struct WindowPicture {
        QImage image;
        bool valid = false;
    };
    std::unordered_map<const vkhost::GaugeInstance*, Gauge> gauges;
    std::unordered_map<const vkhost::Window*, QImage> backgrounds;
    std::unordered_map<const vkhost::Window*, WindowPicture> windows;
    QImage screen;
    std::vector<std::pair<const vkhost::Window*, QRect>> screen_windows;  // what the screen shows
    Lighting lighting = Lighting::Day;  // what the pictures above were drawn in
    int gauges_drawn = 0;  // gauges drawn again, counted for the benchmark and the tests
    void clear() { gauges.clear(), backgrounds.clear(), windows.clear(), screen_windows.clear(); }
};

// A digest of everything that decides what a gauge looks like: the element
// states, hidden flags and texts.
uint64_t gauge_signature(const vkhost::GaugeInstance& gauge);

// Draws a window (background, then every installed gauge) into `target`, which
// shows panel units 0..panel_w x 0..panel_h, from scratch (windows on the screen
// keep their picture with update_window instead).
void paint_window(QPainter& p, const vkhost::Window& window, const ScreenPlace& place, QRect target,
                  Pictures& pictures, Lighting lighting = Lighting::Day);

// Brings the cached picture of the window, `size` pixels large, up to date with its
// gauges: a gauge whose signature changed is drawn again, and the pixels it covers
// now or covered before are composed again (background, then every gauge there, in
// placement order). Returns the pixels that changed; all of them the first time, or
// when the size or the lighting changed.
QRegion update_window(const vkhost::Window& window, const ScreenPlace& place, QSize size, Pictures& pictures,
                      PaintCache& cache, Lighting lighting);
// The picture update_window keeps.
const QImage& window_picture(const vkhost::Window& window, const PaintCache& cache);

// The panel colour behind gauges when a window has no background picture.
inline constexpr QRgb PANEL_COLOR = 0xFF3F6E6A;

}  // namespace vkdisplay
