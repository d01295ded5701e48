/*
 * Keeps the smallest of several timings, since other work on the machine can only lengthen a run,
 * and prints it beside a floor, the time of the bare calls. BestBeside builds on BestOf, asking it
 * for one run at a time.
 */
#include "measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace lw::bench {

using Clock = std::chrono::steady_clock;

double BestOf(const std::function<void()>& work, const std::function<void()>& prepare, int runs)
{
    // Lies above any real time, so the first run replaces it; with runs at 0 it comes back as it
    // is.
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

Timing BestBeside(const std::function<void()>& work, const std::function<void()>& floor,
                  const std::function<void()>& prepare)
{
    Timing best{1e300, 1e300};
    for (int run = 0; run < Repeats; ++run) {
        // prepare goes before work alone: the floor gets an empty function, which BestOf skips.
        best.time = std::min(best.time, BestOf(work, prepare, 1));
        best.floor = std::min(best.floor, BestOf(floor, {}, 1));
    }
    return best;
}

void PrintTableHeader()
{
    std::printf("  %-22s %8s %12s %12s %9s\n", "command", "logs", "time", "floor", "ratio");
}

void PrintRow(const char* what, int count, double time, double floor)
{
    if (floor > 0)
        std::printf("  %-22s %8d %12.2f %12.2f %8.2fx\n", what, count, time, floor, time / floor);
    else
        std::printf("  %-22s %8d %12.2f %12s %9s\n", what, count, time, "-", "-");
}

}  // namespace lw::bench
