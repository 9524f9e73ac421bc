/*
 * Starts the trimsheet executable as a child process in a sample folder, with the given variables
 * layered over the current environment, and collects its exit status and both output streams. A
 * run that never starts returns the default ProgramRun; a run that overruns the time limit is
 * killed.
 */
#include "program_runner.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace trimsheet::testing {

ProgramRun RunProgram(const SampleFolder& sample, const QStringList& arguments,
                      const std::map<std::string, std::string>& environment, int timeoutMs) {
    const QString program = sample.file(QStringLiteral("trimsheet"));
    // An executable already in the folder is reused, so repeated runs in one sample folder copy it
    // only once.
    if (!QFile::exists(program)) QFile::copy(QStringLiteral(TRIMSHEET_EXE), program);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [key, value] : environment)
        env.insert(QString::fromStdString(key), QString::fromStdString(value));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(sample.root());
    process.start(program, arguments);
    ProgramRun run;
    // The same limit applies to starting and to finishing, so a slow run can take up to twice
    // timeoutMs plus the five seconds after a kill.
    if (!process.waitForStarted(timeoutMs)) return run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        // Waiting after the kill lets the output be read below and keeps the process from
        // outliving the test.
        process.waitForFinished(5000);
    }
    // A crash or a kill reports -1 rather than the exit code Qt holds for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace trimsheet::testing
