#pragma once
// Runs the registered benchmarks and then prints ratio rows: the time of one run divided by the time of a
// peer measured in the same program run. With repetitions the medians are compared, otherwise the single
// runs. Times are real time per iteration; a run that reports the items it processed gives its time per item
// instead, which the benchmark library measures in the running thread's processor time unless the run uses
// real time (UseRealTime), so a run whose thread waits for other threads must use real time.
#include <benchmark/benchmark.h>

#include <cstdio>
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
            if (!aggregate && m_Medians.count(name) != 0)
                continue;
            double time = run.GetAdjustedRealTime();
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0)
                time = 1e9 / items->second.value;
            else if (run.time_unit == benchmark::kMillisecond)
                time *= 1e6;
            else if (run.time_unit == benchmark::kMicrosecond)
                time *= 1e3;
            (aggregate ? m_Medians : m_Singles)[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per item (or per iteration), or a negative value when the run did not take place.
    double TimeOf(const std::string& name) const
    {
        auto median = m_Medians.find(name);
        if (median != m_Medians.end())
            return median->second;
        auto single = m_Singles.find(name);
        return single != m_Singles.end() ? single->second : -1.0;
    }

    // Adds a time measured elsewhere (a peer run in a process of its own), as a median.
    void Record(const std::string& name, double time) { m_Medians[name] = time; }

    // Every time kept, one "name<TAB>nanoseconds" line each, for a parent process to Record.
    void WriteTimes(std::FILE* file) const
    {
        for (const auto* times : {&m_Singles, &m_Medians})
            for (const auto& [name, time] : *times)
                std::fprintf(file, "%s\t%.17g\n", name.c_str(), time);
    }

private:
    std::map<std::string, double> m_Medians;
    std::map<std::string, double> m_Singles;
};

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
                    row.target > 0 && ratio > row.target ? "  MISSED" : "");
    }
}

// Runs what the command line selects and prints the rows whose runs took place.
inline void RunAndPrintRatios(int* argc, char** argv, const std::vector<RatioRow>& rows)
{
    benchmark::Initialize(argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, rows);
    benchmark::Shutdown();
}

// The same; a command line without arguments runs 3 repetitions in random interleaving, so the medians
// compared come from alternated runs in one process.
inline void RunRepeatedAndPrintRatios(int argc, char** argv, const std::vector<RatioRow>& rows)
{
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=3";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (argc == 1)
    {
        arguments.push_back(repetitions.data());
        arguments.push_back(interleaving.data());
    }
    int count = static_cast<int>(arguments.size());
    RunAndPrintRatios(&count, arguments.data(), rows);
}
} // namespace bench_ratios
