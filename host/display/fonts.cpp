/*
 * Loads font files once from a fixed directory and hands out fonts by pixel size with hinting
 * turned off. The family names start as defaults and are replaced by the names the loaded files
 * report. If a file cannot be loaded, its default name stays and the platform picks the font.
 */
#include "host/display/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cstring>

namespace vkdisplay {

namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";
QString sans_family = QStringLiteral("DejaVu Sans");
QString mono_family = QStringLiteral("DejaVu Sans Mono");

// Gives the first family the file registers, or the fallback when the file cannot be loaded or
// names no family.
QString add(const char* file, const QString& fallback) {
    int id = QFontDatabase::addApplicationFont(QString::fromLatin1(FONT_DIR) + QString::fromLatin1(file));
    if (id < 0) return fallback;
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.front();
}

}  // namespace

void load_fonts() {
    static bool loaded = false;
    // Guarded so a second call does not register the same files again.
    if (loaded) return;
    loaded = true;
    sans_family = add("DejaVuSans.ttf", sans_family);
    // The bold and condensed files are only registered; they join the families already named, so
    // their returned names are not kept.
    add("DejaVuSans-Bold.ttf", sans_family);
    add("DejaVuSansCondensed-Bold.ttf", sans_family);
    mono_family = add("DejaVuSansMono.ttf", mono_family);
    add("DejaVuSansMono-Bold.ttf", mono_family);
}

QFont sans_font(int pixel_size, bool bold) {
    QFont f(sans_family);
    // A pixel size of zero or less is raised to 1.
    f.setPixelSize(pixel_size > 0 ? pixel_size : 1);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont mono_font(int pixel_size, bool bold) {
    QFont f(mono_family);
    f.setPixelSize(pixel_size > 0 ? pixel_size : 1);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont font_for(const char* face, int pixel_size, unsigned weight) {
    // Any face containing "Courier" is fixed-pitch; a null face gives the sans font. Weight 600
    // and above is bold, so 700 is bold and 400 is not.
    bool mono = face != nullptr && std::strstr(face, "Courier") != nullptr;
    return mono ? mono_font(pixel_size, weight >= 600) : sans_font(pixel_size, weight >= 600);
}

}  // namespace vkdisplay
