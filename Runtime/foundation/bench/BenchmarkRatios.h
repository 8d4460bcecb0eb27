#pragma once
// Runs the registered benchmarks and then prints ratio rows: the time of one run divided by the time of a
// peer measured in the same program run. A command line without repetitions runs 3 of each benchmark in
// random interleaving, so that the sides alternate in one process; the medians are compared, and the spread
// is that of the ratios of the i-th runs of both sides. Times are real time per iteration; a run that reports
// the items it processed gives its time per item instead, which the benchmark library measures in the running
// thread's processor time unless the run uses real time (UseRealTime), so a run whose thread waits for other
// threads must use real time. A row with a target prints its figure line (BenchmarkFigures.h).
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench_ratios
{
struct RatioRow
{
    std::string engine;
    std::string peer;
    // The target the ratio is checked against (engine time / peer time at most this), 0 for none.
    double target;
};

// Keeps the time per item of every run (the median when repetitions are aggregated) while printing as
// usual.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.str();
            double time = run.GetAdjustedRealTime();
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0)
                time = 1e9 / items->second.value;
            else if (run.time_unit == benchmark::kMillisecond)
                time *= 1e6;
            else if (run.time_unit == benchmark::kMicrosecond)
                time *= 1e3;
            if (aggregate)
                m_Medians[name] = time;
            else
                m_Runs[name].push_back(time);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per item (or per iteration), or a negative value when the run did not take place.
    double TimeOf(const std::string& name) const
    {
        auto median = m_Medians.find(name);
        if (median != m_Medians.end())
            return median->second;
        auto runs = m_Runs.find(name);
        return runs != m_Runs.end() ? bench_figures::SpreadOf(runs->second).median : -1.0;
    }

    // Every run's time in the order the runs took place (one for a time recorded from elsewhere).
    std::vector<double> TimesOf(const std::string& name) const
    {
        auto runs = m_Runs.find(name);
        if (runs != m_Runs.end())
            return runs->second;
        auto median = m_Medians.find(name);
        return median != m_Medians.end() ? std::vector<double>{median->second} : std::vector<double>{};
    }

    // Adds a time measured elsewhere (a peer run in a process of its own), as a median.
    void Record(const std::string& name, double time) { m_Medians[name] = time; }

    // Every time kept, one "name<TAB>nanoseconds" line each, for a parent process to Record.
    void WriteTimes(std::FILE* file) const
    {
        for (const auto& [name, time] : m_Medians)
            std::fprintf(file, "%s\t%.17g\n", name.c_str(), time);
        for (const auto& [name, times] : m_Runs)
            if (m_Medians.count(name) == 0)
                std::fprintf(file, "%s\t%.17g\n", name.c_str(), bench_figures::SpreadOf(times).median);
    }

private:
    std::map<std::string, double> m_Medians;
    std::map<std::string, std::vector<double>> m_Runs;
};

// The ratio of the medians, and the spread of the ratios of the runs taken in the same order on both sides.
inline bench_figures::Spread RatioOf(const CollectingReporter& reporter, const RatioRow& row)
{
    const double engine = reporter.TimeOf(row.engine);
    const double peer = reporter.TimeOf(row.peer);
    bench_figures::Spread ratios =
        bench_figures::RatiosOf(reporter.TimesOf(row.engine), reporter.TimesOf(row.peer));
    ratios.median = engine / peer;
    ratios.lowest = std::min(ratios.lowest, ratios.median);
    ratios.highest = std::max(ratios.highest, ratios.median);
    return ratios;
}

inline void PrintRatios(const CollectingReporter& reporter, const std::vector<RatioRow>& rows)
{
    std::printf("\n%-44s %-30s %12s %12s %8s %8s\n", "engine", "peer", "engine ns", "peer ns", "ratio",
                "target");
    for (const RatioRow& row : rows)
    {
        const double engine = reporter.TimeOf(row.engine);
        const double peer = reporter.TimeOf(row.peer);
        if (engine < 0 || peer <= 0)
            continue;
        const double ratio = engine / peer;
        std::printf("%-44s %-30s %12.2f %12.2f %8.2f %8s%s\n", row.engine.c_str(), row.peer.c_str(), engine,
                    peer, ratio, row.target > 0 ? std::to_string(row.target).substr(0, 4).c_str() : "-",
                    row.target > 0 ? (ratio > row.target ? "  missed" : "  met") : "");
    }
    for (const RatioRow& row : rows)
    {
        if (reporter.TimeOf(row.engine) < 0 || reporter.TimeOf(row.peer) <= 0)
            continue;
        if (row.target > 0)
            bench_figures::PrintFigure(row.engine + " / " + row.peer, RatioOf(reporter, row), "x", row.target,
                                       bench_figures::Bound::kAtMost);
        else
            bench_figures::PrintUntargetedFigure(row.engine + " / " + row.peer, RatioOf(reporter, row), "x");
    }
}

// The command line with 3 repetitions in random interleaving added unless it names its repetitions.
class RepeatedArguments
{
public:
    RepeatedArguments(int argc, char** argv) : m_Arguments(argv, argv + argc)
    {
        bool repetitions = false;
        bool interleaving = false;
        for (int i = 1; i < argc; ++i)
        {
            repetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
            interleaving |= std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
        }
        if (!repetitions)
            m_Arguments.push_back(m_Repetitions.data());
        if (!interleaving)
            m_Arguments.push_back(m_Interleaving.data());
        m_Count = static_cast<int>(m_Arguments.size());
    }

    int* Count() { return &m_Count; }
    char** Values() { return m_Arguments.data(); }

private:
    std::string m_Repetitions = "--benchmark_repetitions=3";
    std::string m_Interleaving = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> m_Arguments;
    int m_Count = 0;
};

// Runs what the command line selects, repeated and interleaved, prints the rows whose runs took place, and
// then calls more with the reporter for figures of the benchmark's own.
template <typename More>
inline void RunAndPrintFigures(int* argc, char** argv, const std::vector<RatioRow>& rows, More more)
{
    RepeatedArguments arguments(*argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, rows);
    more(reporter);
    benchmark::Shutdown();
}

inline void RunAndPrintRatios(int* argc, char** argv, const std::vector<RatioRow>& rows)
{
    RunAndPrintFigures(argc, argv, rows, [](const CollectingReporter&) {});
}

inline void RunRepeatedAndPrintRatios(int argc, char** argv, const std::vector<RatioRow>& rows)
{
    RunAndPrintRatios(&argc, argv, rows);
}
} // namespace bench_ratios
