// What one edit in the feeder window costs the engineer: from the typed
// text reaching the document to the window redrawn with the new results
// and profile (the check with profiles, the settings, verdict and cases,
// the sections table's changed cells, the profile laid out and painted),
// on the offscreen platform at 1600 x 1000. The goal: under 30 ms for a
// feeder of 1,000 sections and five load levels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "draft_fields.h"
#include "draft_from_json.h"
#include "feeder_document.h"
#include "feeder_window.h"
#include "profile_view.h"
#include "qt_benchmark_main.h"

namespace {

using namespace vantrel;

constexpr int Sections = 1000;
constexpr int FeederCount = 4;

// Feeders of 1,000 sections and five load levels that differ as users' do:
// the connection and ratings, spans of 0.005 to 0.02 mi, conductors from
// both tables at varied spacings or r and x as given, loads of 0 to 6 kVA
// spread or at the end.
std::string FeederJson(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    static const std::array<const char *, 3> connections = {"wye", "delta-lag", "delta-lead"};
    static const std::array<const char *, 5> acsr = {"336.4 MCM", "4/0 AWG", "1/0 AWG", "477.0 MCM", "2 AWG"};
    static const std::array<const char *, 5> copper = {"4/0 AWG", "2/0 AWG", "1/0 AWG", "2 AWG", "250 MCM"};
    const int connection = pick(3);
    std::string json = std::string(R"({"regulator": {"connection": ")") +
                       connections[std::size_t(connection)] + R"(", "ct_primary": )" +
                       std::to_string(300 + 100 * pick(4)) + R"(, "volt_primary": )" +
                       (connection == 0 ? "7620" : "13200") +
                       R"(, "volt_secondary": 120, "set_voltage": 122, "bandwidth": 2, "source_voltage": 120},
        "power_factor": 0.9, "load_levels": [0.2, 0.4, 0.6, 0.8, 1.0], "sections": [)";
    for (int i = 0; i < Sections; ++i) {
        if (i > 0)
            json += ", ";
        json += R"({"length": 0.0)" + std::to_string(10 + pick(10));
        switch (pick(3)) {
            case 0:
                json += std::string(R"(, "conductor": "acsr", "size": ")") + acsr[std::size_t(pick(5))] +
                        R"(", "spacings": [)" + std::to_string(24 + 6 * pick(5)) + ", " +
                        std::to_string(24 + 6 * pick(5)) + ", " + std::to_string(48 + 6 * pick(5)) + "]";
                break;
            case 1:
                json += std::string(R"(, "conductor": "copper", "size": ")") + copper[std::size_t(pick(5))] +
                        R"(", "spacings": [30, 30, 60])";
                break;
            default:
                json += R"(, "r_per_mile": 0.)" + std::to_string(200 + pick(700)) + R"(, "x_per_mile": 0.)" +
                        std::to_string(500 + pick(300));
        }
        json += R"(, "load_kva": )" + std::to_string(pick(5) == 0 ? 0 : 1 + pick(6));
        if (pick(2))
            json += R"(, "load": "uniform")";
        json += "}";
    }
    return json + "]}";
}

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

struct Windows {
    QTemporaryDir folder;
    std::vector<std::unique_ptr<feeder_window::FeederWindow>> windows;
    PaintCounter counter;

    Windows()
    {
        for (int i = 0; i < FeederCount; ++i) {
            auto window = std::make_unique<feeder_window::FeederWindow>(std::make_unique<QSettings>(
                folder.filePath(QStringLiteral("settings%1.ini").arg(i)), QSettings::IniFormat));
            window->Document().Reset(feeder::DraftFromJson(FeederJson(unsigned(17 + i))), QString());
            window->resize(1600, 1000);
            window->show();
            window->Profile()->installEventFilter(&counter);
            windows.push_back(std::move(window));
        }
        QCoreApplication::processEvents();
    }

    bool AllCheck() const
    {
        for (const auto &window : windows)
            if (!window->Document().Check().current)
                return false;
        return true;
    }
};

// Made in main, after the application and before the benchmarks, and gone
// before the application is.
Windows *g_windows = nullptr;

Windows &TheWindows()
{
    return *g_windows;
}

// Each edit goes to another of the feeders, a row or field drawn at random,
// a value that changes the results.
void BM_EditToRedrawn(benchmark::State &state)
{
    Windows &all = TheWindows();
    if (!all.AllCheck()) {
        state.SkipWithError("a feeder does not check");
        return;
    }
    // One sequence over every run of a field, so that a run repeated (the
    // library's trial runs, --benchmark_repetitions) edits on instead of
    // typing again what the feeders already hold, which changes nothing.
    static std::array<std::mt19937, 3> randoms = {std::mt19937(5), std::mt19937(6), std::mt19937(7)};
    std::mt19937 &random = randoms[std::size_t(state.range(0))];
    std::size_t next = 0;
    const int paintsBefore = all.counter.paints;
    std::int64_t edits = 0;
    for (auto _ : state) {
        feeder_window::FeederDocument &document = all.windows[next++ % all.windows.size()]->Document();
        const std::size_t row = random() % Sections;
        switch (state.range(0)) {
            case 0:  // a span's length
                document.EditField(feeder::CellPlace(row, feeder::SectionColumn::Length),
                                   QStringLiteral("0.0%1").arg(10 + random() % 80));
                break;
            case 1:  // a span's load
                document.EditField(feeder::CellPlace(row, feeder::SectionColumn::LoadKva),
                                   QString::number(1 + random() % 9));
                break;
            default:  // the set voltage
                document.EditField(feeder::RegulatorPlace(feeder::RegulatorField::SetVoltage),
                                   QString::number(120 + random() % 4));
                break;
        }
        QCoreApplication::processEvents();
        ++edits;
    }
    if (all.counter.paints - paintsBefore < edits / 2)
        state.SkipWithError("the profile was not redrawn after the edits");
    if (!all.AllCheck())
        state.SkipWithError("an edit left a feeder that does not check");
}
BENCHMARK(BM_EditToRedrawn)
    ->ArgName("field")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char **argv)
{
    return vantrel::bench::QtBenchmarkMain(argc, argv, vantrel::bench::QtPlatform::Offscreen, [] {
        Windows windows;
        g_windows = &windows;
        benchmark::RunSpecifiedBenchmarks();
        g_windows = nullptr;
    });
}
