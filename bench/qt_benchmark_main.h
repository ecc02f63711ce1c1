#pragma once

// The main of each benchmark program of Qt widgets, header only.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

namespace vantrel::bench {

// Where the benchmarks draw: always offscreen, or offscreen unless
// QT_QPA_PLATFORM names a platform (to watch the widgets on a display).
enum class QtPlatform { Offscreen, OffscreenUnlessSet };

// Google Benchmark's arguments read, then `run` inside a QApplication:
// benchmark::RunSpecifiedBenchmarks, or a fixture the benchmarks share made
// around it. Returns 1 for an argument Google Benchmark does not know.
inline int QtBenchmarkMain(
    int argc, char **argv, QtPlatform platform,
    const std::function<void()> &run = [] { benchmark::RunSpecifiedBenchmarks(); })
{
    if (platform == QtPlatform::Offscreen || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    run();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vantrel::bench
