/*
 * Builds throwaway copies of the sample program folder and reads and writes raw bytes for the
 * tests. SampleFolder's constructor copies the cfg, lng and img trees and the sample aircraft.cfg
 * into its temporary directory. WriteConfig then adds config.cfg, so a test that needs a first run
 * just leaves it out.
 */
#include "test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace trimsheet::testing {

void WriteBytes(const QString& path, const std::string& bytes) {
    // Parent folders are made first, so a test can write straight into a fresh subfolder; Truncate
    // replaces any earlier content.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as an empty string, so comparing it with expected bytes
    // fails rather than throwing.
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    // NoDotAndDotDot keeps the recursion from entering the folder itself or its parent.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir()) CopyTree(info.filePath(), target);
        else QFile::copy(info.filePath(), target);
    }
}

SampleFolder::SampleFolder() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    const QString sample = QStringLiteral(TRIMSHEET_FOLDER);
    for (const char* sub : {"cfg", "lng", "img"})
        CopyTree(sample + QLatin1Char('/') + QLatin1String(sub), folder() + QLatin1Char('/') + QLatin1String(sub));
    // QFile::copy creates no folders, so sim must exist before aircraft.cfg is copied into it.
    QDir().mkpath(root() + QStringLiteral("/sim"));
    QFile::copy(QStringLiteral(TRIMSHEET_AIRCRAFT_CFG), aircraftCfg());
}

void SampleFolder::WriteConfig(const std::string& lngFile, int lastCfg) const {
    WriteBytes(file(QStringLiteral("config.cfg")),
               "[main]\r\nshow_scheme=1\r\naircraft_cfg=" + QFile::encodeName(aircraftCfg()).toStdString() +
                   "\r\nlng_file=" + lngFile + "\r\nlast_cfg=" + std::to_string(lastCfg) + "\r\n");
}

std::string Crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

}  // namespace trimsheet::testing
