// trimsheet: load planner of the Vk42. The program folder is the folder of
// the executable.
//
//   trimsheet                       run the planner
//   trimsheet --screenshot out.png  start, save a picture of the main window, exit
//                                   (no display needed)
//   trimsheet --screenshot-trim-sheet out.png   the same of the trim sheet window
//   trimsheet --definition NAME --passengers N [...]   one load, no window (--help)
#include "trimsheet/app/batch.h"
#include "trimsheet/app/frm_main.h"
#include "trimsheet/model/batch_plan.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

// What Qt says while it looks for a display. Shown as it would have been once
// a display answered; when none did, the first line tells why.
struct StartupMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<StartupMessage> startupMessages;

void KeepStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    startupMessages.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

// The window's platforms: the ones asked for (or those Qt itself tries on
// Linux), then "offscreen". When no display answers, Qt starts on that one
// instead of aborting, and the program can say what is missing. Returns
// false when the user asked for a platform without a screen himself.
bool AddOffscreenFallback() {
#if defined(Q_OS_LINUX)
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (asked.contains("offscreen") || asked.contains("minimal")) return false;
    qputenv("QT_QPA_PLATFORM", (asked.isEmpty() ? QByteArray("wayland;xcb") : asked) + ";offscreen");
    return true;
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    if (trimsheet::IsBatchCommandLine(arguments)) {
        // No window: the PDF writer still needs fonts, which the offscreen
        // platform gives whether or not there is a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the program's own messages only; Qt's notes
        // about the missing desktop session are no concern of a script.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        QGuiApplication app(argc, argv);
        return trimsheet::RunBatch(arguments, QCoreApplication::applicationDirPath(), stdout, stderr);
    }

    QString screenshot, trimSheetShot;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--screenshot")) screenshot = arguments[i + 1];
        if (arguments[i] == QLatin1String("--screenshot-trim-sheet")) trimSheetShot = arguments[i + 1];
    }

    const bool fallback = AddOffscreenFallback();
    const QtMessageHandler shown = qInstallMessageHandler(KeepStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(shown);
    const QString platform = QGuiApplication::platformName();
    const bool noDisplay = fallback && platform == QLatin1String("offscreen");
    if (noDisplay && screenshot.isEmpty() && trimSheetShot.isEmpty()) {
        // The connection failed, whatever DISPLAY says: tell why in one line.
        QString why = QStringLiteral("no display answered");
        for (const StartupMessage& m : startupMessages)
            if (m.category.startsWith("qt.qpa.xcb") || m.category.startsWith("qt.qpa.wayland")) {
                why = m.text.trimmed();
                break;
            }
        std::fprintf(stderr,
                     "trimsheet: no display to open the window on (%s).\n"
                     "Start it on a desktop, or over ssh with X forwarding; the command line needs no display "
                     "(trimsheet --help).\n",
                     qPrintable(why));
        return 1;
    }
    // Found a display (or was asked for a platform without one): Qt's notes
    // are shown as usual. A screenshot needs no display and stays quiet.
    if (!noDisplay)
        for (const StartupMessage& m : startupMessages)
            shown ? shown(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text)
                  : qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
    startupMessages.clear();
    // A screenshot run and the platforms without a screen have nobody to
    // answer a dialog: errors are printed and the program ends.
    const bool noDialogs = !screenshot.isEmpty() || !trimSheetShot.isEmpty() || platform == QLatin1String("offscreen") ||
                           platform == QLatin1String("minimal");
    trimsheet::TfrmMain frmMain(QCoreApplication::applicationDirPath(), nullptr,
                                noDialogs ? trimsheet::TfrmMain::Dialogs::Printed
                                          : trimsheet::TfrmMain::Dialogs::Shown);
    if (frmMain.Startup() != trimsheet::TfrmMain::StartupResult::Ok) return frmMain.ExitCode();
    frmMain.show();
    if (!screenshot.isEmpty() || !trimSheetShot.isEmpty()) {
        QCoreApplication::processEvents();
        bool saved = true;
        if (!screenshot.isEmpty() && !frmMain.grab().save(screenshot, "PNG")) {
            std::fprintf(stderr, "trimsheet: cannot write %s\n", qPrintable(screenshot));
            saved = false;
        }
        if (!trimSheetShot.isEmpty()) {
            frmMain.mitTrimSheetClick();
            QCoreApplication::processEvents();
            if (!frmMain.TrimSheet()->grab().save(trimSheetShot, "PNG")) {
                std::fprintf(stderr, "trimsheet: cannot write %s\n", qPrintable(trimSheetShot));
                saved = false;
            }
        }
        frmMain.close();
        return saved ? 0 : 1;
    }
    return app.exec();
}
