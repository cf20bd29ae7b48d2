/*
 * Starts Qt and Google Benchmark, runs the selected benchmarks with an optional step before them,
 * and closes any session still open; it also reads integer sizes from the environment and reports
 * peak memory in MiB.
 */
#include "bench_main.h"

#include "store/session.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

int runBenchmarks(int argc, char **argv, const std::function<void()> &beforeRuns)
{
    // The offscreen platform is used only when QT_QPA_PLATFORM is unset or empty, so screens can
    // be shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (beforeRuns)
        beforeRuns();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (store::Session::isOpen())
        store::Session::close();
    return 0;
}

int benchEnvInt(const char *name, int fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : v.toInt();
}

double peakMemoryMb()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PeakWorkingSetSize / (1024.0 * 1024.0);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;   // kilobytes on Linux
#endif
}
