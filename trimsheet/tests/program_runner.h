// Runs the built trimsheet program on a sample program folder, as a separate
// process with a time limit.
#pragma once

#include "test_files.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace trimsheet::testing {

struct ProgramRun {
    bool finished = false;  // ended by itself within the time limit
    int exitCode = -1;
    QString out;
    QString err;
};

// Copies the program into the sample folder (it finds its files beside
// itself) unless it is there already, and runs it there.
ProgramRun RunProgram(const SampleFolder& sample, const QStringList& arguments,
                      const std::map<std::string, std::string>& environment = {}, int timeoutMs = 60000);

}  // namespace trimsheet::testing
