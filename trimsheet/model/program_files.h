// The files the load planner writes: where they are, whether they can be
// written, and putting one back when a later file of the same plan fails.
#pragma once

#include <QByteArray>
#include <QString>

namespace trimsheet {

// config.cfg and load.ini beside the program. Every part of the program takes
// these two paths from here.
QString ConfigCfgFile(const QString& programFolder);
QString LoadIniFile(const QString& programFolder);

// Empty when `path` can be replaced or created, else why not (naming the
// file). An existing file must be a file that is not marked read-only (also
// not for root, whom the system would let write it); a new file needs a
// folder that takes one, which is tried by making one.
QString WhyNotWritable(const QString& path);

// The bytes of a file, or that there was none, taken before the file is
// written, so that it can be put back when a later output of the same plan
// cannot be written.
class FileSnapshot {
public:
    // Throws WriteError when the file exists but cannot be read.
    explicit FileSnapshot(const QString& path);
    // Puts the file back as it was (a file that was not there is removed).
    // Empty on success, else what went wrong.
    QString Restore() const;
    const QString& Path() const { return path_; }

private:
    QString path_;
    bool existed_ = false;
    QByteArray bytes_;
};

}  // namespace trimsheet
