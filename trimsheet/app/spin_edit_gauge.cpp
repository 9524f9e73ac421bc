/*
 * Draws a bar gauge and builds an integer spin edit from a line edit and two arrow buttons.
 * TSpinEditGauge pairs the two: its gauge is a sibling on the same parent, kept directly above the
 * edit. Each text change emits Change, which TSpinEditGauge turns into a clamped value, a gauge
 * percentage and an OnValueChanged call. Move, resize, parent change and SetBounds all call
 * PlaceGauge so the gauge follows the edit, and the edit's destructor deletes the gauge.
 */
#include "trimsheet/app/spin_edit_gauge.h"

#include "trimsheet/model/cfg_number.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace trimsheet {

TCGauge::TCGauge(QWidget* parent) : QWidget(parent) { resize(100, 100); }

// The value is clamped to the gauge's bounds first, so an out-of-range value that clamps to the
// current progress skips the repaint.
void TCGauge::SetProgress(int value) {
    const int clamped = std::clamp(value, minValue_, maxValue_);
    if (clamped == progress_) return;
    progress_ = clamped;
    update();
}

// With the default bounds 0..100 and progress 37: (37 - 0) * 100 / 100 = 37. The subtraction runs
// in 64 bits so a wide range cannot overflow, and equal bounds give 0 instead of a division by
// zero.
int TCGauge::PercentDone() const {
    const int span = maxValue_ - minValue_;
    return span == 0 ? 0 : static_cast<int>((int64_t{progress_} - minValue_) * 100 / span);
}

void TCGauge::SetKind(TGaugeKind kind) {
    kind_ = kind;
    update();
}

void TCGauge::SetBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void TCGauge::SetForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void TCGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // drawRect of a one-pen rectangle covers one pixel more to the right and bottom, so the frame
    // is shrunk by one to keep the outline inside; the inner area leaves that outline free.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inner, backColor_);
    QRect filled;
    const int percent = PercentDone();
    if (kind_ == TGaugeKind::gkVerticalBar) {
        // The vertical bar grows up from the bottom: inner height 98 at 50 % gives h = 49,
        // starting 48 pixels above the bottom. gkText leaves filled empty, so only the text is
        // drawn.
        const int h = inner.height() * percent / 100;
        filled = QRect(inner.left(), inner.bottom() - h + 1, inner.width(), h);
    } else if (kind_ == TGaugeKind::gkHorizontalBar) {
        filled = QRect(inner.left(), inner.top(), inner.width() * percent / 100, inner.height());
    }
    if (!filled.isEmpty()) p.fillRect(filled, foreColor_);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(frame);
    if (showText_) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        p.setFont(f);
        // Text readable on both parts: drawn in the fill colour's contrast.
        const QString text = QString::number(percent) + QLatin1Char('%');
        // White only when the fill is dark and covers more than half of the bar, where the centred
        // text most likely lies on the fill.
        p.setPen(foreColor_.lightness() < 128 && percent > 50 ? Qt::white : Qt::black);
        p.drawText(inner, Qt::AlignCenter, text);
    }
}

TCSpinEdit::TCSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    // The buttons take no focus, so typing stays in the line edit; auto-repeat makes a held button
    // step again and again, and focus given to the control goes to the edit.
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    edit_->setText(QStringLiteral("0"));
    setFocusProxy(edit_);
    // Typed text and text set by SetValue both arrive here, so Change fires for either.
    connect(edit_, &QLineEdit::textChanged, this, &TCSpinEdit::Change);
    connect(up_, &QToolButton::clicked, this, &TCSpinEdit::UpClick);
    connect(down_, &QToolButton::clicked, this, &TCSpinEdit::DownClick);
    resize(60, 21);
}

int TCSpinEdit::CheckValue(int value) const {
    // Equal bounds (both 0 by default) mean no limit. A max below min collapses the range to min:
    // min 10, max 5 gives clamp(v, 10, 10) = 10.
    if (maxValue_ != minValue_) return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
    return value;
}

int TCSpinEdit::Value() const {
    const std::optional<int32_t> v = ParseDecimalInt(edit_->text().trimmed().toStdString());
    // Text that is not a decimal integer reads as minValue_, and is then clamped like any other
    // value.
    return CheckValue(v ? *v : minValue_);
}

void TCSpinEdit::SetValue(int value) { edit_->setText(QString::number(CheckValue(value))); }

void TCSpinEdit::UpClick() {
    // The step runs in 64 bits and is capped at INT32_MAX, so stepping up from the largest int
    // stays there instead of wrapping. A read-only edit ignores buttons and arrow keys alike.
    if (!edit_->isReadOnly()) SetValue(static_cast<int>(std::min<int64_t>(int64_t{Value()} + increment_, INT32_MAX)));
}

void TCSpinEdit::DownClick() {
    if (!edit_->isReadOnly()) SetValue(static_cast<int>(std::max<int64_t>(int64_t{Value()} - increment_, INT32_MIN)));
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) UpClick();
    else if (event->key() == Qt::Key_Down) DownClick();
    else QWidget::keyPressEvent(event);
}

void TCSpinEdit::resizeEvent(QResizeEvent*) {
    // The buttons share a 15-pixel column at the right; with an odd height the lower one gets the
    // spare pixel, 21 giving 10 and 11.
    const int buttonWidth = 15;
    const int half = height() / 2;
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    up_->setGeometry(width() - buttonWidth, 0, buttonWidth, half);
    down_->setGeometry(width() - buttonWidth, half, buttonWidth, height() - half);
}

// The gauge is created on this control's parent, not on the control, so it can stand outside the
// edit's bounds. Its starting height, 100 from TCGauge's constructor, becomes gaugeHeight_.
TSpinEditGauge::TSpinEditGauge(QWidget* parent) : TCSpinEdit(parent), gauge_(new TCGauge(parent)) {
    connect(this, &TCSpinEdit::Change, this, &TSpinEditGauge::TextChanged);
    gaugeHeight_ = gauge_->height();
    PlaceGauge();
}

TSpinEditGauge::~TSpinEditGauge() {
    // The gauge lives on the parent; it goes with the control.
    delete gauge_.data();
}

void TSpinEditGauge::SetGaugeHeight(int height) {
    gaugeHeight_ = height;
    PlaceGauge();
}

void TSpinEditGauge::SetGaugeKind(TGaugeKind kind) { gauge_->SetKind(kind); }
void TSpinEditGauge::SetGaugeBackColor(const QColor& color) { gauge_->SetBackColor(color); }
void TSpinEditGauge::SetGaugeForeColor(const QColor& color) { gauge_->SetForeColor(color); }

void TSpinEditGauge::SetParent(QWidget* parent) {
    // A reparented widget is hidden by Qt, so the gauge is shown again after the move. Without a
    // gauge or a parent nothing changes.
    if (gauge_ && parent) {
        gauge_->setParent(parent);
        gauge_->show();
        PlaceGauge();
    }
}

bool TSpinEditGauge::event(QEvent* e) {
    // Catching ParentChange here lets a plain setParent on the control carry its gauge to the new
    // parent.
    if (e->type() == QEvent::ParentChange) SetParent(parentWidget());
    return TCSpinEdit::event(e);
}

void TSpinEditGauge::moveEvent(QMoveEvent* e) {
    TCSpinEdit::moveEvent(e);
    PlaceGauge();
}

void TSpinEditGauge::resizeEvent(QResizeEvent* e) {
    TCSpinEdit::resizeEvent(e);
    PlaceGauge();
}

void TSpinEditGauge::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    PlaceGauge();
}

void TSpinEditGauge::PlaceGauge() {
    // The gauge takes the edit's x and width and ends just above the edit: an edit at y 200 with
    // gaugeHeight_ 80 gets a gauge from y 120 to 199. Once the gauge is gone the QPointer is null
    // and this does nothing.
    if (gauge_) gauge_->setGeometry(x(), y() - gaugeHeight_, width(), gaugeHeight_);
}

// Runs on every text change. A text that is no number, and -1 itself, is left
// alone so the user can go on typing; an accepted value is clamped to the
// capacity, shown and reported. Setting the text runs this handler once more
// when the text changed (the value is then reported from both runs).
void TSpinEditGauge::TextChanged() {
    const std::optional<int32_t> parsed = ParseDecimalInt(Text().toStdString());
    int value = parsed ? *parsed : -1;
    if (value == -1) return;
    if (value < 0) value = 0;
    // With MaxValue 0 every accepted value becomes 0 and the gauge keeps its last progress.
    if (value > MaxValue()) value = MaxValue();
    // Progress is the value as a whole percentage of MaxValue in 64 bits: 300 of 1300 gives 23.
    if (MaxValue() != 0) gauge_->SetProgress(static_cast<int>(int64_t{value} * 100 / MaxValue()));
    SetText(QString::number(value));
    if (OnValueChanged) OnValueChanged(this);
}

}  // namespace trimsheet
