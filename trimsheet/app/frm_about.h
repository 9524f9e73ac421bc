// The About window: who to ask, the link, the program version.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

namespace trimsheet {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* Label1;
    TLinkLabel* lblUrl;
    QLabel* Label2;

    // Hands an address to the desktop's "open" action; replaceable so that
    // tests can see what would be opened.
    static std::function<bool(const QUrl&)> OpenUrl;

    void lblUrlClick();
};

}  // namespace trimsheet
