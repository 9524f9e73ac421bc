// The files the load planner writes: where they are, whether they can be
// written, and putting one back when a later file of the same plan fails.
#pragma once

#include <QByteArray>
#include <QString>

namespace trimsheet {

// config.cfg and load.ini beside the program. Every part of the program takes
// these two paths from here. In a tree installed for all users the planner
// never writes beside itself: what it saves goes to the user's data folder
// (gauge_core/user_files.h), so these name the user's copy once there is one.
QString ConfigCfgFile(const QString& programFolder);
QString LoadIniFile(const QString& programFolder);

// The file to read for `path` (the user's copy of a file of an installed tree
// once the user saved one), and the file to save it to (in an installed tree
// the user's copy, made from the shipped file on the first save). Outside an
// installed tree both are `path`. UserSaveFile throws WriteError when the
// user's copy cannot be made.
QString UserReadFile(const QString& path);
QString UserSaveFile(const QString& path);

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
