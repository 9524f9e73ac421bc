// Drawing cost of the cockpit: the default panel with every window open on a
// 1920x1080 screen (raster engine), and one run of the artwork generator.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "host/artwork/artwork.h"
#include "host/display/display.h"
#include "host/display/fonts.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"
#include "host/scenario.h"

namespace {

const std::string ROOT = std::string(VK_SIM_DIR) + "/";

// Every window of the default panel open, flying the demo scenario: each
// iteration draws the screen after one more host frame (the frame itself is not
// timed). Range 0: every gauge drawn from scratch; 1: with the paint cache, as the
// windows on screen are drawn: only the gauges whose elements changed are drawn
// again, and only the pixels they cover go to the screen; 2: the same with no host
// frame in between, so nothing changed (what finding that out costs).
void draw_default_panel(benchmark::State& state) {
    bool cached = state.range(0) != 0;
    vkhost::FakePlatform platform;
    vkdisplay::Pictures pictures(ROOT, [](const std::string&) {});
    vkhost::HostOptions options{ROOT, &platform, "display_bench", false, [](const std::string&) {}, {}};
    options.picture_size = [&](const std::string& m, uint32_t id, PIXPOINT* s) { return pictures.size(m, id, s); };
    vkhost::Host host(options);
    host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(vkhost::read_scenario(ROOT + "panel/demo.scenario")));
    host.apply_initial_scenario_state();
    host.load_panel(vkhost::read_panel_config(ROOT + "panel/panel.cfg"));
    for (int i = 0; i < 400; ++i) host.run_frame();  // in the air, needles moving
    // after the panel's start-up sequence, which opens and closes windows itself
    for (const auto& w : host.windows()) host.open_window(w->ident);
    host.run_frame();
    QSize screen(1920, 1080);
    vkdisplay::PaintCache cache;
    vkdisplay::render_screen(host, pictures, screen, &cache);  // pictures loaded once, as on screen
    int windows = 0;
    for (const auto& w : host.windows()) windows += w->open && w->shown ? 1 : 0;
    cache.gauges_drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) != 2) host.run_frame();
        state.ResumeTiming();
        QImage image = vkdisplay::render_screen(host, pictures, screen, cached ? &cache : nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
    int gauges = 0;
    for (const auto& w : host.windows()) gauges += w->open && w->shown ? static_cast<int>(w->gauges.size()) : 0;
    state.counters["gauges"] = gauges;
    if (cached) {
        state.counters["gauges_drawn_per_frame"] =
            static_cast<double>(cache.gauges_drawn) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    }
    state.counters["windows"] = windows;
    state.counters["windows_in_panel"] = static_cast<double>(host.windows().size());
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(draw_default_panel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void generate_artwork(benchmark::State& state) {
    QTemporaryDir dir;
    std::string root = dir.path().toStdString() + "/";
    QDir().mkpath(dir.path() + "/gauges");
    QDir().mkpath(dir.path() + "/panel");
    for (const char* m : vkartwork::MODULES) {
        QFile::link(QString::fromStdString(ROOT + "gauges/" + m + ".so"), dir.path() + "/gauges/" + m + ".so");
    }
    QFile::copy(QString::fromStdString(ROOT + "panel/panel.cfg"), dir.path() + "/panel/panel.cfg");
    int pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* m : vkartwork::MODULES) QDir(dir.path() + "/gauges/" + m).removeRecursively();
        state.ResumeTiming();
        vkartwork::Summary summary;
        vkartwork::draw_all(root, "", &summary);
        pictures = summary.pictures;
    }
    state.counters["pictures"] = pictures;
}
BENCHMARK(generate_artwork)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkdisplay::load_fonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
