// The cockpit on screen: one raster window per open panel window, redrawn after
// every host frame, with the mouse on the gauges' mouse areas (cursors and
// tooltips) and the keyboard into the modules' keyboard hooks and the flying keys.
// The host stays the owner of which windows are open: the display follows it
// after every frame and input, and closing a window on screen closes it in the host.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/display/keys.h"
#include "host/display/panel_painter.h"
#include "host/display/pictures.h"

namespace vkdisplay {

class PanelWindowView;

// A window pixel in a gauge: the gauge (topmost there) and the point in its pixels.
struct GaugeHit {
    vkhost::GaugeInstance* gauge = nullptr;
    PIXPOINT point{};
};
GaugeHit hit_window(const vkhost::Window& window, const ScreenPlace& place, QPointF window_pixel);

// Every open window drawn at its screen place on one screen-sized picture.
QImage render_screen(vkhost::Host& host, Pictures& pictures, QSize screen, PaintCache* cache = nullptr);
// One window at its screen size.
QImage render_window(const vkhost::Window& window, const ScreenPlace& place, Pictures& pictures,
                     Lighting lighting = Lighting::Day);
// Writes one PNG per open window into `dir` ("window01.png" by the panel file's
// window number, else "ident<N>.png") and "screen.png"; false with the reason.
// `written` (may be null) gets the names of the files written.
bool write_screenshots(vkhost::Host& host, Pictures& pictures, QSize screen, const std::string& dir,
                       std::string* error, std::vector<std::string>* written = nullptr);

class PanelDisplay : public QObject {
public:
    // keyboard: delivers keyboard-message data to the modules' hooks.
    PanelDisplay(vkhost::Host& host, Pictures& pictures, QSize screen, std::function<void(uint32_t)> keyboard);
    ~PanelDisplay() override;

    // Opens the windows the host has open and runs frames at the host's pace.
    void start();
    // Follows the host: shows newly opened windows, hides closed ones, redraws.
    void sync();
    // Runs one frame and follows the host.
    void frame();
    // Called after every frame (panelhost ends a timed run there).
    void set_after_frame(std::function<void()> after) { after_frame_ = std::move(after); }
    // Called when the person at the screen closed the last window on it, on the
    // screen or by key; windows the panel itself closes do not count.
    void set_last_window_closed(std::function<void()> closed) { last_window_closed_ = std::move(closed); }
    // Keys held down are let go (the windows lost the keyboard).
    void release_held_keys() { controls_.brakes_held = false; }

    // ---- input, by window ident and window pixel (the views call these)
    bool mouse_press(uint32_t ident, QPointF pixel, Qt::MouseButton button);
    void mouse_release();
    int32_t cursor(uint32_t ident, QPointF pixel);
    std::string tooltip(uint32_t ident, QPointF pixel);
    void key(int qt_key, Qt::KeyboardModifiers modifiers, quint32 native_scan, bool released, bool repeated);
    void window_closed_on_screen(uint32_t ident);

    const ScreenPlace& place(uint32_t ident);
    bool shown(uint32_t ident) const;
    vkhost::Host& host() { return host_; }
    Pictures& pictures() { return pictures_; }
    PaintCache& cache() { return cache_; }
    FlightControls& controls() { return controls_; }

private:
    vkhost::Host& host_;
    Pictures& pictures_;
    QSize screen_;
    void closed_by_user();

    std::function<void(uint32_t)> keyboard_;
    std::function<void()> after_frame_;
    std::function<void()> last_window_closed_;
    FlightControls controls_;
    QTimer timer_;
    PaintCache cache_;
    std::map<uint32_t, ScreenPlace> places_;
    std::map<uint32_t, std::unique_ptr<PanelWindowView>> views_;
};

}  // namespace vkdisplay
