#pragma once
// The one main of every benchmark program: an offscreen application (screens and the print
// engine need one), Google Benchmark's command line, an optional set-up before the runs, and
// the data session closed at the end.
#include <functional>

int runBenchmarks(int argc, char **argv, const std::function<void()> &beforeRuns = {});

// A whole number from the environment (a benchmark's data size), or fallback when unset.
int benchEnvInt(const char *name, int fallback);

// The process's peak memory so far, in megabytes.
double peakMemoryMb();
