#include "bench_main.h"

#include "store/session.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int runBenchmarks(int argc, char **argv, const std::function<void()> &beforeRuns)
{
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
