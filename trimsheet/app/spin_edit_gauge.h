// The cargo and fuel inputs: an integer spin edit with a vertical bar gauge
// standing directly above it that shows how full the hold or tank is.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace trimsheet {

enum class TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar };

// Bar gauge: a value between MinValue and MaxValue shown as a filled part of
// the bar with the percentage as text.
class TCGauge : public QWidget {
    Q_OBJECT
public:
    explicit TCGauge(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Progress() const { return progress_; }
    void SetProgress(int value);
    int PercentDone() const;
    TGaugeKind Kind() const { return kind_; }
    void SetKind(TGaugeKind kind);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    bool ShowText() const { return showText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    bool showText_ = true;
    TGaugeKind kind_ = TGaugeKind::gkHorizontalBar;
    QColor backColor_ = Qt::white;
    QColor foreColor_ = Qt::black;
};

// Integer spin edit: a text field with up and down buttons. Change fires on
// every change of the text, typed or by the buttons.
class TCSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    QString Text() const { return edit_->text(); }
    void SetText(const QString& text) { edit_->setText(text); }
    QLineEdit* Editor() const { return edit_; }

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int CheckValue(int value) const;
    void UpClick();
    void DownClick();

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};

class TSpinEditGauge : public TCSpinEdit {
    Q_OBJECT
public:
    explicit TSpinEditGauge(QWidget* parent = nullptr);
    ~TSpinEditGauge() override;

    TCGauge* Gauge() const { return gauge_; }
    int GaugeHeight() const { return gaugeHeight_; }
    void SetGaugeHeight(int height);
    TGaugeKind GaugeKind() const { return gauge_->Kind(); }
    void SetGaugeKind(TGaugeKind kind);
    QColor GaugeBackColor() const { return gauge_->BackColor(); }
    void SetGaugeBackColor(const QColor& color);
    QColor GaugeForeColor() const { return gauge_->ForeColor(); }
    void SetGaugeForeColor(const QColor& color);
    // Sets the control's bounds and stands the gauge on top of it at once
    // (move and resize events reach a hidden widget only when it is shown).
    void SetBounds(int left, int top, int width, int height);

    // Fired after a value has been accepted, with the control as sender.
    std::function<void(TSpinEditGauge*)> OnValueChanged;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TextChanged();
    void SetParent(QWidget* parent);
    void PlaceGauge();

    QPointer<TCGauge> gauge_;
    int gaugeHeight_ = 0;
};

}  // namespace trimsheet
