// A full run (every field, five members, five score tables, all marks) saved through the store's hand-off and
// WriteSaveFile, beside the same bytes written by the same atomic replace; and loaded as the platform load
// does (the newest complete file chosen, read, parsed and restored), beside reading the same two files raw.
// The sides alternate; each figure is the median of 3 runs with their spread.
#include "Platform/Foundation/FileStorage.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/FullRun.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using Morrowcart::GameStateStore;
using Morrowcart::PersistenceStore;

constexpr int kRuns = 3;
constexpr int kSaves = 40;
constexpr int kLoads = 400;
// The store's log lines go to a capture of each timed step, which is opened and closed outside the timing.
constexpr const char* kLogReason = "the store logs every save and load";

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

double StoreSaves(int32_t& counter)
{
    double total = 0.0;
    for (int i = 0; i < kSaves; ++i)
    {
        FullRun::Change(++counter);
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, kLogReason);
        const auto start = std::chrono::steady_clock::now();
        FullRun::Save();
        PersistenceStore::WriteSaveFile(PersistenceStore::Encode());
        total += Seconds(start);
    }
    return total / kSaves;
}

double RawSaves(const std::string& path, const std::string& text)
{
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    for (int i = 0; i < kSaves; ++i)
        ReplaceFile(path, text, error);
    return Seconds(start) / kSaves;
}

double StoreLoads(const std::string& folder)
{
    double total = 0.0;
    for (int i = 0; i < kLoads; ++i)
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, kLogReason);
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

double RawLoads(const std::string& current, const std::string& previous)
{
    const auto start = std::chrono::steady_clock::now();
    size_t bytes = 0;
    for (int i = 0; i < kLoads; ++i)
    {
        std::string text;
        std::string error;
        ReadStoredFile(current, text, error);
        bytes += text.size();
        ReadStoredFile(previous, text, error);
        bytes += text.size();
    }
    if (bytes == 0)
        std::printf("nothing read\n");
    return Seconds(start) / kLoads;
}

struct Figure
{
    double median;
    double low;
    double high;
};

Figure Summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return Figure{values[values.size() / 2], values.front(), values.back()};
}

void Print(const char* side, std::vector<double> ours, std::vector<double> raw, double target)
{
    const Figure a = Summary(std::move(ours));
    const Figure b = Summary(std::move(raw));
    std::printf("%s: store %.1f us (%.1f..%.1f), raw %.1f us (%.1f..%.1f), ratio %.2fx (target %.1fx)\n",
                side, a.median * 1e6, a.low * 1e6, a.high * 1e6, b.median * 1e6, b.low * 1e6, b.high * 1e6,
                a.median / b.median, target);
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
        reports.IgnoreMode(kReportScriptLog, kLogReason);
        const std::string folder = engine.Folder();
        FullRun::StartStore();
        int32_t counter = 0;
        FullRun::Change(++counter);
        FullRun::Save();
        PersistenceStore::WriteSaveFile(PersistenceStore::Encode());
        const std::string text = PersistenceStore::Encode();
        const std::string rawPath = folder + "/raw-save.dat";

        std::vector<double> storeSaves;
        std::vector<double> rawSaves;
        for (int run = 0; run < kRuns; ++run)
        {
            storeSaves.push_back(StoreSaves(counter));
            rawSaves.push_back(RawSaves(rawPath, text));
        }
        std::printf("save text of %zu bytes\n", text.size());
        Print("save", storeSaves, rawSaves, 1.2);

        const std::string current = PersistenceStore::GetState().fileBase + ".dat";
        const std::string previous = PersistenceStore::GetState().fileBase + ".old";
        std::vector<double> storeLoads;
        std::vector<double> rawLoads;
        for (int run = 0; run < kRuns; ++run)
        {
            storeLoads.push_back(StoreLoads(folder));
            rawLoads.push_back(RawLoads(current, previous));
        }
        Print("load", storeLoads, rawLoads, 2.0);
    }
    engine.Stop();
    return 0;
}
