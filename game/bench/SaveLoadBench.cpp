// A full run (every field, five members, five score tables, all marks) saved through the store's hand-off and
// WriteSaveFile, beside the same bytes written bare at the store's durability (write, fsync, rename over the
// file, fsync of its folder); and loaded as the
// platform load does (the newest complete file chosen, read, parsed and restored), beside the same two files
// read raw and the newest one's text parsed and restored by the save text's parser and the game's restore
// called directly (the file known, no choosing). The sides alternate, each round starting with the other
// side; each figure is the median of 5 rounds with their spread, the saves in wall time (which fsync
// dominates) and in processor time.
#include "Platform/Foundation/FileStorage.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/FullRun.h"
#include "support/GameFixture.h"

#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using Morrowcart::GameStateStore;
using Morrowcart::PersistenceStore;

constexpr int kRuns = 5;
constexpr int kSaves = 40;
constexpr int kLoads = 400;
// The store's log lines go to a capture of each timed step, which is opened and closed outside the timing.
constexpr const char* kLogReason = "the store logs every save and load";
constexpr const char* kHeaderReason = "the save text's header and end marker are no records";

// A capture of one timed step: the store's log lines and the parse's notes on the header and end marker.
void IgnoreStoreReports(ReportCapture& reports)
{
    reports.IgnoreMode(kReportScriptLog, kLogReason);
    reports.Ignore("Save record skipped: it has", kHeaderReason);
}

// The game's engine start of the tests, outside a test.
class EngineStart : public GameTest
{
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    std::string Folder() const { return DataFolder().Path(); }

private:
    void TestBody() override {}
};

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's processor time in seconds, every thread's.
double ProcessorSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and processor seconds of one save.
struct SaveTimes
{
    double wall = 0.0;
    double processor = 0.0;
};

SaveTimes StoreSaves(int32_t& counter)
{
    SaveTimes total;
    for (int i = 0; i < kSaves; ++i)
    {
        FullRun::Change(++counter);
        ReportCapture reports;
        IgnoreStoreReports(reports);
        const auto start = std::chrono::steady_clock::now();
        const double processor = ProcessorSeconds();
        FullRun::Save();
        PersistenceStore::WriteSaveFile(PersistenceStore::Encode());
        total.processor += ProcessorSeconds() - processor;
        total.wall += Seconds(start);
    }
    return {total.wall / kSaves, total.processor / kSaves};
}

// The bare durable replace: the bytes written to a temporary beside the file, synced, renamed over it, and
// the folder synced so that the rename holds.
SaveTimes BareSaves(const std::string& folder, const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new";
    const auto start = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    for (int i = 0; i < kSaves; ++i)
    {
        const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            fsync(file) != 0 || close(file) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
        {
            std::printf("the bare save failed\n");
            return {};
        }
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (directory < 0 || fsync(directory) != 0 || close(directory) != 0)
        {
            std::printf("the bare save's folder sync failed\n");
            return {};
        }
    }
    return {Seconds(start) / kSaves, (ProcessorSeconds() - processor) / kSaves};
}

double StoreLoads(const std::string& folder)
{
    double total = 0.0;
    for (int i = 0; i < kLoads; ++i)
    {
        ReportCapture reports;
        IgnoreStoreReports(reports);
        PersistenceStore::InitializeStatics(folder);
        const auto start = std::chrono::steady_clock::now();
        PersistenceStore::SelectNewestFile();
        std::string text;
        std::string error;
        ReadStoredFile(PersistenceStore::GetFilePath(false), text, error);
        PersistenceStore::LoadFromText(text);
        GameStateStore::Restore();
        total += Seconds(start);
    }
    return total / kLoads;
}

// The floor of a load: both files read (the store must see both to choose), the current one's text parsed
// into emptied values and the game's state restored from them.
void ParseAndRestore(const std::string& current, const std::string& previous)
{
    std::string text;
    std::string previousText;
    std::string error;
    ReadStoredFile(current, text, error);
    ReadStoredFile(previous, previousText, error);
    PersistenceStore::ClearValues();
    PersistenceStore::LoadFromText(text);
    GameStateStore::Restore();
}

double PeerLoads(const std::string& current, const std::string& previous)
{
    double total = 0.0;
    for (int i = 0; i < kLoads; ++i)
    {
        ReportCapture reports;
        IgnoreStoreReports(reports);
        const auto start = std::chrono::steady_clock::now();
        ParseAndRestore(current, previous);
        total += Seconds(start);
    }
    return total / kLoads;
}

// Both sides end on the same values: the store chose the current file and parsed what the peer parses.
bool SameLoadedValues(const std::string& folder, const std::string& current, const std::string& previous)
{
    StoreLoads(folder);
    const bool choseCurrent = PersistenceStore::GetFilePath(false) == current;
    const std::string stored = PersistenceStore::EncodeDictionary(PersistenceStore::GetState().values);
    ParseAndRestore(current, previous);
    return choseCurrent && stored == PersistenceStore::EncodeDictionary(PersistenceStore::GetState().values);
}

void Print(const char* name, const char* peerName, const char* unit, const std::vector<double>& ours,
           const std::vector<double>& peer, double target)
{
    const bench_figures::Spread a = bench_figures::SpreadOf(ours);
    const bench_figures::Spread b = bench_figures::SpreadOf(peer);
    std::printf("%s: store %.1f us %s (%.1f..%.1f), %s %.1f us (%.1f..%.1f)\n", name, a.median * 1e6, unit,
                a.lowest * 1e6, a.highest * 1e6, peerName, b.median * 1e6, b.lowest * 1e6, b.highest * 1e6);
    bench_figures::PrintRatioOfMedians(std::string(name) + ", store / " + peerName + " (" + unit + ")", ours,
                                       peer, target);
}
} // namespace

int main()
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    EngineStart engine;
    engine.Start();
    {
        ReportCapture reports;
        IgnoreStoreReports(reports);
        const std::string folder = engine.Folder();
        FullRun::StartStore();
        int32_t counter = 0;
        FullRun::Change(++counter);
        FullRun::Save();
        PersistenceStore::WriteSaveFile(PersistenceStore::Encode());
        const std::string text = PersistenceStore::Encode();
        const std::string rawPath = folder + "/raw-save.dat";

        std::vector<double> storeWall;
        std::vector<double> storeProcessor;
        std::vector<double> bareWall;
        std::vector<double> bareProcessor;
        for (int run = 0; run < kRuns; ++run)
        {
            const auto storeRound = [&]
            {
                const SaveTimes times = StoreSaves(counter);
                storeWall.push_back(times.wall);
                storeProcessor.push_back(times.processor);
            };
            const auto bareRound = [&]
            {
                const SaveTimes times = BareSaves(folder, rawPath, text);
                bareWall.push_back(times.wall);
                bareProcessor.push_back(times.processor);
            };
            if (run % 2 == 0)
            {
                storeRound();
                bareRound();
            }
            else
            {
                bareRound();
                storeRound();
            }
        }
        std::printf("save text of %zu bytes\n", text.size());
        Print("save", "bare", "wall", storeWall, bareWall, 1.2);
        Print("save", "bare", "processor", storeProcessor, bareProcessor, 1.2);

        const std::string current = PersistenceStore::GetState().fileBase + ".dat";
        const std::string previous = PersistenceStore::GetState().fileBase + ".old";
        if (!SameLoadedValues(folder, current, previous))
        {
            std::printf("the store and the peer loaded different values\n");
            return 1;
        }
        const std::vector<std::vector<double>> loads = bench_figures::Alternate(
            kRuns, {[&] { return StoreLoads(folder); }, [&] { return PeerLoads(current, previous); }});
        Print("load", "parse and restore", "wall", loads[0], loads[1], 2.0);
    }
    engine.Stop();
    return 0;
}
