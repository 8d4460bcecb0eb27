#pragma once
// Times the kit's side and its peer alternately in one process, round after round, and prints each side's
// median and spread (lowest to highest), the ratio of the medians, the target and whether it is met.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench
{
struct Spread
{
    double median;
    double lowest;
    double highest;
};

inline Spread SpreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// Microseconds of one run of work, repeated repeats times.
inline double Microseconds(const std::function<void()>& work, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < repeats; ++repeat)
        work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           repeats;
}

// Returns the ratio of the medians (kit / peer).
inline double Compare(const char* title, const char* kitName, const char* peerName, double target, int rounds,
                      int repeats, const std::function<void()>& kit, const std::function<void()>& peer)
{
    kit();
    peer();
    std::vector<double> kitTimes;
    std::vector<double> peerTimes;
    for (int round = 0; round < rounds; ++round)
    {
        kitTimes.push_back(Microseconds(kit, repeats));
        peerTimes.push_back(Microseconds(peer, repeats));
    }
    const Spread ours = SpreadOf(kitTimes);
    const Spread theirs = SpreadOf(peerTimes);
    const double ratio = ours.median / theirs.median;
    std::printf("\n%s (%d rounds of %d, microseconds each)\n", title, rounds, repeats);
    std::printf("  %-34s median %10.2f  spread %10.2f .. %10.2f\n", kitName, ours.median, ours.lowest,
                ours.highest);
    std::printf("  %-34s median %10.2f  spread %10.2f .. %10.2f\n", peerName, theirs.median, theirs.lowest,
                theirs.highest);
    std::printf("  ratio %.3f, target %.2f: %s\n", ratio, target, ratio <= target ? "met" : "missed");
    return ratio;
}
} // namespace bench
