// Speed of the load planner: recalculation of a 200-seat cabin, a "100%"
// fill of 200 seats (200 recalculations with picture changes) and start-up
// to the shown window, all on the offscreen platform.
#include "../tests/test_files.h"
#include "trimsheet/app/frm_main.h"
#include "trimsheet/model/load_model.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace trimsheet {
namespace {

using testing::SampleFolder;
using testing::WriteBytes;

// 50 rows of four seats on the sample plan (rows overlap on the picture,
// which does not matter for the arithmetic), four holds, ten items.
void Write200SeatDefinition(const SampleFolder& sample) {
    // A 50-row, 4-hold, 10-item definition in the program's cfg text; the row values run 4.0, 4.2,
    // ... 13.8.
    std::string text = "[main]\r\ntitle=Bench 200\r\npath_img_file=\\img\\Vk42Plan.bmp\r\nnumber_seat=200\r\n[point]\r\n"
                       "max_point=50\r\n";
    for (int i = 0; i < 50; ++i) {
        // x cycles through 14 positions, 190 to 476, so rows 14 apart share a position.
        const int x = 190 + (i % 14) * 22;
        text += "point." + std::to_string(i) + "=4,0," + std::to_string(x) + ",37,50,75,88,\r\n";
        text += "row." + std::to_string(i) + "=" + std::to_string(4.0 + i * 0.2) + "\r\n";
    }
    text += "[cargo]\r\nmax_cargo=4\r\n";
    // The four holds get lengths 2.5, 6.5, 10.5 and 14.5, each with weight 800.
    for (int i = 0; i < 4; ++i)
        text += "cargo_length." + std::to_string(i) + "=" + std::to_string(2 + i * 4) + ".5\r\ncargo_weight." +
                std::to_string(i) + "=800\r\n";
    text += "[eqipment]\r\nmax_equip=10\r\n";
    for (int i = 0; i < 10; ++i) text += "equip." + std::to_string(i) + "=0,Item,5." + std::to_string(i) + ",50,1,1,0,\r\n";
    WriteBytes(sample.file(QStringLiteral("cfg/0bench.cfg")), text);
}

Compartment Model200() {
    Compartment c;
    for (int i = 0; i < 50; ++i) {
        Row r;
        r.seatCount = 4;
        r.seats.resize(4);
        r.armM = 4.0 + i * 0.2;
        c.rows.push_back(r);
        for (int s = 0; s < 4; ++s)
            if ((i + s) % 3 != 0) c.ToggleSeat(i, s);
    }
    c.cargo.holds.assign(4, CargoHold{300, 800, 6.0});
    for (int i = 0; i < 10; ++i) {
        EquipmentItem item;
        item.weightKg = 50;
        item.on = i % 2 == 0;
        item.armM = 5.0 + i;
        c.equipment.items.push_back(item);
    }
    // Every one of the compartment's tanks gets the same values.
    for (FuelTank& t : c.fuel.tanks) t = {1000, 1300, 0.5};
    return c;
}

void BM_RecalculateModel200Seats(benchmark::State& state) {
    const Compartment c = Model200();
    AircraftData a;
    a.emptyWeightKg = 13300;
    a.maxGrossWeightKg = 21000;
    a.wingRootChordFt = 9.843;
    a.emptyCgArmFt = 0.295;
    // As when aircraft.cfg is read, the two limits go through DeriveMacValues before any totals
    // are computed.
    DeriveMacValues(a, 0.984, -0.787);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTotals(c, a));
}
BENCHMARK(BM_RecalculateModel200Seats);

struct Window200 {
    SampleFolder sample;
    std::unique_ptr<TfrmMain> w;
    Window200() {
        Write200SeatDefinition(sample);
        sample.WriteConfig();
        w = std::make_unique<TfrmMain>(sample.folder());
        w->show();
        // Runs pending events so the window is laid out and shown before any timing starts.
        QCoreApplication::processEvents();
    }
};

void BM_RecalculateWindow200Seats(benchmark::State& state) {
    Window200 fixture;
    // The cabin is filled once before the loop, so each iteration recalculates the same seating.
    fixture.w->btnRandom3Click();
    for (auto _ : state) fixture.w->RecalculateTotals();
}
BENCHMARK(BM_RecalculateWindow200Seats);

void BM_Fill100Percent200Seats(benchmark::State& state) {
    Window200 fixture;
    for (auto _ : state) {
        // Only btnRandom5Click is timed; btnRandom1Click runs with the clock paused, so each timed
        // fill starts from the state it leaves.
        state.PauseTiming();
        fixture.w->btnRandom1Click();
        state.ResumeTiming();
        fixture.w->btnRandom5Click();
    }
    // Reports the definition's seat count next to the timings.
    state.counters["seats"] = static_cast<double>(fixture.w->compartmentModel().DefinedSeats());
}
BENCHMARK(BM_Fill100Percent200Seats)->Unit(benchmark::kMillisecond);

void BM_StartupToShownWindow(benchmark::State& state) {
    SampleFolder sample;
    sample.WriteConfig();
    for (auto _ : state) {
        TfrmMain w(sample.folder());
        w.show();
        QCoreApplication::processEvents();
        // Using the seat-control count keeps the window's construction from being optimised away.
        benchmark::DoNotOptimize(w.findChildren<TSeatImage*>().size());
        // Closing the window is not part of the measured start-up.
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimsheet

int main(int argc, char** argv) {
    // The offscreen platform is used only when none is set, so a caller can still choose one; it
    // has to be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
