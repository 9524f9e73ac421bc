#include "trimsheet/model/language.h"

#include "gauge_core/profile.h"

namespace trimsheet {

LanguageFile::LanguageFile(const QString& path)
    : path_(path), localPath_(LocalPath(path)), encoding_(DetectFileEncoding(path)) {}

QString LanguageFile::Text(const QString& key) const {
    if (localPath_.empty()) return QString();
    return DecodeText(profile::read(localPath_, "lng", EncodeText(key, encoding_)), encoding_);
}

QString TranslateText(const QString& text, const LanguageFile& language) {
    if (!text.startsWith(QLatin1Char('#'))) return text;
    return language.Text(text.mid(1));
}

}  // namespace trimsheet
