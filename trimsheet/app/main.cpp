// trimsheet: load planner of the Vk42. The program folder is the folder of
// the executable.
//
//   trimsheet                       run the planner
//   trimsheet --screenshot out.png  start, save a picture of the main window, exit
#include "trimsheet/app/frm_main.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QString screenshot;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = QString::fromLocal8Bit(argv[++i]);

    QApplication app(argc, argv);
    trimsheet::TfrmMain frmMain(QCoreApplication::applicationDirPath());
    if (frmMain.Startup() != trimsheet::TfrmMain::StartupResult::Ok) return frmMain.ExitCode();
    frmMain.show();
    if (!screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        const bool saved = frmMain.grab().save(screenshot, "PNG");
        frmMain.close();
        if (!saved) std::fprintf(stderr, "trimsheet: cannot write %s\n", qPrintable(screenshot));
        return saved ? 0 : 1;
    }
    return app.exec();
}
