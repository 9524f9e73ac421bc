// vk_gallery: contact sheets of every gauge at three states (see gallery.h).
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/display/fonts.h"
#include "host/display/runtime_dir.h"
#include "host/gallery/gallery.h"

namespace {

const char* const USAGE =
    "usage: vk_gallery SIM_ROOT OUT_DIR [MODULE | MODULE:GAUGE ...]\n"
    "Draws every gauge of the cockpit's modules (or the ones named) at the minimum, the\n"
    "middle and the maximum of its moving parts, with the host's own painter, on contact\n"
    "sheets OUT_DIR/<module>.png (<module>-N.png when a module takes more than one).\n"
    "SIM_ROOT is the simulator tree (build/sim): its modules, pictures and default panel.\n"
    "  --help   this text\n"
    "Exit status: 0 written, 1 a module, gauge or sheet failed (said on standard error), 2 usage.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "vk_gallery: unknown option %s\n%s", argv[i], USAGE);
            return 2;
        }
    }
    if (argc < 3) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    vkdisplay::PrivateRuntimeDir runtime_dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkdisplay::load_fonts();
    vkgallery::Options options;
    options.sim_root = argv[1];
    if (options.sim_root.empty() || options.sim_root.back() != '/') options.sim_root += '/';
    options.out_dir = argv[2];
    for (int i = 3; i < argc; ++i) options.only.emplace_back(argv[i]);
    auto started = std::chrono::steady_clock::now();
    std::vector<vkgallery::Sheet> sheets;
    std::string error;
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
