// Temporary program folders and files for the trimsheet tests. Tests never
// write into the source tree or the build's sample folder: they work on
// copies in a temporary directory.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace trimsheet::testing {

// A copy of the sample program folder (cfg, lng, img, no config.cfg) plus a
// copy of the sample aircraft.cfg at <dir>/sim/aircraft.cfg.
class SampleFolder {
public:
    SampleFolder();
    QString folder() const { return dir_.path() + QStringLiteral("/trimsheet"); }
    QString aircraftCfg() const { return dir_.path() + QStringLiteral("/sim/aircraft.cfg"); }
    QString root() const { return dir_.path(); }
    QString file(const QString& relative) const { return folder() + QLatin1Char('/') + relative; }
    // config.cfg pointing at the copied aircraft.cfg.
    void WriteConfig(const std::string& lngFile = "English.lng", int lastCfg = 0) const;

private:
    QTemporaryDir dir_;
};

void WriteBytes(const QString& path, const std::string& bytes);
std::string ReadBytes(const QString& path);
void CopyTree(const QString& from, const QString& to);

// Lines of an INI text joined with CRLF, the way Windows tools save them.
std::string Crlf(std::initializer_list<const char*> lines);

}  // namespace trimsheet::testing
