#include "trimsheet/model/language.h"

#include "gauge_core/profile.h"
#include "trimsheet/model/definition.h"

#include <QFileInfo>

namespace trimsheet {

// No language set is not a file to open: asking the file engine about an
// empty name only earns a warning on standard error.
LanguageFile::LanguageFile(const QString& path)
    : path_(path),
      localPath_(path.isEmpty() ? std::string() : LocalPath(path)),
      encoding_(path.isEmpty() ? TextEncoding::Cp1251 : DetectFileEncoding(path)) {}

QString LanguageFile::Text(const QString& key) const {
    if (localPath_.empty()) return QString();
    return DecodeText(profile::read(localPath_, "lng", EncodeText(key, encoding_)), encoding_);
}

QString LanguagePath(const QString& programFolder, const QString& lngFileSetting) {
    const QString name = QFileInfo(lngFileSetting).fileName();
    return name.isEmpty() ? QString() : ProgramPath(programFolder, QStringLiteral("lng/") + name);
}

QString TranslateText(const QString& text, const LanguageFile& language) {
    if (!text.startsWith(QLatin1Char('#'))) return text;
    return language.Text(text.mid(1));
}

}  // namespace trimsheet
