#pragma once
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The timing of the animation benchmarks: one side's work timed, and each side's median and spread over the
// rounds printed with the figure line of their ratio (BenchmarkFigures.h).
template <typename Work> double TimeWork(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void PrintSide(const char* name, const std::vector<double>& seconds)
{
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("  %-40s median %8.2f ms   spread %8.2f .. %8.2f ms\n", name, Median(seconds) * 1e3,
                *low * 1e3, *high * 1e3);
}

// Each side's times over the rounds, the engine's work and the peer's alternated: the engine first in even
// rounds, the peer first in odd ones.
struct AlternatedTimes
{
    std::vector<double> engine;
    std::vector<double> peer;
};

template <typename Engine, typename Peer> AlternatedTimes TimeAlternated(int rounds, Engine engine, Peer peer)
{
    AlternatedTimes times;
    for (int round = 0; round < rounds; ++round)
    {
        if (round % 2 == 0)
        {
            times.engine.push_back(TimeWork(engine));
            times.peer.push_back(TimeWork(peer));
        }
        else
        {
            times.peer.push_back(TimeWork(peer));
            times.engine.push_back(TimeWork(engine));
        }
    }
    return times;
}

// Both sides' medians and spreads, then the figure line of the ratio of the medians (its spread that of the
// rounds' ratios) against the target with "met" or "missed". Answers whether it is met.
inline bool PrintComparison(const char* engineName, const char* peerName, const char* ratioName,
                            const AlternatedTimes& times, double target)
{
    PrintSide(engineName, times.engine);
    PrintSide(peerName, times.peer);
    return bench_figures::PrintRatioOfMedians(ratioName, times.engine, times.peer, target);
}
