// Small-block allocate/free through the labelled entry points beside the C library's malloc/free on
// the same patterns: one block at a time, and a batch of 256 blocks of mixed sizes released in reverse.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <benchmark/benchmark.h>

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

template <MemoryLabel Label> struct Labelled
{
    static void* Allocate(size_t size) { return OXLEN_MALLOC_ALIGNED(Label, size, 16); }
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
} // namespace

BENCHMARK(SingleBlock<CLibrary>)->Name("Single/malloc");
BENCHMARK(SingleBlock<Labelled<kMemDefault>>)->Name("Single/Default(0)");
BENCHMARK(SingleBlock<Labelled<kMemTempAlloc>>)->Name("Single/TempAlloc(97)");
BENCHMARK(SingleBlock<Labelled<kMemTempJobAlloc>>)->Name("Single/TempJobAlloc(99)");
BENCHMARK(Batch<CLibrary>)->Name("Batch256/malloc");
BENCHMARK(Batch<Labelled<kMemDefault>>)->Name("Batch256/Default(0)");
BENCHMARK(Batch<Labelled<kMemTempAlloc>>)->Name("Batch256/TempAlloc(97)");
BENCHMARK(Batch<Labelled<kMemTempJobAlloc>>)->Name("Batch256/TempJobAlloc(99)");

int main(int argc, char** argv)
{
    // As at engine start-up: the main thread builds the default allocators and gets its 1 MB stack.
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
