/*
 * Loads gauge and panel pictures from files under the root, rejects ones that are missing,
 * unreadable or too large, and keeps each one by name so a file is read at most once. A gauge
 * picture that cannot be used becomes a pink placeholder showing its resource number. Pictures and
 * colours are darkened for night and panel lighting by scaling each colour channel.
 * Pictures::entry is the single lookup for gauge pictures: size() asks without reporting a miss,
 * while picture() and window() report it. Shaded copies, backgrounds and the control table are
 * each made once, on first use.
 */
#include "host/display/pictures.h"

#include <QBuffer>
#include <QColor>
#include <QStringList>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <cstdio>

#include "host/display/fonts.h"

namespace vkdisplay {

namespace {

// What is left of each colour channel: at night a little of the moonlit blue; under
// the panel flood lights the red-orange of their lamps.
struct Shade {
    double r, g, b;
};
// Day, and any value the switch does not return for, leaves every channel whole.
Shade shade_of(Lighting lighting) {
    switch (lighting) {
        case Lighting::Night: return {0.16, 0.17, 0.22};
        case Lighting::PanelLights: return {0.62, 0.36, 0.26};
        case Lighting::Day: break;
    }
    return {1, 1, 1};
}

}  // namespace

// Day and null images come back unchanged. Otherwise each premultiplied channel is scaled and
// alpha is kept. At night, for example, a red of 200 becomes int(200 * 0.16) = 32.
QImage shaded(const QImage& image, Lighting lighting) {
    if (lighting == Lighting::Day || image.isNull()) return image;
    const Shade k = shade_of(lighting);
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];  // premultiplied: scaling the colour keeps it within its alpha
            line[x] = qRgba(static_cast<int>(qRed(c) * k.r), static_cast<int>(qGreen(c) * k.g),
                            static_cast<int>(qBlue(c) * k.b), qAlpha(c));
        }
    }
    return out;
}

// The same channel scaling as for pictures, truncated to whole values, with the alpha unchanged.
QColor shaded(QColor colour, Lighting lighting) {
    if (lighting == Lighting::Day) return colour;
    const Shade k = shade_of(lighting);
    return QColor(static_cast<int>(colour.red() * k.r), static_cast<int>(colour.green() * k.g),
                  static_cast<int>(colour.blue() * k.b), colour.alpha());
}


// The resource becomes at least four lowercase hex digits, so module "m" with resource 0x2a gives
// "m/002a.png".
std::string picture_name(const std::string& module, uint32_t resource) {
    char id[16];
    std::snprintf(id, sizeof id, "%04x", resource);
    return module + "/" + id + ".png";
}

// The size in the header is checked before decoding, so an oversized image is never decoded. The
// decoded size is checked again because the reader may report no valid size beforehand. `problem`
// is written on every failure, so it must not be null.
QImage decode_picture(const QByteArray& bytes, std::string* problem) {
    if (bytes.isEmpty()) {
        *problem = "empty";
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        *problem = "not an image";
        return {};
    }
    QSize size = reader.size();
    if (size.isValid() && (size.width() > MAX_PICTURE_SIDE || size.height() > MAX_PICTURE_SIDE)) {
        *problem = "too large (" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
        return {};
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        *problem = "not an image (" + reader.errorString().toStdString() + ")";
        return {};
    }
    if (image.width() > MAX_PICTURE_SIDE || image.height() > MAX_PICTURE_SIDE) {
        *problem = "too large";
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The exact text "missing" matters: entry tells an absent file from a broken one by it.
QImage read_picture(const std::string& path, std::string* problem) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) {
        *problem = "missing";
        return {};
    }
    if (file.size() > MAX_PICTURE_BYTES) {
        *problem = "too large (" + std::to_string(file.size()) + " bytes)";
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = "cannot be read";
        return {};
    }
    return decode_picture(file.read(MAX_PICTURE_BYTES + 1), problem);
}

// The image text must hold "w,h" with two positive integers, each clamped to the image. A 300x100
// image with "400, 50" gives 300x50. Without such text it gives a square of the shorter side,
// 100x100 here.
QSize picture_window(const QImage& image) {
    QString text = image.text(QString::fromLatin1(WINDOW_TEXT_KEY));
    QStringList fields = text.split(QLatin1Char(','));
    bool ok_w = false, ok_h = false;
    int w = fields.size() == 2 ? fields[0].trimmed().toInt(&ok_w) : 0;
    int h = fields.size() == 2 ? fields[1].trimmed().toInt(&ok_h) : 0;
    if (ok_w && ok_h && w > 0 && h > 0) return QSize(std::min(w, image.width()), std::min(h, image.height()));
    int side = std::min(image.width(), image.height());
    return QSize(side, side);
}

// The picture is at least 8x8. The font is a third of the height or a quarter of the width,
// whichever is smaller, and never below 7: 64x32 gives min(10, 16) = 10.
QImage placeholder_picture(uint32_t resource, QSize size) {
    QImage image(size.expandedTo(QSize(8, 8)), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 200, 160));
    QPainter p(&image);
    p.setPen(QPen(Qt::yellow, 2));
    p.drawRect(image.rect().adjusted(1, 1, -2, -2));
    p.drawLine(0, 0, image.width(), image.height());
    char id[16];
    std::snprintf(id, sizeof id, "%04x", resource);
    p.setFont(sans_font(std::max(7, std::min(image.height() / 3, image.width() / 4)), true));
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(id));
    return image;
}

Pictures::Pictures(std::string root, Message message) : root_(std::move(root)), message_(std::move(message)) {}

Pictures::Entry& Pictures::entry(const std::string& module, uint32_t resource, bool report) {
    std::string name = picture_name(module, resource);
    auto it = cache_.find(name);
    if (it != cache_.end()) {
        if (report && !it->second.real && it->second.image.isNull()) {
            // looked up for its size before: now it is drawn, so say it once
            it->second.image = placeholder_picture(resource);
            if (message_) message_("picture gauges/" + name + ": missing; drawn as a placeholder");
        }
        return it->second;
    }
    Entry e;
    std::string problem;
    e.image = read_picture(root_ + "gauges/" + name, &problem);
    e.real = !e.image.isNull();
    if (e.real) {
        e.window = picture_window(e.image);
    } else if (report || problem != "missing") {
        e.image = placeholder_picture(resource);
        e.window = e.image.size();
        if (message_) message_("picture gauges/" + name + ": " + problem + "; drawn as a placeholder");
    }
    return cache_.emplace(name, std::move(e)).first->second;
}

const QImage& Pictures::picture(const std::string& module, uint32_t resource) {
    return entry(module, resource, true).image;
}

// Each lighting has its own key suffix, so a picture is shaded once per lighting. Going through
// picture() also reports and replaces a missing one.
const QImage& Pictures::shaded_picture(const std::string& module, uint32_t resource, Lighting lighting) {
    if (lighting == Lighting::Day) return picture(module, resource);
    const std::string key = picture_name(module, resource) + (lighting == Lighting::Night ? "#night" : "#panel");
    auto it = shaded_.find(key);
    if (it == shaded_.end()) it = shaded_.emplace(key, shaded(picture(module, resource), lighting)).first;
    return it->second;
}

// Placeholders and misses return false, leaving `size` untouched.
bool Pictures::size(const std::string& module, uint32_t resource, PIXPOINT* size) {
    Entry& e = entry(module, resource, false);
    if (!e.real) return false;
    *size = {e.image.width(), e.image.height()};
    return true;
}

// A placeholder made in the earlier branch of entry has no window set, so its image size is used.
QSize Pictures::window(const std::string& module, uint32_t resource) {
    Entry& e = entry(module, resource, true);
    return e.window.isValid() ? e.window : e.image.size();
}

// The table is read on the first call, and its problems are passed to the message callback only
// then.
const vkcontrols::ControlTable& Pictures::controls() {
    if (!controls_) {
        std::vector<std::string> problems;
        controls_ = std::make_unique<vkcontrols::ControlTable>(
            vkcontrols::ControlTable::read(root_ + "panel/controls.txt", &problems));
        if (message_) {
            for (const std::string& line : problems) message_(line);
        }
    }
    return *controls_;
}

// A failed read is kept as a null image, so the message is given once and later calls return
// nullptr without reading again.
const QImage* Pictures::background(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = backgrounds_.find(file);
    if (it == backgrounds_.end()) {
        std::string problem;
        QImage image = read_picture(root_ + "panel/" + file, &problem);
        if (image.isNull() && message_) message_("picture panel/" + file + ": " + problem + "; plain background");
        it = backgrounds_.emplace(file, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace vkdisplay
