// Bitmaps of the program folder and the clickable picture controls of the
// cabin plan.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <functional>

namespace trimsheet {

// Loads a picture; `transparent` makes every pixel of the bottom-left pixel's
// colour see-through, as the original bitmaps were made for. Throws CfgError
// naming the file when it cannot be read.
QPixmap LoadPicture(const QString& path, bool transparent);

// A picture control that reports mouse presses to its owner.
class TPictureControl : public QLabel {
    Q_OBJECT
public:
    explicit TPictureControl(QWidget* parent) : QLabel(parent) {}
    std::function<void(TPictureControl*, Qt::MouseButton)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// One passenger seat on the plan, named "_<row>_<seat>".
class TSeatImage : public TPictureControl {
    Q_OBJECT
public:
    using TPictureControl::TPictureControl;
};

// One picture-type equipment item on the plan, named "EQUIP_<index>".
class TEquipmentImage : public TPictureControl {
    Q_OBJECT
public:
    using TPictureControl::TPictureControl;
    QPixmap offBitmap;
    QPixmap onBitmap;
};

}  // namespace trimsheet
