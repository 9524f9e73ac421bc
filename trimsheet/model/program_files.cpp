/*
 * Resolves where program files are read and written through the user file helpers and explains why
 * a path cannot be written. It also keeps the bytes of a file so that a write can be undone. A
 * FileSnapshot taken before writing lets Restore bring back the earlier bytes, or remove a file
 * that did not exist before.
 */
#include "trimsheet/model/program_files.h"

#include "gauge_core/user_files.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/text_codec.h"
#include "trimsheet/model/definition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace trimsheet {

namespace {

// Quotes the path with native separators for error texts.
QString Quoted(const QString& path) { return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'); }

}  // namespace

QString ConfigCfgFile(const QString& programFolder) {
    return UserReadFile(ProgramPath(programFolder, QStringLiteral("config.cfg")));
}

QString LoadIniFile(const QString& programFolder) {
    return UserReadFile(ProgramPath(programFolder, QStringLiteral("load.ini")));
}

// An empty path is returned as it is, without being resolved.
QString UserReadFile(const QString& path) {
    if (path.isEmpty()) return path;
    char name[4096];
    return FromLocalPath(user_read_name(LocalPath(path).c_str(), name, sizeof name));
}

// Unlike UserReadFile, this throws when no usable name is obtained.
QString UserSaveFile(const QString& path) {
    if (path.isEmpty()) return path;
    char name[4096];
    if (!user_save_name(LocalPath(path).c_str(), name, sizeof name))
        throw WriteError((Quoted(path) + QStringLiteral(" belongs to a tree installed for all users, and no copy of "
                                                        "it could be made in your data folder; nothing was written."))
                             .toStdString());
    return FromLocalPath(name);
}

// Returns empty when writing looks possible, otherwise a reason to show. A missing file is judged
// by creating a temporary file in its folder, and that file is removed when probe goes out of
// scope.
QString WhyNotWritable(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir()) return Quoted(path) + QStringLiteral(" is a folder");
        if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
            return Quoted(path) + QStringLiteral(" is read-only");
        return QString();
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return QStringLiteral("the folder of %1 does not exist").arg(Quoted(path));
    QTemporaryFile probe(folder.absoluteFilePath() + QStringLiteral("/.trimsheet-XXXXXX"));
    if (!probe.open()) return QStringLiteral("%1 cannot be made: %2").arg(Quoted(path), probe.errorString());
    return QString();
}

// A missing file records only that it was absent. An existing file that cannot be read throws, so
// a snapshot never lacks the bytes it would restore.
FileSnapshot::FileSnapshot(const QString& path) : path_(path), existed_(QFileInfo::exists(path)) {
    if (!existed_) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WriteError((Quoted(path) + QStringLiteral(" cannot be read: ") + file.errorString()).toStdString());
    bytes_ = file.readAll();
}

// For a file that was absent, restoring removes anything written since. Otherwise the saved bytes
// are written back in full. Returns empty on success, or a message.
QString FileSnapshot::Restore() const {
    if (!existed_) {
        if (!QFileInfo::exists(path_) || QFile::remove(path_)) return QString();
        return Quoted(path_) + QStringLiteral(" could not be removed again");
    }
    QSaveFile file(path_);
    // Putting the old bytes back matters more than doing it atomically.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() || !file.commit())
        return Quoted(path_) + QStringLiteral(" could not be put back: ") + file.errorString();
    return QString();
}

}  // namespace trimsheet
