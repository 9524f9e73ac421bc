// trimsheet: load planner of the Vk42. The program folder is the folder of
// the executable.
//
//   trimsheet                       run the planner
//   trimsheet --screenshot out.png  start, save a picture of the main window, exit
//   trimsheet --screenshot-trim-sheet out.png   the same of the trim sheet window
//   trimsheet --definition NAME --passengers N [...]   one load, no window (--help)
#include "trimsheet/app/batch.h"
#include "trimsheet/app/frm_main.h"
#include "trimsheet/model/batch_plan.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    if (trimsheet::IsBatchCommandLine(arguments)) {
        // No window: the PDF writer still needs fonts, which the offscreen
        // platform gives without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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

    QApplication app(argc, argv);
    // A screenshot run and the platforms without a screen have nobody to
    // answer a dialog: errors are printed and the program ends.
    const QString platform = QGuiApplication::platformName();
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
