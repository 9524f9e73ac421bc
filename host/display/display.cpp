/*
 * Draws panel windows and ties them to the screen and to input. hit_window, render_window,
 * render_screen and write_screenshots are free functions that turn a host window and its
 * ScreenPlace into pictures or gauge hits. PanelWindowView is one on-screen window per host
 * window; it asks PanelDisplay for its place, cursor, tooltip and picture and passes every mouse,
 * key and close event back to it. PanelDisplay owns the views, a PaintCache shared by all of them,
 * and a timer that runs host frames. After each frame or input, sync shows or hides views to match
 * the host and repaints only the changed regions.
 */
#include "host/display/display.h"

#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <cmath>

#include "host/display/fonts.h"

namespace vkdisplay {

// Window pixels are divided by the place's scale to get window units. The gauges are searched from
// the last one back, so the last listed gauge covering the point wins. Boxes are half-open, so a
// point on the right or bottom edge is outside. A point in no installed gauge gives a hit with a
// null gauge.
GaugeHit hit_window(const vkhost::Window& window, const ScreenPlace& place, QPointF pixel) {
    double ux = pixel.x() / place.scale_x(), uy = pixel.y() / place.scale_y();
    GaugeHit hit;
    for (auto it = window.gauges.rbegin(); it != window.gauges.rend(); ++it) {
        const PIXBOX& b = (*it)->box;
        if (!(*it)->installed || ux < b.x || uy < b.y || ux >= b.x + b.w || uy >= b.y + b.h) continue;
        hit.gauge = *it;
        hit.point = vkhost::gauge_point(**it, ux, uy);
        break;
    }
    return hit;
}

// The picture is filled with black first, so pixels the window leaves transparent come out black
// rather than undefined. It is painted at the origin in a rect of the place's size.
QImage render_window(const vkhost::Window& window, const ScreenPlace& place, Pictures& pictures, Lighting lighting) {
    QImage image(place.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    paint_window(p, window, place, QRect(QPoint(0, 0), place.rect.size()), pictures, lighting);
    return image;
}

// Windows count only when open, shown and with gauges, the same test sync uses. Without a cache
// every call paints the whole screen from the desk colour up.
QImage render_screen(vkhost::Host& host, Pictures& pictures, QSize screen, PaintCache* cache) {
    const QColor desk(24, 26, 28);
    std::vector<std::pair<const vkhost::Window*, ScreenPlace>> shown;
    for (const auto& w : host.windows()) {
        if (w->open && w->shown && !w->gauges.empty()) shown.emplace_back(w.get(), place_on_screen(*w, screen, nullptr));
    }
    const Lighting lighting = host.state().lighting();
    if (cache == nullptr) {
        QImage image(screen, QImage::Format_ARGB32_Premultiplied);
        image.fill(desk);
        QPainter p(&image);
        for (const auto& [w, place] : shown) paint_window(p, *w, place, place.rect, pictures, lighting);
        return image;
    }
    // the screen is kept: only what changed in a window is put on it again, unless
    // windows opened, closed or moved since
    std::vector<std::pair<const vkhost::Window*, QRect>> layout;
    for (const auto& [w, place] : shown) layout.emplace_back(w, place.rect);
    // The whole screen is repainted when its size, the list of windows with their rects, or the
    // lighting differs from the last call. A closed or moved window's old pixels are then cleared
    // by the desk fill.
    const bool whole = cache->screen.size() != screen || layout != cache->screen_windows || cache->lighting != lighting;
    if (whole) {
        cache->screen = QImage(screen, QImage::Format_ARGB32_Premultiplied);
        cache->screen.fill(desk);
    }
    {
        // ended before the picture is handed out: a copy of an image being painted is a deep copy
        QPainter p(&cache->screen);
        // Source mode makes the window's pixels replace what the screen held before; blending over
        // the last frame would pile up translucent pixels on every partial redraw.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const auto& [w, place] : shown) {
            // update_window runs for every window even on a whole redraw, so each window's picture
            // is current before it is copied. Its region is in window coordinates and is shifted
            // by the window's screen corner when drawn.
            QRegion changed = update_window(*w, place, place.rect.size(), pictures, *cache, lighting);
            if (whole) changed = QRect(QPoint(0, 0), place.rect.size());
            const QImage& picture = window_picture(*w, *cache);
            for (const QRect& r : changed) p.drawImage(r.topLeft() + place.rect.topLeft(), picture, r);
        }
    }
    // Stored only after painting, so the next call compares against the layout that is actually on
    // the cached screen.
    cache->screen_windows = std::move(layout);
    return cache->screen;
}

// error is written without a null check and must point somewhere. The first file that cannot be
// written stops the run with false; files already written stay on disk and in written. Placement
// problems are reported through host.message.
bool write_screenshots(vkhost::Host& host, Pictures& pictures, QSize screen, const std::string& dir,
                       std::string* error, std::vector<std::string>* written) {
    if (!QDir().mkpath(QString::fromStdString(dir))) {
        *error = dir + ": cannot be made";
        return false;
    }
    QString folder = QString::fromStdString(dir) + "/";
    for (const auto& w : host.windows()) {
        if (!w->open || !w->shown || w->gauges.empty()) continue;
        std::vector<std::string> problems;
        ScreenPlace place = place_on_screen(*w, screen, &problems);
        for (const std::string& line : problems) host.message(line);
        // A window numbered 3 gives window03.png; a window with no number (negative) and ident 7
        // gives ident7.png.
        QString name = w->number >= 0 ? QString::asprintf("window%02d.png", w->number)
                                      : QString::asprintf("ident%u.png", w->ident);
        if (!render_window(*w, place, pictures, host.state().lighting()).save(folder + name)) {
            *error = (folder + name).toStdString() + ": cannot be written";
            return false;
        }
        if (written) written->push_back(name.toStdString());
    }
    // Drawn without a cache, so the screenshot is always a full paint of the current state.
    if (!render_screen(host, pictures, screen).save(folder + "screen.png")) {
        *error = (folder + "screen.png").toStdString() + ": cannot be written";
        return false;
    }
    if (written) written->push_back("screen.png");
    return true;
}

// ---------------------------------------------------------------- one window on screen

class PanelWindowView : public QRasterWindow {
public:
    // The view holds only its window's ident and looks the window up on each event, so a window
    // gone from the host makes paintEvent draw nothing.
    PanelWindowView(PanelDisplay& display, uint32_t ident) : display_(display), ident_(ident) {
        setMouseGrabEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        vkhost::Window* w = display_.host().find_window(ident_);
        if (w == nullptr) return;
        QPainter p(this);
        ScreenPlace place = display_.place(ident_);
        // the window's picture is kept up to date: only the pixels asked for are
        // copied, so a frame that moved two needles copies their pixels, not the window
        update_window(*w, place, size(), display_.pictures(), display_.cache(), display_.host().state().lighting());
        const QImage& picture = window_picture(*w, display_.cache());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Only the rects Qt asks to repaint are copied from the picture.
        for (const QRect& r : e->region()) p.drawImage(r.topLeft(), picture, r);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!tip_.empty()) {
            p.setFont(sans_font(13));
            QFontMetrics m(p.font());
            QString text = QString::fromStdString(tip_);
            // The box sits 14 px right of and 18 px below the pointer. Past the right edge it is
            // shifted left to fit; past the bottom it is moved so its bottom is 4 px above the
            // pointer.
            QRect box = m.boundingRect(text).adjusted(-4, -3, 4, 3);
            box.moveTopLeft(tip_at_.toPoint() + QPoint(14, 18));
            if (box.right() > width()) box.moveRight(width() - 1);
            if (box.bottom() > height()) box.moveBottom(tip_at_.toPoint().y() - 4);
            p.fillRect(box, QColor(255, 255, 225));
            p.setPen(Qt::black);
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.drawText(box, Qt::AlignCenter, text);
        }
    }
    void resizeEvent(QResizeEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* e) override {
        // Positions are mapped back to place pixels, because hit_window and PanelDisplay work in
        // those.
        display_.mouse_press(ident_, scaled(e->position()), e->button());
    }
    void mouseReleaseEvent(QMouseEvent*) override { display_.mouse_release(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPointF at = scaled(e->position());
        switch (display_.cursor(ident_, at)) {
            case CURSOR_UPARROW: setCursor(Qt::UpArrowCursor); break;
            case CURSOR_DOWNARROW: setCursor(QCursor(down_arrow())); break;
            case CURSOR_LEFTARROW:
            // Left and right arrows share the horizontal-resize cursor.
            case CURSOR_RIGHTARROW: setCursor(Qt::SizeHorCursor); break;
            case CURSOR_HAND: setCursor(Qt::PointingHandCursor); break;
            default: setCursor(Qt::ArrowCursor); break;
        }
        std::string tip = display_.tooltip(ident_, at);
        // A shown tip is repainted when its text changes or when the pointer has moved more than
        // 24 px from where it was drawn, so the tip follows the pointer in jumps rather than on
        // every move. tip_at_ stays in view pixels because it is used for drawing.
        if (tip != tip_ || (!tip.empty() && (e->position() - tip_at_).manhattanLength() > 24)) {
            tip_ = tip;
            tip_at_ = e->position();
            update();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        display_.key(e->key(), e->modifiers(), e->nativeScanCode(), false, e->isAutoRepeat());
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // Auto-repeat releases are dropped, so a held key gives one release at the end.
        if (!e->isAutoRepeat()) display_.key(e->key(), e->modifiers(), e->nativeScanCode(), true, false);
    }
    // a key let go in another program would never be seen released here
    void focusOutEvent(QFocusEvent*) override { display_.release_held_keys(); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Close) {
            // The close is handled here and not passed on: the host closes the window, and sync
            // then hides this view, which stays owned by the display.
            display_.window_closed_on_screen(ident_);
            return true;
        }
        if (e->type() == QEvent::Leave && !tip_.empty()) {
            tip_.clear();
            update();
        }
        return QRasterWindow::event(e);
    }

private:
    // the window may be resized by the user: its pixels are mapped back to its place's size
    QPointF scaled(QPointF p) const {
        const ScreenPlace& place = display_.place(ident_);
        // A zero size leaves the scale at 1. A 400 px wide place in an 800 px wide view maps view
        // pixel 600 to 300.
        double sx = width() > 0 ? static_cast<double>(place.rect.width()) / width() : 1.0;
        double sy = height() > 0 ? static_cast<double>(place.rect.height()) / height() : 1.0;
        return {p.x() * sx, p.y() * sy};
    }
    static QPixmap down_arrow() {
        // Built once, on first use, and shared by every view.
        static QPixmap arrow = [] {
            QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({{7, 1}, {13, 1}, {13, 10}, {18, 10}, {10, 19}, {2, 10}, {7, 10}}));
            return QPixmap::fromImage(image);
        }();
        return arrow;
    }

    // A reference: the display owns the views in views_, so it outlives each of them.
    PanelDisplay& display_;
    uint32_t ident_;
    std::string tip_;
    QPointF tip_at_;
};

// ---------------------------------------------------------------- the display

PanelDisplay::PanelDisplay(vkhost::Host& host, Pictures& pictures, QSize screen,
                           std::function<void(uint32_t)> keyboard)
    : host_(host), pictures_(pictures), screen_(screen), keyboard_(std::move(keyboard)) {
    // A precise timer keeps the frame interval close to the one asked for.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { frame(); });
}

PanelDisplay::~PanelDisplay() = default;

void PanelDisplay::start() {
    // Synced first so the windows appear before the first frame runs.
    sync();
    // The interval is FRAME_SECONDS in whole milliseconds, rounded; a FRAME_SECONDS of 0.05 would
    // give 50 ms.
    timer_.start(static_cast<int>(std::lround(vkhost::FRAME_SECONDS * 1000.0)));
}

// Places are computed once per ident and kept, so placement problems are reported only the first
// time. An ident the host does not know gets a default place, which is kept as well. The returned
// reference stays valid because std::map does not move its entries.
const ScreenPlace& PanelDisplay::place(uint32_t ident) {
    auto it = places_.find(ident);
    if (it == places_.end()) {
        std::vector<std::string> problems;
        vkhost::Window* w = host_.find_window(ident);
        ScreenPlace p = w ? place_on_screen(*w, screen_, &problems) : ScreenPlace{};
        for (const std::string& line : problems) host_.message(line);
        it = places_.emplace(ident, p).first;
    }
    return it->second;
}

bool PanelDisplay::shown(uint32_t ident) const {
    auto it = views_.find(ident);
    return it != views_.end() && it->second->isVisible();
}

void PanelDisplay::sync() {
    for (const auto& w : host_.windows()) {
        // The same test as render_screen: a window without gauges never gets a view.
        bool want = w->open && w->shown && !w->gauges.empty();
        auto it = views_.find(w->ident);
        if (want && it == views_.end()) {
            // A view is made once per ident and kept; later it is only shown or hidden.
            auto view = std::make_unique<PanelWindowView>(*this, w->ident);
            const ScreenPlace& p = place(w->ident);
            view->setTitle(QString::fromStdString(w->title.empty() ? "Panel " + std::to_string(w->ident) : w->title));
            view->setGeometry(p.rect);
            view->show();
            it = views_.emplace(w->ident, std::move(view)).first;
        } else if (want && !it->second->isVisible()) {
            it->second->show();
        } else if (!want && it != views_.end() && it->second->isVisible()) {
            it->second->hide();
        }
        if (want) {
            // only the pixels whose gauges changed go to the screen again
            PanelWindowView& view = *it->second;
            // The view's current size is passed, so a user-resized view gets a picture of its own
            // size.
            QRegion changed = update_window(*w, place(w->ident), view.size(), pictures_, cache_, host_.state().lighting());
            // update only schedules a repaint of the region; paintEvent copies those pixels later.
            if (!changed.isEmpty()) view.update(changed);
        }
    }
}

void PanelDisplay::frame() {
    // Held keys go in before the frame runs, so the brakes reach this frame; sync then lets the
    // windows follow what the frame changed, and the after-frame hook sees the result.
    held_flight_keys(host_, controls_);
    host_.run_frame();
    sync();
    if (after_frame_) after_frame_();
}

void PanelDisplay::closed_by_user() {
    // The hook fires only when no view is visible any more.
    for (const auto& [ident, view] : views_) {
        if (view->isVisible()) return;
    }
    if (last_window_closed_) last_window_closed_();
}

bool PanelDisplay::mouse_press(uint32_t ident, QPointF pixel, Qt::MouseButton button) {
    vkhost::Window* w = host_.find_window(ident);
    if (w == nullptr) return false;
    GaugeHit hit = hit_window(*w, place(ident), pixel);
    if (hit.gauge == nullptr) return false;
    uint32_t mask = 0;
    // Only left and right clicks reach the host; any other button returns false without calling
    // it.
    if (button == Qt::LeftButton) mask = MOUSE_LEFTSINGLE;
    if (button == Qt::RightButton) mask = MOUSE_RIGHTSINGLE;
    if (mask == 0) return false;
    bool taken = host_.mouse_press(*hit.gauge, hit.point, mask);
    // Synced at once, so a switch the click moved is drawn without waiting for the next frame.
    sync();
    return taken;
}

void PanelDisplay::mouse_release() {
    host_.mouse_release();
    sync();
}

int32_t PanelDisplay::cursor(uint32_t ident, QPointF pixel) {
    vkhost::Window* w = host_.find_window(ident);
    if (w == nullptr) return CURSOR_NONE;
    GaugeHit hit = hit_window(*w, place(ident), pixel);
    return hit.gauge ? host_.cursor(*hit.gauge, hit.point) : CURSOR_NONE;
}

std::string PanelDisplay::tooltip(uint32_t ident, QPointF pixel) {
    vkhost::Window* w = host_.find_window(ident);
    if (w == nullptr) return {};
    GaugeHit hit = hit_window(*w, place(ident), pixel);
    if (hit.gauge == nullptr) return {};
    std::string tip = host_.tooltip(*hit.gauge, hit.point);
    // where the gauge gives none, the crew's name of the control from the table
    if (tip.empty()) tip = pictures_.controls().tooltip(*hit.gauge, vkcontrols::area_at(hit.gauge->header.mouse_rect, hit.point));
    return tip;
}

void PanelDisplay::key(int qt_key, Qt::KeyboardModifiers modifiers, quint32 native_scan, bool released,
                       bool repeated) {
    uint32_t scan = scan_code(qt_key, native_scan);
    // Every key with a known scan code goes to the modules' keyboard hook first, whatever the
    // panel then does with it; keys with scan 0 are not sent.
    if (scan != 0 && keyboard_) keyboard_(key_data(scan, released, modifiers & Qt::AltModifier, repeated));
    if (!released) {
        // Shift+digit: the panel's windows in file order, as the simulator numbers them
        int digit = scan >= 0x02 && scan <= 0x0A ? static_cast<int>(scan - 0x01) : 0;
        if ((modifiers & Qt::ShiftModifier) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && digit > 0) {
            int n = 0;
            for (const auto& w : host_.windows()) {
                // Counting skips windows with no number, no gauges or not shown, but not closed
                // ones, so the same digit opens a window and closes it again. A digit past the
                // count does nothing, and the key then goes to no flight key either.
                if (w->number < 0 || w->gauges.empty() || !w->shown) continue;
                if (++n == digit) {
                    host_.toggle_window(w->ident);
                    sync();
                    closed_by_user();
                    return;
                }
            }
        } else if (qt_key == Qt::Key_N && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            using L = vkhost::SimState::Lighting;
            const L now = host_.state().lighting();
            // Each press goes one step round: Day to Night, Night to PanelLights, anything else to
            // Day.
            host_.state().set_lighting(now == L::Day ? L::Night : now == L::Night ? L::PanelLights : L::Day);
        } else {
            flight_key(host_, controls_, qt_key, modifiers);
        }
    } else {
        flight_key_released(controls_, qt_key);
    }
    sync();
}

void PanelDisplay::window_closed_on_screen(uint32_t ident) {
    host_.close_window(ident);
    // Synced before the last-window check, so the closed view is already hidden when
    // closed_by_user counts the visible ones.
    sync();
    closed_by_user();
}

}  // namespace vkdisplay
