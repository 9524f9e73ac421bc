// The fonts of pictures and strings, loaded by file path from the DejaVu core
// fonts (Debian fonts-dejavu-core) so that every machine draws the same letters.
// Without those files the platform's default fonts serve.
#pragma once

#include <QFont>

namespace vkdisplay {

// Loads the font files once; needs a QGuiApplication.
void load_fonts();
QFont sans_font(int pixel_size, bool bold = false);
QFont mono_font(int pixel_size, bool bold = false);
// The font for a string element's face name ("Courier New" is the fixed-pitch one).
QFont font_for(const char* face, int pixel_size, unsigned weight);

}  // namespace vkdisplay
