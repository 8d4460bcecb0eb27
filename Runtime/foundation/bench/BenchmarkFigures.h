#pragma once
// What every benchmark prints for each figure it checks: the figure's median and spread (lowest to highest)
// beside its target and "met" or "missed", on one line starting with "figure: " that tools/benchmarks.sh
// gathers into its table; and the alternation that measures two or more sides in one process, round after
// round, each round starting with the next side, so that neither side always runs first or after the other.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench_figures
{
struct Spread
{
    double median;
    double lowest;
    double highest;
};

inline Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {0.0, 0.0, 0.0};
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    return {median, values.front(), values.back()};
}

enum class Bound
{
    kAtMost,
    kAtLeast,
};

inline bool Meets(double value, double target, Bound bound)
{
    return bound == Bound::kAtMost ? value <= target : value >= target;
}

// "figure: <name> | <median><unit> [<lowest>-<highest>] | target <= <target><unit> | met". The median is
// what is checked. Answers whether it meets the target.
inline bool PrintFigure(const std::string& name, const Spread& figure, const char* unit, double target,
                        Bound bound)
{
    const bool met = Meets(figure.median, target, bound);
    std::printf("figure: %s | %.3g%s [%.3g-%.3g] | target %s %.3g%s | %s\n", name.c_str(), figure.median,
                unit, figure.lowest, figure.highest, bound == Bound::kAtMost ? "<=" : ">=", target, unit,
                met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

// The same line for a figure shown without a target of its own: "target none | -".
inline void PrintUntargetedFigure(const std::string& name, const Spread& figure, const char* unit)
{
    std::printf("figure: %s | %.3g%s [%.3g-%.3g] | target none | -\n", name.c_str(), figure.median, unit,
                figure.lowest, figure.highest);
    std::fflush(stdout);
}

// The ratio engine / peer of each round, as a spread.
inline Spread RatiosOf(const std::vector<double>& engine, const std::vector<double>& peer)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < engine.size() && round < peer.size(); ++round)
        if (peer[round] > 0)
            ratios.push_back(engine[round] / peer[round]);
    return SpreadOf(ratios);
}

// The ratio of two sides' medians (engine / peer), its spread that of the rounds' ratios (round i of one
// side against round i of the other).
inline Spread RatioOfMedians(const std::vector<double>& engine, const std::vector<double>& peer)
{
    Spread ratio = RatiosOf(engine, peer);
    ratio.median = SpreadOf(engine).median / SpreadOf(peer).median;
    ratio.lowest = std::min(ratio.lowest, ratio.median);
    ratio.highest = std::max(ratio.highest, ratio.median);
    return ratio;
}

// Its figure line. Answers whether it meets the target (at most).
inline bool PrintRatioOfMedians(const std::string& name, const std::vector<double>& engine,
                                const std::vector<double>& peer, double target)
{
    return PrintFigure(name, RatioOfMedians(engine, peer), "x", target, Bound::kAtMost);
}

// Seconds of one call of work.
inline double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs each side once untimed, then rounds times every side, the first side of round r being side
// r % sides.size(). Each side answers what it measured in that call (seconds, or any figure of its own).
// Answers each side's figures in round order.
inline std::vector<std::vector<double>> Alternate(int rounds,
                                                  const std::vector<std::function<double()>>& sides)
{
    std::vector<std::vector<double>> figures(sides.size());
    for (const std::function<double()>& side : sides)
        side();
    for (int round = 0; round < rounds; ++round)
        for (size_t step = 0; step < sides.size(); ++step)
        {
            const size_t side = (static_cast<size_t>(round) + step) % sides.size();
            figures[side].push_back(sides[side]());
        }
    return figures;
}

// The same for work that does not time itself: each call is timed as a whole, repeats times in a row, and
// its figure is the seconds of one call.
inline std::vector<std::vector<double>> AlternateTimed(int rounds, int repeats,
                                                       const std::vector<std::function<void()>>& sides)
{
    std::vector<std::function<double()>> timed;
    for (const std::function<void()>& side : sides)
        timed.push_back(
            [&side, repeats]
            {
                return SecondsOf(
                           [&]
                           {
                               for (int repeat = 0; repeat < repeats; ++repeat)
                                   side();
                           }) /
                       repeats;
            });
    return Alternate(rounds, timed);
}

// Prints both sides' medians and spreads and the figure line of their ratio (engine / peer, per round).
inline bool PrintRatioFigure(const std::string& name, const std::vector<double>& engine,
                             const std::vector<double>& peer, double scale, const char* unit, double target,
                             Bound bound = Bound::kAtMost)
{
    const Spread ours = SpreadOf(engine);
    const Spread theirs = SpreadOf(peer);
    std::printf("%s: engine %.4g%s [%.4g-%.4g], peer %.4g%s [%.4g-%.4g], %zu rounds\n", name.c_str(),
                ours.median * scale, unit, ours.lowest * scale, ours.highest * scale, theirs.median * scale,
                unit, theirs.lowest * scale, theirs.highest * scale, engine.size());
    return PrintFigure(name, RatiosOf(engine, peer), "x", target, bound);
}
} // namespace bench_figures
