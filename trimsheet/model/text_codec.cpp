/*
 * Decides once per file whether its bytes are UTF-8 or code page 1251, then converts text in both
 * directions. DetectEncoding picks UTF-8 for a leading byte order mark, or for bytes above 127
 * that pass IsWellFormedUtf8; everything else is 1251. DetectFileEncoding applies the same test to
 * a file's bytes. DecodeText and EncodeText use the chosen encoding, and on the 1251 side one
 * table for bytes 0x80 to 0xFF serves both directions.
 */
#include "trimsheet/model/text_codec.h"

#include <QFile>

#include <array>

namespace trimsheet {

namespace {

// Code page 1251, bytes 0x80..0xFF. 0x98 is unassigned; Windows passes it
// through as U+0098.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The UTF-8 byte order mark: detection takes it as proof of UTF-8, and decoding drops it.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint32_t cp = 0;
        // 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms. Leads
        // from 0xF5 upward would pass U+10FFFF. These leads, and stray continuation bytes, fall
        // through to the else.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is rejected rather than read past the end.
        if (n - i < static_cast<size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((c & 0xC0u) != 0x80u) return false;
            // Each continuation byte must match 10xxxxxx and adds six bits. For example, E0 80 80
            // builds 0, which is below 0x800 and so overlong, and ED A0 80 builds 0xD800, a
            // surrogate.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF.
        if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

TextEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return TextEncoding::Utf8;
    bool high = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    }
    // Pure ASCII, and an empty input, report Cp1251, since both encodings read ASCII the same.
    return high && IsWellFormedUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

TextEncoding DetectFileEncoding(const QString& path) {
    QFile file(path);
    // A file that cannot be opened is judged to be code page 1251.
    if (!file.open(QIODevice::ReadOnly)) return TextEncoding::Cp1251;
    // Language files and definitions are a few kilobytes; the cap only keeps
    // a wrongly chosen huge file from being read whole.
    const QByteArray data = file.read(16 * 1024 * 1024);
    // A longer file is judged by its first 16 MiB only.
    return DetectEncoding(std::string_view(data.constData(), static_cast<size_t>(data.size())));
}

QString DecodeText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        // Only one leading mark is removed.
        if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString out;
    // Each 1251 byte gives exactly one UTF-16 unit, so the output length equals the byte count.
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 keep their value, and the rest index the table from 0, so byte 0x98
        // yields U+0098.
        out.append(b < 0x80 ? QChar(b) : QChar(kCp1251High[b - 0x80]));
    }
    return out;
}

std::string EncodeText(const QString& text, TextEncoding encoding) {
    // The UTF-8 output is written without a byte order mark.
    if (encoding == TextEncoding::Utf8) return text.toStdString();
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < kCp1251High.size(); ++i) {
            if (kCp1251High[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

// Both directions go through QFile::encodeName and decodeName, Qt's conversion of file names to
// and from the platform's 8-bit form.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromLocalPath(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace trimsheet
