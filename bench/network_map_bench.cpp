// What the network window's map costs on the IEEE examples (13, 34, 37 and
// 123 nodes), once the network is checked: the map laid out as the view
// asks for it, laid out and painted into an image the pane's size, a new
// result through NetworkMapView to its repainted picture, and one wheel
// step (laid out again about the pointer and repainted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "drawing_painter.h"
#include "dss_script.h"
#include "network_map_view.h"
#include "network_pictures.h"
#include "network_study.h"
#include "network_tree_places.h"
#include "qt_benchmark_main.h"
#include "studied_script.h"

namespace {

using namespace vantrel;

// The map pane beside the tables on a 1600 x 1000 window.
const QSize PaneSize(900, 640);

// The result is held by shared pointer because the view benchmarks hand this same pointer to
// SetNetwork on every pass, with no network checked again.
struct Checked {
    std::string name;
    std::shared_ptr<const feeder::NetworkResult> result;
    std::size_t source = 0;
};

// All four scripts are read and studied on the first call, which each benchmark makes before its
// timed loop, so none of that work is measured. The vector is const and lives until the program
// ends, so the references handed out stay valid. The index is not checked: it must be 0 to 3, in
// the order of the names below.
const Checked &Example(int index)
{
    static const std::vector<Checked> examples = [] {
        std::vector<Checked> all;
        for (const char *name : {"ieee13.dss", "ieee34.dss", "ieee37.dss", "ieee123.dss"}) {
            feeder::testing::DiskScripts files;
            const feeder::testing::StudiedScript studied = feeder::testing::StudyScript(
                std::string(VANTREL_SOURCE_DIR) + "/docs/examples/ieee/" + name, files);
            all.push_back({name, studied.result, studied.source});
        }
        return all;
    }();
    return examples[std::size_t(index)];
}

// Tree places are worked out only for a network without coordinates. Both layout benchmarks call
// this ahead of their loops, so their times leave that step out.
feeder::NetworkMapChoice ViewChoice(const Checked &checked)
{
    feeder::NetworkMapChoice choice;
    if (!feeder::HasCoordinates(*checked.result))
        choice.places = feeder::TreePlaces(*checked.result, checked.source);
    choice.source = checked.source;
    choice.busNames = true;
    choice.scale = true;
    return choice;
}

void BM_LayOut(benchmark::State &state)
{
    const Checked &checked = Example(int(state.range(0)));
    const feeder::NetworkMapChoice choice = ViewChoice(checked);
    for (auto _ : state)
        benchmark::DoNotOptimize(feeder::LayOutNetworkMapPicture(checked.name, *checked.result, choice));
    state.SetLabel(checked.name);
}
// DenseRange includes both ends, giving 0, 1, 2 and 3, one for each script in Example; a script
// added there needs the range widened here.
BENCHMARK(BM_LayOut)->DenseRange(0, 3)->ArgName("example")->Unit(benchmark::kMicrosecond);

void BM_LayOutPaint(benchmark::State &state)
{
    const Checked &checked = Example(int(state.range(0)));
    const feeder::NetworkMapChoice choice = ViewChoice(checked);
    // Made once outside the loop, so its allocation is not timed.
    QImage image(PaneSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const feeder::NetworkMapPicture picture =
            feeder::LayOutNetworkMapPicture(checked.name, *checked.result, choice);
        // A new painter on each pass starts from an unscaled transform; one kept across passes
        // would multiply its scales together.
        QPainter painter(&image);
        // The smaller ratio fits the whole drawing in the pane with its proportions kept: a
        // drawing 450 by 160 gives 2 and 4, so it is painted at 2, as 900 by 320.
        const qreal scale =
            std::min(PaneSize.width() / picture.drawing.width, PaneSize.height() / picture.drawing.height);
        painter.scale(scale, scale);
        feeder_window::PaintDrawing(painter, picture.drawing);
    }
    state.SetLabel(checked.name);
}
BENCHMARK(BM_LayOutPaint)->DenseRange(0, 3)->ArgName("example")->Unit(benchmark::kMillisecond);

void BM_View_NewResultRepainted(benchmark::State &state)
{
    const Checked &checked = Example(int(state.range(0)));
    feeder_window::NetworkMapView view;
    view.resize(PaneSize);
    // Set once before the timing, so that each timed pass replaces a network already in the view.
    view.SetNetwork(checked.name, checked.result, checked.source);
    for (auto _ : state) {
        view.SetNetwork(checked.name, checked.result, checked.source);
        // The view is never shown; grab renders it into a pixmap at once, which brings the
        // painting into the measured time.
        benchmark::DoNotOptimize(view.grab());
    }
    state.SetLabel(checked.name);
}
BENCHMARK(BM_View_NewResultRepainted)->DenseRange(0, 3)->ArgName("example")->Unit(benchmark::kMillisecond);

void BM_View_WheelStep(benchmark::State &state)
{
    const Checked &checked = Example(int(state.range(0)));
    feeder_window::NetworkMapView view;
    view.resize(PaneSize);
    view.SetNetwork(checked.name, checked.result, checked.source);
    const QPointF at = view.MapArea().center() + QPointF(37, -21);
    int notch = 1;
    for (auto _ : state) {
        // In and out in turn, so that the zoom stays within its range.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent returns only after the view has handled the event, so the event can live on
        // the stack and the grab below follows the zoom.
        QApplication::sendEvent(&view, &wheel);
        notch = -notch;
        benchmark::DoNotOptimize(view.grab());
    }
    state.SetLabel(checked.name);
}
BENCHMARK(BM_View_WheelStep)->DenseRange(0, 3)->ArgName("example")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return vantrel::bench::QtBenchmarkMain(argc, argv, vantrel::bench::QtPlatform::OffscreenUnlessSet);
}
