/*
 * Builds the fixed-size About dialog in code and sends clicks on its link label through
 * TfrmAbout::OpenUrl, a replaceable hook that defaults to the desktop's open action. TLinkLabel
 * turns a left press into a call to its OnClick callback, which the dialog points at lblUrlClick.
 */
#include "trimsheet/app/frm_about.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace trimsheet {

std::function<bool(const QUrl&)> TfrmAbout::OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    // The press is accepted whatever the button, so it does not pass on to the dialog.
    if (event->button() == Qt::LeftButton && OnClick) OnClick();
    event->accept();
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About TS Vk42"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(239, 81);

    Label1 = new QLabel(QStringLiteral("For any questions, bugs and so on -"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 225, 16);
    lblUrl = new TLinkLabel(QStringLiteral("тут должен быть URL форума %)"), this);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    // Plain text stops the caption being read as rich text, so lblUrlClick parses exactly what is
    // shown.
    lblUrl->setTextFormat(Qt::PlainText);
    lblUrl->setGeometry(8, 30, 225, 16);
    lblUrl->setCursor(Qt::PointingHandCursor);
    QPalette pal = lblUrl->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    lblUrl->setPalette(pal);
    lblUrl->OnClick = [this] { lblUrlClick(); };
    Label2 = new QLabel(QStringLiteral("Program version - 2.0.0.0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 56, 225, 16);

    if (parent) {
        const QRect p = parent->frameGeometry();
        // The dialog is centred on the parent's frame; without a parent it keeps the position Qt
        // gives it.
        move(p.center() - QPoint(width() / 2, height() / 2));
    }
}

// The caption is handed to the desktop only when it is a web address: any
// other text would make the desktop guess a program or file to start.
void TfrmAbout::lblUrlClick() {
    // A caption that is not an http or https address with a host makes the click do nothing.
    const QUrl url(lblUrl->text(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return;
    // An empty OpenUrl hook also makes a click do nothing.
    if (OpenUrl) OpenUrl(url);
}

}  // namespace trimsheet
