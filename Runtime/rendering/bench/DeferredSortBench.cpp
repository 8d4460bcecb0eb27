// SortRenderObjectsParallel over 20,000 render queue entries in the legacy deferred order, with the job
// queue's workers, against std::sort with the same comparator on a copy of the same entries. Built with the
// benchmarks, run by hand: build-rel/Runtime/rendering/oxlen_deferred_sort_bench (by default 3 repetitions,
// interleaved, medians of the wall-clock times compared: the calling thread waits for the workers). Each
// iteration copies the unsorted entries first on both sides. Target: at most 1.0x std::sort's time.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"
#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr size_t kEntryCount = 20000;

const std::vector<RenderQueueEntry>& GetEntries()
{
    static const std::vector<RenderQueueEntry> entries = []
    {
        std::vector<RenderQueueEntry> made(kEntryCount);
        std::mt19937 random(122);
        std::uniform_real_distribution<float> distance(-300.0f, 0.0f);
        for (size_t index = 0; index < made.size(); ++index)
        {
            made[index].sortingKey = 0x80000000u | (random() % 4);
            made[index].queue = static_cast<int16_t>(2000 + random() % 2);
            made[index].sortDistance = distance(random);
            made[index].lightmapIndices = random() % 8;
            made[index].staticBatchMeshID = static_cast<int32_t>(random() % 16);
            made[index].subSortOrder = static_cast<uint16_t>(index);
        }
        return made;
    }();
    return entries;
}

void ParallelSort(benchmark::State& state)
{
    const LegacyDeferredObjectLess less{nullptr, true};
    dynamic_array<RenderQueueEntry> entries(kMemTempAlloc);
    for (auto _ : state)
    {
        entries.assign(GetEntries().begin(), GetEntries().end());
        JobWaitHandle fence;
        SortRenderObjectsParallel(entries.begin(), entries.end(), less, fence);
        WaitForJobGroup(fence);
        benchmark::DoNotOptimize(entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}

void StdSort(benchmark::State& state)
{
    const LegacyDeferredObjectLess less{nullptr, true};
    dynamic_array<RenderQueueEntry> entries(kMemTempAlloc);
    for (auto _ : state)
    {
        entries.assign(GetEntries().begin(), GetEntries().end());
        std::sort(entries.begin(), entries.end(), less);
        benchmark::DoNotOptimize(entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}

BENCHMARK(ParallelSort)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(StdSort)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    CreateJobQueue();
    std::printf("job queue workers: %d\n", GetJobWorkerCount());
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv,
                                            {{"ParallelSort/real_time", "StdSort/real_time", 1.0}});
    DestroyJobQueue();
    return 0;
}
