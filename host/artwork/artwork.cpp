// vk_artwork: draws every picture the gauge modules ask for, from their own
// declarations, into a simulator tree:
//
//   vk_artwork SIM_ROOT [PANEL_CFG]
//
// Each module of SIM_ROOT/gauges is loaded through the host core; every picture
// its element trees name becomes SIM_ROOT/gauges/<module>/<id in hex>.png. Dial
// faces take their scales from the needles' nonlinearity tables, drums their
// digits from the moving images' ranges, icon sets one picture per image. The
// windows of the panel file get their backgrounds as SIM_ROOT/panel/windowNN.png.
// A picture is rewritten only when it changes, so re-running is cheap.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/artwork/artwork.h"
#include "host/display/fonts.h"
#include "host/display/runtime_dir.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vk_artwork SIM_ROOT [PANEL_CFG]\n");
        return 2;
    }
    vkdisplay::PrivateRuntimeDir runtime_dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkdisplay::load_fonts();
    std::string root = argv[1];
    if (!root.empty() && root.back() != '/') root += '/';
    auto started = std::chrono::steady_clock::now();
    vkartwork::Summary summary;
    int status = vkartwork::draw_all(root, argc == 3 ? argv[2] : "", &summary) ? 0 : 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vk_artwork: %d pictures (%d rewritten) for %d gauges of %d modules, %d backgrounds, %.2f s\n",
                summary.pictures, summary.written, summary.gauges, summary.modules, summary.backgrounds, seconds);
    return status;
}
