// One language file ("lng\<title>.lng"): captions by control tag, the seat
// tool tip prefix and any text a definition refers to as "#<number>".
#pragma once

#include "trimsheet/model/text_codec.h"

#include <QString>

#include <string>

namespace trimsheet {

class LanguageFile {
public:
    LanguageFile() = default;
    // A path that names no file is allowed: every text is then empty.
    explicit LanguageFile(const QString& path);

    // Value of `key` in section "lng", empty when missing.
    QString Text(const QString& key) const;
    QString Title() const { return Text(QStringLiteral("title")); }
    const QString& Path() const { return path_; }
    TextEncoding Encoding() const { return encoding_; }

private:
    QString path_;
    std::string localPath_;
    TextEncoding encoding_ = TextEncoding::Cp1251;
};

// Path of the language file that "lng_file" of config.cfg names: only its
// file name counts (the files live in the folder lng); empty when none is set.
QString LanguagePath(const QString& programFolder, const QString& lngFileSetting);

// "#<key>" is replaced by the language's text of <key> (empty when missing);
// any other text is returned unchanged.
QString TranslateText(const QString& text, const LanguageFile& language);

}  // namespace trimsheet
