// Small-block allocate/free through the labelled entry points beside glibc's malloc/free and mimalloc's
// mi_malloc/mi_free (called directly; the process keeps glibc as its malloc) on the same patterns: one
// 32-byte block at a time, and a batch of 256 blocks of mixed sizes released in reverse, on 1, 4 and 8
// threads at once. Ratio rows against the peers close the output.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <benchmark/benchmark.h>
#include <mimalloc.h>

#include <cstdlib>

namespace
{
constexpr int kBatch = 256;

size_t BatchSize(int index)
{
    return 16 + static_cast<size_t>(index * 37) % 256;
}

struct CLibrary
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

struct Mimalloc
{
    static void* Allocate(size_t size) { return mi_malloc(size); }
    static void Free(void* block) { mi_free(block); }
};

template <MemoryLabel Label> struct Labelled
{
    static void* Allocate(size_t size) { return OXLEN_MALLOC(Label, size); }
    static void Free(void* block) { FreeLabelled(block, Label); }
};

template <typename Heap> void SingleBlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* block = Heap::Allocate(32);
        benchmark::DoNotOptimize(block);
        Heap::Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Heap> void Batch(benchmark::State& state)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = Heap::Allocate(BatchSize(i));
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch - 1; i >= 0; --i)
            Heap::Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The batch on several threads at once, each an engine thread with its own temporary stack.
template <typename Heap> void ThreadedBatch(benchmark::State& state)
{
    const bool attach = state.thread_index() != 0 || !Thread::CurrentThreadIsMainThread();
    if (attach)
        GetMemoryManager().AttachThread(0);
    Batch<Heap>(state);
    if (attach)
        GetMemoryManager().DetachThread();
}

void ThreadCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
}
} // namespace

BENCHMARK(SingleBlock<CLibrary>)->Name("Single/malloc");
BENCHMARK(SingleBlock<Mimalloc>)->Name("Single/mimalloc");
BENCHMARK(SingleBlock<Labelled<kMemDefault>>)->Name("Single/Default(0)");
BENCHMARK(SingleBlock<Labelled<kMemTempAlloc>>)->Name("Single/TempAlloc(97)");
BENCHMARK(SingleBlock<Labelled<kMemTempJobAlloc>>)->Name("Single/TempJobAlloc(99)");
BENCHMARK(Batch<CLibrary>)->Name("Batch256/malloc");
BENCHMARK(Batch<Mimalloc>)->Name("Batch256/mimalloc");
BENCHMARK(Batch<Labelled<kMemDefault>>)->Name("Batch256/Default(0)");
BENCHMARK(Batch<Labelled<kMemTempAlloc>>)->Name("Batch256/TempAlloc(97)");
BENCHMARK(Batch<Labelled<kMemTempJobAlloc>>)->Name("Batch256/TempJobAlloc(99)");
BENCHMARK(ThreadedBatch<CLibrary>)->Name("Threads/malloc")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Mimalloc>)->Name("Threads/mimalloc")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Labelled<kMemDefault>>)->Name("Threads/Default(0)")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Labelled<kMemTempJobAlloc>>)->Name("Threads/TempJobAlloc(99)")->Apply(ThreadCounts);

int main(int argc, char** argv)
{
    // As at engine start-up: the main thread builds the default allocators and gets its 1 MB stack.
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Ratios of the engine's time per block to glibc malloc's, with the targets of the general heap
    // (1.5x on one thread, 1.0x at 8 threads), of TempAlloc (a third of malloc) and of TempJobAlloc at 8
    // threads (2x); mimalloc's rows give the same times in its terms.
    const char* threaded = "/real_time/threads:";
    std::vector<bench_ratios::RatioRow> rows = {
        {"Single/Default(0)", "Single/malloc", 1.5},
        {"Single/Default(0)", "Single/mimalloc", 0},
        {"Single/TempAlloc(97)", "Single/malloc", 1.0 / 3.0},
        {"Single/TempJobAlloc(99)", "Single/malloc", 0},
        {"Batch256/Default(0)", "Batch256/malloc", 1.5},
        {"Batch256/TempAlloc(97)", "Batch256/malloc", 0},
        {"Batch256/TempJobAlloc(99)", "Batch256/malloc", 0},
    };
    for (int threads : {1, 4, 8})
    {
        const std::string suffix = threaded + std::to_string(threads);
        rows.push_back({"Threads/Default(0)" + suffix, "Threads/malloc" + suffix, threads == 8 ? 1.0 : 1.5});
        rows.push_back({"Threads/Default(0)" + suffix, "Threads/mimalloc" + suffix, 0});
        rows.push_back(
            {"Threads/TempJobAlloc(99)" + suffix, "Threads/malloc" + suffix, threads == 8 ? 2.0 : 0});
        rows.push_back({"Threads/mimalloc" + suffix, "Threads/malloc" + suffix, 0});
    }
    bench_ratios::RunAndPrintRatios(&argc, argv, rows);
    return 0;
}
