// Texts of the definitions and language files are 8-bit strings. Files made on
// Windows use the Cyrillic code page 1251; files edited on newer systems are
// often UTF-8. The encoding is decided once per file so that one file never
// mixes both readings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace trimsheet {

enum class TextEncoding { Cp1251, Utf8 };

// UTF-8 when the file starts with the UTF-8 byte order mark, or when it holds
// bytes above 127 and all of it is well-formed UTF-8; code page 1251 otherwise
// (a missing file as well). Cyrillic text in code page 1251 is practically
// never well-formed UTF-8, because its letters are all lead bytes.
TextEncoding DetectFileEncoding(const QString& path);
TextEncoding DetectEncoding(std::string_view bytes);

bool IsWellFormedUtf8(std::string_view bytes);

QString DecodeText(std::string_view bytes, TextEncoding encoding);
// Characters that code page 1251 lacks become '?'.
std::string EncodeText(const QString& text, TextEncoding encoding);

// Path text of a profile file (config.cfg) <-> the platform's file name bytes.
std::string LocalPath(const QString& path);
QString FromLocalPath(std::string_view bytes);

}  // namespace trimsheet
