// The command line of the load planner: one load, no window.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace trimsheet {

// Runs the command line `arguments` (without the program name) on the
// program folder `defaultFolder` (unless --folder is given). Prints the
// numbers to `out` and messages to `err`; returns the exit status: 0 within
// limits, 1 outside limits, 2 bad input (then nothing was written).
int RunBatch(const QStringList& arguments, const QString& defaultFolder, std::FILE* out, std::FILE* err);

}  // namespace trimsheet
