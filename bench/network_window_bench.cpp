// What the network window costs the engineer on the IEEE 123-node feeder,
// on the offscreen platform at 1600 x 1000:
//   BM_OpenToFirstPicture  File > Open of the script until the window shows
//                          its first full picture (the check, the pages, the
//                          picture painted); goal: under 300 ms.
//   BM_EditToRedrawn       one bank's setting edited until the new check is
//                          shown and the picture repainted; the goal is on
//                          the window thread's time (the CPU column, this
//                          thread's own): under 50 ms, while the check runs
//                          on a worker (the real time, for comparison).
// Each with the picture in sight: /picture:0 the profile, /picture:1 the map.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "network_document.h"
#include "network_map_pane.h"
#include "network_map_view.h"
#include "network_picture_view.h"
#include "network_window.h"
#include "qt_benchmark_main.h"

namespace {

using namespace vantrel;

const QString Script = QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/ieee/ieee123.dss");

// Counts the profile's paints, so that a run which did not redraw it fails.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Window {
    QTemporaryDir folder;
    std::unique_ptr<feeder_window::NetworkWindow> window;
    PaintCounter profilePaints;
    PaintCounter mapPaints;
    PaintCounter *counter = &profilePaints;

    Window()
    {
        window = std::make_unique<feeder_window::NetworkWindow>(std::make_unique<QSettings>(
            folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        window->resize(1600, 1000);
        window->show();
        window->Profile()->installEventFilter(&profilePaints);
        window->MapPane()->Map()->installEventFilter(&mapPaints);
    }

    // The profile (0) or the map (1) in sight, as the engineer watches it.
    void Watch(std::int64_t picture)
    {
        QWidget *shown = picture == 0 ? static_cast<QWidget *>(window->Profile())
                                      : static_cast<QWidget *>(window->MapPane());
        counter = picture == 0 ? &profilePaints : &mapPaints;
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
            if (tabs->indexOf(shown) >= 0)
                tabs->setCurrentWidget(shown);
        QCoreApplication::processEvents();
    }

    // Until the check of the study as it stands is shown and painted.
    bool Shown()
    {
        feeder_window::NetworkDocument &document = window->Document();
        while (document.Check().pending) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        return document.Check().current;
    }
};

Window *g_window = nullptr;

// A setting in whole volts near the script's, or a volt off it within -24 to 24.
QString Whole(double script_V, bool off)
{
    const long whole = std::lround(script_V);
    return QString::number(off ? (whole < 24 ? whole + 1 : whole - 1) : whole);
}

void BM_OpenToFirstPicture(benchmark::State &state)
{
    Window &shown = *g_window;
    shown.Watch(state.range(0));
    const int paintsBefore = shown.counter->paints;
    shown.window->Document().UndoStack()->setClean();
    for (auto _ : state) {
        if (!shown.window->OpenFile(Script) || !shown.Shown()) {
            state.SkipWithError("the network did not open and check");
            return;
        }
    }
    if (shown.counter->paints - paintsBefore < int(state.iterations()))
        state.SkipWithError("the picture was not painted after each opening");
}
BENCHMARK(BM_OpenToFirstPicture)
    ->ArgName("picture")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// Each edit one bank's R, X or set voltage, drawn at random, a value that changes the results.
void BM_EditToRedrawn(benchmark::State &state)
{
    Window &shown = *g_window;
    shown.Watch(state.range(0));
    // The library runs this more than once: the study edited on is no reason to ask about saving it.
    shown.window->Document().UndoStack()->setClean();
    if (!shown.window->OpenFile(Script) || !shown.Shown()) {
        state.SkipWithError("the network did not open and check");
        return;
    }
    feeder_window::NetworkDocument &document = shown.window->Document();
    static std::mt19937 random(11);
    const auto &banks = document.Basis()->banks;
    const int paintsBefore = shown.counter->paints;
    std::int64_t edit = 0;
    for (auto _ : state) {
        // A bank's R, X or set voltage a volt (or half a volt) off the
        // script's and back, as an engineer tries a setting: values the
        // controls settle at, so that every edit is shown as a check.
        const feeder::BankPlan &plan = banks[random() % banks.size()];
        const feeder::RegControlInput &script =
            document.Basis()
                ->network.input.regControls[document.Basis()->network.controls[plan.bank.units[0]].input];
        const bool off = (edit++ / 3) % 2 == 0;
        switch (edit % 3) {
            case 0:
                document.EditBank(plan.bank.name, feeder::BankOption::Resistance, Whole(script.r_V, off));
                break;
            case 1:
                document.EditBank(plan.bank.name, feeder::BankOption::Reactance, Whole(script.x_V, off));
                break;
            default:
                document.EditBank(plan.bank.name, feeder::BankOption::SetVoltage,
                                  QString::number(script.vreg_V + (off ? 0.5 : 0)));
                break;
        }
        if (!shown.Shown()) {
            const auto &failure = document.Check().failure;
            state.SkipWithError(failure ? failure->message.c_str()
                                        : "an edit left a study that does not check");
            return;
        }
    }
    if (shown.counter->paints - paintsBefore < int(state.iterations()) / 2)
        state.SkipWithError("the picture was not redrawn after the edits");
}
BENCHMARK(BM_EditToRedrawn)
    ->ArgName("picture")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char **argv)
{
    return vantrel::bench::QtBenchmarkMain(argc, argv, vantrel::bench::QtPlatform::Offscreen, [] {
        Window window;
        g_window = &window;
        benchmark::RunSpecifiedBenchmarks();
        g_window = nullptr;
    });
}
