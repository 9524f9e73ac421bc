#include "host/display/panel_painter.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/display/fonts.h"

namespace vkdisplay {

namespace {

// Pictures are filtered when scaled and turned; their edges need no antialiasing,
// which would send every turned picture the slow way through the path filler
// (their borders are transparent anyway).
void prepare(QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform, true); }

constexpr std::size_t MAX_CHILDREN = 1024;
constexpr int MAX_DEPTH = 512;

QColor bgr(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct Drawn {
    const ELEMENT_HEADER* element;
    const ELEMENT_HEADER* parent;
};
using DrawOrder = std::vector<Drawn>;

void order(const ELEMENT_HEADER* e, const ELEMENT_HEADER* parent, bool overlay, int depth, DrawOrder& out) {
    if (e == nullptr || depth > MAX_DEPTH) return;
    if (e->image_flags & IMAGE_HIDDEN) return;  // and its children
    if (((e->image_flags & IMAGE_OVERLAY_LAYER) != 0) == overlay) out.push_back({e, parent});
    if (e->next_element == nullptr) return;
    for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) {
        order(e->next_element[i], e, overlay, depth + 1, out);
    }
}

// The elements of a gauge in the order they are drawn: the tree, children over
// their parent, then the overlay layer.
DrawOrder draw_order(const vkhost::GaugeInstance& g) {
    DrawOrder out;
    order(g.root, nullptr, false, 0, out);
    order(g.root, nullptr, true, 0, out);
    return out;
}

struct GaugePainter {
    QPainter& p;
    const vkhost::GaugeInstance& g;
    Pictures& pictures;
    QRect face_rect;
    Lighting lighting = Lighting::Day;

    const QImage& picture(uint32_t id) { return pictures.picture(g.module_name, id); }
    // The picture of an element as the lighting shows it.
    const QImage& picture(uint32_t id, const ELEMENT_HEADER* e) {
        if (lighting == Lighting::Day || (e->image_flags & IMAGE_USE_BRIGHT)) return picture(id);
        return pictures.shaded_picture(g.module_name, id, lighting);
    }

    void draw(const DrawOrder& order, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < order.size(); ++i) one(order[i].element, order[i].parent);
    }

    void one(const ELEMENT_HEADER* e, const ELEMENT_HEADER* parent) {
        const ELEMENT_STATE& s = e->state;
        QPointF at(e->position.x, e->position.y);
        switch (e->element_type) {
            case ELEMENT_TYPE_STATIC_IMAGE: p.drawImage(at, picture(e->resource_id, e)); break;
            case ELEMENT_TYPE_NEEDLE: {
                if (s.updates == 0) break;  // no value yet
                p.save();
                p.translate(at);
                p.rotate(s.angle);
                p.drawImage(QPointF(-e->ofs.x, -e->ofs.y), picture(e->resource_id, e));
                p.restore();
                break;
            }
            case ELEMENT_TYPE_STRING: text(reinterpret_cast<const ELEMENT_STRING*>(e)); break;
            case ELEMENT_TYPE_SLIDER: p.drawImage(at + QPointF(s.shift_x, s.shift_y), picture(e->resource_id, e)); break;
            case ELEMENT_TYPE_ICON: {
                auto* i = reinterpret_cast<const ELEMENT_ICON*>(e);
                if (s.image >= 0 && static_cast<uint32_t>(s.image) < i->picture_count) {
                    p.drawImage(at, picture(e->resource_id + static_cast<uint32_t>(s.image), e));
                }
                break;
            }
            case ELEMENT_TYPE_MOVING_IMAGE: {
                const QImage& image = picture(e->resource_id, e);
                QSize window = pictures.window(g.module_name, e->resource_id);
                double travel_x = std::max(0, image.width() - window.width());
                double travel_y = std::max(0, image.height() - window.height());
                p.save();
                p.setClipRect(QRectF(at, QSizeF(window)), Qt::IntersectClip);
                p.drawImage(at - QPointF(s.shift_x * travel_x, s.shift_y * travel_y), image);
                p.restore();
                break;
            }
            case ELEMENT_TYPE_SPRITE: {
                auto* sp = reinterpret_cast<const ELEMENT_SPRITE*>(e);
                const QImage& image = picture(e->resource_id, e);
                p.save();
                // a sprite shows through the picture it sits on (the instrument's window)
                QRect clip = face_rect;
                if (parent != nullptr && parent->element_type == ELEMENT_TYPE_STATIC_IMAGE) {
                    clip = QRect(QPoint(parent->position.x, parent->position.y), picture(parent->resource_id).size());
                }
                p.setClipRect(clip, Qt::IntersectClip);
                p.translate(at + QPointF(s.shift_x, s.shift_y));
                p.rotate(s.angle);
                double sx = sp->texture_scale_x > 0 ? sp->texture_scale_x : 1.0;
                double sy = sp->texture_scale_y > 0 ? sp->texture_scale_y : 1.0;
                p.scale(sx, sy);
                p.drawImage(QPointF(-e->ofs.x, -e->ofs.y), image);
                p.restore();
                break;
            }
            default: break;
        }
    }

    void text(const ELEMENT_STRING* t) {
        QRect box(t->header.position.x, t->header.position.y, t->box.x, t->box.y);
        if (box.width() <= 0 || box.height() <= 0) return;
        // black behind a transparent element is the see-through colour, as in pictures
        const Lighting light = (t->header.image_flags & IMAGE_USE_BRIGHT) ? Lighting::Day : lighting;
        if (!(t->bg_color == 0 && (t->header.image_flags & IMAGE_USE_TRANSPARENCY))) {
            p.fillRect(box, shaded(bgr(t->bg_color), light));
        }
        char buffer[GAUGE_STRING_CAPACITY + 1];
        std::memcpy(buffer, t->string, sizeof buffer);
        buffer[GAUGE_STRING_CAPACITY] = '\0';
        int flags = Qt::TextSingleLine;
        uint32_t f = t->draw_text_flags;
        flags |= (f & 0x1) ? Qt::AlignHCenter : (f & 0x2) ? Qt::AlignRight : Qt::AlignLeft;
        flags |= (f & 0x4) ? Qt::AlignVCenter : (f & 0x8) ? Qt::AlignBottom : Qt::AlignTop;
        p.setFont(font_for(t->font_face, std::max(6, box.height() * 4 / 5), t->font_weight));
        p.setPen(shaded(bgr(t->fg_color), light));
        p.drawText(box, flags, QString::fromLatin1(buffer));
    }
};

}  // namespace

ScreenPlace place_on_screen(const vkhost::Window& w, QSize screen, std::vector<std::string>* problems) {
    auto say = [&](const std::string& text) {
        if (problems) problems->push_back("window " + std::to_string(w.ident) + " (" + w.title + "): " + text);
    };
    ScreenPlace place;
    double pw = w.size_mm_x, ph = w.size_mm_y;
    if (pw <= 0 || ph <= 0) {
        // the gauges' extent is the panel
        double ew = 0, eh = 0;
        for (const vkhost::GaugeInstance* g : w.gauges) {
            ew = std::max(ew, static_cast<double>(g->box.x + g->box.w));
            eh = std::max(eh, static_cast<double>(g->box.y + g->box.h));
        }
        pw = pw > 0 ? pw : (ew > 0 ? ew : 100);
        ph = ph > 0 ? ph : (eh > 0 ? eh : 100);
        say("size_mm missing or 0; the panel is taken as " + std::to_string(static_cast<int>(pw)) + "x" +
            std::to_string(static_cast<int>(ph)));
    }
    place.panel_w = pw;
    place.panel_h = ph;
    int sw = std::max(1, screen.width()), sh = std::max(1, screen.height());
    int width, height;
    if (w.size_x > 0 && w.size_y > 0) {
        width = static_cast<int>(std::lround(w.size_x * sw));
        height = static_cast<int>(std::lround(w.size_y * sh));
    } else {
        double shrink = std::min({1.0, sw / pw, sh / ph});
        width = static_cast<int>(std::lround(pw * shrink));
        height = static_cast<int>(std::lround(ph * shrink));
    }
    width = std::clamp(width, 1, sw);
    height = std::clamp(height, 1, sh);
    int x, y;
    if (w.pos_x >= 0 && w.pos_y >= 0) {
        x = static_cast<int>(std::lround(w.pos_x * sw));
        y = static_cast<int>(std::lround(w.pos_y * sh));
        if (x + width > sw || y + height > sh) {
            x = std::min(x, sw - width);
            y = std::min(y, sh - height);
            say("partly off the screen; moved to " + std::to_string(x) + "," + std::to_string(y));
        }
    } else {
        int anchor = std::clamp(w.position, 0, 8);
        x = (anchor % 3) * (sw - width) / 2;
        y = (anchor / 3) * (sh - height) / 2;
    }
    place.rect = QRect(x, y, width, height);
    return place;
}

void paint_gauge(QPainter& p, const vkhost::GaugeInstance& g, Pictures& pictures, Lighting lighting) {
    if (g.root == nullptr) return;
    PIXPOINT px = vkhost::gauge_pixels(g);
    GaugePainter gp{p, g, pictures, QRect(0, 0, px.x, px.y), lighting};
    const DrawOrder all = draw_order(g);
    gp.draw(all, 0, all.size());
}

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// A value to the step that shows on the screen; one that is not finite by its bits.
uint64_t visible(double value, double step) {
    const double steps = value / step;
    if (!(std::abs(steps) < 1e15)) return bits(value);
    return static_cast<uint64_t>(std::llround(steps));
}

// Steps below which an element looks the same: a needle's tip a few hundred
// pixels long moves about half a pixel per tenth of a degree; shifts of sliders and
// sprites are in pixels, a moving picture's in fractions of its travel. Needles
// settling by amounts nobody can see no longer draw their gauge again every frame.
constexpr double VISIBLE_ANGLE = 0.1;         // degrees
constexpr double VISIBLE_SHIFT = 0.1;         // pixels
constexpr double VISIBLE_TRAVEL = 1.0 / 8192; // of a moving picture's travel

// What decides how one element looks, apart from its picture.
uint64_t element_state(const ELEMENT_HEADER* e) {
    const ELEMENT_STATE& s = e->state;
    const double shift = e->element_type == ELEMENT_TYPE_MOVING_IMAGE ? VISIBLE_TRAVEL : VISIBLE_SHIFT;
    uint64_t h = mix(0x5EED, visible(s.angle, VISIBLE_ANGLE));
    h = mix(h, static_cast<uint64_t>(static_cast<int64_t>(s.image)));
    h = mix(h, visible(s.shift_x, shift));
    h = mix(h, visible(s.shift_y, shift));
    h = mix(h, s.updates == 0);
    if (e->element_type == ELEMENT_TYPE_STRING) {
        auto* t = reinterpret_cast<const ELEMENT_STRING*>(e);
        for (uint32_t i = 0; i < GAUGE_STRING_CAPACITY && t->string[i]; ++i) h = mix(h, static_cast<unsigned char>(t->string[i]));
        h = mix(h, t->fg_color);
        h = mix(h, t->bg_color);
    }
    return h;
}

void sign(const ELEMENT_HEADER* e, uint64_t& h, int depth) {
    if (e == nullptr || depth > MAX_DEPTH) return;
    h = mix(h, e->image_flags & IMAGE_HIDDEN);
    if (e->image_flags & IMAGE_HIDDEN) return;
    h = mix(h, element_state(e));
    if (e->next_element == nullptr) return;
    for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) sign(e->next_element[i], h, depth + 1);
}

// Draws elements from..to of the gauge's draw order into `where`.
void paint_scaled_gauge(QPainter& p, const vkhost::GaugeInstance& g, QRectF where, Pictures& pictures,
                        Lighting lighting, const DrawOrder& order, std::size_t from, std::size_t to) {
    PIXPOINT px = vkhost::gauge_pixels(g);
    p.save();
    p.translate(where.topLeft());
    p.scale(where.width() / px.x, where.height() / px.y);
    p.setClipRect(QRect(0, 0, px.x, px.y), Qt::IntersectClip);
    GaugePainter gp{p, g, pictures, QRect(0, 0, px.x, px.y), lighting};
    gp.draw(order, from, to);
    p.restore();
}

void paint_scaled_gauge(QPainter& p, const vkhost::GaugeInstance& g, QRectF where, Pictures& pictures,
                        Lighting lighting) {
    if (g.root == nullptr) return;
    const DrawOrder all = draw_order(g);
    paint_scaled_gauge(p, g, where, pictures, lighting, all, 0, all.size());
}

// A picture of its size, cleared.
QImage clear_image(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws a gauge into its cached picture. Most elements of a gauge hold still
// while a few move: the elements drawn before the first one that changed since the
// last drawing (the face, its legends) and those after the last one that changed
// (the glass) are kept as two pictures of their own, so only the elements from
// the first to the last that changed are drawn again. Turning and scaling the
// large face and glass pictures is the greater part of drawing a gauge.
void redraw_gauge(PaintCache::Gauge& c, const vkhost::GaugeInstance& g, QRectF where, Pictures& pictures,
                  Lighting lighting) {
    const DrawOrder all = g.root ? draw_order(g) : DrawOrder{};
    const std::size_t n = all.size();
    std::vector<uint64_t> states(n);
    for (std::size_t i = 0; i < n; ++i) states[i] = element_state(all[i].element);
    // the changed elements: all of them when the elements drawn are others than last time
    std::size_t first = 0, end = n;
    bool same = c.under.size() == c.pixels.size() && c.drawn.size() == n;
    for (std::size_t i = 0; same && i < n; ++i) same = c.drawn[i] == all[i].element;
    if (same) {
        while (first < n && states[first] == c.states[first]) ++first;
        while (end > first && states[end - 1] == c.states[end - 1]) --end;
    }
    if (!same || first != c.under_end) {
        c.under = clear_image(c.pixels.size());
        QPainter under(&c.under);
        prepare(under);
        paint_scaled_gauge(under, g, where, pictures, lighting, all, 0, first);
        c.under_end = first;
    }
    if (!same || end != c.over_begin) {
        c.over = clear_image(c.pixels.size());
        QPainter over(&c.over);
        prepare(over);
        paint_scaled_gauge(over, g, where, pictures, lighting, all, end, n);
        c.over_begin = end;
    }
    c.drawn.resize(n);
    for (std::size_t i = 0; i < n; ++i) c.drawn[i] = all[i].element;
    c.states = std::move(states);
    c.image = c.under.copy();
    QPainter p(&c.image);
    prepare(p);
    paint_scaled_gauge(p, g, where, pictures, lighting, all, first, end);
    if (end < n) p.drawImage(0, 0, c.over);
}

}  // namespace

uint64_t gauge_signature(const vkhost::GaugeInstance& g) {
    uint64_t h = 0x51ED270B27ull;
    sign(g.root, h, 0);
    return h;
}

namespace {

// The background picture of a window (or the plain panel colour) at the target's size.
void paint_background(QPainter& p, const vkhost::Window& w, QRect target, Pictures& pictures, Lighting lighting) {
    if (const QImage* bg = pictures.background(w.background)) {
        p.drawImage(target, shaded(*bg, lighting));
    } else {
        p.fillRect(target, shaded(QColor::fromRgb(PANEL_COLOR), lighting));
    }
}

// The captions of the crew's names under the gauges that have one, in the light
// colour of stencilled panel legends: centred under the gauge, at least as wide as
// a breaker's column, CAPTION_HEIGHT panel units high.
constexpr double CAPTION_HEIGHT = 8, CAPTION_MIN_WIDTH = 36, CAPTION_GAP = 1;
void paint_captions(QPainter& p, const vkhost::Window& w, QRect target, double panel_w, double panel_h,
                    Pictures& pictures, Lighting lighting) {
    const vkcontrols::ControlTable& table = pictures.controls();
    if (table.rows().empty()) return;
    const double sx = target.width() / panel_w, sy = target.height() / panel_h;
    const int pixel_size = std::max(6, static_cast<int>(CAPTION_HEIGHT * sy * 0.8));
    p.save();
    p.setFont(sans_font(pixel_size));
    p.setPen(shaded(QColor(236, 232, 210), lighting));
    for (const vkhost::GaugeInstance* g : w.gauges) {
        const std::string text = table.caption(g->module_name, g->gauge_name);
        if (text.empty() || g->box.w <= 0 || g->box.h <= 0) continue;
        const double width = std::max<double>(g->box.w, CAPTION_MIN_WIDTH);
        const QRectF box(target.x() + (g->box.x + g->box.w / 2.0 - width / 2) * sx,
                         target.y() + (g->box.y + g->box.h + CAPTION_GAP) * sy, width * sx, CAPTION_HEIGHT * sy);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(text));
    }
    p.restore();
}

// Where a gauge lies in a window drawn into `size` pixels; empty when it is not drawn.
QRectF gauge_rect(const vkhost::GaugeInstance& g, const ScreenPlace& place, QSize size) {
    if (!g.installed || g.box.w <= 0 || g.box.h <= 0) return {};
    double sx = size.width() / place.panel_w, sy = size.height() / place.panel_h;
    return QRectF(g.box.x * sx, g.box.y * sy, g.box.w * sx, g.box.h * sy);
}

// Pictures larger than this are drawn straight into the window, not kept.
constexpr int MAX_CACHED_SIDE = 4096;

}  // namespace

QRegion update_window(const vkhost::Window& w, const ScreenPlace& place, QSize size, Pictures& pictures,
                      PaintCache& cache, Lighting lighting) {
    if (cache.lighting != lighting) {
        cache.clear();  // everything in it was drawn in the other light
        cache.lighting = lighting;
    }
    PaintCache::WindowPicture& picture = cache.windows[&w];
    QImage& background = cache.backgrounds[&w];
    bool whole = !picture.valid || picture.image.size() != size;
    if (whole) {
        picture.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        background = QImage(size, QImage::Format_ARGB32_Premultiplied);
        background.fill(Qt::black);
        QPainter bp(&background);
        prepare(bp);
        paint_background(bp, w, QRect(QPoint(0, 0), size), pictures, lighting);
        paint_captions(bp, w, QRect(QPoint(0, 0), size), place.panel_w, place.panel_h, pictures, lighting);
    }
    // the gauges drawn again, and where they were and are
    QRegion changed;
    for (const vkhost::GaugeInstance* g : w.gauges) {
        PaintCache::Gauge& c = cache.gauges[g];
        QRectF where = gauge_rect(*g, place, size);
        // drawn on whole pixels so that the cached picture lands exactly where it was drawn
        QRect pixels = where.isEmpty() ? QRect() : where.toAlignedRect();
        uint64_t signature = pixels.isEmpty() ? 0 : gauge_signature(*g);
        if (!whole && pixels == c.pixels && signature == c.signature && !c.image.isNull()) continue;
        changed += c.pixels;
        changed += pixels;
        c.pixels = pixels;
        c.signature = signature;
        c.image = QImage();
        if (pixels.isEmpty() || pixels.width() > MAX_CACHED_SIDE || pixels.height() > MAX_CACHED_SIDE) continue;
        redraw_gauge(c, *g, where.translated(-pixels.topLeft()), pictures, lighting);
        ++cache.gauges_drawn;
    }
    if (whole) changed = QRect(QPoint(0, 0), size);
    changed &= QRect(QPoint(0, 0), size);
    if (changed.isEmpty()) return changed;
    QPainter p(&picture.image);
    prepare(p);
    p.setClipRegion(changed);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : changed) p.drawImage(r.topLeft(), background, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const vkhost::GaugeInstance* g : w.gauges) {
        const PaintCache::Gauge& c = cache.gauges[g];
        if (c.pixels.isEmpty() || !changed.intersects(c.pixels)) continue;
        if (c.image.isNull()) {
            paint_scaled_gauge(p, *g, gauge_rect(*g, place, size), pictures, lighting);  // too large to keep
        } else {
            p.drawImage(c.pixels.topLeft(), c.image);
        }
    }
    picture.valid = true;
    return changed;
}

const QImage& window_picture(const vkhost::Window& w, const PaintCache& cache) {
    static const QImage none;
    auto it = cache.windows.find(&w);
    return it == cache.windows.end() ? none : it->second.image;
}

void paint_window(QPainter& p, const vkhost::Window& w, const ScreenPlace& place, QRect target, Pictures& pictures,
                  Lighting lighting) {
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    prepare(p);
    paint_background(p, w, target, pictures, lighting);
    paint_captions(p, w, target, place.panel_w, place.panel_h, pictures, lighting);
    for (const vkhost::GaugeInstance* g : w.gauges) {
        QRectF where = gauge_rect(*g, place, target.size());
        if (!where.isEmpty()) paint_scaled_gauge(p, *g, where.translated(target.topLeft()), pictures, lighting);
    }
    p.restore();
}

}  // namespace vkdisplay
