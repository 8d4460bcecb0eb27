#pragma once
// Times the kit's side and its peer alternately in one process, round after round, and prints each side's
// median and spread (lowest to highest), and the figure line of the ratio of the medians with its target.
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench
{

// Microseconds of one run of work, repeated repeats times.
inline double Microseconds(const std::function<void()>& work, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < repeats; ++repeat)
        work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           repeats;
}

// Processor microseconds of the whole process (every thread) for one run of work, repeated repeats times and
// then settled: what other threads do for the work (the kit's streaming thread decoding ahead) counts too.
inline double ProcessMicroseconds(const std::function<void()>& work, int repeats,
                                  const std::function<void()>& settle)
{
    const auto now = []
    {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
    };
    const double start = now();
    for (int repeat = 0; repeat < repeats; ++repeat)
        work();
    settle();
    return (now() - start) / repeats;
}

// Returns the ratio of the medians (kit / peer) of the two measures, taken alternately.
inline double CompareMeasures(const char* title, const char* kitName, const char* peerName, double target,
                              int rounds, int repeats, const std::function<double()>& kit,
                              const std::function<double()>& peer)
{
    // Each round starts with the other side than the round before.
    const std::vector<std::vector<double>> times = bench_figures::Alternate(rounds, {kit, peer});
    const std::vector<double>& kitTimes = times[0];
    const std::vector<double>& peerTimes = times[1];
    const bench_figures::Spread ours = bench_figures::SpreadOf(kitTimes);
    const bench_figures::Spread theirs = bench_figures::SpreadOf(peerTimes);
    std::printf("\n%s (%d rounds of %d, microseconds each)\n", title, rounds, repeats);
    std::printf("  %-34s median %10.2f  spread %10.2f .. %10.2f\n", kitName, ours.median, ours.lowest,
                ours.highest);
    std::printf("  %-34s median %10.2f  spread %10.2f .. %10.2f\n", peerName, theirs.median, theirs.lowest,
                theirs.highest);
    bench_figures::PrintRatioOfMedians(title, kitTimes, peerTimes, target);
    return ours.median / theirs.median;
}

// The wall-clock time of each side's runs.
inline double Compare(const char* title, const char* kitName, const char* peerName, double target, int rounds,
                      int repeats, const std::function<void()>& kit, const std::function<void()>& peer)
{
    return CompareMeasures(
        title, kitName, peerName, target, rounds, repeats, [&] { return Microseconds(kit, repeats); },
        [&] { return Microseconds(peer, repeats); });
}
} // namespace bench
