/*
 * Loads program bitmaps, optionally making one colour transparent, and passes mouse presses on
 * picture controls to the owner's OnMouseDown callback.
 */
#include "trimsheet/app/pictures.h"

#include "trimsheet/model/cfg_number.h"

#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QMouseEvent>

namespace trimsheet {

QPixmap LoadPicture(const QString& path, bool transparent) {
    QImage image(path);
    if (image.isNull())
        throw CfgError("The picture \"" + QDir::toNativeSeparators(path).toStdString() + "\" cannot be read.");
    if (transparent) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Only the RGB bits are compared with the key, so a pixel of that colour matches whatever
        // its alpha and is set to fully transparent 0.
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0x00FFFFFFu) == (key & 0x00FFFFFFu)) line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

void TPictureControl::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(this, event->button());
    event->accept();
}

}  // namespace trimsheet
