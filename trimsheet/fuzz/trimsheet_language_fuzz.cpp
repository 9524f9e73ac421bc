// Any bytes as a language file: every text, the title and a translated "#<key>"
// read without a crash, and a text without "#" translates to itself.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "tools/fuzz/fuzz_scratch.h"
#include "trimsheet/model/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vkfuzz::Scratch scratch("fuzz_language");
    const std::string path = scratch.file("lng/Fuzz.lng");
    vkfuzz::write_bytes(path, data, size);
    const trimsheet::LanguageFile language(QString::fromStdString(path));
    (void)language.Title();
    for (const char* key : {"100", "123", "seat", "title", ""}) (void)language.Text(QString::fromLatin1(key));
    (void)trimsheet::TranslateText(QStringLiteral("#101"), language);
    (void)trimsheet::TranslateText(QStringLiteral("#"), language);
    if (trimsheet::TranslateText(QStringLiteral("Crew"), language) != QStringLiteral("Crew")) std::abort();
    return 0;
}
