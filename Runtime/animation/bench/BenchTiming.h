#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The timing of the animation benchmarks: one side's work timed, and each side's median and spread over the
// rounds printed.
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
