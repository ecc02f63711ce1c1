// What one edit in the feeder window costs once the feeder is read: the
// check with its profiles, the profile laid out for the view's size and
// painted into an image that size; and the same through ProfileView.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "drawing_painter.h"
#include "feeder_check.h"
#include "feeder_reader.h"
#include "profile_layout.h"
#include "profile_view.h"
#include "qt_benchmark_main.h"

namespace {

using namespace vantrel;

constexpr int Sections = 1000;
constexpr int FeederCount = 8;
// A profile pane beside the editor's forms on a 1920 x 1080 screen.
const QSize PaneSize(1100, 650);

// Feeders of 1,000 sections and five load levels that differ from one
// another the way users' do: the connection, the ratings, spans of 0.005
// to 0.05 mi, conductors from both tables or r and x as given, loads of 0
// to 8 kVA (a fifth of the spans without), spread or at the end, and the
// load levels.
std::string FeederJson(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    static const std::array<const char *, 3> connections = {"wye", "delta-lag", "delta-lead"};
    static const std::array<const char *, 5> acsr = {"556.5 MCM", "477.0 MCM", "336.4 MCM", "4/0 AWG",
                                                     "1/0 AWG"};
    static const std::array<const char *, 4> copper = {"500 MCM", "4/0 AWG", "2/0 AWG", "2 AWG"};
    static const std::array<const char *, 4> levels = {
        "[0.2, 0.4, 0.6, 0.8, 1.0]", "[0.3, 0.5, 0.7, 0.9, 1.1]", "[0.25, 0.5, 0.75, 1.0, 1.25]",
        "[0.1, 0.35, 0.6, 0.85, 1.0]"};
    const int connection = pick(3);
    std::string json =
        std::string(R"({"regulator": {"connection": ")") + connections[std::size_t(connection)] +
        R"(", "ct_primary": )" + std::to_string(300 + 100 * pick(4)) + R"(, "volt_primary": )" +
        (connection == 0 ? "7620" : "13200") + R"(, "volt_secondary": 120, "set_voltage": )" +
        std::to_string(121 + pick(3)) + R"(, "bandwidth": 2, "source_voltage": )" +
        std::to_string(117 + pick(5)) + R"(}, "power_factor": 0.)" + std::to_string(85 + pick(11)) +
        R"(, "load_levels": )" + levels[std::size_t(pick(4))] + R"(, "sections": [)";
    for (int i = 0; i < Sections; ++i) {
        json += i ? ", " : "";
        json += R"({"length": )" + std::to_string(0.005 + 0.045 * pick(1000) / 1000.0);
        switch (pick(3)) {
            case 0:
                json += std::string(R"(, "conductor": "acsr", "size": ")") + acsr[std::size_t(pick(5))] +
                        R"(", "spacings": [30, 30, 60])";
                break;
            case 1:
                json += std::string(R"(, "conductor": "copper", "size": ")") + copper[std::size_t(pick(4))] +
                        R"(", "spacings": [36, 36, 72])";
                break;
            default:
                json += R"(, "r_per_mile": 0.)" + std::to_string(200 + pick(400)) + R"(, "x_per_mile": 0.)" +
                        std::to_string(450 + pick(300));
        }
        json += R"(, "load_kva": )" + std::to_string(pick(5) == 0 ? 0 : 1 + pick(8));
        if (pick(2) == 0)
            json += R"(, "load": "uniform")";
        json += "}";
    }
    return json + "]}";
}

struct Feeders {
    std::vector<feeder::FeederInput> inputs;
    std::vector<feeder::FeederResult> results;
    Feeders()
    {
        feeder::CheckOptions options;
        options.profiles = true;
        for (unsigned seed = 1; seed <= FeederCount; ++seed) {
            inputs.push_back(feeder::ReadFeeder(FeederJson(seed)));
            results.push_back(feeder::CheckFeeder(inputs.back(), options));
        }
    }
};

const Feeders &TheFeeders()
{
    static const Feeders feeders;
    return feeders;
}

feeder::PageSize Pane()
{
    return {double(PaneSize.width()), double(PaneSize.height())};
}

QImage PaneImage(qreal pixelRatio)
{
    QImage image(PaneSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

void Paint(QImage &image, const feeder::Drawing &drawing)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    feeder_window::PaintDrawing(painter, drawing);
}

// The whole edit, each time on the next feeder: check, lay out, paint.
void BM_Edit_CheckLayOutPaint(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    QImage image = PaneImage(qreal(state.range(0)));
    feeder::CheckOptions options;
    options.profiles = true;
    std::size_t next = 0;
    for (auto _ : state) {
        const feeder::FeederInput &input = feeders.inputs[next++ % feeders.inputs.size()];
        const feeder::FeederResult result = feeder::CheckFeeder(input, options);
        const feeder::ProfilePicture picture = feeder::LayOutProfile("feeder.json", input, result, Pane());
        Paint(image, picture.drawing);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Edit_CheckLayOutPaint)->Arg(1)->Arg(2)->ArgName("pixel_ratio")->Unit(benchmark::kMillisecond);

void BM_Part_Check(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    feeder::CheckOptions options;
    options.profiles = true;
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            feeder::CheckFeeder(feeders.inputs[next++ % feeders.inputs.size()], options));
}
BENCHMARK(BM_Part_Check)->Unit(benchmark::kMillisecond);

void BM_Part_LayOut(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t k = next++ % feeders.inputs.size();
        benchmark::DoNotOptimize(
            feeder::LayOutProfile("feeder.json", feeders.inputs[k], feeders.results[k], Pane()));
    }
}
BENCHMARK(BM_Part_LayOut)->Unit(benchmark::kMillisecond);

void BM_Part_Paint(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    std::vector<feeder::Drawing> drawings;
    for (std::size_t k = 0; k < feeders.inputs.size(); ++k)
        drawings.push_back(
            feeder::LayOutProfile("feeder.json", feeders.inputs[k], feeders.results[k], Pane()).drawing);
    QImage image = PaneImage(qreal(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        Paint(image, drawings[next++ % drawings.size()]);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Part_Paint)->Arg(1)->Arg(2)->ArgName("pixel_ratio")->Unit(benchmark::kMillisecond);

// The view given a new result and repainted, as the editor does after a
// check (the copy of the records included).
void BM_View_NewResultRepainted(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    feeder_window::ProfileView view;
    view.resize(PaneSize);
    QImage image = PaneImage(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t k = next++ % feeders.inputs.size();
        view.SetProfile("feeder.json", feeders.inputs[k], feeders.results[k]);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_View_NewResultRepainted)->Unit(benchmark::kMillisecond);

// The pointer moved over the plot: the cached picture put back, the
// readout drawn.
void BM_View_Hover(benchmark::State &state)
{
    const Feeders &feeders = TheFeeders();
    feeder_window::ProfileView view;
    view.resize(PaneSize);
    view.SetProfile("feeder.json", feeders.inputs[0], feeders.results[0]);
    QImage image = PaneImage(1);
    view.render(&image);
    int x = 100;
    for (auto _ : state) {
        x = x >= 780 ? 100 : x + 7;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 300), QPointF(x, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_View_Hover)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    return vantrel::bench::QtBenchmarkMain(argc, argv, vantrel::bench::QtPlatform::OffscreenUnlessSet);
}
