// vk_gallery: contact sheets of every gauge at three states (see gallery.h).
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/display/fonts.h"
#include "host/display/runtime_dir.h"
#include "host/gallery/gallery.h"

namespace {

// Also printed after an unknown option and when fewer than two paths are given.
const char* const USAGE =
    "usage: vk_gallery [--cell-height PIXELS] SIM_ROOT OUT_DIR [MODULE | MODULE:GAUGE ...]\n"
    "Draws every gauge of the cockpit's modules (or the ones named) at the minimum, the\n"
    "middle and the maximum of its moving parts and as it reads at the ready-to-fly start,\n"
    "with the host's own painter, on contact sheets OUT_DIR/<module>.png (<module>-N.png\n"
    "when a module takes more than one).\n"
    "SIM_ROOT is the simulator tree (build/sim): its modules, pictures and default panel.\n"
    "  --cell-height PIXELS  most pixels a gauge takes up and down (default 190; 40..1000),\n"
    "                        to look closer at a few gauges\n"
    "  --help                this text\n"
    "Exit status: 0 written, 1 a module, gauge or sheet failed (said on standard error), 2 usage.\n";

}  // namespace

// Options may stand anywhere among the words; every other word is a path or a module name, in
// order.
int main(int argc, char** argv) {
    vkgallery::Options options;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--cell-height") == 0) {
            char* end = nullptr;
            // A missing value leaves end null, and an empty one leaves *end at the terminator with
            // h 0, so both fall to the error below.
            long h = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (end == nullptr || *end != '\0' || h < 40 || h > 1000) {
                std::fprintf(stderr, "vk_gallery: --cell-height takes a number of pixels from 40 to 1000\n");
                return 2;
            }
            options.cell_height = static_cast<int>(h);
            // Cells stay at least three times as wide as tall: 400 pixels of height widen them to
            // 1200.
            options.cell_width = std::max(options.cell_width, options.cell_height * 3);
            ++i;
            continue;
        }
        // Any other word starting with '-' is refused, so a path starting with '-' cannot be
        // given.
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "vk_gallery: unknown option %s\n%s", argv[i], USAGE);
            return 2;
        }
        words.emplace_back(argv[i]);
    }
    if (words.size() < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    vkdisplay::PrivateRuntimeDir runtime_dir;
    // Drawing needs no screen: offscreen is used unless the environment names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkdisplay::load_fonts();
    options.sim_root = words[0];
    // write_gallery appends file names straight onto the root, so it must end with '/'.
    if (options.sim_root.empty() || options.sim_root.back() != '/') options.sim_root += '/';
    options.out_dir = words[1];
    options.only.assign(words.begin() + 2, words.end());
    // wide enough for the cells of one gauge
    options.sheet_width = std::max(options.sheet_width, static_cast<int>(std::size(vkgallery::STATES)) * options.cell_width + 100);
    options.sheet_height = std::max(options.sheet_height, options.cell_height + 100);
    auto started = std::chrono::steady_clock::now();
    std::vector<vkgallery::Sheet> sheets;
    std::string error;
    // Every failure exits with 1 after one line on standard error.
    if (!vkgallery::write_gallery(options, &sheets, &error)) {
        std::fprintf(stderr, "vk_gallery: %s\n", error.c_str());
        return 1;
    }
    int gauges = 0;
    for (const vkgallery::Sheet& s : sheets) {
        std::printf("%s: %d gauges\n", s.file.c_str(), s.gauges);
        gauges += s.gauges;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vk_gallery: %d gauges on %zu sheets, %.1f s\n", gauges, sheets.size(), seconds);
    return 0;
}
