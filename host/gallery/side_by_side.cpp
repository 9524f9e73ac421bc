// vk_side_by_side: two pictures on one, brought to one height, left beside right
// (FlightGear's outside view beside our panel for the README).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lists the options with their ranges and the exit statuses 0, 1 and 2 that main returns; --help
// prints it to standard output, and usage errors print it to standard error.
const char* const USAGE =
    "usage: vk_side_by_side [--height PIXELS] [--gap PIXELS] LEFT RIGHT OUT\n"
    "Writes OUT (PNG): the picture LEFT beside the picture RIGHT, both scaled smoothly to\n"
    "one height (keeping their proportions) with a dark gap between them.\n"
    "  --height PIXELS  the height of OUT (default: LEFT's height; 50..4000)\n"
    "  --gap PIXELS     the gap between the two (default 8; 0..200)\n"
    "  --help           this text\n"
    "Exit status: 0 written, 1 a picture unreadable or OUT not written (said on standard error), 2 usage.\n";

// Accepts only a whole base-10 number within low..high and writes out only on success: "" fails
// because end stays at text, "12px" fails because end stops at 'p', and "4001" fails the height
// range.
bool number(const char* text, int low, int high, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int height = 0, gap = 8;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(a, "--height") == 0 || std::strcmp(a, "--gap") == 0) {
            // Both options begin with "--", so the third character tells them apart: 'h' for
            // --height, 'g' for --gap.
            const bool is_height = a[2] == 'h';
            // Also fails when the option is the last argument and has no value after it.
            if (i + 1 >= argc || !(is_height ? number(argv[i + 1], 50, 4000, &height) : number(argv[i + 1], 0, 200, &gap))) {
                std::fprintf(stderr, "vk_side_by_side: %s takes a number of pixels (%s)\n", a,
                             is_height ? "50..4000" : "0..200");
                return 2;
            }
            ++i;
            continue;
        }
        // A lone "-" is not an option and counts as one of the three picture words.
        if (a[0] == '-' && a[1] != '\0') {
            std::fprintf(stderr, "vk_side_by_side: unknown option %s\n%s", a, USAGE);
            return 2;
        }
        words.emplace_back(a);
    }
    if (words.size() != 3) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    QImage pictures[2];
    for (int k = 0; k < 2; ++k) {
        if (!pictures[k].load(QString::fromStdString(words[k])) || pictures[k].isNull()) {
            std::fprintf(stderr, "vk_side_by_side: cannot read the picture %s\n", words[k].c_str());
            return 1;
        }
    }
    // Without --height, RIGHT is brought to LEFT's own height, which no range check limits.
    if (height == 0) height = pictures[0].height();
    for (QImage& p : pictures) {
        // scaledToHeight keeps proportions: an 800x600 RIGHT brought to height 300 becomes
        // 400x300.
        if (p.height() != height) p = p.scaledToHeight(height, Qt::SmoothTransformation);
    }
    // The width is the sum of both scaled widths and the gap: for example 400 + 8 + 533 = 941.
    QImage out(pictures[0].width() + gap + pictures[1].width(), height, QImage::Format_RGB32);
    // Only the gap stays this colour, because the two pictures cover the rest.
    out.fill(QColor(32, 32, 32));
    {
        // The painter lives in its own block, so its painting is finished before out is saved.
        QPainter painter(&out);
        painter.drawImage(0, 0, pictures[0]);
        painter.drawImage(pictures[0].width() + gap, 0, pictures[1]);
    }
    // written beside and renamed, so a failed write never leaves half a picture
    const QString target = QString::fromStdString(words[2]);
    const QString part = target + ".part";
    // A failed save or a failed rename both remove the partial file, so OUT is either replaced
    // whole or left as it was.
    if (!out.save(part, "PNG") || std::rename(part.toLocal8Bit().constData(), target.toLocal8Bit().constData()) != 0) {
        std::remove(part.toLocal8Bit().constData());
        std::fprintf(stderr, "vk_side_by_side: cannot write %s\n", words[2].c_str());
        return 1;
    }
    std::printf("%s: %dx%d\n", words[2].c_str(), out.width(), out.height());
    return 0;
}
